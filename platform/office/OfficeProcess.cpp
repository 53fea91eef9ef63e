#include "platform/office/OfficeProcess.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QThread>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/landlock.h>
#include <linux/seccomp.h>
#include <mutex>
#include <set>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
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

void registerGroup(pid_t group)
{
    std::lock_guard lock(registryMutex);
    // A start still under way on the office's thread when the program
    // exits: what it started ends at once instead of outliving us.
    if (exiting) {
        ::kill(-group, SIGKILL);
        return;
    }
    liveGroups().insert(group);
}

void unregisterGroup(pid_t group)
{
    std::lock_guard lock(registryMutex);
    liveGroups().erase(group);
}

// The steps of a child before it runs the program, as it reports them.
namespace ChildStep {
enum : int { Output = 1, MemoryLimit, SocketFilter, FileRules, Exec };
}

constexpr __u64 ReadFile = LANDLOCK_ACCESS_FS_READ_FILE;
constexpr __u64 ReadAnything = LANDLOCK_ACCESS_FS_READ_FILE | LANDLOCK_ACCESS_FS_READ_DIR;

// In the child, system calls only: nothing can be read from here on but
// what lies below `paths` (missing ones are skipped). True also where the
// kernel has no such rules.
bool restrictReading(const std::vector<QByteArray> &paths)
{
    landlock_ruleset_attr attributes;
    std::memset(&attributes, 0, sizeof attributes);
    attributes.handled_access_fs = ReadAnything;
    const int rules = int(::syscall(SYS_landlock_create_ruleset, &attributes, sizeof attributes, 0));
    if (rules < 0)
        return errno == ENOSYS || errno == EOPNOTSUPP;
    for (const QByteArray &path : paths) {
        const int fd = ::open(path.constData(), O_PATH | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat status;
        landlock_path_beneath_attr rule;
        std::memset(&rule, 0, sizeof rule);
        rule.parent_fd = fd;
        rule.allowed_access = ::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode) ? ReadAnything : ReadFile;
        const long added = ::syscall(SYS_landlock_add_rule, rules, LANDLOCK_RULE_PATH_BENEATH, &rule, 0);
        ::close(fd);
        if (added != 0) {
            ::close(rules);
            return false;
        }
    }
    const bool restricted = ::syscall(SYS_landlock_restrict_self, rules, 0) == 0;
    ::close(rules);
    return restricted;
}

QString childStepName(int step)
{
    switch (step) {
    case ChildStep::Output:
        return QStringLiteral("opening /dev/null");
    case ChildStep::MemoryLimit:
        return QStringLiteral("setting the memory limit");
    case ChildStep::SocketFilter:
        return QStringLiteral("installing the socket filter");
    case ChildStep::FileRules:
        return QStringLiteral("limiting what it reads");
    default:
        return QStringLiteral("exec");
    }
}

// A system-call filter that lets only Unix sockets be made: the office
// reaches us through its pipe and never the network. Calls of another ABI
// and io_uring (whose requests open sockets without a system call) are
// refused outright.
std::vector<sock_filter> localSocketsFilter()
{
#if defined(__x86_64__)
    constexpr __u32 Architecture = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
    constexpr __u32 Architecture = AUDIT_ARCH_AARCH64;
#else
#error "the socket filter knows no system calls of this architecture"
#endif
    const auto refuse = [](int error) -> sock_filter {
        return BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (__u32(error) & SECCOMP_RET_DATA));
    };
    std::vector<sock_filter> f;
    f.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)));
    f.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, Architecture, 1, 0));
    f.push_back(refuse(ENOSYS));
    f.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)));
#if defined(__x86_64__)
    f.push_back(BPF_JUMP(BPF_JMP | BPF_JGE | BPF_K, __X32_SYSCALL_BIT, 0, 1));
    f.push_back(refuse(ENOSYS));
#endif
    f.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_io_uring_setup, 0, 1));
    f.push_back(refuse(ENOSYS));
    f.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_socket, 0, 3));
    f.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[0])));
    f.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AF_UNIX, 1, 0));
    f.push_back(refuse(EACCES));
    f.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    return f;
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

StartResult OfficeProcess::start(const QString &program, const QStringList &arguments, const QStringList &dropVariables,
                                 const Confinement &confinement)
{
    stop();
    if (exiting.load())
        return {false, QStringLiteral("the program is exiting")};
    // Everything the child needs is built before the fork: the child makes
    // system calls only, since another thread of ours may hold a lock.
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
    if (!confinement.temporaryFolder.isEmpty())
        env.insert(QStringLiteral("TMPDIR"), confinement.temporaryFolder);
    std::vector<QByteArray> envStore;
    for (const QString &entry : env.toStringList())
        envStore.push_back(entry.toUtf8());
    std::vector<char *> envp;
    for (QByteArray &e : envStore)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    std::vector<sock_filter> filter = localSocketsFilter();
    const sock_fprog filterProgram{static_cast<unsigned short>(filter.size()), filter.data()};
    std::vector<QByteArray> readable;
    for (const QString &path : confinement.readable)
        readable.push_back(QFile::encodeName(path));
    const rlimit noCore{0, 0};
    const rlimit addressSpace{rlim_t(confinement.addressSpaceLimit), rlim_t(confinement.addressSpaceLimit)};

    // The child reports a failed step through this pipe; a successful exec
    // closes it unwritten.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return {false,
                QStringLiteral("cannot start %1: %2").arg(program, QString::fromLocal8Bit(std::strerror(errno)))};

    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(report[0]);
        const auto fail = [&](int step) {
            const int failure[2] = {step, errno};
            [[maybe_unused]] const ssize_t written = ::write(report[1], failure, sizeof failure);
            ::_exit(127);
        };
        // A session of its own: its own group, and no terminal signals from ours.
        ::setsid();
        const int null = ::open("/dev/null", O_RDWR);
        if (null < 0)
            fail(ChildStep::Output);
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(null, 2);
        struct sigaction defaults;
        std::memset(&defaults, 0, sizeof defaults);
        defaults.sa_handler = SIG_DFL;
        for (int signal = 1; signal < NSIG; ++signal)
            ::sigaction(signal, &defaults, nullptr); // SIGKILL and SIGSTOP refuse, harmlessly
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        if (confinement.addressSpaceLimit > 0 && ::setrlimit(RLIMIT_AS, &addressSpace) != 0)
            fail(ChildStep::MemoryLimit);
        // A crash writes no core file: it would hold the document, and
        // writing gigabytes of one delays the next office by seconds.
        if (confinement.localSocketsOnly && ::setrlimit(RLIMIT_CORE, &noCore) != 0)
            fail(ChildStep::MemoryLimit);
        // No new privileges is what lets an unprivileged process limit
        // itself; the limits pass to every descendant.
        if ((confinement.localSocketsOnly || !readable.empty()) && ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
            fail(ChildStep::SocketFilter);
        if (!readable.empty() && !restrictReading(readable))
            fail(ChildStep::FileRules);
        if (confinement.localSocketsOnly && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filterProgram) != 0)
            fail(ChildStep::SocketFilter);
        ::execve(argv[0], argv.data(), envp.data());
        fail(ChildStep::Exec);
    }
    ::close(report[1]);
    if (pid < 0) {
        const int error = errno;
        ::close(report[0]);
        return {false,
                QStringLiteral("cannot start %1: %2").arg(program, QString::fromLocal8Bit(std::strerror(error)))};
    }
    int failure[2] = {0, 0};
    ssize_t got = 0;
    do {
        got = ::read(report[0], failure, sizeof failure);
    } while (got < 0 && errno == EINTR);
    ::close(report[0]);
    if (got > 0) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        return {false, QStringLiteral("cannot start %1: %2 failed: %3")
                           .arg(program, childStepName(failure[0]), QString::fromLocal8Bit(std::strerror(failure[1])))};
    }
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

QList<qint32> liveProcessGroups()
{
    std::lock_guard lock(registryMutex);
    QList<qint32> groups;
    for (const pid_t group : liveGroups())
        groups.append(qint32(group));
    return groups;
}

void killOfficesForExit()
{
    std::lock_guard lock(registryMutex);
    exiting = true;
    for (pid_t group : liveGroups())
        ::kill(-group, SIGKILL);
    // The kernel takes a moment to end a killed office (its memory is large);
    // the program ends after it, so none of it is seen running once we are
    // gone. The bound only guards against one stuck in uninterruptible I/O.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (std::chrono::steady_clock::now() < deadline) {
        bool running = false;
        forEachProcess([&](const ProcStat &s) {
            if (s.state != 'Z' && liveGroups().count(s.group) != 0)
                running = true;
        });
        if (!running)
            break;
        ::usleep(2000);
    }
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
