#include "exampad/grading/GradingContract.h"

#include "GradingTestSupport.h"
#include "exampad/grading/GradingHelpers.h"
#include "exampad/grading/GradingProgress.h"
#include "exampad/shared/GlobalState.h"
#include "platform/office/ReadingReason.h"
#include "testing/CapturedLog.h"
#include "testing/ProgramFixture.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <gtest/gtest.h>

using namespace exampad;
using namespace exampad::grading;

using grading_fixtures::gbkLines;

struct ReadCase
{
    const char *name;
    QStringList fileLines;
    QStringList kept;
};

class ScoringFile : public ::testing::TestWithParam<ReadCase>
{
protected:
    TempFolder m_folder;
};

TEST_P(ScoringFile, KeepsTrimmedLinesUpToTheEnd)
{
    const QString path = m_folder.write(QStringLiteral("310103.rar"), gbkLines(GetParam().fileLines));
    const ScoringPoints points = readScoringPoints(path);
    ASSERT_TRUE(points.ok);
    EXPECT_EQ(points.lines, GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScoringFile,
    ::testing::Values(
        ReadCase{"trimsBlanks", {u("  12MD@a  "), u("11MF@b.txt#中文")}, {u("12MD@a"), u("11MF@b.txt#中文")}},
        ReadCase{"emptyThirdLineEnds", {u("1"), u("2"), u("   "), u("4")}, {u("1"), u("2")}},
        ReadCase{"sectionMarkEnds", {u("1"), u("****hint"), u("3")}, {u("1")}}, ReadCase{"emptyFile", {}, {}}),
    CaseName());

TEST(ScoringFileLimits, KeepsTwoHundredLines)
{
    TempFolder folder;
    QStringList lines;
    for (int i = 1; i <= 201; ++i)
        lines.append(QStringLiteral("11MD@d%1").arg(i));
    const ScoringPoints points = readScoringPoints(folder.write(QStringLiteral("s.rar"), gbkLines(lines)));
    ASSERT_EQ(points.lines.size(), 200);
    EXPECT_EQ(points.lines.last(), QStringLiteral("11MD@d200"));
}

TEST(ScoringFileLimits, MissingFileIsAnError)
{
    TempFolder folder;
    EXPECT_FALSE(readScoringPoints(folder.file(QStringLiteral("none.rar"))).ok);
    EXPECT_FALSE(readScoringPoints(QString()).ok);
}

struct HeadCase
{
    const char *name;
    const char *line;
    const char *label;
    int weight;
    int penalty;
};

class Head : public ::testing::TestWithParam<HeadCase>
{};

TEST_P(Head, GivesLabelWeightAndPenalty)
{
    const PointHead head = pointHead(3, u(GetParam().line));
    EXPECT_EQ(head.number, 3);
    EXPECT_EQ(head.label, u(GetParam().label));
    EXPECT_EQ(head.weight, GetParam().weight);
    EXPECT_EQ(head.penalty, GetParam().penalty);
}

INSTANTIATE_TEST_SUITE_P(Cases, Head,
                         ::testing::Values(HeadCase{"digitWeight", "12MD@a", "第1小题", 2, 0},
                                           HeadCase{"nineIsTheMost", "(9MD@a", "第(小题", 9, 0},
                                           HeadCase{"zeroIsPenalty", "a0MD@a", "第a小题", 0, -1},
                                           HeadCase{"letterWeighsNothing", "1xMD@a", "第1小题", 0, -1},
                                           HeadCase{"signWeighsNothing", "1-MD", "第1小题", 0, -1},
                                           HeadCase{"chineseSubQuestion", "一3MD", "第一小题", 3, 0},
                                           HeadCase{"oneCharacter", "5", "第5小题", 0, -1}),
                         CaseName());

struct ScoreCase
{
    const char *name;
    int obtained;
    int total;
    int fullMarks;
    const char *text;
};

class ScoreText : public ::testing::TestWithParam<ScoreCase>
{};

TEST_P(ScoreText, RoundsHalfToEvenAndWritesShortest)
{
    EXPECT_EQ(scoreText(GetParam().obtained, GetParam().total, GetParam().fullMarks), u(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScoreText,
    ::testing::Values(ScoreCase{"fullMarksWithoutDecimals", 5, 5, 20, "20"}, ScoreCase{"penaltyTaken", 4, 5, 20, "16"},
                      ScoreCase{"halfDownToEven", 49, 80, 20, "12.2"}, ScoreCase{"halfUpToEven", 51, 80, 20, "12.8"},
                      ScoreCase{"third", 1, 3, 20, "6.7"}, ScoreCase{"halfPoint", 1, 2, 1, "0.5"},
                      ScoreCase{"eighthDown", 1, 8, 1, "0.1"}, ScoreCase{"threeEighthsUp", 3, 8, 1, "0.4"},
                      ScoreCase{"negativeCountsAsZero", -2, 5, 20, "0"}, ScoreCase{"totalZero", 0, 0, 20, "0"},
                      ScoreCase{"unknownSymbol", 3, 3, 0, "0"}, ScoreCase{"hundred", 2, 3, 100, "66.7"}),
    CaseName());

// A grader whose lines say what happens: character 3 is the outcome (P
// passed, F failed, N failed without penalty, L lost, G not checkable, D
// passed with a detail text).
PointResult scriptedPoint(const PointHead &head)
{
    const QString code = head.line.mid(2, 1);
    const QString message = QStringLiteral(" msg") + QString::number(head.number);
    if (code == QLatin1String("F"))
        return PointResult::failed(message, QStringLiteral(" U1A2"));
    if (code == QLatin1String("N"))
        return PointResult::failedWithoutPenalty(message);
    if (code == QLatin1String("L"))
        return PointResult::lost();
    if (code == QLatin1String("G"))
        return PointResult::notCheckable(QStringLiteral("gap"));
    if (code == QLatin1String("D"))
        return PointResult::passed(QStringLiteral("(how)"));
    return PointResult::passed();
}

// Row `slot` of ShiTi graded by `grader` as the program grades a question:
// the row copied out, graded in the program's context, stored back.
void gradeAsTheProgram(int slot, const Grader &grader)
{
    QuestionRow row = questionRow(slot);
    gradeRow(row, programContext(), grader);
    storeGrading(slot, row);
}

struct RowCase
{
    const char *name;
    QStringList lines;
    bool detailMode;
    const char *score;
    const char *detail;
};

class Row : public ProgramFixture, public ::testing::WithParamInterface<RowCase>
{
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        ShiTi(4, Points) = QStringLiteral("K");
        ShiTi(4, Score) = QStringLiteral("17");
        ShiTi(4, Detail) = QStringLiteral("old");
        ShiTi(4, Answer) = m_folder.write(QStringLiteral("s.rar"), gbkLines(GetParam().lines));
    }
    void TearDown() override
    {
        setGradingProgressSink({});
        ProgramFixture::TearDown();
    }

    TempFolder m_folder;
};

TEST_P(Row, WritesScoreAndDetail)
{
    DebugMark = GetParam().detailMode ? detailMarker() : QString();
    gradeAsTheProgram(4, Grader{QStringLiteral("Excel"), scriptedPoint});
    EXPECT_EQ(ShiTi(4, Score), u(GetParam().score));
    EXPECT_EQ(ShiTi(4, Detail), u(GetParam().detail));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Row,
    ::testing::Values(
        RowCase{"allPassed", {u("12P"), u("13P"), u("10P")}, false, "20", ""},
        RowCase{"penaltyFailed", {u("12P"), u("13P"), u("10F")}, false, "16", "◎第1小题 msg3"},
        RowCase{"onlyPenaltyPoints", {u("10P"), u("20F")}, false, "0", "◎第2小题 msg2"},
        RowCase{"noPenaltyForSomeFailures", {u("12P"), u("10N")}, false, "20", "◎第1小题 msg2"},
        RowCase{"lostSaysNothing", {u("12P"), u("12L")}, false, "10", ""},
        RowCase{
            "belowZeroIsZero", {u("12F"), u("10F"), u("20F")}, false, "0", "◎第1小题 msg1◎第1小题 msg2◎第2小题 msg3"},
        RowCase{"detailTails", {u("13P"), u("22F")}, true, "12", "[1] 3*◎第2小题 msg2 U1A2[2] 3*"},
        RowCase{"detailNegative", {u("10F")}, true, "0", "◎第1小题 msg1 U1A2[1] -1*"},
        RowCase{
            "gapPassesAndSaysSoInDetail", {u("12G"), u("12F")}, true, "10", "（gap）[1] 2*◎第1小题 msg2 U1A2[2] 2*"},
        RowCase{"gapSilentOutsideDetail", {u("12G")}, false, "20", ""},
        RowCase{"passDetailBeforeTail", {u("12D"), u("12F")}, true, "10", "(how)[1] 2*◎第1小题 msg2 U1A2[2] 2*"},
        RowCase{"passDetailSilentOutsideDetail", {u("12D")}, false, "20", ""},
        RowCase{"emptyFileScoresZero", {}, false, "0", ""}),
    CaseName());

// A value that could not be read shows its reason in Chinese; the reader's
// English note goes to the log.
TEST(UnreadableValue, ShowsTheReasonInChineseAndLogsTheNote)
{
    const struct
    {
        QString note;
        QString shown;
    } cases[] = {
        {platform::office::documentGoneNote(), u("（读不到：办公软件已关闭）")},
        {u("no table 2"), u("（读不到：不存在）")},
        {QString(), u("（读不到）")},
    };
    for (const auto &c : cases) {
        const CapturedLog log;
        EXPECT_EQ(unreadableValue(c.note), c.shown) << c.note.toStdString();
        EXPECT_TRUE(log.text().contains(c.note)) << log.text().toStdString();
    }
}

TEST(RowProgress, NamesOnePastTheLastPoint)
{
    resetGlobalState();
    TempFolder folder;
    ShiTi(1, Points) = QStringLiteral("A");
    ShiTi(1, Answer) = folder.write(QStringLiteral("s.rar"), gbkLines({u("11P"), u("11P"), u("11P"), u("11P")}));
    QStringList shown;
    setGradingProgressSink([&](const QString &text) { shown.append(text); });
    gradeAsTheProgram(1, Grader{QStringLiteral("Excel"), scriptedPoint});
    setGradingProgressSink({});
    ASSERT_EQ(shown.size(), 5);
    EXPECT_EQ(shown.first(), u("正在评Excel第1个得分点"));
    EXPECT_EQ(shown.last(), u("正在评Excel第5个得分点"));
    EXPECT_EQ(ShiTi(1, Score), QStringLiteral("10"));
    resetGlobalState();
}

TEST(RowProgress, NoSinkIsFine)
{
    setGradingProgressSink({});
    reportGradingProgress(u("正在评Word第1个得分点"));
}

TEST(RowFailure, UnreadableScoringFileSaysWhy)
{
    resetGlobalState();
    SepChar = u("◎");
    TempFolder folder;
    ShiTi(2, Points) = QStringLiteral("K");
    ShiTi(2, Score) = QStringLiteral("15");
    ShiTi(2, Detail) = QStringLiteral("old");
    ShiTi(2, Answer) = folder.file(QStringLiteral("missing.rar"));
    gradeAsTheProgram(2, Grader{QStringLiteral("WindowsXP"), scriptedPoint});
    EXPECT_EQ(ShiTi(2, Score), QStringLiteral("0"));
    EXPECT_EQ(ShiTi(2, Detail), u("◎评分文件缺失"));
    resetGlobalState();
}

// A row graded in its own context: nothing of the program-wide state is
// read or written, the context's separator, detail mode and progress are.
TEST(RowInContext, NeedsNoProgramState)
{
    resetGlobalState();
    SepChar = u("#");
    QStringList globalProgress;
    setGradingProgressSink([&](const QString &text) { globalProgress.append(text); });
    TempFolder folder;
    QuestionRow row;
    row.points = QStringLiteral("K");
    row.answer = folder.write(QStringLiteral("s.rar"), gbkLines({u("13P"), u("22F")}));
    row.score = QStringLiteral("17");
    row.detail = QStringLiteral("old");
    QStringList shown;
    const GradingContext context{folder.path(), folder.path(), u("◎"), true,
                                 [&](const QString &text) { shown.append(text); }};

    gradeRow(row, context, Grader{QStringLiteral("Excel"), scriptedPoint});
    EXPECT_EQ(row.score, QStringLiteral("12"));
    EXPECT_EQ(row.detail, u("[1] 3*◎第2小题 msg2 U1A2[2] 3*"));
    EXPECT_EQ(shown.size(), 3);
    EXPECT_TRUE(globalProgress.isEmpty());
    for (int slot = 1; slot < ShiTiRows; ++slot)
        ASSERT_TRUE(ShiTi(slot, Score).isEmpty() && ShiTi(slot, Detail).isEmpty()) << slot;

    failRow(row, context, QStringLiteral("为什么"));
    EXPECT_EQ(row.score, QStringLiteral("0"));
    EXPECT_EQ(row.detail, u("◎为什么"));
    setGradingProgressSink({});
    resetGlobalState();
}

// The program copies a question's row out of ShiTi, grades it in the
// program's context and stores only its Score and Detail back.
TEST(RowInContext, TheProgramsRowAndContextAndWhatIsStored)
{
    resetGlobalState();
    SepChar = u("◎");
    ProgramFolder = QStringLiteral("/program");
    DataPath = QStringLiteral("/data/");
    ShiTi(7, Kind) = u("X");
    ShiTi(7, Points) = u("5");
    ShiTi(7, Answer) = u("a.rar");
    ShiTi(7, Given) = u("g.rar");
    ShiTi(7, Folder) = u("C:\\ks");
    ShiTi(7, Score) = u("3");
    ShiTi(7, Detail) = u("before");
    QuestionRow row = questionRow(7);
    const GradingContext context = programContext();
    EXPECT_EQ(row.kind, u("X"));
    EXPECT_EQ(row.points, u("5"));
    EXPECT_EQ(row.answer, u("a.rar"));
    EXPECT_EQ(row.given, u("g.rar"));
    EXPECT_EQ(row.folder, u("C:\\ks"));
    EXPECT_EQ(row.score, u("3"));
    EXPECT_EQ(row.detail, u("before"));
    EXPECT_EQ(context.programFolder, u("/program"));
    EXPECT_EQ(context.dataFolder, u("/data/"));
    EXPECT_EQ(context.separator, u("◎"));
    EXPECT_FALSE(context.detailMode);
    using EndProcesses = void (*)(const QString &);
    ASSERT_NE(context.endProcesses.target<EndProcesses>(), nullptr);
    EXPECT_EQ(*context.endProcesses.target<EndProcesses>(), &KillProcessByName);

    row.kind = u("changed");
    row.score = u("4");
    row.detail = u("after");
    storeGrading(7, row);
    EXPECT_EQ(ShiTi(7, Kind), u("X"));
    EXPECT_EQ(ShiTi(7, Score), u("4"));
    EXPECT_EQ(ShiTi(7, Detail), u("after"));
    resetGlobalState();
}

// A grader whose lines carry no sub-question and weight reads its own head.
TEST(RowInContext, GraderReadsItsOwnHead)
{
    TempFolder folder;
    QuestionRow row;
    row.points = QStringLiteral("5");
    row.answer = folder.write(QStringLiteral("s.rar"), gbkLines({u("13P"), u("22F"), u("ZZF")}));
    const GradingContext context{folder.path(), folder.path(), u("◎"), false, {}};
    const auto evenHead = [](int number, const QString &line) {
        PointHead head;
        head.number = number;
        head.line = line;
        head.weight = 1;
        return head;
    };
    gradeRow(row, context, Grader{QStringLiteral("Internet网页"), scriptedPoint, evenHead});
    EXPECT_EQ(row.score, QStringLiteral("1.7"));
    EXPECT_EQ(row.detail, u("◎ msg2◎ msg3"));
}

struct DocumentCase
{
    const char *name;
    const char *line;
    std::optional<QString> document;
};

class WorkDocument : public ::testing::TestWithParam<DocumentCase>
{};

TEST_P(WorkDocument, LiesBetweenAtAndHash)
{
    EXPECT_EQ(workDocumentName(u(GetParam().line)), GetParam().document);
}

INSTANTIATE_TEST_SUITE_P(Cases, WorkDocument,
                         ::testing::Values(DocumentCase{"named", "CF@文档.doc#w1.rar", u("文档.doc")},
                                           DocumentCase{"noAtTakesTheStart", "doc1.doc#x", u("doc1.doc")},
                                           DocumentCase{"noHash", "CF@doc1.doc", std::nullopt},
                                           DocumentCase{"hashBeforeAt", "CF#x@doc1.doc", std::nullopt},
                                           DocumentCase{"emptyName", "CF@#x", u("")}),
                         CaseName());

namespace {
PointResult passes(const int &)
{
    return PointResult::passed();
}
PointResult fails(const int &)
{
    return PointResult::failed(QStringLiteral("no"));
}
constexpr Check<int> Table[] = {{u"AA", passes}, {u"BB", fails}};
} // namespace

TEST(CheckTable, FindsTheCodeExactly)
{
    const PointResult unknown = PointResult::failedWithoutPenalty(QStringLiteral("unknown"));
    EXPECT_EQ(runCheck<int>(Table, u"AA", 0, unknown).outcome, Outcome::Passed);
    EXPECT_EQ(runCheck<int>(Table, u"BB", 0, unknown).outcome, Outcome::Failed);
    EXPECT_EQ(runCheck<int>(Table, u"aa", 0, unknown).message, QStringLiteral("unknown"));
    EXPECT_EQ(runCheck<int>(Table, u"", 0, unknown).message, QStringLiteral("unknown"));
}
