/*
 * Backs the lookups declared in WindowGeometry.h with constant tables and a few index mappings.
 * For the main window it turns a LblZHU hotspot into client pixels, maps drop arrows to their
 * buttons and keeps the folder-view table for hotspots 20 to 37. For the reading and compose
 * windows it keeps the hotspot rows and finds them by index through one shared linear search. The
 * tables are constexpr arrays handed out as spans or pointers into them, so every result stays
 * valid for the program's life.
 */
#include "mailsim/geometry/WindowGeometry.h"

#include <algorithm>

namespace mailsim::geometry {

namespace {
// Matches on each row's own index field, not its position, because the tables are not dense: the
// reading window puts index 0 seventh and has no 7 or 8. The first matching row wins, and an index
// with no row gives nullopt.
std::optional<TwipsRect> findHotspot(std::span<const HotspotRow> rows, int index)
{
    const auto row = std::find_if(rows.begin(), rows.end(), [index](const HotspotRow &r) { return r.index == index; });
    if (row == rows.end())
        return std::nullopt;
    return row->rect;
}
} // namespace

namespace frmmain {

// Indices out of range give an empty QRect without touching the array. The table's tops are
// measured from the frame, so the rect is moved up by CaptionAllowance first. Hotspot 1, {150,
// 360, 825, 345}, gets top 30, which at 15 twips a pixel is QRect(10, 2, 55, 23).
QRect hotspotPixels(int index)
{
    if (index < 0 || index >= HotspotCount)
        return {};
    return LblZHU[std::size_t(index)].movedUp(CaptionAllowance).pixels();
}

// Hotspots 9 and 17 are the arrows right of buttons 8 and 16, so they map to the button on their
// left. Every other value, even one out of range, passes through unchanged.
int dropArrowButton(int hotspot)
{
    return hotspot == 9 || hotspot == 17 ? hotspot - 1 : hotspot;
}

namespace {
// One row for each view hotspot, 20 to 37 in order, which views() hands out as is. Names repeat
// (20 and 28 are both the inbox), so lookups go by hotspot, never by name.
constexpr ViewRow ViewTable[] = {
    {20, "收件箱", ViewKind::Inbox, false},
    {21, "未读邮件", ViewKind::UnreadMail, false},
    {22, "标有后续标志的邮件", ViewKind::PictureOnly, false},
    {23, "已发送邮件", ViewKind::SentItems, false},
    {24, "邮件 今日", ViewKind::PictureOnly, false},
    {25, "草稿", ViewKind::PictureOnly, false},
    {26, "发件箱", ViewKind::PictureOnly, false},
    {27, "垃圾邮件", ViewKind::PictureOnly, false},
    {28, "收件箱", ViewKind::Inbox, false},
    {29, "已发送邮件", ViewKind::SentItems, false},
    {30, "已删除邮件", ViewKind::PictureOnly, false},
    {31, "快捷方式", ViewKind::PictureOnly, true},
    {32, "邮件", ViewKind::PictureOnly, false},
    {33, "日历", ViewKind::PictureOnly, true},
    {34, "联系人", ViewKind::PictureOnly, true},
    {35, "任务", ViewKind::PictureOnly, true},
    {36, "便签", ViewKind::PictureOnly, true},
    {37, "文件夹列表", ViewKind::PictureOnly, true},
};
} // namespace

std::span<const ViewRow> views()
{
    return ViewTable;
}

// Returns a pointer into the static table, or nullptr for any hotspot outside 20 to 37.
const ViewRow *view(int hotspot)
{
    const auto row = std::find_if(std::begin(ViewTable), std::end(ViewTable),
                                  [hotspot](const ViewRow &r) { return r.hotspot == hotspot; });
    return row == std::end(ViewTable) ? nullptr : row;
}

} // namespace frmmain

namespace frmopen {

namespace {
constexpr HotspotRow Hotspots[] = {
    // The eight menu titles, in their order on the bar.
    {1, {150, 30, 900, 345}},
    {2, {960, 30, 900, 345}},
    {3, {1785, 30, 900, 345}},
    {4, {2625, 30, 900, 345}},
    {5, {3405, 30, 900, 345}},
    {6, {4275, 30, 900, 345}},
    {0, {5100, 30, 900, 345}},
    {9, {5940, 30, 900, 345}},
    // The toolbar: reply, reply to all, forward, then inert buttons.
    {31, {150, 435, 1530, 345}},
    {32, {1770, 435, 1320, 345}},
    {33, {3180, 435, 1050, 345}},
    {34, {4320, 435, 345, 345}},
    {35, {4665, 435, 345, 345}},
    {36, {5100, 435, 345, 345}},
    {37, {5535, 435, 345, 345}},
    {38, {5970, 435, 345, 345}},
    {39, {6405, 435, 345, 345}},
    {40, {6750, 435, 345, 345}},
    {41, {7185, 435, 345, 345}},
    {42, {7515, 435, 180, 345}},
    {43, {7695, 435, 345, 345}},
    {44, {8025, 435, 180, 345}},
    {45, {8205, 435, 345, 345}},
    {46, {8640, 435, 345, 345}},
    {47, {9075, 435, 345, 345}},
    {48, {9450, 435, 165, 345}},
};
} // namespace

std::span<const HotspotRow> hotspots()
{
    return Hotspots;
}

std::optional<TwipsRect> hotspot(int index)
{
    return findHotspot(Hotspots, index);
}

} // namespace frmopen

namespace frmnew {

namespace {
// Indices 26 to 28 are measured within Picture2, so their tops overlap those of the upper panel;
// LastUpperHotspot tells the two sets apart.
constexpr HotspotRow Hotspots[] = {
    // The nine menu titles.
    {1, {150, 45, 900, 345}},
    {2, {960, 45, 900, 345}},
    {3, {1785, 45, 900, 345}},
    {4, {2625, 45, 900, 345}},
    {5, {3405, 45, 900, 345}},
    {6, {4275, 45, 900, 345}},
    {7, {5100, 45, 900, 345}},
    {8, {5940, 45, 900, 345}},
    {9, {6840, 45, 900, 345}},
    // The toolbar: Send, insert file and its arrow, inert buttons, a
    // button with an arrow, two more.
    {10, {150, 465, 975, 330}},
    {11, {1215, 480, 345, 330}},
    {12, {1545, 480, 165, 330}},
    {13, {1800, 480, 345, 330}},
    {14, {2145, 480, 345, 330}},
    {15, {2580, 480, 345, 330}},
    {16, {2925, 480, 345, 330}},
    {17, {3270, 480, 345, 330}},
    {18, {3705, 480, 345, 330}},
    {19, {4140, 480, 345, 330}},
    {20, {4575, 465, 1155, 330}},
    {21, {5715, 465, 165, 330}},
    {22, {5970, 465, 1380, 330}},
    {23, {7335, 465, 255, 330}},
    // The buttons left of the To and CC boxes.
    {24, {150, 900, 1380, 300}},
    {25, {150, 1260, 1380, 300}},
    // In Picture2: two small buttons below the attachment row, and the
    // button left of the attachment line.
    {26, {150, 495, 345, 330}},
    {27, {495, 495, 345, 330}},
    {28, {150, 30, 1380, 300}},
};
} // namespace

std::span<const HotspotRow> hotspots()
{
    return Hotspots;
}

std::optional<TwipsRect> hotspot(int index)
{
    return findHotspot(Hotspots, index);
}

// 12 and 21 are the arrows beside buttons 11 and 20, so each maps to the button on its left.
int dropArrowButton(int hotspot)
{
    return hotspot == 12 || hotspot == 21 ? hotspot - 1 : hotspot;
}

} // namespace frmnew

} // namespace mailsim::geometry
