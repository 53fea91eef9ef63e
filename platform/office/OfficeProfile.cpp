/*
 * Keeps the office's private profile. claimProfile makes the profile and its parent folder private
 * to the effective user. It then holds an exclusive lock on a sibling ".lock" file for as long as
 * the returned ClaimedProfile lives, and clears what an earlier run left behind. seedProfile
 * forces the locked-down settings and the last-version key into user/registrymodifications.xcu,
 * and rewrites the file only when its text changed. remakeProfile empties a broken profile but
 * keeps the documents folder, and profileUrl turns the folder into the URL the office is started
 * with.
 */
#include "platform/office/OfficeProfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::office {

namespace {
// Looked for anywhere in the file's text, so a key already present with any version is left as the
// office wrote it.
const QByteArray LastVersionKey = "ooSetupLastVersion";

// Link modes: Calc's 1 and Writer's 0 are "never"; a recalculation mode of
// 1 is "never recalculate on load".
const ProfileSetting Settings[] = {
    {"/org.openoffice.Office.Common/Security/Scripting", "MacroSecurityLevel", "3"},
    {"/org.openoffice.Office.Common/Security/Scripting", "DisableMacrosExecution", "true"},
    {"/org.openoffice.Office.Common/Security/Scripting", "BlockUntrustedRefererLinks", "true"},
    {"/org.openoffice.Office.Calc/Content/Update", "Link", "1"},
    {"/org.openoffice.Office.Writer/Content/Update", "Link", "0"},
    {"/org.openoffice.Office.Calc/Formula/Load", "OOXMLRecalcMode", "1"},
    {"/org.openoffice.Office.Calc/Formula/Load", "ODFRecalcMode", "1"},
};

// The three parts go in as given, and the item ends in a newline, so it takes a line of its own as
// the office writes it.
QByteArray itemOf(const QByteArray &path, const QByteArray &name, const QByteArray &value)
{
    return "<item oor:path=\"" + path + "\"><prop oor:name=\"" + name + "\" oor:op=\"fuse\"><value>" + value +
           "</value></prop></item>\n";
}

// The office writes one item a line; a line setting the same property is
// replaced, so a value the office kept from before never wins.
void setItem(QByteArray &content, const ProfileSetting &setting)
{
    // The head ends with the quote after the name, so a head for "Link" matches oor:name="Link"
    // but not a longer name that starts with Link; lines are trimmed, so indented lines match too.
    const QByteArray head =
        "<item oor:path=\"" + QByteArray(setting.path) + "\"><prop oor:name=\"" + setting.name + "\"";
    QList<QByteArray> lines = content.split('\n');
    lines.removeIf([&](const QByteArray &line) { return line.trimmed().startsWith(head); });
    content = lines.join('\n');
    const QByteArray item = itemOf(setting.path, setting.name, setting.value);
    // The caller must have made sure the text holds "</oor:items>"; the item goes just before the
    // last one.
    content.insert(content.lastIndexOf("</oor:items>"), item);
}

// claimProfile removes this folder from an earlier run, while remakeProfile keeps it.
const QString DocumentsName = QStringLiteral("documents");

// A folder of ours that only we can enter: a link or a file in its place is
// removed, a folder open to others closed. False when it cannot be made so
// (another user's folder stays as it is).
bool makePrivateFolder(const QString &path, QString *error)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st;
    // lstat does not follow links, so a link, even one to a folder, counts as something in the way
    // and is unlinked.
    if (::lstat(name.constData(), &st) == 0) {
        if (!S_ISDIR(st.st_mode)) {
            if (::unlink(name.constData()) != 0) {
                *error = QStringLiteral("cannot remove what is in the way: ") + path;
                return false;
            }
        } else if (st.st_uid != ::geteuid()) {
            *error = QStringLiteral("the folder belongs to another user: ") + path;
            return false;
        } else {
            // The mask takes in the setuid, setgid and sticky bits, so 01700 is changed as well;
            // chmod runs only when the mode differs from 0700.
            if ((st.st_mode & 07777) != 0700 && ::chmod(name.constData(), 0700) != 0) {
                *error = QStringLiteral("cannot make the folder private: ") + path;
                return false;
            }
            return true;
        }
    } else if (errno != ENOENT) {
        *error = QStringLiteral("cannot look at ") + path;
        return false;
    }
    // EEXIST means another run made it between the lstat and here.
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST) {
        *error = QStringLiteral("cannot make ") + path;
        return false;
    }
    // Made by another run meanwhile: checked as any found folder.
    if (::lstat(name.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() ||
        (st.st_mode & 07777) != 0700) {
        *error = QStringLiteral("cannot make the folder private: ") + path;
        return false;
    }
    return true;
}
} // namespace

// The same table seedProfile applies at every start.
std::span<const ProfileSetting> lockedDownSettings()
{
    return Settings;
}

QString officeVersion(const QString &programFolder)
{
    QFile file(QDir(programFolder).filePath(QStringLiteral("bootstraprc")));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // ProductKey=LibreOffice 7.4
    static const QRegularExpression key(QStringLiteral("^ProductKey=.*?(\\d+\\.\\d+)\\s*$"),
                                        QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = key.match(QString::fromUtf8(file.readAll()));
    return m.hasMatch() ? m.captured(1) : QString();
}

bool seedProfile(const QString &profileFolder, const QString &version)
{
    const QString userFolder = QDir(profileFolder).filePath(QStringLiteral("user"));
    if (!QDir().mkpath(userFolder))
        return false;
    const QString path = QDir(userFolder).filePath(QStringLiteral("registrymodifications.xcu"));
    QByteArray content;
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly)) {
        content = existing.readAll();
        existing.close();
    }
    if (!content.contains("</oor:items>")) {
        // missing or unreadable: start it again
        content = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                  "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
                  "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
                  "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
                  "</oor:items>\n";
    }
    // Taken after any reset, so a missing file always differs from this once the settings are
    // added, and it is written.
    const QByteArray before = content;
    // Without a version the office still starts, only slowly.
    if (!version.isEmpty() && !content.contains(LastVersionKey)) {
        content.insert(content.lastIndexOf("</oor:items>"),
                       itemOf("/org.openoffice.Setup/Product", LastVersionKey, version.toUtf8()));
    }
    for (const ProfileSetting &setting : Settings)
        setItem(content, setting);
    // setItem removes each item and appends it again at the end. After one write the items already
    // sit in that order, so a later start finds nothing changed and does not write.
    if (content == before)
        return true;
    // QSaveFile writes a temporary file and renames it on commit, so a failed write leaves the old
    // file as it was.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(content);
    return out.commit();
}

QString userCacheFolder(const QString &xdgCacheHome, const QString &home)
{
    // A relative XDG cache folder is ignored, so with "cache" and home /home/u the result is
    // /home/u/.cache.
    if (!xdgCacheHome.isEmpty() && QDir::isAbsolutePath(xdgCacheHome))
        return QDir::cleanPath(xdgCacheHome);
    return QDir::cleanPath(QDir(home).filePath(QStringLiteral(".cache")));
}

QString cachedProfileFolder(const QString &cacheFolder)
{
    return QDir(cacheFolder).filePath(QStringLiteral("exampad/office-profile"));
}

ClaimedProfile::ClaimedProfile(QString folder, int lockFile)
    : m_folder(std::move(folder))
    , m_lockFile(lockFile)
{}

ClaimedProfile::~ClaimedProfile()
{
    if (m_lockFile >= 0)
        ::close(m_lockFile);
}

std::unique_ptr<ClaimedProfile> claimProfile(const QString &folder, QString *error)
{
    const QString clean = QDir::cleanPath(QDir(folder).absolutePath());
    const QString parent = QFileInfo(clean).path();
    // For /home/u/.cache/exampad/office-profile, mkpath makes /home/u/.cache with the default
    // mode, and /home/u/.cache/exampad is then made private.
    if (!QDir().mkpath(QFileInfo(parent).path()) || !makePrivateFolder(parent, error))
        return nullptr;
    // The lock lies beside the profile, so that making the profile again
    // never drops it.
    const QByteArray lockName = QFile::encodeName(clean + QStringLiteral(".lock"));
    // O_NOFOLLOW refuses a link in the lock's place.
    const int lock = ::open(lockName.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lock < 0) {
        *error = QStringLiteral("cannot open the profile's lock: ") + QFile::decodeName(lockName);
        return nullptr;
    }
    // LOCK_NB fails at once instead of waiting for another run. The lock lasts until the
    // descriptor is closed, by ClaimedProfile's destructor or by the process's end.
    if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
        ::close(lock);
        *error = QStringLiteral("another run of the program holds the profile: ") + clean;
        return nullptr;
    }
    // Made before the last checks, so the early return below still closes the lock through the
    // destructor.
    auto claimed = std::make_unique<ClaimedProfile>(clean, lock);
    if (!makePrivateFolder(clean, error))
        return nullptr;
    const QDir dir(clean);
    // A removal that fails is not reported.
    for (const QString &left : {DocumentsName, QStringLiteral("tmp")}) {
        QDir sub(dir.filePath(left));
        if (sub.exists())
            sub.removeRecursively();
    }
    return claimed;
}

bool remakeProfile(const QString &folder)
{
    QDir dir(folder);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    bool ok = true;
    for (const QFileInfo &entry : entries) {
        // A link named documents is removed like any other entry; only a real folder of that name
        // is kept.
        if (entry.fileName() == DocumentsName && entry.isDir() && !entry.isSymLink())
            continue;
        if (entry.isDir() && !entry.isSymLink())
            ok = QDir(entry.filePath()).removeRecursively() && ok;
        else
            ok = QFile::remove(entry.filePath()) && ok;
    }
    return ok;
}

QString profileUrl(const QString &profileFolder)
{
    // The path is made absolute first, because a file URL needs an absolute path.
    return QString::fromLatin1(QUrl::fromLocalFile(QDir(profileFolder).absolutePath()).toEncoded());
}

} // namespace platform::office
