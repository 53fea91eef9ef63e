/*
 * Ends the current user's processes that stand for a Windows program, by reading /proc and sending
 * signals. endByImageName maps the image name to Linux process names and walks the ProcessTable.
 * It sends SIGTERM to each match and waits on a WaitClock. It then sends SIGKILL to those still
 * running and waits again. SystemProcesses and RealTime are the real table and clock, each held in
 * a function-local static, while tests supply fakes through the same interfaces.
 */
#include "platform/process/ProcessEnding.h"

#include <QDir>
#include <QElapsedTimer>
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

// Compared after lower-casing. An empty process list gives no names, so endByImageName returns at
// once for that image.
constexpr ImageMapping ImageMap[] = {
    {"winword.exe", "soffice.bin"},  {"excel.exe", "soffice.bin"},
    {"powerpnt.exe", "soffice.bin"}, {"notepad.exe", "gedit gnome-text-editor mousepad kate xed pluma featherpad"},
    {"browsim.exe", "browsim"},      {"mailsim.exe", "mailsim"},
    {"webbrowser.exe", ""},
};

// After the polite wait: how long killed processes get to leave /proc.
constexpr int KillWaitMilliseconds = 3000;
constexpr int PollMilliseconds = 10;

QString procPath(qint32 pid, const char *entry)
{
    return QStringLiteral("/proc/%1/").arg(pid) + QLatin1String(entry);
}

// The fields of /proc/<pid>/stat after the command name, which may hold
// spaces and parentheses and so ends at the last ")": state, parent,
// group, ...; nothing when the process is gone.
QList<QByteArray> statFields(qint32 pid)
{
    QFile stat(procPath(pid, "stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    // At least one character must follow ") ". The +2 skips the ')' and the space before the state
    // field.
    if (close < 0 || close + 2 >= line.size())
        return {};
    return line.mid(close + 2).split(' ');
}

class SystemProcesses : public ProcessTable
{
public:
    QList<qint32> processes() const override
    {
        QList<qint32> pids;
        // Names such as "self" fail toInt and are skipped, and only positive numbers count as
        // pids.
        const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString &entry : entries) {
            bool numeric = false;
            const qint32 pid = entry.toInt(&numeric);
            if (numeric && pid > 0)
                pids.append(pid);
        }
        return pids;
    }

    qint64 ownerOf(qint32 pid) const override
    {
        struct stat info
        {};
        const QByteArray path = QFile::encodeName(QStringLiteral("/proc/%1").arg(pid));
        // /proc/<pid> is owned by the process's user, so its st_uid gives the owner. A failed
        // stat, for instance when the process is gone, gives -1.
        return ::stat(path.constData(), &info) == 0 ? qint64(info.st_uid) : -1;
    }

    qint64 currentUser() const override { return qint64(::getuid()); }
    qint32 ownPid() const override { return qint32(::getpid()); }

    QString executableName(qint32 pid) const override
    {
        QString target = QFile::symLinkTarget(procPath(pid, "exe"));
        if (target.isEmpty())
            return {};
        const QString deleted = QStringLiteral(" (deleted)");
        // A link whose binary was removed or replaced on disk reads with " (deleted)" appended.
        // Stripping it keeps the file name comparable with the wanted names.
        if (target.endsWith(deleted))
            target.chop(deleted.size());
        return QFileInfo(target).fileName();
    }

    qint32 processGroup(qint32 pid) const override
    {
        const QList<QByteArray> fields = statFields(pid);
        bool numeric = false;
        // After the command name, index 0 is the state, 1 the parent and 2 the process group. A
        // missing or short stat gives -1.
        const qint32 group = fields.size() > 2 ? fields.at(2).toInt(&numeric) : -1;
        return numeric ? group : -1;
    }

    bool signal(qint32 pid, int signalNumber) override { return ::kill(pid, signalNumber) == 0; }

    bool hasEnded(qint32 pid) const override
    {
        const QList<QByteArray> fields = statFields(pid);
        if (fields.isEmpty() || fields.first().isEmpty())
            return true;
        const char state = fields.first().at(0);
        // 'Z' is a zombie and 'X' dead; any other state counts as running. An unreadable stat also
        // counts as ended.
        return state == 'Z' || state == 'X';
    }
};

class RealTime : public WaitClock
{
public:
    RealTime() { m_timer.start(); }
    qint64 elapsedMilliseconds() const override { return m_timer.elapsed(); }
    void pause(int milliseconds) override { QThread::msleep(milliseconds); }

private:
    QElapsedTimer m_timer;
};

// Still the process that was matched: the same owner and program, so a
// number the system gave to another process meanwhile is left alone.
bool isTheSame(const ProcessTable &table, qint32 pid, const QString &name)
{
    // Needed before SIGKILL, because the pid may have been given to another process during the
    // polite wait.
    return table.ownerOf(pid) == table.currentUser() && table.executableName(pid).toLower() == name;
}

// Waits until every process has ended or `limit` has passed; the ones
// still running.
QList<EndedProcess> waitForEnd(const QList<EndedProcess> &processes, const ProcessTable &table, WaitClock &clock,
                               int limit)
{
    const qint64 start = clock.elapsedMilliseconds();
    QList<EndedProcess> running = processes;
    for (;;) {
        // Ended processes are dropped on each pass, so what comes back holds only those that
        // outlived the limit.
        running.removeIf([&table](const EndedProcess &process) { return table.hasEnded(process.pid); });
        if (running.isEmpty() || clock.elapsedMilliseconds() - start >= limit)
            return running;
        clock.pause(PollMilliseconds);
    }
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
    // "Foo.EXE" becomes "foo.exe" and then "foo". A bare ".exe" or an empty name gives no names at
    // all.
    if (own.endsWith(QLatin1String(".exe")))
        own.chop(4);
    return own.isEmpty() ? QStringList() : QStringList{own};
}

ProcessTable &systemProcesses()
{
    static SystemProcesses table;
    return table;
}

WaitClock &realTime()
{
    static RealTime clock;
    return clock;
}

QList<EndedProcess> endByImageName(const QString &imageName, ProcessTable &table, WaitClock &clock,
                                   const QList<qint32> &sparedGroups)
{
    QList<EndedProcess> ended;
    const QStringList names = processNamesFor(imageName);
    if (names.isEmpty())
        return ended;
    const qint32 self = table.ownPid();
    const qint64 user = table.currentUser();
    for (const qint32 pid : table.processes()) {
        // Our own pid and other users' processes are skipped before the exe link is read.
        if (pid == self || table.ownerOf(pid) != user)
            continue;
        const QString name = table.executableName(pid).toLower();
        if (name.isEmpty() || !names.contains(name) || sparedGroups.contains(table.processGroup(pid)))
            continue;
        // Only processes that took SIGTERM are recorded and waited for; a failed signal is passed
        // over.
        if (table.signal(pid, SIGTERM))
            ended.append({pid, name});
    }
    const QList<EndedProcess> stubborn = waitForEnd(ended, table, clock, PoliteWaitMilliseconds);
    QList<EndedProcess> killed;
    for (const EndedProcess &process : stubborn) {
        // A process still running is killed only if it still has the same owner and name.
        if (isTheSame(table, process.pid, process.name) && table.signal(process.pid, SIGKILL))
            killed.append(process);
    }
    waitForEnd(killed, table, clock, KillWaitMilliseconds);
    // Every process sent SIGTERM is reported, including those later killed; those still left after
    // the last wait are not singled out.
    return ended;
}

QList<EndedProcess> endByImageName(const QString &imageName, const QList<qint32> &sparedGroups)
{
    return endByImageName(imageName, systemProcesses(), realTime(), sparedGroups);
}

} // namespace platform::process
