#pragma once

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

class OfficeProcess
{
public:
    OfficeProcess() = default;
    ~OfficeProcess();
    OfficeProcess(const OfficeProcess &) = delete;
    OfficeProcess &operator=(const OfficeProcess &) = delete;

    // Starts `program` with `arguments`, output discarded, without the
    // variables named in `dropVariables`.
    StartResult start(const QString &program, const QStringList &arguments, const QStringList &dropVariables);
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

// True once the program is exiting: the UNO runtime may already be gone, so
// nothing may call into it or release what it holds.
bool exitInProgress();

// Kills every office whose command line names this profile URL: a second
// office on the same profile would hand its arguments to the first and exit.
void killOfficesOfProfile(const QString &profileUrl);

} // namespace platform::office
