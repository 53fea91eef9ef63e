/*
 * Checks the mailsim layout functions against worked twips and pixel values. The values cover the
 * caption allowance, the main window and its controls, the stacking of the list rows, the
 * placement of menus and submenus, and the sizes that the reading and compose windows take on
 * resize. Each parameterised case carries a name that CaseName() turns into the test instance's
 * name. Scale 1 is 15 twips a pixel, and scale 0.8 is 12. A change to any layout formula shows up
 * here as a mismatch in a number.
 */
#include "mailsim/WindowLayout.h"
#include "mailsim/geometry/WindowGeometry.h"
#include "testing/TestText.h"

#include <gtest/gtest.h>

using namespace mailsim;

namespace {

struct AllowanceCase
{
    std::string name;
    double scale;
    int allowance;
};

class CaptionAllowance : public ::testing::TestWithParam<AllowanceCase>
{};

TEST_P(CaptionAllowance, IsTheNearestWholeNumberHalvesToEven)
{
    // The allowance is 330 twips times the scale, rounded to the nearest whole number with halves
    // going to even. At 0.8 it is 264, at 1.25 it is 412.5 and gives 412, and at 1.75 it is 577.5
    // and gives 578.
    EXPECT_EQ(captionAllowance(GetParam().scale), GetParam().allowance);
}

INSTANTIATE_TEST_SUITE_P(Scales, CaptionAllowance,
                         ::testing::Values(AllowanceCase{"ninetySixDpi", 1.0, 330},
                                           AllowanceCase{"oneHundredTwentyDpi", 0.8, 264},
                                           AllowanceCase{"halfDownToEven", 1.25, 412},
                                           AllowanceCase{"halfUpToEven", 1.75, 578}),
                         CaseName());

TEST(MainLayout, TheWindowKeepsItsPixelsAtAnyScale)
{
    // At scale 1 the window is 15360 x 8625 twips, or 1024 x 575 pixels. At 0.8 both sides shrink
    // to 12288 x 6900, and dividing by 15 x 0.8 = 12 gives the same 1024 x 575 pixels.
    EXPECT_EQ(mainWindowSize({1, 1}), QSizeF(15360, 8625));
    const Scale small{0.8, 0.8};
    EXPECT_EQ(mainWindowSize(small), QSizeF(12288, 6900));
    EXPECT_EQ(toPixelsX(mainWindowSize(small).width(), small), 1024);
    EXPECT_EQ(toPixelsY(mainWindowSize(small).height(), small), 575);
}

TEST(MainLayout, ControlsComeUpByTheAllowance)
{
    namespace fm = geometry::frmmain;
    // Hotspot 38 below yields a default ScaledRect, with no error raised.
    EXPECT_EQ(mainHotspot(1, {1, 1}), (ScaledRect{150, 30, 825, 345}));
    EXPECT_EQ(toPixels(mainControl(fm::PicSHOUJBOX, {1, 1}), {1, 1}), QRect(173, 106, 278, 401));
    EXPECT_EQ(toPixels(mainControl(fm::PicMingXI, {1, 1}), {1, 1}), QRect(483, 66, 531, 441));
    // At 120 dpi the list box is at 1920 x 0.8 - 264 twips.
    const ScaledRect box = mainControl(fm::PicSHOUJBOX, {0.8, 0.8});
    // The left is 173 x 15 x 0.8 = 2076, and the allowance does not move it. The top is 1920 x 0.8
    // - 264 = 1272. Both divide by 12 to give the same 173 and 106 pixels as at scale 1.
    EXPECT_DOUBLE_EQ(box.left, 2076);
    EXPECT_DOUBLE_EQ(box.top, 1272);
    EXPECT_EQ(toPixels(box, {0.8, 0.8}), QRect(173, 106, 278, 401));
    EXPECT_EQ(mainHotspot(38, {1, 1}), ScaledRect{});
}

struct StackCase
{
    std::string name;
    Scale scale;
    std::array<double, 6> heights;
    double header;
    std::array<double, 6> rows;
    double headerTop;
};

class ListStacking : public ::testing::TestWithParam<StackCase>
{};

TEST_P(ListStacking, OverlapsRowOneAndTheHeaderByOnePixel)
{
    const StackCase &c = GetParam();
    // For atStart, row 0 stays at 525 with a height of 0, and row 1 sits one pixel higher at 525 -
    // 15 = 510. The header follows at 510 + 585 - 15 = 1080 and row 2 at 1080 + 330 = 1410. Each
    // later row is 585 lower. Under wideScale the pixel is 15 x 1.2 = 18 twips, so row 1 is at
    // 507, the header at 1074 and row 2 at 1404.
    const ListTops tops = stackList(c.heights, c.header, c.scale);
    for (std::size_t i = 0; i < tops.rows.size(); ++i)
        EXPECT_DOUBLE_EQ(tops.rows[i], c.rows[i]) << "row " << i;
    EXPECT_DOUBLE_EQ(tops.header, c.headerTop);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ListStacking,
    ::testing::Values(
        // At start row 0 has no height: rows 1 to 5 at 34, 94, 133, 172 and
        // 211 pixels, the header at 72.
        StackCase{"atStart", {1, 1}, {0, 585, 585, 585, 585, 585}, 330, {525, 510, 1410, 1995, 2580, 3165}, 1080},
        StackCase{
            "afterAReceive", {1, 1}, {585, 585, 585, 585, 585, 585}, 330, {525, 1095, 1995, 2580, 3165, 3750}, 1665},
        // The overlap follows ScaleX, the tops ScaleY.
        StackCase{"wideScale", {1.2, 1}, {0, 585, 585, 585, 585, 585}, 330, {525, 507, 1404, 1989, 2574, 3159}, 1074}),
    CaseName());

TEST(MenuPlacement, ContextMenuSitsUpAndLeftOfThePointer)
{
    const Scale one{1, 1};
    // The window is 553 pixels high, which is 8295 twips, and the menu is 5250 twips high. A free
    // menu goes 90 twips up and 90 twips left of the pointer.
    const double window = 553 * 15;
    EXPECT_EQ(contextMenuPlace({3000, 2000}, 5250, window, one), QPointF(2910, 1910));
    // Its bottom keeps 90 twips above the window's bottom.
    EXPECT_EQ(contextMenuPlace({3000, 7000}, 5250, window, one), QPointF(2910, window - 90 - 5250));
    // Exactly at the limit it stays.
    EXPECT_EQ(contextMenuPlace({3000, window - 5250}, 5250, window, one), QPointF(2910, window - 5250 - 90));
}

TEST(MenuPlacement, SubmenusOverlapTheirMenuAndLiftOnlyWhereAsked)
{
    const Scale one{1, 1};
    const ScaledRect menu{150, 375, 2655, 5280};
    // The x of 2790 is 150 + 2655 - 15, one pixel back over the menu. The y is the menu's top plus
    // the item's offset: 375 + 390 = 765.
    EXPECT_EQ(submenuPlace(menu, 390, 900, true, 8295, one), QPointF(2790, 765));
    // Reaching to within 90 twips of the bottom lifts it to end there.
    EXPECT_EQ(submenuPlace(menu, 7000, 900, true, 8295, one), QPointF(2790, 8295 - 900 - 90));
    // The limit is 8295 - 900 - 90 = 7305. An offset of 6929 gives 7304, which is under the limit,
    // while 7000 gives 7375 and is pulled back to 7305.
    EXPECT_EQ(submenuPlace(menu, 6929, 900, true, 8295, one), QPointF(2790, 7304)) << "one twip short stays";
    // With lifting turned off, the submenu keeps 375 + 7000 even though it runs past the bottom.
    EXPECT_EQ(submenuPlace(menu, 7000, 900, false, 8295, one), QPointF(2790, 7375));
}

TEST(ReadingResize, FollowsTheOuterSize)
{
    const Scale one{1, 1};
    // The window as it opens: 768 x 400 outer, a mail with an attachment.
    const ReadingResize opened = readingResize({11520, 6000}, 2010, 0, {120, 510}, one);
    // The picture panel takes the full width and the height below its top: 6000 - 2010 = 3990. The
    // body is 11520 - 3 x 120 = 11160 wide, and 3990 - 2 x 510 = 2970 high.
    EXPECT_EQ(opened.stripWidth, 11520);
    EXPECT_EQ(opened.picture2Width, 11520);
    EXPECT_EQ(opened.picture2Height, 3990);
    EXPECT_EQ(opened.bodyWidth, 11160);
    EXPECT_EQ(opened.bodyHeight, 2970);
    // Without an attachment the panel starts 360 twips higher.
    EXPECT_EQ(readingResize({11520, 6000}, 1650, 0, {120, 510}, one).bodyHeight, 3330);
}

TEST(ReadingResize, SkipsWhatWouldBeNegative)
{
    const Scale one{1, 1};
    // A height of 1500 - 2010 would be negative, so the panel height is skipped. The third
    // argument, 3990, stands for the panel as it was left.
    const ReadingResize tiny = readingResize({300, 1500}, 2010, 3990, {120, 510}, one);
    EXPECT_EQ(tiny.stripWidth, 300);
    EXPECT_FALSE(tiny.picture2Height);
    EXPECT_FALSE(tiny.bodyWidth);
    // The body follows the panel's height as it was left.
    EXPECT_EQ(tiny.bodyHeight, 3990 - 510 - 510);
    // Here the panel is 2500 - 2010 = 490 high. The body would be 490 - 1020, which is negative,
    // so it is skipped as well.
    EXPECT_FALSE(readingResize({3000, 2500}, 2010, 490, {120, 510}, one).bodyHeight);
}

TEST(ComposeResize, FollowsTheOuterSize)
{
    const Scale one{1, 1};
    // As it opens: 768 x 400 outer, the attachment row shown.
    const ComposeResize opened = composeResize({11520, 6000}, 1950, 0, 180, {120, 1080}, one);
    // The upper strip ends 210 twips short of the outer width, and its end control sits a further
    // 180 to the left: 11520 - 180 - 210 = 11130. The panel is 6000 - 1950 = 4050 high.
    EXPECT_EQ(opened.upperStripWidth, 11310);
    EXPECT_EQ(opened.upperEndLeft, 11130);
    EXPECT_EQ(opened.lowerStripWidth, 11520);
    EXPECT_EQ(opened.picture2Width, 11520);
    EXPECT_EQ(opened.picture2Height, 4050);
    EXPECT_EQ(opened.bodyWidth, 11160);
    EXPECT_EQ(opened.bodyHeight, 4050 - 1080 - 510);
    // The row hidden: the panel 420 twips higher and taller.
    EXPECT_EQ(composeResize({11520, 6000}, 1530, 0, 180, {120, 1080}, one).bodyHeight, 4470 - 1080 - 510);
    // The margin to the right scales across, the body's bottom margin down.
    const ComposeResize scaled = composeResize({11520, 6000}, 1950, 0, 180, {120, 1080}, {1.25, 2});
    // The 210 margin is multiplied by ScaleX, giving 262.5. The 510 bottom margin is multiplied by
    // ScaleY, giving 1020.
    EXPECT_EQ(scaled.upperStripWidth, 11520 - 262.5);
    EXPECT_EQ(scaled.bodyHeight, 4050 - 1080 - 1020);
}

TEST(ComposeResize, SkipsWhatWouldBeNegative)
{
    const Scale one{1, 1};
    const ComposeResize tiny = composeResize({150, 1500}, 1950, 4050, 180, {120, 1080}, one);
    // A width of 150 - 210 is negative, so it is skipped. The end control's left of -240 is still
    // set.
    EXPECT_FALSE(tiny.upperStripWidth);
    EXPECT_EQ(tiny.upperEndLeft, 150 - 180 - 210) << "a left may be negative";
    EXPECT_EQ(tiny.lowerStripWidth, 150);
    EXPECT_FALSE(tiny.picture2Height);
    EXPECT_FALSE(tiny.bodyWidth);
    EXPECT_EQ(tiny.bodyHeight, 4050 - 1080 - 510);
}

} // namespace
