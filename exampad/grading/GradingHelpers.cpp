#include "exampad/grading/GradingHelpers.h"

#include "exampad/shared/GlobalState.h"
#include "platform/text/TextFile.h"
#include "platform/vb/VbText.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

#ifndef EXAMPAD_DETAIL_MARKER
#error "EXAMPAD_DETAIL_MARKER is a build setting"
#endif

namespace exampad {

qint32 KillPid = 0;
QString KillExeName;

namespace {
const QString PointsAlphabet = QStringLiteral("123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");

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

bool ownerMayWrite(const QFileInfo &info)
{
    return info.permissions().testFlag(QFileDevice::WriteOwner);
}
} // namespace

qint16 FenZhi(const QString &fc)
{
    const qsizetype position = platform::vb::inStr(PointsAlphabet, fc);
    if (fc == QLatin1String("100"))
        return 100;
    return qint16(position);
}

QStringList processNamesFor(const QString &exeName)
{
    const QString image = exeName.toLower();
    for (const ImageMapping &mapping : ImageMap) {
        if (image == QLatin1String(mapping.image))
            return QString::fromLatin1(mapping.processes).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    QString own = image;
    if (own.endsWith(QLatin1String(".exe")))
        own.chop(4);
    return own.isEmpty() ? QStringList() : QStringList{own};
}

void KillProcessByName(const QString &exeName)
{
    const QStringList names = processNamesFor(exeName);
    if (names.isEmpty())
        return;
    const qint32 self = qint32(::getpid());
    QList<qint32> ended;
    for (const qint32 pid : userProcesses()) {
        if (pid == self)
            continue;
        const QString name = executableName(pid).toLower();
        if (name.isEmpty() || !names.contains(name))
            continue;
        if (::kill(pid, SIGKILL) != 0)
            continue;
        KillPid = pid;
        KillExeName = name;
        ended.append(pid);
    }
    QDeadlineTimer deadline(KillWaitMilliseconds);
    for (const qint32 pid : std::as_const(ended)) {
        while (!hasEnded(pid) && !deadline.hasExpired())
            QThread::msleep(2);
    }
}

bool IsFileWritable(const QString &path)
{
    const QFileInfo info(path);
    if (info.exists() && (!info.isFile() || !ownerMayWrite(info)))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray line = platform::text::encode(QStringLiteral("判断可写")) + QByteArray("\r\n");
    const bool written = file.write(line) == line.size();
    file.close();
    return written && file.error() == QFileDevice::NoError;
}

QString detailMarker()
{
    return QString::fromUtf8(EXAMPAD_DETAIL_MARKER);
}

bool isDetailMode()
{
    return DebugMark == detailMarker();
}

QString DebugDetail(const QString &text)
{
    return isDetailMode() ? text : QString();
}

} // namespace exampad
