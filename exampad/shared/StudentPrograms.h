#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <span>

// The program ending the programs the student works in: on leaving or
// redoing a question and on closing the exam. What the student's office
// kept for recovery goes with it, and what the desktop answers afterwards
// about openings it was asked for before is no news to the student.
namespace exampad {

// How many times the program has ended the student's programs so far.
quint64 studentProgramEndings();

// The folder by both names the office may know it by: as written and with
// its links resolved (while it still exists).
QStringList answerFolderNames(const QString &folder);

// Takes the documents of `folders` and below out of the student's office's
// recovery list, so its next start offers none of them. Only once the
// office has ended: a running office writes its list back.
void forgetOfficeRecovery(const QStringList &folders);

// Ends the programs of `images` in their order through `endProcesses` (no
// one when it is empty), counts the ending, then forgets the office's
// recovery of the documents of `answerFolders`.
void endStudentPrograms(std::span<const char *const> images,
                        const std::function<void(const QString &image)> &endProcesses,
                        const QStringList &answerFolders);

} // namespace exampad
