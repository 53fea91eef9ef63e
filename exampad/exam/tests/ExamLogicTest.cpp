/*
 * Unit tests for the exam logic that runs without a window: the clock step, which question kinds
 * need an answer folder, the menu and progress-row tables, the opening captions and the window
 * layout arithmetic. Each group calls a pure function or table lookup directly and compares the
 * whole result. The clock tests thread the remaining seconds from one `clockTick` call into the
 * next, as the window does, to check the tick counts where the warnings and the hand-in fall. The
 * preparation tests share the global question table `ShiTi`, `TiCount` and `CurTi` through
 * `ProgramFixture`, which is set up fresh for each test.
 */
#include "exampad/exam/ExamClock.h"
#include "exampad/exam/ExamLayout.h"
#include "exampad/exam/ExamMenus.h"
#include "exampad/exam/ExamPreparation.h"
#include "exampad/shared/GlobalState.h"
#include "testing/ProgramFixture.h"
#include "testing/TestText.h"

#include <QList>
#include <gtest/gtest.h>

using namespace exampad;
using namespace exampad::exam;

// ---- the clock ----

struct TickCase
{
    std::string name;
    // Seconds left before this tick; each tick takes ten off, so 3600 becomes 3590.
    qint16 before;
    // Set when the paper is already in; then no warning box opens, `stop` is set on every tick,
    // and reaching zero does not ask for a second hand-in.
    bool handedIn;
    qint16 remain;
    const char *text;
    TimeWarning warning;
    // Only the one-minute tick of a running exam sets this, which locks the hand-in menu item.
    bool disableHandIn;
    bool stop;
    bool handIn;
};

class ClockTickTest : public ::testing::TestWithParam<TickCase>
{};

TEST_P(ClockTickTest, ShowsWarnsAndStops)
{
    const TickCase &c = GetParam();
    // `clockTick` is a pure step: it takes the old seconds and the hand-in flag and returns every
    // field, so no window or timer is needed here.
    const ClockTick tick = clockTick(c.before, c.handedIn);
    EXPECT_EQ(tick.remain, c.remain);
    EXPECT_EQ(tick.text, u(c.text));
    EXPECT_EQ(tick.warning, c.warning);
    EXPECT_EQ(tick.disableHandIn, c.disableHandIn);
    EXPECT_EQ(tick.stop, c.stop);
    EXPECT_EQ(tick.handIn, c.handIn);
}

using W = TimeWarning;
// The cases cover the marks on both sides: 310→300 warns but 300→290 does not, 70→60 warns and
// locks, and 10→0 hands in only when nothing was handed in yet.
INSTANTIATE_TEST_SUITE_P(
    Exam, ClockTickTest,
    ::testing::Values(
        TickCase{"FirstTick", 3600, false, 3590, "考试剩余时间：59分50秒", W::None, false, false, false},
        TickCase{"WholeMinute", 1210, false, 1200, "考试剩余时间：20分0秒", W::None, false, false, false},
        TickCase{"FiveMinutesWarn", 310, false, 300, "考试剩余时间：5分0秒", W::FiveMinutes, false, false, false},
        TickCase{"JustAfterFive", 300, false, 290, "考试剩余时间：4分50秒", W::None, false, false, false},
        TickCase{"OneMinuteWarnsAndLocks", 70, false, 60, "考试剩余时间：1分0秒", W::OneMinute, true, false, false},
        TickCase{"LastSeconds", 20, false, 10, "考试剩余时间：0分10秒", W::None, false, false, false},
        TickCase{"ZeroHandsIn", 10, false, 0, "考试剩余时间：0分0秒", W::None, false, true, true},
        TickCase{"HandedInNoFiveMinuteBox", 310, true, 300, "考试剩余时间：5分0秒", W::None, false, true, false},
        TickCase{"HandedInNoOneMinuteBox", 70, true, 60, "考试剩余时间：1分0秒", W::None, false, true, false},
        TickCase{"HandedInAtZeroNoSecondHandIn", 10, true, 0, "考试剩余时间：0分0秒", W::None, false, true, false}),
    CaseName());

TEST(ExamClock, ReachesTheMarksAtTheTicksOfTheTimetable)
{
    // Ticks counted from login: 330 gives the five-minute box, 354 the
    // one-minute box, 360 the end; nothing else happens on the way.
    qint16 remain = ExamSeconds;
    // Tick numbers at which any warning came back, and the tick of the hand-in; a second warning
    // or an early hand-in would show up as an extra entry.
    QList<int> warned;
    int ended = 0;
    // Each pass feeds the returned `remain` back in, so 360 ticks of ten seconds use up exactly
    // the 3600 seconds of `ExamSeconds`.
    for (int tick = 1; tick <= 360; ++tick) {
        const ClockTick t = clockTick(remain, false);
        remain = t.remain;
        if (t.warning != TimeWarning::None)
            warned.append(tick);
        if (t.handIn)
            ended = tick;
    }
    // 3600 − 330 × 10 = 300 seconds gives the five-minute box, 3600 − 354 × 10 = 60 the one-minute
    // box, and tick 360 reaches zero.
    EXPECT_EQ(warned, (QList<int>{330, 354}));
    EXPECT_EQ(ended, 360);
}

TEST(ExamClock, WarningTextsAreTheBoxesOwn)
{
    // The texts keep their `\r\n` line break here; the window test expects the shown box to read
    // with a plain `\n`.
    EXPECT_EQ(warningText(TimeWarning::FiveMinutes),
              u("考试时间还剩5分钟左右。\r\n请注意及时保存Office文档，并关闭所有程序。"));
    EXPECT_EQ(warningText(TimeWarning::OneMinute),
              u("考试时间还剩1分钟左右。系统将强制交卷！\r\n请注意及时保存Office文档，并关闭所有程序。"));
    EXPECT_TRUE(warningText(TimeWarning::None).isEmpty());
}

// ---- which questions get an answer folder ----

struct KindCase
{
    std::string name;
    const char *kind;
    bool prepared;
};

class KindTest : public ::testing::TestWithParam<KindCase>
{};

TEST_P(KindTest, IsPreparedUnlessFoundInABCDZ)
{
    // A kind needs a folder only when it is not found as text inside "ABCDZ", so any substring of
    // it, including "" and "AB", counts as found.
    EXPECT_EQ(needsAnswerFolder(u(GetParam().kind)), GetParam().prepared);
}

// "ZA" and "a" are refused because the search is by exact substring and is case-sensitive; the
// single operation letters are all absent from "ABCDZ".
INSTANTIATE_TEST_SUITE_P(Exam, KindTest,
                         ::testing::Values(KindCase{"SingleChoice", "A", false}, KindCase{"TrueFalse", "C", false},
                                           KindCase{"B", "B", false}, KindCase{"D", "D", false},
                                           KindCase{"Typing", "Z", false}, KindCase{"EmptyIsFound", "", false},
                                           KindCase{"TextSearchFindsAB", "AB", false}, KindCase{"Windows", "X", true},
                                           KindCase{"Word", "W", true}, KindCase{"Excel", "E", true},
                                           KindCase{"PowerPoint", "P", true}, KindCase{"Browser", "N", true},
                                           KindCase{"Mail", "O", true}, KindCase{"OpenFileF", "F", true},
                                           KindCase{"LowerCaseA", "a", true}, KindCase{"NotInOrderZA", "ZA", true}),
                         CaseName());

// Fills the first 27 rows of the global question table with one kind letter each, the same paper
// the window tests use.
class Preparation : public ProgramFixture
{
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        // Rows 1 to 20 are choices (A), rows 21 to 26 the operation kinds W, E, P, X, N, O, and
        // row 27 typing (Z).
        const char *paper = "AAAAAAAAAAAAAAAAAAAAWEPXNOZ";
        TiCount = 27;
        for (int row = 1; row <= TiCount; ++row)
            ShiTi(row, Kind) = QString(QLatin1Char(paper[row - 1]));
    }
};

TEST_F(Preparation, MakesEachOperationQuestionCurrentInTurnAndEndsAtOne)
{
    // Starting from a question other than 1 shows that the preparation sets `CurTi` itself and
    // does not depend on where it stood.
    CurTi = 9;
    QList<int> current;
    QList<QString> kinds;
    // The callback runs once per prepared row with that row already current, so it sees `CurTi`
    // and the row's kind as the real preparation would.
    prepareAnswerFolders([&] {
        current.append(CurTi);
        kinds.append(ShiTi(CurTi, Kind));
    });
    // Only rows 21 to 26 qualify; the A rows and the Z row at 27 are skipped by
    // `needsAnswerFolder`.
    EXPECT_EQ(current, (QList<int>{21, 22, 23, 24, 25, 26}));
    EXPECT_EQ(kinds, (QList<QString>{u("W"), u("E"), u("P"), u("X"), u("N"), u("O")}));
    // After the last row the current question is reset to 1, not left at 26.
    EXPECT_EQ(CurTi, 1);
}

TEST_F(Preparation, StopsAtTheQuestionCountAndTheTableEnd)
{
    // With only 22 questions counted, rows 23 to 27 are outside the paper and are not returned,
    // even though their kinds need folders.
    TiCount = 22;
    EXPECT_EQ(questionsToPrepare(ShiTi, TiCount), (QList<int>{21, 22}));
    ShiTi(100, Kind) = u("X");
    // A count of 500 still ends at row 100, the table's last row, per the message.
    EXPECT_EQ(questionsToPrepare(ShiTi, 500).last(), 100) << "rows past the table are never read";
    TiCount = 0;
    int calls = 0;
    // A zero question count prepares nothing, yet `CurTi` is still reset to 1.
    prepareAnswerFolders([&] { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(CurTi, 1);
}

// ---- menus and progress row ----

TEST(ExamMenus, OnlyLoginAndHelpBeforeLoginAndEverythingButLoginAfter)
{
    QStringList before, after;
    for (const MenuEntry &entry : menuEntries()) {
        // Entries with an empty name are skipped, since they have no action to enable.
        if (!*entry.name)
            continue;
        // `menuEnabled` is asked for each entry twice, logged out and logged in, and the two lists
        // collect what is on before and what is off after.
        if (menuEnabled(entry, false))
            before.append(QLatin1String(entry.name));
        if (!menuEnabled(entry, true))
            after.append(QLatin1String(entry.name));
    }
    // Before login only the login item and the two help entries are on; after login only the login
    // item is off.
    EXPECT_EQ(before, (QStringList{u("mLog"), u("mHelp"), u("mAbout")}));
    EXPECT_EQ(after, (QStringList{u("mLog")}));
}

TEST(ExamMenus, EveryQuestionLabelOpensWhatItsMenuOpens)
{
    QStringList opens;
    // Labels 0 to 10 of the progress row in order; the legend (0) and the unanswered count (10)
    // open nothing, and the answered count (2) opens the choices like label 1.
    for (int i = 0; i < ProgressLabelCount; ++i)
        opens.append(QLatin1String(progressLabel(i).opens));
    EXPECT_EQ(opens, (QStringList{u(""), u("mSel"), u("mSel"), u("mWord"), u("mExcel"), u("mPPT"), u("mWin"), u("mIE"),
                                  u("mMail"), u("mDazi"), u("")}));
    // Every opening tied to a label must name the same menu that label opens, so a click on a
    // label and its menu item lead to the same window.
    for (const QuestionOpening &opening : questionOpenings()) {
        if (opening.label >= 0) {
            EXPECT_STREQ(progressLabel(opening.label).opens, opening.menu);
        }
    }
}

TEST(ExamMenus, OperationCaptionsCarryTheStemAndFixedPoints)
{
    QuestionTable table;
    // Operation captions take the stem of their own row, 21 for Word and 26 for Mail; the other
    // rows stay empty and are not read.
    table(21, Stem) = u("32031");
    table(26, Stem) = u("39002");
    EXPECT_EQ(openingCaption(*questionOpening(u"mWord"), table), u("文字处理（20分）[32031]"));
    EXPECT_EQ(openingCaption(*questionOpening(u"mMail"), table), u("电子邮件操作（5分）[39002]"));
    // The choice and typing captions are fixed texts with no stem, so an empty table still gives
    // them whole.
    EXPECT_EQ(openingCaption(*questionOpening(u"mSel"), table), u("单项选择题（共20小题，每题1分）"));
    EXPECT_EQ(openingCaption(*questionOpening(u"mDazi"), table), u("汉字录入（10分，请在15分钟内完成）"));
}

// ---- layout ----

struct LayoutCase
{
    std::string name;
    // Outer window size in pixels; the scale (twips per pixel) is the same for X and Y in every
    // case.
    QSize outer;
    double scale;
    QRect topBar, progressRow, report, picture;
    QPoint title, company;
};

class LayoutTest : public ::testing::TestWithParam<LayoutCase>
{};

TEST_P(LayoutTest, FollowsTheWindowSize)
{
    const LayoutCase &c = GetParam();
    // Fixed label sizes, so only the window size and the scale vary from case to case.
    ExamLayoutInput in;
    in.outer = c.outer;
    in.examinee = QSize(200, 20);
    in.title = QSize(600, 50);
    in.subtitle = QSize(400, 50);
    in.company = QSize(300, 30);
    in.scaleX = c.scale;
    in.scaleY = c.scale;
    // `examLayout` is pure arithmetic on these sizes and returns every rectangle and point at
    // once.
    const ExamLayout out = examLayout(in);
    EXPECT_EQ(out.topBar, c.topBar);
    EXPECT_EQ(out.progressRow, c.progressRow);
    // The report starts under the bars at 32 + 28 = 60 and leaves 8 px on the right and 46 px at
    // the bottom: 1920 − 8 = 1912 wide and 1080 − 60 − 46 = 974 high.
    EXPECT_EQ(out.report, c.report);
    // The picture starts under the top bar at 32 and keeps 6 px at the bottom: 1080 − 32 − 6 =
    // 1042, or 600 − 32 − 6 = 562 in the smaller case.
    EXPECT_EQ(out.picture, c.picture);
    // The title is centred across the width: (1920 − 600) / 2 = 660 and (800 − 600) / 2 = 100.
    EXPECT_EQ(out.title, c.title);
    // The expected company points sit a tenth of the width in from the right and at 0.8 of the
    // height: 1920 − 300 − 192 = 1428 and 0.8 × 1080 = 864.
    EXPECT_EQ(out.company, c.company);
    EXPECT_EQ(out.topBarLabelTop, 6) << "(32 - 20) / 2";
    // The two edge lines of the top bar are one pixel apart and 2 px narrower than the window,
    // whatever the size.
    EXPECT_EQ(out.shadowEdge, QRect(0, 0, c.outer.width() - 2, 30));
    EXPECT_EQ(out.lightEdge, QRect(1, 1, c.outer.width() - 2, 30));
}

// 480 tw = 32 px, 420 tw = 28 px, 120 tw = 8 px, 690 tw = 46 px, 90 tw = 6 px
// on every screen: the scale only says how many twips a pixel is there.
INSTANTIATE_TEST_SUITE_P(Exam, LayoutTest,
                         ::testing::Values(LayoutCase{"FullHd", QSize(1920, 1080), 1.0, QRect(0, 0, 1920, 32),
                                                      QRect(0, 32, 1920, 28), QRect(0, 60, 1912, 974),
                                                      QRect(0, 32, 1912, 1042), QPoint(660, 281), QPoint(1428, 864)},
                                           LayoutCase{"SmallAtLargeDpi", QSize(800, 600), 0.8, QRect(0, 0, 800, 32),
                                                      QRect(0, 32, 800, 28), QRect(0, 60, 792, 494),
                                                      QRect(0, 32, 792, 562), QPoint(100, 156), QPoint(420, 480)}),
                         CaseName());
