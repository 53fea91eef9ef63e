#pragma once

#include <QString>

// Links, documents and folders opened for the student through the desktop.
// The desktop's answer is awaited without blocking the window; when it has
// no program for the target, the target is not there or its program could
// not open it, a box says what could not be opened and why. A link or path
// the program refuses to open stays a logged refusal.
namespace exampad {

void openLinkForStudent(const QString &link);
void openDocumentForStudent(const QString &path);
void openFolderForStudent(const QString &path);

} // namespace exampad
