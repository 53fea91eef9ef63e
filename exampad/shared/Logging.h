#pragma once

#include <QLoggingCategory>

// One logging category for each part of the program, so a run can pick
// what it shows: QT_LOGGING_RULES="exampad.exam.warning=false" silences the
// exam and practice windows' warnings.
namespace exampad {

// The program-wide services (exampad/shared).
inline const QLoggingCategory &lcShared()
{
    static const QLoggingCategory category("exampad.shared");
    return category;
}

// Start-up, the home window, question loading and launching (exampad/home).
inline const QLoggingCategory &lcHome()
{
    static const QLoggingCategory category("exampad.home");
    return category;
}

// The exam and practice windows (exampad/exam).
inline const QLoggingCategory &lcExam()
{
    static const QLoggingCategory category("exampad.exam");
    return category;
}

// The graders (exampad/grading).
inline const QLoggingCategory &lcGrading()
{
    static const QLoggingCategory category("exampad.grading");
    return category;
}

} // namespace exampad
