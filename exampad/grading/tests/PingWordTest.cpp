// The Word grader's frame against in-memory documents: work copies, the
// families, the targets, the accounting and the table cells.
#include "exampad/grading/PingWord.h"

#include "WordTestSupport.h"
#include "exampad/grading/GradingHelpers.h"
#include "exampad/grading/GradingOffice.h"
#include "exampad/grading/GradingProgress.h"
#include "exampad/grading/WordTableCells.h"
#include "exampad/shared/GlobalState.h"
#include "platform/office/testing/FakeOfficeApp.h"
#include "platform/office/testing/FakeWordDocument.h"
#include "platform/text/TextFile.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace exampad;
using namespace exampad::grading;
using namespace platform::office;
using namespace grading_fixtures;

namespace {

// A question row of kind "W" in row 21 whose student document is
// "作答.odt" in the answer folder.
class WordFrame : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setUpWordQuestion(m_tmp, u("作答.odt"));
        setOfficeApp(&m_app);
        setGradingProgressSink([this](const QString &text) { m_progress = text; });
    }
    void TearDown() override { tearDownWordQuestion(); }

    // The student saved `doc`; its bytes stand for it.
    void studentSaved(const FakeWordDocument &doc, const QByteArray &bytes = "student document")
    {
        m_tmp.write(u("Answer/作答.odt"), bytes);
        m_app.addDocument(bytes, doc);
    }
    void points(const QStringList &lines) { writeWordPoints(m_tmp, lines); }
    void grade() { gradeLikeTheProgram(21); }
    QString score() const { return ShiTi(21, Score); }
    QString detail() const { return ShiTi(21, Detail); }

    TempFolder m_tmp;
    FakeOfficeApp m_app;
    QString m_progress;
};

FakeWordDocument threeParagraphs()
{
    FakeWordDocument doc;
    WordFont title;
    title.name = u("黑体");
    title.size = 22.0;
    title.bold = -1;
    title.italic = 0;
    doc.addParagraph(u("计算机的发展"), title);
    WordFont body;
    body.size = 12.0;
    body.bold = 0;
    body.italic = 0;
    WordParagraphFormat format;
    format.alignment = 3;
    doc.addParagraph(u("第二段"), body, format);
    doc.addParagraph(u("第三段"), body, format);
    return doc;
}

TEST_F(WordFrame, PointsPassAndFailWithTheirWeightsAndPenalties)
{
    studentSaved(threeParagraphs());
    points({u("1201FN黑体"), u("2301FS22"), u("3003BI2"), u("4102AL3"), u("5204ALx"), u("6100FS12")});
    grade();
    // Passed 2 + 3 + 1; the weight-0 point costs one; paragraph 4 and
    // selector "00" cost nothing but count: (6 - 1) / 9 * 20.
    EXPECT_EQ(score(), u("11.1"));
    EXPECT_EQ(detail(), u("◎第3小题 字型（粗、斜）设置有误。 ◎第5小题 考生编辑有误◎第6小题 ☆☆☆☆◇◇◇◇◇◇◇◇◇◇无此要求！"));
    EXPECT_EQ(m_progress, u("正在评Word第7个得分点"));
}

TEST_F(WordFrame, DetailModeAddsTheDetailTextAndTheTail)
{
    DebugMark = detailMarker();
    studentSaved(threeParagraphs());
    points({u("1301FS22"), u("2201FS16")});
    grade();
    EXPECT_EQ(score(), u("12"));
    EXPECT_EQ(detail(), u("[1] 3*◎第2小题 字号设置有误。第01段U22A16[2] 3*"));
}

TEST_F(WordFrame, GradesACopyInTheProgramFolderAndLeavesTheStudentsFileAlone)
{
    studentSaved(threeParagraphs(), "the saved bytes");
    points({u("1101FN黑体")});
    grade();
    EXPECT_EQ(score(), u("20"));
    EXPECT_EQ(m_app.openedPaths(), QStringList{ProgramFolder + u("/mvwostu.rar")});
    EXPECT_EQ(m_tmp.read(u("program/mvwostu.rar")), QByteArray("the saved bytes"));
    EXPECT_EQ(m_tmp.read(u("Answer/作答.odt")), QByteArray("the saved bytes"));
    EXPECT_FALSE(QFileInfo::exists(ProgramFolder + u("/mvwostubg.rar"))) << "no table, no table copy";
    EXPECT_EQ(m_app.stops(), 0) << "the grader never ends the office when nothing went wrong";
}

TEST_F(WordFrame, EveryFamilyReachesItsChecks)
{
    FakeWordDocument doc = threeParagraphs();
    WordPageSetup page;
    page.topMargin = 72.0;
    doc.setPageSetup(page);
    doc.addTable({{u("甲"), u("乙")}});
    WordTable table;
    table.rowsAlignment = 1;
    doc.setTable(1, table);
    WordShape box;
    box.wrapType = 0;
    doc.addShape(box);
    studentSaved(doc);
    m_tmp.write(u("Answer/新建.doc"), "made by the student");
    FakeWordDocument made;
    made.addParagraph(u("我的作品"));
    m_app.addDocument(QByteArray("made by the student"), made);
    points({u("11PAPT72"), u("22TA111"), u("33TD11甲"), u("44T211x"), u("55PCWT0"), u("66NF01新建.doc|=我的"),
            u("77NF01a.doc|x"), u("88ZZ01")});
    grade();
    // 1 + 2 + 3 + 5 + 6 of 36.
    EXPECT_EQ(score(), u("9.4"));
    EXPECT_EQ(detail(), u("◎第4小题 单元格11内容有误。◎第7小题 没有找到文件a.doc◎第8小题 ☆☆☆☆◇◇◇◇◇◇◇◇◇◇无此要求！"));
    EXPECT_TRUE(m_app.openedPaths().contains(ProgramFolder + u("/mvwonew.rar")));
}

struct FailureCase
{
    const char *name;
    const char *script; // first line of the preparation script
    bool saved;         // the student's document exists
    bool known;         // its bytes open as a document
    bool unavailable;   // the office cannot be started
    const char *detail;
    int stops;
};

void PrintTo(const FailureCase &c, std::ostream *os)
{
    *os << c.name;
}

class WordFrameFailures : public WordFrame, public ::testing::WithParamInterface<FailureCase>
{};

TEST_P(WordFrameFailures, GiveZeroAndSayWhy)
{
    const FailureCase &c = GetParam();
    ShiTi(21, Score) = u("15");
    ShiTi(21, Given) = m_tmp.write(u("data/320104.rar"), gbkLines({u(c.script)}));
    // An earlier grading's copy that must never stand in for a missing one.
    m_tmp.write(u("program/mvwostu.rar"), "old copy");
    m_app.addDocument("old copy", threeParagraphs());
    if (c.saved)
        m_tmp.write(u("Answer/作答.odt"), "saved");
    if (c.known)
        m_app.addDocument("saved", threeParagraphs());
    m_app.setUnavailable(c.unavailable);
    points({u("1101FN黑体")});
    grade();
    EXPECT_EQ(score(), u("0"));
    EXPECT_EQ(detail(), u(c.detail));
    EXPECT_EQ(m_app.stops(), c.stops);
}

INSTANTIATE_TEST_SUITE_P(Cases, WordFrameFailures,
                         ::testing::Values(FailureCase{"noDocumentNamed", "CF@作答.odt", true, true, false,
                                                       "◎试题没有指明作答文档", 0},
                                           FailureCase{"documentMissing", "CF@作答.odt#x", false, false, false,
                                                       "◎没有找到作答文档作答.odt", 0},
                                           FailureCase{"notADocument", "CF@作答.odt#x", true, false, false,
                                                       "◎作答文档作答.odt不是文字处理文档，无法评分", 0},
                                           FailureCase{"officeUnavailableIsRestartedOnce", "CF@作答.odt#x", true, true,
                                                       true, "◎无法打开作答文档作答.odt", 1}),
                         CaseName());

// ---- target selection ----------------------------------------------------------

FakeWordDocument targetsDocument()
{
    FakeWordDocument doc;
    doc.addParagraph(u("首段abc尾"));
    doc.addParagraph(u("xxabcyy"));
    doc.addParagraph(u("ab12yz"));
    doc.setHeader(u("页眉文字"));
    doc.setFooter(u("页脚文字"));
    return doc;
}

struct TargetCase
{
    const char *name;
    const char *line;
    const char *text;   // of the target; nullptr: " 考生编辑有误"
    const char *before; // nullptr: no neighbour
    const char *after;
};

const TargetCase targetCases[] = {
    {"paragraphTwo", "1102NR", "xxabcyy\r", nullptr, nullptr},
    {"paragraphThree", "1103NR", "ab12yz\r", nullptr, nullptr},
    {"pastTheEnd", "1104NR", nullptr, nullptr, nullptr},
    {"eightyIsTheLast", "1180NR", "ab12yz\r", nullptr, nullptr},
    {"ninetyFiveIsTheLast", "1195NR", "ab12yz\r", nullptr, nullptr},
    {"oneCharacterSelector", "112", "xxabcyy\r", nullptr, nullptr},
    {"anywhereFindsTheFirst", "1199NR|abc", "abc", "段", "尾"},
    {"anywhereMissing", "1199NR|zzz", nullptr, nullptr, nullptr},
    {"anywhereAtTheStart", "1199NR|首段", "首段", nullptr, "a"},
    {"betweenIncludesBothTexts", "1198NR|12|yz", "12yz", nullptr, nullptr},
    {"betweenWrongOrder", "1198NR|yz|xx", nullptr, nullptr, nullptr},
    {"betweenMissingEnd", "1198NR|12|qq", nullptr, nullptr, nullptr},
    {"inParagraphTwoOnly", "1197NR|02abc", "abc", "x", "y"},
    {"inParagraphMissing", "1197NR|0312c", nullptr, nullptr, nullptr},
    {"inParagraphPastTheEnd", "1197NR|07abc", nullptr, nullptr, nullptr},
    {"footer", "11FTNR", "页脚文字\r", nullptr, nullptr},
    {"header", "11HDNR", "页眉文字\r", nullptr, nullptr},
    {"noShapeForWB", "11WBNR", nullptr, nullptr, nullptr},
};

void PrintTo(const TargetCase &c, std::ostream *os)
{
    *os << c.name;
}

class Targets : public ::testing::TestWithParam<TargetCase>
{};

TEST_P(Targets, ChooseTheRangeTheSelectorNames)
{
    const TargetCase &c = GetParam();
    FakeWordDocument doc = targetsDocument();
    const TargetChoice choice = chooseWordTarget(doc, wordPoint(u(c.line)));
    if (c.text == nullptr) {
        EXPECT_FALSE(choice.target.has_value());
        EXPECT_EQ(choice.noTarget.outcome, Outcome::FailedWithoutPenalty);
        EXPECT_EQ(choice.noTarget.message, u(" 考生编辑有误"));
        return;
    }
    ASSERT_TRUE(choice.target.has_value());
    EXPECT_EQ(doc.text(choice.target->range).value(), u(c.text));
    const auto neighbour = [&](const std::optional<WordRange> &r) { return r ? doc.text(*r).value() : u("(none)"); };
    EXPECT_EQ(neighbour(choice.target->before), c.before ? u(c.before) : u("(none)"));
    EXPECT_EQ(neighbour(choice.target->after), c.after ? u(c.after) : u("(none)"));
}

INSTANTIATE_TEST_SUITE_P(Selectors, Targets, ::testing::ValuesIn(targetCases), CaseName());

TEST(WordTargets, TextFrameOfTheFirstShapeAfterFloatingTheInlineOne)
{
    FakeWordDocument doc;
    doc.addParagraph(u("正文"));
    const QString frameText = u("文本框文字");
    doc.addShape(WordShape{}, true, &frameText);
    const TargetChoice choice = chooseWordTarget(doc, wordPoint(u("11WBNR")));
    ASSERT_TRUE(choice.target.has_value());
    EXPECT_EQ(doc.text(choice.target->range).value(), u("文本框文字\r"));
    EXPECT_EQ(doc.conversions(), 1);
}

TEST(WordTargets, ShapeWithoutTextFrameHasNoTarget)
{
    FakeWordDocument doc;
    doc.addParagraph(u("正文"));
    doc.addShape(WordShape{});
    EXPECT_FALSE(chooseWordTarget(doc, wordPoint(u("11WBNR"))).target.has_value());
}

TEST(WordTargets, ADocumentThatWentAwayHasNoTargets)
{
    FakeWordDocument doc = targetsDocument();
    doc.loseOffice();
    for (const char *line : {"1101FS12", "1199FS12|abc", "11HDNR"}) {
        const TargetChoice choice = chooseWordTarget(doc, wordPoint(u(line)));
        EXPECT_FALSE(choice.target.has_value()) << line;
        EXPECT_EQ(choice.noTarget.message, u(" 考生编辑有误")) << line;
    }
}

struct FamilyCase
{
    const char *name;
    const char *selector;
    WordFamily family;
};

void PrintTo(const FamilyCase &c, std::ostream *os)
{
    *os << c.name;
}

class Families : public ::testing::TestWithParam<FamilyCase>
{};

TEST_P(Families, InTheirOrder)
{
    EXPECT_EQ(wordFamily(u(GetParam().selector)), GetParam().family);
}

INSTANTIATE_TEST_SUITE_P(
    Selectors, Families,
    ::testing::Values(
        FamilyCase{"first", "01", WordFamily::TextTarget}, FamilyCase{"last", "99", WordFamily::TextTarget},
        FamilyCase{"digitAndLetter", "1A", WordFamily::TextTarget}, FamilyCase{"zeroZero", "00", WordFamily::None},
        FamilyCase{"pastNinetyNine", "9A", WordFamily::None}, FamilyCase{"footer", "FT", WordFamily::TextTarget},
        FamilyCase{"header", "HD", WordFamily::TextTarget}, FamilyCase{"shapeText", "WB", WordFamily::TextTarget},
        FamilyCase{"page", "PA", WordFamily::PageSetup}, FamilyCase{"tableFirst", "TA", WordFamily::Table},
        FamilyCase{"tableLast", "TZ", WordFamily::Table}, FamilyCase{"secondTable", "T2", WordFamily::Table},
        FamilyCase{"tableOne", "T1", WordFamily::None}, FamilyCase{"lowerCaseTable", "Ta", WordFamily::None},
        FamilyCase{"shapes", "PC", WordFamily::Shape}, FamilyCase{"newFile", "NF", WordFamily::NewFile},
        FamilyCase{"empty", "", WordFamily::None}),
    CaseName());

// ---- the table cells ------------------------------------------------------------

FakeWordDocument tableDocument()
{
    FakeWordDocument doc;
    doc.addParagraph(u("表格前"));
    doc.addTable({{u("姓名"), u(""), u("年龄 ")},
                  {u("A B"), u("x\ry"), u("1") + QChar(11) + u("2")},
                  {u("合并"), FakeWordDocument::noCell(), u("z")}});
    doc.addParagraph(u("表格后"));
    return doc;
}

TEST_F(WordFrame, TableCellsGoIntoTheGridAndTheDump)
{
    WordCellText(50, 20) = u("left over");
    studentSaved(tableDocument());
    points({u("1101NR表格前")});
    grade();
    EXPECT_EQ(score(), u("20"));
    EXPECT_EQ(m_tmp.read(u("program/mvwostubg.rar")), QByteArray("student document"));
    // The table copy is the same document: its cells are read from the one
    // the grader has open, with no second load.
    EXPECT_EQ(m_app.openedPaths(), QStringList{ProgramFolder + u("/mvwostu.rar")});
    EXPECT_EQ(WordCellText(1, 1), u("姓名"));
    EXPECT_EQ(WordCellText(1, 2), u("SP"));
    EXPECT_EQ(WordCellText(1, 3), u("年龄"));
    EXPECT_EQ(WordCellText(2, 1), u("AB"));
    EXPECT_EQ(WordCellText(2, 2), u("xy"));
    EXPECT_EQ(WordCellText(2, 3), u("12"));
    EXPECT_EQ(WordCellText(3, 2), u("NONE"));
    EXPECT_EQ(WordCellText(3, 3), u("z"));
    EXPECT_EQ(WordCellText(50, 20), u("NONE")) << "cleared at every grading";
    EXPECT_EQ(m_tmp.read(u("data/329999.rar")),
              platform::text::encode(u("11姓名,12SP,13年龄,\r\n21AB,22xy,2312,\r\n31合并,32NONE,33z,\r\n\r\n")));
}

TEST_F(WordFrame, WithoutATableTheGridIsClearedAndNothingIsDumped)
{
    WordCellText(1, 1) = u("姓名");
    studentSaved(threeParagraphs());
    points({u("1101FN黑体")});
    grade();
    EXPECT_EQ(WordCellText(1, 1), u("NONE"));
    EXPECT_FALSE(QFileInfo::exists(DataPath + u("329999.rar")));
}

TEST(WordTableCells, ACopyThatCannotBeOpenedDumpsOneLineEnd)
{
    TempFolder tmp;
    FakeOfficeApp app;
    WordCellGrid grid;
    grid(1, 1) = u("NONE");
    const TableCellsRead read = readWordTableCells(app, tmp.file(u("mvwostubg.rar")), tmp.file(u("329999.rar")), grid);
    EXPECT_FALSE(read.error.isEmpty());
    EXPECT_EQ(read.stored, 0);
    EXPECT_EQ(grid(1, 1), u("NONE"));
    EXPECT_EQ(tmp.read(u("329999.rar")), QByteArray("\r\n"));
}

TEST(WordTableCells, DumpLeavesOutWhatLiesBeyondTheGrid)
{
    WordCellGrid grid;
    grid(100, 30) = u("末");
    const QStringList lines = tableDumpLines(grid, 102, 31);
    ASSERT_EQ(lines.size(), 102);
    EXPECT_TRUE(lines.at(99).endsWith(u("10030末,")));
    EXPECT_FALSE(lines.at(99).contains(u("10031")));
    EXPECT_EQ(lines.at(100), QString());
    EXPECT_EQ(lines.at(101), QString());
    // Row 1, column 11 and row 11, column 1 both begin "111".
    grid(1, 11) = u("a");
    grid(11, 1) = u("b");
    EXPECT_TRUE(tableDumpLines(grid, 11, 11).at(0).contains(u("111a,")));
    EXPECT_TRUE(tableDumpLines(grid, 11, 11).at(10).startsWith(u("111b,")));
}

struct EntryCase
{
    const char *name;
    QString text;
    const char *entry;
};

void PrintTo(const EntryCase &c, std::ostream *os)
{
    *os << c.name;
}

class CellEntries : public ::testing::TestWithParam<EntryCase>
{};

TEST_P(CellEntries, KeepOnlyCharactersAboveTheBlank)
{
    EXPECT_EQ(cellEntry(GetParam().text), u(GetParam().entry));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CellEntries,
    ::testing::Values(EntryCase{"blank", u(" \t\r") + QChar(7), "SP"}, EntryCase{"empty", QString(), "SP"},
                      EntryCase{"twoWordsAndABreak", u("ab c") + QChar(11) + u("d\r") + QChar(7), "abcd"},
                      EntryCase{"chineseKept", u("年　龄"), "年　龄"}, EntryCase{"caseKept", u("AbC"), "AbC"}),
    CaseName());

} // namespace
