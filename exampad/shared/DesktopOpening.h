#pragma once

#include <QString>

// Links and documents opened for the student through the desktop. When the
// desktop has no program for it, or a document is not there, a box says what
// could not be opened and why; a link or path the program refuses to open
// stays a logged refusal.
namespace exampad {

bool openLinkForStudent(const QString &link);
bool openDocumentForStudent(const QString &path);

} // namespace exampad
