#include "exampad/home/FrmFengHB.h"
#include "exampad/home/BuildSettings.h"
#include "exampad/home/PicturePage.h"
#include "exampad/shared/GlobalState.h"
#include "exampad/shared/Windows.h"
#include "exampad/shared/mavoButton.h"
#include "platform/layout/Colours.h"
#include "platform/text/TextFile.h"
#include "testing/ProgramFixture.h"
#include "testing/RecordingLauncher.h"
#include "testing/ScriptedPrompt.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

using namespace exampad;
using Answer = platform::prompt::Answer;

namespace {
QStringList listing(const QString &folder)
{
    QStringList all;
    QDir dir(folder);
    for (const QFileInfo &info :
         dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name | QDir::DirsFirst)) {
        all.append(info.fileName());
        if (info.isDir() && !info.isSymLink()) {
            for (const QString &inner : listing(info.absoluteFilePath()))
                all.append(info.fileName() + u("/") + inner);
        }
    }
    return all;
}

class HomeWindow : public ProgramFixture
{
protected:
    void SetUp() override
    {
        // The ready choices and the guard read the home folder: the
        // fixture's.
        ProgramFixture::SetUp();
        EditionNo = 12;
        ProInfo[1] = u("https://it-exam.example.org/");
        ProInfo[2] = u("https://it-exam.example.org/news.htm");
        ProInfo[3] = u("https://it-exam.example.org/help.htm");
        ProInfo[4] = u("https://it-exam.example.org/contact.htm");
        ProInfo[7] = u("晴川中学");
        ProInfo[10] = u("0571-80000000");
        ProInfo[11] = u("800000001");
        ProInfo[22] = u("初中");
        ProInfo[23] = u("晴川市");
        m_program.makeDir(u("ksdata"));
        writeData("288899.rar", "12");
        writeData("288891.rar", "0806");
        writeData("288895.rar", "2026.0.0.1");
        writeData("288896.rar", "<b>新版题库</b>");
        writeData("288907.rar", "AB◎汉");
        writeData("288880.rar", "A01001001单项选择\r\nC00401002判断题\r\nX00300103Windows操作\r\n"
                                "W00200104Word操作\r\nE00200105Excel操作\r\nP00200106PowerPoint操作");
    }

    void TearDown() override
    {
        delete m_window;
        EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
        ProgramFixture::TearDown();
    }

    FrmFengHB *load()
    {
        m_window = new FrmFengHB;
        m_window->setProgramEnd([this] { ++m_ends; });
        EXPECT_EQ(m_window->Form_Load(), FrmFengHB::LoadStatus::Ready);
        m_window->show();
        return m_window;
    }

    template <typename T = QWidget> T *find(const QString &name) const
    {
        T *found = m_window->findChild<T *>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    mavoButton *button(const char *name, int index) const
    {
        return find<mavoButton>(u(name) + u("_") + QString::number(index));
    }
    static void click(QWidget *widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(2, 2)); }

    // Which of the five pages is visible, in tab order.
    QList<bool> pagesShown() const
    {
        QList<bool> shown;
        for (const char *page : {"PicShouYe", "PicTiKu", "PicKaCH", "PicJiShu", "PicSet"})
            shown.append(find(u(page))->isVisible());
        return shown;
    }
    QList<bool> tabsEnabled() const
    {
        QList<bool> enabled;
        for (int i = 0; i < 5; ++i)
            enabled.append(button("LblTop", i)->isEnabled());
        return enabled;
    }

    QPointer<FrmFengHB> m_window;
    int m_ends = 0;
    ScriptedPrompt m_prompt;
    ScopedPrompt m_scopedPrompt{m_prompt};
    RecordingLauncher m_launcher;
    ScopedLauncher m_scopedLauncher{m_launcher};
};

// ---- edition ----

struct EditionCase
{
    std::string name;
    // nullptr: no edition file at all.
    const char *line;
    bool shown;
};

class HomeEdition : public HomeWindow, public ::testing::WithParamInterface<EditionCase>
{};

TEST_P(HomeEdition, DiffersEndsWithABoxAndNothingShownOrWritten)
{
    const EditionCase &c = GetParam();
    if (c.line)
        writeData("288899.rar", c.line);
    else
        QFile::remove(m_program.file(u("exdata/288899.rar")));
    const QStringList before = listing(m_program.path());

    m_window = showHomeWindow();
    EXPECT_EQ(!m_window.isNull(), c.shown);
    if (c.shown) {
        EXPECT_TRUE(m_window->isVisible());
        EXPECT_TRUE(m_prompt.asked.isEmpty());
        return;
    }
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty()) << "no home window was ever left standing";
    EXPECT_EQ(listing(m_program.path()), before) << "nothing written";
    ASSERT_EQ(m_prompt.asked.size(), 1);
    const auto &q = m_prompt.asked.first();
    EXPECT_FALSE(q.ownBox) << "the system box";
    EXPECT_EQ(q.icon, platform::prompt::Icon::Critical);
    const QString found = c.line && QString::fromUtf8(c.line).trimmed().startsWith(u("13")) ? u("13") : u("0");
    EXPECT_TRUE(q.text.contains(u("（") + found + u("）"))) << q.text.toStdString();
    EXPECT_TRUE(q.text.contains(u("（12）"))) << q.text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Editions, HomeEdition,
                         ::testing::Values(EditionCase{"same", "12", true}, EditionCase{"sameWithBlanks", " 12 ", true},
                                           EditionCase{"other", "13", false}, EditionCase{"emptyLine", "", false},
                                           EditionCase{"missingFile", nullptr, false}),
                         CaseName());

// ---- frame, tabs, links, close ----

TEST_F(HomeWindow, FrameAndPagesAreLaidOutInTwips)
{
    load();
    EXPECT_EQ(m_window->size(), QSize(1024, 600));
    EXPECT_TRUE(m_window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(m_window->windowTitle(), u("晴川中学信息技术考试练习系统"));
    EXPECT_EQ(button("LblTop", 2)->geometry(), QRect(429, 132, 108, 41));
    EXPECT_EQ(button("LblTop", 0)->Caption(), u("首  页"));
    EXPECT_EQ(button("LblTop1", 3)->geometry(), QRect(19, 452, 191, 44));
    EXPECT_EQ(find(u("PicKaCH"))->geometry(), QRect(244, 199, 761, 361));
    EXPECT_EQ(find(u("LblClose"))->geometry(), QRect(996, 6, 22, 22));
    EXPECT_EQ(find(u("lblMove"))->geometry(), QRect(0, 0, 1024, 89));
    EXPECT_EQ(find(u("LblWeb_1"))->parentWidget(), find(u("PicShouYe")));
    EXPECT_EQ(find(u("LblWeb_1"))->geometry(), QRect(240, 256, 97, 25));
    EXPECT_EQ(find(u("LblWeb_4"))->parentWidget(), m_window.data());

    const QWidget *copyRight = find(u("LblCopyRight"));
    EXPECT_EQ(copyRight->geometry().right() + 1, 1024 - 60) << "right-aligned 900 twips from the edge";
    EXPECT_EQ(find(u("LblVer"))->y(), copyRight->y());
    EXPECT_EQ(find(u("LblVer"))->x(), 16);
}

TEST_F(HomeWindow, LabelsShowTheirDataAsPlainText)
{
    load();
    const QLabel *news = find<QLabel>(u("LblNewInfo"));
    EXPECT_EQ(news->textFormat(), Qt::PlainText);
    EXPECT_EQ(news->text(), u("<b>新版题库</b>"));
    EXPECT_EQ(news->palette().color(QPalette::WindowText), QColor(0, 133, 208));
    EXPECT_EQ(find<QLabel>(u("LblVer"))->text(), u("   题库版本：2026.0.0.1"));
    EXPECT_EQ(find<QLabel>(u("LblCopyRight"))->text(), u("晴川中学         电话：0571-80000000         QQ：800000001"));
    EXPECT_EQ(find<QLabel>(u("TxtJiBie"))->text(), u("初中"));
    EXPECT_EQ(find<QLabel>(u("TxtDiQu"))->text(), u("晴川市 2026"));
    EXPECT_EQ(ThemeColor, 0xD08500);
    EXPECT_EQ(SepChar, u("◎"));
    EXPECT_EQ(BtnFontName, u("宋体"));
    EXPECT_EQ(m_window->PaperCount, 8);
    EXPECT_EQ(m_window->UnitCount, 6);
}

TEST_F(HomeWindow, LoadShowsTheHomePageWithNoTabDisabled)
{
    load();
    EXPECT_EQ(pagesShown(), (QList<bool>{true, false, false, false, false}));
    EXPECT_EQ(tabsEnabled(), (QList<bool>{true, true, true, true, true}));
    click(button("LblTop", 0));
    EXPECT_EQ(tabsEnabled(), (QList<bool>{false, true, true, true, true}));
    EXPECT_EQ(pagesShown(), (QList<bool>{true, false, false, false, false}));
}

struct TabCase
{
    std::string name;
    const char *control;
    int index;
    int page;
};

class HomeTabs : public HomeWindow, public ::testing::WithParamInterface<TabCase>
{};

TEST_P(HomeTabs, EachTabOpensItsPage)
{
    const TabCase &c = GetParam();
    load();
    click(button("LblTop", 4)); // start somewhere else
    click(button(c.control, c.index));
    QList<bool> shown(5, false);
    shown[c.page] = true;
    QList<bool> enabled(5, true);
    enabled[c.page] = false;
    EXPECT_EQ(pagesShown(), shown);
    EXPECT_EQ(tabsEnabled(), enabled);
}

INSTANTIATE_TEST_SUITE_P(Tabs, HomeTabs,
                         ::testing::Values(TabCase{"home", "LblTop", 0, 0}, TabCase{"units", "LblTop", 1, 1},
                                           TabCase{"papers", "LblTop", 2, 2}, TabCase{"support", "LblTop", 3, 3},
                                           TabCase{"settings", "LblTop", 4, 4},
                                           TabCase{"shortcutUnits", "LblTop1", 1, 1},
                                           TabCase{"shortcutPapers", "LblTop1", 2, 2}),
                         CaseName());

TEST_F(HomeWindow, ThirdShortcutAsksForTheRandomPaper)
{
    // No paper list here: the launch refuses, and its message says which
    // paper was asked for.
    load();
    click(button("LblTop1", 3));
    ASSERT_EQ(m_prompt.asked.size(), 1);
    EXPECT_EQ(m_prompt.asked.first().text, u("试卷列表中没有可以抽取的试卷，不能开始随机试卷。"));
    EXPECT_EQ(pagesShown(), (QList<bool>{true, false, false, false, false})) << "no page switch";
    EXPECT_TRUE(m_window->isVisible()) << "a refused launch leaves the home window standing";
}

TEST_F(HomeWindow, VersionAndRegionAskForTheirWindows)
{
    load();
    QList<windows::Window> opened;
    for (const windows::Window window :
         {windows::Window::About, windows::Window::AboutModal, windows::Window::Update, windows::Window::UpdateCheck})
        windows::setOpener(window, [&opened, window](const windows::Opening &) { opened.append(window); });
    click(find(u("LblVer")));
    click(find(u("TxtDiQu")));
    EXPECT_EQ(opened, (QList<windows::Window>{windows::Window::About, windows::Window::Update}));
    EXPECT_TRUE(m_window->isVisible()) << "the home window stays";
}

struct LinkCase
{
    std::string name;
    int spot;
    int entry;
};

class HomeLinks : public HomeWindow, public ::testing::WithParamInterface<LinkCase>
{};

TEST_P(HomeLinks, HotSpotOpensItsProductLine)
{
    load();
    click(m_window->findChild<QLabel *>(u("LblWeb_") + QString::number(GetParam().spot)));
    ASSERT_EQ(m_launcher.opened.size(), 1);
    EXPECT_EQ(m_launcher.opened.first(), QUrl(ProInfo[GetParam().entry]));
}

INSTANTIATE_TEST_SUITE_P(Spots, HomeLinks,
                         ::testing::Values(LinkCase{"site", 0, 1}, LinkCase{"news", 1, 2}, LinkCase{"help", 2, 3},
                                           LinkCase{"contact", 3, 4}, LinkCase{"bottomContact", 4, 4},
                                           LinkCase{"bottomHelp", 5, 3}),
                         CaseName());

TEST_F(HomeWindow, ALinkThatIsNotAWebAddressIsNotOpened)
{
    ProInfo[1] = u("/usr/bin/xterm");
    ProInfo[2] = u("file:///etc/passwd");
    load();
    click(find(u("LblWeb_0")));
    click(find(u("LblWeb_1")));
    EXPECT_TRUE(m_launcher.opened.isEmpty());
    EXPECT_TRUE(m_launcher.started.isEmpty());
}

TEST_F(HomeWindow, ALinkTheDesktopCannotOpenIsToldInABox)
{
    m_launcher.setResult(false);
    load();
    click(find(u("LblWeb_0")));
    ASSERT_EQ(m_launcher.opened.size(), 1);
    ASSERT_EQ(m_prompt.asked.size(), 1);
    EXPECT_TRUE(m_prompt.asked.first().text.contains(ProInfo[1].trimmed()))
        << m_prompt.asked.first().text.toStdString();
    EXPECT_TRUE(m_prompt.asked.first().text.contains(u("没有设置打开网页的程序")));
    EXPECT_TRUE(m_prompt.asked.first().ownBox);
}

TEST_F(HomeWindow, ARefusedLinkShowsNoBox)
{
    ProInfo[1] = u("/usr/bin/xterm");
    load();
    click(find(u("LblWeb_0")));
    EXPECT_TRUE(m_launcher.opened.isEmpty());
    EXPECT_TRUE(m_prompt.asked.isEmpty());
}

TEST_F(HomeWindow, CloseAsksAndEndsOnlyOnYes)
{
    load();
    m_prompt.setAnswers({Answer::No, Answer::Closed, Answer::Yes});
    click(find(u("LblClose")));
    click(find(u("LblClose")));
    EXPECT_EQ(m_ends, 0);
    EXPECT_TRUE(m_window->isVisible());
    click(find(u("LblClose")));
    EXPECT_EQ(m_ends, 1);

    ASSERT_EQ(m_prompt.asked.size(), 3);
    const auto &q = m_prompt.asked.first();
    EXPECT_TRUE(q.ownBox);
    EXPECT_EQ(q.style, 2);
    EXPECT_EQ(q.title, u("考试系统提示"));
    EXPECT_EQ(q.text, u("确实要退出考试系统吗？"));
}

TEST_F(HomeWindow, AWindowManagerCloseAsksTheSameQuestion)
{
    load();
    m_prompt.setAnswers({Answer::No});
    // As the window manager's close arrives: a spontaneous event.
    QCloseEvent refused;
    QSpontaneKeyEvent::setSpontaneous(&refused);
    qApp->notify(m_window.data(), &refused);
    EXPECT_FALSE(refused.isAccepted());
    EXPECT_TRUE(m_window->isVisible());
    EXPECT_EQ(m_ends, 0);
    EXPECT_EQ(m_prompt.asked.size(), 1);

    m_window->close();
    EXPECT_EQ(m_prompt.asked.size(), 1) << "the program's own close asks nothing";
}

TEST_F(HomeWindow, LeftDragOnTheBannerMovesTheWindow)
{
    load();
    QWidget *band = find(u("lblMove"));
    const QPoint start = m_window->pos();
    const QPoint grip = band->mapToGlobal(QPoint(300, 20));
    const auto send = [band](QEvent::Type type, Qt::MouseButton button, QPoint global) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, band->mapFromGlobal(global), global, button, held, Qt::NoModifier);
        QApplication::sendEvent(band, &event);
    };
    send(QEvent::MouseButtonPress, Qt::LeftButton, grip);
    send(QEvent::MouseMove, Qt::LeftButton, grip + QPoint(40, 25));
    send(QEvent::MouseButtonRelease, Qt::LeftButton, grip + QPoint(40, 25));
    EXPECT_EQ(m_window->pos(), start + QPoint(40, 25));
    send(QEvent::MouseButtonPress, Qt::RightButton, grip);
    send(QEvent::MouseMove, Qt::RightButton, grip + QPoint(90, 90));
    EXPECT_EQ(m_window->pos(), start + QPoint(40, 25)) << "only the left button drags";
}

TEST_F(HomeWindow, IntroductionIsDrawnCharacterByCharacter)
{
    load();
    auto *page = find<PicturePage>(u("PicShouYe"));
    const QList<PlacedCharacter> &drawn = page->drawnText();
    ASSERT_EQ(drawn.size(), 3);
    EXPECT_EQ(drawn.at(0), (PlacedCharacter{U'A', 705, 210}));
    EXPECT_EQ(drawn.at(2), (PlacedCharacter{U'汉', 705, 540}));

    // Dark pixels where the first character stands: 705 and 210 twips.
    const QImage shot = page->grab().toImage();
    bool inked = false;
    for (int y = 14; y < 36 && !inked; ++y)
        for (int x = 47; x < 57 && !inked; ++x)
            inked = shot.pixelColor(x, y).lightness() < 128;
    EXPECT_TRUE(inked);
}

// ---- unit practice page ----

TEST_F(HomeWindow, UnitTabsFromUnitCountOnAreHidden)
{
    writeData("288891.rar", "0805");
    load();
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(button("LblUnitCap", i)->isVisibleTo(find(u("PicTiKu"))), i < 5) << i;
    EXPECT_EQ(button("LblUnitCap", 2)->Caption(), u("Windows操作"));
    EXPECT_EQ(button("LblUnitCap", 3)->geometry(), QRect(30, 176, 159, 30));
    EXPECT_EQ(button("LblUnitBT", 9)->geometry(), QRect(284, 175, 60, 26));
    EXPECT_EQ(button("LblUnitBT", 9)->Caption(), u("第10题"));
}

TEST_F(HomeWindow, SelectedUnitShowsItsItemsColouredByResult)
{
    m_program.write(u("ksdata/288801.rar"), "RBFXr\r\n");
    m_program.write(u("ksdata/288802.rar"), "RRR\r\n");
    load();
    EXPECT_EQ(CurUnit, 0);
    EXPECT_FALSE(button("LblUnitCap", 0)->isEnabled());
    EXPECT_EQ(find<QLabel>(u("LblUnitCaption"))->text(), u("单项选择"));
    const quint32 expected[] = {0x85AC17, 0xEAD885, 0x666666, 0x666666, 0x666666, 0x666666};
    for (int j = 0; j < 6; ++j)
        EXPECT_EQ(button("LblUnitBT", j)->ForeColor(), expected[j]) << j;
    const QWidget *page = find(u("PicTiKu"));
    for (int j = 0; j < 30; ++j)
        EXPECT_EQ(button("LblUnitBT", j)->isVisibleTo(page), j < 10) << j;

    // Unit 1 is all right; unit 0's unknown letter must not keep its green.
    click(button("LblUnitCap", 1));
    click(button("LblUnitCap", 0));
    EXPECT_EQ(button("LblUnitBT", 3)->ForeColor(), 0x666666u);

    click(button("LblUnitCap", 2));
    EXPECT_EQ(CurUnit, 2);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(button("LblUnitCap", i)->isEnabled(), i != 2) << i;
    for (int j = 0; j < 30; ++j)
        EXPECT_EQ(button("LblUnitBT", j)->isVisibleTo(page), j < 3) << j;
}

TEST_F(HomeWindow, ResultFilesAreNormalisedWithCrLf)
{
    m_program.write(u("ksdata/288801.rar"), "  RRB  \r\n");
    load();
    EXPECT_EQ(m_program.read(u("ksdata/288801.rar")), QByteArray("RRBFFFFFFF\r\n"));
    EXPECT_EQ(m_program.read(u("ksdata/288802.rar")), QByteArray("FFFF\r\n"));
    EXPECT_EQ(m_program.read(u("ksdata/288806.rar")), QByteArray("FF\r\n"));
    EXPECT_FALSE(QFileInfo::exists(m_program.file(u("ksdata/2888.rar"))));
}

TEST_F(HomeWindow, SelectedUnitIsKeptOnAVisibleTab)
{
    writeData("288891.rar", "0803");
    CurUnit = 6;
    load();
    EXPECT_EQ(CurUnit, 2);
    EXPECT_FALSE(button("LblUnitCap", 2)->isEnabled());
    EXPECT_TRUE(button("LblUnitCap", 2)->isVisibleTo(find(u("PicTiKu"))));
}

TEST_F(HomeWindow, ItemButtonsStopAtThirty)
{
    writeData("288880.rar", "A04501001单项选择");
    load();
    const QWidget *page = find(u("PicTiKu"));
    for (int j = 0; j < 30; ++j)
        EXPECT_TRUE(button("LblUnitBT", j)->isVisibleTo(page)) << j;
    EXPECT_EQ(UnitInfo(0, Results).size(), 30);
}

TEST_F(HomeWindow, ItemButtonAsksForItsItem)
{
    QStringList captions;
    windows::setOpener(windows::Window::Select,
                       [&captions](const windows::Opening &opening) { captions.append(opening.caption); });
    load();
    click(button("LblTop", 1));
    click(button("LblUnitBT", 4));
    EXPECT_EQ(captions, QStringList{u("单项选择[5]")});
    EXPECT_EQ(CurPaper, 4);
}

// ---- mock-exam page ----

struct PaperCase
{
    std::string name;
    const char *counts;
    int shown;
};

class HomePapers : public HomeWindow, public ::testing::WithParamInterface<PaperCase>
{};

TEST_P(HomePapers, ButtonsBelowThePaperCountShow)
{
    writeData("288891.rar", GetParam().counts);
    m_program.write(u("ksdata/288011.rar"), "78\r\n85\r\n81\r\n");
    m_program.write(u("ksdata/288000.rar"), "50\r\n\r\n   \r\n58.7\r\n");
    load();
    const QWidget *page = find(u("PicKaCH"));
    for (int i = 0; i < 33; ++i)
        EXPECT_EQ(button("LblKaoCap", i)->isVisibleTo(page), i < GetParam().shown) << i;
    // Captions are made whether or not the button shows.
    EXPECT_EQ(button("LblKaoCap", 0)->Caption(), u("第 1套  2次 最高 58.7分"));
    EXPECT_EQ(button("LblKaoCap", 11)->Caption(), u("第12套  3次 最高 85.0分"));
    EXPECT_EQ(button("LblKaoCap", 31)->Caption(), u("第32套  0次 最高  0.0分"));
    EXPECT_EQ(button("LblKaoCap", 9)->geometry(), QRect(206, 114, 170, 30));
    EXPECT_EQ(button("LblKaoCap", 9)->ForeColor(), 0xC26F14u);
}

INSTANTIATE_TEST_SUITE_P(Counts, HomePapers,
                         ::testing::Values(PaperCase{"none", "0006", 0}, PaperCase{"eight", "0806", 8},
                                           PaperCase{"forty", "4006", 32}),
                         CaseName());

TEST_F(HomeWindow, PaperButtonAsksForItsPaper)
{
    // No paper list here: the refusal names the paper asked for.
    load();
    click(button("LblTop", 2));
    click(button("LblKaoCap", 5));
    ASSERT_EQ(m_prompt.asked.size(), 1);
    EXPECT_EQ(m_prompt.asked.first().text, u("试卷列表中没有第6套试卷，不能开始这套试卷。"));
}

// ---- settings and support pages ----

class HomeSettings : public HomeWindow
{
protected:
    void SetUp() override
    {
        HomeWindow::SetUp();
        m_program.write(u("ksdata/288891.rar"), platform::text::encode(m_old) + "\r\n");
    }
    QLineEdit *box() const { return find<QLineEdit>(u("TxtKSPath")); }
    QString label() const { return find<QLabel>(u("LblKSPath"))->text(); }
    QByteArray setting() const { return m_program.read(u("ksdata/288891.rar")); }
    void type(const QString &text) const
    {
        box()->clear();
        QTest::keyClicks(box(), text);
    }

    QString m_old = u(" /old/Answer ");
};

TEST_F(HomeSettings, LoadShowsTheStoredFolderTrimmed)
{
    load();
    EXPECT_EQ(KsPath, u("/old/Answer"));
    EXPECT_EQ(label(), u("/old/Answer"));
    EXPECT_EQ(box()->text(), u("/old/Answer"));
    EXPECT_FALSE(box()->isEnabled());
    EXPECT_EQ(button("LblSet", 1)->Caption(), u("使用我的文档文件夹"));
    EXPECT_EQ(button("LblSet", 3)->geometry(), QRect(390, 308, 138, 35));
    EXPECT_EQ(button("LblSet", 2)->geometry(), QRect(496, 259, 195, 28));
}

TEST_F(HomeSettings, AWindowsSettingReadsAsTheDefault)
{
    m_program.write(u("ksdata/288891.rar"), "C:\\Answer\r\n");
    load();
    EXPECT_EQ(KsPath, m_home.path() + u("/Answer"));
}

TEST_F(HomeSettings, ReadyChoicesOnlyPropose)
{
    load();
    click(button("LblSet", 2));
    EXPECT_TRUE(box()->isEnabled());
    click(button("LblSet", 0));
    EXPECT_FALSE(box()->isEnabled());
    EXPECT_EQ(box()->text(), m_home.path() + u("/Answer"));
    click(button("LblSet", 1));
    EXPECT_EQ(box()->text(), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + u("/Answer"));
    EXPECT_FALSE(box()->isEnabled());
    EXPECT_EQ(KsPath, u("/old/Answer"));
    EXPECT_EQ(setting(), platform::text::encode(m_old) + "\r\n");
    EXPECT_TRUE(m_prompt.asked.isEmpty());
}

TEST_F(HomeSettings, CancelRevertsAndGoesHome)
{
    load();
    click(button("LblTop", 4));
    click(button("LblSet", 1));
    click(button("LblSet", 4));
    EXPECT_EQ(box()->text(), u("/old/Answer"));
    EXPECT_EQ(pagesShown(), (QList<bool>{true, false, false, false, false}));
    EXPECT_FALSE(button("LblTop", 0)->isEnabled());
}

TEST_F(HomeSettings, ApplyWithYesSavesEmptiesAndShows)
{
    const QString folder = m_home.file(u("exam/A"));
    m_home.write(u("exam/A/old.txt"), "old");
    m_home.write(u("exam/A/.exampad-answer"), "");
    load();
    m_prompt.setAnswers({Answer::Yes});
    click(button("LblSet", 2));
    type(u("  ") + folder + u("  "));
    click(button("LblSet", 3));

    ASSERT_EQ(m_prompt.asked.size(), 1);
    EXPECT_EQ(m_prompt.asked.first().style, 2);
    EXPECT_EQ(m_prompt.asked.first().title, u("更改考生文件夹"));
    EXPECT_EQ(m_prompt.asked.first().text,
              u("注意：更改文件夹，会造成您新文件夹“%1”中的内容被清除\r\n您确定要更改考生文件夹吗？").arg(folder));
    EXPECT_EQ(KsPath, folder);
    EXPECT_EQ(label(), folder);
    EXPECT_EQ(setting(), platform::text::encode(folder) + "\r\n");
    EXPECT_EQ(listing(folder), QStringList{u(".exampad-answer")});
    EXPECT_FALSE(box()->isEnabled());
}

TEST_F(HomeSettings, ApplyWithNoChangesNothing)
{
    load();
    m_prompt.setAnswers({Answer::No});
    click(button("LblSet", 0));
    click(button("LblSet", 3));
    EXPECT_EQ(m_prompt.asked.size(), 1);
    EXPECT_EQ(KsPath, u("/old/Answer"));
    EXPECT_EQ(label(), u("/old/Answer"));
    EXPECT_EQ(box()->text(), m_home.path() + u("/Answer")) << "the proposal stays";
    EXPECT_EQ(setting(), platform::text::encode(m_old) + "\r\n");
    EXPECT_FALSE(QFileInfo::exists(m_home.file(u("Answer"))));
}

struct RefusedCase
{
    std::string name;
    // "~" stands for the home folder, "@" for the data folder.
    const char *typed;
};

class HomeSettingsRefused : public HomeSettings, public ::testing::WithParamInterface<RefusedCase>
{};

// Refused before any question: nobody confirms what cannot be done.
TEST_P(HomeSettingsRefused, SaysWhyAndChangesNothing)
{
    m_home.write(u("notes.txt"), "mine");
    m_home.write(u("projects/main.cpp"), "int main() {}");
    QString typed = u(GetParam().typed);
    typed.replace(u("~"), m_home.path());
    typed.replace(u("@"), m_program.file(u("exdata")));
    load();
    m_prompt.setAnswers({Answer::Ok});
    click(button("LblSet", 2));
    type(typed);
    click(button("LblSet", 3));

    ASSERT_EQ(m_prompt.asked.size(), 1);
    EXPECT_EQ(m_prompt.asked.at(0).style, 3);
    EXPECT_EQ(m_prompt.asked.at(0).title, u("更改考生文件夹"));
    EXPECT_FALSE(m_prompt.asked.at(0).text.isEmpty());
    EXPECT_EQ(m_home.read(u("projects/main.cpp")), QByteArray("int main() {}"));
    EXPECT_EQ(KsPath, u("/old/Answer"));
    EXPECT_EQ(label(), u("/old/Answer"));
    EXPECT_EQ(setting(), platform::text::encode(m_old) + "\r\n");
    EXPECT_EQ(m_home.read(u("notes.txt")), QByteArray("mine"));
    EXPECT_TRUE(QFileInfo::exists(m_program.file(u("exdata/288880.rar"))));
}

INSTANTIATE_TEST_SUITE_P(Folders, HomeSettingsRefused,
                         ::testing::Values(RefusedCase{"empty", ""}, RefusedCase{"root", "/"}, RefusedCase{"home", "~"},
                                           RefusedCase{"relative", "Answer"}, RefusedCase{"dataFolder", "@"},
                                           RefusedCase{"folderWithOthersFiles", "~/projects"}),
                         CaseName());

TEST_F(HomeSettings, SupportButtonsOpenThePageAndTheManual)
{
    const QString manual = m_program.write(u("模拟考试系统说明.doc"), "doc");
    load();
    click(button("LblTop", 3));
    click(button("LblJiShu", 0));
    click(button("LblJiShu", 1));
    ASSERT_EQ(m_launcher.opened.size(), 2);
    EXPECT_EQ(m_launcher.opened.at(0), QUrl(softwarePageAddress()));
    EXPECT_EQ(m_launcher.opened.at(1), QUrl::fromLocalFile(manual));
    EXPECT_EQ(button("LblJiShu", 1)->geometry(), QRect(552, 308, 138, 35));
}

struct SupportFailure
{
    std::string name;
    int button;
    bool manualThere;
    const char *says;
};

class SupportButtonFails : public HomeSettings, public ::testing::WithParamInterface<SupportFailure>
{};

// The desktop has no program for the page or the manual, or the manual is
// not there: the student is told instead of seeing nothing happen.
TEST_P(SupportButtonFails, ToldInABox)
{
    const SupportFailure &c = GetParam();
    const QString manual =
        c.manualThere ? m_program.write(u("模拟考试系统说明.doc"), "doc") : m_program.file(u("模拟考试系统说明.doc"));
    m_launcher.setResult(false);
    load();
    click(button("LblTop", 3));
    click(button("LblJiShu", c.button));
    ASSERT_EQ(m_prompt.asked.size(), 1);
    const QString text = m_prompt.asked.first().text;
    EXPECT_TRUE(text.contains(u(c.says))) << text.toStdString();
    EXPECT_TRUE(text.contains(c.button == 0 ? softwarePageAddress() : manual)) << text.toStdString();
    EXPECT_EQ(m_prompt.asked.first().title, u("考试系统提示"));
}

INSTANTIATE_TEST_SUITE_P(Cases, SupportButtonFails,
                         ::testing::Values(SupportFailure{"downloadPage", 0, true, "没有设置打开网页的程序"},
                                           SupportFailure{"manualWithoutProgram", 1, true,
                                                          "没有设置打开这类文件的程序"},
                                           SupportFailure{"manualMissing", 1, false, "找不到文件"}),
                         CaseName());

struct OpenerExit
{
    std::string name;
    int button;
    int exitStatus;
    const char *says; // "" no box
};

class SupportOpener : public HomeSettings, public ::testing::WithParamInterface<OpenerExit>
{};

// Through the desktop's opener, whose answer comes after the click: its exit
// status decides the box, and the window does not wait for it.
TEST_P(SupportOpener, ItsExitStatusIsToldInABox)
{
    const OpenerExit &c = GetParam();
    m_program.write(u("模拟考试系统说明.doc"), "doc");
    TempFolder helper;
    const QString opener = helper.write(u("opener"), QStringLiteral("#!/bin/sh\nexit %1\n").arg(c.exitStatus).toUtf8());
    QFile::setPermissions(opener, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    platform::shell::OpenerLauncher launcher(opener);
    ScopedLauncher scoped(launcher);
    load();
    click(button("LblTop", 3));
    click(button("LblJiShu", c.button));
    EXPECT_TRUE(m_prompt.asked.isEmpty()) << "the click does not wait for the opener";
    if (!*c.says) {
        QTest::qWait(300);
        EXPECT_TRUE(m_prompt.asked.isEmpty());
        return;
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_prompt.asked.isEmpty(); }, 10000));
    EXPECT_TRUE(m_prompt.asked.first().text.contains(u(c.says))) << m_prompt.asked.first().text.toStdString();
    EXPECT_EQ(m_prompt.asked.first().title, u("考试系统提示"));
}

INSTANTIATE_TEST_SUITE_P(Cases, SupportOpener,
                         ::testing::Values(OpenerExit{"pageNoBrowser", 0, 3, "没有设置打开网页的程序"},
                                           OpenerExit{"pageBrowserFailed", 0, 4, "打开网页的程序没能打开它"},
                                           OpenerExit{"pageOpened", 0, 0, ""},
                                           OpenerExit{"manualNoViewer", 1, 3, "没有设置打开这类文件的程序"},
                                           OpenerExit{"manualGoneMeanwhile", 1, 2, "找不到文件"},
                                           OpenerExit{"manualViewerFailed", 1, 4, "打开这类文件的程序没能打开它"}),
                         CaseName());

} // namespace
