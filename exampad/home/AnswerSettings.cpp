/*
 * Works out, checks and stores the folder that answers go to. The setting is one line in a state
 * file under the program folder. answerFolderFrom turns that line into a folder and falls back to
 * "$HOME/Answer" when the line is empty or a drive-letter path. applyAnswerFolder runs
 * answerFolderRefusal first, then writes the new line, and only then asks the guard to empty the
 * folder and prepare it. If the emptying fails, the earlier line is written back, or the setting
 * file is removed when there was no earlier line.
 */
#include "exampad/home/AnswerSettings.h"

#include "exampad/shared/DataFiles.h"
#include "exampad/shared/Logging.h"
#include "platform/text/TextFile.h"
#include "platform/vb/VbText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace exampad {

namespace vb = platform::vb;

namespace {
// The leading slash lets it be appended straight to a base path, so a home of "/home/ann" gives
// "/home/ann/Answer".
const QString AnswerName = QStringLiteral("/Answer");
} // namespace

QString answerSettingFile(const QString &programFolder)
{
    return stateFile(programFolder, QLatin1String(files::AnswerSetting));
}

std::optional<QString> readAnswerSetting(const QString &programFolder)
{
    return platform::text::firstLine(answerSettingFile(programFolder), {programFolder});
}

QString AnswerFolderChoices::defaultFolder() const
{
    return home + AnswerName;
}

QString AnswerFolderChoices::documentsFolder() const
{
    return documents + AnswerName;
}

AnswerFolderChoices AnswerFolderChoices::current()
{
    return {QDir::homePath(), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)};
}

bool isWindowsPath(const QString &path)
{
    // Only an ASCII letter counts as a drive, so "C:\Answer" and "d:/x" match while "/C:" and a
    // non-ASCII letter before a colon do not. A one-character path fails the size test before
    // at(1) is read.
    return path.size() >= 2 && path.at(0).isLetter() && path.at(0).unicode() < 0x80 && path.at(1) == QLatin1Char(':');
}

QString answerFolderFrom(const QString &storedLine, const AnswerFolderChoices &choices)
{
    const QString folder = vb::trim(storedLine);
    // For example, "  D:\Ans " trims to "D:\Ans", which is a Windows path, so the result is
    // choices.defaultFolder().
    if (folder.isEmpty() || isWindowsPath(folder))
        return choices.defaultFolder();
    return folder;
}

std::optional<QString> answerFolderRefusal(const QString &typed, const AnswerFolderGuard &guard)
{
    // Trimming here lets callers pass raw typed text as well as the already trimmed text from
    // applyAnswerFolder.
    const QString folder = vb::trim(typed);
    const GuardResult allowed = guard.check(folder);
    // The guard's own message is returned unchanged and ends the checks.
    if (!allowed.ok())
        return allowed.message;
    const QFileInfo info(folder);
    // A path that does not exist yet passes both this check and the next one, because exists() and
    // isDir() are both false.
    if (info.exists() && !info.isDir())
        return QString::fromUtf8("“%1”是一个文件，不能用作考生文件夹。请选择一个空文件夹，或者输入一个新文件夹的名字。")
            .arg(folder);
    // The apply empties the folder: only one this program made, or an empty one.
    if (info.isDir() && !isEmptyOrMarked(folder))
        return QString::fromUtf8("文件夹“%1”里已经有不是本程序建立的文件，不能用作考生文件夹，"
                                 "否则其中的文件会被清除。请选择一个空文件夹，或者输入一个新文件夹的名字。")
            .arg(folder);
    return std::nullopt;
}

QString applyConfirmation(const QString &typed)
{
    return QString::fromUtf8("注意：更改文件夹，会造成您新文件夹“%1”中的内容被清除\r\n您确定要更改考生文件夹吗？")
        .arg(vb::trim(typed));
}

ApplyOutcome applyAnswerFolder(const QString &typed, const QString &settingFile, const AnswerFolderGuard &guard)
{
    const QString folder = vb::trim(typed);
    // A refusal returns changed=false with an empty folder and the reason in message.
    if (const std::optional<QString> refusal = answerFolderRefusal(folder, guard))
        return {false, {}, *refusal};

    // The old line is read before the new one is written, so it can be put back if emptying the
    // folder fails.
    const std::optional<QString> previous =
        platform::text::firstLine(settingFile, {QFileInfo(settingFile).absolutePath()});
    const platform::text::WriteResult written = platform::text::writeLines(settingFile, {folder});
    // Nothing has been removed at this point, so reporting the write failure leaves the answer
    // folder as it was.
    if (!written.ok) {
        qCWarning(lcHome).noquote() << QStringLiteral("answer folder setting:") << written.error;
        return {false,
                {},
                QString::fromUtf8("无法保存考生文件夹的设置（%1），考生文件夹没有更改。")
                    .arg(platform::errors::reasonText(written.kind))};
    }

    // Emptied under the marker rule: never more than the program made.
    const GuardResult emptied = guard.remove(folder);
    if (!emptied.ok()) {
        // When there was no earlier line, deleting the setting file makes readAnswerSetting return
        // nothing again, which in turn gives the default folder.
        if (previous)
            platform::text::writeLines(settingFile, {*previous});
        else
            QFile::remove(settingFile);
        return {false, {}, emptied.message + QString::fromUtf8("考生文件夹没有更改。")};
    }
    // A folder that cannot be created yet is left for the next paper or item.
    guard.prepare(folder);
    return {true, folder, {}};
}

} // namespace exampad
