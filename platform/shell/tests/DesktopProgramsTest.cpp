/*
 * Tests startFirstInstalled against a private PATH that holds only scripts the test writes.
 * Recording launchers check order, fallback and the command-name rule, and the built-in launcher
 * is used once to see a real start. The fixture replaces PATH in SetUp and restores it in
 * TearDown, so lookups never see system programs.
 */
#include "platform/shell/DesktopPrograms.h"
#include "platform/shell/Shell.h"
#include "testing/RecordingLauncher.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QSet>
#include <QThread>
#include <gtest/gtest.h>

using namespace platform::shell;

namespace {

// The programs a test installs are the only ones on the search path.
class DesktopPrograms : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_savedPath = qgetenv("PATH");
        // PATH becomes exactly the temporary folder, so findExecutable can only find scripts
        // installed here.
        qputenv("PATH", QFile::encodeName(m_bin.path()));
    }
    void TearDown() override { qputenv("PATH", m_savedPath); }

    QString install(const char *name, const QByteArray &script = "#!/bin/sh\n") const
    {
        const QString path = m_bin.write(u(name), script);
        // Owner read, write and execute are enough for findExecutable to accept the script.
        EXPECT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        return path;
    }

    TempFolder m_bin;
    QByteArray m_savedPath;
};

// Records the starts; the programs named in `refused` do not start.
class RefusingLauncher : public RecordingLauncher
{
public:
    bool startDetached(const QString &program, const QStringList &arguments, const QString &folder) override
    {
        RecordingLauncher::startDetached(program, arguments, folder);
        // The attempt is recorded before refusing, so the count includes starts that failed.
        return !refused.contains(program);
    }
    QSet<QString> refused;
};

} // namespace

TEST_F(DesktopPrograms, StartsTheFirstInstalledInOrderOfPreference)
{
    RecordingLauncher launcher;
    ScopedLauncher scope(launcher);
    install("xcalc");
    const QString kcalc = install("kcalc");
    // gnome-calculator is absent and kcalc comes before xcalc, so kcalc is started and xcalc is
    // never tried.
    EXPECT_EQ(startFirstInstalled({u("gnome-calculator"), u("kcalc"), u("xcalc")}), kcalc);
    ASSERT_EQ(launcher.started.size(), 1);
    EXPECT_EQ(launcher.started.first().program, kcalc);
    EXPECT_TRUE(launcher.started.first().arguments.isEmpty());
}

TEST_F(DesktopPrograms, OneThatWillNotStartGivesWayToTheNext)
{
    RefusingLauncher launcher;
    ScopedLauncher scope(launcher);
    const QString kcalc = install("kcalc");
    const QString xcalc = install("xcalc");
    launcher.refused.insert(kcalc);
    EXPECT_EQ(startFirstInstalled({u("kcalc"), u("xcalc")}), xcalc);
    // Two starts are recorded: the refused kcalc and the accepted xcalc.
    EXPECT_EQ(launcher.started.size(), 2);
}

TEST_F(DesktopPrograms, NoneInstalledOrNoneStartingStartsNothing)
{
    RefusingLauncher launcher;
    ScopedLauncher scope(launcher);
    EXPECT_EQ(startFirstInstalled({u("gnome-calculator"), u("kcalc")}), QString());
    EXPECT_TRUE(launcher.started.isEmpty());

    launcher.refused.insert(install("kcalc"));
    EXPECT_EQ(startFirstInstalled({u("gnome-calculator"), u("kcalc")}), QString());
    // The first name is absent and the second is found but refused, giving one attempt and an
    // empty result.
    EXPECT_EQ(launcher.started.size(), 1);
}

TEST_F(DesktopPrograms, OnlyCommandNamesAreLookedUp)
{
    RecordingLauncher launcher;
    ScopedLauncher scope(launcher);
    const QString program = install("kcalc");
    // A full path and a ../ path both contain a slash, so neither is looked up, even though both
    // name an existing file.
    EXPECT_EQ(startFirstInstalled({program, u("../") + m_bin.path() + u("/kcalc")}), QString());
    EXPECT_TRUE(launcher.started.isEmpty());
}

// Through the desktop's own launcher: a program whose interpreter is gone
// is found but does not start, and the next one really runs.
TEST_F(DesktopPrograms, TheRealLauncherReportsAProgramThatCannotRun)
{
    // The script's interpreter does not exist, so a real detached start of it fails.
    install("gnome-calculator", "#!/nonexistent/interpreter\n");
    const QString marker = m_bin.file(u("started"));
    const QString galculator = install("galculator", "#!/bin/sh\necho started > '" + QFile::encodeName(marker) + "'\n");
    EXPECT_EQ(startFirstInstalled({u("gnome-calculator"), u("galculator")}), galculator);
    // The detached script runs on its own, so the test polls for up to ten seconds for the file it
    // writes.
    const QDeadlineTimer deadline(10000);
    while (!QFile::exists(marker) && !deadline.hasExpired())
        QThread::msleep(10);
    EXPECT_TRUE(QFile::exists(marker));
}
