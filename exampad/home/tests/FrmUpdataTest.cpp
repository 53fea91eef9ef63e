/*
 * Tests the update-check window FrmUpdata against a local web server. The fixture installs a
 * program, sets ProInfo[13] as the download address, writes the installed bank version to
 * 288895.rar, and swaps the launcher and prompt for recording fakes. load() builds the window
 * hidden with short timers and calls Form_Load with the page address; waitForAnswer waits until
 * the window leaves State::Checking or unloads. The window shows only for a newer bank, steps
 * aside while no home window is open, and showUpdateWindow reuses a running window and sends
 * nothing for an unusable address.
 */
#include "exampad/home/FrmUpdata.h"
#include "exampad/home/FrmFengHB.h"
#include "exampad/home/tests/InstalledProgram.h"
#include "exampad/shared/mavoButton.h"
#include "testing/LocalWebServer.h"
#include "testing/RecordingLauncher.h"
#include "testing/ScriptedPrompt.h"
#include "testing/TestText.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

using namespace exampad;
using State = FrmUpdata::State;

namespace {
// Default installed bank version; tests that need another one rewrite 288895.rar.
const char *const Installed = "2013.0.0.12";

class UpdateWindow : public InstalledProgram
{
protected:
    void SetUp() override
    {
        InstalledProgram::SetUp();
        ASSERT_TRUE(m_server.listen());
        AppTitle = u("晴川中学信息技术考试练习系统——综合练习");
        // ProInfo[13] is the address Command2 hands to the launcher, as the download tests check.
        ProInfo[13] = u("https://it-exam.example.org/download.htm");
        ProInfo[14] = u("ver.htm");
        writeData("288895.rar", Installed);
    }

    void TearDown() override
    {
        // Both windows are deleted and pending deleteLater calls are run, so updateWindow() must
        // report no window and no top-level widget may remain. Deleting a null QPointer does
        // nothing.
        delete m_window.data();
        delete m_home.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(updateWindow(), nullptr);
        EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
        InstalledProgram::TearDown();
    }

    FrmFengHB *openHome()
    {
        // Kept in a QPointer because tests close the home window and it can be deleted.
        m_home = showHomeWindow();
        return m_home;
    }

    QUrl page() const { return QUrl(m_server.folderAddress() + u("ver.htm")); }

    // Loaded hidden, as start-up does, with short timers.
    FrmUpdata *load(int tickMs = 1000)
    {
        m_window = new FrmUpdata;
        // Timer1 is the time limit for the check; a silent server unloads the window when it
        // fires. HomeWatch polls for the home window every 5 ms.
        m_window->Timer1.setInterval(tickMs);
        m_window->HomeWatch.setInterval(5);
        // Ends are counted instead of quitting the test program.
        m_window->setProgramEnd([this] { ++m_ends; });
        m_window->Form_Load(page());
        return m_window;
    }

    // Until the check has an answer; true when the window was unloaded.
    bool waitForAnswer()
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return m_window.isNull() || m_window->state() != State::Checking; }, 10000));
        // Runs pending deleteLater calls so a window that unloaded itself reads as null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return m_window.isNull();
    }

    // Looks a child up by object name; m_window must be alive.
    template <typename T = QWidget> T *find(const char *name) const
    {
        return m_window->findChild<T *>(QLatin1String(name));
    }
    QString label1() const { return find<QLabel>("Label1")->text(); }
    static void click(QWidget *widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(3, 3)); }

    // Loaded against a page with a newer bank; false when it closed instead.
    bool loadNewer()
    {
        m_server.setPage("<body>2014.0.0.13</body>");
        load();
        return !waitForAnswer();
    }

    // Nothing is opened and no box is shown for real.
    RecordingLauncher m_launcher;
    // Each scoped guard is declared after the fake it installs, so it is destroyed first and the
    // fake outlives it.
    ScopedLauncher m_scopedLauncher{m_launcher};
    ScriptedPrompt m_prompt;
    ScopedPrompt m_scopedPrompt{m_prompt};
    LocalWebServer m_server;
    QPointer<FrmUpdata> m_window;
    QPointer<FrmFengHB> m_home;
    int m_ends = 0;
};

// installed goes into 288895.rar, page is served as ver.htm with contentType, and shown is the
// text Label1 must end with.
struct AnswerCase
{
    std::string name;
    const char *installed;
    QByteArray page;
    const char *shown; // empty: the window never shows
    QByteArray contentType = "text/html";
};

class UpdateAnswers : public UpdateWindow, public ::testing::WithParamInterface<AnswerCase>
{};
} // namespace

TEST_P(UpdateAnswers, ShowsOnlyForANewerBank)
{
    writeData("288895.rar", GetParam().installed);
    openHome();
    m_server.setPage(GetParam().page, GetParam().contentType);
    load();
    EXPECT_FALSE(m_window->isVisible()) << "hidden while it checks";
    const bool unloaded = waitForAnswer();
    // Every case makes exactly one request, for the page name.
    EXPECT_EQ(m_server.paths(), QList<QByteArray>{"/ver.htm"});
    // An empty shown string means the answer is not newer, and the window must unload itself
    // without ever being seen.
    if (!*GetParam().shown) {
        EXPECT_TRUE(unloaded) << "closed unseen";
        return;
    }
    ASSERT_FALSE(unloaded);
    EXPECT_EQ(m_window->state(), State::Waiting);
    EXPECT_TRUE(m_window->isVisible());
    EXPECT_TRUE(m_window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // The time limit stops once an answer arrives, so a waiting window is never closed by it.
    EXPECT_FALSE(m_window->Timer1.isActive());
    EXPECT_EQ(label1(), u("题库最新版本是：") + u(GetParam().shown));
    // Page text is set as plain text, so markup from the server is shown as characters, not
    // rendered.
    EXPECT_EQ(find<QLabel>("Label1")->textFormat(), Qt::PlainText);
    // The ignore button in the close button's place now.
    EXPECT_TRUE(find("Command2")->isVisible());
    EXPECT_TRUE(find("Command3")->isVisible());
    EXPECT_FALSE(find("Command1")->isVisible());
    // Command3 lies where Command1 was, so childAt at Command1's centre finds Command3.
    EXPECT_EQ(m_window->childAt(find("Command1")->geometry().center()), find("Command3"));
}

// Cases: laterYearLowerBuild has 2017.0.0.1 beating 2016.0.0.120 although 1 < 120, and shortPage,
// with three parts, never counts as newer. pageTextUntrimmed keeps the spaces and
// markupShownAsText decodes the entities before Label1 shows them. An empty installed version
// loses to any version.
INSTANTIATE_TEST_SUITE_P(
    Pages, UpdateAnswers,
    ::testing::Values(AnswerCase{"older", "2013.0.0.12", "<body>2013.0.0.9</body>", ""},
                      AnswerCase{"equal", "2013.0.0.12", "<body>2013.0.0.12</body>", ""},
                      AnswerCase{"newer", "2013.0.0.12", "<body>2014.0.0.13</body>", "2014.0.0.13"},
                      AnswerCase{"laterYearLowerBuild", "2016.0.0.120", "<body>2017.0.0.1</body>", "2017.0.0.1"},
                      AnswerCase{"shortPage", "2013.0.0.12", "<body>2099.0.0</body>", ""},
                      AnswerCase{"pageTextUntrimmed", "2013.0.0.12", " 2013.0.0.15 新题库 ", " 2013.0.0.15 新题库 ",
                                 "text/plain"},
                      AnswerCase{"markupShownAsText", "2013.0.0.12", "<body>2014.0.0.13 &lt;b&gt;新&lt;/b&gt;</body>",
                                 "2014.0.0.13 <b>新</b>"},
                      AnswerCase{"installedEmpty", "", "<body>2013.0.0.2</body>", "2013.0.0.2"}),
    CaseName());

// The label shows the file's content untouched, spaces included; with a silent server Label1 keeps
// its checking text.
TEST_F(UpdateWindow, ShowsTheInstalledVersionAsRead)
{
    writeData("288895.rar", " 2013.0.0.12 ");
    m_server.setSilent(true);
    load();
    EXPECT_EQ(find<QLabel>("LblVer")->text(), u(" 2013.0.0.12 "));
    EXPECT_EQ(find<QLabel>("Label3")->text(), u("当前题库版本是："));
    EXPECT_EQ(label1(), u("正在检测新版本，请稍候……"));
    EXPECT_EQ(m_window->windowTitle(), AppTitle + u("模块"));
    EXPECT_EQ(m_window->size(), QSize(370, 250));
}

// Without the version file the label shows the fixed text 11111.
TEST_F(UpdateWindow, AMissingVersionFileReadsAsUnknown)
{
    QFile::remove(DataPath + u("288895.rar"));
    m_server.setSilent(true);
    load();
    EXPECT_EQ(find<QLabel>("LblVer")->text(), u("11111"));
}

// With a 10 ms limit and a server that never answers, Timer1 unloads the window after one request,
// and the program is not ended.
TEST_F(UpdateWindow, ASilentServerEndsTheCheckAtTheTimeLimit)
{
    openHome();
    m_server.setSilent(true);
    load(10);
    EXPECT_TRUE(m_window->Timer1.isActive());
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_window.isNull(); }, 10000));
    EXPECT_EQ(m_server.requests(), 1);
    EXPECT_EQ(m_ends, 0);
}

TEST_F(UpdateWindow, ANewerBankWaitsWhileAPaperRuns)
{
    // No home window: a paper or practice item is running.
    ASSERT_TRUE(loadNewer());
    EXPECT_EQ(m_window->state(), State::Waiting);
    EXPECT_TRUE(m_window->HomeWatch.isActive());
    // Called directly so the window is checked right after a poll instead of after a wait.
    m_window->HomeWatch_Timer();
    EXPECT_FALSE(m_window->isVisible()) << "not over the exam";

    openHome();
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_window->isVisible(); }, 5000)) << "back with the home window";

    // The student starts another paper without answering it.
    m_home->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !m_window->isVisible(); }, 5000));
    EXPECT_EQ(m_window->state(), State::Waiting);
    EXPECT_EQ(m_ends, 0);
}

// Command2 opens ProInfo[13] through the launcher, shows one system information box with an OK
// button, then ends the program once.
TEST_F(UpdateWindow, DownloadOpensThePageAndEndsTheProgram)
{
    openHome();
    ASSERT_TRUE(loadNewer());
    click(find("Command2"));

    EXPECT_EQ(m_launcher.opened, QList<QUrl>{QUrl(u("https://it-exam.example.org/download.htm"))});
    ASSERT_EQ(m_prompt.asked.size(), 1);
    const auto &notice = m_prompt.asked.first();
    EXPECT_FALSE(notice.ownBox) << "the system message box";
    EXPECT_EQ(notice.icon, platform::prompt::Icon::Information);
    EXPECT_EQ(notice.buttons, platform::prompt::Buttons::Ok);
    EXPECT_EQ(notice.title, u("请仔细阅读下列说明"));
    EXPECT_EQ(notice.text, u("注意：\r\n将要进行下载新版本，请关闭你正在运行的程序，才能成功升级！\r\n\r\n"
                             "如果仍不理解，请再读一次！！！！！！"));
    EXPECT_EQ(m_ends, 1);
}

TEST_F(UpdateWindow, DownloadOpensOnlyAWebPage)
{
    openHome();
    // Not a web address: nothing is launched, but the notice and the program end still happen.
    ProInfo[13] = u("/bin/sh");
    ASSERT_TRUE(loadNewer());
    m_window->Command2_Click();
    EXPECT_TRUE(m_launcher.opened.isEmpty());
    EXPECT_EQ(m_prompt.asked.size(), 1) << "the notice all the same";
    EXPECT_EQ(m_ends, 1);
}

// With no home window, a download unloads the window but never ends the program.
TEST_F(UpdateWindow, DownloadNeverEndsARunningPaper)
{
    ASSERT_TRUE(loadNewer());
    m_window->Command2_Click();
    EXPECT_EQ(m_ends, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(m_window.isNull());
}

// Ignore turns on stay-on-top for the home window, which was off before, then unloads itself.
TEST_F(UpdateWindow, IgnoreKeepsTheHomeWindowOnTop)
{
    openHome();
    ASSERT_TRUE(loadNewer());
    EXPECT_FALSE(m_home->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    click(find("Command3"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(m_window.isNull());
    EXPECT_TRUE(m_home->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(m_home->isVisible());
    EXPECT_EQ(m_ends, 0);
}

struct CloseCase
{
    std::string name;
    bool escape;
};

class ClosingUpdateWindow : public UpdateWindow, public ::testing::WithParamInterface<CloseCase>
{};

// Command1 and Escape both unload the window without changing the home window's flags or ending
// the program.
TEST_P(ClosingUpdateWindow, UnloadsAndLeavesTheHomeWindowAlone)
{
    openHome();
    ASSERT_TRUE(loadNewer());
    if (GetParam().escape)
        QTest::keyClick(m_window, Qt::Key_Escape);
    else
        m_window->Command1_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(m_window.isNull());
    EXPECT_FALSE(m_home->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(m_ends, 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, ClosingUpdateWindow,
                         ::testing::Values(CloseCase{"closeButton", false}, CloseCase{"escape", true}), CaseName());

// Empty, blank and file: addresses give no window in either show mode, and no request reaches the
// server.
TEST_F(UpdateWindow, AnEmptyAddressSendsNothing)
{
    openHome();
    m_server.setPage("<body>2014.0.0.13</body>");
    for (const char *folder : {"", "   ", "file:///tmp/"}) {
        EXPECT_EQ(showUpdateWindow(u(folder), UpdateShow::Hidden), nullptr) << folder;
        EXPECT_EQ(showUpdateWindow(u(folder), UpdateShow::Shown), nullptr) << folder;
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(m_server.requests(), 0);
    EXPECT_EQ(updateWindow(), nullptr);
}

// A second call during a check returns the same window and shows it, leaving its state, label and
// single request as they were.
TEST_F(UpdateWindow, ShowingAgainBringsTheRunningCheckForward)
{
    openHome();
    m_server.setSilent(true);
    m_window = showUpdateWindow(m_server.folderAddress(), UpdateShow::Hidden);
    ASSERT_TRUE(m_window);
    EXPECT_FALSE(m_window->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_server.requests() == 1; }, 5000));

    EXPECT_EQ(showUpdateWindow(m_server.folderAddress(), UpdateShow::Shown), m_window.data());
    EXPECT_TRUE(m_window->isVisible());
    EXPECT_EQ(m_window->state(), State::Checking) << "the same check goes on";
    EXPECT_EQ(label1(), u("正在检测新版本，请稍候……"));
    QCoreApplication::processEvents();
    EXPECT_EQ(m_server.requests(), 1) << "no second request";
}

// In shown mode the window is visible at once with Command1 in front; an answer that is not newer
// still unloads it.
TEST_F(UpdateWindow, TheRegionLabelShowsTheCheckAtOnce)
{
    openHome();
    m_server.setPage("<body>2013.0.0.1</body>");
    m_window = showUpdateWindow(m_server.folderAddress(), UpdateShow::Shown);
    ASSERT_TRUE(m_window);
    EXPECT_TRUE(m_window->isVisible());
    EXPECT_TRUE(find("Command2")->isVisible());
    // The close button, not the ignore button it lies in, while it checks.
    EXPECT_TRUE(find("Command1")->isVisible());
    EXPECT_FALSE(find("Command3")->isVisible());
    EXPECT_EQ(m_window->childAt(find("Command1")->geometry().center()), find("Command1"));
    EXPECT_TRUE(waitForAnswer()) << "not newer: it disappears";
}

// Closing during a check unloads the window, updateWindow() then reports none, and the home
// window's flags stay unchanged.
TEST_F(UpdateWindow, TheCloseButtonEndsACheckInView)
{
    openHome();
    m_server.setSilent(true);
    m_window = showUpdateWindow(m_server.folderAddress(), UpdateShow::Shown);
    ASSERT_TRUE(m_window);
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_server.requests() == 1; }, 5000));
    click(find("Command1"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(m_window.isNull());
    EXPECT_EQ(updateWindow(), nullptr);
    EXPECT_FALSE(m_home->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

// HomeWatch runs from the start in shown mode. A poll with the home window closed hides the
// window, a poll with it back shows it again, and the check goes on throughout.
TEST_F(UpdateWindow, ACheckInViewStepsAsideWhileAPaperRuns)
{
    openHome();
    m_server.setSilent(true);
    m_window = showUpdateWindow(m_server.folderAddress(), UpdateShow::Shown);
    ASSERT_TRUE(m_window);
    EXPECT_TRUE(m_window->isVisible());
    EXPECT_TRUE(m_window->HomeWatch.isActive());

    // The student starts a paper from the home window while it checks.
    m_home->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_window->HomeWatch_Timer();
    EXPECT_FALSE(m_window->isVisible()) << "not over the exam";
    EXPECT_EQ(m_window->state(), State::Checking);

    openHome();
    m_window->HomeWatch_Timer();
    EXPECT_TRUE(m_window->isVisible()) << "back with the home window";
    EXPECT_EQ(m_window->state(), State::Checking);
}

// A hidden check stays hidden on a poll even with the home window open.
TEST_F(UpdateWindow, AHiddenCheckStaysHiddenWhenTheHomeWindowComesBack)
{
    m_server.setSilent(true);
    m_window = showUpdateWindow(m_server.folderAddress(), UpdateShow::Hidden);
    ASSERT_TRUE(m_window);
    openHome();
    m_window->HomeWatch_Timer();
    EXPECT_FALSE(m_window->isVisible()) << "only a newer bank shows it";
}
