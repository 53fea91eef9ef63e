#include "platform/process/ProcessEnding.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::process {

namespace {
// Windows image names and the processes that stand for them here.
struct ImageMapping
{
    const char *image;
    const char *processes; // blank-separated; empty for none
};

constexpr ImageMapping ImageMap[] = {
    {"winword.exe", "soffice.bin"},  {"excel.exe", "soffice.bin"},
    {"powerpnt.exe", "soffice.bin"}, {"notepad.exe", "gedit gnome-text-editor mousepad kate xed pluma featherpad"},
    {"browsim.exe", "browsim"},      {"mailsim.exe", "mailsim"},
    {"webbrowser.exe", ""},
};

// How long ended processes get to disappear from /proc.
constexpr int KillWaitMilliseconds = 3000;

QString procPath(qint32 pid, const char *entry)
{
    return QStringLiteral("/proc/%1/").arg(pid) + QLatin1String(entry);
}

// The executable's file name; kernel threads and unreadable entries have none.
QString executableName(qint32 pid)
{
    QString target = QFile::symLinkTarget(procPath(pid, "exe"));
    if (target.isEmpty())
        return {};
    const QString deleted = QStringLiteral(" (deleted)");
    if (target.endsWith(deleted))
        target.chop(deleted.size());
    return QFileInfo(target).fileName();
}

bool ownedByCurrentUser(qint32 pid)
{
    struct stat info
    {};
    const QByteArray path = QFile::encodeName(QStringLiteral("/proc/%1").arg(pid));
    return ::stat(path.constData(), &info) == 0 && info.st_uid == ::getuid();
}

// Gone, or a zombie waiting for its parent: either way it runs no more.
bool hasEnded(qint32 pid)
{
    QFile stat(procPath(pid, "stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0 || close + 2 >= line.size())
        return true;
    const char state = line.at(close + 2);
    return state == 'Z' || state == 'X';
}

QList<qint32> userProcesses()
{
    QList<qint32> pids;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool numeric = false;
        const qint32 pid = entry.toInt(&numeric);
        if (numeric && pid > 0 && ownedByCurrentUser(pid))
            pids.append(pid);
    }
    return pids;
}
} // namespace

QStringList processNamesFor(const QString &imageName)
{
    const QString image = imageName.toLower();
    for (const ImageMapping &mapping : ImageMap) {
        if (image == QLatin1String(mapping.image))
            return QString::fromLatin1(mapping.processes).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    QString own = image;
    if (own.endsWith(QLatin1String(".exe")))
        own.chop(4);
    return own.isEmpty() ? QStringList() : QStringList{own};
}

QList<EndedProcess> endByImageName(const QString &imageName)
{
    QList<EndedProcess> ended;
    const QStringList names = processNamesFor(imageName);
    if (names.isEmpty())
        return ended;
    const qint32 self = qint32(::getpid());
    for (const qint32 pid : userProcesses()) {
        if (pid == self)
            continue;
        const QString name = executableName(pid).toLower();
        if (name.isEmpty() || !names.contains(name))
            continue;
        if (::kill(pid, SIGKILL) != 0)
            continue;
        ended.append({pid, name});
    }
    QDeadlineTimer deadline(KillWaitMilliseconds);
    for (const EndedProcess &process : std::as_const(ended)) {
        while (!hasEnded(process.pid) && !deadline.hasExpired())
            QThread::msleep(2);
    }
    return ended;
}

} // namespace platform::process
