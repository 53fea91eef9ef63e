#pragma once

#include "exampad/grading/GradingContract.h"

#include <QString>

// The grader of Windows file-operation questions (kind "X"): it looks at
// what the student did in the question's folder.
namespace exampad {

namespace grading {

// The fields of a Windows scoring-point line after the common head.
struct WindowsPoint
{
    QString checkCode; // characters 3 and 4
    QString subFolder; // from 5 up to the first "@"
    QString itemName;  // after "@" up to the first "#" after it
    QString extraText; // after that "#"
    QString folder;    // the question's folder
};

// A line without "@" is read as if "@" stood right after the check code.
WindowsPoint windowsPoint(const QString &line, const QString &folder);

// Grades the row against its scoring-point file in its answer folder.
void gradeWindowsRow(QuestionRow &row, const GradingContext &context);

} // namespace grading
} // namespace exampad
