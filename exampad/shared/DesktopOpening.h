#pragma once

#include "platform/shell/Shell.h"

#include <QString>

// Links, documents and folders opened for the student through the desktop.
// The desktop's answer is awaited without blocking the window; when it has
// no program for the target, the target is not there or its program could
// not open it, a box says what could not be opened and why. A link or path
// the program refuses to open stays a logged refusal. An answer that comes
// after the program itself ended the student's programs (leaving or redoing
// a question, closing the exam) is no failure: ending what the desktop
// opened is what made its opener give up.
namespace exampad {

// Whether the student is told of an opening's outcome: a failure is told,
// unless the program ended the student's programs between the asking (at
// `endingsAsked`, studentProgramEndings() then) and the answer (at
// `endingsAnswered`).
bool tellsStudent(platform::shell::Opening outcome, quint64 endingsAsked, quint64 endingsAnswered);

void openLinkForStudent(const QString &link);
void openDocumentForStudent(const QString &path);
void openFolderForStudent(const QString &path);

} // namespace exampad
