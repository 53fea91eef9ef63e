#pragma once

#include <QString>
#include <QStringList>

// The answer folder is emptied before every paper and practice item and when
// an exam window closes, and its path comes from a typed text or a file a
// script may rewrite. Every caller that deletes it goes through this guard.
namespace exampad {

// Written into every answer folder the program creates or empties; a folder
// carrying it is ours to empty again. Nothing else is ever emptied.
inline constexpr const char *AnswerFolderMarker = ".exampad-answer";

// Folders an answer folder may never be, nor lie above.
struct ProtectedFolders
{
    QString home;
    // The user's desktop, documents, downloads, ... and their settings folders.
    QStringList userFolders;
    // The program folder and the data and state folders inside it; these
    // may not hold the answer folder either, except the program folder.
    QString programFolder;
    QStringList dataFolders;

    // From the running program (ProgramFolder, DataPath) and the environment.
    static ProtectedFolders current();
};

struct GuardResult
{
    enum Status {
        Ok,
        // The rules forbid it: nothing was touched.
        Refused,
        // Allowed, but the file system said no: part of the work may be done.
        Failed,
    };
    Status status = Refused;
    QString message;

    bool ok() const { return status == Ok; }
};

// A folder the program may empty: it has nothing in it, or the marker.
bool isEmptyOrMarked(const QString &folder);

class AnswerFolderGuard
{
public:
    explicit AnswerFolderGuard(ProtectedFolders folders = ProtectedFolders::current());

    // Whether the path may ever be emptied: an absolute path at least two
    // levels deep, not a symbolic link, and neither a protected folder, an
    // ancestor of one, nor inside a system, data or state folder.
    GuardResult check(const QString &path) const;

    // Before a paper or item: an existing folder is emptied only when it is
    // empty or carries the marker; then the folder is created (its parent
    // must exist) and marked.
    GuardResult prepare(const QString &path) const;

    // When an exam window closes: the folder goes, under the same marker
    // rule as prepare().
    GuardResult remove(const QString &path) const;

private:
    GuardResult clear(const QString &path) const;
    GuardResult createMarked(const QString &path) const;

    ProtectedFolders m_folders;
};

} // namespace exampad
