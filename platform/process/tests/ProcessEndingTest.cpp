/*
 * Tests for the process-ending functions, in two halves. processNamesFor turns an image name
 * ending in .exe into the process names to look for, and endByImageName is run against a real
 * child and against a fake process table. The real tests start a uniquely named child in SetUp and
 * check whether it was ended or left running. FakeTable serves as both the ProcessTable and the
 * WaitClock, so pause() only moves a counter forward. The kill-order cases can then check when
 * each SIGTERM and SIGKILL went out without waiting in real time.
 */
#include "platform/process/ProcessEnding.h"
#include "testing/TestText.h"
#include "testing/UniqueProcess.h"

#include <QHash>
#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

using namespace platform::process;

namespace {

// One mapping case: the test name, the image as given, and the process names expected in that
// order.
struct ImageCase
{
    const char *name;
    const char *image;
    QStringList processes;
};

class ImageNames : public ::testing::TestWithParam<ImageCase>
{};

TEST_P(ImageNames, MapToProcessNames)
{
    EXPECT_EQ(processNamesFor(u(GetParam().image)), GetParam().processes);
}

// Unmapped images are expected lower-cased without their .exe suffix ("Other.EXE" gives "other").
// "webbrowser.exe" and the empty image give no names at all, so there is nothing to match.
INSTANTIATE_TEST_SUITE_P(Cases, ImageNames,
                         ::testing::Values(ImageCase{"wordInCapitals", "WINWORD.EXE", {u("soffice.bin")}},
                                           ImageCase{"excel", "excel.exe", {u("soffice.bin")}},
                                           ImageCase{"powerPoint", "powerpnt.exe", {u("soffice.bin")}},
                                           ImageCase{"notepad",
                                                     "notepad.exe",
                                                     {u("gedit"), u("gnome-text-editor"), u("mousepad"), u("kate"),
                                                      u("xed"), u("pluma"), u("featherpad")}},
                                           ImageCase{"browserSimulator", "browsim.exe", {u("browsim")}},
                                           ImageCase{"mailSimulator", "MailSim.exe", {u("mailsim")}},
                                           ImageCase{"systemBrowserHasNone", "webbrowser.exe", {}},
                                           ImageCase{"unmappedDropsExe", "Other.EXE", {u("other")}},
                                           ImageCase{"unmappedWithoutExe", "other", {u("other")}},
                                           ImageCase{"empty", "", {}}),
                         CaseName());

// Each test gets its own child named "zzprocess". A failed start stops the test in SetUp, before
// anything is signalled.
class EndByName : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_child.start()); }

    UniqueProcess m_child{QStringLiteral("zzprocess")};
};

TEST_F(EndByName, EndsTheProcessWhateverTheLetterCaseAndSaysWhich)
{
    // Upper-casing the name and adding ".EXE" makes the match succeed only if letter case and the
    // suffix are both ignored.
    const QList<EndedProcess> ended = endByImageName(m_child.name().toUpper() + QStringLiteral(".EXE"));
    EXPECT_FALSE(m_child.runsStill());
    ASSERT_EQ(ended.size(), 1);
    EXPECT_EQ(ended.first().pid, m_child.process().processId());
    EXPECT_EQ(ended.first().name, m_child.name());
    ASSERT_TRUE(m_child.process().waitForFinished());
    // QProcess reports CrashExit for a child ended by a signal, as opposed to one that exited on
    // its own.
    EXPECT_EQ(m_child.process().exitStatus(), QProcess::CrashExit);
}

TEST_F(EndByName, PartOfTheNameEndsNothing)
{
    // A shortened, a trimmed and a lengthened name must each end nothing, so the match is on the
    // whole name.
    EXPECT_TRUE(endByImageName(m_child.name().chopped(1) + QStringLiteral(".exe")).isEmpty());
    EXPECT_TRUE(endByImageName(m_child.name().mid(1)).isEmpty());
    EXPECT_TRUE(endByImageName(m_child.name() + QStringLiteral("x")).isEmpty());
    EXPECT_TRUE(m_child.runsStill());
    EXPECT_EQ(m_child.process().state(), QProcess::Running);
}

// Read from /proc: the child shares the test's process group.
TEST_F(EndByName, AProcessOfASparedGroupIsLeftRunning)
{
    // The child shares the test's process group, so sparing that group spares the child. Adding
    // one gives a different group number, which spares nothing.
    EXPECT_TRUE(endByImageName(m_child.name() + QStringLiteral(".exe"), {qint32(::getpgrp())}).isEmpty());
    EXPECT_TRUE(m_child.runsStill());
    EXPECT_EQ(endByImageName(m_child.name() + QStringLiteral(".exe"), {qint32(::getpgrp()) + 1}).size(), 1)
        << "another group spares nothing";
    EXPECT_FALSE(m_child.runsStill());
}

TEST_F(EndByName, SystemBrowserNameEndsNothing)
{
    // webbrowser.exe maps to no process names (see the ImageNames cases), so even with a child
    // running it ends nothing.
    EXPECT_TRUE(endByImageName(QStringLiteral("webbrowser.exe")).isEmpty());
    EXPECT_TRUE(m_child.runsStill());
}

} // namespace

namespace {

// A process of the fake table and how it takes a polite request.
struct FakeProcess
{
    qint32 pid;
    const char *name;
    // 1000 equals currentUser(), so a process without an explicit owner belongs to the current
    // user.
    qint64 owner = 1000;
    // Milliseconds from SIGTERM until it has ended; -1: it ignores SIGTERM.
    int endsAfterTerm = 0;
    // From that moment its number belongs to another program.
    int reusedAfter = -1;
    // Its process group; 0: a group of its own, numbered as it is.
    qint32 group = 0;
};

// A signal as FakeTable saw it, stamped with the fake clock's time when it was sent.
struct SentSignal
{
    qint32 pid;
    int signal;
    qint64 at;
};

// One object plays both the process table and the clock: signal() reads m_now, and pause()
// advances it, so "time" passes only when the code under test waits.
class FakeTable : public ProcessTable, public WaitClock
{
public:
    explicit FakeTable(QList<FakeProcess> processes)
        : m_processes(std::move(processes))
    {}

    QList<qint32> processes() const override
    {
        QList<qint32> pids;
        for (const FakeProcess &p : m_processes)
            pids.append(p.pid);
        return pids;
    }
    // Returns -1 once the process has ended, as if it had left the table.
    qint64 ownerOf(qint32 pid) const override { return hasEnded(pid) ? -1 : find(pid).owner; }
    qint64 currentUser() const override { return 1000; }
    qint32 ownPid() const override { return 1; }
    // The reuse check comes first, so from reusedAfter onward the number reports "bash" even after
    // its own process has ended. With reusedAfter 1500, a SIGKILL sent at the end of the polite
    // wait finds a different name.
    QString executableName(qint32 pid) const override
    {
        const FakeProcess &p = find(pid);
        if (p.reusedAfter >= 0 && m_now >= p.reusedAfter)
            return u("bash");
        return hasEnded(pid) ? QString() : u(p.name);
    }
    // Returns -1 once the process has ended. Group 0 means the process leads its own group, so its
    // pid doubles as the group number.
    qint32 processGroup(qint32 pid) const override
    {
        if (hasEnded(pid))
            return -1;
        const FakeProcess &p = find(pid);
        return p.group != 0 ? p.group : p.pid;
    }
    // Records every signal with the current fake time and always reports success. SIGKILL ends the
    // process at once, while SIGTERM starts its endsAfterTerm countdown.
    bool signal(qint32 pid, int signalNumber) override
    {
        sent.append({pid, signalNumber, m_now});
        if (signalNumber == SIGKILL)
            m_killed.append(pid);
        if (signalNumber == SIGTERM)
            m_termedAt.insert(pid, m_now);
        return true;
    }
    bool hasEnded(qint32 pid) const override
    {
        const FakeProcess &p = find(pid);
        if (m_killed.contains(pid))
            return true;
        // With endsAfterTerm 2500 and SIGTERM at 0, the process counts as ended from m_now 2500
        // on. A value of -1 never ends it.
        return m_termedAt.contains(pid) && p.endsAfterTerm >= 0 && m_now >= m_termedAt.value(pid) + p.endsAfterTerm;
    }

    qint64 elapsedMilliseconds() const override { return m_now; }
    // Advances the fake clock instead of sleeping, so the polite wait costs no real time.
    void pause(int milliseconds) override { m_now += milliseconds; }

    QList<SentSignal> sent;

private:
    // An unknown pid yields a shared blank process (pid 0, empty name, other fields at their
    // defaults), so lookups never fail.
    const FakeProcess &find(qint32 pid) const
    {
        for (const FakeProcess &p : m_processes) {
            if (p.pid == pid)
                return p;
        }
        static const FakeProcess none{0, ""};
        return none;
    }

    QList<FakeProcess> m_processes;
    QList<qint32> m_killed;
    QHash<qint32, qint64> m_termedAt;
    qint64 m_now = 0;
};

// One kill-order case. processes are listed positionally as {pid, name, owner, endsAfterTerm,
// reusedAfter, group}, and reported holds the pids expected back from endByImageName.
struct KillOrderCase
{
    const char *name;
    QList<FakeProcess> processes;
    // "T101" SIGTERM to 101, "K102" SIGKILL to 102, in the order sent.
    QStringList order;
    QList<qint32> reported;
    // Process groups of our own programs.
    QList<qint32> spared = {};
};

class KillOrder : public ::testing::TestWithParam<KillOrderCase>
{};

TEST_P(KillOrder, AsksPolitelyFirstAndKillsOnlyWhatIsLeft)
{
    FakeTable table(GetParam().processes);
    // The same FakeTable is passed as both the process table and the clock, so the waits the
    // function does move the table's time forward.
    const QList<EndedProcess> ended = endByImageName(u("winword.exe"), table, table, GetParam().spared);

    QStringList order;
    for (const SentSignal &s : table.sent) {
        // Encodes each signal as in KillOrderCase::order, for example "K103". Any other signal
        // shows as "?" and so breaks the comparison.
        order.append((s.signal == SIGTERM ? u("T") : s.signal == SIGKILL ? u("K") : u("?")) + QString::number(s.pid));
        if (s.signal == SIGTERM) {
            EXPECT_EQ(s.at, 0) << "every process is asked before any wait";
        }
        if (s.signal == SIGKILL) {
            // Each SIGKILL must come within 100 fake milliseconds after the polite wait ends.
            EXPECT_GE(s.at, PoliteWaitMilliseconds) << "a kill only once the polite wait is over";
            EXPECT_LT(s.at, PoliteWaitMilliseconds + 100);
        }
    }
    EXPECT_EQ(order, GetParam().order);
    QList<qint32> reported;
    for (const EndedProcess &e : ended)
        reported.append(e.pid);
    EXPECT_EQ(reported, GetParam().reported);
    // Total fake time must stay under twice the polite wait plus 100 ms, however the processes
    // respond.
    EXPECT_LT(table.elapsedMilliseconds(), 2 * PoliteWaitMilliseconds + 100) << "the wait is bounded";
}

// The cases expect a process ending 2500 ms after SIGTERM to be spared and one ending after 3500
// ms to be killed. Owners 0 and 1001 differ from the current user 1000, and pid 1 is ownPid(), so
// those are never signalled. "soffice" is not "soffice.bin", so it is left alone. A reused number
// is only asked, yet it is still reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, KillOrder,
    ::testing::Values(
        KillOrderCase{"endsWhenAsked", {{101, "soffice.bin"}}, {u("T101")}, {101}},
        KillOrderCase{"ignoresTheRequest", {{101, "soffice.bin", 1000, -1}}, {u("T101"), u("K101")}, {101}},
        KillOrderCase{"slowButInTime", {{101, "soffice.bin", 1000, 2500}}, {u("T101")}, {101}},
        KillOrderCase{"tooSlow", {{101, "soffice.bin", 1000, 3500}}, {u("T101"), u("K101")}, {101}},
        KillOrderCase{"onlyTheStubbornOneIsKilled",
                      {{101, "soffice.bin", 1000, -1}, {102, "soffice.bin", 1000, 10}, {103, "soffice.bin", 1000, -1}},
                      {u("T101"), u("T102"), u("T103"), u("K101"), u("K103")},
                      {101, 102, 103}},
        KillOrderCase{"anotherUsersProcessIsNeverSignalled",
                      {{101, "soffice.bin", 0, -1}, {102, "soffice.bin", 1001, -1}},
                      {},
                      {}},
        KillOrderCase{"ownProcessIsNeverSignalled", {{1, "soffice.bin", 1000, -1}}, {}, {}},
        KillOrderCase{
            "numberTakenByAnotherProgramIsNotKilled", {{101, "soffice.bin", 1000, -1, 1500}}, {u("T101")}, {101}},
        KillOrderCase{"otherProgramsAreLeftAlone", {{101, "gedit"}, {102, "soffice"}}, {}, {}},
        KillOrderCase{"aSparedGroupIsNeverSignalled",
                      {{101, "soffice.bin", 1000, -1, -1, 500}, {102, "soffice.bin", 1000, -1}},
                      {u("T102"), u("K102")},
                      {102},
                      {500}}),
    CaseName());

} // namespace
