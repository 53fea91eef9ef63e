#include "exampad/home/AnswerSettings.h"

#include "exampad/shared/DataFiles.h"
#include "platform/text/TextFile.h"
#include "platform/vb/VbText.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace exampad {

namespace vb = platform::vb;

namespace {
const QString AnswerName = QStringLiteral("/Answer");
} // namespace

QString answerSettingFile(const QString &programFolder)
{
    return stateFile(programFolder, QLatin1String(files::AnswerSetting));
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
    return path.size() >= 2 && path.at(0).isLetter() && path.at(0).unicode() < 0x80 && path.at(1) == QLatin1Char(':');
}

QString answerFolderFrom(const QString &storedLine, const AnswerFolderChoices &choices)
{
    const QString folder = vb::trim(storedLine);
    if (folder.isEmpty() || isWindowsPath(folder))
        return choices.defaultFolder();
    return folder;
}

ApplyOutcome applyAnswerFolder(const QString &typed, const QString &settingFile, const AnswerFolderGuard &guard)
{
    const QString folder = vb::trim(typed);
    const GuardResult allowed = guard.check(folder);
    if (!allowed.ok())
        return {false, {}, allowed.message};
    const QFileInfo info(folder);
    if (info.exists() && !info.isDir())
        return {false, {}, QString::fromUtf8("“%1”是一个文件，不能用作考生文件夹。").arg(folder)};

    const platform::text::WriteResult written = platform::text::writeLines(settingFile, {folder});
    if (!written.ok)
        return {false, {}, QString::fromUtf8("无法保存考生文件夹的设置，考生文件夹没有更改。") + written.error};

    guard.adopt(folder);
    return {true, folder, {}};
}

} // namespace exampad
