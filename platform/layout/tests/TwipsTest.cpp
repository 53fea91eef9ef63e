/*
 * Pins the twip-to-pixel arithmetic. scaleFromDpi gives the factor that screen dpi applies to
 * twips, and toPixels, scaledRect and scaledPx undo it. px and the Twips value types convert at
 * fifteen twips per pixel, and makeFont turns points into pixel sizes at 96 dpi. The expected
 * numbers are worked out in the cases themselves, so a change to any rounding rule shows up as a
 * named failing case.
 */
#include "platform/layout/Twips.h"
#include "platform/layout/Fonts.h"
#include "testing/TestText.h"

#include <QFontInfo>
#include <gtest/gtest.h>

using namespace platform::layout;

struct DpiCase
{
    const char *name;
    double dpi;
    double scale;
};

class ScaleFromDpi : public ::testing::TestWithParam<DpiCase>
{};

// Twips per pixel is 1440 / dpi, and over fifteen that is 96 / dpi: 120 dpi gives 12 / 15 = 0.8,
// 192 dpi gives 0.5, and a dpi of 0 is taken as 96 and gives 1.
TEST_P(ScaleFromDpi, IsTwipsPerPixelOverFifteen)
{
    EXPECT_DOUBLE_EQ(scaleFromDpi(GetParam().dpi), GetParam().scale);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScaleFromDpi,
                         ::testing::Values(DpiCase{"dpi96", 96, 1.0}, DpiCase{"dpi120", 120, 0.8},
                                           DpiCase{"dpi144", 144, 2.0 / 3.0}, DpiCase{"dpi192", 192, 0.5},
                                           DpiCase{"zeroCountsAs96", 0, 1.0}),
                         CaseName());

// twips is the unscaled value; the test multiplies it by scale itself before calling toPixels, as
// window code does.
struct PixelCase
{
    const char *name;
    double twips;
    double scale;
    int pixels;
};

class ToPixels : public ::testing::TestWithParam<PixelCase>
{};

// Window code multiplies by the scale first, as the forms always did; the
// pixels come out the same on every screen.
TEST_P(ToPixels, UndoesTheScale)
{
    const PixelCase &c = GetParam();
    // Whatever the scale, the result must equal the unscaled twips over fifteen: 5550 / 15 = 370,
    // 1000 / 15 ≈ 66.7 rounds to 67, and 22.5 / 15 = 1.5 rounds up to 2.
    EXPECT_EQ(toPixels(c.twips * c.scale, c.scale), c.pixels);
}

INSTANTIATE_TEST_SUITE_P(Cases, ToPixels,
                         ::testing::Values(PixelCase{"width120Dpi", 5550, 0.8, 370},
                                           PixelCase{"height120Dpi", 3750, 0.8, 250},
                                           PixelCase{"width96Dpi", 5550, 1.0, 370},
                                           PixelCase{"width144Dpi", 5550, 2.0 / 3.0, 370},
                                           PixelCase{"unevenTwips144Dpi", 1000, 2.0 / 3.0, 67},
                                           PixelCase{"halfPixelRoundsUp", 22.5, 0.8, 2}),
                         CaseName());

// Uses the real screen scales, so it holds only if toPixels and px round alike for whatever scaleX
// and scaleY return; 7 twips (0.47 pixel) checks the case that rounds down to 0.
TEST(Twips, ScreenScaleRoundTripsToPlainPixels)
{
    // Whatever dpi the test screen reports.
    for (const double twips : {5550.0, 3750.0, 1000.0, 7.0}) {
        EXPECT_EQ(toPixels(twips * scaleX(), scaleX()), px(twips)) << twips;
        EXPECT_EQ(toPixels(twips * scaleY(), scaleY()), px(twips)) << twips;
    }
}

TEST(Twips, PixelsAndRectangles)
{
    // px rounds to nearest: 7 / 15 ≈ 0.47 gives 0 and 8 / 15 ≈ 0.53 gives 1.
    EXPECT_EQ(px(5550), 370);
    EXPECT_EQ(px(3750), 250);
    EXPECT_EQ(px(7), 0);
    EXPECT_EQ(px(8), 1);
    EXPECT_EQ(toPixels(300, 0.0), 20); // no scale counts as 1
    // Each of left, top, width and height converts on its own: 120 / 15 = 8, 240 / 15 = 16, 5550 /
    // 15 = 370, 3750 / 15 = 250.
    EXPECT_EQ(twipsRect(120, 240, 5550, 3750), QRect(8, 16, 370, 250));
}

// The picture tables hold whole pixels: their rectangles drop a remainder,
// where the form arithmetic rounds to the nearest pixel.
TEST(Twips, RectanglesInWholePixelsAndToTheNearest)
{
    // All four values are multiples of 15, so truncating and rounding agree: 2190 / 15 = 146, 7560
    // / 15 = 504, 345 / 15 = 23, 480 / 15 = 32.
    constexpr TwipsRect rect{2190, 7560, 345, 480};
    EXPECT_EQ(rect.pixels(), QRect(146, 504, 23, 32));
    EXPECT_EQ(rect.px(), QRect(146, 504, 23, 32));
    // movedUp subtracts in twips before converting: 7560 − 330 = 7230, and 7230 / 15 = 482.
    EXPECT_EQ(rect.movedUp(330).pixels(), QRect(146, 482, 23, 32));
    // right and bottom stay in twips: 2190 + 345 = 2535 and 7560 + 480 = 8040.
    EXPECT_EQ(rect.right(), 2535);
    EXPECT_EQ(rect.bottom(), 8040);

    constexpr TwipsRect uneven{14, 8, 22, 29};
    // pixels() truncates 14, 8, 22 and 29 twips (0.93, 0.53, 1.47, 1.93 pixels) to 0, 0, 1, 1,
    // while px() rounds the same values to 1, 1, 1, 2.
    EXPECT_EQ(uneven.pixels(), QRect(0, 0, 1, 1));
    EXPECT_EQ(uneven.px(), QRect(1, 1, 1, 2));
    // wholePixels is usable at compile time; −60 twips is exactly −4 pixels.
    static_assert(wholePixels(-60) == -4);
    // TwipsPoint::pixels truncates 29 and 30 twips to 1 and 2; TwipsSize::px gives 15120 / 15 =
    // 1008 and 9300 / 15 = 620.
    EXPECT_EQ((TwipsPoint{29, 30}).pixels(), QPoint(1, 2));
    EXPECT_EQ((TwipsSize{15120, 9300}).px(), QSize(1008, 620));
}

// Lefts and widths take the horizontal scale, tops and heights the
// vertical one, and the pixels come out as if unscaled.
TEST(Twips, ScaledRectanglesUndoTheirScale)
{
    constexpr TwipsRect rect{1200, 960, 4215, 1020};
    // Whatever the two scales, the result equals the unscaled conversion: 1200 / 15 = 80, 960 / 15
    // = 64, 4215 / 15 = 281, 1020 / 15 = 68.
    EXPECT_EQ(scaledRect(rect, 0.8, 2.0 / 3.0), QRect(80, 64, 281, 68));
    EXPECT_EQ(scaledRect(rect, 1, 1), rect.px());
    // scaledPx rounds like toPixels: 1000 / 15 ≈ 66.7 gives 67.
    EXPECT_EQ(scaledPx(1000, 2.0 / 3.0), 67);
}

struct FontSizeCase
{
    const char *name;
    double points;
    int pixelSize;
};

class MakeFont : public ::testing::TestWithParam<FontSizeCase>
{};

// Pixel size is points × 96 / 72 rounded: 9 → 12, 10.5 → 14, 14 → 18.67 → 19, and 0.2 → 0.27 still
// becomes 1 so tiny text is not lost.
TEST_P(MakeFont, PointsBecomePixelsAt96Dpi)
{
    EXPECT_EQ(makeFont(QStringLiteral("Arial"), GetParam().points).pixelSize(), GetParam().pixelSize);
}

INSTANTIATE_TEST_SUITE_P(Cases, MakeFont,
                         ::testing::Values(FontSizeCase{"nine", 9, 12}, FontSizeCase{"tenAndHalf", 10.5, 14},
                                           FontSizeCase{"twelve", 12, 16}, FontSizeCase{"fourteen", 14, 19},
                                           FontSizeCase{"tinyStaysVisible", 0.2, 1}),
                         CaseName());

// A size of zero or below leaves a default QFont's pixel and point size untouched; the bold and
// underline flags apply regardless of the size.
TEST(MakeFont, NoSizeKeepsTheDefaultAndStyleFlagsApply)
{
    const QFont plain = makeFont(QStringLiteral("Arial"), 0);
    EXPECT_EQ(plain.pixelSize(), QFont().pixelSize());
    EXPECT_EQ(plain.pointSizeF(), QFont().pointSizeF());
    EXPECT_FALSE(plain.bold());
    EXPECT_FALSE(plain.underline());

    const QFont styled = makeFont(QStringLiteral("Arial"), -3, true, true);
    EXPECT_EQ(styled.pointSizeF(), QFont().pointSizeF());
    EXPECT_TRUE(styled.bold());
    EXPECT_TRUE(styled.underline());
}
