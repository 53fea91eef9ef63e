#pragma once

#include "OfficeQuestionSupport.h"
#include "exampad/grading/PingWord.h"

namespace grading_fixtures {

// A question row of kind "W" in row 21 (OfficeQuestionSupport.h).
constexpr OfficeQuestion WordQuestion{21, "W", "3201", "3201.odt"};

inline void setUpWordQuestion(const TempFolder &tmp, const QString &document)
{
    setUpOfficeQuestion(tmp, WordQuestion, document);
}

inline void writeWordPoints(const TempFolder &tmp, const QStringList &lines)
{
    writeOfficePoints(tmp, WordQuestion, lines);
}

inline void tearDownWordQuestion()
{
    tearDownOfficeQuestion();
}

} // namespace grading_fixtures
