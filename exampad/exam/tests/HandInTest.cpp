/*
 * Checks the hand-in path: buildReport turns graded paper rows into a scored report text and
 * total, storeHandIn writes selected results back into the question table, and the history helpers
 * append each total to a per-paper file. It also checks the elapsed-time question asked before
 * handing in. PaperGrading runs a grader over a copy of the rows on a worker thread, reports
 * progress by signal and hands the edited rows back through finished. A second start is refused
 * while one is running. Every report here uses "◎" as the detail separator, which becomes a CRLF
 * line break in the text.
 */
#include "exampad/exam/HandInReport.h"
#include "exampad/exam/PaperGrading.h"
#include "exampad/shared/DataFiles.h"
#include "exampad/shared/GlobalState.h"
#include "platform/text/TextFile.h"
#include "testing/HostileFiles.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>

using namespace exampad;
using namespace exampad::exam;
using grading::QuestionRow;

namespace {

// A choice row of kind A worth 2 points, holding the key cell and the student's cell, with a score
// of "0" that buildReport replaces.
QuestionRow choice(const char *answer, const char *given)
{
    return {u("A"), u("2"), u(answer), u(given), {}, u("0"), {}};
}

// An operation or typing row: points, score and detail come in as the grader would leave them, and
// the answer cells stay empty.
QuestionRow graded(const char *kind, const char *points, const char *score, const char *detail)
{
    return {u(kind), u(points), {}, {}, {}, u(score), u(detail)};
}

// The standard paper, graded: questions 3 and 7 wrong, 12 unanswered, 15
// with an answer cell that names no letter.
PaperRows standardPaper()
{
    PaperRows rows;
    for (int q = 1; q <= 20; ++q)
        rows.append(choice("4", "4"));
    // Choice cells hold letter values: "1" shows as A, "2" as B and "8" as D. Given "0" shows as a
    // blank, and a key of "0" shows as "?".
    rows[2] = choice("1", "2");
    rows[6] = choice("8", "1");
    rows[11] = choice("2", "0");
    rows[14] = choice("0", "0");
    rows.append(graded("W", "A", "15", "◎第1小题字体不对◎第3小题段落不对"));
    rows.append(graded("E", "A", "8.5", "◎第2小题公式不对"));
    rows.append(graded("P", "A", "0", "◎本题型暂不能评分，本题记0分"));
    rows.append(graded("X", "A", "20", ""));
    rows.append(graded("N", "5", "2.5", "◎第1小题没有保存网页"));
    rows.append(graded("O", "5", "5", ""));
    rows.append(graded("Z", "A", "7.25", ""));
    return rows;
}

// ---- the report ----

TEST(HandInReportTest, StandardPaperReadsAsGolden)
{
    const HandInReport report = buildReport(standardPaper(), u("◎"));
    // 16 right choices of 2 points, then the operation rows and typing.
    EXPECT_DOUBLE_EQ(report.total, 32 + 15 + 8.5 + 0 + 20 + 2.5 + 5 + 7.25);
    // Scores print with one decimal, so the 90.25 total shows as 90.2 and typing's 7.25 as 7.2.
    // Every line ends in CRLF, and the report closes with one extra blank line.
    const QString golden = u("考生总得分是：90.2\r\n"
                             "\r\n"
                             "【选择题部分情况】\r\n"
                             "第3题 答案应为：A 考生答案为B\r\n"
                             "第7题 答案应为：D 考生答案为A\r\n"
                             "第12题 答案应为：B 考生答案为 \r\n"
                             "第15题 答案应为：? 考生答案为 \r\n"
                             "选择题得分是：32.0\r\n"
                             "\r\n"
                             "【Word操作题情况】\r\n"
                             "\r\n"
                             "第1小题字体不对\r\n"
                             "第3小题段落不对\r\n"
                             "Word操作题得分是：15.0\r\n"
                             "\r\n"
                             "【Excel操作题情况】\r\n"
                             "\r\n"
                             "第2小题公式不对\r\n"
                             "Excel操作题得分是：8.5\r\n"
                             "\r\n"
                             "【PowerPoint操作题情况】\r\n"
                             "\r\n"
                             "本题型暂不能评分，本题记0分\r\n"
                             "PowerPoint操作题得分是：0.0\r\n"
                             "\r\n"
                             "【Windows操作题情况】\r\n"
                             "\r\n"
                             "Windows操作题得分是：20.0\r\n"
                             "\r\n"
                             "【IE浏览器操作题情况】\r\n"
                             "\r\n"
                             "第1小题没有保存网页\r\n"
                             "IE浏览器操作题得分是：2.5\r\n"
                             "\r\n"
                             "【邮件操作题情况】\r\n"
                             "\r\n"
                             "邮件操作题得分是：5.0\r\n"
                             "\r\n"
                             "【打字题情况】\r\n"
                             "\r\n"
                             "打字题得分是：7.2\r\n"
                             "\r\n"
                             "\r\n");
    EXPECT_EQ(report.text.toStdString(), golden.toStdString());
}

TEST(HandInReportTest, ChoiceRowsGetTheirScore)
{
    const HandInReport report = buildReport(standardPaper(), u("◎"));
    EXPECT_EQ(report.rows[0].score, u("2"));
    EXPECT_EQ(report.rows[2].score, u("0"));
    EXPECT_EQ(report.rows[11].score, u("0"));
    EXPECT_EQ(report.rows[14].score, u("0")) << "an answer that names no letter is never right";
    EXPECT_EQ(report.rows[20].score, u("15")) << "operation rows keep what their grader gave";
}

TEST(HandInReportTest, SectionsFollowTheRowsAndOtherKindsOnlyCount)
{
    // Rows are out of the usual order, and two of them have kinds that get no section: C and F.
    PaperRows rows{choice("2", "2"), graded("X", "A", "10", "◎少了一个文件夹"), graded("C", "2", "2", "◎不显示"),
                   graded("W", "A", "20", ""), graded("F", "A", "", "")};
    const HandInReport report = buildReport(rows, u("◎"));
    // The total is 2 + 10 + 2 + 20: the C row still adds its 2, and F's empty score adds nothing.
    EXPECT_DOUBLE_EQ(report.total, 34);
    // Sections come out in row order, so Windows precedes Word here. The choice score line is
    // printed just before the Word heading, not at the end of the choice block.
    EXPECT_EQ(report.text.toStdString(), u("考生总得分是：34.0\r\n\r\n"
                                           "【选择题部分情况】\r\n\r\n"
                                           "【Windows操作题情况】\r\n\r\n少了一个文件夹\r\n"
                                           "Windows操作题得分是：10.0\r\n"
                                           "选择题得分是：2.0\r\n\r\n"
                                           "【Word操作题情况】\r\n\r\n"
                                           "Word操作题得分是：20.0\r\n\r\n\r\n")
                                             .toStdString());
}

TEST(HandInReportTest, APaperWithoutWordShowsNoChoiceLine)
{
    // With no W row the choice score line never comes out, though its 2 points still reach the
    // total of 11.
    const HandInReport report = buildReport({choice("1", "1"), graded("Z", "A", "9", "")}, u("◎"));
    EXPECT_FALSE(report.text.contains(u("选择题得分是"))) << report.text.toStdString();
    EXPECT_TRUE(report.text.startsWith(u("考生总得分是：11.0\r\n")));
}

TEST(HandInReportTest, DetailKeepsItsOwnSeparator)
{
    // Each separator becomes a CRLF, a leading one included. An empty separator leaves the detail
    // as it is.
    EXPECT_EQ(sToPrint(u("◎一◎二"), u("◎")), u("\r\n一\r\n二"));
    EXPECT_EQ(sToPrint(u("一|二"), u("|")), u("一\r\n二"));
    EXPECT_EQ(sToPrint(u("一◎二"), QString()), u("一◎二"));
}

// ---- the question before it ----

struct QuestionCase
{
    std::string name;
    // Seconds left on the one-hour clock.
    int remain;
    const char *asked; // nullptr: nothing asked
};

class HandInQuestion : public ::testing::TestWithParam<QuestionCase>
{};

TEST_P(HandInQuestion, AskedAboveTenMinutesLeft)
{
    // Elapsed minutes are (3600 − remain) / 60, truncated: 610 left gives 2990 s, which is 49
    // minutes. The question is asked only while more than 600 seconds remain.
    const std::optional<QString> asked = handInQuestion(GetParam().remain);
    if (!GetParam().asked) {
        EXPECT_FALSE(asked.has_value());
        return;
    }
    ASSERT_TRUE(asked.has_value());
    EXPECT_EQ(*asked, u(GetParam().asked));
}

INSTANTIATE_TEST_SUITE_P(Exam, HandInQuestion,
                         ::testing::Values(QuestionCase{"RightAfterLogin", 3600, "考试仅进行了0分钟，确实要交卷吗？"},
                                           QuestionCase{"TenSecondsIn", 3590, "考试仅进行了0分钟，确实要交卷吗？"},
                                           QuestionCase{"HalfTime", 1800, "考试仅进行了30分钟，确实要交卷吗？"},
                                           QuestionCase{"At610", 610, "考试仅进行了49分钟，确实要交卷吗？"},
                                           QuestionCase{"At601", 601, "考试仅进行了49分钟，确实要交卷吗？"},
                                           QuestionCase{"At600", 600, nullptr}, QuestionCase{"AtZero", 0, nullptr}),
                         CaseName());

// ---- after the report ----

TEST(HandInStore, WritesWhatTheHandInChangedOnly)
{
    QuestionTable table;
    // Each row ends up with a different rule for what gets written back: choice, kept Word, local
    // Windows, typing and other kind.
    const PaperRows before{choice("2", "2"), graded("W", "A", "", ""), graded("X", "A", "", ""),
                           graded("Z", "A", "6", ""), graded("C", "2", "0", "")};
    // The table is indexed from question 1, so row q − 1 of the paper fills question q.
    for (int q = 1; q <= before.size(); ++q) {
        table(q, Kind) = before[q - 1].kind;
        table(q, Score) = u("old");
        table(q, Detail) = u("old");
    }
    // buildReport gives the choice row its score of "2". The operation rows are then overwritten
    // as if graded.
    PaperRows after = buildReport(before, u("◎")).rows;
    after[1] = graded("W", "A", "18.5", "◎server");
    after[2] = graded("X", "A", "12", "◎local");
    // After remote scoring the Word row keeps what the server gave.
    storeHandIn(table, after, [](const QString &kind) { return kind == u("W"); });
    // A choice row gets its score written, but its detail cell stays as it was.
    EXPECT_EQ(table(1, Score), u("2"));
    EXPECT_EQ(table(1, Detail), u("old"));
    EXPECT_EQ(table(2, Score), u("old"));
    // A Windows row that is not kept gets both score and detail written.
    EXPECT_EQ(table(3, Score), u("12"));
    EXPECT_EQ(table(3, Detail), u("◎local"));
    EXPECT_EQ(table(4, Score), u("old")) << "the typing window owns its score";
    // A row of kind C is not written at all.
    EXPECT_EQ(table(5, Score), u("old"));
    // Without a predicate nothing is kept, so the Word row's server score and detail now land in
    // the table.
    storeHandIn(table, after);
    EXPECT_EQ(table(2, Score), u("18.5"));
    EXPECT_EQ(table(2, Detail), u("◎server"));
}

TEST(HandInStore, ScoreLabelCollectsTheTotals)
{
    // A label that does not start with the score text is replaced outright. Later totals are
    // appended after "， " with one decimal, so 92.25 shows as 92.2.
    EXPECT_EQ(scoreLabel(u("考试剩余时间：0分0秒"), 85), u("得分 85.0"));
    EXPECT_EQ(scoreLabel(u("得分 85.0"), 92.25), u("得分 85.0， 92.2"));
    EXPECT_EQ(scoreLabel(u("得分 85.0， 92.2"), 0), u("得分 85.0， 92.2， 0.0"));
}

TEST(HandInStore, PlainNumbersForTheHistory)
{
    // Unlike the report, history numbers drop trailing zeros, and 0.1 + 0.2 prints as 0.3 rather
    // than its binary residue.
    EXPECT_EQ(plainNumber(85), u("85"));
    EXPECT_EQ(plainNumber(92.5), u("92.5"));
    EXPECT_EQ(plainNumber(90.25), u("90.25"));
    EXPECT_EQ(plainNumber(0.1 + 0.2), u("0.3"));
    EXPECT_EQ(plainNumber(0), u("0"));
}

TEST(HandInStore, HistoryLinesGoIntoThePapersFileAndItsFolderIsMade)
{
    TempFolder program;
    // Paper 3 writes ksdata/288003.rar and paper 32 writes ksdata/288032.rar; the ksdata folder is
    // created on the first call.
    ASSERT_TRUE(appendScoreHistory(program.path(), 3, 85).ok) << "ksdata is made";
    ASSERT_TRUE(appendScoreHistory(program.path(), 3, 92.5).ok);
    ASSERT_TRUE(appendScoreHistory(program.path(), 32, 60).ok);
    // A second total for the same paper is appended after the first, each followed by CRLF.
    EXPECT_EQ(program.read(u("ksdata/288003.rar")), QByteArray("85\r\n92.5\r\n"));
    EXPECT_EQ(program.read(u("ksdata/288032.rar")), QByteArray("60\r\n"));
}

TEST(HandInStore, AnUnwritableHistorySaysSo)
{
    TempFolder program;
    // A plain file named ksdata stops the folder from being made, so the write fails with a
    // non-empty error text.
    program.write(u("ksdata"), "a file where the folder should be");
    const platform::text::WriteResult written = appendScoreHistory(program.path(), 0, 85);
    EXPECT_FALSE(written.ok);
    EXPECT_FALSE(written.error.isEmpty());
}

// The reason the student reads, for what stands where the history belongs.
TEST(HandInStore, AnUnwritableHistoryNamesItsReason)
{
    // Each case builds a different obstacle in a fresh folder and names the ErrorKind the write
    // must report for it.
    const struct
    {
        const char *name;
        std::function<void(const TempFolder &program)> make;
        platform::errors::ErrorKind kind;
    } cases[] = {
        {"fileAtTheFolder", [](const TempFolder &program) { program.write(u("ksdata"), "x"); },
         platform::errors::ErrorKind::NotFound},
        {"folderAtTheFile", [](const TempFolder &program) { program.makeDir(u("ksdata/288000.rar")); },
         platform::errors::ErrorKind::Folder},
        // The line would land in the other name's file as well.
        {"hardLinkAtTheFile",
         [](const TempFolder &program) {
             program.makeDir(u("ksdata"));
             // The history file is made a second hard link to a file outside ksdata, which the
             // writer refuses with LinkRefused.
             hostile::makeHardLink(program.write(u("elsewhere.txt"), "x"), program.file(u("ksdata/288000.rar")));
         },
         platform::errors::ErrorKind::LinkRefused},
    };
    for (const auto &c : cases) {
        TempFolder program;
        c.make(program);
        const platform::text::WriteResult written = appendScoreHistory(program.path(), 0, 85);
        EXPECT_FALSE(written.ok) << c.name;
        EXPECT_EQ(written.kind, c.kind) << c.name << ": " << written.error.toStdString();
    }
    // unsavedScoreLine turns an ErrorKind into the sentence shown to the student.
    EXPECT_EQ(unsavedScoreLine(platform::errors::ErrorKind::Folder), u("本次成绩未能保存：这是一个文件夹"));
}

// ---- grading a paper off the window's thread ----

class PaperGradingTest : public ::testing::Test
{
protected:
    // One row of each class: choice, ungraded Word, typing already scored 6, and ungraded mail.
    PaperRows paper() const
    {
        return {choice("1", "1"), graded("W", "A", "", ""), graded("Z", "A", "6", ""), graded("O", "5", "", "")};
    }
    grading::GradingContext context() const
    {
        // Only the separator is set, which the failure detail relies on.
        grading::GradingContext context;
        context.separator = u("◎");
        return context;
    }
    // Connects the signals before start, then waits up to 10 seconds for the worker to finish. It
    // returns false if start is refused or the wait times out.
    bool run(PaperGrading &grading, PaperGrading::Setup setup)
    {
        QObject::connect(&grading, &PaperGrading::progress, [this](const QString &text) { m_progress.append(text); });
        QObject::connect(&grading, &PaperGrading::finished, [this](const PaperRows &rows) { m_rows = rows; });
        if (!grading.start(std::move(setup)))
            return false;
        return QTest::qWaitFor([&] { return !grading.isRunning(); }, 10000);
    }

    QStringList m_progress;
    PaperRows m_rows;
};

TEST_F(PaperGradingTest, GradesOperationRowsOnAnotherThreadInRowOrder)
{
    PaperGrading grading;
    QStringList gradedKinds;
    // Starts true and is ANDed on every grader call, so a single call on the window's thread makes
    // it false.
    bool offTheWindowThread = true;
    const QThread *windowThread = QThread::currentThread();
    PaperGrading::Setup setup{paper(), context(), {}, {}};
    // The grader edits the row in place and reports its own progress through the context.
    setup.grade = [&](QuestionRow &row, const grading::GradingContext &context) {
        offTheWindowThread = offTheWindowThread && QThread::currentThread() != windowThread;
        gradedKinds.append(row.kind);
        context.progress(u("正在评") + row.kind + u("第1个得分点"));
        row.score = u("3");
        row.detail = u("◎graded");
    };
    ASSERT_TRUE(run(grading, std::move(setup)));
    EXPECT_TRUE(offTheWindowThread);
    // The grader is called only for operation kinds; the choice and typing rows are skipped.
    EXPECT_EQ(gradedKinds, (QStringList{u("W"), u("O")}));
    // Each row first gets a "grading question N" line, then whatever its grader reports, all in
    // row order.
    EXPECT_EQ(m_progress, (QStringList{u("正在评第1题"), u("正在评第2题"), u("正在评W第1个得分点"), u("正在评第3题"),
                                       u("正在评第4题"), u("正在评O第1个得分点")}));
    ASSERT_EQ(m_rows.size(), 4);
    EXPECT_EQ(m_rows[1].score, u("3"));
    EXPECT_EQ(m_rows[2].score, u("6")) << "typing is not graded";
    EXPECT_EQ(m_rows[3].detail, u("◎graded"));
}

TEST_F(PaperGradingTest, KeptRowsAndFailingGradersStillEndTheGrading)
{
    PaperGrading grading;
    PaperRows rows = paper();
    rows[1].score = u("18.5");
    // The fourth field marks W as kept, so only the mail row reaches the grader.
    PaperGrading::Setup setup{rows, context(), {}, [](const QString &kind) { return kind == u("W"); }};
    // A throwing grader does not stop the run: its row gets score 0 and a failure detail with the
    // separator in front.
    setup.grade = [](QuestionRow &, const grading::GradingContext &) { throw std::runtime_error("office gone"); };
    ASSERT_TRUE(run(grading, std::move(setup)));
    ASSERT_EQ(m_rows.size(), 4);
    EXPECT_EQ(m_rows[1].score, u("18.5")) << "kept";
    EXPECT_EQ(m_rows[3].score, u("0"));
    EXPECT_EQ(m_rows[3].detail, u("◎评分出错，本题记0分"));
}

TEST_F(PaperGradingTest, CannotBeStartedTwiceAtOnce)
{
    PaperGrading grading;
    // Atomic because the worker thread reads it while the test thread sets it.
    std::atomic<bool> release = false;
    PaperGrading::Setup setup{paper(), context(), {}, {}};
    setup.grade = [&](QuestionRow &, const grading::GradingContext &) {
        while (!release)
            QThread::yieldCurrentThread();
    };
    // The grader spins until released, so the second start below arrives while the first run is
    // still busy.
    ASSERT_TRUE(grading.start(setup));
    EXPECT_FALSE(grading.start(setup));
    release = true;
    EXPECT_TRUE(QTest::qWaitFor([&] { return !grading.isRunning(); }, 10000));
    // Once isRunning is false, the same setup can be started again.
    EXPECT_TRUE(grading.start(setup)) << "again once finished";
}

TEST_F(PaperGradingTest, RealWindowsGraderAndAKindWithoutGrader)
{
    TempFolder folder;
    QuestionRow windows = graded("X", "A", "", "");
    // The real Windows grader compares the script's lines against this folder.
    windows.folder = folder.makeDir(u("Answer/WINST"));
    folder.makeDir(u("Answer/WINST/made"));
    // The first line names a folder that exists and the second one that does not, so only
    // sub-question 2 is reported.
    windows.answer = folder.write(u("data/310103.rar"), "11MD@made\r\n21MD@missing\r\n");
    QuestionRow other = graded("L", "A", "", "");
    // Kind L has no grader in gradeByKind, so it is scored 0 with the "cannot be graded" detail.
    gradeByKind(other, context());
    EXPECT_EQ(other.score, u("0"));
    EXPECT_EQ(other.detail, u("◎本题型暂不能评分，本题记0分"));

    PaperGrading grading;
    // gradeByKind is passed as the Setup's grader, so the real grader runs on the worker thread.
    ASSERT_TRUE(run(grading, {{windows}, context(), gradeByKind, {}}));
    ASSERT_EQ(m_rows.size(), 1);
    EXPECT_EQ(m_rows[0].score, u("5"));
    EXPECT_TRUE(m_rows[0].detail.startsWith(u("◎第2小题"))) << m_rows[0].detail.toStdString();
}

} // namespace
