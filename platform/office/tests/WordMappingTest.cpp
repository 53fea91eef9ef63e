#include "platform/office/WordMapping.h"
#include "platform/office/OfficeReading.h"
#include "platform/office/WordDocument.h"
#include "testing/TestText.h"

#include <gtest/gtest.h>

using namespace platform::office;
namespace map = platform::office::mapping;

struct LengthCase
{
    const char *name;
    double hundredthMm;
    double points;
};

class Lengths : public ::testing::TestWithParam<LengthCase>
{};

TEST_P(Lengths, LandOnTheTwipGrid)
{
    EXPECT_DOUBLE_EQ(map::pointsFromHundredthMm(GetParam().hundredthMm), GetParam().points);
}

INSTANTIATE_TEST_SUITE_P(Cases, Lengths,
                         ::testing::Values(LengthCase{"nineWrapPointsStoredAs318", 318, 9},
                                           LengthCase{"oneInch", 2540, 72}, LengthCase{"a4Width", 21000, 595.3},
                                           LengthCase{"negativeHangingIndent", -381, -10.8}, LengthCase{"zero", 0, 0}),
                         CaseName());

TEST(WordColour, SwapsRedAndBlueAndKeepsAutomatic)
{
    EXPECT_EQ(map::wordColor(0xFF0000), 0x0000FF);
    EXPECT_EQ(map::wordColor(0x3DA8AA), 0xAAA83D);
    EXPECT_EQ(map::wordColor(-1), WdColorAutomatic);
}

struct PaperCase
{
    const char *name;
    int width;
    int height;
    int word;
};

class Papers : public ::testing::TestWithParam<PaperCase>
{};

TEST_P(Papers, AreKnownBySizeInEitherOrientation)
{
    EXPECT_EQ(map::wordPaperSize(GetParam().width, GetParam().height), GetParam().word);
}

INSTANTIATE_TEST_SUITE_P(Cases, Papers,
                         ::testing::Values(PaperCase{"a4", 21000, 29700, WdPaperA4},
                                           PaperCase{"a4Landscape", 29700, 21000, WdPaperA4},
                                           PaperCase{"a4WithinAMillimetre", 20990, 29710, WdPaperA4},
                                           PaperCase{"b5Jis", 18200, 25700, WdPaperB5},
                                           PaperCase{"isoB5", 17600, 25000, WdPaperIsoB5},
                                           PaperCase{"letter", 21590, 27940, WdPaperLetter},
                                           PaperCase{"twoMillimetresOffIsCustom", 21200, 29700, WdPaperCustom}),
                         CaseName());

TEST(WordStyleNames, BuiltInStylesReadTheirChineseWordNames)
{
    EXPECT_EQ(map::wordStyleName(u("Standard")), u("正文"));
    EXPECT_EQ(map::wordStyleName(u("Heading 2")), u("标题 2"));
    EXPECT_EQ(map::wordStyleName(u("Title")), u("标题"));
    EXPECT_EQ(map::wordStyleName(u("Heading 10")), u("Heading 10"));
    EXPECT_EQ(map::wordStyleName(u("我的样式")), u("我的样式"));
}

TEST(BorderWidths, SnapToWordSteps)
{
    EXPECT_EQ(map::wordBorderLineWidth(18), 4);  // 0.5 pt
    EXPECT_EQ(map::wordBorderLineWidth(53), 12); // 1.5 pt
    EXPECT_EQ(map::wordBorderLineWidth(0), 0);
}

TEST(BorderWidths, ReadTheWidthWordGaveTheBorder)
{
    enum {
        Solid = 0,
        Double = 3,
        ThinThickSmallGap = 4,
        ThinThickMediumGap = 5,
        ThinThickLargeGap = 6,
        ThickThinSmallGap = 7,
        ThickThinMediumGap = 8,
        ThickThinLargeGap = 9,
        DoubleThin = 15,
    };
    struct Case
    {
        const char *name;
        int style, lineWidth, outer, inner, distance;
        int width;     // 1/100 mm
        int wordStyle; // WdLineStyle
    };
    // The lines are the office's own for the Word borders named.
    const Case cases[] = {
        {"double", Double, 0, 26, 26, 26, 26, 7}, // w:sz="6": 0.75 pt each
        {"doubleWithItsWholeWidth", Double, 79, 26, 26, 26, 26, 7},
        {"doubleThin", DoubleThin, 0, 18, 18, 18, 18, 7},
        {"solid", Solid, 53, 0, 0, 0, 53, 1},
        {"solidByItsOuterLine", Solid, 0, 35, 0, 0, 35, 1},
        // A small gap: a 0.75 pt line and gap, the other line Word's width.
        {"thinThickSmallGap", ThinThickSmallGap, 106, 53, 26, 26, 53, 9},          // w:sz="12"
        {"thickThinSmallGap", ThickThinSmallGap, 159, 26, 106, 26, 106, 10},       // w:sz="24"
        {"thinThickSmallGapHalfPoint", ThinThickSmallGap, 71, 18, 26, 26, 18, 9},  // w:sz="4"
        {"thickThinSmallGapHalfPoint", ThickThinSmallGap, 71, 26, 18, 26, 18, 10}, // w:sz="4"
        // A medium gap: the thick line Word's width, the thin one and the gap half as wide.
        {"thinThickMediumGap", ThinThickMediumGap, 106, 53, 26, 26, 53, 12},   // w:sz="12"
        {"thickThinMediumGap", ThickThinMediumGap, 212, 53, 106, 53, 106, 13}, // w:sz="24"
        // A large gap: lines of 0.75 and 1.5 pt, the gap Word's width.
        {"thinThickLargeGap", ThinThickLargeGap, 132, 53, 26, 53, 53, 15},            // w:sz="12"
        {"thickThinLargeGap", ThickThinLargeGap, 185, 26, 53, 106, 106, 16},          // w:sz="24"
        {"thickThinLargeGapSixPoints", ThickThinLargeGap, 291, 26, 53, 212, 212, 16}, // w:sz="48"
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int width = map::wordBorderWidthOfLines(c.style, c.lineWidth, c.outer, c.inner, c.distance);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(map::wordBorderLineStyle(c.style, width), c.wordStyle);
    }
    EXPECT_EQ(map::wordBorderLineWidth(map::wordBorderWidthOfLines(Double, 0, 26, 26, 26)), 6);
}

TEST(AsianText, DecidesTheFontSet)
{
    EXPECT_TRUE(map::hasAsianText(u("abc中")));
    EXPECT_TRUE(map::hasAsianText(u("，")));
    EXPECT_FALSE(map::hasAsianText(u("Plain, text")));
    EXPECT_FALSE(map::hasAsianText(u("😀")));
}

TEST(ChineseTextFontNames, AnAsianNameTheFileDidNotGiveFallsBackToTheWesternOne)
{
    const struct
    {
        const char *name;
        const char *western;
        const char *asian;
        const char *officeDefault;
        const char *expected;
    } cases[] = {
        {"givenAsianName", "Calibri", "黑体", "Noto Sans CJK SC", "黑体"},
        {"officesOwnDefault", "Calibri", "Noto Sans CJK SC", "Noto Sans CJK SC", "Calibri"},
        {"defaultWithAnAlternative", "Calibri", "Noto Sans CJK SC;SimSun", "Noto Sans CJK SC", "Calibri"},
        {"defaultUnknown", "Calibri", "Noto Sans CJK SC", "", "Noto Sans CJK SC"},
        {"noWesternName", "", "Noto Sans CJK SC", "Noto Sans CJK SC", "Noto Sans CJK SC"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(map::chineseTextFontName(QString::fromUtf8(c.western), QString::fromUtf8(c.asian),
                                           QString::fromUtf8(c.officeDefault)),
                  QString::fromUtf8(c.expected));
    }
}

TEST(OfficeReadingStates, CarryTheirNote)
{
    const OfficeReading<int> value = 3;
    EXPECT_TRUE(value.hasValue());
    EXPECT_EQ(value.valueOr(7), 3);
    const auto absent = OfficeReading<int>::absent(u("no cell"));
    EXPECT_TRUE(absent.isAbsent());
    EXPECT_EQ(absent.valueOr(7), 7);
    const auto unsupported = OfficeReading<int>::unsupported(u("no such thing")).withoutValue<double>();
    EXPECT_TRUE(unsupported.isUnsupported());
    EXPECT_EQ(unsupported.note(), u("no such thing"));
}
