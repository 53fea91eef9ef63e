#pragma once

#include "exampad/exam/ExamServices.h"
#include "exampad/home/BuildSettings.h"

#include <QString>

// How the program's windows open each other. main() installs this once;
// tests of the hand-overs between windows install the very same wiring, so a
// window that closes into nothing fails a test instead of stranding a student.
namespace exampad {

// The program's own: the graders by kind, processes ended by image name
// (the offices the program started itself spared) and the file manager's
// window closed.
ExamServices programExamServices();

// `versionFolder` is the web folder the update check reads its version page
// from: the build setting in the program, a local server in tests. The exam
// window and every operation window take `services`.
void installWindowOpeners(const QString &versionFolder = versionFolderAddress(),
                          const ExamServices &services = programExamServices());

} // namespace exampad
