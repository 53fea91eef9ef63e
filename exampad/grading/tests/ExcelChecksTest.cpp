// The Excel grader's checks against in-memory workbooks: one row per code
// and per edge that decides a point.
#include "exampad/grading/ExcelChecks.h"
#include "exampad/grading/PingExcel.h"

#include "platform/office/testing/FakeExcelWorkbook.h"
#include "testing/TestText.h"

#include <gtest/gtest.h>

using namespace exampad::grading;
using namespace platform::office;

namespace {

using SetUp = void (*)(FakeExcelWorkbook &);

// One scoring-point line, the workbook it is graded against, and the outcome and message expected.
// Fields are taken by position, as ExcelLine.FieldsByPosition shows: character 1 is what the case
// names call the weight, character 2 is the sheet, characters 3–4 are the row or selector, 5–6 the
// column, 7–8 the check code, and the rest up to the first '|' is the expected text.
// "1110101DA12.5" gives sheet 1, row 01, column 01, code DA and expected 12.5.
struct CheckCase
{
    const char *name;
    const char *line; // the whole scoring-point line
    // Fills sheet 1 after twoSheets has made both sheets.
    SetUp setUp;
    Outcome outcome;
    // Compared on a pass too, so a passing case must expect the empty message. Expected texts keep
    // their leading blank, and page messages also keep a trailing one.
    const char *message = ""; // of a point that does not pass
};

// Lets gtest print just the case name for a failing parameter, not the struct's raw bytes.
void PrintTo(const CheckCase &c, std::ostream *os)
{
    *os << c.name;
}

// Sheet 1 "Sheet1" and sheet 2 "汇总"; what a case sets goes to sheet 1.
FakeExcelWorkbook twoSheets(SetUp setUp)
{
    FakeExcelWorkbook book;
    book.addSheet(u("Sheet1"));
    book.addSheet(u("汇总"));
    // A null set-up would leave both sheets empty. Every case here passes a function, so empty
    // workbooks use nothing.
    if (setUp != nullptr)
        setUp(book);
    return book;
}

// No set-up of its own: each parameter builds its own workbook.
class ExcelCheck : public ::testing::TestWithParam<CheckCase>
{};

TEST_P(ExcelCheck, DecidesThePoint)
{
    const CheckCase &c = GetParam();
    FakeExcelWorkbook book = twoSheets(c.setUp);
    // pointHead(1, …) wraps the raw line before grading. Both outcome and message are checked, and
    // message and detail are printed when the outcome differs.
    const PointResult r = gradeExcelPoint(book, pointHead(1, QString::fromUtf8(c.line)));
    EXPECT_EQ(r.outcome, c.outcome) << "message " << r.message.toStdString() << " detail " << r.detail.toStdString();
    EXPECT_EQ(r.message, QString::fromUtf8(c.message));
}

// Leaves the workbook as twoSheets made it, with no values, formats, charts or page settings.
void nothing(FakeExcelWorkbook &)
{}

constexpr Outcome Pass = Outcome::Passed;
constexpr Outcome Fail = Outcome::Failed;
// A failure that costs nothing; the short names keep the tables on one line.
constexpr Outcome Free = Outcome::FailedWithoutPenalty;

// Message for a code the grader does not know, in every family and at any weight.
const char *const NoSuch = " ☆☆☆☆◇◇◇◇◇◇◇◇◇◇无此要求！";
// Message when a cell-content check (DA, DB, DC, DD) fails.
const char *const Content = " 单元格内容编辑有误。";

// ---- worksheets, families and unknown codes -----------------------------------

INSTANTIATE_TEST_SUITE_P(
    Sheets, ExcelCheck,
    ::testing::Values(CheckCase{"nameOfSheet2", "1120000NA汇总", nothing, Pass},
                      CheckCase{"nameIsExact", "1120000NA汇 总", nothing, Fail, " 工作表名称有误。"},
                      CheckCase{"nameIsCaseSensitive", "1110000NAsheet1", nothing, Fail, " 工作表名称有误。"},
                      CheckCase{"count", "1110000CT2", nothing, Pass},
                      CheckCase{"countWrong", "1110000CT3", nothing, Fail, " 工作表复制或删除有误。"},
                      CheckCase{"sheetPastTheEnd", "1130000NA汇总", nothing, Free, " 没有找到第3个工作表"},
                      CheckCase{"sheetZero", "1100000NA汇总", nothing, Free, " 没有找到第0个工作表"},
                      CheckCase{"sheetPastTheEndOfAChart", "113CH01TP51", nothing, Free, " 没有找到第3个工作表"},
                      CheckCase{"sheetPastTheEndOfAPage", "113PAPTPT72", nothing, Free, " 没有找到第3个工作表"},
                      CheckCase{"unknownCode", "1110101ZZ1", nothing, Free, NoSuch},
                      CheckCase{"unknownCodeAtWeightZeroCostsNothing", "1010101ZZ1", nothing, Free, NoSuch},
                      CheckCase{"unknownSelector", "111XX01DA1", nothing, Free, NoSuch},
                      CheckCase{"selectorBetweenByCodeIsACellOfRowZero", "1110A01DA0", nothing, Fail, Content}),
    CaseName());

// ---- cell contents ---------------------------------------------------------------

void cellIs12_56(FakeExcelWorkbook &b)
{
    // With the default relative tolerance of 0.005, the allowed gap from 12.5 is 12.5 × 0.005 =
    // 0.0625. So 12.56 (gap 0.06) passes, and 12.57 (gap 0.07) fails.
    b.setNumber(1, 1, 1, 12.56);
}
void cellIs12_57(FakeExcelWorkbook &b)
{
    b.setNumber(1, 1, 1, 12.57);
}
void cellIs12_75(FakeExcelWorkbook &b)
{
    // Exactly 0.25 above 12.5, so the absolute tolerance after '|' is inclusive; 12.76 fails.
    b.setNumber(1, 1, 1, 12.75);
}
void cellIs12_76(FakeExcelWorkbook &b)
{
    b.setNumber(1, 1, 1, 12.76);
}
void cellIsTiny(FakeExcelWorkbook &b)
{
    // Against an expected 0 a relative tolerance has nothing to scale, so the grader compares
    // absolutely and 0.004 passes.
    b.setNumber(1, 1, 1, 0.004);
}
void cellIs5(FakeExcelWorkbook &b)
{
    // 5 fails an expected 0 and an expected 12%, so neither zero nor a percent is skipped.
    b.setNumber(1, 1, 1, 5);
}
void cellIsPercent(FakeExcelWorkbook &b)
{
    // "12%" parses to 0.12, the fraction stored here, not to 12.
    b.setNumber(1, 1, 1, 0.12);
}
void cellIsWord(FakeExcelWorkbook &b)
{
    // Text that no number reading accepts fails a numeric check; it is not read as zero.
    b.setText(1, 1, 1, u("abc"));
}
void cellIsNumberText(FakeExcelWorkbook &b)
{
    // The blanks around the number are dropped when the text is read as a number.
    b.setText(1, 1, 1, u(" 12.5 "));
}
void cellIsError(FakeExcelWorkbook &b)
{
    // An error value has no number, so DA fails on it.
    b.setValue(1, 1, 1, ExcelValue{ExcelValueType::Error, 0, u("#DIV/0!")});
}
void secondCellHolds(FakeExcelWorkbook &b)
{
    // Cell (3,7) is the second cell that "|0307" names by row and column. DB12.5 passes through
    // it, 3.5 matches neither cell, and with no second cell the first cell's 3 decides.
    b.setNumber(1, 1, 1, 3);
    b.setNumber(1, 3, 7, 12.5);
}
void dateCell(FakeExcelWorkbook &b)
{
    // Serial 40299 reads as 2010-05-01 in excelIsoDate. DC compares that form, and a plain number
    // holding the same serial passes too.
    b.setValue(1, 1, 1, ExcelValue{ExcelValueType::Date, 40299, {}});
}
void dateAsNumber(FakeExcelWorkbook &b)
{
    b.setNumber(1, 1, 1, 40299);
}
void twoLines(FakeExcelWorkbook &b)
{
    // The end blanks and the line break are removed before DC compares, so the joined text
    // matches.
    b.setText(1, 1, 1, u(" 李明\n二班 "));
}
void tenInBoth(FakeExcelWorkbook &b)
{
    // Both cells hold 10. DD never matches the number by itself, yet passes when "|0202" points it
    // at cell (2,2).
    b.setNumber(1, 1, 1, 10);
    b.setNumber(1, 2, 2, 10);
}
void trailingBlank(FakeExcelWorkbook &b)
{
    // DD compares text exactly, so the trailing blank fails "abc", while an empty cell equals an
    // empty expected text.
    b.setText(1, 1, 1, u("abc "));
}
void exactText(FakeExcelWorkbook &b)
{
    b.setText(1, 1, 1, u("abc"));
}
void oneDecimal(FakeExcelWorkbook &b)
{
    // Against the read format "0.0", an equal or longer expected format ("0.0", "0.00") passes and
    // a shorter one ("0") fails.
    b.setNumberFormat(1, 1, 1, u("0.0"));
}
void emptyFormat(FakeExcelWorkbook &b)
{
    // An empty format reading passes any DT expectation.
    b.setNumberFormat(1, 1, 1, QString());
}
void unsupportedFormat(FakeExcelWorkbook &b)
{
    // An unsupported reading passes without comparing. The same holds below for a column width and
    // a whole chart.
    b.setNumberFormat(1, 1, 1, OfficeReading<QString>::unsupported(u("cannot tell")));
}

// Checks of cell contents: DA numbers, DB with an optional second cell, DC dates and cleaned text,
// DD exact text, DT number formats.
INSTANTIATE_TEST_SUITE_P(
    Contents, ExcelCheck,
    ::testing::Values(CheckCase{"relativeJustInside", "1110101DA12.5", cellIs12_56, Pass},
                      CheckCase{"relativeJustOutside", "1110101DA12.5", cellIs12_57, Fail, Content},
                      CheckCase{"absoluteToleranceInclusive", "1110101DA12.5|0.25", cellIs12_75, Pass},
                      CheckCase{"absoluteToleranceExceeded", "1110101DA12.5|0.25", cellIs12_76, Fail, Content},
                      CheckCase{"expectedZeroComparesAbsolutely", "1110101DA0", cellIsTiny, Pass},
                      CheckCase{"expectedZeroIsNoFreePass", "1110101DA0", cellIs5, Fail, Content},
                      CheckCase{"percentReadsAsTheStoredFraction", "1110101DA12%", cellIsPercent, Pass},
                      CheckCase{"percentIsNotTheWholeNumber", "1110101DA12%", cellIs5, Fail, Content},
                      CheckCase{"textIsNoNumber", "1110101DA12.5", cellIsWord, Fail, Content},
                      CheckCase{"textHoldingANumber", "1110101DA12.5", cellIsNumberText, Pass},
                      CheckCase{"errorValueFails", "1110101DA12.5", cellIsError, Fail, Content},
                      CheckCase{"emptyCellIsZero", "1110101DA0", nothing, Pass},
                      CheckCase{"emptyCellFails", "1110101DA12.5", nothing, Fail, Content},
                      CheckCase{"rowZeroReadsNothing", "1110001DA2", nothing, Fail, Content},
                      CheckCase{"secondCellHoldsIt", "1110101DB12.5|0307", secondCellHolds, Pass},
                      CheckCase{"neitherCellHoldsIt", "1110101DB3.5|0307", secondCellHolds, Fail, Content},
                      CheckCase{"noSecondCellFirstDecides", "1110101DB3", secondCellHolds, Pass},
                      CheckCase{"dateInAnyFormat", "1110101DC2010-05-01", dateCell, Pass},
                      CheckCase{"numberCountsAsADate", "1110101DC2010-05-01", dateAsNumber, Pass},
                      CheckCase{"otherDate", "1110101DC2010-05-02", dateCell, Fail, Content},
                      CheckCase{"lineBreakRemoved", "1110101DC李明二班", twoLines, Pass},
                      CheckCase{"numberNeverMatchesAsItself", "1110101DD10", tenInBoth, Fail, Content},
                      CheckCase{"secondCellAsText", "1110101DD10|0202", tenInBoth, Pass},
                      CheckCase{"trailingBlankInTheCell", "1110101DDabc", trailingBlank, Fail, Content},
                      CheckCase{"exactText", "1110101DDabc", exactText, Pass},
                      CheckCase{"emptyCellIsEmptyText", "1110101DD", nothing, Pass},
                      CheckCase{"formatEqual", "1110101DT0.0", oneDecimal, Pass},
                      CheckCase{"expectedGoesOn", "1110101DT0.00", oneDecimal, Pass},
                      CheckCase{"expectedShorter", "1110101DT0", oneDecimal, Fail, " 单元格设置有误。"},
                      CheckCase{"generalFormat", "1110101DTG/通用格式", nothing, Pass},
                      CheckCase{"emptyFormatPasses", "1110101DT0.0", emptyFormat, Pass},
                      CheckCase{"formatTheOfficeCannotTell", "1110101DT0.0", unsupportedFormat, Pass}),
    CaseName());

// ---- cell formats ---------------------------------------------------------------

void rows3to5(FakeExcelWorkbook &b)
{
    // Rows 3–5 sum to 20.25 + 15 + 15 = 50.25. HJ passes 50 (gap 0.25) but not 49.5 (gap 0.75),
    // and takes the rows in either order. Row 1 is left unset, and the detail cases show it reads
    // 14.25, so HI20 on row 1 fails.
    b.setRowHeight(1, 3, 20.25);
    b.setRowHeight(1, 4, 15.0);
    b.setRowHeight(1, 5, 15.0);
}
void columns2to3(FakeExcelWorkbook &b)
{
    // Columns 2 and 3 sum to 22.3, so WJ22 passes and WJ23 fails. WI compares one column's width
    // exactly: 12.3 for column 3, 10 for column 2.
    b.setColumnWidth(1, 2, 10.0);
    b.setColumnWidth(1, 3, 12.3);
}
void row1Is20(FakeExcelWorkbook &b)
{
    // HJ with rows 00 and 00 reads row 1, so 20.3 is within half a point of 20.
    b.setRowHeight(1, 1, 20.0);
}
void mergedB2toD2(FakeExcelWorkbook &b)
{
    // Merges row 2, columns 2 to 4 (B2:D2). MG expects the area as an address with dollars, and an
    // unmerged cell such as E5 passes with its own address.
    b.merge(1, 2, 2, 2, 4);
}
void formatted(FakeExcelWorkbook &b)
{
    // Only cell (1,1) is set, so the cases on cell (1,2) fail. Check digits 1, 2 and 3 pick an
    // ExcelBorder field by position: "1L1" passes on left's first field, "2L4" fails on left's
    // second (2), "2B4" and "3B3" pass on bottom's second and third.
    ExcelCellFormat &f = b.formatOf(1, 1, 1);
    f.horizontalAlignment = -4108;
    f.verticalAlignment = -4160;
    f.wrapText = true;
    f.interiorColorIndex = 6;
    f.left = ExcelBorder{1, 2, 1};
    f.bottom = ExcelBorder{-4119, 4, 3};
}
void fonted(FakeExcelWorkbook &b)
{
    // FN passes a prefix such as "Times" and an empty expected name. Cell (1,2) keeps the default
    // font, which fails FC3 and FB but passes the FU case.
    ExcelFont &f = b.fontOf(1, 1, 1);
    f.name = u("Times New Roman");
    f.size = 16.0;
    f.fontStyle = u("加粗");
    f.colorIndex = 3;
    f.underline = 2;
}
void mixedStyle(FakeExcelWorkbook &b)
{
    // A style reading absent with the mixed-formatting note fails FB whatever is expected.
    b.fontOf(1, 1, 1).fontStyle = OfficeReading<QString>::absent(excelMixedNote());
}
void unsupportedWidth(FakeExcelWorkbook &b)
{
    // An unsupported width for column 2, so WI passes without comparing.
    b.setColumnWidth(1, 2, OfficeReading<double>::unsupported(u("no font")));
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ExcelCheck,
    ::testing::Values(CheckCase{"heightWithoutTolerance", "1110101HI20", rows3to5, Fail, " 行设置有误。"},
                      CheckCase{"heightEqual", "1110301HI20.25", rows3to5, Pass},
                      CheckCase{"heightOfRowOne", "1110101HI20", row1Is20, Pass},
                      CheckCase{"rowSumWithinHalf", "1110305HJ50", rows3to5, Pass},
                      CheckCase{"rowSumOutsideHalf", "1110305HJ49.5", rows3to5, Fail, " 行设置有误。"},
                      CheckCase{"rowSumReversed", "1110503HJ50", rows3to5, Pass},
                      CheckCase{"rowSumOfZerosIsRowOne", "1110000HJ20.3", row1Is20, Pass},
                      CheckCase{"columnWidth", "1110003WI12.3", columns2to3, Pass},
                      CheckCase{"columnWidthWrong", "1110002WI12", columns2to3, Fail, " 列设置有误。"},
                      CheckCase{"columnSumFromBothFields", "1110203WJ22", columns2to3, Pass},
                      CheckCase{"columnSumWrong", "1110203WJ23", columns2to3, Fail, " 列设置有误。"},
                      CheckCase{"widthTheOfficeCannotTell", "1110002WI12", unsupportedWidth, Pass},
                      CheckCase{"mergedAsAddressGivesIt", "1110203MG$B$2:$D$2", mergedB2toD2, Pass},
                      CheckCase{"mergedWithoutDollars", "1110203MGB2:D2", mergedB2toD2, Fail, " 单元格合并错误。"},
                      CheckCase{"notMerged", "1110505MG$E$5", nothing, Pass},
                      CheckCase{"centred", "1110101AL-4108", formatted, Pass},
                      CheckCase{"notCentred", "1110102AL-4108", formatted, Fail, " 单元格对齐方式错误。"},
                      CheckCase{"top", "1110101VL-4160", formatted, Pass},
                      CheckCase{"wrappedWhateverExpected", "1110101WPx", formatted, Pass},
                      CheckCase{"notWrapped", "1110102WP1", formatted, Fail, " 单元格设置错误。"},
                      CheckCase{"yellowFill", "1110101IC6", formatted, Pass},
                      CheckCase{"noFill", "1110102IC6", formatted, Fail, " 单元格底纹错误。"},
                      CheckCase{"leftIsEdge7", "11101011L1", formatted, Pass},
                      CheckCase{"rightIsEdge10", "11101011R1", formatted, Fail, " 单元格边框类型有误。"},
                      CheckCase{"bottomDouble", "11101011B-4119", formatted, Pass},
                      CheckCase{"weight", "11101012B4", formatted, Pass},
                      CheckCase{"weightWrong", "11101012L4", formatted, Fail, " 单元格边框粗细有误。"},
                      CheckCase{"borderColour", "11101013B3", formatted, Pass},
                      CheckCase{"borderColourWrong", "11101013T3", formatted, Fail, " 单元格边框颜色有误。"},
                      CheckCase{"fontPrefix", "1110101FNTimes", fonted, Pass},
                      CheckCase{"emptyFontPasses", "1110101FN", fonted, Pass},
                      CheckCase{"otherFont", "1110101FNArial", fonted, Fail, " 单元格字体有误。"},
                      CheckCase{"size", "1110101FS16", fonted, Pass},
                      CheckCase{"sizeWrong", "1110101FS11", fonted, Fail, " 单元格字号有误。"},
                      CheckCase{"bold", "1110101FB加粗", fonted, Pass},
                      CheckCase{"regularIsNotBold", "1110102FB加粗", fonted, Fail, " 单元格粗斜有误。"},
                      CheckCase{"mixedStyleFails", "1110101FB常规", mixedStyle, Fail, " 单元格粗斜有误。"},
                      CheckCase{"fontColour", "1110101FC3", fonted, Pass},
                      CheckCase{"automaticColour", "1110102FC3", fonted, Fail, " 单元格字体颜色有误。"},
                      CheckCase{"underline", "1110101FU2", fonted, Pass},
                      CheckCase{"noUnderline", "1110102FU-4142", fonted, Pass},
                      CheckCase{"underlineWrong", "1110101FU-4119", fonted, Fail, " 单元格下划线有误。"}),
    CaseName());

// ---- charts ------------------------------------------------------------------------

ExcelChart columnChart()
{
    // The series formula has dollars and a workbook prefix, which seriesSource strips for SU. The
    // title's blank is removed before TL compares a prefix, the label is trimmed for LA, and the
    // value axis has no title, so AY is a free failure.
    ExcelChart c;
    c.chartType = 51;
    c.seriesFormula = u("=SERIES(Sheet1!$B$1,[Book1.xls]Sheet1!$A$2:$A$5,Sheet1!$B$2:$B$5,1)");
    c.seriesName = u("信息技术");
    c.hasTitle = true;
    c.title = u("Sales 2010");
    c.hasDataLabel = true;
    c.dataLabelText = u(" 92 ");
    c.hasLegend = true;
    c.legendPosition = -4107;
    c.categoryAxis = ExcelAxisTitle{true, u("姓名")};
    c.valueAxis = ExcelAxisTitle{false, OfficeReading<QString>::absent()};
    return c;
}
void oneChart(FakeExcelWorkbook &b)
{
    b.addChart(1, columnChart());
}
void bareChart(FakeExcelWorkbook &b)
{
    ExcelChart c = columnChart();
    // A missing title or legend position costs nothing at weight 0. A missing data label, or a
    // missing legend for SC, still fails.
    c.hasTitle = false;
    c.title = OfficeReading<QString>::absent();
    c.hasDataLabel = false;
    c.hasLegend = false;
    b.addChart(1, c);
}
void pieChart(FakeExcelWorkbook &b)
{
    ExcelChart c = columnChart();
    // Axis readings are absent, so AX finds no axis and fails without penalty.
    c.chartType = 5;
    c.categoryAxis = c.valueAxis = ExcelAxisTitle{OfficeReading<bool>::absent(u("no axes")), {}};
    b.addChart(1, c);
}
void unreadableChart(FakeExcelWorkbook &b)
{
    // The whole chart is unsupported, and TP still passes.
    b.addChart(1, OfficeReading<ExcelChart>::unsupported(u("cannot read")));
}

// Characters 5–6 give the chart number. Chart 00, or one the sheet does not have, is a free
// failure even at weight 1.
INSTANTIATE_TEST_SUITE_P(
    Charts, ExcelCheck,
    ::testing::Values(CheckCase{"noSecondChart", "111CH02TP51", oneChart, Free, " 没有找到图表"},
                      CheckCase{"noSecondChartCostsNothingAtWeightZero", "101CH02TP51", oneChart, Free,
                                " 没有找到图表"},
                      CheckCase{"chartZero", "111CH00TP51", oneChart, Free, " 没有找到图表"},
                      CheckCase{"sourceWithoutDollarsAndWorkbook", "111CH01SUSheet1!A2:A5Sheet1!B2:B5", oneChart, Pass},
                      CheckCase{"otherSource", "111CH01SUSheet1!A2:A5Sheet1!C2:C5", oneChart, Fail, " 数据源有误 。"},
                      CheckCase{"titleWithoutBlanks", "111CH01TLSales2010", oneChart, Pass},
                      CheckCase{"titlePart", "111CH01TLSales", oneChart, Pass},
                      CheckCase{"blankStaysInExpected", "111CH01TLSales 2010", oneChart, Fail, " 图表标题有误。"},
                      CheckCase{"emptyTitlePasses", "111CH01TL", oneChart, Pass},
                      CheckCase{"noTitleNoPenalty", "101CH01TLSales", bareChart, Free, " 没有图表标题。"},
                      CheckCase{"type", "111CH01TP51", oneChart, Pass},
                      CheckCase{"typeComparedAsText", "111CH01TP051", oneChart, Fail, " 图表类型有误。"},
                      CheckCase{"labelTrimmed", "111CH01LA92", oneChart, Pass},
                      CheckCase{"labelWrong", "111CH01LA93", oneChart, Fail, " 数据标志有误。"},
                      CheckCase{"noLabelCosts", "101CH01LA92", bareChart, Fail, " 没有数据标志。"},
                      CheckCase{"legendShownAskedFor", "111CH01SF1", oneChart, Pass},
                      CheckCase{"legendShownNotAskedFor", "111CH01SF0", oneChart, Fail, " 图例设置有误。"},
                      CheckCase{"noLegendAskedFor", "111CH01SF1", bareChart, Fail, " 图例设置有误。"},
                      CheckCase{"noLegendNotAskedFor", "111CH01SF0", bareChart, Pass},
                      CheckCase{"legendPosition", "111CH01SL-4107", oneChart, Pass},
                      CheckCase{"legendPositionWrong", "111CH01SL-4152", oneChart, Fail, " 图例位置有误。"},
                      CheckCase{"noLegendPositionNoPenalty", "101CH01SL-4107", bareChart, Free, " 没有找到图例。"},
                      CheckCase{"seriesName", "111CH01SC信息技术", oneChart, Pass},
                      CheckCase{"seriesNameWrong", "111CH01SC语文", oneChart, Fail, " 图例有误。"},
                      CheckCase{"noLegendForTheNameCosts", "101CH01SC信息技术", bareChart, Fail, " 没有找到图例。"},
                      CheckCase{"categoryAxis", "111CH01AX姓名", oneChart, Pass},
                      CheckCase{"categoryAxisWrong", "111CH01AX分数", oneChart, Fail, " 分类X轴有误。"},
                      CheckCase{"noValueAxisTitle", "101CH01AY分数", oneChart, Free, " 没有找到数值Y轴。"},
                      CheckCase{"pieHasNoAxes", "101CH01AX姓名", pieChart, Free, " 没有找到分类X轴。"},
                      CheckCase{"unknownChartCode", "101CH01XX1", oneChart, Free, NoSuch},
                      CheckCase{"chartTheOfficeCannotRead", "111CH01TP51", unreadableChart, Pass}),
    CaseName());

// ---- page setup, header and footer ----------------------------------------------

void margins(FakeExcelWorkbook &b, double top, double bottom)
{
    // Left and right take the bottom value, so one set-up also serves the side checks.
    b.pageSetupOf(1).topMargin = top;
    b.pageSetupOf(1).bottomMargin = bottom;
    b.pageSetupOf(1).leftMargin = bottom;
    b.pageSetupOf(1).rightMargin = bottom;
}
void top71_7(FakeExcelWorkbook &b)
{
    // Expected 72: the top passes at 71.7 but not 71.6, and the bottom passes at 68.5 but not
    // 68.3, so the bottom allows a wider gap below.
    margins(b, 71.7, 68.5);
}
void top71_6(FakeExcelWorkbook &b)
{
    margins(b, 71.6, 68.3);
}
void bottom75_5(FakeExcelWorkbook &b)
{
    // 75.5 passes the bottom and left checks at 72 but fails the top; 75.7 fails the bottom and
    // right checks.
    margins(b, 75.5, 75.5);
}
void bottom75_7(FakeExcelWorkbook &b)
{
    margins(b, 75.7, 75.7);
}
void zeroMargins(FakeExcelWorkbook &b)
{
    // Zero margins pass an expected 0, and 75.5 fails it, so zero is compared, not skipped.
    margins(b, 0, 0);
}
void b5(FakeExcelWorkbook &b)
{
    b.pageSetupOf(1).paperSize = 13;
}
void envelopeB5(FakeExcelWorkbook &b)
{
    // 34 passes when 13 is asked for, fails when 34 itself is asked for, and the detail case shows
    // it reported as 34.
    b.pageSetupOf(1).paperSize = 34;
}
void landscape(FakeExcelWorkbook &b)
{
    // Orientation 2 passes O2, and the default fails it.
    b.pageSetupOf(1).orientation = 2;
}
void headers(FakeExcelWorkbook &b)
{
    // The header is read trimmed and padded with '~'. So "ab", "abc" and "abc~~" pass, "abcd" and
    // "ABC" fail, and the centre footer's page field matches literally.
    b.pageSetupOf(1).leftHeader = u(" abc ");
    b.pageSetupOf(1).centerFooter = u("第&P页");
}

// In PA lines characters 5–6 are "PT" and the code is P plus a letter, such as "PB". PH and PF
// lines carry 00, then L, M or R with T.
INSTANTIATE_TEST_SUITE_P(
    Pages, ExcelCheck,
    ::testing::Values(CheckCase{"topJustInside", "111PAPTPT72", top71_7, Pass},
                      CheckCase{"topJustOutside", "111PAPTPT72", top71_6, Fail, " 上边距设置有误。 "},
                      CheckCase{"bottomWithinTenTimesMore", "111PAPTPB72", top71_7, Pass},
                      CheckCase{"bottomOutside", "111PAPTPB72", top71_6, Fail, " 下边距设置有误。 "},
                      CheckCase{"bottomAbove", "111PAPTPB72", bottom75_5, Pass},
                      CheckCase{"bottomTooFarAbove", "111PAPTPB72", bottom75_7, Fail, " 下边距设置有误。 "},
                      CheckCase{"sameMarginTooFarForTheTop", "111PAPTPT72", bottom75_5, Fail, " 上边距设置有误。 "},
                      CheckCase{"left", "111PAPTPL72", bottom75_5, Pass},
                      CheckCase{"rightWrong", "111PAPTPR72", bottom75_7, Fail, " 右边距设置有误。 "},
                      CheckCase{"zeroMarginAskedFor", "111PAPTPL0", zeroMargins, Pass},
                      CheckCase{"zeroIsNoFreePass", "111PAPTPL0", bottom75_5, Fail, " 左边距设置有误。 "},
                      CheckCase{"b5", "111PAPTPS13", b5, Pass},
                      CheckCase{"envelopeB5CountsAsB5", "111PAPTPS13", envelopeB5, Pass},
                      CheckCase{"envelopeB5IsNotAskedFor", "111PAPTPS34", envelopeB5, Fail, " 纸型设置有误。 "},
                      CheckCase{"a4IsNotB5", "111PAPTPS13", nothing, Fail, " 纸型设置有误。 "},
                      CheckCase{"landscape", "111PAPTPO2", landscape, Pass},
                      CheckCase{"portraitIsNotLandscape", "111PAPTPO2", nothing, Fail, " 纸型走向设置有误。 "},
                      CheckCase{"unknownPageCode", "101PAPTPZ1", nothing, Free, NoSuch},
                      CheckCase{"headerPrefix", "111PH00LTab", headers, Pass},
                      CheckCase{"headerWhole", "111PH00LTabc", headers, Pass},
                      CheckCase{"headerLonger", "111PH00LTabcd", headers, Fail, " 页眉设置左有误。"},
                      CheckCase{"headerCase", "111PH00LTABC", headers, Fail, " 页眉设置左有误。"},
                      CheckCase{"headerIntoTheFiller", "111PH00LTabc~~", headers, Pass},
                      CheckCase{"emptyExpectedPasses", "111PH00RT", headers, Pass},
                      CheckCase{"emptyHeader", "111PH00MTx", headers, Fail, " 页眉设置中有误。"},
                      CheckCase{"footerWithPageField", "111PF00MT第&P页", headers, Pass},
                      CheckCase{"footerWrong", "111PF00RT制表", headers, Fail, " 页脚设置右有误。"},
                      CheckCase{"unknownHeaderCode", "101PH00XT1", headers, Free, NoSuch},
                      CheckCase{"unknownFooterCode", "101PF00XT1", headers, Free, NoSuch}),
    CaseName());

// ---- what a failed point shows in detail mode ---------------------------------------

struct DetailCase
{
    // The line and workbook to grade, plus the detail that grading should report.
    const char *name;
    const char *line;
    SetUp setUp;
    // The place (row and column digits run together, one number for a height, width or sum,
    // nothing for sheet names, charts and pages), then U and what was read, then A and the
    // expected text.
    const char *detail;
};

void PrintTo(const DetailCase &c, std::ostream *os)
{
    *os << c.name;
}

class ExcelDetail : public ::testing::TestWithParam<DetailCase>
{};

TEST_P(ExcelDetail, NamesThePlaceTheValueAndTheExpected)
{
    const DetailCase &c = GetParam();
    FakeExcelWorkbook book = twoSheets(c.setUp);
    // Only the detail is compared; outcome and message are left to ExcelCheck.
    EXPECT_EQ(gradeExcelPoint(book, pointHead(1, QString::fromUtf8(c.line))).detail, QString::fromUtf8(c.detail));
}

// In "1110503HJ40" the place is 3 and the sum read is 50.25. In "1110302WJ40" it is also 3, and
// the sum is 22.3.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExcelDetail,
    ::testing::Values(DetailCase{"sheetNameHasNoPlace", "1110000NA成绩", nothing, "USheet1A成绩"},
                      DetailCase{"cellRunsRowAndColumnTogether", "1110305DA1", cellIs5, "35UA1"},
                      DetailCase{"valueOfTheCell", "1110101DA12.5", cellIs12_57, "11U12.57A12.5"},
                      DetailCase{"formatAgainstTheComparedText", "1110101DT0", oneDecimal, "11U0.0A00.0"},
                      DetailCase{"rowOfAHeight", "1110101HI20", rows3to5, "1U14.25A20"},
                      DetailCase{"firstRowOfASum", "1110503HJ40", rows3to5, "3U50.25A40"},
                      DetailCase{"lastColumnOfASum", "1110302WJ40", columns2to3, "3U22.3A40"},
                      DetailCase{"columnOfAWidth", "1110002WI12", columns2to3, "2U10A12"},
                      DetailCase{"missingCellSaysSo", "1110001DA2", nothing, "01U（读不到：不存在）A2"},
                      DetailCase{"chartHasNoPlace", "111CH01TP52", oneChart, "U51A52"},
                      DetailCase{"missingPartShowsNothingRead", "111CH01TLx", bareChart, "UAx"},
                      DetailCase{"headerWithItsFiller", "111PH00LTx", headers,
                                 "Uabc~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~Ax"},
                      DetailCase{"paperAsReported", "111PAPTPS9", envelopeB5, "U34A9"}),
    CaseName());

// ---- line fields and the shared rules -----------------------------------------------

TEST(ExcelLine, FieldsByPosition)
{
    // 'a' at character 0 is not read. The sheet from character 2 is 3, and selector "05" also
    // gives row 5. "B7" yields column 0 because it does not start with a digit. The expected text
    // stops at the first '|', and everything after it becomes extraText, where tolerances and
    // second cells come from.
    const ExcelPoint p = excelPoint(u("a2305B7DA12.5|0.25|x"));
    EXPECT_EQ(p.sheetNo, 3);
    EXPECT_EQ(p.selector, u("05"));
    EXPECT_EQ(p.rowNo, 5);
    EXPECT_EQ(p.columnNo, 0) << "B7 has no leading number";
    EXPECT_EQ(p.checkCode, u("DA"));
    EXPECT_EQ(p.expected, u("12.5"));
    EXPECT_DOUBLE_EQ(p.expectedValue, 12.5);
    EXPECT_EQ(p.extraText, u("0.25|x"));

    // A trailing % divides by 100: 12.5% gives 0.125.
    const ExcelPoint percent = excelPoint(u("1110101DA12.5%"));
    EXPECT_DOUBLE_EQ(percent.expectedValue, 0.125);
    // In a chart line, characters 5–6 set columnNo, which serves as the chart number.
    const ExcelPoint chart = excelPoint(u("111CH02TL标题"));
    EXPECT_EQ(chart.selector, u("CH"));
    EXPECT_EQ(chart.columnNo, 2);
    EXPECT_EQ(chart.expected, u("标题"));
    // A line too short for its fields gives sheet 0 and an empty code; parsing does not fail.
    const ExcelPoint shortLine = excelPoint(u("11"));
    EXPECT_EQ(shortLine.sheetNo, 0);
    EXPECT_EQ(shortLine.checkCode, QString());
}

TEST(ExcelRules, SeriesSourceJoinsCategoriesAndValues)
{
    // Each range loses its dollars and any [workbook] prefix, the series name is dropped, and the
    // category and value ranges are joined with nothing between them.
    EXPECT_EQ(seriesSource(u"=SERIES(Sheet1!$B$1,Sheet1!$A$2:$A$5,Sheet1!$B$2:$B$5,1)"), u("Sheet1!A2:A5Sheet1!B2:B5"));
    EXPECT_EQ(seriesSource(u"=SERIES(,[Book1.xls]Sheet1!$A$2:$A$5,[Book1.xls]Sheet1!$B$2:$B$5,1)"),
              u("Sheet1!A2:A5Sheet1!B2:B5"));
    // With no category range only the values remain, and an empty formula gives a null string.
    EXPECT_EQ(seriesSource(u"=SERIES(,,Sheet1!$A$1:$A$5,1)"), u("Sheet1!A1:A5"));
    EXPECT_EQ(seriesSource(u""), QString());
}

TEST(ExcelRules, ValuesAsNumbersAndTexts)
{
    // An empty value counts as 0. Text is trimmed and may hold thousands commas, but other
    // characters or an error give no number. A Boolean keeps its stored -1.
    EXPECT_EQ(excelNumber(ExcelValue{}), 0.0);
    EXPECT_EQ(excelNumber(ExcelValue{ExcelValueType::Text, 0, u(" 1,234.5 ")}), 1234.5);
    EXPECT_EQ(excelNumber(ExcelValue{ExcelValueType::Text, 0, u("12a")}), std::nullopt);
    EXPECT_EQ(excelNumber(ExcelValue{ExcelValueType::Error, 0, u("#N/A")}), std::nullopt);
    EXPECT_EQ(excelNumber(ExcelValue{ExcelValueType::Boolean, -1, {}}), -1.0);
    EXPECT_EQ(excelValueText(ExcelValue{ExcelValueType::Number, 92.5, {}}), u("92.5"));
    // Dates print with unpadded month and day, and with a time only when the serial has a fraction
    // (.5 is noon). A serial below 1 prints only a time.
    EXPECT_EQ(excelValueText(ExcelValue{ExcelValueType::Date, 40299, {}}), u("2010-5-1"));
    EXPECT_EQ(excelValueText(ExcelValue{ExcelValueType::Date, 40299.5, {}}), u("2010-5-1 12:00:00"));
    EXPECT_EQ(excelValueText(ExcelValue{ExcelValueType::Date, 0.75, {}}), u("18:00:00"));
    EXPECT_EQ(excelValueText(ExcelValue{ExcelValueType::Boolean, 0, {}}), u("False"));
    // The ISO form pads month and day, and a serial too large for a date gives no value.
    EXPECT_EQ(excelIsoDate(40299), u("2010-05-01"));
    EXPECT_EQ(excelIsoDate(1), u("1899-12-31"));
    EXPECT_EQ(excelIsoDate(3e6), std::nullopt);
}

TEST(ExcelRules, CodePagePrefixes)
{
    // The '~' filler after the footer does not stop a prefix match, an empty prefix always
    // matches, and a prefix longer than the text never does.
    EXPECT_TRUE(beginsByCodePage(u"第&P页~~", u"第&P页"));
    EXPECT_TRUE(beginsByCodePage(u"abc", u""));
    EXPECT_FALSE(beginsByCodePage(u"ab", u"abc"));
    // Characters the code page cannot hold all read as "?".
    EXPECT_TRUE(beginsByCodePage(u"\u0e01x", u"\u0e02x"));
    // So a literal "?" in the expected text matches any such character.
    EXPECT_TRUE(beginsByCodePage(u"\u0e01", u"?"));
    EXPECT_FALSE(beginsByCodePage(u"页", u"頁x"));
}

TEST(ExcelRules, RelativeToleranceAgainstZeroIsAbsolute)
{
    // 72 × 0.005 = 0.36, so 72.35 is within and 72.4 is not. Against 0 the limit is 0.005 itself
    // and is exclusive: -0.004 passes and 0.005 fails.
    EXPECT_TRUE(withinRelative(72.35, 72, 0.005));
    EXPECT_FALSE(withinRelative(72.4, 72, 0.005));
    EXPECT_TRUE(withinRelative(-0.004, 0, 0.005));
    EXPECT_FALSE(withinRelative(0.005, 0, 0.005));
}

TEST(ExcelFamilies, BySelector)
{
    // A cell selector is any two characters from "00" to "99" by character code, so "0A" counts.
    // Case matters for CH, PA, PH and PF, and a one-character selector is in no family.
    EXPECT_EQ(excelFamily(u"00"), ExcelFamily::Cell);
    EXPECT_EQ(excelFamily(u"99"), ExcelFamily::Cell);
    EXPECT_EQ(excelFamily(u"0A"), ExcelFamily::Cell) << "between by character codes";
    EXPECT_EQ(excelFamily(u"CH"), ExcelFamily::Chart);
    EXPECT_EQ(excelFamily(u"PA"), ExcelFamily::Page);
    EXPECT_EQ(excelFamily(u"PH"), ExcelFamily::Page);
    EXPECT_EQ(excelFamily(u"PF"), ExcelFamily::Page);
    EXPECT_EQ(excelFamily(u"A0"), ExcelFamily::None);
    EXPECT_EQ(excelFamily(u"ch"), ExcelFamily::None);
    EXPECT_EQ(excelFamily(u"9"), ExcelFamily::None);
}

} // namespace
