/*
 * Checks the pure conversions of the mapping namespace, which turn office values into what Excel
 * expects: palette colours, alignments, border lines, font styles and names, column widths,
 * margins, paper sizes, chart types and series order, references, addresses, number formats and
 * header codes. Most suites are value-parameterised: a case struct holds a readable name, then the
 * inputs and the expected result, and a single TEST_P compares them. CaseName() is the generator
 * gtest uses for the case names. No test here starts an office.
 */
#include "platform/office/ExcelMapping.h"
#include "testing/TestText.h"

#include <gtest/gtest.h>

using namespace platform::office;
namespace map = platform::office::mapping;

namespace {

// One palette lookup: an RGB value packed as 0xRRGGBB and the 1-based palette index expected for
// it.
struct ColourCase
{
    const char *name;
    qint32 rgb;
    int index;
};

class Colours : public ::testing::TestWithParam<ColourCase>
{};

// An exact palette colour gives its own index; any other colour gives the nearest entry. For
// example, 0xF01010 is closest to red and so gives 3, and 0xF0E0C0 gives 19.
TEST_P(Colours, TakeTheNearestPaletteIndex)
{
    EXPECT_EQ(map::excelColorIndex(GetParam().rgb), GetParam().index);
}

INSTANTIATE_TEST_SUITE_P(Cases, Colours,
                         ::testing::Values(ColourCase{"black", 0x000000, 1}, ColourCase{"white", 0xFFFFFF, 2},
                                           ColourCase{"red", 0xFF0000, 3}, ColourCase{"blue", 0x0000FF, 5},
                                           // Yellow is entries 6 and 27: the first one counts.
                                           ColourCase{"yellowFirstOfTwins", 0xFFFF00, 6},
                                           ColourCase{"nearlyRed", 0xF01010, 3}, ColourCase{"lightTan", 0xF0E0C0, 19},
                                           ColourCase{"officeGreen", 0x008000, 10}, ColourCase{"grey25", 0xC0C0C0, 15}),
                         CaseName());

// Only entries 1 to 56 exist. Both 0 and 57 give -1, so a caller can tell no colour apart from
// black at index 1.
TEST(Palette, EntriesOutsideItAreNoColour)
{
    EXPECT_EQ(map::excelPaletteColor(1), 0x000000);
    EXPECT_EQ(map::excelPaletteColor(56), 0x333333);
    EXPECT_EQ(map::excelPaletteColor(0), -1);
    EXPECT_EQ(map::excelPaletteColor(57), -1);
}

// justify and method are the office's alignment values. horizontal chooses which of the two
// mappings is called, and excel is the constant expected.
struct AlignCase
{
    const char *name;
    bool horizontal;
    int justify;
    int method;
    int excel;
};

class Alignments : public ::testing::TestWithParam<AlignCase>
{};

TEST_P(Alignments, MapToExcelsConstants)
{
    const AlignCase &c = GetParam();
    const int got = c.horizontal ? map::excelHorizontalAlignment(c.justify, c.method)
                                 : map::excelVerticalAlignment(c.justify, c.method);
    EXPECT_EQ(got, c.excel);
}

// The same justify value means different things on each axis: 0 is general horizontally but bottom
// vertically. Method 1 turns justify 4 into distributed on either axis, and middle and centre
// share one constant.
INSTANTIATE_TEST_SUITE_P(
    Cases, Alignments,
    ::testing::Values(AlignCase{"standardIsGeneral", true, 0, 0, 1}, AlignCase{"left", true, 1, 0, -4131},
                      AlignCase{"centre", true, 2, 0, -4108}, AlignCase{"right", true, 3, 0, -4152},
                      AlignCase{"blockIsJustify", true, 4, 0, -4130}, AlignCase{"distributed", true, 4, 1, -4117},
                      AlignCase{"repeatIsFill", true, 5, 0, 5}, AlignCase{"standardIsBottom", false, 0, 0, -4107},
                      AlignCase{"top", false, 1, 0, -4160}, AlignCase{"middle", false, 2, 0, -4108},
                      AlignCase{"bottom", false, 3, 0, -4107}, AlignCase{"verticalJustify", false, 4, 0, -4130},
                      AlignCase{"verticalDistributed", false, 4, 1, -4117}),
    CaseName());

// An office border line: its style, its outer and inner widths and the distance between them in
// 1/100 mm, with the line style and weight expected for it.
struct BorderCase
{
    const char *name;
    int style;
    int outer;
    int inner;
    int distance;
    int lineStyle;
    int weight;
};

class Borders : public ::testing::TestWithParam<BorderCase>
{};

// Widths between the named ones fall into bands: 18 is still hair, 53 still thin, 79 still medium.
// A dotted line at 88 becomes slanted with medium weight, and every double line gets weight 4
// whatever its widths. Both members of ExcelLine must match.
TEST_P(Borders, ClassifyAsTheOfficesExcelExport)
{
    const BorderCase &c = GetParam();
    EXPECT_EQ(map::excelBorderLine(c.style, c.outer, c.inner, c.distance), (map::ExcelLine{c.lineStyle, c.weight}));
}

// Widths in 1/100 mm as the office imports Excel's lines: hair 2, thin 26,
// medium 62, thick 88.
INSTANTIATE_TEST_SUITE_P(
    Cases, Borders,
    ::testing::Values(BorderCase{"none", 0x7FFF, 0, 0, 0, -4142, 2}, BorderCase{"noWidth", 0, 0, 0, 0, -4142, 2},
                      BorderCase{"hair", 0, 2, 0, 0, 1, 1}, BorderCase{"halfPointIsHair", 0, 18, 0, 0, 1, 1},
                      BorderCase{"thin", 0, 26, 0, 0, 1, 2}, BorderCase{"oneAndAHalfIsThin", 0, 53, 0, 0, 1, 2},
                      BorderCase{"medium", 0, 62, 0, 0, 1, -4138}, BorderCase{"twoAndAQuarter", 0, 79, 0, 0, 1, -4138},
                      BorderCase{"thick", 0, 88, 0, 0, 1, 4}, BorderCase{"dotted", 1, 26, 0, 0, -4118, 2},
                      BorderCase{"dashed", 2, 26, 0, 0, -4115, 2}, BorderCase{"fineDashed", 14, 26, 0, 0, -4115, 2},
                      BorderCase{"mediumDashed", 2, 62, 0, 0, -4115, -4138}, BorderCase{"dashDot", 16, 26, 0, 0, 4, 2},
                      BorderCase{"mediumDashDot", 16, 62, 0, 0, 4, -4138}, BorderCase{"dashDotDot", 17, 26, 0, 0, 5, 2},
                      BorderCase{"mediumDashDotDot", 17, 62, 0, 0, 5, -4138},
                      BorderCase{"thickDottedIsSlanted", 1, 88, 0, 0, 13, -4138},
                      BorderCase{"doubleThin", 15, 18, 18, 53, -4119, 4}, BorderCase{"double", 3, 26, 26, 26, -4119, 4},
                      BorderCase{"thinThick", 4, 26, 53, 26, -4119, 4},
                      BorderCase{"embossedIsSolid", 10, 26, 0, 0, 1, 2}),
    CaseName());

// Weight 150 counts as bold, and posture 1 or 2 as italic. Bold italic is the two names joined by
// one space, and an unknown weight of 0 still gives the regular name.
TEST(FontStyles, AsAChineseExcelNamesThem)
{
    EXPECT_EQ(map::excelFontStyle(100, 0), u("常规"));
    EXPECT_EQ(map::excelFontStyle(150, 0), u("加粗"));
    EXPECT_EQ(map::excelFontStyle(100, 2), u("倾斜"));
    EXPECT_EQ(map::excelFontStyle(150, 1), u("加粗 倾斜"));
    EXPECT_EQ(map::excelFontStyle(0, 0), u("常规")) << "weight not known";
}

// With Chinese text the Asian name is used unless the western name is itself Chinese. Without
// Chinese text, or with an empty Asian name, the western name is used.
TEST(FontNames, ChineseTextTakesTheAsianNameUnlessTheWesternOneIsChinese)
{
    EXPECT_EQ(map::excelFontName(u("Arial"), u("黑体"), true), u("黑体"));
    EXPECT_EQ(map::excelFontName(u("Arial"), u("黑体"), false), u("Arial"));
    EXPECT_EQ(map::excelFontName(u("黑体"), u("Noto Sans CJK SC"), true), u("黑体"));
    EXPECT_EQ(map::excelFontName(u("Arial"), QString(), true), u("Arial"));
}

// The fourth argument is the Asian name used when the file gave none. An Asian name equal to it
// counts as not given, so the western name is returned; any other Asian name still wins for
// Chinese text.
TEST(FontNames, AnAsianNameTheFileDidNotGiveFallsBackToTheWesternOne)
{
    EXPECT_EQ(map::excelFontName(u("Calibri"), u("Noto Sans CJK SC"), true, u("Noto Sans CJK SC")), u("Calibri"));
    EXPECT_EQ(map::excelFontName(u("Calibri"), u("黑体"), true, u("Noto Sans CJK SC")), u("黑体"));
    EXPECT_EQ(map::excelFontName(u("宋体"), u("Noto Sans CJK SC"), true, u("Noto Sans CJK SC")), u("宋体"));
}

// 0 alone gives -4142. Both 1 and 10 give 2, and 2 gives -4119.
TEST(Underlines, MapToExcelsStyles)
{
    EXPECT_EQ(map::excelUnderline(0), -4142);
    EXPECT_EQ(map::excelUnderline(1), 2);
    EXPECT_EQ(map::excelUnderline(2), -4119);
    EXPECT_EQ(map::excelUnderline(10), 2) << "a wave is written as a single line";
}

// A column width in twips, the width of one digit in twips and in pixels, and the expected width
// in characters.
struct WidthCase
{
    const char *name;
    double widthTwips;
    double digitTwips;
    int digitPixels;
    double characters;
};

class ColumnWidths : public ::testing::TestWithParam<WidthCase>
{};

// The standard case works out as follows: 9.140625 digits at 7 pixels is 64 pixels, less 5 pixels
// of padding leaves 59, and 59/7 ≈ 8.4286 is expected back as 8.43, rounded to hundredths. With
// 8-pixel digits, 10.625 digits is 85 pixels, giving (85−5)/8 = 10. The narrow case is 10 pixels
// and expects 0.83, which is 10/(7+5).
TEST_P(ColumnWidths, AreExcelsCharactersLessThePadding)
{
    const WidthCase &c = GetParam();
    EXPECT_DOUBLE_EQ(map::excelColumnWidth(c.widthTwips, c.digitTwips, c.digitPixels), c.characters);
}

// Stored widths of 9.140625 (Excel's 8.43), 15.7109375 (15) and 365/256
// (0.83: narrower than a digit and its padding) digits of 111 twips.
INSTANTIATE_TEST_SUITE_P(Cases, ColumnWidths,
                         ::testing::Values(WidthCase{"standard", 9.140625 * 111, 111, 7, 8.43},
                                           WidthCase{"fifteen", 15.7109375 * 111, 111, 7, 15},
                                           WidthCase{"narrow", 365.0 / 256 * 111, 111, 7, 0.83},
                                           WidthCase{"chineseFontTen", 10.625 * 160, 160, 8, 10},
                                           WidthCase{"hidden", 0, 111, 7, 0}),
                         CaseName());

class StandardColumnWidths : public ::testing::TestWithParam<WidthCase>
{};

// The pixel width is raised to a multiple of 8 before the padding comes off. For tenDigits, 75
// pixels becomes 80, and (80−5)/7 gives 10.71. For the 8-pixel font, 69 becomes 72, and (72−5)/8 =
// 8.375 is expected as 8.38.
TEST_P(StandardColumnWidths, AreWidenedToWholeEightPixels)
{
    const WidthCase &c = GetParam();
    EXPECT_DOUBLE_EQ(map::excelStandardColumnWidth(c.widthTwips, c.digitTwips, c.digitPixels), c.characters);
}

// The office keeps 8 digits and the padding (61 pixels of 7-pixel digits);
// Excel shows 64 pixels (72 and 8.38 for the 8-pixel digits of 宋体). A
// standard width already on 8 pixels stays.
INSTANTIATE_TEST_SUITE_P(Cases, StandardColumnWidths,
                         ::testing::Values(WidthCase{"eightDigits", (8 + 5.0 / 7) * 111, 111, 7, 8.43},
                                           WidthCase{"alreadyWhole", 9.140625 * 111, 111, 7, 8.43},
                                           WidthCase{"tenDigits", (10 + 5.0 / 7) * 111, 111, 7, 10.71},
                                           WidthCase{"chineseFont", (8 + 5.0 / 8) * 160, 160, 8, 8.38},
                                           WidthCase{"hidden", 0, 111, 7, 0}),
                         CaseName());

// Margins come in 1/100 mm. 1905 is exactly 54 points; 1900/2540×72 gives about 53.858 points, not
// a value rounded to whole twips.
TEST(Margins, AreInPointsOffTheTwipGrid)
{
    EXPECT_NEAR(map::excelMarginPoints(1900), 53.858, 0.0005) << "1.9 cm; 53.85 on the twip grid";
    EXPECT_DOUBLE_EQ(map::excelMarginPoints(1905), 54) << "0.75 inch";
}

// The lambda sets only family, 3-D and stacking, leaving every other ChartShape field at its
// default.
TEST(SeriesOrder, OnlyAPlainTwoDimensionalAreaChartIsReversed)
{
    const auto reversed = [](map::ChartFamily family, bool threeD, int stacking) {
        map::ChartShape s;
        s.family = family;
        s.threeD = threeD;
        s.stacking = stacking;
        return map::importReversesSeries(s);
    };
    EXPECT_TRUE(reversed(map::ChartFamily::Area, false, 0));
    EXPECT_FALSE(reversed(map::ChartFamily::Area, false, 1)) << "stacked";
    EXPECT_FALSE(reversed(map::ChartFamily::Area, false, 2)) << "stacked to 100 %";
    EXPECT_FALSE(reversed(map::ChartFamily::Area, true, 0)) << "3-D";
    EXPECT_FALSE(reversed(map::ChartFamily::Line, false, 0));
    EXPECT_FALSE(reversed(map::ChartFamily::Column, false, 0));
}

// For the fixed-pitch Chinese font the expected pixels follow the point size: 9 points gives 6,
// and both 11 and 12 give 8.
TEST(DigitPixels, ChineseFixedPitchFontsHaveHalfAnEm)
{
    EXPECT_EQ(map::maxDigitPixels(u("宋体"), 11, 133), 8);
    EXPECT_EQ(map::maxDigitPixels(u("宋体"), 12, 133), 8);
    EXPECT_EQ(map::maxDigitPixels(u("宋体"), 9, 133), 6);
    EXPECT_EQ(map::maxDigitPixels(u("Calibri"), 11, 111), 7);
    EXPECT_EQ(map::maxDigitPixels(u("Arial"), 11, 122), 8);
}

// Sizes are in 1/100 mm, and either orientation matches. 21001×29690 is within a millimetre of A4
// on both sides, so it is still 9; 10000×10000 matches no size and gives 0.
TEST(PaperSizes, EitherOrientationWithinAMillimetre)
{
    EXPECT_EQ(map::excelPaperSize(21000, 29700), 9);
    EXPECT_EQ(map::excelPaperSize(29700, 21000), 9);
    EXPECT_EQ(map::excelPaperSize(21001, 29690), 9);
    EXPECT_EQ(map::excelPaperSize(18200, 25700), 13);
    EXPECT_EQ(map::excelPaperSize(17600, 25000), 34);
    EXPECT_EQ(map::excelPaperSize(21590, 27940), 1);
    EXPECT_EQ(map::excelPaperSize(10000, 10000), 0);
}

TEST(LegendPositions, MapToExcelsConstants)
{
    EXPECT_EQ(map::excelLegendPosition(0), -4131);
    EXPECT_EQ(map::excelLegendPosition(1), -4152);
    EXPECT_EQ(map::excelLegendPosition(2), -4160);
    EXPECT_EQ(map::excelLegendPosition(3), -4107);
    EXPECT_EQ(map::excelLegendPosition(4), -4161);
}

// The last four fields have defaults, so most cases give only the first seven. service is the
// office's chart type name in UTF-16.
struct ChartCase
{
    const char *name;
    const char16_t *service;
    bool swap;
    bool rings;
    bool threeD;
    int stacking;
    bool symbols;
    int excel;
    bool lines = true;
    bool smooth = false;
    bool exploded = false;
    bool deep = false;
};

class ChartTypes : public ::testing::TestWithParam<ChartCase>
{};

// chartFamily takes the service name together with the swap and rings flags. A column type with
// swap expects the bar numbers, and a pie with rings the doughnut number. The rest of the shape is
// copied field by field.
TEST_P(ChartTypes, AsExcelNumbersThem)
{
    const ChartCase &c = GetParam();
    map::ChartShape shape;
    shape.family = map::chartFamily(QString::fromUtf16(c.service), c.swap, c.rings);
    shape.threeD = c.threeD;
    shape.stacking = c.stacking;
    shape.symbols = c.symbols;
    shape.lines = c.lines;
    shape.smooth = c.smooth;
    shape.exploded = c.exploded;
    shape.deep = c.deep;
    EXPECT_EQ(map::excelChartType(shape), c.excel);
}

constexpr const char16_t *Column = u"com.sun.star.chart2.ColumnChartType";
constexpr const char16_t *Line = u"com.sun.star.chart2.LineChartType";
constexpr const char16_t *Pie = u"com.sun.star.chart2.PieChartType";

// Flags beyond the family change the number: symbols on a line give 65 instead of 4, deep on a 3-D
// column gives -4100 instead of 54, and a scatter without lines gives -4169. An unknown chart type
// gives 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChartTypes,
    ::testing::Values(ChartCase{"clusteredColumn", Column, false, false, false, 0, false, 51},
                      ChartCase{"stackedColumn", Column, false, false, false, 1, false, 52},
                      ChartCase{"percentColumn", Column, false, false, false, 2, false, 53},
                      ChartCase{"column3d", Column, false, false, true, 0, false, 54},
                      ChartCase{"deepColumn3d", Column, false, false, true, 0, false, -4100, true, false, false, true},
                      ChartCase{"clusteredBar", Column, true, false, false, 0, false, 57},
                      ChartCase{"stackedBar3d", Column, true, false, true, 1, false, 61},
                      ChartCase{"line", Line, false, false, false, 0, false, 4},
                      ChartCase{"lineWithMarkers", Line, false, false, false, 0, true, 65},
                      ChartCase{"stackedLine", Line, false, false, false, 1, false, 63},
                      ChartCase{"line3d", Line, false, false, true, 0, false, -4101},
                      ChartCase{"pie", Pie, false, false, false, 0, false, 5},
                      ChartCase{"explodedPie", Pie, false, false, false, 0, false, 69, true, false, true},
                      ChartCase{"pie3d", Pie, false, false, true, 0, false, -4102},
                      ChartCase{"doughnut", Pie, false, true, false, 0, false, -4120},
                      ChartCase{"scatterMarkersOnly", u"com.sun.star.chart2.ScatterChartType", false, false, false, 0,
                                true, -4169, false},
                      ChartCase{"scatterSmoothLines", u"com.sun.star.chart2.ScatterChartType", false, false, false, 0,
                                false, 73, true, true},
                      ChartCase{"area", u"com.sun.star.chart2.AreaChartType", false, false, false, 0, false, 1},
                      ChartCase{"percentArea", u"com.sun.star.chart2.AreaChartType", false, false, false, 2, false, 77},
                      ChartCase{"radar", u"com.sun.star.chart2.NetChartType", false, false, false, 0, false, -4151},
                      ChartCase{"filledRadar", u"com.sun.star.chart2.FilledNetChartType", false, false, false, 0, false,
                                82},
                      ChartCase{"bubble", u"com.sun.star.chart2.BubbleChartType", false, false, false, 0, false, 15},
                      ChartCase{"unknown", u"com.sun.star.chart2.GL3DBarChartType", false, false, false, 0, false, 0}),
    CaseName());

struct ReferenceCase
{
    const char *name;
    const char *office;
    const char *excel;
};

class References : public ::testing::TestWithParam<ReferenceCase>
{};

// Office references look like "$Sheet.$A$1". The expected form drops the sheet's "$" and uses "!",
// keeps the quotes on quoted names, names the sheet only once per range, and joins several ranges
// with commas inside brackets. An empty reference stays empty.
TEST_P(References, AreWrittenAsInASeriesFormula)
{
    EXPECT_EQ(map::excelReference(QString::fromUtf8(GetParam().office)), QString::fromUtf8(GetParam().excel));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, References,
    ::testing::Values(ReferenceCase{"range", "$Sheet1.$A$2:$A$5", "Sheet1!$A$2:$A$5"},
                      ReferenceCase{"cell", "$Sheet1.$B$1", "Sheet1!$B$1"},
                      ReferenceCase{"sheetNamedTwice", "$Sheet1.$A$2:$Sheet1.$A$5", "Sheet1!$A$2:$A$5"},
                      ReferenceCase{"quotedName", "$'My Sheet'.$A$1:$A$3", "'My Sheet'!$A$1:$A$3"},
                      ReferenceCase{"dotInQuotedName", "$'a.b'.$C$1", "'a.b'!$C$1"},
                      ReferenceCase{"chineseName", "$成绩.$F$3:$F$12", "成绩!$F$3:$F$12"},
                      ReferenceCase{"twoRanges", "$Sheet1.$A$2:$A$3;$Sheet1.$A$5", "(Sheet1!$A$2:$A$3,Sheet1!$A$5)"},
                      ReferenceCase{"empty", "", ""}),
    CaseName());

// Arguments are top row, left column, bottom row, right column, all 1-based, so (1,1,2,3) is
// $A$1:$C$2. A one-cell range is written as a single cell. Column names count in bijective base
// 26: 26 is Z, 702 is ZZ, 703 is AAA.
TEST(Addresses, AreAbsoluteAsMergeAreaAddressGivesThem)
{
    EXPECT_EQ(map::excelAddress(1, 1, 2, 3), u("$A$1:$C$2"));
    EXPECT_EQ(map::excelAddress(3, 2, 3, 2), u("$B$3"));
    EXPECT_EQ(map::excelAddress(1, 27, 1, 28), u("$AA$1:$AB$1"));
    EXPECT_EQ(map::excelColumnName(26), u("Z"));
    EXPECT_EQ(map::excelColumnName(702), u("ZZ"));
    EXPECT_EQ(map::excelColumnName(703), u("AAA"));
}

struct FormatCase
{
    const char *name;
    const char *office;
    const char *excel;
};

class NumberFormats : public ::testing::TestWithParam<FormatCase>
{};

// Date and time codes become lower case while quoted text keeps its case. General and [RED] take
// their Chinese spellings. A locale-only [$-804] prefix is dropped, while a currency prefix leaves
// its symbol. An escaped $ loses its backslash, but an escaped comma keeps it.
TEST_P(NumberFormats, AreSpelledAsAChineseExcelSpellsThem)
{
    EXPECT_EQ(map::excelNumberFormatLocal(QString::fromUtf8(GetParam().office)), QString::fromUtf8(GetParam().excel));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NumberFormats,
    ::testing::Values(FormatCase{"general", "General", "G/通用格式"}, FormatCase{"oneDecimal", "0.0", "0.0"},
                      FormatCase{"thousands", "#,##0.00", "#,##0.00"}, FormatCase{"percent", "0.00%", "0.00%"},
                      FormatCase{"isoDate", "YYYY-MM-DD", "yyyy-mm-dd"},
                      FormatCase{"chineseDate", "YYYY\"年\"M\"月\"D\"日\"", "yyyy\"年\"m\"月\"d\"日\""},
                      FormatCase{"quotedTextKeepsItsCase", "0\" YMD\"", "0\" YMD\""},
                      FormatCase{"time", "HH:MM:SS AM/PM", "hh:mm:ss AM/PM"},
                      FormatCase{"yuan", "[$¥-804]#,##0.00", "¥#,##0.00"},
                      FormatCase{"localeOnly", "[$-804]YYYY/M/D", "yyyy/m/d"},
                      FormatCase{"escapedDollar", "\\$#,##0", "$#,##0"},
                      FormatCase{"escapedComma", "DDDD\\, MMMM", "dddd\\, mmmm"},
                      FormatCase{"redNegative", "0.00;[RED]-0.00", "0.00;[红色]-0.00"},
                      FormatCase{"elapsedHours", "[HH]:MM", "[hh]:mm"},
                      FormatCase{"scientific", "0.00E+00", "0.00E+00"}, FormatCase{"text", "@", "@"}),
    CaseName());

// Pieces are joined in order. Fields become their & codes, a literal & in text is doubled, and an
// Other piece adds nothing, so six pieces give five codes. headerFieldKind maps a field's service
// name to a piece kind, and a URL field counts as the file name.
TEST(HeaderCodes, FieldsAndDoubledAmpersands)
{
    using P = map::HeaderPiece;
    EXPECT_EQ(map::excelHeaderCode({P{P::Text, u("第")}, P{P::PageNumber, {}}, P{P::Text, u("页")}}), u("第&P页"));
    EXPECT_EQ(map::excelHeaderCode({P{P::Text, u("A&B")}}), u("A&&B"));
    EXPECT_EQ(map::excelHeaderCode({P{P::PageCount, {}}, P{P::Date, {}}, P{P::Time, {}}, P{P::FileName, {}},
                                    P{P::SheetName, {}}, P{P::Other, {}}}),
              u("&N&D&T&F&A"));
    EXPECT_EQ(map::headerFieldKind(u"com.sun.star.text.TextField.PageNumber"), P::PageNumber);
    EXPECT_EQ(map::headerFieldKind(u"com.sun.star.text.TextField.SheetName"), P::SheetName);
    EXPECT_EQ(map::headerFieldKind(u"com.sun.star.text.TextField.URL"), P::FileName);
    EXPECT_EQ(map::headerFieldKind(u"com.sun.star.text.TextField.Annotation"), P::Other);
}

} // namespace
