#pragma once

#include "exampad/exam/PaperGrading.h"

#include <QString>

#include <functional>

namespace exampad {

// What the exam window and the operation window do beyond themselves. main's
// window wiring builds the program's own once and hands the same to both;
// tests hand in recording ones. A member left empty does nothing.
struct ExamServices
{
    // Grades an operation row with the grader of its kind; false, the row
    // unchanged, when the kind has none.
    exam::KindGrading grade;
    // Ends every process of a Windows image name ("winword.exe").
    std::function<void(const QString &image)> endProcesses;
    // Asks the file manager's window that shows the folder of this last
    // name to close; false when no window shows it.
    std::function<bool(const QString &folderName)> closeFolderWindow;
};

} // namespace exampad
