// The Word grader's page-setup, new-file, table and shape points, passing,
// failing with and without their penalty, against in-memory documents.
#include "GradingTestSupport.h"
#include "exampad/grading/WordNewFile.h"
#include "exampad/grading/WordPageChecks.h"
#include "exampad/grading/WordShapeChecks.h"
#include "exampad/grading/WordTableChecks.h"
#include "exampad/shared/GlobalState.h"
#include "platform/office/ReadingReason.h"
#include "platform/office/testing/FakeOfficeApp.h"
#include "platform/office/testing/FakeWordDocument.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace exampad::grading;
using namespace platform::office;

namespace {

const char *const NoSuch = " ☆☆☆☆◇◇◇◇◇◇◇◇◇◇无此要求！";

struct Expectation
{
    Outcome outcome;
    const char *message;
    const char *detail;
};

// A point's result, and what it does as a weight-0 point in detail mode:
// only a failure with its penalty costs a point, and every note carries
// its detail text.
void expectResult(const PointResult &r, const Expectation &e, const QString &line)
{
    EXPECT_EQ(r.outcome, e.outcome);
    EXPECT_EQ(r.message, u(e.message));
    EXPECT_EQ(r.detail, u(e.detail));
    exampad::SepChar = u("◎");
    PointTally tally(true);
    tally.add(pointHead(1, u("10") + line.mid(2)), r);
    EXPECT_EQ(tally.obtained(), e.outcome == Outcome::Failed ? -1 : 0);
    const QString note = e.outcome == Outcome::Passed ? QString() : u("◎第1小题") + u(e.message) + u(e.detail);
    EXPECT_TRUE(tally.detail().startsWith(note)) << qPrintable(tally.detail());
}

// ---- page setup ------------------------------------------------------------------

WordPageSetup a4Portrait()
{
    WordPageSetup p;
    p.topMargin = 72.05;
    p.bottomMargin = 72.0;
    p.leftMargin = 90.0;
    p.rightMargin = 90.0;
    p.paperSize = int(WdPaperA4);
    p.pageWidth = 595.3;
    p.pageHeight = 841.9;
    p.orientation = 0;
    return p;
}

struct PageCase
{
    const char *name;
    const char *line;
    void (*setup)(WordPageSetup &);
    Expectation expected;
};

void asIs(WordPageSetup &)
{}

#define PAGE(body) [](WordPageSetup &p) { body; }

const PageCase pageCases[] = {
    {"topWithinATenth", "11PAPT72", asIs, {Outcome::Passed, "", ""}},
    {"topTwoTenthsOff", "11PAPT72", PAGE(p.topMargin = 72.2), {Outcome::Failed, " 上边距设置有误。", "U72.2A72"}},
    {"bottom", "11PAPB72", asIs, {Outcome::Passed, "", ""}},
    {"bottomOff", "11PAPB70.9", asIs, {Outcome::Failed, " 下边距设置有误。", "U72A70.9"}},
    {"left", "11PAPL90", asIs, {Outcome::Passed, "", ""}},
    {"leftOff", "11PAPL72", asIs, {Outcome::Failed, " 左边距设置有误。", "U90A72"}},
    {"right", "11PAPR90", asIs, {Outcome::Passed, "", ""}},
    {"rightOff", "11PAPR72", asIs, {Outcome::Failed, " 右边距设置有误。 ", "U90A72"}},
    {"paperA4", "11PAPS7", asIs, {Outcome::Passed, "", ""}},
    {"paperIsoB5CountsAsB5", "11PAPS11", PAGE(p.paperSize = int(WdPaperIsoB5)), {Outcome::Passed, "", ""}},
    {"paperB5", "11PAPS11", PAGE(p.paperSize = int(WdPaperB5)), {Outcome::Passed, "", ""}},
    {"paperDetailShowsWhatWasRead",
     "11PAPS7",
     PAGE(p.paperSize = int(WdPaperIsoB5)),
     {Outcome::Failed, " 纸型设置有误。 ", "U30A7"}},
    {"widthJustInsideBelow", "11PAPW595", PAGE(p.pageWidth = 577.2), {Outcome::Passed, "", ""}},
    {"widthJustInsideAbove", "11PAPW595", PAGE(p.pageWidth = 612.8), {Outcome::Passed, "", ""}},
    {"widthTooNarrow", "11PAPW595", PAGE(p.pageWidth = 577), {Outcome::Failed, " 纸型宽度设置有误。 ", "U577A595"}},
    {"widthTooWide", "11PAPW595", PAGE(p.pageWidth = 613), {Outcome::Failed, " 纸型宽度设置有误。 ", "U613A595"}},
    {"height", "11PAPH842", asIs, {Outcome::Passed, "", ""}},
    {"heightOfLandscape",
     "11PAPH842",
     PAGE(p.pageHeight = 595.3),
     {Outcome::Failed, " 纸型高度设置有误。 ", "U595.3A842"}},
    {"zeroWidthComparesAbsolutely", "11PAPW0", PAGE(p.pageWidth = 0.05), {Outcome::Passed, "", ""}},
    {"zeroWidthIsNoFreePass", "11PAPW0", asIs, {Outcome::Failed, " 纸型宽度设置有误。 ", "U595.3A0"}},
    {"portrait", "11PAPO0", asIs, {Outcome::Passed, "", ""}},
    {"notLandscape", "11PAPO1", asIs, {Outcome::Failed, " 纸型走向设置有误。 ", "U0A1"}},
    {"noSuchPageCode", "11PAPZ1", asIs, {Outcome::FailedWithoutPenalty, NoSuch, ""}},
    {"missingValueFails",
     "11PAPT72",
     PAGE(p.topMargin = OfficeReading<double>::absent(platform::office::documentGoneNote())),
     {Outcome::Failed, " 上边距设置有误。", "U（读不到：办公软件已关闭）A72"}},
};

void PrintTo(const PageCase &c, std::ostream *os)
{
    *os << c.name;
}

class PageChecks : public ::testing::TestWithParam<PageCase>
{};

TEST_P(PageChecks, CompareWithWordsUnits)
{
    const PageCase &c = GetParam();
    FakeWordDocument doc;
    doc.addParagraph(u("正文"));
    WordPageSetup page = a4Portrait();
    c.setup(page);
    doc.setPageSetup(page);
    expectResult(checkWordPage(doc, wordPoint(u(c.line))), c.expected, u(c.line));
}

INSTANTIATE_TEST_SUITE_P(Codes, PageChecks, ::testing::ValuesIn(pageCases), CaseName());

TEST(PageSetup, WhatTheOfficeCannotReportPassesAndSaysSo)
{
    FakeWordDocument doc;
    WordPageSetup page = a4Portrait();
    page.paperSize = OfficeReading<int>::unsupported(u("no paper here"));
    doc.setPageSetup(page);
    const PointResult r = checkWordPage(doc, wordPoint(u("11PAPS9")));
    EXPECT_EQ(r.outcome, Outcome::Passed);
    EXPECT_TRUE(r.platformGap.contains(u("no paper here")));
}

// ---- new files ---------------------------------------------------------------------

struct NewFileCase
{
    const char *name;
    const char *line;
    const char *saved;    // the file the student made, below the answer folder; nullptr: none
    bool document;        // its bytes open as a document
    Expectation expected; // a detail ending in "：" is the beginning of the detail
};

const NewFileCase newFileCases[] = {
    {"paragraphBegins", "11NF02新.doc|=Hello", "新.doc", true, {Outcome::Passed, "", ""}},
    {"anywhereInTheParagraph", "11NF02新.doc|world", "新.doc", true, {Outcome::Passed, "", ""}},
    {"markEndsEveryParagraph",
     "11NF02新.doc|world=",
     "新.doc",
     true,
     {Outcome::FailedWithoutPenalty, " 文字编辑有误。", ""}},
    {"otherParagraph", "11NF01新.doc|=Hello", "新.doc", true, {Outcome::FailedWithoutPenalty, " 文字编辑有误。", ""}},
    {"noExtraTextAnyFileDoes", "11NF01新.doc", "新.doc", true, {Outcome::Passed, "", ""}},
    {"nameWithoutCase", "11NF02NEW.DOC|=Hello", "new.doc", true, {Outcome::Passed, "", ""}},
    {"inASubFolder", "11NF02作品\\新.doc|=Hello", "作品/新.doc", true, {Outcome::Passed, "", ""}},
    {"missingFile", "11NF02a.doc|=Hello", nullptr, true, {Outcome::FailedWithoutPenalty, " 没有找到文件a.doc", ""}},
    {"outsideTheFolderIsNeverLooked",
     "11NF02..\\新.doc|=Hello",
     "新.doc",
     true,
     {Outcome::FailedWithoutPenalty, " 没有找到文件..\\新.doc", ""}},
    {"paragraphPastTheEnd",
     "11NF09新.doc|",
     "新.doc",
     true,
     {Outcome::FailedWithoutPenalty, " 文字编辑有误。", "（没有第09段）"}},
    {"notADocument",
     "11NF02新.doc|=Hello",
     "新.doc",
     false,
     {Outcome::FailedWithoutPenalty, " 文字编辑有误。", "（无法打开新.doc：不是能打开的文档）"}},
};

void PrintTo(const NewFileCase &c, std::ostream *os)
{
    *os << c.name;
}

class NewFiles : public ::testing::TestWithParam<NewFileCase>
{};

TEST_P(NewFiles, LookForTheTextInACopy)
{
    const NewFileCase &c = GetParam();
    TempFolder tmp;
    const QString answers = tmp.makeDir(u("Answer"));
    const QString program = tmp.makeDir(u("program"));
    tmp.makeDir(u("Answer/作品"));
    FakeOfficeApp app;
    FakeWordDocument made;
    made.addParagraph(u("标题"));
    made.addParagraph(u("Hello world"));
    if (c.saved != nullptr) {
        tmp.write(u("Answer/") + u(c.saved), "made by the student");
        if (c.document)
            app.addDocument(QByteArray("made by the student"), made);
    }
    const PointResult r = checkNewFile(wordPoint(u(c.line)), NewFilePlace{answers, program, &app});
    const QString detail = u(c.expected.detail);
    if (detail.endsWith(u("：")))
        EXPECT_TRUE(r.detail.startsWith(detail)) << qPrintable(r.detail);
    else
        EXPECT_EQ(r.detail, detail);
    EXPECT_EQ(r.outcome, c.expected.outcome);
    EXPECT_EQ(r.message, u(c.expected.message));
    if (c.saved != nullptr && r.message != u(" 没有找到文件..\\新.doc")) {
        EXPECT_EQ(app.openedPaths(), QStringList{program + u("/mvwonew.rar")});
        EXPECT_EQ(tmp.read(u("Answer/") + u(c.saved)), QByteArray("made by the student"));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, NewFiles, ::testing::ValuesIn(newFileCases), CaseName());

// ---- tables --------------------------------------------------------------------------

// Table 1: three rows, the middle cell of row 3 merged away; table 2: one
// row. Cell (1, 1) carries every property the checks read.
FakeWordDocument tablesDocument()
{
    FakeWordDocument doc;
    doc.addParagraph(u("表格前"));
    doc.addTable(
        {{u("姓名"), u(""), u("年龄 ")}, {u("A"), u("B"), u("C")}, {u("合并"), FakeWordDocument::noCell(), u("z")}});
    doc.addTable({{u("第二表文字"), u("x")}});
    WordTable first;
    first.rowCount = 3;
    first.columnCount = 3;
    first.rowsAlignment = 1;
    first.preferredWidth = 300.0;
    first.preferredWidthType = 3;
    doc.setTable(1, first);
    WordTable second;
    second.rowCount = 1;
    second.columnCount = 2;
    second.rowsAlignment = 0;
    second.preferredWidth = 50.0;
    second.preferredWidthType = 2;
    doc.setTable(2, second);

    WordCell cell;
    cell.width = 100.0;
    cell.height = 20.0;
    cell.heightRule = int(WdRowHeightAtLeast);
    cell.verticalAlignment = 1;
    cell.shading = 65531;
    cell.bottom.lineStyle = 1;
    cell.bottom.lineWidth = 12;
    cell.bottom.color = 255;
    cell.left.lineStyle = 0;
    cell.left.lineWidth = 0;
    cell.left.color = 0;
    cell.top.lineStyle = OfficeReading<int>::unsupported(u("no border here"));
    doc.setCell(1, 1, 1, cell);
    WordCell automatic;
    automatic.height = double(WdUndefined);
    automatic.heightRule = int(WdRowHeightAuto);
    automatic.width = OfficeReading<double>::absent(platform::office::documentGoneNote());
    doc.setCell(1, 2, 1, automatic);

    WordFont font;
    font.name = u("宋体");
    font.size = 10.5;
    font.color = 255;
    font.bold = -1;
    font.italic = 0;
    font.underline = 1;
    font.underlineColor = 16711680;
    font.scaling = 150;
    doc.setFont(doc.cell(1, 1, 1).value().range, font);
    WordParagraphFormat centred;
    centred.alignment = 1;
    doc.setParagraphFormat(doc.cell(1, 1, 1).value().range, centred);
    return doc;
}

// A point's line and what it comes to.
struct PointCase
{
    const char *name;
    const char *line;
    Expectation expected;
};

void PrintTo(const PointCase &c, std::ostream *os)
{
    *os << c.name;
}

const PointCase tableCases[] = {
    {"tableCentred", "11TA111", {Outcome::Passed, "", ""}},
    {"tableNotLeft", "11TA110", {Outcome::Failed, " 表格对齐方式有误。", "U1A0"}},
    {"cellCentred", "11TB111", {Outcome::Passed, "", ""}},
    {"cellNotRight", "11TB112", {Outcome::Failed, " 单元格对齐方式有误。 ", "单元格11U1A2"}},
    {"cellMiddle", "11TC111", {Outcome::Passed, "", ""}},
    {"cellNotBottom", "11TC113", {Outcome::Failed, " 单元格对齐方式有误。  ", "单元格11U1A3"}},
    {"twoTables", "11TN002", {Outcome::Passed, "", ""}},
    {"notThreeTables", "11TN003", {Outcome::Failed, " 表格设置错误。", ""}},
    {"rowsOfTableOne", "11TR013", {Outcome::Passed, "", ""}},
    {"rowsOfTableTwo", "11TR021", {Outcome::Passed, "", ""}},
    {"rowsWrong", "11TR014", {Outcome::Failed, " 表格设置错误-行。", ""}},
    {"rowsOfATableNotThere", "11TR093", {Outcome::Failed, " 表格设置错误-行。", ""}},
    {"columnsOfTableTwo", "11TV022", {Outcome::Passed, "", ""}},
    {"columnsWrong", "11TV012", {Outcome::Failed, " 表格设置错误-列。", ""}},
    {"cellText", "11TD11姓名", {Outcome::Passed, "", ""}},
    {"blankCellIsSP", "11TD12SP", {Outcome::Passed, "", ""}},
    {"blanksLeaveTheText", "11TD13年龄", {Outcome::Passed, "", ""}},
    {"cellTextCaseCounts", "11TD21a", {Outcome::Failed, " 单元格21内容有误。", "UAAa"}},
    {"cellMergedAwayIsNone", "11TD32z", {Outcome::Failed, " 单元格32内容有误。", "UNONEAz"}},
    {"secondTableBegins", "11T211第二表", {Outcome::Passed, "", ""}},
    {"secondTableEmptyExpected", "11T212", {Outcome::Passed, "", ""}},
    {"secondTableOtherText", "11T211第一表", {Outcome::Failed, " 单元格11内容有误。", ""}},
    {"secondTableCellNotThere", "11T231", {Outcome::Failed, " 单元格31内容有误。", ""}},
    {"widthWithinOne", "11TW1199.5", {Outcome::Passed, "", ""}},
    {"widthOneOff", "11TW11101", {Outcome::Failed, " 单元格11宽度有误。", ""}},
    {"widthNotReadFails", "11TW21100", {Outcome::Failed, " 单元格21宽度有误。", ""}},
    {"tableWidth", "11TK01300.5", {Outcome::Passed, "", ""}},
    {"tableTwoWidthPercent", "11TK0250", {Outcome::Passed, "", ""}},
    {"tableWidthWrong", "11TK01200", {Outcome::Failed, " 表格01宽度有误。", ""}},
    {"tableWidthOfATableNotThere", "11TK0A300", {Outcome::Failed, " 表格0A宽度有误。", ""}},
    {"heightAtLeast", "11TH1120.5", {Outcome::Passed, "", ""}},
    {"automaticHeightIsNotZero", "11TH210", {Outcome::Failed, " 单元格21高度有误。", ""}},
    {"shadingWithinFive", "11TE1165535", {Outcome::Passed, "", ""}},
    {"shadingSixOff", "11TE1165537", {Outcome::Failed, " 单元格11背景颜色有误。", ""}},
    {"bottomBorderSingle", "11TS11B1", {Outcome::Passed, "", ""}},
    {"leftBorderNone", "11TS11L1", {Outcome::Failed, " 单元格11边框样式设置有误。", "0U0A1"}},
    {"unknownSide", "11TS11X1", {Outcome::FailedWithoutPenalty, NoSuch, ""}},
    {"borderWidth", "11TL11B12", {Outcome::Passed, "", ""}},
    {"borderWidthWrong", "11TL11B6", {Outcome::Failed, " 单元格11边框粗细设置有误。", "12U12A6"}},
    {"borderColour", "11TO11B255", {Outcome::Passed, "", ""}},
    {"borderColourWrong", "11TO11L255", {Outcome::Failed, " 单元格11边框颜色设置有误。", "0U0A255"}},
    {"fontName", "11TM11宋体", {Outcome::Passed, "", ""}},
    {"fontNameWhole", "11TM11宋", {Outcome::Failed, " 单元格11字体有误。", ""}},
    {"fontSize", "11TZ1110.5", {Outcome::Passed, "", ""}},
    {"fontSizeWrong", "11TZ1111", {Outcome::Failed, " 单元格11字号有误。", ""}},
    {"fontColour", "11TY11255", {Outcome::Passed, "", ""}},
    {"fontColourWrong", "11TY110", {Outcome::Failed, " 单元格11字颜色有误。", ""}},
    {"boldNotItalic", "11TI112", {Outcome::Passed, "", ""}},
    {"notBoldItalic", "11TI113", {Outcome::Failed, " 单元格11字粗斜体有误。", ""}},
    {"underline", "11TU111", {Outcome::Passed, "", ""}},
    {"underlineWrong", "11TU113", {Outcome::Failed, " 单元格11字下划线有误。", ""}},
    {"underlineColour", "11TP1116711680", {Outcome::Passed, "", ""}},
    {"underlineColourWrong", "11TP11255", {Outcome::Failed, " 单元格11字下划线色有误。", ""}},
    {"scaling", "11TQ11150", {Outcome::Passed, "", ""}},
    {"scalingWrong", "11TQ11100", {Outcome::Failed, " 单元格11字间距有误。", ""}},
    {"cellMergedAway", "11TW32100", {Outcome::FailedWithoutPenalty, " 单元格32NONE不存在。", ""}},
    {"rowZeroIsNoCell", "11TB011", {Outcome::FailedWithoutPenalty, " 单元格01NONE不存在。", ""}},
    {"rowThirtySixIsNoCell", "11TBa11", {Outcome::FailedWithoutPenalty, " 单元格a1NONE不存在。", ""}},
    {"noSuchTableCheck", "11TX11", {Outcome::FailedWithoutPenalty, NoSuch, ""}},
};

class TableChecks : public ::testing::TestWithParam<PointCase>
{};

TEST_P(TableChecks, CompareAsTheCheckSays)
{
    const PointCase &c = GetParam();
    FakeWordDocument doc = tablesDocument();
    exampad::WordCellGrid grid;
    clearWordCells(grid);
    readTableCells(doc, grid);
    expectResult(checkWordTable(doc, wordPoint(u(c.line)), WordTables{2, &grid}), c.expected, u(c.line));
}

INSTANTIATE_TEST_SUITE_P(Codes, TableChecks, ::testing::ValuesIn(tableCases), CaseName());

TEST(WordTables, WithoutATableEveryPointSaysSoAndCostsNothing)
{
    FakeWordDocument doc;
    doc.addParagraph(u("没有表格"));
    exampad::WordCellGrid grid;
    clearWordCells(grid);
    for (const char *line : {"10TN000", "10TA110", "10TD11x", "10T211", "10TX11", "10TS11B1"})
        expectResult(checkWordTable(doc, wordPoint(u(line)), WordTables{0, &grid}),
                     {Outcome::FailedWithoutPenalty, " 表格不存在", ""}, u(line));
}

TEST(WordTables, SecondTableTextNeedsASecondTable)
{
    FakeWordDocument doc;
    doc.addTable({{u("一")}});
    exampad::WordCellGrid grid;
    clearWordCells(grid);
    readTableCells(doc, grid);
    expectResult(checkWordTable(doc, wordPoint(u("11T211")), WordTables{1, &grid}),
                 {Outcome::Failed, " 单元格11内容有误。", ""}, u("11T211"));
}

TEST(WordTables, CellsPastColumnThirtyAreLookedUpToo)
{
    FakeWordDocument doc;
    QStringList first;
    for (int c = 1; c <= 32; ++c)
        first << QString::number(c);
    doc.addTable({first, {u("短行")}});
    WordCell wide;
    wide.width = 10.0;
    doc.setCell(1, 1, 32, wide);
    exampad::WordCellGrid grid;
    clearWordCells(grid);
    readTableCells(doc, grid);
    const WordTables tables{1, &grid};
    // "W" is column 32, beyond the grid.
    expectResult(checkWordTable(doc, wordPoint(u("11TW1W10")), tables), {Outcome::Passed, "", ""}, u("11TW1W10"));
    expectResult(checkWordTable(doc, wordPoint(u("11TW1W20")), tables), {Outcome::Failed, " 单元格1W宽度有误。", ""},
                 u("11TW1W20"));
    expectResult(checkWordTable(doc, wordPoint(u("11TW2W10")), tables),
                 {Outcome::FailedWithoutPenalty, " 单元格2WNONE不存在。", ""}, u("11TW2W10"));
    expectResult(checkWordTable(doc, wordPoint(u("11TD1W32")), tables), {Outcome::Passed, "", ""}, u("11TD1W32"));
    expectResult(checkWordTable(doc, wordPoint(u("11TD2W32")), tables),
                 {Outcome::Failed, " 单元格2W内容有误。", "UNONEA32"}, u("11TD2W32"));
}

TEST(WordTables, WhatTheOfficeCannotReportPassesAndSaysSo)
{
    FakeWordDocument doc = tablesDocument();
    exampad::WordCellGrid grid;
    clearWordCells(grid);
    readTableCells(doc, grid);
    const PointResult r = checkWordTable(doc, wordPoint(u("11TS11T1")), WordTables{2, &grid});
    EXPECT_EQ(r.outcome, Outcome::Passed);
    EXPECT_TRUE(r.platformGap.contains(u("no border here")));
}

struct AddressCase
{
    const char *name;
    QChar character;
    int number;
};

void PrintTo(const AddressCase &c, std::ostream *os)
{
    *os << c.name;
}

class Addresses : public ::testing::TestWithParam<AddressCase>
{};

TEST_P(Addresses, NumberTheirCharacters)
{
    EXPECT_EQ(addressNumber(GetParam().character), GetParam().number);
}

INSTANTIATE_TEST_SUITE_P(Alphabet, Addresses,
                         ::testing::Values(AddressCase{"one", u'1', 1}, AddressCase{"nine", u'9', 9},
                                           AddressCase{"capitalA", u'A', 10}, AddressCase{"capitalU", u'U', 30},
                                           AddressCase{"capitalZ", u'Z', 35}, AddressCase{"smallA", u'a', 36},
                                           AddressCase{"smallZ", u'z', 61}, AddressCase{"exclamation", u'!', 62},
                                           AddressCase{"backslash", u'\\', 84}, AddressCase{"tilde", u'~', 92},
                                           AddressCase{"zero", u'0', 0}, AddressCase{"quote", u'"', 0},
                                           AddressCase{"blank", u' ', 0}),
                         CaseName());

// ---- shapes ----------------------------------------------------------------------------

// A floating text box with every property the checks read.
WordShape textBox()
{
    WordShape s;
    s.wrapType = 0;
    s.wrapSide = 0;
    s.distanceLeft = 9.0;
    s.distanceRight = 9.0;
    s.distanceTop = 0.0;
    s.distanceBottom = 0.0;
    s.left = 100.05;
    s.top = WdShapeCenter;
    s.width = 144.0;
    s.height = 72.0;
    s.textEffectText = OfficeReading<QString>::absent(u("not WordArt"));
    s.presetTextEffect = OfficeReading<int>::absent(u("not WordArt"));
    s.lineStyle = 1;
    s.lineDashStyle = 4;
    s.lineWeight = 1.5;
    s.lineForeColor = 255;
    s.fillForeColor = 65535;
    return s;
}

FakeWordDocument shapeDocument()
{
    FakeWordDocument doc;
    doc.addParagraph(u("正文"));
    const QString frame = u("文本框内容");
    doc.addShape(textBox(), false, &frame);
    WordFont font;
    font.name = u("楷体_GB2312");
    font.size = 10.5;
    doc.setFont(WordRange{WordStory::ShapeText, 1, 0, 6}, font);
    return doc;
}

const PointCase shapeCases[] = {
    {"wrapSquare", "11PCWT0", {Outcome::Passed, "", ""}},
    {"wrapNotInFront", "11PCWT3", {Outcome::Failed, " 图形环绕方式有误。 ", "U0A3"}},
    {"wrapBothSides", "11PCWS0", {Outcome::Passed, "", ""}},
    {"wrapNotLeftOnly", "11PCWS1", {Outcome::Failed, " 图形环绕方式有误。", "U0A1"}},
    {"distanceLeft", "11PCDL9", {Outcome::Passed, "", ""}},
    {"distanceLeftExactly", "11PCDL9.05", {Outcome::Failed, " 图形距正文左有误。", "U9A9.05"}},
    {"distanceRight", "11PCDR9", {Outcome::Passed, "", ""}},
    {"distanceRightWrong", "11PCDR0", {Outcome::Failed, " 图形距正文右有误。", "U9A0"}},
    {"distanceTop", "11PCDT0", {Outcome::Passed, "", ""}},
    {"distanceTopWrong", "11PCDT9", {Outcome::Failed, " 图形距正文上有误。", "U0A9"}},
    {"distanceBottom", "11PCDB0", {Outcome::Passed, "", ""}},
    {"distanceBottomWrong", "11PCDB9", {Outcome::Failed, " 图形距正文下有误。", "U0A9"}},
    {"leftWithinATenth", "11PCAL100", {Outcome::Passed, "", ""}},
    {"leftTwoTenthsOff", "11PCAL99.8", {Outcome::Failed, " 图形对齐方式L有误。", "U100.05A99.8"}},
    {"topCentred", "11PCAT-999995", {Outcome::Passed, "", ""}},
    {"topNotAtTheTop", "11PCAT-999999", {Outcome::Failed, " 图形对齐方式T有误。", "U-999995A-999999"}},
    {"leftAtMost", "11PCXL100.05", {Outcome::Passed, "", ""}},
    {"leftAboveTheBound", "11PCXL100", {Outcome::Failed, " 图形对齐方式L有误。", "U100.05A100"}},
    {"leftAtLeast", "11PCNL100.05", {Outcome::Passed, "", ""}},
    {"leftBelowTheBound", "11PCNL100.1", {Outcome::Failed, " 图形对齐方式L有误。", "U100.05A100.1"}},
    {"topAtMost", "11PCXT0", {Outcome::Passed, "", ""}},
    {"topAtLeast", "11PCNT0", {Outcome::Failed, " 图形对齐方式T有误。", "U-999995A0"}},
    {"width", "11PCAW144.05", {Outcome::Passed, "", ""}},
    {"widthOff", "11PCAW144.2", {Outcome::Failed, " 图形宽度有误。", "U144A144.2"}},
    {"height", "11PCAH72", {Outcome::Passed, "", ""}},
    {"heightOff", "11PCAH54", {Outcome::Failed, " 图形高度有误。", "U72A54"}},
    {"textBoxBegins", "11PCTE文本框", {Outcome::Passed, "", ""}},
    {"textBoxOtherText", "11PCTE文字", {Outcome::Failed, " 文本框内容有误。", "U文本框内容\rA文字"}},
    {"notWordArt", "11PCTX文本框", {Outcome::Failed, " 艺术字文字有误。", "U（读不到：不存在）A文本框"}},
    {"lineSingle", "11PCLS1", {Outcome::Passed, "", ""}},
    {"lineNotDouble", "11PCLS2", {Outcome::Failed, " 图形边框样式有误。", "U1A2"}},
    {"lineDashed", "11PCLL4", {Outcome::Passed, "", ""}},
    {"lineNotSolid", "11PCLL1", {Outcome::Failed, " 图形边框线型有误。", "U4A1"}},
    {"lineWeight", "11PCLW1.5", {Outcome::Passed, "", ""}},
    {"lineWeightExactly", "11PCLW1.55", {Outcome::Failed, " 图形边框粗细有误。", "U1.5A1.55"}},
    {"lineColour", "11PCLF255", {Outcome::Passed, "", ""}},
    {"lineColourWrong", "11PCLF0", {Outcome::Failed, " 图形边框颜色有误。", "U255A0"}},
    {"fillColour", "11PCFF65535", {Outcome::Passed, "", ""}},
    {"fillColourWrong", "11PCFF255", {Outcome::Failed, " 图形边填充色有误。", "U65535A255"}},
    {"textBoxFontBegins", "11PCFN楷体", {Outcome::Passed, "", ""}},
    {"textBoxFontOther", "11PCFN宋体", {Outcome::Failed, " 文本框字体有误。", "U楷体_GB2312A宋体"}},
    {"textBoxFontSize", "11PCFS10.5", {Outcome::Passed, "", ""}},
    {"textBoxFontSizeWrong", "11PCFS12", {Outcome::Failed, " 文本框字号有误。", "U10.5A12"}},
    {"noSuchShapeCheck", "11PCZZ1", {Outcome::FailedWithoutPenalty, NoSuch, ""}},
};

class ShapeChecks : public ::testing::TestWithParam<PointCase>
{};

TEST_P(ShapeChecks, CompareAsTheCheckSays)
{
    const PointCase &c = GetParam();
    FakeWordDocument doc = shapeDocument();
    expectResult(checkWordShape(doc, wordPoint(u(c.line))), c.expected, u(c.line));
}

INSTANTIATE_TEST_SUITE_P(Codes, ShapeChecks, ::testing::ValuesIn(shapeCases), CaseName());

TEST(WordShapes, WithoutAShapeEveryPointSaysSoAndCostsNothing)
{
    FakeWordDocument doc;
    doc.addParagraph(u("没有图形"));
    for (const char *line : {"10PCWT0", "10PCAW72", "10PCZZ1"})
        expectResult(checkWordShape(doc, wordPoint(u(line))), {Outcome::FailedWithoutPenalty, " 没有找到图形", ""},
                     u(line));
}

TEST(WordShapes, EachPointFloatsOneMoreInlineShape)
{
    FakeWordDocument doc;
    doc.addParagraph(u("两张图"));
    WordShape first;
    first.width = 72.0;
    first.wrapType = 7;
    WordShape second;
    second.width = 36.0;
    doc.addShape(first, true);
    doc.addShape(second, true);
    expectResult(checkWordShape(doc, wordPoint(u("11PCAW72"))), {Outcome::Passed, "", ""}, u("11PCAW72"));
    EXPECT_EQ(doc.conversions(), 1);
    // The first shape floated is still Shapes(1) after the second floats.
    expectResult(checkWordShape(doc, wordPoint(u("11PCAW72"))), {Outcome::Passed, "", ""}, u("11PCAW72"));
    EXPECT_EQ(doc.conversions(), 2);
    expectResult(checkWordShape(doc, wordPoint(u("11PCWT7"))), {Outcome::Passed, "", ""}, u("11PCWT7"));
    EXPECT_EQ(doc.conversions(), 2);
    EXPECT_EQ(doc.inlineShapeCount().value(), 0);
    EXPECT_EQ(doc.shapeCount().value(), 2);
}

TEST(WordShapes, WhatTheOfficeCannotReportPassesAndSaysSo)
{
    FakeWordDocument doc;
    WordShape wordArt = textBox();
    wordArt.textEffectText = u("艺术字");
    wordArt.presetTextEffect = OfficeReading<int>::unsupported(u("no gallery number"));
    doc.addShape(wordArt);
    const PointResult style = checkWordShape(doc, wordPoint(u("11PCTS3")));
    EXPECT_EQ(style.outcome, Outcome::Passed);
    EXPECT_TRUE(style.platformGap.contains(u("no gallery number")));
    expectResult(checkWordShape(doc, wordPoint(u("11PCTX艺术"))), {Outcome::Passed, "", ""}, u("11PCTX艺术"));
    expectResult(checkWordShape(doc, wordPoint(u("11PCTX"))), {Outcome::Passed, "", ""}, u("11PCTX"));
    expectResult(checkWordShape(doc, wordPoint(u("11PCTX文字"))),
                 {Outcome::Failed, " 艺术字文字有误。", "U艺术字A文字"}, u("11PCTX文字"));
}

} // namespace
