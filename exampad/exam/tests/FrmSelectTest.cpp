/*
 * Drives the single-choice question window through its visible widgets and checks the layout, the
 * recorded answers and the colours. A fixture fills 27 questions and sets up practice or exam mode
 * before opening the window. Tests then click, hover, press keys or send mouse events, and read
 * the shared state (ShiTi, CurTi, UnitInfo and the rest) and the widget properties. The scripted
 * prompt and the recording launcher catch message boxes and program starts. Parameterised suites
 * cover the button grid, the modes, the keys, the scroll-bar hover colours, the practice exit
 * results and the system close.
 */
#include "exampad/exam/FrmSelect.h"
#include "exampad/exam/ChoiceRules.h"
#include "exampad/shared/GlobalState.h"
#include "exampad/shared/Windows.h"
#include "platform/layout/Colours.h"
#include "testing/ProgramFixture.h"
#include "testing/RecordingLauncher.h"
#include "testing/ScriptedPrompt.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <string>

using namespace exampad;
using namespace exampad::practice;

namespace {

// Theme colour value written into ThemeColor; buttons and the thumb are expected to show it at
// rest.
constexpr quint32 Theme = 0xD08500;

// Fixture that owns the window under test and replaces the prompt and launcher for its whole
// lifetime.
class SelectWindow : public ProgramFixture
{
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        // Set after the base SetUp so the program state it prepares does not overwrite the theme.
        ThemeColor = qint32(Theme);
        // Answers A, C, D, B, A, C, D, B, ... for questions 1, 2, 3, ...
        const char *const answers[] = {"2", "1", "4", "8"};
        // Fills all 27 questions so that both modes, 10 and 20 shown numbers, have data behind
        // each number.
        for (int q = 1; q <= 27; ++q) {
            ShiTi(q, Kind) = u("A");
            // q % 4 walks the table from index 1, so question 1 gets "1", 2 gets "4", 3 gets "8"
            // and 4 gets "2". The letter tests show that A to D are stored as 1, 2, 4 and 8.
            ShiTi(q, Answer) = u(answers[q % 4]);
            ShiTi(q, Given) = u("0");
            // "◎" splits lines of the question text. drawn() leaves the breaks out, so question 1
            // reads "题1A. 甲…" there.
            ShiTi(q, Text) = u("题") + QString::number(q) + u("◎A. 甲◎B. 乙◎C. 丙◎D. 丁");
        }
        // Counts how often the home window is asked for instead of opening it, so exit tests can
        // check going home.
        windows::setOpener(windows::Window::Home, [this](const windows::Opening &) { ++m_homeOpened; });
    }

    void TearDown() override
    {
        // The window may already have been deleted on exit. QPointer then holds null, and deleting
        // null does nothing.
        delete m_window.data();
        ProgramFixture::TearDown();
    }

    // Practice setup: ten questions, unit 1 of paper 2. The Results string of five letters is the
    // one the practice exit updates.
    void practice()
    {
        // Any non-zero mode reads as practice in these tests; exam() sets it to 0.
        PracticeMode = 20;
        TiCount = 10;
        SelRange = u("010001");
        CurUnit = 1;
        CurPaper = 2;
        UnitInfo(1, FileNo) = u("03");
        UnitInfo(1, Results) = u("FFFFF");
    }
    // Exam setup: 27 questions in the bank. The mode test expects only 20 numbers to be shown.
    void exam()
    {
        PracticeMode = 0;
        TiCount = 27;
        SelRange = u("020001");
    }
    // Keeps the window in a QPointer so tests can see when a deferred delete has unloaded it.
    FrmSelect *open(const char *caption = "单项选择[3]")
    {
        m_window = showSelectWindow(u(caption));
        return m_window;
    }

    // Looks up a named child and fails the test with the name when it is missing. The null it
    // returns then makes the test stop at the point of use.
    template <typename T = QLabel> T *find(const QString &name) const
    {
        T *found = m_window->findChild<T *>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    QLabel *box(int i) const { return find(u("CmdSel_") + QString::number(i)); }
    QLabel *caption(int i) const { return find(u("LlbSel_") + QString::number(i)); }
    QLabel *block() const { return find(u("LblSeleced")); }
    // Background colours are read from the BackColor property as plain numbers, so they compare
    // directly with the colour constants.
    static quint32 back(const QWidget *widget) { return widget->property("BackColor").toUInt(); }
    // Text colour is turned into the same BGR number form as BackColor before it is compared.
    static quint32 fore(const QWidget *widget)
    {
        return platform::layout::toBgr(widget->palette().color(QPalette::WindowText));
    }
    // Clicks at the centre so the press and release land inside the widget's own rectangle.
    static void click(QWidget *widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }
    // Sends a bare move with no button held. That is enough for the window to update its hover
    // state.
    static void hover(QWidget *widget, QPoint at = QPoint(1, 1))
    {
        QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    }
    static void mouse(QWidget *widget, QEvent::Type type, QPoint at)
    {
        // A release reports no buttons still held; a press or move reports the left button held,
        // as a real drag would.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
    // The characters drawn, line breaks left out.
    QString drawn() const
    {
        QString text;
        for (const PlacedGlyph &glyph : m_window->questionLayout().glyphs)
            text += glyph.text;
        return text;
    }
    // Collects the backgrounds of number boxes 1 to last in order, for a single list comparison.
    QList<int> numberColours(int last) const
    {
        QList<int> colours;
        for (int i = 1; i <= last; ++i)
            colours.append(int(back(box(i))));
        return colours;
    }

    QPointer<FrmSelect> m_window;
    int m_homeOpened = 0;
    ScriptedPrompt m_prompt;
    // Declared after the object it points at, so the prompt exists before the scope installs it
    // and is removed after the scope undoes it.
    ScopedPrompt m_scopedPrompt{m_prompt};
    RecordingLauncher m_launcher;
    // The launcher records program starts instead of running them, and its result can be set to
    // fail.
    ScopedLauncher m_scopedLauncher{m_launcher};
};

// ---- layout ----

TEST_F(SelectWindow, FrameIsBorderlessAndShowsQuestionOne)
{
    practice();
    CurTi = 5;
    open();
    // The window is opened at a fixed 1024 × 600 size without a frame; the other geometry checks
    // rely on this.
    EXPECT_EQ(m_window->size(), QSize(1024, 600));
    EXPECT_TRUE(m_window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(find(u("LblCaption"))->text(), u("单项选择[3]"));
    EXPECT_EQ(find(u("LblInfo"))->text(), u("单项选择题，每道小题有四个备选答案，其中只有一个是正确的。"));
    // Opening always moves to question 1, whatever CurTi held before.
    EXPECT_EQ(CurTi, 1);
    EXPECT_TRUE(drawn().startsWith(u("【1】题1A. 甲"))) << drawn().toStdString();
    EXPECT_EQ(m_window->hoverIndex(), -1);
    // -100 stands for "no thumb drag under way" and is checked again after a release.
    EXPECT_EQ(m_window->thumbDragY(), -100);
    // The hover block is parked left of the window while nothing is hovered.
    EXPECT_LT(block()->geometry().right(), 0) << "the hover block is out of sight";
    EXPECT_EQ(find<QWidget>(u("FramTi"))->geometry(), QRect(32, 64, 686, 405));
    EXPECT_EQ(find<QWidget>(u("PicTi"))->x(), 8);
    EXPECT_EQ(find<QWidget>(u("PicTi"))->width(), 653);
}

// One button of the grid: its index, its expected rectangle and its rest colour.
struct ButtonCase
{
    std::string name;
    int index;
    QRect box;
    quint32 colour;
};

class SelectButtons : public SelectWindow, public ::testing::WithParamInterface<ButtonCase>
{};

TEST_P(SelectButtons, BoxesSitOnTheGridWithCentredCaptions)
{
    const ButtonCase &c = GetParam();
    practice();
    open();
    EXPECT_EQ(box(c.index)->geometry(), c.box);
    EXPECT_EQ(back(box(c.index)), c.colour);
    EXPECT_EQ(caption(c.index)->text(), selectButtonCaption(c.index));
    // Captions are centred on their box within one pixel, to allow for rounding of odd sizes.
    EXPECT_LE(std::abs(caption(c.index)->geometry().center().x() - c.box.center().x()), 1);
    EXPECT_LE(std::abs(caption(c.index)->geometry().center().y() - c.box.center().y()), 1);
    EXPECT_EQ(fore(caption(c.index)), 0xFFFFFFu);
}

// Numbers 1 and 9 share a column 32 pixels apart. 101 to 104 are the answer letters, 105 is
// previous and 110 is exit.
INSTANTIATE_TEST_SUITE_P(Cases, SelectButtons,
                         ::testing::Values(ButtonCase{"firstNumber", 1, QRect(744, 64, 25, 22), NumberGrey},
                                           ButtonCase{"ninthNumber", 9, QRect(744, 96, 25, 22), NumberGrey},
                                           ButtonCase{"answerA", 101, QRect(48, 492, 57, 57), Theme},
                                           ButtonCase{"answerD", 104, QRect(288, 492, 57, 57), Theme},
                                           ButtonCase{"previous", 105, QRect(464, 492, 71, 24), Theme},
                                           ButtonCase{"exit", 110, QRect(640, 525, 71, 24), Theme}),
                         CaseName());

// Child order is stacking order, so later children are drawn above earlier ones.
TEST_F(SelectWindow, StackingIsBoxesThenHoverBlockThenCaptions)
{
    practice();
    open();
    const QObjectList &children = m_window->children();
    const auto at = [&children](QObject *o) { return children.indexOf(o); };
    // Box 110 is used as the last box; the block must lie above all boxes and below all captions
    // so the caption text stays readable.
    EXPECT_LT(at(box(110)), at(block()));
    EXPECT_LT(at(block()), at(caption(1)));
}

// A mode, the number of questions it shows and whether show-answer (108) and grade (109) are
// present.
struct ModeCase
{
    std::string name;
    bool practice;
    int lastShown;
    bool commandsShown;
};

class SelectModes : public SelectWindow, public ::testing::WithParamInterface<ModeCase>
{};

TEST_P(SelectModes, NumbersUpToLastSelAndPracticeButtons)
{
    const ModeCase &c = GetParam();
    c.practice ? practice() : exam();
    open();
    // lastSel follows TiCount in practice. In exam it is 20 although 27 questions are loaded.
    EXPECT_EQ(m_window->lastSel(), c.lastShown);
    EXPECT_EQ(m_window->firstSel(), 1);
    for (int i = 1; i <= 100; ++i) {
        EXPECT_EQ(box(i)->isVisible(), i <= c.lastShown) << i;
        EXPECT_EQ(caption(i)->isVisible(), i <= c.lastShown) << i;
    }
    // Show answer and grading exist only in practice.
    for (const int i : {108, 109}) {
        EXPECT_EQ(box(i)->isVisible(), c.commandsShown) << i;
        EXPECT_EQ(caption(i)->isVisible(), c.commandsShown) << i;
    }
    // The calculator (107) and exit (110) show in both modes.
    EXPECT_TRUE(box(107)->isVisible());
    EXPECT_TRUE(box(110)->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Cases, SelectModes,
                         ::testing::Values(ModeCase{"practiceTen", true, 10, true},
                                           ModeCase{"examTwenty", false, 20, false}),
                         CaseName());

// ---- answering ----

TEST_F(SelectWindow, ClickingCTwiceThenBRecordsB)
{
    practice();
    open();
    // Clicking a box and then its caption must both count as choosing C; then B replaces it, so
    // only one letter stays red.
    click(box(103));
    click(caption(103));
    click(box(102));
    EXPECT_EQ(ShiTi(1, Given), u("2"));
    EXPECT_EQ(back(box(102)), ChosenRed);
    for (const int i : {101, 103, 104})
        EXPECT_EQ(back(box(i)), Theme) << i;
    // Question 1 is current and now answered, so its number takes the theme colour while
    // unanswered numbers stay grey.
    EXPECT_EQ(back(box(1)), Theme) << "the answered number";
    EXPECT_EQ(back(box(2)), NumberGrey);
}

TEST_F(SelectWindow, RecordedAnswerShowsWhenTheQuestionComesBack)
{
    practice();
    ShiTi(4, Given) = u("8");
    open();
    // A recorded answer of "8" lights D when its question is shown and clears when another
    // question is.
    click(box(4));
    EXPECT_EQ(CurTi, 4);
    EXPECT_EQ(back(box(104)), ChosenRed);
    EXPECT_TRUE(drawn().startsWith(u("【4】题4"))) << drawn().toStdString();
    click(box(1));
    EXPECT_EQ(back(box(104)), Theme);
}

TEST_F(SelectWindow, TrueFalseItemStillRecordsCAndD)
{
    practice();
    // Kind "C" is used as a true/false item. All four letters stay visible and D still records
    // "8".
    ShiTi(1, Kind) = u("C");
    open();
    click(box(104));
    EXPECT_EQ(ShiTi(1, Given), u("8"));
    EXPECT_TRUE(box(103)->isVisible());
}

TEST_F(SelectWindow, HoverBlockCoversButtonsButNotTheRecordedAnswer)
{
    practice();
    open();
    // Hovering a box moves the block onto the box's exact rectangle and records its index.
    hover(box(7));
    EXPECT_EQ(block()->geometry(), box(7)->geometry());
    EXPECT_EQ(m_window->hoverIndex(), 7);
    // Clicking the block passes the click to the covered button, here number 7.
    click(block());
    EXPECT_EQ(CurTi, 7) << "the block's click is the covered button's";

    click(box(101));
    EXPECT_LT(block()->x(), 0) << "answering hides the block";
    hover(caption(9));
    EXPECT_EQ(block()->geometry(), box(9)->geometry()) << "a caption hovers its box";
    hover(box(101));
    // The block does not cover the chosen letter and stays where it was, while hoverIndex still
    // follows the pointer to 101.
    EXPECT_EQ(block()->geometry(), box(9)->geometry()) << "never over the recorded answer";
    EXPECT_EQ(m_window->hoverIndex(), 101);

    // The window background at (5, 580) is outside every button.
    hover(m_window, QPoint(5, 580));
    EXPECT_LT(block()->x(), 0) << "the background takes it away";
    hover(box(3));
    hover(find<QWidget>(u("PicTi")));
    EXPECT_LT(block()->x(), 0) << "and so does the question";
}

// A key, whether it carries the keypad modifier, the start and end question, and the notice
// expected at the ends or "" for none.
struct KeyCase
{
    std::string name;
    Qt::Key key;
    bool keypad;
    int from;
    int to;
    const char *notice;
};

class SelectKeys : public SelectWindow, public ::testing::WithParamInterface<KeyCase>
{};

TEST_P(SelectKeys, ArrowsAndKeypadMoveOnRelease)
{
    const KeyCase &c = GetParam();
    practice();
    open();
    click(box(c.from));
    // Moving happens on release only, so a press alone must leave CurTi unchanged.
    QTest::keyPress(m_window, c.key, c.keypad ? Qt::KeypadModifier : Qt::NoModifier);
    EXPECT_EQ(CurTi, c.from) << "nothing on press";
    QTest::keyRelease(m_window, c.key, c.keypad ? Qt::KeypadModifier : Qt::NoModifier);
    EXPECT_EQ(CurTi, c.to);
    // An empty notice means no prompt at all. Otherwise exactly one notice, with the system title
    // and style 3, is expected.
    if (*c.notice) {
        ASSERT_EQ(m_prompt.asked.size(), 1);
        EXPECT_EQ(m_prompt.asked.first().text, u(c.notice));
        EXPECT_EQ(m_prompt.asked.first().title, u("考试系统提示"));
        EXPECT_EQ(m_prompt.asked.first().style, 3);
    } else {
        EXPECT_TRUE(m_prompt.asked.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SelectKeys,
    ::testing::Values(KeyCase{"leftOnFirst", Qt::Key_Left, false, 1, 1, "已是第一题"},
                      KeyCase{"upOnFirst", Qt::Key_Up, false, 1, 1, "已是第一题"},
                      KeyCase{"up", Qt::Key_Up, false, 3, 2, ""}, KeyCase{"keypadFour", Qt::Key_4, true, 3, 2, ""},
                      KeyCase{"keypadEight", Qt::Key_8, true, 3, 2, ""},
                      KeyCase{"right", Qt::Key_Right, false, 3, 4, ""}, KeyCase{"down", Qt::Key_Down, false, 3, 4, ""},
                      KeyCase{"keypadTwo", Qt::Key_2, true, 3, 4, ""}, KeyCase{"keypadSix", Qt::Key_6, true, 3, 4, ""},
                      KeyCase{"digitTwoIsNoKeypad", Qt::Key_2, false, 3, 3, ""},
                      KeyCase{"rightOnLast", Qt::Key_Right, false, 10, 10, "已是本大题的最后一题"},
                      KeyCase{"downOnLast", Qt::Key_Down, false, 10, 10, "已是本大题的最后一题"}),
    CaseName());

// Auto-repeat releases, the last argument true, are ignored; only the real release moves one
// question.
TEST_F(SelectWindow, HeldKeyMovesOnceWhenLetGo)
{
    practice();
    open();
    for (int i = 0; i < 3; ++i) {
        // Sent directly because QTest offers no way to mark a release as auto-repeated.
        QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(m_window, &repeat);
    }
    EXPECT_EQ(CurTi, 1);
    QTest::keyRelease(m_window, Qt::Key_Right);
    EXPECT_EQ(CurTi, 2);
}

TEST_F(SelectWindow, PreviousAndNextButtons)
{
    practice();
    open();
    // Next is clicked twice, once by box and once by caption, taking question 1 to 3 with no
    // notice.
    click(box(106));
    click(caption(106));
    EXPECT_EQ(CurTi, 3);
    click(box(105));
    EXPECT_EQ(CurTi, 2);
    EXPECT_TRUE(m_prompt.asked.isEmpty());
}

// ---- show answer, calculator, grading ----

TEST_F(SelectWindow, ShowAnswerNamesTheLetterAndKeepsShowingHints)
{
    practice();
    // Question 4's hint is used after moving there; KanDaAn set by show-answer keeps hints showing
    // on later questions.
    ShiTi(4, Hint) = u("看第四题");
    open();
    click(box(3));
    // Question 3's answer is "8", so the notice names D.
    click(box(108));
    ASSERT_EQ(m_prompt.asked.size(), 1);
    EXPECT_EQ(m_prompt.asked.first().text, u("本题答案为: D"));
    EXPECT_EQ(m_prompt.asked.first().title, u("参考答案"));
    EXPECT_TRUE(KanDaAn);
    EXPECT_TRUE(drawn().contains(u("答案提示：参考答案为：D"))) << drawn().toStdString();
    click(box(4));
    // Question 4's answer "2" reads as B, and the hint text follows the letter with no gap.
    EXPECT_TRUE(drawn().contains(u("答案提示：参考答案为：B看第四题"))) << drawn().toStdString();
}

TEST_F(SelectWindow, ShowAnswerWithoutALetterShowsQuestionMark)
{
    practice();
    // "0" matches no letter, so the notice shows "?".
    ShiTi(1, Answer) = u("0");
    open();
    click(box(108));
    ASSERT_EQ(m_prompt.asked.size(), 1);
    EXPECT_EQ(m_prompt.asked.first().text, u("本题答案为: ?"));
}

// Replaces PATH with an empty temp folder so calculator lookup finds only the scripts a test
// installs.
class SelectCalculator : public SelectWindow
{
protected:
    void SetUp() override
    {
        SelectWindow::SetUp();
        // The old PATH is kept as bytes and written back in TearDown, before the base fixture
        // tears down.
        m_savedPath = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(m_bin.path()));
    }
    void TearDown() override
    {
        qputenv("PATH", m_savedPath);
        SelectWindow::TearDown();
    }
    void install(const char *name) const
    {
        // An executable shell stub is enough: the launcher only records the path it would start.
        const QString path = m_bin.write(u(name), "#!/bin/sh\n");
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    TempFolder m_bin;
    QByteArray m_savedPath;
};

TEST_F(SelectCalculator, StartsTheFirstInstalledCalculator)
{
    // xcalc is installed too, yet kcalc is the one started, so the lookup tries kcalc before
    // xcalc.
    install("xcalc");
    install("kcalc");
    practice();
    open();
    click(box(107));
    ASSERT_EQ(m_launcher.started.size(), 1);
    EXPECT_EQ(m_launcher.started.first().program, m_bin.file(u("kcalc")));
    EXPECT_TRUE(m_launcher.started.first().arguments.isEmpty());
}

TEST_F(SelectCalculator, NoCalculatorSaysSoInABox)
{
    practice();
    open();
    click(box(107));
    EXPECT_TRUE(m_launcher.started.isEmpty());
    ASSERT_EQ(m_prompt.asked.size(), 1);
    EXPECT_EQ(m_prompt.asked.first().text, u("无法打开计算器：这台电脑上没有可以使用的计算器程序。"));
    EXPECT_EQ(m_prompt.asked.first().title, u("考试系统提示"));
    EXPECT_TRUE(m_window->isVisible());
}

TEST_F(SelectCalculator, ACalculatorThatDoesNotStartSaysSoInTheExamToo)
{
    install("galculator");
    // The calculator is found but its start fails; the same notice as for a missing calculator
    // must appear, and the window stays open.
    m_launcher.setResult(false);
    exam();
    open("单项选择题（共20小题，每题1分）");
    click(box(107));
    EXPECT_EQ(m_launcher.started.size(), 1);
    ASSERT_EQ(m_prompt.asked.size(), 1);
    EXPECT_EQ(m_prompt.asked.first().text, u("无法打开计算器：这台电脑上没有可以使用的计算器程序。"));
    EXPECT_TRUE(m_window->isVisible());
}

// Grading counts answers that match, colours each number green when right and grey when wrong or
// unanswered, and marks the right letter of the current question.
TEST_F(SelectWindow, GradingColoursNumbersAndLetters)
{
    practice();
    // Right: 1, 2, 3, 5, 6, 7, 9; wrong: 4; unanswered: 8, 10.
    for (const int q : {1, 2, 3, 5, 6, 7, 9})
        ShiTi(q, Given) = ShiTi(q, Answer);
    ShiTi(4, Given) = u("1");
    open();
    click(box(109));
    ASSERT_EQ(m_prompt.asked.size(), 1);
    // The count text starts with a space and ends with the total of ten.
    EXPECT_EQ(m_prompt.asked.first().text, u(" 您答对7题,共10题"));
    EXPECT_EQ(m_prompt.asked.first().title, u("考试系统提示"));
    EXPECT_EQ(m_window->rightCount(), 7);
    EXPECT_TRUE(YiPing);
    const int g = int(RightGreen);
    const int x = int(NumberGrey);
    // Wrong question 4 and unanswered questions 8 and 10 stay grey; the rest are green.
    EXPECT_EQ(numberColours(10), (QList<int>{g, g, g, x, g, g, g, x, g, x}));
    // Question 1's answer is A.
    EXPECT_EQ(fore(caption(101)), RightLetter);
    for (const int i : {102, 103, 104})
        EXPECT_EQ(fore(caption(i)), LetterWhite) << i;
    // After grading, the drawn text shows the student's letter next to the reference letter.
    EXPECT_TRUE(drawn().contains(u("考生答案为：A 参考答案为：A"))) << drawn().toStdString();

    click(box(8));
    // Question 8 is unanswered and its answer is B, so two blanks stand for the student's letter
    // and B's caption turns RightLetter.
    EXPECT_TRUE(drawn().contains(u("考生答案为：  参考答案为：B"))) << "unanswered: two blanks";
    EXPECT_EQ(fore(caption(102)), RightLetter);
    EXPECT_EQ(fore(caption(101)), LetterWhite);
}

// ---- question display: pictures and scroll bar ----

TEST_F(SelectWindow, PicturesGoIntoTheirSlots)
{
    // A small solid image is enough to check slot size and position.
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // Saved as PNG data under a .rar name in DataPath, which is where the window looks for pic001.
    ASSERT_TRUE(picture.save(DataPath + u("pic001.rar"), "PNG"));
    practice();
    // "¤N" places a picture in the line and "¤B" gives it a line of its own. "../../x" is no
    // picture name, so its slot stays hidden.
    ShiTi(1, Text) = u("看图¤Npic001后◎¤Bpic001◎¤N../../x");
    open();
    const QLabel *inLine = find(u("ImgS_0"));
    EXPECT_TRUE(inLine->isVisible());
    EXPECT_EQ(inLine->size(), QSize(30, 20));
    // y 14 and x 12 are pixel positions at 15 twips each, for example 75 + 105 = 180 twips gives
    // 12 pixels.
    EXPECT_EQ(inLine->y(), 14);
    const QLabel *ownLine = find(u("ImgS_1"));
    EXPECT_TRUE(ownLine->isVisible());
    EXPECT_EQ(ownLine->x(), 12) << "(75 + 105) twips";
    EXPECT_FALSE(find(u("ImgS_2"))->isVisible()) << "no picture for a name that is no picture name";
    // Picture markers draw no characters; from the third line only "x" is drawn.
    EXPECT_TRUE(drawn().startsWith(u("【1】看图后x"))) << drawn().toStdString();
}

// Builds a question of count lines named 行0, 行1, … joined by line breaks.
QString lines(int count)
{
    QStringList all;
    for (int i = 0; i < count; ++i)
        all.append(u("行") + QString::number(i));
    return all.join(u("◎"));
}

TEST_F(SelectWindow, FittingQuestionHasNoThumb)
{
    practice();
    open();
    // With no overflow the thumb (LblVS_3) is hidden and all five scroll parts are disabled.
    EXPECT_FALSE(find(u("LblVS_3"))->isVisible());
    for (int k = 0; k < 5; ++k)
        EXPECT_FALSE(find(u("LblVS_") + QString::number(k))->isEnabled()) << k;
    // The click handler is called directly because disabled widgets ignore mouse clicks; the
    // question must not move.
    m_window->LblVS_Click(1);
    EXPECT_EQ(find<QWidget>(u("PicTi"))->y(), 0);
}

TEST_F(SelectWindow, SmallOverflowScrollsToTheBottomInOneStep)
{
    practice();
    // 17 lines and the closing break: 210 + 18 x 330 = 6150 twips drawn, 75
    // more than the frame.
    ShiTi(1, Text) = lines(17);
    open();
    // The frame holds 405 pixels, which is 6075 twips, so this layout is 75 twips, or 5 pixels,
    // too tall.
    EXPECT_EQ(m_window->questionLayout().height, 6150);
    QWidget *thumb = find(u("LblVS_3"));
    ASSERT_TRUE(thumb->isVisible());
    EXPECT_EQ(thumb->height(), 89) << "1335 twips";
    // The track runs from y 19 to 386; the thumb starts at its top.
    EXPECT_EQ(thumb->y(), 19);
    click(find(u("LblVS_1")));
    // The down arrow scrolls to the last pixel in one click when the overflow is this small: -75 /
    // 15 = -5.
    EXPECT_EQ(find<QWidget>(u("PicTi"))->y(), -5);
    EXPECT_EQ(thumb->y() + thumb->height(), 386) << "the thumb at the end of the track";
    click(find(u("LblVS_1")));
    EXPECT_EQ(find<QWidget>(u("PicTi"))->y(), -5) << "no further";
    click(find(u("LblVS_0")));
    EXPECT_EQ(find<QWidget>(u("PicTi"))->y(), 0);
    click(find(u("LblVS_0")));
    EXPECT_EQ(find<QWidget>(u("PicTi"))->y(), 0) << "no further up";
}

// Long overflow is split into 13 steps. The arrows move one step and a click on the track moves
// three.
TEST_F(SelectWindow, LongQuestionHasThirteenStepsAndTrackClicksMoveThree)
{
    practice();
    ShiTi(1, Text) = lines(60);
    open();
    // Pixel positions are derived from the overflow in twips, overflow × steps / 13 / 15, rounded.
    const double overflow = m_window->questionLayout().height - 6075;
    ASSERT_GE(overflow, 7800);
    EXPECT_EQ(find(u("LblVS_3"))->height(), 12) << "180 twips";
    click(find(u("LblVS_4")));
    // A click on the lower track (LblVS_4) moves down three steps.
    EXPECT_EQ(find<QWidget>(u("PicTi"))->y(), qRound(-overflow * 3 / 13 / 15));
    click(find(u("LblVS_1")));
    // The down arrow then adds one step, giving four.
    EXPECT_EQ(find<QWidget>(u("PicTi"))->y(), qRound(-overflow * 4 / 13 / 15));
    click(find(u("LblVS_2")));
    // A click on the upper track (LblVS_2) goes back three, leaving one.
    EXPECT_EQ(find<QWidget>(u("PicTi"))->y(), qRound(-overflow * 1 / 13 / 15));

    // Changing question resets the scroll to the top. Question 2 fits, so its thumb is hidden.
    click(box(2));
    EXPECT_EQ(find<QWidget>(u("PicTi"))->y(), 0) << "every question starts at the top";
    EXPECT_FALSE(find(u("LblVS_3"))->isVisible());
}

// The drag follows pointer movement and is clamped so the thumb stays between the track ends.
TEST_F(SelectWindow, DraggedThumbStopsAtTheTrackEnds)
{
    practice();
    ShiTi(1, Text) = lines(60);
    open();
    const double overflow = m_window->questionLayout().height - 6075;
    QWidget *thumb = find(u("LblVS_3"));
    mouse(thumb, QEvent::MouseButtonPress, QPoint(2, 2));
    // A press on the thumb starts a drag, so thumbDragY leaves -100.
    EXPECT_EQ(m_window->thumbDragY(), 30);
    mouse(thumb, QEvent::MouseMove, QPoint(2, 2000));
    EXPECT_EQ(thumb->y() + thumb->height(), 386) << "held at the end of the track";
    // With the thumb held at the bottom, the question is scrolled by the whole overflow.
    EXPECT_EQ(find<QWidget>(u("PicTi"))->y(), qRound(-overflow / 15));
    EXPECT_EQ(back(thumb), ThumbHover);
    mouse(thumb, QEvent::MouseMove, QPoint(2, -3000));
    EXPECT_EQ(thumb->y(), 19) << "held at the top";
    EXPECT_EQ(find<QWidget>(u("PicTi"))->y(), 0);
    mouse(thumb, QEvent::MouseMove, QPoint(2, 102));
    // Moving from y 2 to 102 drags the thumb 100 pixels, from 19 to 119.
    EXPECT_EQ(thumb->y(), 119);
    // The pointer has moved with the thumb.
    mouse(thumb, QEvent::MouseButtonRelease, QPoint(2, 2));
    EXPECT_EQ(thumb->y(), 119);
    // Release ends the drag; later moves must not scroll.
    EXPECT_EQ(m_window->thumbDragY(), -100);
    const int top = find<QWidget>(u("PicTi"))->y();
    EXPECT_LT(top, 0);
    mouse(thumb, QEvent::MouseMove, QPoint(2, 500));
    EXPECT_EQ(find<QWidget>(u("PicTi"))->y(), top) << "no drag after the release";
}

// A scroll part to hover and the expected background of each of the five parts afterwards.
struct HoverCase
{
    std::string name;
    int part;
    quint32 upArrow;
    quint32 downArrow;
    quint32 upper;
    quint32 thumb;
    quint32 lower;
};

class ScrollHover : public SelectWindow, public ::testing::WithParamInterface<HoverCase>
{};

TEST_P(ScrollHover, PartsLightUpAndRestOnTheBackground)
{
    const HoverCase &c = GetParam();
    practice();
    ShiTi(1, Text) = lines(60);
    open();
    hover(find(u("LblVS_") + QString::number(c.part)));
    EXPECT_EQ(back(find(u("ShapeVS_0"))), c.upArrow);
    EXPECT_EQ(back(find(u("ShapeVS_1"))), c.downArrow);
    EXPECT_EQ(back(find(u("LblVS_2"))), c.upper);
    EXPECT_EQ(back(find(u("LblVS_3"))), c.thumb);
    EXPECT_EQ(back(find(u("LblVS_4"))), c.lower);
    // Leaving for the background returns every part to its rest colour, the thumb to the theme.
    hover(m_window, QPoint(5, 580));
    EXPECT_EQ(back(find(u("ShapeVS_0"))), ArrowRest);
    EXPECT_EQ(back(find(u("LblVS_3"))), Theme);
    EXPECT_EQ(back(find(u("LblVS_4"))), TrackRest);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollHover,
    ::testing::Values(HoverCase{"upArrow", 0, ArrowHover, ArrowRest, TrackRest, Theme, TrackRest},
                      HoverCase{"downArrow", 1, ArrowRest, ArrowHover, TrackRest, Theme, TrackRest},
                      HoverCase{"upperTrack", 2, ArrowRest, ArrowRest, TrackHover, Theme, TrackRest},
                      HoverCase{"thumb", 3, ArrowRest, ArrowRest, TrackRest, ThumbHover, TrackRest},
                      HoverCase{"lowerTrack", 4, ArrowRest, ArrowRest, TrackRest, Theme, TrackHover}),
    CaseName());

// ---- leaving ----

struct ExitCase
{
    // Number right, the old third letter of Results and the line expected in the results file.
    std::string name;
    int right;
    const char *old;
    const char *line;
};

class PracticeExit : public SelectWindow, public ::testing::WithParamInterface<ExitCase>
{};

// The practice exit grades, updates the third letter of Results, writes Results with CRLF to the
// results file, sets ReturnPage to 1 and opens home once.
TEST_P(PracticeExit, GradesRecordsTheLetterAndGoesHome)
{
    const ExitCase &c = GetParam();
    practice();
    // Only the third letter changes. All right gives R; some right turns F into B but keeps an R;
    // none right leaves F.
    UnitInfo(1, Results) = u("RB") + u(c.old) + u("FF");
    for (int q = 1; q <= c.right; ++q)
        ShiTi(q, Given) = ShiTi(q, Answer);
    open();
    click(caption(110));
    ASSERT_EQ(m_prompt.asked.size(), 1);
    EXPECT_EQ(m_prompt.asked.first().text, u(" 您答对") + QString::number(c.right) + u("题,共10题"));
    EXPECT_EQ(m_program.read(u("ksdata/288803.rar")), QByteArray(c.line));
    EXPECT_EQ(UnitInfo(1, Results) + u("\r\n"), QString::fromLatin1(c.line));
    EXPECT_EQ(ReturnPage, 1);
    EXPECT_EQ(m_homeOpened, 1);
    EXPECT_FALSE(m_window->isVisible());
    // The window is deleted later, so deferred deletes are run before checking that the pointer
    // has gone null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(m_window.isNull()) << "unloaded";
}

INSTANTIATE_TEST_SUITE_P(Cases, PracticeExit,
                         ::testing::Values(ExitCase{"allRight", 10, "F", "RBRFF\r\n"},
                                           ExitCase{"partFromF", 3, "F", "RBBFF\r\n"},
                                           ExitCase{"noneFromF", 0, "F", "RBFFF\r\n"},
                                           ExitCase{"partKeepsR", 3, "R", "RBRFF\r\n"}),
                         CaseName());

// The close mark takes the same path as the exit button.
TEST_F(SelectWindow, CloseMarkIsTheExitToo)
{
    practice();
    open();
    click(find(u("LblClose")));
    EXPECT_EQ(m_homeOpened, 1);
    EXPECT_FALSE(m_window->isVisible());
}

TEST_F(SelectWindow, UnwritableResultFileStillGoesHome)
{
    practice();
    // A file named ksdata blocks the folder, so writing the results fails; the exit must still go
    // home.
    m_program.write(u("ksdata"), "a file where the folder should be");
    open();
    click(box(110));
    EXPECT_EQ(m_homeOpened, 1);
    EXPECT_FALSE(m_window->isVisible());
}

// The exam exit counts answered questions, emits examClosed with the count, and skips grading, the
// results file and home.
TEST_F(SelectWindow, ExamExitCountsAnswersAndWritesNothing)
{
    exam();
    for (const int q : {1, 2, 3, 4, 5, 7})
        ShiTi(q, Given) = u("4");
    // " 0 " is not counted as an answer.
    ShiTi(6, Given) = u(" 0 ");
    // Question 21 lies past the 20 shown, so its text does not count.
    ShiTi(21, Given) = u("a script path");
    open("单项选择题（共20小题，每题1分）");
    QSignalSpy closed(m_window.data(), &FrmSelect::examClosed);
    click(box(110));
    ASSERT_EQ(closed.size(), 1);
    // Questions 1 to 5 and 7 make six answered.
    EXPECT_EQ(closed.first().first().toInt(), 6);
    EXPECT_TRUE(m_prompt.asked.isEmpty()) << "nothing graded";
    EXPECT_FALSE(YiPing);
    EXPECT_EQ(m_homeOpened, 0);
    EXPECT_FALSE(QFile::exists(m_program.file(u("ksdata"))));
    EXPECT_FALSE(m_window->isVisible());
}

// Reopening in an exam starts at question 1 with all numbers grey, while the answers in ShiTi are
// kept.
TEST_F(SelectWindow, ReopeningInTheExamStartsGreyAtQuestionOne)
{
    exam();
    open();
    click(box(5));
    click(box(103));
    EXPECT_EQ(back(box(5)), Theme);
    click(box(110));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    open();
    EXPECT_EQ(CurTi, 1);
    // Question 5 is answered yet grey, because the colour state belongs to the closed window.
    EXPECT_EQ(numberColours(20), QList<int>(20, int(NumberGrey)));
    EXPECT_EQ(ShiTi(5, Given), u("4")) << "the answer outlasts the window";
    click(box(5));
    EXPECT_EQ(back(box(103)), ChosenRed);
}

struct CloseCase
{
    std::string name;
    bool practice;
};

class SystemClose : public SelectWindow, public ::testing::WithParamInterface<CloseCase>
{};

// A close from the window manager is spontaneous and goes through the exit: home in practice,
// examClosed in an exam.
TEST_P(SystemClose, WindowManagerCloseGoesThroughTheExit)
{
    GetParam().practice ? practice() : exam();
    open();
    QSignalSpy closed(m_window.data(), &FrmSelect::examClosed);
    QCloseEvent event;
    // Only a spontaneous close is treated as the user leaving; close() from the program is not.
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(m_window.data(), &event);
    // Processes events queued by the exit before the checks run.
    QCoreApplication::processEvents();
    EXPECT_EQ(m_homeOpened, GetParam().practice ? 1 : 0);
    EXPECT_EQ(closed.size(), GetParam().practice ? 0 : 1);
    // The window may already be deleted; either way it must not be visible.
    EXPECT_TRUE(m_window.isNull() || !m_window->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Cases, SystemClose, ::testing::Values(CloseCase{"practice", true}, CloseCase{"exam", false}),
                         CaseName());

TEST_F(SelectWindow, ProgramsOwnCloseOnlyUnloads)
{
    exam();
    open();
    QSignalSpy closed(m_window.data(), &FrmSelect::examClosed);
    // A close started by the program only unloads, with no signal and no home window.
    m_window->close();
    EXPECT_TRUE(closed.isEmpty());
    EXPECT_EQ(m_homeOpened, 0);
}

} // namespace
