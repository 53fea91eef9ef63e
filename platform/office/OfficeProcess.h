#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <sys/types.h>

// Our own office process: started in a session (and so a process group) of
// its own, so that one signal ends the launcher script's `oosplash` and the
// `soffice.bin` it forks, whatever state they are in.
namespace platform::office {

struct StartResult
{
    bool ok = false;
    QString error;
};

// Limits the started process and everything it starts keeps for its life.
struct Confinement
{
    // Only local (Unix) sockets can be made: no network of any kind.
    bool localSocketsOnly = false;
    // The address-space limit in bytes; 0: none.
    qint64 addressSpaceLimit = 0;
    // When not empty, the only files and folders it can read (with what
    // lies below them); where the kernel has no such rules, nothing more is
    // enforced than the other limits.
    QStringList readable;
    // Its temporary files go there (TMPDIR) when set.
    QString temporaryFolder;
};

class OfficeProcess
{
public:
    OfficeProcess() = default;
    ~OfficeProcess();
    OfficeProcess(const OfficeProcess &) = delete;
    OfficeProcess &operator=(const OfficeProcess &) = delete;

    // Starts `program` with `arguments`, output discarded, without the
    // variables named in `dropVariables`, confined as asked. A confinement
    // the system refuses fails the start: nothing runs unconfined.
    StartResult start(const QString &program, const QStringList &arguments, const QStringList &dropVariables,
                      const Confinement &confinement = {});
    // Whether a live soffice.bin runs in our group.
    bool hasLiveOffice() const;
    // Whether anything of our group still runs.
    bool isRunning() const;
    // SIGKILL to the whole group; safe from any thread.
    void killGroup();
    // Kills the group, waits (bounded) until it is gone and reaps our child.
    void stop();
    // The group id, 0 when nothing was started.
    pid_t processGroup() const { return m_group.load(); }

private:
    void reap(bool wait);

    std::atomic<pid_t> m_group{0};
    mutable std::atomic<pid_t> m_office{0}; // the soffice.bin found last
    pid_t m_child = 0;
};

// The process groups of every office this program started and has not
// stopped: they are ours, not the student's, whatever their processes are
// called.
QList<qint32> liveProcessGroups();

// At the program's end (uno/OfficeExit.h): from here on no office starts, and
// every one this program started is killed; waits, a few seconds at most,
// until they are gone.
void killOfficesForExit();

// True once the program is exiting: the UNO runtime may already be gone, so
// nothing may call into it or release what it holds.
bool exitInProgress();

// Kills every office whose command line names this profile URL: a second
// office on the same profile would hand its arguments to the first and exit.
void killOfficesOfProfile(const QString &profileUrl);

} // namespace platform::office
