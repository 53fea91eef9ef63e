#include "exampad/home/FrmFengHB.h"

#include "InstalledProgram.h"
#include "exampad/home/Launch.h"
#include "exampad/shared/GlobalState.h"
#include "exampad/shared/Windows.h"
#include "exampad/shared/mavoButton.h"
#include "platform/text/TextFile.h"
#include "testing/RecordingLauncher.h"
#include "testing/ScriptedPrompt.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <string>

using namespace exampad;
using windows::Window;

namespace {

// The home window's buttons start papers and items and hand over to the
// window the launch names; its timer brings the student back.
class LaunchWindow : public InstalledProgram
{
protected:
    void SetUp() override
    {
        InstalledProgram::SetUp();
        writeData("288891.rar", {u("0304")});
        writeData("288880.rar",
                  {u("A00201001单项选择"), u("C00201002判断题"), u("Z00100103汉字录入"), u("W00100104Word操作")});
        QStringList choice;
        for (int n = 1; n <= 4; ++n)
            choice << u("A题") + QString::number(n) << u("甲") << u("乙") << u("丙") << u("丁");
        writeData("300100.rar", choice);
        writeData("300103.rar", {u("T对1"), u("F错2")});
        writeData("300099.rar", {u("打字")});
        writeData("288870.rar", {u("AAZ"), u("22A"), u("001002001"), u("003004001")});
        for (const Window window : {Window::Exam, Window::Select, Window::Type})
            windows::setOpener(window, [this, window](const windows::Opening &opening) {
                m_opened.append({window, opening.caption});
            });
    }

    void TearDown() override
    {
        delete m_window.data();
        InstalledProgram::TearDown();
    }

    FrmFengHB *load()
    {
        m_window = new FrmFengHB;
        EXPECT_EQ(m_window->Form_Load(), FrmFengHB::LoadStatus::Ready);
        m_window->show();
        return m_window;
    }
    mavoButton *button(const char *name, int index) const
    {
        return m_window->findChild<mavoButton *>(u(name) + u("_") + QString::number(index));
    }
    static void click(QWidget *widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(2, 2)); }
    QList<bool> pagesShown() const
    {
        QList<bool> shown;
        for (const char *page : {"PicShouYe", "PicTiKu", "PicKaCH", "PicJiShu", "PicSet"})
            shown.append(m_window->findChild<QWidget *>(u(page))->isVisible());
        return shown;
    }

    struct Opened
    {
        Window window;
        QString caption;
    };

    QPointer<FrmFengHB> m_window;
    QList<Opened> m_opened;
    ScriptedPrompt m_prompt;
    ScopedPrompt m_scopedPrompt{m_prompt};
    RecordingLauncher m_launcher;
    ScopedLauncher m_scopedLauncher{m_launcher};
};

TEST_F(LaunchWindow, PaperButtonOpensTheExamWindowAndUnloadsHome)
{
    load();
    click(button("LblTop", 2));
    click(button("LblKaoCap", 1));
    ASSERT_EQ(m_opened.size(), 1);
    EXPECT_EQ(m_opened.first().window, Window::Exam);
    EXPECT_EQ(PaperName, u("模拟考场_2"));
    EXPECT_EQ(TiCount, 3);
    EXPECT_EQ(ShiTi(2, Text).left(3), u("题4◎"));
    EXPECT_TRUE(m_prompt.asked.isEmpty());
    EXPECT_FALSE(m_window->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(m_window.isNull()) << "unloaded";
}

TEST_F(LaunchWindow, MissingPaperLineIsRefusedWithANotice)
{
    writeData("288891.rar", {u("0804")});
    load();
    click(button("LblTop", 2));
    click(button("LblKaoCap", 5));
    EXPECT_TRUE(m_opened.isEmpty());
    ASSERT_EQ(m_prompt.asked.size(), 1);
    const auto &q = m_prompt.asked.first();
    EXPECT_TRUE(q.ownBox);
    EXPECT_EQ(q.style, 3);
    EXPECT_EQ(q.title, u("考试系统提示"));
    EXPECT_TRUE(q.text.contains(u("第6套"))) << q.text.toStdString();
    EXPECT_TRUE(m_window->isVisible()) << "the student stays on the page";
}

// A paper line naming a question the bank lacks still opens the paper, and
// the student is told first which question is empty.
TEST_F(LaunchWindow, QuestionsThatCannotBeLoadedAreNamedBeforeThePaperOpens)
{
    writeData("288870.rar", {u("AAZ"), u("22A"), u("001002001"), u("003004001"), u("003009002")});
    load();
    click(button("LblTop", 2));
    click(button("LblKaoCap", 2));
    ASSERT_EQ(m_opened.size(), 1);
    EXPECT_EQ(m_opened.first().window, Window::Exam);
    ASSERT_EQ(m_prompt.asked.size(), 1);
    EXPECT_EQ(m_prompt.asked.first().style, 3);
    EXPECT_EQ(m_prompt.asked.first().text, u("以下试题无法载入，将显示为空白：第2题、第3题。请老师检查题库文件。"));
    EXPECT_TRUE(ShiTi(2, Text).isEmpty());
}

TEST_F(LaunchWindow, RandomShortcutStartsThePaperThirtyThree)
{
    load();
    click(button("LblTop1", 3));
    ASSERT_EQ(m_opened.size(), 1);
    EXPECT_EQ(CurPaper, 32);
    EXPECT_EQ(PaperName, u("模拟考场_33"));
}

struct ItemCase
{
    std::string name;
    int unit;
    int item;
    Window window;
    const char *caption;
};

class LaunchItem : public LaunchWindow, public ::testing::WithParamInterface<ItemCase>
{};

TEST_P(LaunchItem, ItemButtonOpensItsPracticeWindow)
{
    const ItemCase &c = GetParam();
    load();
    click(button("LblTop", 1));
    click(button("LblUnitCap", c.unit));
    click(button("LblUnitBT", c.item));
    ASSERT_EQ(m_opened.size(), 1);
    EXPECT_EQ(m_opened.first().window, c.window);
    EXPECT_EQ(m_opened.first().caption, u(c.caption));
    EXPECT_EQ(PracticeMode, 20);
    EXPECT_EQ(CurUnit, c.unit);
    EXPECT_FALSE(m_window->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Cases, LaunchItem,
                         ::testing::Values(ItemCase{"choice", 0, 1, Window::Select, "单项选择[2]"},
                                           ItemCase{"trueFalse", 1, 0, Window::Select, "判断题[1]"},
                                           ItemCase{"typing", 2, 0, Window::Type, "汉字录入[1]"}),
                         CaseName());

TEST_F(LaunchWindow, OperationItemWithoutItsWindowLeavesHomeStanding)
{
    writeData("320101.rar", {u("MD@a"), u("****"), u("Word题")});
    load();
    click(button("LblTop", 1));
    click(button("LblUnitCap", 3));
    click(button("LblUnitBT", 0));
    EXPECT_TRUE(m_opened.isEmpty());
    EXPECT_TRUE(m_prompt.asked.isEmpty());
    EXPECT_TRUE(m_window->isVisible());
}

struct ReturnCase
{
    std::string name;
    qint16 page;
    qint16 unit;
    QList<bool> shown;
    bool unitTabTouched;
};

class ReturnTimer : public LaunchWindow, public ::testing::WithParamInterface<ReturnCase>
{};

TEST_P(ReturnTimer, OneTickReopensThePageAndStops)
{
    const ReturnCase &c = GetParam();
    load();
    // What a closing practice or exam window leaves behind.
    ReturnPage = c.page;
    CurUnit = c.unit;
    m_window->Timer1.setInterval(1);
    m_window->Timer1.start();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_window->Timer1.isActive(); }, 5000));
    EXPECT_EQ(pagesShown(), c.shown);
    // The unit tab the load selected (0) is disabled; another one only
    // when the timer clicked it.
    EXPECT_EQ(!button("LblUnitCap", c.unit)->isEnabled(), c.unitTabTouched || c.unit == 0);
    if (c.unitTabTouched) {
        EXPECT_TRUE(button("LblUnitCap", 0)->isEnabled());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ReturnTimer,
                         ::testing::Values(ReturnCase{"unitPractice", 1, 2, {false, true, false, false, false}, true},
                                           ReturnCase{"mockExams", 2, 2, {false, false, true, false, false}, false}),
                         CaseName());

TEST_F(LaunchWindow, ClosingPracticeWindowComesBackToItsUnit)
{
    // The program's own home opener, with the timer's interval shortened.
    QPointer<FrmFengHB> reopened;
    windows::setOpener(Window::Home, [&reopened](const windows::Opening &) {
        reopened = showHomeWindow();
        ASSERT_TRUE(reopened);
        reopened->Timer1.setInterval(1);
        reopened->Timer1.start();
    });
    load();
    click(button("LblTop", 1));
    click(button("LblUnitCap", 1));
    click(button("LblUnitBT", 1));
    ASSERT_EQ(m_opened.size(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(m_window.isNull());

    // The practice window leaves: the letter is "R" now.
    UnitInfo(CurUnit, Results) = u("FR");
    platform::text::writeLines(m_program.file(u("ksdata/288802.rar")), {u("FR")});
    ReturnPage = 1;
    windows::open(Window::Home);
    ASSERT_TRUE(reopened);
    m_window = reopened.data();
    ASSERT_TRUE(QTest::qWaitFor([&reopened] { return !reopened->Timer1.isActive(); }, 5000));
    EXPECT_EQ(pagesShown(), (QList<bool>{false, true, false, false, false}));
    EXPECT_FALSE(button("LblUnitCap", 1)->isEnabled());
    EXPECT_EQ(button("LblUnitBT", 1)->ForeColor(), 0x85AC17u) << "the item shows its result colour";
}

} // namespace
