#pragma once

#include "exampad/shared/AnswerFolderGuard.h"

#include <QString>

#include <optional>

// The answer folder setting of the settings page: the stored value, the two
// ready choices and the apply.
namespace exampad {

// "ksdata/288891.rar" in the program folder: one line, the folder's path.
QString answerSettingFile(const QString &programFolder);
// Its line; nothing when it is missing, empty, or anything but a regular
// file of the program folder (a FIFO there is never waited on).
std::optional<QString> readAnswerSetting(const QString &programFolder);

// The ready choices: "$HOME/Answer" and the documents folder & "/Answer".
struct AnswerFolderChoices
{
    QString home;
    QString documents;

    QString defaultFolder() const;
    QString documentsFolder() const;

    // From the environment.
    static AnswerFolderChoices current();
};

// A path written for Windows ("C:\Answer", "d:/x"): a drive letter and colon.
bool isWindowsPath(const QString &path);

// The answer folder a stored line names, trimmed; an empty line or a Windows
// path gives the default choice.
QString answerFolderFrom(const QString &storedLine, const AnswerFolderChoices &choices);

// Why the typed folder cannot become the answer folder: the guard refuses
// it, it is a file, or it holds files this program did not make (the apply
// would delete them). Nothing when it may.
std::optional<QString> answerFolderRefusal(const QString &typed, const AnswerFolderGuard &guard);

// The question asked before the apply, naming the folder.
QString applyConfirmation(const QString &typed);

struct ApplyOutcome
{
    bool changed = false;
    // The new answer folder (trimmed) when changed.
    QString folder;
    // Why nothing changed.
    QString message;
};

// The confirmed apply: the trimmed text must pass answerFolderRefusal(),
// then the setting is written; only after that the folder is emptied,
// created and marked. A refusal or a failed write changes nothing; a folder
// that could be emptied only partly is a failure, and the old setting is
// put back. A folder that cannot be created is left for the next paper or
// item to try again.
ApplyOutcome applyAnswerFolder(const QString &typed, const QString &settingFile, const AnswerFolderGuard &guard);

} // namespace exampad
