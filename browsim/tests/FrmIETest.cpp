/*
 * Drives the whole browser window through the Browser fixture: start refusals, the address box,
 * following links and toolbar hotspots, Save As in four types, downloads, menus, and layout on
 * resize. Tests act through real clicks and typed text or call the window's handlers directly.
 * They wait on pageSettled or downloadEnded before checking the shown page, the address box, the
 * status label and the caption. Each file dialog takes the next queued answer in
 * m_dialogs.answers, and an empty or missing answer cancels it. Every message box is recorded in
 * m_prompt.asked rather than shown, so tests count and read them.
 */
#include "browsim/FrmIE.h"
#include "browsim/BrowserStart.h"
#include "browsim/BrowserView.h"
#include "browsim/PageConversion.h"
#include "browsim/SaveAs.h"
#include "browsim/tests/BrowserFixture.h"
#include "platform/text/TextFile.h"
#include "testing/HostileFiles.h"
#include "testing/ScriptedDialogs.h"
#include "testing/ScriptedPrompt.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <gtest/gtest.h>

#include <functional>
#include <unistd.h>

using namespace browsim;
using platform::dialogs::DialogKind;
using platform::dialogs::FileRequest;
using platform::prompt::Icon;

using browsim_test::Browser;
using browsim_test::LoadTimeoutMs;
using browsim_test::page;
using browsim_test::Site;

// ---- start ----

TEST_F(Browser, RefusesToStartOutsideAnExam)
{
    // Without the exam file, startBrowser returns null after exactly one information box, and no
    // top-level widget is left behind.
    QFile::remove(m_program + u("/ietest.rar"));
    StartOptions options;
    options.programFolder = m_program;
    options.dialogs = &m_dialogs;
    EXPECT_EQ(startBrowser(options), nullptr);
    ASSERT_EQ(m_prompt.asked.size(), 1);
    EXPECT_EQ(m_prompt.asked[0].text, u("此系统需要在考试状态下才能打开，\r\n请不要单独打开此程序！"));
    EXPECT_EQ(m_prompt.asked[0].title, u("请先打开晴川练习系统！"));
    EXPECT_EQ(m_prompt.asked[0].icon, Icon::Information);
    EXPECT_EQ(m_prompt.asked[0].buttons, platform::prompt::Buttons::Ok);
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
}

namespace {
// The message every file-related refusal case below expects.
const char *const NoExamText = "此系统需要在考试状态下才能打开，\r\n请不要单独打开此程序！";
const char *const NoExamTitle = "请先打开晴川练习系统！";

// Lays out the program folder for one start; `account` is who starts it.
struct StartCase
{
    std::string name;
    // Changes the valid program folder that SetUp laid out. It receives the temporary folder and
    // the pages folder.
    std::function<void(TempFolder &dir, const QString &pages)> layOut;
    // Passed to startBrowser in place of the real process account, so the administrator cases run
    // without root.
    EngineAccount account;
    // Null: the window starts.
    const char *refusal;
    // Expected box title, unused when the window starts.
    const char *title;
    Icon icon;
};

// The fixture's setup and teardown with one StartCase per instance.
class StartRefusals : public Browser, public ::testing::WithParamInterface<StartCase>
{};

// Replaces the exam file with the given bytes, removing the old one first.
void examFile(TempFolder &dir, const QByteArray &bytes)
{
    QFile::remove(dir.file(u("prog/ietest.rar")));
    dir.write(u("prog/ietest.rar"), bytes);
}

// Writes an exam file whose first line is `folder` exactly as given, with the start page and site
// that SetUp uses.
void pagesAt(TempFolder &dir, const QString &folder)
{
    examFile(dir, platform::text::encode(folder + u("\r\nindex.htm\r\nwww.qczx.example.org\r\n")));
}

// Neither administrator nor running with the sandbox off; the field order is administrator, then
// sandboxOff.
const EngineAccount Student{false, false};
} // namespace

// With a null refusal the window must start without any box and settle its first page. Otherwise
// there must be no window, exactly one box with an Ok button, and no leftover top-level widget.
TEST_P(StartRefusals, ABoxSaysWhyAndNoWindowOpens)
{
    const StartCase &c = GetParam();
    c.layOut(m_dir, m_pages);
    StartOptions options;
    options.programFolder = m_program;
    options.dialogs = &m_dialogs;
    options.account = c.account;
    m_window = startBrowser(options);
    if (!c.refusal) {
        ASSERT_TRUE(m_window);
        EXPECT_TRUE(m_prompt.asked.isEmpty());
        QSignalSpy first(m_window.get(), &FrmIE::pageSettled);
        EXPECT_TRUE(first.wait(LoadTimeoutMs));
        return;
    }
    EXPECT_EQ(m_window, nullptr);
    ASSERT_EQ(m_prompt.asked.size(), 1);
    EXPECT_EQ(m_prompt.asked[0].text, u(c.refusal));
    EXPECT_EQ(m_prompt.asked[0].title, u(c.title));
    EXPECT_EQ(m_prompt.asked[0].icon, c.icon);
    EXPECT_EQ(m_prompt.asked[0].buttons, platform::prompt::Buttons::Ok);
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Starts, StartRefusals,
    ::testing::Values(
        StartCase{"missing", [](TempFolder &dir, const QString &) { QFile::remove(dir.file(u("prog/ietest.rar"))); },
                  Student, NoExamText, NoExamTitle, Icon::Information},
        StartCase{"empty", [](TempFolder &dir, const QString &) { examFile(dir, QByteArray()); }, Student, NoExamText,
                  NoExamTitle, Icon::Information},
        StartCase{"overTheSizeCap",
                  [](TempFolder &dir, const QString &pages) {
                      QByteArray bytes = platform::text::encode(pages + u("/\r\nindex.htm\r\nsite\r\n"));
                      // The file's lines are valid, but padding it by the size limit pushes it
                      // past the cap, and the start is refused.
                      bytes.append(platform::text::TextFileLimit, ' ');
                      examFile(dir, bytes);
                  },
                  Student, NoExamText, NoExamTitle, Icon::Information},
        StartCase{"linkOutOfTheProgramFolder",
                  [](TempFolder &dir, const QString &pages) {
                      dir.write(u("elsewhere/ietest.rar"),
                                platform::text::encode(pages + u("/\r\nindex.htm\r\nsite\r\n")));
                      QFile::remove(dir.file(u("prog/ietest.rar")));
                      // Valid content reached through a link from outside the program folder is
                      // still refused.
                      hostile::makeLink(dir.file(u("elsewhere/ietest.rar")), dir.file(u("prog/ietest.rar")));
                  },
                  Student, NoExamText, NoExamTitle, Icon::Information},
        StartCase{
            "binary",
            [](TempFolder &dir, const QString &) { examFile(dir, QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)); },
            Student, NoExamText, NoExamTitle, Icon::Information},
        StartCase{"fifo",
                  [](TempFolder &dir, const QString &) {
                      QFile::remove(dir.file(u("prog/ietest.rar")));
                      // A named pipe at the file's path is refused like a missing file.
                      hostile::makeFifo(dir.file(u("prog/ietest.rar")));
                  },
                  Student, NoExamText, NoExamTitle, Icon::Information},
        StartCase{"relativeFolder", [](TempFolder &dir, const QString &) { pagesAt(dir, u("answer/web1/")); }, Student,
                  NoExamText, NoExamTitle, Icon::Information},
        StartCase{"missingFolder", [](TempFolder &dir, const QString &) { pagesAt(dir, dir.file(u("answer/web9/"))); },
                  Student, NoExamText, NoExamTitle, Icon::Information},
        StartCase{"administrator", [](TempFolder &, const QString &) {}, EngineAccount{true, false},
                  "网页浏览器不能以系统管理员（root）身份运行：网页引擎在管理员身份下无法启用它的安全沙箱。\r\n"
                  "请以学生自己的账户登录后再打开。",
                  "网页浏览器", Icon::Critical},
        // Whoever switched the sandbox off did so on purpose.
        StartCase{"administratorWithoutSandbox", [](TempFolder &, const QString &) {}, EngineAccount{true, true},
                  nullptr, nullptr, Icon::None},
        StartCase{"student", [](TempFolder &, const QString &) {}, Student, nullptr, nullptr, Icon::None}),
    CaseName());

// sandboxOff is set either by --no-sandbox among QTWEBENGINE_CHROMIUM_FLAGS or by
// QTWEBENGINE_DISABLE_SANDBOX, and other flags such as --disable-gpu leave it false. administrator
// follows an effective user id of 0. Both variables belong to the whole process, so they are saved
// first and restored at the end.
TEST(EngineAccount, TheSandboxIsOffOnlyWhenSomeoneSwitchedItOff)
{
    const bool hadDisable = qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX");
    const QByteArray disable = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
    const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    EXPECT_FALSE(engineAccountOfThisProcess().sandboxOff);
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --no-sandbox");
    EXPECT_TRUE(engineAccountOfThisProcess().sandboxOff);
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "");
    // The flags are now empty, so the variable alone must switch the sandbox off.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    EXPECT_TRUE(engineAccountOfThisProcess().sandboxOff);
    EXPECT_EQ(engineAccountOfThisProcess().administrator, ::geteuid() == 0);
    if (hadDisable)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", disable);
    else
        qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
}

// An icon file in the program folder becomes the window icon. The caption is the page title
// followed by " - 网页浏览器", and the status reads 完成 once the blank page is done.
TEST_F(Browser, StartsOnTheBlankPageWithAnEmptyAddress)
{
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(Qt::blue);
    ASSERT_TRUE(icon.save(m_program + u("/browser.ico"), "ico"));
    start();
    EXPECT_TRUE(m_window->isVisible());
    EXPECT_EQ(m_window->view()->url(), QUrl::fromLocalFile(m_pages + u("/blank.htm")));
    EXPECT_EQ(address1()->text(), QString());
    EXPECT_EQ(status5()->text(), u("完成"));
    EXPECT_EQ(m_window->windowTitle(), u("空白页 - 网页浏览器"));
    EXPECT_FALSE(m_window->windowIcon().isNull());
    EXPECT_TRUE(m_prompt.asked.isEmpty());
}

TEST_F(Browser, TheAddressBoxIsEmptiedOnceShortlyAfterStart)
{
    // A 60 s interval keeps the clearing timer pending, so text typed now would be lost when it
    // fires.
    start(QString(), 60000);
    const auto *timer = m_window->findChild<QTimer *>(u("Timer1"));
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isSingleShot());
    EXPECT_TRUE(timer->isActive());
    address1()->setText(u("typed early"));
    // Not waiting the interval: the same timer, due at once.
    const_cast<QTimer *>(timer)->start(1);
    EXPECT_TRUE(waitFor([&] { return address1()->text().isEmpty(); }));
    EXPECT_FALSE(timer->isActive());

    m_window.reset();
    start();
    // The interval given in the start options, here 100 ms from start(), is the one the timer
    // uses.
    EXPECT_EQ(m_window->findChild<QTimer *>(u("Timer1"))->interval(), 100);
}

// ---- the address box ----

namespace {
// What is typed, the page file expected, the text expected in both the address box and the status
// label, and the caption.
struct GoCase
{
    std::string name;
    const char *typed;
    const char *page;
    const char *address;
    const char *caption;
};

class GoThroughTheWindow : public Browser, public ::testing::WithParamInterface<GoCase>
{};
} // namespace

// Only the exam's site address opens the start page, in any letter case and with or without scheme
// and slash, and the box then shows Site. Anything else opens dnserror.htm, including a page path
// on that site or non-Latin text, and the box keeps what was typed.
TEST_P(GoThroughTheWindow, EnterOpensTheStartPageOrTheErrorPage)
{
    const GoCase &c = GetParam();
    start();
    typeAndGo(u(c.typed));
    EXPECT_EQ(shownPage(), u(c.page));
    EXPECT_EQ(address1()->text(), u(c.address));
    EXPECT_EQ(status5()->text(), u(c.address));
    EXPECT_EQ(m_window->windowTitle(), u(c.caption));
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, GoThroughTheWindow,
    ::testing::Values(GoCase{"site", "www.qczx.example.org", "index.htm", Site, "晴川中学 - 网页浏览器"},
                      GoCase{"schemeCapitals", "HTTP://WWW.QCZX.EXAMPLE.ORG/", "index.htm", Site,
                             "晴川中学 - 网页浏览器"},
                      GoCase{"otherSite", "www.other.cn", "dnserror.htm", "www.other.cn", "无法显示网页 - 网页浏览器"},
                      GoCase{"pageName", "http://www.qczx.example.org/index.htm", "dnserror.htm",
                             "http://www.qczx.example.org/index.htm", "无法显示网页 - 网页浏览器"},
                      GoCase{"chinese", "学校网站", "dnserror.htm", "学校网站", "无法显示网页 - 网页浏览器"}),
    CaseName());

// Both the go hotspot and Label6 go to the address in the box. A failed address stays in the box.
TEST_F(Browser, TheGoButtonAndItsLabelGoToo)
{
    start();
    address1()->setText(u("www.qczx.example.org"));
    clickHotspot(u("LblICO_0"));
    EXPECT_EQ(shownPage(), u("index.htm"));
    address1()->setText(u("nowhere"));
    clickHotspot(u("Label6"));
    EXPECT_EQ(shownPage(), u("dnserror.htm"));
    EXPECT_EQ(address1()->text(), u("nowhere"));
}

// ---- following the pages ----

TEST_F(Browser, AddressStatusAndCaptionFollowEveryPage)
{
    // Within the site, the box and the status show Site plus the page's file name, but the start
    // page shows Site alone. The caption lowercases the title, so School NEWS becomes school news.
    start();
    typeAndGo(u("www.qczx.example.org"));

    clickLink("news");
    EXPECT_EQ(shownPage(), u("news.htm"));
    EXPECT_EQ(address1()->text(), u(Site) + u("news.htm"));
    EXPECT_EQ(status5()->text(), u(Site) + u("news.htm"));
    EXPECT_EQ(m_window->windowTitle(), u("school news - 网页浏览器"));

    clickHotspot(u("LblICO_1")); // back
    EXPECT_EQ(shownPage(), u("index.htm"));
    EXPECT_EQ(address1()->text(), u(Site));
    EXPECT_EQ(status5()->text(), u(Site));

    clickHotspot(u("LblICO_2")); // forward
    EXPECT_EQ(shownPage(), u("news.htm"));
    clickHotspot(u("LblICO_4")); // refresh
    EXPECT_EQ(shownPage(), u("news.htm"));
    EXPECT_EQ(m_window->windowTitle(), u("school news - 网页浏览器"));

    // Back to the blank page: the address box empties, the status keeps its text.
    clickHotspot(u("LblICO_1"));
    // Two steps back from news.htm: first to index.htm, then to blank.htm.
    clickHotspot(u("LblICO_1"));
    EXPECT_EQ(shownPage(), u("blank.htm"));
    EXPECT_EQ(address1()->text(), QString());
    EXPECT_EQ(status5()->text(), u(Site));
}

// A target="_blank" link opens in the same view, leaving one visible top-level window. Because
// about.htm has no title, the caption starts with " - ".
TEST_F(Browser, ALinkForANewWindowOpensInPlaceAndKeepsTheHistory)
{
    start();
    typeAndGo(u("www.qczx.example.org"));
    clickLink("about");
    EXPECT_EQ(shownPage(), u("about.htm"));
    EXPECT_EQ(m_window->windowTitle(), u(" - 网页浏览器"));
    EXPECT_EQ(address1()->text(), u(Site) + u("about.htm"));
    int windows = 0;
    for (const QWidget *widget : QApplication::topLevelWidgets())
        windows += widget->isVisible();
    EXPECT_EQ(windows, 1);
    // Label1 shows above hotspot 1 only along the toolbar's top edge.
    clickHotspot(u("Label1"), QPoint(5, 1));
    // Going back lands on index.htm, so the page opened in place kept its history.
    EXPECT_EQ(shownPage(), u("index.htm"));
}

TEST_F(Browser, BackAndForwardAtTheEndsDoNothing)
{
    start();
    // These clicks go without settle, because nothing loads when there is nowhere to go.
    QTest::mouseClick(find<QWidget>(u("LblICO_1")), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(find<QWidget>(u("LblICO_2")), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(shownPage(), u("blank.htm"));
    typeAndGo(u("www.qczx.example.org"));
    clickHotspot(u("LblICO_1"));
    EXPECT_EQ(shownPage(), u("blank.htm"));
    // The history holds only the blank page and the start page.
    EXPECT_EQ(m_window->view()->history()->count(), 2);
}

TEST_F(Browser, HomeGoesToTheSystemStartPageOrStaysInThePages)
{
    // A start-page setting that points to a file in the pages folder is where home goes, and the
    // box shows it as a site address.
    start(QUrl::fromLocalFile(m_pages + u("/news.htm")).toString());
    clickHotspot(u("LblICO_5"));
    EXPECT_EQ(shownPage(), u("news.htm"));
    EXPECT_EQ(address1()->text(), u(Site) + u("news.htm"));

    m_window.reset();
    start();
    typeAndGo(u("www.qczx.example.org"));
    // With no setting, home returns to blank.htm.
    clickHotspot(u("Label4"), QPoint(1, 1));
    EXPECT_EQ(shownPage(), u("blank.htm"));
}

// Hovering over a button with no action shows the shared raised picture ImgICO at the hotspot's
// position with that button's hover size, and clicking it loads nothing. The go button shows its
// own picture, ImgICO2, instead. Moving over Image1 or the client area away from the buttons hides
// both pictures.
TEST_F(Browser, InertButtonsShowTheirRaisedPictureOnly)
{
    start();
    auto *hover = find<QLabel>(u("ImgICO"));
    auto *goHover = find<QLabel>(u("ImgICO2"));
    EXPECT_FALSE(hover->isVisible());
    EXPECT_FALSE(goHover->isVisible());

    hoverOver(u("LblICO_3"), QPoint(10, 10));
    EXPECT_TRUE(hover->isVisible());
    EXPECT_EQ(hover->geometry(), QRect(132, 2, 32, 39));
    EXPECT_EQ(hover->pixmap().size(), QSize(32, 39));
    EXPECT_FALSE(goHover->isVisible());
    QTest::mouseClick(find<QWidget>(u("LblICO_3")), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(shownPage(), u("blank.htm"));

    hoverOver(u("LblICO_0"), QPoint(5, 5));
    EXPECT_TRUE(goHover->isVisible());
    EXPECT_FALSE(hover->isVisible());
    hoverOver(u("LblICO_12"), QPoint(5, 5));
    EXPECT_EQ(hover->geometry(), QRect(532, 2, 36, 39));
    EXPECT_FALSE(goHover->isVisible());

    hoverOver(u("Image1"), QPoint(300, 55));
    EXPECT_FALSE(goHover->isVisible());
    EXPECT_FALSE(hover->isVisible());
    hoverOver(u("LblICO_7"), QPoint(5, 5));
    EXPECT_TRUE(hover->isVisible());
    hoverOver(u("client"), QPoint(700, 64));
    EXPECT_FALSE(hover->isVisible());
}

// ---- Save As ----

TEST_F(Browser, SaveAsInTheFourTypes)
{
    start();
    typeAndGo(u("www.qczx.example.org"));
    clickLink("news");
    const QByteArray source = m_dir.read(u("answer/web1/news.htm"));

    m_dialogs.answers = {{m_answer + u("/XinWen"), 1},
                         {m_answer + u("/anquan"), 2},
                         {m_answer + u("/ai.htm"), 3},
                         {m_answer + u("/jianjie"), 4}};
    for (int i = 0; i < 4; ++i)
        m_window->mnuFileSaveAs_Click();
    EXPECT_TRUE(m_prompt.asked.isEmpty());

    const QStringList lines = platform::text::splitLines(platform::text::decode(source));
    QByteArray complete;
    for (const QString &line : HtmToPICH(lines, u("img/")))
        complete += platform::text::encode(line) + "\r\n";
    EXPECT_EQ(m_dir.read(u("answer/XinWen.htm")), complete);
    EXPECT_TRUE(complete.contains("<img src=\"img/campus.png\">"));
    EXPECT_TRUE(QFileInfo(m_answer + u("/xinwen_files")).isDir());
    EXPECT_EQ(m_dir.read(u("answer/anquan.mht")), source);
    EXPECT_EQ(m_dir.read(u("answer/ai.htm")), source);
    EXPECT_FALSE(QFileInfo::exists(m_answer + u("/ai_files")));
    // The paragraph holding only a picture leaves an empty line of its own.
    EXPECT_EQ(m_dir.read(u("answer/jianjie.txt")), page("\n\n\n近日消息\n\n"));
    EXPECT_EQ(m_window->SaveName, m_answer + u("/jianjie.txt"));

    ASSERT_EQ(m_dialogs.requests.size(), 4);
    const FileRequest &request = m_dialogs.requests.first();
    EXPECT_EQ(request.kind, DialogKind::Save);
    EXPECT_EQ(request.title, u("另存为"));
    EXPECT_EQ(request.filter, saveFilter());
    EXPECT_EQ(request.filterIndex, 1);
    EXPECT_EQ(request.folder, QDir::homePath());
    // The dialog offers the last name again, as it keeps it.
    EXPECT_EQ(m_dialogs.requests.last().fileName, m_answer + u("/ai.htm"));
    // The filter index goes back to 1 even though the previous save picked 3.
    EXPECT_EQ(m_dialogs.requests.last().filterIndex, 1);
}

// With no queued answer the dialog is cancelled: SaveName keeps its initial "none", nothing
// appears beside web1, and no box is shown.
TEST_F(Browser, ACancelledSaveWritesNothing)
{
    start();
    typeAndGo(u("www.qczx.example.org"));
    m_window->mnuFileSaveAs_Click();
    EXPECT_EQ(m_dialogs.requests.size(), 1);
    EXPECT_EQ(m_window->SaveName, u("none"));
    EXPECT_EQ(QDir(m_answer).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{u("web1")});
    EXPECT_TRUE(m_prompt.asked.isEmpty());
}

// Both the complete save, which adds .htm to news, and the HTML-only save target the file on show.
// Each is refused with a warning box, the source stays unchanged, and no _files folder is made.
TEST_F(Browser, SavingOntoTheShownPageIsRefused)
{
    start();
    typeAndGo(u("www.qczx.example.org"));
    clickLink("news");
    const QByteArray source = m_dir.read(u("answer/web1/news.htm"));
    m_dialogs.answers = {{m_pages + u("/news"), 1}, {m_pages + u("/news.htm"), 3}};
    m_window->mnuFileSaveAs_Click();
    m_window->mnuFileSaveAs_Click();
    EXPECT_EQ(m_dir.read(u("answer/web1/news.htm")), source);
    EXPECT_FALSE(QFileInfo::exists(m_pages + u("/news_files")));
    ASSERT_EQ(m_prompt.asked.size(), 2);
    EXPECT_EQ(m_prompt.asked[0].icon, Icon::Warning);
    EXPECT_TRUE(m_prompt.asked[0].text.contains(u("正在显示的网页")));
}

// A save into a folder that does not exist shows a single 保存失败 box.
TEST_F(Browser, AFailedSaveSaysSoOnce)
{
    start(u("about:blank"));
    typeAndGo(u("www.qczx.example.org"));
    m_dialogs.answers = {{m_answer + u("/no/such/folder/x"), 4}};
    m_window->mnuFileSaveAs_Click();
    ASSERT_EQ(m_prompt.asked.size(), 1);
    EXPECT_EQ(m_prompt.asked[0].text, u("保存失败"));

    // A page that is no file of the pages folder cannot be saved either.
    clickHotspot(u("LblICO_5"));
    m_dialogs.answers = {{m_answer + u("/blank"), 3}};
    m_window->mnuFileSaveAs_Click();
    ASSERT_EQ(m_prompt.asked.size(), 2);
    EXPECT_EQ(m_prompt.asked[1].text, u("保存失败"));
    EXPECT_FALSE(QFileInfo::exists(m_answer + u("/blank.htm")));
}

// ---- downloads ----

TEST_F(Browser, ALinkedFileIsSavedWhereTheDialogSays)
{
    start();
    typeAndGo(u("www.qczx.example.org"));
    m_dialogs.answers = {{m_answer + u("/资料.rar"), 1}};
    QSignalSpy ended(m_window.get(), &FrmIE::downloadEnded);
    clickInPage("notes");
    ASSERT_TRUE(ended.wait(LoadTimeoutMs));
    EXPECT_TRUE(ended.first().first().toBool());
    EXPECT_EQ(m_dir.read(u("answer/资料.rar")), m_dir.read(u("answer/web1/notes.rar")));
    ASSERT_EQ(m_dialogs.requests.size(), 1);
    EXPECT_EQ(QFileInfo(m_dialogs.requests[0].fileName).fileName(), u("notes.rar"));
    EXPECT_EQ(m_dialogs.requests[0].title, u("另存为"));
    EXPECT_TRUE(m_prompt.asked.isEmpty());
}

TEST_F(Browser, APictureIsSavedThroughTheDialogAndACancelSavesNothing)
{
    start();
    typeAndGo(u("www.qczx.example.org"));
    const QUrl logo = QUrl::fromLocalFile(m_pages + u("/logo.png"));

    // An empty answer cancels the dialog, and the answer folder then holds no files.
    m_dialogs.answers = {{}}; // cancelled
    m_window->view()->page()->download(logo);
    EXPECT_TRUE(waitFor([&] { return m_dialogs.requests.size() == 1; }));
    EXPECT_TRUE(QDir(m_answer).entryList(QDir::Files).isEmpty());

    m_dialogs.answers = {{m_answer + u("/pic.png"), 1}};
    QSignalSpy ended(m_window.get(), &FrmIE::downloadEnded);
    m_window->view()->page()->download(logo);
    ASSERT_TRUE(ended.wait(LoadTimeoutMs));
    EXPECT_EQ(m_dir.read(u("answer/pic.png")), m_dir.read(u("answer/web1/logo.png")));
    EXPECT_EQ(QFileInfo(m_dialogs.requests[1].fileName).fileName(), u("logo.png"));
}

// ---- menus ----

TEST_F(Browser, MenusCarryTheirCaptionsAndStates)
{
    start();
    EXPECT_EQ(find<QMenu>(u("mnuFile"))->title(), u("文件(&F)"));
    EXPECT_EQ(find<QMenu>(u("mnuWindow"))->title(), u("收藏(&A)"));
    EXPECT_EQ(action("mnuFileSaveAs")->text(), u("另存为(&A)..."));
    EXPECT_EQ(action("mnuHelpAbout")->text(), u("关于(&A) "));
    EXPECT_EQ(action("mnuFileOpen")->shortcut(), QKeySequence(u("Ctrl+O")));
    EXPECT_FALSE(action("mnuEditCut")->isEnabled());
    EXPECT_FALSE(action("mnuEditPaste")->isEnabled());
    EXPECT_TRUE(action("mnuEditCopy")->isEnabled());
    action("mnuViewToolbar")->trigger();
    EXPECT_TRUE(action("mnuViewToolbar")->isChecked());
    EXPECT_TRUE(action("mnuViewStatusBar")->isChecked());
    action("mnuFileNew")->trigger();
    action("mnuViewRefresh")->trigger();
    EXPECT_TRUE(m_dialogs.requests.isEmpty());
    EXPECT_TRUE(m_prompt.asked.isEmpty());
}

TEST_F(Browser, OpenShowsTheDialogAndOpensNothing)
{
    start();
    m_dialogs.answers = {{m_pages + u("/news.htm"), 1}};
    // Answering the Open dialog with a page still leaves the blank page on show.
    action("mnuFileOpen")->trigger();
    ASSERT_EQ(m_dialogs.requests.size(), 1);
    EXPECT_EQ(m_dialogs.requests[0].kind, DialogKind::Open);
    EXPECT_EQ(m_dialogs.requests[0].title, u("打开"));
    EXPECT_EQ(m_dialogs.requests[0].filter, saveFilter());
    EXPECT_EQ(m_dialogs.requests[0].filterIndex, 1);
    EXPECT_EQ(shownPage(), u("blank.htm"));
}

TEST_F(Browser, CopyPutsThePageTextOnTheClipboard)
{
    start();
    typeAndGo(u("www.qczx.example.org"));
    clickLink("news");
    QGuiApplication::clipboard()->setText(u("before"));
    action("mnuEditCopy")->trigger();
    // The clipboard is polled rather than read at once, and the page's space in 近日 消息 is expected
    // to be kept.
    EXPECT_TRUE(waitFor([] { return QGuiApplication::clipboard()->text().contains(u("近日 消息")); }));
}

TEST_F(Browser, CloseEndsTheProgramAndAboutNamesIt)
{
    start();
    // About shows one box naming the program, and it does not quit.
    action("mnuHelpAbout")->trigger();
    ASSERT_EQ(m_prompt.asked.size(), 1);
    EXPECT_EQ(m_prompt.asked[0].text, u("网页浏览器"));
    EXPECT_EQ(m_quits, 0);
    action("mnuFileClose")->trigger();
    // Close runs the quit callback from the start options once, counted here instead of ending the
    // test process.
    EXPECT_EQ(m_quits, 1);
}

// ---- layout ----

TEST_F(Browser, TheRightEndsAndTheStatusBarFollowTheSize)
{
    start();
    EXPECT_EQ(m_window->centralWidget()->size(), QSize(1008, 620));
    // The menu bar height is added so that the client area, which excludes it, becomes 1300 wide.
    m_window->resize(1300, 820 + m_window->menuBar()->height());
    QWidget *client = m_window->centralWidget();
    EXPECT_TRUE(waitFor([&] { return client->width() == 1300; }));
    const int height = client->height();
    EXPECT_EQ(find<QWidget>(u("Image2"))->geometry(), QRect(1300 - 137, 0, 137, 64));
    EXPECT_EQ(find<QWidget>(u("Image4"))->geometry(), QRect(1300 - 194, height - 23, 194, 23));
    EXPECT_EQ(find<QWidget>(u("Image3"))->geometry(), QRect(0, height - 23, 631, 23));
    // The web view fills from row 65 down to one row above the 23-high status strip, at any
    // height.
    EXPECT_EQ(find<QWidget>(u("WebBrowser"))->geometry(), QRect(0, 65, 1300, height - 23 - 65 - 1));
    EXPECT_EQ(find<QWidget>(u("Text1"))->geometry(), QRect(80, 46, 441, 17));
    EXPECT_EQ(status5()->y(), height - 23 + 4);
    // The smallest outer size, frame included.
    EXPECT_EQ(m_window->minimumSize() + (m_window->frameGeometry().size() - m_window->size()), QSize(870, 450));
}
