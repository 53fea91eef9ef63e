/*
 * Drives the window openers the app installs through whole round trips: a practice item from the
 * home window and back to its unit page, and an exam paper through its question windows and out to
 * the mock-exam page. Each test writes its data files, clicks real buttons, and calls timers and
 * deferred deletes itself, so every step runs in order on the test thread. WiredProgram adds
 * homeBack, which every return to the home window goes through. The fixture's recorders and
 * scripted prompt are checked against what each step should ask, save or end.
 */
#include "HandOverFixture.h"
#include "exampad/exam/FrmSelect.h"
#include "exampad/exam/FrmType.h"
#include "exampad/home/FrmFengHB.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

using namespace exampad;
using PromptAnswer = platform::prompt::Answer;

namespace {

class WiredProgram : public HandOverFixture
{
protected:
    // The home window the wiring built when a window closed, its one-shot
    // timer run here to reopen the page the student came from.
    static FrmFengHB *homeBack()
    {
        // The first visible top-level home window; the windows that were closed were already
        // deleted by flushDeletes, so it is the one the wiring rebuilt.
        FrmFengHB *home = shown<FrmFengHB>();
        EXPECT_NE(home, nullptr) << "no home window came back";
        if (!home)
            return nullptr;
        // The tick is run directly so the page shows without waiting on the event loop; a timer
        // that is not active means nothing was scheduled to reopen the page.
        EXPECT_TRUE(home->Timer1.isActive());
        home->Timer1_Timer();
        return home;
    }
};

// ---- home -> practice -> home ----

// From the home window's item button through the practice window and back
// to the unit page, which shows the item's new result colour.
class PracticeRoundTrip : public WiredProgram
{
protected:
    void SetUp() override
    {
        WiredProgram::SetUp();
        writeData("288891.rar", {u("0102")});
        writeData("288880.rar", {u("A00200201单项选择"), u("Z00200103汉字录入")});
        QStringList choice;
        // Each of the four questions takes five lines, a stem and four options, so the file has 20
        // lines.
        for (int n = 1; n <= 4; ++n)
            choice << u("C题") + QString::number(n) << u("甲") << u("乙") << u("丙") << u("丁");
        writeData("300100.rar", choice);
        writeData("300099.rar", {u("第一段"), u("第二段")});
    }

    void startItem(int unit, int item)
    {
        auto *home = showHomeWindow();
        ASSERT_TRUE(home);
        // The same clicks as openFirstWordPracticeItem: the units page, then the unit, then the
        // item.
        click(button(home, "LblTop", 1));
        click(button(home, "LblUnitCap", unit));
        click(button(home, "LblUnitBT", item));
        // The item click closes the home window; its deferred delete runs here so shown finds the
        // practice window alone.
        flushDeletes();
    }
    void expectUnitPageWithGreenItem(int unit, int item)
    {
        FrmFengHB *home = homeBack();
        ASSERT_TRUE(home);
        EXPECT_TRUE(home->findChild<QWidget *>(u("PicTiKu"))->isVisible());
        // The selected unit's caption button is the disabled one.
        EXPECT_FALSE(button(home, "LblUnitCap", unit)->isEnabled());
        EXPECT_EQ(button(home, "LblUnitBT", item)->ForeColor(), 0x85AC17u);
    }
};

TEST_F(PracticeRoundTrip, ChoiceItemAnsweredRightTurnsGreen)
{
    // Item index 1 is the unit's second item, so the caption ends in [2].
    startItem(0, 1);
    FrmSelect *window = shown<FrmSelect>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->caption(), u("单项选择[2]"));
    // Item 2 holds questions 3 and 4, both answered C.
    window->CmdSel_Click(103);
    // Going by the comment above, values over 100 answer the current question and small values
    // move to that question: 103, then 2, then 103 answers both questions.
    window->CmdSel_Click(2);
    window->CmdSel_Click(103);
    window->CmdSel_Click(FrmSelect::Exit);
    EXPECT_EQ(m_program.read(u("ksdata/288801.rar")), QByteArray("FR\r\n"));
    expectUnitPageWithGreenItem(0, 1);
}

TEST_F(PracticeRoundTrip, TypingItemTypedRightTurnsGreen)
{
    startItem(1, 0);
    FrmType *window = shown<FrmType>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->caption(), u("汉字录入[1]"));
    EXPECT_FALSE(window->isModal()) << "practice typing is a window of its own";
    // Button 0 starts the typing and button 2 hands it in, after the prompt it raises is answered
    // Yes.
    window->LlbSel_Click(0);
    window->findChild<QPlainTextEdit *>(u("TxtKsZI"))->insertPlainText(u("第一段"));
    m_prompt.setNextAnswer(PromptAnswer::Yes);
    window->LlbSel_Click(2);
    EXPECT_EQ(m_program.read(u("ksdata/288803.rar")), QByteArray("RF\r\n"));
    expectUnitPageWithGreenItem(1, 0);
}

// ---- home -> exam -> question windows -> exam -> home ----

// A 27-question paper: 20 single-choice questions, six operation questions
// (whose files are not there, which the exam survives) and the typing text.
class ExamHandOver : public WiredProgram
{
protected:
    void SetUp() override
    {
        WiredProgram::SetUp();
        writeData("288891.rar", {u("0102")});
        writeData("288880.rar", {u("A00200201单项选择"), u("Z00200103汉字录入")});
        QString paper;
        // Three-digit numbers with leading zeros: n = 7 gives "007", so 20 questions take 60
        // characters and the seven "001" entries bring the total to 27 entries.
        for (int n = 1; n <= 20; ++n)
            paper += QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
        paper += QStringLiteral("001").repeated(7);
        writeData("288870.rar", {u("AAAAAAAAAAAAAAAAAAAAWEPXNOZ"), u("111111111111111111112AAK55A"), paper});
        QStringList choice;
        for (int n = 1; n <= 20; ++n)
            choice << u("A题") + QString::number(n) << u("甲") << u("乙") << u("丙") << u("丁");
        writeData("300100.rar", choice);
        writeData("300099.rar", {u("考试打字")});
    }

    void TearDown() override
    {
        // The exam window goes first and its deletes are flushed, so the base TearDown finds no
        // exam window left open.
        delete examWindow();
        flushDeletes();
        WiredProgram::TearDown();
    }

    // The first paper from the mock-exam page, then the login.
    FrmMain *startExam()
    {
        FrmFengHB *home = showHomeWindow();
        EXPECT_NE(home, nullptr);
        if (!home)
            return nullptr;
        click(button(home, "LblTop", 2));
        click(button(home, "LblKaoCap", 0));
        // The paper click closes the home window; after this flush the only shown FrmMain is the
        // new exam.
        flushDeletes();
        FrmMain *exam = shown<FrmMain>();
        EXPECT_NE(exam, nullptr) << "the paper opened no exam window";
        if (!exam)
            return nullptr;
        logIn(exam);
        EXPECT_TRUE(exam->isLoggedIn());
        return exam;
    }

    static QString progress(FrmMain *exam, int index) { return exam->progressLabel(index)->text(); }
};

TEST_F(ExamHandOver, ChoiceWindowLeftShowsTheExamWindowWithItsCounts)
{
    FrmMain *exam = startExam();
    ASSERT_TRUE(exam);
    click(exam->progressLabel(1));
    FrmSelect *choice = shown<FrmSelect>();
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->caption(), u("单项选择题（共20小题，每题1分）"));
    EXPECT_FALSE(exam->isVisible()) << "one window at a time";

    // Questions 1, 2 and 5 answered.
    choice->CmdSel_Click(101);
    choice->CmdSel_Click(2);
    choice->CmdSel_Click(102);
    choice->CmdSel_Click(5);
    choice->CmdSel_Click(104);
    choice->CmdSel_Click(FrmSelect::Exit);
    flushDeletes();

    EXPECT_EQ(shown<FrmSelect>(), nullptr);
    EXPECT_TRUE(exam->isVisible()) << "the student is left without a window";
    // Three of the 20 questions were answered, so the answered label reads 3 and label 10 reads 20
    // - 3 = 17.
    EXPECT_EQ(progress(exam, 2), u("3"));
    EXPECT_EQ(progress(exam, 10), u("17"));
    EXPECT_TRUE(exam->Timer2.isActive()) << "the exam goes on";
    EXPECT_EQ(shown<FrmFengHB>(), nullptr);

    // And again: the counts follow the answers, not the openings.
    click(exam->progressLabel(2));
    choice = shown<FrmSelect>();
    ASSERT_NE(choice, nullptr);
    // Question 1 was answered already, so answering it again changes no count.
    choice->CmdSel_Click(101);
    choice->LblClose_Click();
    flushDeletes();
    EXPECT_TRUE(exam->isVisible());
    EXPECT_EQ(progress(exam, 2), u("3")) << "question 1 was answered already";
    EXPECT_EQ(progress(exam, 10), u("17"));
}

TEST_F(ExamHandOver, TypingRunsOverTheShownExamWindowAndReturnsToIt)
{
    FrmMain *exam = startExam();
    ASSERT_TRUE(exam);
    bool ranModally = false;
    // Owned here, so it never fires into a later test.
    QTimer driver;
    driver.setSingleShot(true);
    // Runs inside the nested event loop of the click below, while the typing window is the active
    // modal widget.
    QObject::connect(&driver, &QTimer::timeout, [this, exam, &ranModally] {
        auto *typing = qobject_cast<FrmType *>(QApplication::activeModalWidget());
        ASSERT_NE(typing, nullptr) << "the typing window is not modal";
        ranModally = true;
        EXPECT_TRUE(exam->isVisible()) << "the exam window stays shown under it";
        EXPECT_EQ(typing->caption(), u("汉字录入（10分，请在15分钟内完成）"));
        typing->LlbSel_Click(0);
        typing->findChild<QPlainTextEdit *>(u("TxtKsZI"))->insertPlainText(u("考试"));
        m_prompt.setNextAnswer(PromptAnswer::Yes);
        click(button(typing, "LlbSel", 2));
    });
    // Started before the click, so the zero-time timeout can only fire once the click's modal loop
    // spins.
    driver.start(0);
    // With a modal typing window this click returns only after the driver has handed the typing
    // in.
    click(exam->progressLabel(9));
    // A modeless window would still be open here; the safety net closes it.
    if (FrmType *left = shown<FrmType>()) {
        m_prompt.setNextAnswer(PromptAnswer::Yes);
        left->LblClose_Click();
    }
    flushDeletes();

    EXPECT_TRUE(ranModally);
    EXPECT_TRUE(exam->isVisible());
    // Two of the text's four characters were typed, and the exam keeps 5 of the typing question's
    // 10 points.
    EXPECT_EQ(ShiTi(27, Given), u("考试"));
    EXPECT_EQ(ShiTi(27, Score), u("5"));
    EXPECT_EQ(shown<FrmFengHB>(), nullptr) << "the exam is not left";
}

TEST_F(ExamHandOver, LeavingTheExamReturnsToTheMockExamPage)
{
    QPointer<FrmMain> exam = startExam();
    ASSERT_TRUE(exam);
    // "Not handed in yet, hand in first?" - no.
    m_prompt.setNextAnswer(PromptAnswer::No);
    exam->findChild<QAction *>(u("mJExit"))->trigger();
    flushDeletes();
    EXPECT_TRUE(exam.isNull()) << "the exam window is unloaded";
    // Leaving ends the exam's tools through the fixture's recorder.
    EXPECT_FALSE(m_ended.isEmpty());

    FrmFengHB *home = homeBack();
    ASSERT_TRUE(home);
    // The mock-exam page is open again, with its tab button disabled as the selected one.
    EXPECT_TRUE(home->findChild<QWidget *>(u("PicKaCH"))->isVisible());
    EXPECT_FALSE(button(home, "LblTop", 2)->isEnabled()) << "its tab is the selected one";
}

} // namespace
