#include "platform/office/OfficeProcess.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QThread>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace platform::office {

namespace {

struct ProcStat
{
    pid_t pid = 0;
    QByteArray comm;
    char state = '?';
    pid_t group = 0;
    // Killed and not yet a zombie: SIGKILL pending, or already exiting.
    bool dying = false;
};

// /proc/<pid>/stat: "pid (comm) state ppid pgrp ..."; comm may hold spaces
// and parentheses, so it ends at the last ")".
bool readStat(const QString &pidText, ProcStat *out)
{
    QFile file(QStringLiteral("/proc/") + pidText + QStringLiteral("/stat"));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = file.readAll();
    const qsizetype open = line.indexOf('(');
    const qsizetype close = line.lastIndexOf(')');
    if (open < 0 || close < open)
        return false;
    const QList<QByteArray> rest = line.mid(close + 2).split(' ');
    if (rest.size() < 3)
        return false;
    out->pid = pidText.toInt();
    out->comm = line.mid(open + 1, close - open - 1);
    out->state = rest.at(0).isEmpty() ? '?' : rest.at(0).at(0);
    out->group = rest.at(2).toInt();
    // Field 9 holds the kernel's flags (PF_EXITING 0x4 once it exits),
    // field 31 the pending signals: a kill shows there at once.
    constexpr qulonglong Exiting = 0x4;
    constexpr qulonglong Killed = qulonglong(1) << (SIGKILL - 1);
    out->dying = (rest.size() > 6 && (rest.at(6).toULongLong() & Exiting) != 0) ||
                 (rest.size() > 28 && (rest.at(28).toULongLong() & Killed) != 0);
    return true;
}

template <typename F> void forEachProcess(F f)
{
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &pid : pids) {
        bool numeric = false;
        pid.toInt(&numeric);
        if (!numeric)
            continue;
        ProcStat stat;
        if (readStat(pid, &stat))
            f(stat);
    }
}

// Every group we started and have not stopped; killed when the program exits
// without stopping them, so no office outlives us.
std::mutex registryMutex;
std::set<pid_t> &liveGroups()
{
    static auto *groups = new std::set<pid_t>; // outlives every static
    return *groups;
}
std::atomic<bool> exiting{false};

void killAtExit()
{
    exiting = true;
    std::lock_guard lock(registryMutex);
    for (pid_t group : liveGroups())
        ::kill(-group, SIGKILL);
}

void registerGroup(pid_t group)
{
    static std::once_flag once;
    std::call_once(once, [] { std::atexit(killAtExit); });
    std::lock_guard lock(registryMutex);
    liveGroups().insert(group);
}

void unregisterGroup(pid_t group)
{
    std::lock_guard lock(registryMutex);
    liveGroups().erase(group);
}

bool isOfficeImage(const QByteArray &comm)
{
    return comm == "soffice.bin" || comm == "oosplash";
}

} // namespace

OfficeProcess::~OfficeProcess()
{
    stop();
}

StartResult OfficeProcess::start(const QString &program, const QStringList &arguments, const QStringList &dropVariables)
{
    stop();
    // Everything the child needs is built before the spawn.
    std::vector<QByteArray> argStore;
    argStore.push_back(QFile::encodeName(program));
    for (const QString &a : arguments)
        argStore.push_back(a.toUtf8());
    std::vector<char *> argv;
    for (QByteArray &a : argStore)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString &name : dropVariables)
        env.remove(name);
    std::vector<QByteArray> envStore;
    for (const QString &entry : env.toStringList())
        envStore.push_back(entry.toUtf8());
    std::vector<char *> envp;
    for (QByteArray &e : envStore)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_init(&attributes);
    // A session of its own: its own group, and no terminal signals from ours.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    sigset_t all;
    sigfillset(&all);
    posix_spawnattr_setsigdefault(&attributes, &all);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);

    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (rc != 0)
        return {false, QStringLiteral("cannot start %1: %2").arg(program, QString::fromLocal8Bit(std::strerror(rc)))};
    m_child = pid;
    m_group.store(pid);
    registerGroup(pid);
    return {true, QString()};
}

bool OfficeProcess::hasLiveOffice() const
{
    const pid_t group = m_group.load();
    if (group <= 0)
        return false;
    const auto isOurOffice = [group](const ProcStat &s) {
        return s.group == group && s.state != 'Z' && !s.dying && s.comm == "soffice.bin";
    };
    // The office found last is looked at alone (one small read); the
    // group is searched again only when that one is gone.
    if (const pid_t known = m_office.load(); known > 0) {
        ProcStat s;
        if (readStat(QString::number(known), &s) && isOurOffice(s))
            return true;
    }
    pid_t found = 0;
    forEachProcess([&](const ProcStat &s) {
        if (isOurOffice(s))
            found = s.pid;
    });
    m_office.store(found);
    return found != 0;
}

bool OfficeProcess::isRunning() const
{
    const pid_t group = m_group.load();
    if (group <= 0)
        return false;
    bool found = false;
    forEachProcess([&](const ProcStat &s) {
        if (s.group == group && s.state != 'Z')
            found = true;
    });
    return found;
}

void OfficeProcess::killGroup()
{
    const pid_t group = m_group.load();
    if (group > 0)
        ::kill(-group, SIGKILL);
}

void OfficeProcess::stop()
{
    if (m_group.load() <= 0)
        return;
    killGroup();
    QElapsedTimer timer;
    timer.start();
    // The kernel ends killed processes promptly; the bound only guards
    // against one stuck in uninterruptible I/O.
    while (isRunning() && timer.elapsed() < 5000)
        QThread::msleep(10);
    reap(true);
    unregisterGroup(m_group.load());
    m_group.store(0);
}

bool exitInProgress()
{
    return exiting.load();
}

void OfficeProcess::reap(bool wait)
{
    if (m_child <= 0)
        return;
    int status = 0;
    const pid_t r = ::waitpid(m_child, &status, wait ? 0 : WNOHANG);
    if (r == m_child || (r < 0 && errno == ECHILD))
        m_child = 0;
}

void killOfficesOfProfile(const QString &profileUrl)
{
    const QByteArray marker = "-env:UserInstallation=" + profileUrl.toUtf8();
    std::vector<pid_t> victims;
    forEachProcess([&](const ProcStat &s) {
        if (!isOfficeImage(s.comm) || s.state == 'Z')
            return;
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(s.pid));
        if (!cmdline.open(QIODevice::ReadOnly))
            return;
        const QList<QByteArray> args = cmdline.readAll().split('\0');
        if (args.contains(marker))
            victims.push_back(s.pid);
    });
    for (pid_t pid : victims)
        ::kill(pid, SIGKILL);
    QElapsedTimer timer;
    timer.start();
    for (pid_t pid : victims) {
        while (timer.elapsed() < 5000) {
            ProcStat s;
            if (!readStat(QString::number(pid), &s) || s.state == 'Z')
                break;
            QThread::msleep(10);
        }
    }
}

} // namespace platform::office
