/*
 * Drives the program through its real windows, starting from data files written into an installed
 * program folder. The window openers are replaced so that the practice windows and the returning
 * home window are shown directly. Each test clicks from the home window into an item, practises it
 * correctly and leaves. It then checks the result line written under ksdata, and that the reopened
 * home window shows the unit page with the item painted green once its timer has stopped.
 */
#include "exampad/exam/FrmSelect.h"
#include "exampad/exam/FrmType.h"
#include "exampad/home/FrmFengHB.h"
#include "exampad/home/tests/InstalledProgram.h"
#include "exampad/shared/GlobalState.h"
#include "exampad/shared/Windows.h"
#include "exampad/shared/mavoButton.h"
#include "platform/text/TextFile.h"
#include "testing/RecordingLauncher.h"
#include "testing/ScriptedPrompt.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

using namespace exampad;
using windows::Window;
using PromptAnswer = platform::prompt::Answer;

namespace {

// From the home window's item button through the practice window and back
// to the unit page, which shows the item's new result colour.
class PracticeRoundTrip : public InstalledProgram
{
protected:
    void SetUp() override
    {
        InstalledProgram::SetUp();
        writeData("288891.rar", {u("0102")});
        writeData("288880.rar", {u("A00200201单项选择"), u("Z00200103汉字录入")});
        QStringList choice;
        for (int n = 1; n <= 4; ++n)
            choice << u("C题") + QString::number(n) << u("甲") << u("乙") << u("丙") << u("丁");
        writeData("300100.rar", choice);
        writeData("300099.rar", {u("第一段"), u("第二段")});

        // The home opener keeps the new window in m_home2 and runs its timer at 1 ms, so the check
        // can wait for that timer to finish.
        windows::setOpener(Window::Select, [](const QString &caption) { showSelectWindow(caption); });
        windows::setOpener(Window::Type, [](const QString &caption) { showTypeWindow(caption); });
        windows::setOpener(Window::Home, [this](const QString &) {
            m_home2 = showHomeWindow();
            ASSERT_TRUE(m_home2);
            m_home2->Timer1.setInterval(1);
            m_home2->Timer1.start();
        });
    }

    static mavoButton *button(QWidget *window, const char *name, int index)
    {
        return window->findChild<mavoButton *>(u(name) + u("_") + QString::number(index));
    }
    static void click(QWidget *widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(3, 3)); }
    template <typename T> static T *openWindow()
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *found = qobject_cast<T *>(widget); found && found->isVisible())
                return found;
        }
        return nullptr;
    }
    void startItem(int unit, int item)
    {
        auto *home = showHomeWindow();
        ASSERT_TRUE(home);
        click(button(home, "LblTop", 1));
        click(button(home, "LblUnitCap", unit));
        click(button(home, "LblUnitBT", item));
        // Deletes now any widget the clicks scheduled for deferred deletion, so it is gone before
        // openWindow searches the top-level widgets.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void expectUnitPageWithGreenItem(int unit, int item)
    {
        ASSERT_TRUE(m_home2);
        // QTRY_VERIFY keeps the event loop running until the timer is no longer active, and only
        // then is the page checked.
        QTRY_VERIFY(!m_home2->Timer1.isActive());
        EXPECT_TRUE(m_home2->findChild<QWidget *>(u("PicTiKu"))->isVisible());
        EXPECT_FALSE(button(m_home2, "LblUnitCap", unit)->isEnabled());
        EXPECT_EQ(button(m_home2, "LblUnitBT", item)->ForeColor(), 0x85AC17u);
    }

    QPointer<FrmFengHB> m_home2;
    // Declared before its scoped guard, so the prompt is built first and destroyed last. The same
    // holds for the launcher.
    ScriptedPrompt m_prompt;
    ScopedPrompt m_scopedPrompt{m_prompt};
    RecordingLauncher m_launcher;
    ScopedLauncher m_scopedLauncher{m_launcher};
};

TEST_F(PracticeRoundTrip, ChoiceItemAnsweredRightTurnsGreen)
{
    startItem(0, 1);
    FrmSelect *window = openWindow<FrmSelect>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->caption(), u("单项选择[2]"));
    // Item 2 holds questions 3 and 4, both answered C.
    window->CmdSel_Click(103);
    // 103 is the C answer button and 2 is the window's second question button, so question 4 is
    // answered C as well.
    window->CmdSel_Click(2);
    window->CmdSel_Click(103);
    window->CmdSel_Click(FrmSelect::Exit);
    // Unit 0's line now holds R for item 1.
    EXPECT_EQ(m_program.read(u("ksdata/288801.rar")), QByteArray("FR\r\n"));
    expectUnitPageWithGreenItem(0, 1);
}

TEST_F(PracticeRoundTrip, TypingItemTypedRightTurnsGreen)
{
    startItem(1, 0);
    FrmType *window = openWindow<FrmType>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->caption(), u("汉字录入[1]"));
    window->LlbSel_Click(0);
    window->findChild<QPlainTextEdit *>(u("TxtKsZI"))->insertPlainText(u("第一段"));
    // Finishing asks a question first, and the scripted Yes lets it go on.
    m_prompt.setNextAnswer(PromptAnswer::Yes);
    window->LlbSel_Click(2);
    EXPECT_EQ(m_program.read(u("ksdata/288803.rar")), QByteArray("RF\r\n"));
    expectUnitPageWithGreenItem(1, 0);
}

} // namespace
