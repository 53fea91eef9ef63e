/*
 * Tests drive the typing window by filling a question row with a model text, setting the
 * practice-mode globals if needed, opening the window, and clicking its buttons by object name.
 * Keys or input-method commits go into the entry box. Checks read the window's labels, the colour
 * runs of the model text, the shared ShiTi table, the timing globals and the results file under
 * the program folder. A scripted prompt records the questions the window asks and supplies the
 * next answer. A replaced home opener counts returns home. Parameterised suites cover clock ticks,
 * scoring on exit and window-manager closes.
 */
#include "exampad/exam/FrmType.h"
#include "exampad/exam/TypingLogic.h"
#include "exampad/shared/GlobalState.h"
#include "exampad/shared/Windows.h"
#include "exampad/shared/mavoButton.h"
#include "testing/ProgramFixture.h"
#include "testing/ScriptedPrompt.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFile>
#include <QInputMethodEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include <string>

using namespace exampad;
using PromptAnswer = platform::prompt::Answer;

namespace {

// Ten distinct characters, so the total label reads 10 and a position in the text is a character
// count.
const char *const Model = "一二三四五六七八九十";

class TypeWindow : public ProgramFixture
{
protected:
    // Every test starts on question 1 holding the model text, with practice globals left to
    // practice().
    void SetUp() override
    {
        ProgramFixture::SetUp();
        CurTi = 1;
        row(1, Model);
        // Leaving the window then only bumps m_homeOpened instead of opening the home window, so
        // tests can count returns home.
        windows::setOpener(windows::Window::Home, [this](const windows::Opening &) { ++m_homeOpened; });
    }

    void TearDown() override
    {
        // QPointer::data() is null once the window has been deleted, and deleting null does
        // nothing, so a deferred delete in a test is harmless here.
        delete m_window.data();
        ProgramFixture::TearDown();
        // Copy-guard and paste tests put text on the clipboard; clearing it keeps that text from
        // reaching the next test.
        QGuiApplication::clipboard()->clear();
    }

    // Answer and Text both hold the model, Given is emptied so no earlier typing is restored, and
    // Kind and Points take fixed values.
    static void row(int r, const char *model)
    {
        ShiTi(r, Kind) = u("Z");
        ShiTi(r, Points) = u("A");
        ShiTi(r, Answer) = u(model);
        ShiTi(r, Text) = u(model);
        ShiTi(r, Given).clear();
    }
    // Puts the window in practice mode on unit 2, whose FileNo and one-letter-per-item Results
    // string decide the results file and the line written to it.
    void practice()
    {
        PracticeMode = 20;
        CurUnit = 2;
        CurPaper = 1;
        UnitInfo(2, FileNo) = u("07");
        UnitInfo(2, Results) = u("FFF");
    }
    FrmType *open()
    {
        // The QPointer turns null when the window deletes itself, which the exit tests check after
        // deferred deletes.
        m_window = showTypeWindow({CurTi, currentPracticeItem()}, u("汉字录入[2]"));
        return m_window;
    }

    template <typename T = QLabel> T *find(const QString &name) const
    {
        // EXPECT rather than ASSERT, so a missing child is reported by name and the helper still
        // returns.
        T *found = m_window->findChild<T *>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    QString info(int i) const { return find(u("LblInfo_") + QString::number(i))->text(); }
    mavoButton *button(int i) const { return find<mavoButton>(u("LlbSel_") + QString::number(i)); }
    QPlainTextEdit *box() const { return find<QPlainTextEdit>(u("TxtKsZI")); }
    QTextEdit *model() const { return find<QTextEdit>(u("TxtYuan")); }
    // Clicks a few pixels inside the widget's top-left corner, with no modifiers.
    static void click(QWidget *widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(3, 3)); }
    void start() const
    {
        click(button(0));
        // An ASSERT in a void helper returns only from the helper, so the calling test keeps
        // running after this failure.
        ASSERT_TRUE(box()->isEnabled());
    }
    // Key by key, as a keyboard (or an input method sending key text) types.
    void type(const QString &text) const
    {
        for (const QChar c : text) {
            // A newline becomes a real Return key so the box starts a new block; the box counts it
            // as a typed character.
            if (c == QLatin1Char('\n')) {
                QTest::keyClick(box(), Qt::Key_Return);
                continue;
            }
            // Key code 0 with text, so only the text reaches the box, as an input method sending
            // key text would deliver it.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box(), &press);
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box(), &release);
        }
    }
    // The model text's runs: "<colour>text" each, blocks split by "|".
    QString runs() const
    {
        QString all;
        // Walks the fragments of the document's first block; a fragment with no foreground
        // property shows as "auto", others by colour name such as #008000.
        for (auto it = model()->document()->begin().begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            all += u("<") +
                   (format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color().name() : u("auto")) +
                   u(">") + it.fragment().text();
        }
        return all;
    }
    QString counters() const { return info(3) + u(" ") + info(4) + u(" ") + info(5); }

    QPointer<FrmType> m_window;
    int m_homeOpened = 0;
    // m_scopedPrompt is declared after m_prompt, so the prompt exists before it is installed and
    // is removed before it is destroyed.
    ScriptedPrompt m_prompt;
    ScopedPrompt m_scopedPrompt{m_prompt};
};

// A fresh practice window: start enabled, pause disabled, box locked, no clock, and the whole
// model uncoloured.
TEST_F(TypeWindow, LoadsReadyWithTheModelTextAndCounters)
{
    practice();
    open();
    EXPECT_EQ(m_window->size(), QSize(685, 440));
    EXPECT_TRUE(m_window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(m_window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(find(u("LblCaption"))->text(), u("汉字录入[2]"));
    EXPECT_EQ(info(0), u("请对照上文录入，正确的文字会显示为绿色，错误为红色，未打字为黑色。"));
    EXPECT_EQ(info(1), u("用时：0分"));
    EXPECT_EQ(info(2), u("总字：10"));
    EXPECT_EQ(counters(), u("已打：0 正确：0 错误：0"));
    EXPECT_EQ(info(6), u("速度：0字/分"));
    EXPECT_TRUE(button(0)->isEnabled());
    EXPECT_FALSE(button(1)->isEnabled());
    EXPECT_TRUE(button(2)->isEnabled());
    EXPECT_FALSE(box()->isEnabled());
    EXPECT_FALSE(m_window->isClockRunning());
    // The time limit in seconds that the clock tests run against.
    EXPECT_EQ(DaziLimit, 900);
    EXPECT_EQ(runs(), u("<auto>一二三四五六七八九十"));
    EXPECT_EQ(button(0)->Caption(), u("开始"));
    EXPECT_EQ(button(0)->geometry(), QRect(444, 20, 70, 24));
    EXPECT_EQ(find<QWidget>(u("Frame1_2"))->geometry(), QRect(8, 262, 665, 169));
}

TEST_F(TypeWindow, TypingColoursTheModelAndCounts)
{
    practice();
    open();
    start();
    type(u("一二三四五X"));
    // Five matches turn green, the X compared with 六 turns red, and the untyped 七 onward keep
    // their default colour.
    EXPECT_EQ(runs(), u("<#008000>一二三四五<#ff0000>六<auto>七八九十"));
    EXPECT_EQ(counters(), u("已打：6 正确：5 错误：1"));
    // The RTF form marks each character with cf2 for green, cf1 for red and cf0 for the untyped
    // rest.
    EXPECT_EQ(m_window->modelRtf(),
              practice::richTextPrologue() + u("\\cf2 一\\cf2 二\\cf2 三\\cf2 四\\cf2 五\\cf1 六\\cf0 七八九十}"));
}

TEST_F(TypeWindow, InputMethodCommitCounts)
{
    practice();
    open();
    start();
    QInputMethodEvent commit;
    commit.setCommitString(u("一二"));
    // A single commit of two characters counts as two typed, both right.
    QApplication::sendEvent(box(), &commit);
    EXPECT_EQ(box()->toPlainText(), u("一二"));
    EXPECT_EQ(counters(), u("已打：2 正确：2 错误：0"));
}

TEST_F(TypeWindow, OmissionIsRedUntilRepaired)
{
    practice();
    open();
    start();
    // Typing 一三四 compares by position: 一 matches, 三 against 二 and 四 against 三 are wrong, so 二三
    // turn red.
    type(u("一三四"));
    EXPECT_EQ(runs(), u("<#008000>一<#ff0000>二三<auto>四五六七八九十"));
    box()->moveCursor(QTextCursor::Start);
    box()->moveCursor(QTextCursor::Right);
    // Inserting 二 after 一 shifts the text to 一二三四, so all four positions match and turn green.
    type(u("二"));
    EXPECT_EQ(runs(), u("<#008000>一二三四<auto>五六七八九十"));
}

TEST_F(TypeWindow, TypingPastTheEndCountsTypedOnly)
{
    row(1, "一二");
    practice();
    open();
    start();
    // Against the two-character model, 一 is right and X wrong; 三, 四 and the newline lie past the
    // end and count only as typed, giving 5, 1 and 1.
    type(u("一X三四\n"));
    EXPECT_EQ(counters(), u("已打：5 正确：1 错误：1"));
}

TEST_F(TypeWindow, SpecialCharactersShowAsTyped)
{
    // Backslash and braces, special in RTF, still show literally and match when typed.
    row(1, "a\\b{c}");
    practice();
    open();
    EXPECT_EQ(model()->toPlainText(), u("a\\b{c}"));
    start();
    type(u("a\\"));
    EXPECT_EQ(counters(), u("已打：2 正确：2 错误：0"));
}

TEST_F(TypeWindow, CopyGuardEmptiesTheClipboard)
{
    practice();
    open();
    QClipboard *clipboard = QGuiApplication::clipboard();
    // Puts the model on the clipboard, sends one event to the target and returns what the
    // clipboard holds afterwards.
    const auto guarded = [&](QEvent::Type type, QWidget *target) {
        clipboard->setText(u(Model));
        if (type == QEvent::KeyRelease || type == QEvent::KeyPress) {
            QKeyEvent key(type, Qt::Key_C, Qt::ControlModifier);
            QApplication::sendEvent(target, &key);
        } else {
            QMouseEvent mouse(type, QPointF(5, 5), model()->mapToGlobal(QPointF(5, 5)), Qt::NoButton, Qt::NoButton,
                              Qt::NoModifier);
            QApplication::sendEvent(target, &mouse);
        }
        return clipboard->text();
    };
    EXPECT_EQ(guarded(QEvent::KeyPress, model()), QString());
    EXPECT_EQ(guarded(QEvent::KeyRelease, model()), QString());
    EXPECT_EQ(guarded(QEvent::MouseMove, model()->viewport()), QString());
    EXPECT_EQ(guarded(QEvent::MouseButtonRelease, model()->viewport()), QString());

    // A selection made anyway goes at the next event.
    QTextCursor all = model()->textCursor();
    // A whole-document selection set directly is dropped by the next guarded mouse event.
    all.select(QTextCursor::Document);
    model()->setTextCursor(all);
    guarded(QEvent::MouseMove, model()->viewport());
    EXPECT_FALSE(model()->textCursor().hasSelection());
}

TEST_F(TypeWindow, PasteBringsNothingFromTheModel)
{
    practice();
    open();
    start();
    type(u("一"));
    QGuiApplication::clipboard()->setText(u("二三四"));
    // Typing recolours the model, and the recolouring empties the clipboard, so the paste adds
    // nothing.
    type(u("二"));
    box()->paste();
    EXPECT_EQ(box()->toPlainText(), u("一二")) << "the recolouring emptied the clipboard";
}

// One clock case: timer ticks to fire, letters to type, and the expected time and speed labels.
struct ClockCase
{
    std::string name;
    int ticks;
    int typed;
    const char *time;
    const char *speed;
};

class TypingClockTicks : public TypeWindow, public ::testing::WithParamInterface<ClockCase>
{};

TEST_P(TypingClockTicks, TimeAndSpeedFromTicks)
{
    const ClockCase &c = GetParam();
    // A 36-letter model, long enough for every case's typed count.
    row(1, "abcdefghijklmnopqrstuvwxyzabcdefghij");
    practice();
    open();
    start();
    type(QString(c.typed, QLatin1Char('a')));
    // Each tick adds ten seconds to DaziTime.
    for (int i = 0; i < c.ticks; ++i)
        m_window->Timer1_Timer();
    EXPECT_EQ(DaziTime, c.ticks * 10);
    EXPECT_EQ(info(1), u(c.time));
    EXPECT_EQ(info(6), u(c.speed));
}

// Speed is characters per minute: 25 in 60 s gives 25, 25 in 70 s gives 21, 3 in 10 s gives 18.
INSTANTIATE_TEST_SUITE_P(Cases, TypingClockTicks,
                         ::testing::Values(ClockCase{"oneMinute", 6, 25, "用时：1:00", "速度：25字/分"},
                                           ClockCase{"seventySeconds", 7, 25, "用时：1:10", "速度：21字/分"},
                                           ClockCase{"firstTick", 1, 3, "用时：0:10", "速度：18字/分"}),
                         CaseName());

// From 890 one tick reaches 900, which is not past the limit; the next reaches 910, which stops
// the clock and asks once with style 3.
TEST_F(TypeWindow, ClockStopsAtNineHundredTen)
{
    practice();
    DaziTime = 890;
    open();
    start();
    m_window->Timer1_Timer();
    EXPECT_EQ(DaziTime, 900);
    EXPECT_TRUE(m_window->isClockRunning()) << "900 is not past the limit";
    EXPECT_TRUE(m_prompt.asked.isEmpty());

    m_window->Timer1_Timer();
    EXPECT_EQ(DaziTime, 910);
    EXPECT_FALSE(m_window->isClockRunning());
    ASSERT_EQ(m_prompt.asked.size(), 1);
    EXPECT_EQ(m_prompt.asked.first().text, u("打字时间已经用完，不能继续打字。"));
    EXPECT_EQ(m_prompt.asked.first().title, u("打字结束"));
    EXPECT_EQ(m_prompt.asked.first().style, 3);
    EXPECT_EQ(info(1), u("用时：15:10"));
    EXPECT_FALSE(button(0)->isEnabled());
    EXPECT_FALSE(box()->isEnabled());
    EXPECT_TRUE(button(1)->isEnabled()) << "pause stays as it was";

    // Pause re-enables start, but a start past the limit only disables start again and leaves the
    // box and clock off.
    click(button(1));
    EXPECT_TRUE(button(0)->isEnabled());
    click(button(0));
    EXPECT_FALSE(button(0)->isEnabled()) << "start only disables itself";
    EXPECT_FALSE(box()->isEnabled());
    EXPECT_FALSE(m_window->isClockRunning());
}

// At exactly 900 a start is refused silently: start disables itself, pause stays off, no question
// is asked.
TEST_F(TypeWindow, StartIsRefusedAtTheLimit)
{
    practice();
    DaziTime = 900;
    open();
    click(button(0));
    EXPECT_FALSE(button(0)->isEnabled());
    EXPECT_FALSE(button(1)->isEnabled());
    EXPECT_FALSE(box()->isEnabled());
    EXPECT_FALSE(m_window->isClockRunning());
    EXPECT_TRUE(m_prompt.asked.isEmpty());
}

TEST_F(TypeWindow, ClockRunsOnItsTimerBetweenStartAndPause)
{
    practice();
    open();
    // A real timer at 1 ms; the wait allows up to five seconds for the first tick.
    m_window->setClockInterval(1);
    start();
    EXPECT_TRUE(m_window->isClockRunning());
    ASSERT_TRUE(QTest::qWaitFor([] { return DaziTime >= 10; }, 5000));
    EXPECT_EQ(DaziTime % 10, 0) << "ten seconds a tick, whatever the interval";
    click(button(1));
    EXPECT_FALSE(m_window->isClockRunning());
    EXPECT_FALSE(box()->isEnabled());
}

// Answering No leaves the window, clock, typed text and score untouched.
TEST_F(TypeWindow, AnsweringNoKeepsTheWindowAndTheClock)
{
    practice();
    open();
    start();
    type(u("一二"));
    m_prompt.setNextAnswer(PromptAnswer::No);
    click(button(2));
    ASSERT_EQ(m_prompt.asked.size(), 1);
    EXPECT_EQ(m_prompt.asked.first().text, u("您要退出本次打字吗？"));
    EXPECT_EQ(m_prompt.asked.first().title, u("退出打字"));
    EXPECT_EQ(m_prompt.asked.first().style, 2);
    EXPECT_TRUE(m_window->isVisible());
    EXPECT_TRUE(m_window->isClockRunning());
    EXPECT_EQ(box()->toPlainText(), u("一二"));
    EXPECT_EQ(m_homeOpened, 0);
    EXPECT_EQ(ShiTi(1, Score), QString());
}

// One exit case: model and typed text, the item's old letter, and the expected score and
// results-file line.
struct ExitCase
{
    std::string name;
    const char *model;
    const char *typed;
    const char *old;
    const char *score;
    const char *line;
};

class TypingPracticeExit : public TypeWindow, public ::testing::WithParamInterface<ExitCase>
{};

TEST_P(TypingPracticeExit, ScoresRecordsTheLetterAndGoesHome)
{
    const ExitCase &c = GetParam();
    row(1, c.model);
    practice();
    // The item's letter sits between R and F, so the written line shows how the old letter
    // changes.
    UnitInfo(2, Results) = u("R") + u(c.old) + u("F");
    open();
    // Changed after opening to show the window restores the unit it was opened on.
    CurUnit = 5; // the home window's tabs may have moved on
    start();
    type(u(c.typed));
    m_prompt.setNextAnswer(PromptAnswer::Yes);
    click(find<mavoButton>(u("LblClose")));
    EXPECT_EQ(ShiTi(1, Score), u(c.score));
    EXPECT_EQ(ShiTi(1, Given), u(c.typed));
    EXPECT_EQ(m_program.read(u("ksdata/288807.rar")), QByteArray(c.line));
    EXPECT_EQ(ReturnPage, 1);
    EXPECT_EQ(CurUnit, 2) << "back to the unit of the item";
    EXPECT_EQ(m_homeOpened, 1);
    EXPECT_FALSE(m_window->isVisible());
    EXPECT_FALSE(m_window->isClockRunning());
    // Runs the deferred delete so the QPointer can be checked for null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(m_window.isNull());
}

// All ten right gives 10 and R; a partial score turns F into B but keeps R; none right keeps F.
// Eighteen of twenty scores 9, so the score follows the share of correct characters; an empty
// model scores 0.
INSTANTIATE_TEST_SUITE_P(Cases, TypingPracticeExit,
                         ::testing::Values(ExitCase{"allRight", Model, Model, "F", "10", "RRF\r\n"},
                                           ExitCase{"partFromF", Model, "一二三", "F", "3", "RBF\r\n"},
                                           ExitCase{"noneFromF", Model, "", "F", "0", "RFF\r\n"},
                                           ExitCase{"partKeepsR", Model, "一二三", "R", "3", "RRF\r\n"},
                                           ExitCase{"eighteenOfTwenty", "一二三四五六七八九十甲乙丙丁戊己庚辛壬癸",
                                                    "一二三四五六七八九十甲乙丙丁戊己庚辛XX", "F", "9", "RBF\r\n"},
                                           ExitCase{"emptyTextScoresZero", "", "abc", "F", "0", "RFF\r\n"}),
                         CaseName());

// The window keeps to the question and item it was opened with, whatever
// the program-wide state says.
TEST_F(TypeWindow, WorksOnTheQuestionAndItemItWasOpenedWith)
{
    // The globals name question 1 and exam mode, while the window is opened on question 2 and a
    // practice item, so results must land on row 2 and that item's letter.
    row(2, Model);
    practice();
    PracticeMode = 0;
    CurTi = 1;
    m_window = showTypeWindow({2, PracticeItem{2, 2}}, u("汉字录入[3]"));
    start();
    type(u(Model));
    m_prompt.setNextAnswer(PromptAnswer::Yes);
    click(find<mavoButton>(u("LblClose")));
    EXPECT_EQ(ShiTi(2, Given), u(Model));
    EXPECT_EQ(ShiTi(2, Score), u("10"));
    EXPECT_TRUE(ShiTi(1, Given).isEmpty());
    EXPECT_EQ(m_program.read(u("ksdata/288807.rar")), QByteArray("FFR\r\n"));
    EXPECT_EQ(m_homeOpened, 1) << "a practice item returns home";
}

TEST_F(TypeWindow, UnwritableResultFileStillGoesHome)
{
    practice();
    // A file named ksdata blocks the results folder, yet leaving still returns home and hides the
    // window.
    m_program.write(u("ksdata"), "a file where the folder should be");
    open();
    m_prompt.setNextAnswer(PromptAnswer::Yes);
    click(button(2));
    EXPECT_EQ(m_homeOpened, 1);
    EXPECT_FALSE(m_window->isVisible());
}

// In exam mode leaving writes the score and text to the row but no results file and no return
// home.
TEST_F(TypeWindow, ExamKeepsTextScoreAndSecondsForTheNextOpening)
{
    PracticeMode = 0;
    CurTi = 27;
    row(27, Model);
    open();
    start();
    type(u("一二三四X"));
    m_window->Timer1_Timer();
    m_prompt.setNextAnswer(PromptAnswer::Yes);
    click(button(2));
    EXPECT_EQ(ShiTi(27, Score), u("4"));
    EXPECT_EQ(ShiTi(27, Given), u("一二三四X"));
    EXPECT_EQ(m_homeOpened, 0);
    EXPECT_FALSE(QFile::exists(m_program.file(u("ksdata"))));
    EXPECT_FALSE(m_window->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Reopening restores the saved text with its colours and counters, and the clock continues
    // from the saved ten seconds.
    open();
    EXPECT_EQ(box()->toPlainText(), u("一二三四X"));
    EXPECT_EQ(runs(), u("<#008000>一二三四<#ff0000>五<auto>六七八九十"));
    EXPECT_EQ(counters(), u("已打：5 正确：4 错误：1"));
    start();
    m_window->Timer1_Timer();
    EXPECT_EQ(DaziTime, 20) << "the seconds go on";
}

TEST_F(TypeWindow, ExamRunsModallyUntilLeft)
{
    PracticeMode = 0;
    CurTi = 27;
    row(27, Model);
    ShiTi(27, Given) = u("一二");
    m_prompt.setNextAnswer(PromptAnswer::Yes);
    // Fires inside the modal loop that execTypeWindow runs, checks the active modal window and
    // leaves it with the queued Yes.
    QTimer::singleShot(0, [] {
        auto *window = qobject_cast<FrmType *>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->caption(), u("汉字录入（10分，请在15分钟内完成）"));
        window->LblClose_Click();
    });
    execTypeWindow({CurTi, currentPracticeItem()}, u("汉字录入（10分，请在15分钟内完成）"), nullptr);
    // The two stored characters 一二 both match, scoring 2.
    EXPECT_EQ(ShiTi(27, Score), u("2"));
    EXPECT_EQ(m_homeOpened, 0);
}

struct CloseCase
{
    std::string name;
    PromptAnswer answer;
    bool closes;
};

class TypingSystemClose : public TypeWindow, public ::testing::WithParamInterface<CloseCase>
{};

TEST_P(TypingSystemClose, WindowManagerCloseAsksFirst)
{
    practice();
    open();
    m_prompt.setNextAnswer(GetParam().answer);
    QCloseEvent event;
    // Marked spontaneous, the close looks as if it came from the window manager, so the window
    // asks first.
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(m_window.data(), &event);
    EXPECT_EQ(event.isAccepted(), GetParam().closes);
    EXPECT_EQ(m_prompt.asked.size(), 1);
    EXPECT_EQ(m_window->isVisible(), !GetParam().closes);
    EXPECT_EQ(m_homeOpened, GetParam().closes ? 1 : 0);
    // Yes accepts the close, scores 0 for no typing and goes home; No rejects it and keeps the
    // window.
    EXPECT_EQ(ShiTi(1, Score), GetParam().closes ? u("0") : QString());
}

INSTANTIATE_TEST_SUITE_P(Cases, TypingSystemClose,
                         ::testing::Values(CloseCase{"yes", PromptAnswer::Yes, true},
                                           CloseCase{"no", PromptAnswer::No, false}),
                         CaseName());

TEST_F(TypeWindow, EscapeIsTheExitWithItsQuestion)
{
    practice();
    open();
    m_prompt.setNextAnswer(PromptAnswer::No);
    // Escape asks the exit question; answering No keeps the window.
    QTest::keyClick(m_window, Qt::Key_Escape);
    EXPECT_EQ(m_prompt.asked.size(), 1);
    EXPECT_TRUE(m_window->isVisible());
}

// A close() from the program is not spontaneous, so it asks nothing and does not go home.
TEST_F(TypeWindow, ProgramsOwnCloseOnlyUnloads)
{
    PracticeMode = 0;
    open();
    m_window->close();
    EXPECT_TRUE(m_prompt.asked.isEmpty());
    EXPECT_EQ(m_homeOpened, 0);
}

} // namespace
