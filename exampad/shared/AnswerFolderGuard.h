#pragma once

#include <QString>
#include <QStringList>

// The answer folder is emptied before every paper and practice item and when
// an exam window closes, and its path comes from a typed text or a file a
// script may rewrite. Every caller that deletes it goes through this guard.
namespace exampad {

// Written into every answer folder the program creates or was allowed to
// empty; a folder carrying it is ours to empty again.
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

    // After the student confirmed a new answer folder: a folder that passes
    // check() is emptied even without the marker, then created and marked.
    GuardResult adopt(const QString &path) const;

    // When an exam window closes: the folder goes, under the same marker
    // rule as prepare().
    GuardResult remove(const QString &path) const;

private:
    enum class Consent { MarkerOnly, Given };
    GuardResult clear(const QString &path, Consent consent) const;
    GuardResult createMarked(const QString &path) const;

    ProtectedFolders m_folders;
};

} // namespace exampad
