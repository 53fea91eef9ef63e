#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Ending the programs a question opened, named by their Windows image name
// ("winword.exe"), among the processes of the current user.
namespace platform::process {

// The Linux process names that stand for a Windows image name: the office
// for the three Office images, the desktop text editors for "notepad.exe",
// nothing for "webbrowser.exe", otherwise the name itself without ".exe".
// Lower case; the argument's case does not matter.
QStringList processNamesFor(const QString &imageName);

struct EndedProcess
{
    qint32 pid = 0;
    // The executable's file name, lower case.
    QString name;
};

// How long the processes asked to end get before they are killed.
inline constexpr int PoliteWaitMilliseconds = 3000;

// What endByImageName() sees of the system and does to it; tests pass a fake.
class ProcessTable
{
public:
    virtual ~ProcessTable() = default;
    virtual QList<qint32> processes() const = 0;
    // The user who owns the process; -1 when it is gone or cannot be told.
    virtual qint64 ownerOf(qint32 pid) const = 0;
    virtual qint64 currentUser() const = 0;
    virtual qint32 ownPid() const = 0;
    // The executable's file name as it is; empty for kernel threads and
    // processes that cannot be read.
    virtual QString executableName(qint32 pid) const = 0;
    // The process group it belongs to; -1 when it is gone or cannot be told.
    virtual qint32 processGroup(qint32 pid) const = 0;
    virtual bool signal(qint32 pid, int signalNumber) = 0;
    // Gone, or a zombie waiting for its parent: either way it runs no more.
    virtual bool hasEnded(qint32 pid) const = 0;
};

// Time for the wait: tests pass a clock that moves only when paused.
class WaitClock
{
public:
    virtual ~WaitClock() = default;
    virtual qint64 elapsedMilliseconds() const = 0;
    virtual void pause(int milliseconds) = 0;
};

// The processes of /proc and the real time.
ProcessTable &systemProcesses();
WaitClock &realTime();

// Ends every process of the current user whose executable's file name,
// lower-cased, equals one of processNamesFor(imageName) exactly: first
// politely (SIGTERM), so a document open in the same program can still be
// saved by it; after up to PoliteWaitMilliseconds, SIGKILL for those still
// running. This process, other users' processes and the processes of the
// groups in `sparedGroups` (programs of our own that happen to share the
// name) are never signalled. Returns once they are gone (a bounded wait);
// failures are skipped silently. The processes ended, in the order they
// were asked to.
QList<EndedProcess> endByImageName(const QString &imageName, ProcessTable &table, WaitClock &clock,
                                   const QList<qint32> &sparedGroups = {});
QList<EndedProcess> endByImageName(const QString &imageName, const QList<qint32> &sparedGroups = {});

} // namespace platform::process
