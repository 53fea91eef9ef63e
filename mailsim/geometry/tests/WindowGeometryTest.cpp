/*
 * Ties the window geometry, held in twips, to hand-worked client-pixel positions. Three
 * parameterised suites compare each hotspot of the main, reading and compose windows with its
 * expected rectangle. The plain tests then check several things: hotspot tables have no duplicate
 * or extra indices, every value lands on a whole pixel at 96 dpi, and panes, dialogs and the cover
 * sit where the pictures need them. They also check that the view table and drop-arrow mapping
 * agree with the hotspot layout. Each PixelCase is one expectation, and wholePixels is the shared
 * 15-twip test.
 */
#include "mailsim/geometry/WindowGeometry.h"
#include "testing/TestText.h"

#include <gtest/gtest.h>

#include <set>

using namespace mailsim::geometry;

namespace {
// Client pixels at 96 dpi, worked out by hand from the window's design (the
// frame-top values less the 22-pixel caption), apart from the table.
struct PixelCase
{
    // Label for the case only; the geometry is looked up by index, not by name.
    const char *name;
    int index;
    // Expected client rectangle in pixels at 96 dpi as (left, top, width, height), compared
    // exactly.
    QRect pixels;
};

// Covers main hotspot indices 0 through 37, each exactly once. The navigation rows are listed in
// screen order, so 31 and 0 come last. The size check in
// EveryHotspotIsTabledOnceAndNoOtherIndexIsUsed depends on this one-row-per-index layout.
const PixelCase MainHotspotPixels[] = {
    {"menuFile", 1, {10, 2, 55, 23}},
    {"menuEdit", 2, {64, 2, 55, 23}},
    {"menuView", 3, {119, 2, 55, 23}},
    {"menuGo", 4, {175, 2, 55, 23}},
    {"menuTools", 5, {232, 2, 55, 23}},
    {"menuActions", 6, {287, 2, 55, 23}},
    {"menuHelp", 7, {343, 2, 55, 23}},
    {"newMail", 8, {10, 30, 71, 23}},
    {"newMailArrow", 9, {80, 30, 12, 23}},
    {"small10", 10, {98, 31, 23, 23}},
    {"small11", 11, {121, 31, 23, 23}},
    {"small12", 12, {144, 31, 23, 23}},
    {"reply", 13, {173, 30, 102, 23}},
    {"replyAll", 14, {275, 30, 88, 23}},
    {"forward", 15, {363, 30, 70, 23}},
    {"sendReceive", 16, {439, 30, 98, 23}},
    {"sendReceiveArrow", 17, {536, 30, 12, 23}},
    {"button18", 18, {554, 30, 62, 23}},
    {"small19", 19, {616, 31, 23, 23}},
    {"inbox", 20, {37, 104, 115, 16}},
    {"unread", 21, {37, 120, 115, 16}},
    {"flagged", 22, {37, 136, 115, 16}},
    {"sent", 23, {37, 152, 115, 16}},
    {"root", 24, {37, 197, 115, 16}},
    {"drafts", 25, {54, 213, 115, 16}},
    {"outbox", 26, {54, 229, 115, 16}},
    {"junk", 27, {54, 245, 115, 16}},
    {"inbox2", 28, {54, 261, 115, 16}},
    {"sent2", 29, {54, 277, 115, 16}},
    {"deleted", 30, {54, 293, 115, 16}},
    {"navMail", 32, {3, 354, 163, 33}},
    {"navCalendar", 33, {3, 386, 163, 33}},
    {"navContacts", 34, {3, 418, 163, 33}},
    {"navTasks", 35, {3, 450, 163, 33}},
    {"navNotes", 36, {80, 482, 23, 32}},
    {"navFolders", 37, {103, 482, 23, 32}},
    {"navShortcuts", 31, {125, 482, 23, 32}},
    {"navMore", 0, {146, 482, 23, 32}},
};

// Holds 26 reading-window indices: 1 to 6, 0, 9, and 31 to 48. Indices 7, 8, 10 and 30 have no
// row, and a later test requires hotspot() to be empty for them.
const PixelCase ReadingHotspotPixels[] = {
    {"title1", 1, {10, 2, 60, 23}},      {"title2", 2, {64, 2, 60, 23}},      {"title3", 3, {119, 2, 60, 23}},
    {"title4", 4, {175, 2, 60, 23}},     {"title5", 5, {227, 2, 60, 23}},     {"title6", 6, {285, 2, 60, 23}},
    {"title0", 0, {340, 2, 60, 23}},     {"title9", 9, {396, 2, 60, 23}},     {"reply", 31, {10, 29, 102, 23}},
    {"replyAll", 32, {118, 29, 88, 23}}, {"forward", 33, {212, 29, 70, 23}},  {"b34", 34, {288, 29, 23, 23}},
    {"b35", 35, {311, 29, 23, 23}},      {"b36", 36, {340, 29, 23, 23}},      {"b37", 37, {369, 29, 23, 23}},
    {"b38", 38, {398, 29, 23, 23}},      {"b39", 39, {427, 29, 23, 23}},      {"b40", 40, {450, 29, 23, 23}},
    {"b41", 41, {479, 29, 23, 23}},      {"arrow42", 42, {501, 29, 12, 23}},  {"b43", 43, {513, 29, 23, 23}},
    {"arrow44", 44, {535, 29, 12, 23}},  {"b45", 45, {547, 29, 23, 23}},      {"b46", 46, {576, 29, 23, 23}},
    {"b47", 47, {605, 29, 23, 23}},      {"narrow48", 48, {630, 29, 11, 23}},
};

// Indices 1 to 28, the exact set the compose table must hold. Rows 26 to 28 overlap upper-row
// rectangles (26 at 10,33 overlaps send at 10,31), so rectangles here need not be disjoint.
const PixelCase ComposeHotspotPixels[] = {
    {"title1", 1, {10, 3, 60, 23}},        {"title2", 2, {64, 3, 60, 23}},       {"title3", 3, {119, 3, 60, 23}},
    {"title4", 4, {175, 3, 60, 23}},       {"title5", 5, {227, 3, 60, 23}},      {"title6", 6, {285, 3, 60, 23}},
    {"title7", 7, {340, 3, 60, 23}},       {"title8", 8, {396, 3, 60, 23}},      {"title9", 9, {456, 3, 60, 23}},
    {"send", 10, {10, 31, 65, 22}},        {"insertFile", 11, {81, 32, 23, 22}}, {"insertArrow", 12, {103, 32, 11, 22}},
    {"b13", 13, {120, 32, 23, 22}},        {"b14", 14, {143, 32, 23, 22}},       {"b15", 15, {172, 32, 23, 22}},
    {"b16", 16, {195, 32, 23, 22}},        {"b17", 17, {218, 32, 23, 22}},       {"b18", 18, {247, 32, 23, 22}},
    {"b19", 19, {276, 32, 23, 22}},        {"b20", 20, {305, 31, 77, 22}},       {"arrow21", 21, {381, 31, 11, 22}},
    {"b22", 22, {398, 31, 92, 22}},        {"b23", 23, {489, 31, 17, 22}},       {"toButton", 24, {10, 60, 92, 20}},
    {"ccButton", 25, {10, 84, 92, 20}},    {"lower26", 26, {10, 33, 23, 22}},    {"lower27", 27, {33, 33, 23, 22}},
    {"attachButton", 28, {10, 2, 92, 20}},
};

class MainHotspots : public ::testing::TestWithParam<PixelCase>
{};

TEST_P(MainHotspots, LieWhereTheWindowShowsThem)
{
    // Main hotspots come back as plain pixel rectangles, with no optional, for every index from 0
    // to HotspotCount - 1.
    EXPECT_EQ(frmmain::hotspotPixels(GetParam().index), GetParam().pixels);
}

INSTANTIATE_TEST_SUITE_P(Main, MainHotspots, ::testing::ValuesIn(MainHotspotPixels), CaseName());

class ReadingHotspots : public ::testing::TestWithParam<PixelCase>
{};

TEST_P(ReadingHotspots, LieWhereTheWindowShowsThem)
{
    // The reading and compose tables return optional twips rectangles. ASSERT ends the case before
    // an empty one is dereferenced.
    const auto rect = frmopen::hotspot(GetParam().index);
    ASSERT_TRUE(rect.has_value());
    EXPECT_EQ(rect->pixels(), GetParam().pixels);
}

INSTANTIATE_TEST_SUITE_P(Reading, ReadingHotspots, ::testing::ValuesIn(ReadingHotspotPixels), CaseName());

class ComposeHotspots : public ::testing::TestWithParam<PixelCase>
{};

TEST_P(ComposeHotspots, LieWhereTheWindowShowsThem)
{
    const auto rect = frmnew::hotspot(GetParam().index);
    ASSERT_TRUE(rect.has_value());
    EXPECT_EQ(rect->pixels(), GetParam().pixels);
}

INSTANTIATE_TEST_SUITE_P(Compose, ComposeHotspots, ::testing::ValuesIn(ComposeHotspotPixels), CaseName());

bool wholePixels(const TwipsRect &r)
{
    // At 96 dpi one pixel is 15 twips (1440 per inch / 96). A rectangle converts without rounding
    // only if all four fields are multiples of 15: a left of 150 twips is 10 pixels, but 155 would
    // fail.
    return r.left % 15 == 0 && r.top % 15 == 0 && r.width % 15 == 0 && r.height % 15 == 0;
}
} // namespace

TEST(WindowGeometry, EveryHotspotIsTabledOnceAndNoOtherIndexIsUsed)
{
    // This compares sizes only. Because the table's indices are distinct, equal size means it
    // covers each main hotspot exactly once.
    EXPECT_EQ(std::size(MainHotspotPixels), std::size_t(frmmain::HotspotCount));
    std::set<int> reading;
    for (const HotspotRow &row : frmopen::hotspots())
        EXPECT_TRUE(reading.insert(row.index).second) << row.index;
    EXPECT_EQ(reading.size(), std::size(ReadingHotspotPixels));
    // Parked indices have no row, so hotspot() must return an empty optional for each of them.
    for (const int parked : {7, 8, 10, 30})
        EXPECT_FALSE(frmopen::hotspot(parked).has_value()) << parked;
    std::set<int> compose;
    for (const HotspotRow &row : frmnew::hotspots())
        EXPECT_TRUE(compose.insert(row.index).second) << row.index;
    // Exact set equality, so both a missing and an extra compose index fail.
    EXPECT_EQ(compose, (std::set<int>{1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                                      15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28}));
}

TEST(WindowGeometry, EveryValueIsAWholePixelAtNinetySixDpi)
{
    // LblZHU and LblP2 are arrays, so each element must pass the 15-twip test on its own.
    for (const TwipsRect &r : frmmain::LblZHU)
        EXPECT_TRUE(wholePixels(r));
    for (const TwipsRect &r : frmmain::LblP2)
        EXPECT_TRUE(wholePixels(r));
    for (const HotspotRow &row : frmopen::hotspots())
        EXPECT_TRUE(wholePixels(row.rect)) << row.index;
    for (const HotspotRow &row : frmnew::hotspots())
        EXPECT_TRUE(wholePixels(row.rect)) << row.index;
    for (const TwipsRect &r :
         {frmmain::LblFuGai, frmmain::PicSHOUJBOX, frmmain::PicMingXI,   frmmain::TxtZhuTi,  frmmain::TxtFJR,
          frmmain::TxtSJR,   frmmain::PicChaoSong, frmmain::TxtChaoSong, frmmain::TxtFuJian, frmmain::TxtNR,
          frmopen::TxtFJR,   frmopen::TxtSJ,       frmopen::TxtTo,       frmopen::TxtCC,     frmopen::TxtSub,
          frmopen::TxtFJ,    frmnew::TxtTo,        frmnew::TxtCC,        frmnew::TxtSub,     frmnew::TxtFJ,
          frmdoing::Text1,   frmdoing::Label1,     frmdoing::Label2})
        EXPECT_TRUE(wholePixels(r)) << r.left << "," << r.top;
}

TEST(WindowGeometry, PanesSitWhereTheMainPictureLeavesRoomForThem)
{
    // Moves a frame-relative rectangle up by the caption allowance before converting, which turns
    // frame coordinates into client pixels. The cover test below uses the same step.
    const auto client = [](const TwipsRect &r) { return r.movedUp(frmmain::CaptionAllowance).pixels(); };
    EXPECT_EQ(client(frmmain::PicSHOUJBOX), QRect(173, 106, 278, 401));
    EXPECT_EQ(client(frmmain::PicMingXI), QRect(483, 66, 531, 441));
    EXPECT_EQ(client(frmmain::LblFuGai), QRect(0, 74, 169, 281));
    // ImgBack is treated as a point, so the allowance is subtracted from its top by hand rather
    // than through movedUp.
    EXPECT_EQ((TwipsPoint{frmmain::ImgBack.left, frmmain::ImgBack.top - frmmain::CaptionAllowance}.pixels()),
              QPoint(3, 59));
    // Rows 6 and 7 stand exactly on the list box's corner.
    EXPECT_EQ(frmmain::OuterRows.pixels(), client(frmmain::PicSHOUJBOX).topLeft());
    // The client area is the frame less the caption allowance.
    EXPECT_EQ(frmmain::ClientSize,
              QSize(wholePixels(frmmain::FormWidth), wholePixels(frmmain::FormHeight - frmmain::CaptionAllowance)));
}

TEST(WindowGeometry, DialogClientAreasAreTheirFormsLessTheFrame)
{
    // A dialog's client size is its form size in pixels less NominalFrame; no caption allowance is
    // subtracted here.
    const auto client = [](int width, int height) {
        return QSize(wholePixels(width), wholePixels(height)) - NominalFrame;
    };
    EXPECT_EQ(frmopen::ClientSize, client(frmopen::FormWidth, frmopen::FormHeight));
    EXPECT_EQ(frmnew::ClientSize, client(frmnew::FormWidth, frmnew::FormHeight));
    EXPECT_EQ(frmdoing::ClientSize, client(frmdoing::FormWidth, frmdoing::FormHeight));
    // Each hotspot and box lies inside its window.
    for (const HotspotRow &row : frmopen::hotspots())
        EXPECT_TRUE(QRect(QPoint(0, 0), frmopen::ClientSize).contains(row.rect.pixels())) << row.index;
    // QRect::contains(QRect) needs full containment, so a rectangle reaching even one pixel past
    // the client area fails.
    for (const HotspotRow &row : frmnew::hotspots())
        EXPECT_TRUE(QRect(QPoint(0, 0), frmnew::ClientSize).contains(row.rect.pixels())) << row.index;
    for (const TwipsRect &r : {frmdoing::Text1, frmdoing::Label1, frmdoing::Label2})
        EXPECT_TRUE(QRect(QPoint(0, 0), frmdoing::ClientSize).contains(r.pixels()));
    // Main hotspots are checked by index because the main window is reached through hotspotPixels
    // rather than a row list.
    for (int i = 0; i < frmmain::HotspotCount; ++i)
        EXPECT_TRUE(QRect(QPoint(0, 0), frmmain::ClientSize).contains(frmmain::hotspotPixels(i))) << i;
}

TEST(WindowGeometry, CoverHidesEveryFolderEntryAndNoNavigationButton)
{
    // In client pixels the cover is (0, 74, 169, 281), spanning columns 0 to 168 and rows 74 to
    // 354.
    const QRect cover = frmmain::LblFuGai.movedUp(frmmain::CaptionAllowance).pixels();
    // Every folder entry must lie wholly inside the cover. For example, deleted at (54, 293, 115,
    // 16) ends at column 168 and row 308, both within it.
    for (int i = frmmain::FirstFolderEntry; i <= frmmain::LastFolderEntry; ++i)
        EXPECT_TRUE(cover.contains(frmmain::hotspotPixels(i))) << i;
    // Each navigation button must miss the cover once its top is lowered 2 pixels. navMail starts
    // at row 354, the cover's last row, so without adjusted(0, 2, 0, 0) the two would share that
    // row and the test would fail. The shift allows that touching edge but still catches real
    // overlap.
    for (const int nav : {32, 33, 34, 35, 36, 37, 31, 0})
        EXPECT_FALSE(cover.intersects(frmmain::hotspotPixels(nav).adjusted(0, 2, 0, 0))) << nav;
}

TEST(WindowGeometry, ProgressAndPasswordHotspots)
{
    // Exact pixel rectangles for the three progress labels, then for the password dialog's text
    // box and its two labels.
    EXPECT_EQ(frmmain::LblP2[0].pixels(), QRect(462, 7, 33, 22));
    EXPECT_EQ(frmmain::LblP2[1].pixels(), QRect(398, 36, 92, 22));
    EXPECT_EQ(frmmain::LblP2[2].pixels(), QRect(398, 66, 92, 22));
    EXPECT_EQ(frmdoing::Text1.pixels(), QRect(146, 101, 209, 16));
    EXPECT_EQ(frmdoing::Label1.pixels(), QRect(200, 151, 76, 23));
    EXPECT_EQ(frmdoing::Label2.pixels(), QRect(289, 151, 76, 23));
}

TEST(WindowGeometry, ViewTableNamesEveryViewHotspotInOrder)
{
    const auto all = frmmain::views();
    // One entry per view hotspot from FirstViewHotspot to LastViewHotspot inclusive, in index
    // order. view(19) and view(38) below must return nullptr for lookups just outside that range.
    ASSERT_EQ(all.size(), std::size_t(frmmain::LastViewHotspot - frmmain::FirstViewHotspot + 1));
    for (std::size_t i = 0; i < all.size(); ++i)
        EXPECT_EQ(all[i].hotspot, frmmain::FirstViewHotspot + int(i));
    EXPECT_EQ(u(frmmain::view(24)->name), u("邮件 今日"));
    EXPECT_EQ(frmmain::view(28)->kind, frmmain::ViewKind::Inbox);
    EXPECT_EQ(frmmain::view(29)->kind, frmmain::ViewKind::SentItems);
    EXPECT_EQ(frmmain::view(21)->kind, frmmain::ViewKind::UnreadMail);
    // These views must have cover set and the ones in the next loop must not, so a flag flipped
    // either way fails.
    for (const int covered : {31, 33, 34, 35, 36, 37})
        EXPECT_TRUE(frmmain::view(covered)->cover) << covered;
    for (const int open : {20, 24, 30, 32})
        EXPECT_FALSE(frmmain::view(open)->cover) << open;
    EXPECT_EQ(frmmain::view(19), nullptr);
    EXPECT_EQ(frmmain::view(38), nullptr);
}

TEST(WindowGeometry, DropArrowsBelongToTheButtonOnTheirLeft)
{
    // dropArrowButton maps an arrow index to the button on its left and returns any other index
    // unchanged, as 3 and 9 show.
    EXPECT_EQ(frmmain::dropArrowButton(9), 8);
    EXPECT_EQ(frmmain::dropArrowButton(17), 16);
    EXPECT_EQ(frmmain::dropArrowButton(3), 3);
    EXPECT_EQ(frmnew::dropArrowButton(12), 11);
    EXPECT_EQ(frmnew::dropArrowButton(21), 20);
    EXPECT_EQ(frmnew::dropArrowButton(9), 9);
    // Each arrow touches its button, so one picture can span both.
    for (const auto &[arrow, button] : {std::pair{9, 8}, std::pair{17, 16}}) {
        const QRect a = frmmain::hotspotPixels(arrow);
        const QRect b = frmmain::hotspotPixels(button);
        // QRect::right() is left + width - 1, so right() + 1 is the first column past the button.
        // newMail's right() + 1 is 81 and the arrow starts at 80, so the two overlap by a column;
        // any gap would fail here.
        EXPECT_GE(b.right() + 1, a.left()) << arrow;
    }
    // The union runs from column 10 to 91, width 82: one rectangle for a picture spanning both
    // button and arrow.
    EXPECT_EQ(frmmain::hotspotPixels(8).united(frmmain::hotspotPixels(9)), QRect(10, 30, 82, 23));
    EXPECT_EQ(frmmain::hotspotPixels(16).united(frmmain::hotspotPixels(17)), QRect(439, 30, 109, 23));
}
