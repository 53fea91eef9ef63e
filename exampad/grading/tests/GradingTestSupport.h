#pragma once

#include "exampad/grading/GradingContract.h"
#include "exampad/grading/QuestionGraders.h"
#include "platform/text/TextFile.h"

#include <QByteArray>
#include <QStringList>

namespace grading_fixtures {

// Scoring and given files as the data ships them: code page 936, CR LF.
inline QByteArray gbkLines(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += platform::text::encode(line) + "\r\n";
    return bytes;
}

// Grades row `slot` of ShiTi as the program does: the row copied out,
// graded in the program's context by the grader of its kind, its Score and
// Detail stored back. False, the row as it was, for a kind without one.
inline bool gradeLikeTheProgram(int slot)
{
    using namespace exampad::grading;
    QuestionRow row = questionRow(slot);
    const bool graded = gradeQuestion(row, programContext());
    storeGrading(slot, row);
    return graded;
}

} // namespace grading_fixtures
