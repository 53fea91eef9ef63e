/*
 * Runs closeFirstWindowShowing against real windows on a private Xvfb server; the windows belong
 * to a separate helper process. The suite setup starts the server, points DISPLAY at it and forces
 * the xcb platform before building the QGuiApplication. Each case starts a WindowHelper with
 * window arguments and waits for it to report ready. It then calls the closer, syncs with the
 * helper and compares the close requests the helper reports. Without Xvfb, every test is skipped.
 */
#include "platform/shellwindows/ShellWindows.h"
#include "testing/TestText.h"
#include "testing/XvfbServer.h"

#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

// The closer against real windows of another process, on a private X
// server. The test builds its own application once the server is up.
using namespace platform::shellwindows;

namespace {
// This bounds each wait for helper output and for its exit, so a stalled helper fails the test
// after 30 seconds instead of hanging it.
constexpr int HelperTimeoutMs = 30000;

// Another program's windows, described by the helper's arguments. It says
// what close requests reached which of its windows.
class WindowHelper
{
public:
    explicit WindowHelper(const QStringList &arguments)
    {
        // The helper's errors go straight to the test output, which leaves standard output holding
        // only its protocol lines.
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(WINDOW_HELPER), arguments);
        // The helper prints "ready" only after creating all its windows and doing a server round
        // trip. Ready therefore means the windows exist before the closer lists them. A helper
        // that never starts makes readLine time out and return a null string, so it is not ready.
        m_ready = readLine() == QStringLiteral("ready");
    }

    ~WindowHelper()
    {
        // The end of its input makes it clean up and leave.
        m_process.closeWriteChannel();
        // With its input closed the helper should exit on its own. If it does not exit within the
        // timeout it is killed, and the second wait collects it.
        if (!m_process.waitForFinished(HelperTimeoutMs))
            m_process.kill();
        m_process.waitForFinished();
    }

    bool isReady() const { return m_ready; }

    // The close requests received up to now, once every request sent
    // before this call has arrived.
    QStringList closesReceived()
    {
        // The helper answers "sync" by doing a round trip and draining its events before printing
        // "synced". Every close request sent before this call has therefore been reported by then.
        m_process.write("sync\n");
        QStringList closes;
        for (QString line = readLine(); line != QStringLiteral("synced"); line = readLine()) {
            // A null line means the helper went silent or exited. A marker is recorded so the
            // comparison fails visibly, instead of the loop never ending.
            if (line.isNull()) {
                closes.append(QStringLiteral("<helper stopped answering>"));
                break;
            }
            closes.append(line);
        }
        return closes;
    }

private:
    QString readLine()
    {
        while (!m_process.canReadLine())
            if (!m_process.waitForReadyRead(HelperTimeoutMs))
                return {};
        // trimmed drops the line ending, so lines compare equal to the plain texts in the test
        // cases.
        return QString::fromUtf8(m_process.readLine()).trimmed();
    }

    QProcess m_process;
    bool m_ready = false;
};

class X11Close : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        const QString program = XvfbServer::program();
        if (program.isEmpty()) {
            skipReason = "Xvfb is not installed; the X11 window tests need it";
            return;
        }
        server = std::make_unique<XvfbServer>(program);
        if (!server->isRunning())
            return;
        // Qt reads the display and the platform when the application is constructed, so both must
        // be set before it exists.
        qputenv("DISPLAY", server->display().toLocal8Bit());
        qputenv("QT_QPA_PLATFORM", "xcb");
        app = std::make_unique<QGuiApplication>(argc, argv);
    }

    static void TearDownTestSuite()
    {
        // The application, and with it its X connection, goes before the server it is connected
        // to.
        app.reset();
        server.reset();
    }

    void SetUp() override
    {
        if (!skipReason.empty())
            GTEST_SKIP() << skipReason;
        ASSERT_TRUE(server->isRunning()) << server->error().toStdString();
        // On any other platform the closer would find no connection, and every case would just
        // return false.
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    }

    static inline std::string skipReason;
    static inline std::unique_ptr<XvfbServer> server;
    static inline std::unique_ptr<QGuiApplication> app;
    // QGuiApplication keeps referring to argc and argv, so they are static and outlive it.
    static inline int argc = 1;
    static inline char programName[] = "shellwindows_x11_tests";
    static inline char *argv[] = {programName, nullptr};
};

struct CloseCase
{
    const char *name;
    // Lets a window carry this test process's pid, which is only known at run time.
    std::vector<const char *> helperArguments; // "OWN" stands for this process's id
    const char *component;
    bool closed;
    std::vector<const char *> received; // what the helper's windows report
};

void PrintTo(const CloseCase &c, std::ostream *os)
{
    *os << c.name;
}

class CloseWindow : public X11Close, public ::testing::WithParamInterface<CloseCase>
{};
} // namespace

TEST_P(CloseWindow, PoliteRequestToTheFirstMatchingWindowOnly)
{
    const CloseCase &c = GetParam();
    QStringList arguments;
    for (const char *argument : c.helperArguments)
        arguments.append(qstrcmp(argument, "OWN") == 0 ? QString::number(QCoreApplication::applicationPid())
                                                       : u(argument));
    WindowHelper helper(arguments);
    ASSERT_TRUE(helper.isReady());

    // Beyond the return value, the helper's report must list exactly the expected titles. A
    // request to a second matching window, or to a frame, would appear as an extra line.
    EXPECT_EQ(closeFirstWindowShowing(u(c.component)), c.closed);

    QStringList expected;
    for (const char *title : c.received)
        expected.append(u("close ") + u(title));
    EXPECT_EQ(helper.closesReceived(), expected);
}

// In onlyTheLowestOfTwoMatches there is no window manager list, so the root's children are read
// bottom first. "Answer (2) - Files" was created earlier, and so it is closed. In
// windowManagerListOrder the helper lists its newest window first, so "Answer - newer" wins. In
// firstMatchRefusesPoliteClose the first match lacks WM_DELETE_WINDOW, so the result is false and
// the second match is not tried. In clientInsideFrame the request must reach the client carrying
// WM_STATE and not its untitled frame.
INSTANTIATE_TEST_SUITE_P(
    Cases, CloseWindow,
    ::testing::Values(
        CloseCase{"matchingAndOther", {"Answer - Files", "Other"}, "Answer", true, {"Answer - Files"}},
        CloseCase{"otherCase", {"Other", "Answer - Files"}, "ANSWER", true, {"Answer - Files"}},
        CloseCase{"onlyTheLowestOfTwoMatches",
                  {"Other", "Answer (2) - Files", "Answer - Files"},
                  "answer",
                  true,
                  {"Answer (2) - Files"}},
        CloseCase{"noMatch", {"Answer - Files", "Other"}, "288891", false, {}},
        CloseCase{"emptyComponent", {"Answer - Files", "Other"}, "", false, {}},
        CloseCase{"windowClaimingOurProcess",
                  {"--pid", "OWN", "Answer - Exam", "Answer - Files"},
                  "Answer",
                  true,
                  {"Answer - Files"}},
        CloseCase{
            "firstMatchRefusesPoliteClose", {"--no-delete", "Answer - Files", "Answer - Copy"}, "Answer", false, {}},
        CloseCase{"legacyLatin1Name", {"--wm-name-only", "Ärger - Files"}, "ärger", true, {"Ärger - Files"}},
        CloseCase{"chineseName", {"Other", "考生答卷 - 文件"}, "答卷", true, {"考生答卷 - 文件"}},
        CloseCase{"clientInsideFrame", {"--framed", "Answer - Files"}, "Answer", true, {"Answer - Files"}},
        CloseCase{"unmappedWindowShowsNothing",
                  {"--unmapped", "Answer - hidden", "Answer - Files"},
                  "Answer",
                  true,
                  {"Answer - Files"}},
        CloseCase{"windowManagerListOrder",
                  {"--client-list", "Answer - older", "Answer - newer"},
                  "Answer",
                  true,
                  {"Answer - newer"}},
        CloseCase{"windowManagerListLeavesOthersOut",
                  {"--client-list", "--unlisted", "Answer - unlisted", "Answer - Files"},
                  "Answer",
                  true,
                  {"Answer - Files"}}),
    CaseName());

// Our own windows carry our process id through the toolkit: the exam
// window showing the folder's name is never the one closed.
TEST_F(X11Close, OwnToolkitWindowIsSkipped)
{
    QWindow own;
    own.setTitle(u("Answer - Exam"));
    own.resize(200, 100);
    own.show();
    // This waits until the window is mapped on the server, so the closer sees it when listing.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&own));

    WindowHelper helper({u("Answer - Files")});
    ASSERT_TRUE(helper.isReady());
    // The lowercase component matches both titles. The test passes only if our own window, created
    // first and so lower, is skipped for its process id.
    EXPECT_TRUE(closeFirstWindowShowing(u("answer")));
    EXPECT_EQ(helper.closesReceived(), QStringList{u("close Answer - Files")});
}
