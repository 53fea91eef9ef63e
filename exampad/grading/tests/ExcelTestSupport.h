#pragma once

#include "OfficeQuestionSupport.h"

namespace grading_fixtures {

// A question row of kind "E" in row 22 (OfficeQuestionSupport.h).
constexpr OfficeQuestion ExcelQuestion{22, "E", "3301", "3301.ods"};

inline void setUpExcelQuestion(const TempFolder &tmp, const QString &workbook)
{
    setUpOfficeQuestion(tmp, ExcelQuestion, workbook);
}

inline void writeExcelPoints(const TempFolder &tmp, const QStringList &lines)
{
    writeOfficePoints(tmp, ExcelQuestion, lines);
}

inline void tearDownExcelQuestion()
{
    tearDownOfficeQuestion();
}

} // namespace grading_fixtures
