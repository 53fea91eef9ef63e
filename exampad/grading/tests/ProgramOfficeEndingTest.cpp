#include "exampad/grading/GradingOffice.h"
#include "platform/office/OfficeSession.h"
#include "platform/office/testing/OfficeProcesses.h"
#include "platform/process/QuitOnSignal.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

const char *const EndedChild = "PROGRAM_OFFICE_ENDED_CHILD";

// The program's own office, started as an operation window starts it, when
// the program is ended from outside (a session logging out, `kill`): the
// program quits as it would by its own logic and leaves no office behind.
// The program is this test again, in a process of its own; it says its
// office's group once the office runs and then serves events until the
// signal comes.
TEST(ProgramOffice, IsStoppedWhenTheProgramIsEndedFromOutside)
{
    if (!platform::office::OfficeSession::isInstalled())
        GTEST_SKIP() << "LibreOffice is not installed";
    if (qEnvironmentVariableIsSet(EndedChild)) {
        platform::process::quitOnTerminationSignals();
        exampad::grading::startOfficeFor(u"W");
        auto &session = dynamic_cast<platform::office::OfficeSession &>(exampad::grading::officeApp());
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&session, &watch] {
            if (session.officeProcessGroup() <= 0)
                return;
            std::printf("group %lld\n", static_cast<long long>(session.officeProcessGroup()));
            std::fflush(stdout);
            watch.stop();
        });
        watch.start(20);
        std::exit(QCoreApplication::exec() == 0 ? 0 : 3);
    }
    TempFolder cache;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(EndedChild), u("1"));
    env.insert(u("XDG_CACHE_HOME"), cache.path());
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QFileInfo(u("/proc/self/exe")).canonicalFilePath(),
                {u("--gtest_filter=ProgramOffice.IsStoppedWhenTheProgramIsEndedFromOutside")});
    ASSERT_TRUE(child.waitForStarted());
    QString said;
    QElapsedTimer waited;
    waited.start();
    const auto toldGroup = [&said] {
        const qsizetype at = said.indexOf(u("group "));
        return at >= 0 && said.indexOf(u("\n"), at) > at;
    };
    while (!toldGroup() && child.state() == QProcess::Running && waited.elapsed() < 180000) {
        child.waitForReadyRead(1000);
        said += QString::fromLatin1(child.readAllStandardOutput());
    }
    const qsizetype at = said.indexOf(u("group "));
    ASSERT_GE(at, 0) << qPrintable(said);
    const pid_t group = pid_t(said.mid(at + 6).trimmed().toLongLong());
    ASSERT_GT(group, 0);
    ASSERT_TRUE(platform::office::groups::groupRuns(group));

    ::kill(pid_t(child.processId()), SIGTERM);
    ASSERT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0);
    EXPECT_FALSE(platform::office::groups::groupRuns(group));
    if (platform::office::groups::groupRuns(group))
        ::kill(-group, SIGKILL);
}

} // namespace
