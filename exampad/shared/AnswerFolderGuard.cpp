#include "exampad/shared/AnswerFolderGuard.h"

#include "exampad/shared/GlobalState.h"
#include "platform/text/TextFile.h"
#include "platform/text/Utf8.h"
#include "platform/vb/VbText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace exampad {

namespace {
const QLatin1Char Slash('/');

// Neither these nor a folder above them; all but the top few are one level
// deep and fall to the depth rule too.
const char *const SystemFolders[] = {"/bin",    "/boot",  "/dev", "/etc", "/home", "/lib",  "/lib32", "/lib64",
                                     "/libx32", "/media", "/mnt", "/opt", "/proc", "/root", "/run",   "/sbin",
                                     "/snap",   "/srv",   "/sys", "/tmp", "/usr",  "/var"};
// Nothing inside these belongs to a student.
const char *const SystemTrees[] = {"/bin",    "/boot", "/dev",  "/etc", "/lib", "/lib32", "/lib64",
                                   "/libx32", "/proc", "/sbin", "/sys", "/usr", "/var"};

const QStandardPaths::StandardLocation UserLocations[] = {
    QStandardPaths::DesktopLocation,       QStandardPaths::DocumentsLocation,    QStandardPaths::DownloadLocation,
    QStandardPaths::MusicLocation,         QStandardPaths::MoviesLocation,       QStandardPaths::PicturesLocation,
    QStandardPaths::PublicShareLocation,   QStandardPaths::TemplatesLocation,    QStandardPaths::GenericDataLocation,
    QStandardPaths::GenericConfigLocation, QStandardPaths::GenericCacheLocation,
};

// The path with every existing part resolved, links included; the parts that
// do not exist yet follow unchanged.
QString resolved(const QString &cleaned)
{
    QString existing = cleaned;
    QStringList rest;
    while (existing != QLatin1String("/") && !QFileInfo::exists(existing)) {
        const QFileInfo info(existing);
        rest.prepend(info.fileName());
        existing = info.path();
    }
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    if (canonical.isEmpty())
        return cleaned;
    rest.prepend(canonical);
    return QDir::cleanPath(rest.join(Slash));
}

// A folder as written and as reached through links.
QStringList formsOf(const QString &folder)
{
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder))
        return {};
    const QString cleaned = QDir::cleanPath(folder);
    QStringList forms{cleaned};
    const QString real = resolved(cleaned);
    if (real != cleaned)
        forms.append(real);
    return forms;
}

bool isAtOrAbove(const QString &path, const QString &folder)
{
    return path == folder || path == QLatin1String("/") || folder.startsWith(path + Slash);
}

bool isBelow(const QString &path, const QString &folder)
{
    return folder == QLatin1String("/") || path.startsWith(folder + Slash);
}

QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

bool hasMarker(const QString &folder)
{
    const QFileInfo marker(folder + Slash + QLatin1String(AnswerFolderMarker));
    return marker.isFile() && !marker.isSymLink();
}

// Deletes the folder and everything in it, read-only parts included. Links
// are removed, never followed.
bool removeTree(const QString &folder)
{
    const QFile::Permissions own = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    QFile::setPermissions(folder, QFile::permissions(folder) | own);
    bool ok = true;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (entry.isSymLink() || !entry.isDir())
            ok = QFile::remove(entry.absoluteFilePath()) && ok;
        else
            ok = removeTree(entry.absoluteFilePath()) && ok;
    }
    return QDir().rmdir(folder) && ok;
}

// A refused folder: what was wrong, then what to do instead.
GuardResult refusedWithAdvice(const QString &message)
{
    return {GuardResult::Refused,
            message + u("请在“系统设置”中选择一个新的或空的文件夹作为考生文件夹，例如主文件夹下的“Answer”。")};
}

GuardResult failed(const QString &message)
{
    return {GuardResult::Failed, message};
}
} // namespace

ProtectedFolders ProtectedFolders::current()
{
    ProtectedFolders folders;
    folders.home = QDir::homePath();
    for (const QStandardPaths::StandardLocation location : UserLocations) {
        const QString folder = QStandardPaths::writableLocation(location);
        if (!folder.isEmpty())
            folders.userFolders.append(folder);
    }
    // Asking QStandardPaths for it would create it when unset.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty())
        folders.userFolders.append(runtime);
    folders.programFolder = ProgramFolder;
    if (folders.programFolder.isEmpty() && QCoreApplication::instance())
        folders.programFolder = QCoreApplication::applicationDirPath();
    if (!DataPath.isEmpty())
        folders.dataFolders.append(DataPath);
    if (!folders.programFolder.isEmpty())
        folders.dataFolders.append(folders.programFolder + QLatin1String("/ksdata"));
    return folders;
}

AnswerFolderGuard::AnswerFolderGuard(ProtectedFolders folders)
    : m_folders(std::move(folders))
{}

GuardResult AnswerFolderGuard::check(const QString &path) const
{
    if (platform::vb::trim(path).isEmpty())
        return refusedWithAdvice(u("考生文件夹不能为空。"));
    if (!QDir::isAbsolutePath(path))
        return refusedWithAdvice(u("考生文件夹必须是以“/”开头的完整路径：%1。").arg(path));
    const QString cleaned = QDir::cleanPath(path);
    if (cleaned.split(Slash, Qt::SkipEmptyParts).size() < 2)
        return refusedWithAdvice(u("考生文件夹至少要在根目录下两层：%1。").arg(path));
    if (QFileInfo(cleaned).isSymLink())
        return refusedWithAdvice(u("考生文件夹不能是符号链接：%1。").arg(path));

    QStringList aboveForbidden;
    for (const char *folder : SystemFolders)
        aboveForbidden.append(QLatin1String(folder));
    aboveForbidden.append(formsOf(m_folders.home));
    for (const QString &folder : m_folders.userFolders)
        aboveForbidden.append(formsOf(folder));
    aboveForbidden.append(formsOf(m_folders.programFolder));
    QStringList insideForbidden;
    for (const char *folder : SystemTrees)
        insideForbidden.append(QLatin1String(folder));
    for (const QString &folder : m_folders.dataFolders) {
        aboveForbidden.append(formsOf(folder));
        insideForbidden.append(formsOf(folder));
    }

    const QString message = u("不能用“%1”作为考生文件夹：它是系统、用户或本程序的文件夹，"
                              "或者包含、位于这样的文件夹中。")
                                .arg(path);
    for (const QString &form : formsOf(cleaned)) {
        for (const QString &folder : std::as_const(aboveForbidden)) {
            if (isAtOrAbove(form, folder))
                return refusedWithAdvice(message);
        }
        for (const QString &folder : std::as_const(insideForbidden)) {
            if (isBelow(form, folder))
                return refusedWithAdvice(message);
        }
    }
    return {GuardResult::Ok, {}};
}

bool isEmptyOrMarked(const QString &folder)
{
    return entriesOf(folder).isEmpty() || hasMarker(folder);
}

GuardResult AnswerFolderGuard::clear(const QString &path) const
{
    const GuardResult allowed = check(path);
    if (!allowed.ok())
        return allowed;
    const QString folder = QDir::cleanPath(path);
    const QFileInfo info(folder);
    if (!info.exists())
        return {GuardResult::Ok, {}};
    if (!info.isDir())
        return refusedWithAdvice(u("“%1”不是文件夹。").arg(path));
    if (!isEmptyOrMarked(folder))
        return refusedWithAdvice(u("文件夹“%1”里有不是本程序建立的内容，程序不会清空它。").arg(path));
    if (!removeTree(folder))
        return failed(u("无法完全清空考生文件夹：") + path);
    return {GuardResult::Ok, {}};
}

GuardResult AnswerFolderGuard::createMarked(const QString &path) const
{
    const QString folder = QDir::cleanPath(path);
    if (!QDir().mkdir(folder) && !QFileInfo(folder).isDir())
        return failed(u("无法建立考生文件夹：") + path);
    const QString marker = folder + Slash + QLatin1String(AnswerFolderMarker);
    if (!platform::text::writeLines(marker, {u("本文件夹由考试练习系统建立，每次考试或练习前都会被清空。")}).ok)
        return failed(u("无法在考生文件夹中写入标记文件：") + path);
    return {GuardResult::Ok, {}};
}

GuardResult AnswerFolderGuard::prepare(const QString &path) const
{
    const GuardResult cleared = clear(path);
    return cleared.ok() ? createMarked(path) : cleared;
}

GuardResult AnswerFolderGuard::remove(const QString &path) const
{
    return clear(path);
}

} // namespace exampad
