#pragma once

#include "exampad/home/BuildSettings.h"

#include <QString>

// How the program's windows open each other. main() installs this once;
// tests of the hand-overs between windows install the very same wiring, so a
// window that closes into nothing fails a test instead of stranding a student.
namespace exampad {

// `versionFolder` is the web folder the update check reads its version page
// from: the build setting in the program, a local server in tests.
void installWindowOpeners(const QString &versionFolder = versionFolderAddress());

} // namespace exampad
