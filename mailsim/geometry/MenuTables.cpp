/*
 * Holds the picture-menu layout tables of the main, reading and compose windows, and works out
 * from a row's group pattern how many items a menu has, where each item slot falls and how large
 * the menu picture is. A pattern is read one character per group. layoutSlots stacks the items by
 * a fixed height, pushes every item after a group's end down one gap, and rounds each top as it
 * goes. itemRectsPixels and menuPictureSize reuse layoutSlots at scale 1, so a picture's items
 * line up with the slots at that scale.
 */
#include "mailsim/geometry/MenuTables.h"

#include "mailsim/geometry/WindowGeometry.h"

#include <QLatin1StringView>

#include <algorithm>
#include <cmath>

namespace mailsim::geometry {

namespace {
// Tops tables, numbered from 1: 21 entries for the first level, 24 for the
// second. Every item after a group's end moves down one gap, up to the
// entry before the last.
constexpr int FirstLevelTops = 21;
constexpr int SecondLevelTops = 24;

// The nearest whole number, an exact half to the even neighbour, as a
// 16-bit integer variable stores a value.
double stored(double value)
{
    // Examples: 2.5 gives 2 and 3.5 gives 4, while 2.4 gives 2 and 2.6 gives 3. For negative
    // values the floor is used, so -2.5 gives -2.
    const double below = std::floor(value);
    const double fraction = value - below;
    if (fraction > 0.5)
        return below + 1;
    if (fraction < 0.5)
        return below;
    return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

int topsFor(int slotCount)
{
    return slotCount > FirstLevelSlots ? SecondLevelTops : FirstLevelTops;
}

// Each pattern character is one group's item count: "3213311" is seven groups of 3, 2, 1, 3, 3, 1
// and 1 items, fourteen in all.
constexpr FirstLevelRow MainFirstLevel[] = {
    {1, {"3213311", 2595}},   {2, {"141331", 3525}},  {3, {"14112", 2640}}, {4, {"531", 2775}},
    {5, {"113223", 3510}},    {6, {"2113", 3120}},    {7, {"2241", 4170}},  {9, {"23911", 3840}},
    {17, {"21111421", 4110}}, {50, {"233321", 2595}},
};

// The context-menu openers 5006, 5009 and 5011 carry the same rows as 0603, 0502 and 0604, the
// menu-bar submenus they alias.
constexpr SecondLevelRow MainSecondLevel[] = {
    {"0101", {"23911", 3840}}, {"0102", {"3", 3015}},        {"0105", {"B1", 2220}},  {"0106", {"22212", 3300}},
    {"0110", {"21", 2565}},    {"0301", {"D112", 3180}},     {"0303", {"3", 1755}},   {"0305", {"4", 4035}},
    {"0308", {"31", 2040}},    {"0501", {"21111421", 4110}}, {"0502", {"22", 3270}},  {"5009", {"22", 3270}},
    {"0508", {"2", 2250}},     {"0509", {"21", 3645}},       {"0602", {"123", 4260}}, {"0603", {"631", 2220}},
    {"5006", {"631", 2220}},   {"0604", {"411", 5820}},      {"5011", {"411", 5820}},
};

constexpr FirstLevelRow ReadingFirstLevel[] = {
    {1, {"32111", 2475}}, {2, {"14", 2700}},  {3, {"2312", 2715}}, {4, {"313", 2535}},
    {5, {"422", 2925}},   {6, {"214", 2940}}, {0, {"4142", 3120}}, {9, {"2241", 3960}},
};

constexpr FirstLevelRow ComposeFirstLevel[] = {
    {1, {"32111", 2475}}, {2, {"14", 2700}},  {3, {"2312", 2715}}, {4, {"313", 2535}},
    {5, {"422", 2925}},   {6, {"214", 2940}}, {7, {"1311", 2910}}, {8, {"41", 2670}},
    {9, {"2241", 3960}},  {12, {"2", 1845}},  {21, {"32", 2565}},
};

constexpr SecondLevelRow MessageSecondLevel[] = {
    {"0106", {"21", 3840}},
    {"0108", {"81", 3015}},
    {"0303", {"L", 2220}},
};

// Our own arrangement of the pictures the windows give no slots.
constexpr SecondLevelRow PictureOnly[] = {
    {"0402", {"21", 2400}}, {"0405", {"4", 2325}},  {"0406", {"2", 1800}}, {"0508", {"21", 2250}},
    {"0604", {"3", 2325}},  {"0702", {"14", 2850}}, {"0703", {"4", 1950}}, {"0704", {"4", 1950}},
};
} // namespace

int groupSize(QChar c)
{
    const qsizetype at = QLatin1StringView(GroupAlphabet).indexOf(c, 0, Qt::CaseSensitive);
    // A character not in the alphabet, such as '0', counts zero items.
    return at < 0 ? 0 : int(at) + 1;
}

int itemCount(QStringView str1)
{
    int n = 0;
    for (const QChar c : str1)
        n += groupSize(c);
    return n;
}

int itemCount(const MenuLayoutRow &row)
{
    return itemCount(row.pattern());
}

int groupsBefore(QStringView str1, int item)
{
    int n = 0;
    int ends = 0;
    for (const QChar c : str1) {
        n += groupSize(c);
        // Counts the groups whose running total stays below `item`. In "3213311", item 4 comes
        // after the first group (3 < 4) and inside the second (running total 5), so the result is
        // 1.
        if (n < item)
            ++ends;
        else
            break;
    }
    return ends;
}

QList<ItemSlot> layoutSlots(QStringView pattern, int itemWidth, int height, int left, int top, int gap, int slotCount,
                            double scaleX, double scaleY)
{
    const int lastTop = topsFor(slotCount);
    QList<double> tops(lastTop + 1, 0.0);
    tops[1] = stored(top * scaleY);
    // Each top is the previous rounded top plus one scaled height, rounded again. Entries past
    // slotCount stay 0.
    for (int i = 2; i <= slotCount && i <= lastTop; ++i)
        tops[i] = stored(tops[i - 1] + height * scaleY);

    int n = 0;
    for (const QChar c : pattern) {
        n += groupSize(c);
        // After each group, every later entry up to lastTop - 1 moves down one gap, and a
        // zero-count character shifts them again. At scale 1 with "3213311": item 1 is at 30,
        // items 2 and 3 at 390 and 750, item 4 at 1110 + 30 = 1140, and item 6 is two gaps down at
        // 1890.
        for (int m = n + 1; m <= lastTop - 1; ++m)
            tops[m] = stored(tops[m] + gap * scaleY);
    }

    QList<ItemSlot> placed;
    // Only items that exist and have a slot are placed; items beyond slotCount are left out.
    for (int i = 1; i <= n && i <= slotCount; ++i)
        placed.append({left * scaleX, tops[i], itemWidth * scaleX, height * scaleY});
    return placed;
}

QList<ItemSlot> firstLevelSlots(const MenuLayoutRow &row, double scaleX, double scaleY)
{
    return layoutSlots(row.pattern(), row.dWith, dHeight, dLeft, dTop, dJianju, FirstLevelSlots, scaleX, scaleY);
}

QList<ItemSlot> secondLevelSlots(const MenuLayoutRow &row, double scaleX, double scaleY)
{
    return layoutSlots(row.pattern(), row.dWith, dHeight, dLeft, dTop, dJianju, SecondLevelSlots, scaleX, scaleY);
}

QList<QRect> itemRectsPixels(const MenuLayoutRow &row, int slotCount)
{
    QList<QRect> rects;
    const QList<ItemSlot> placed =
        layoutSlots(row.pattern(), row.dWith, dHeight, dLeft, dTop, dJianju, slotCount, 1.0, 1.0);
    for (const ItemSlot &slot : placed)
        rects.append(QRect(wholePixels(int(slot.left)), wholePixels(int(slot.top)), wholePixels(int(slot.width)),
                           wholePixels(int(slot.height))));
    return rects;
}

QSize menuPictureSize(const MenuLayoutRow &row, int slotCount)
{
    const QList<QRect> items = itemRectsPixels(row, slotCount);
    const int border = wholePixels(dLeft);
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. A menu with no items is
    // just the two borders.
    const int height = items.isEmpty() ? 2 * border : items.last().bottom() + 1 + border;
    return {wholePixels(row.dWith) + 2 * border, height};
}

QString twoDigits(int n)
{
    // Only the last two characters are kept, so 123 gives "23".
    return (QLatin1Char('0') + QString::number(n)).right(2);
}

QString itemCode(int menu, int slot)
{
    return twoDigits(menu) + twoDigits(slot);
}

bool opensSubmenu(const char *codeList, QStringView code)
{
    // A substring test on the list. The empty code is refused here because every string contains
    // it.
    return !code.isEmpty() && QLatin1StringView(codeList).contains(code);
}

const MenuLayoutRow *findFirstLevel(std::span<const FirstLevelRow> rows, int menu)
{
    // The first row with that menu number wins; no match gives nullptr.
    const auto row = std::find_if(rows.begin(), rows.end(), [menu](const FirstLevelRow &r) { return r.menu == menu; });
    return row == rows.end() ? nullptr : &row->layout;
}

const MenuLayoutRow *findSecondLevel(std::span<const SecondLevelRow> rows, QStringView opener)
{
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [opener](const SecondLevelRow &r) { return QLatin1StringView(r.opener) == opener; });
    return row == rows.end() ? nullptr : &row->layout;
}

namespace frmmain {

std::span<const FirstLevelRow> firstLevelRows()
{
    return MainFirstLevel;
}

std::span<const SecondLevelRow> secondLevelRows()
{
    return MainSecondLevel;
}

QString subitemOpener(QStringView opener)
{
    // A linear search over the three aliases, so "5009" gives "0502". Any other opener comes back
    // unchanged.
    for (const SubitemAlias &alias : ContextSubitemAliases)
        if (QLatin1StringView(alias.opener) == opener)
            return QLatin1StringView(alias.sameAs);
    return opener.toString();
}

} // namespace frmmain

namespace frmopen {

std::span<const FirstLevelRow> firstLevelRows()
{
    return ReadingFirstLevel;
}

std::span<const SecondLevelRow> secondLevelRows()
{
    return MessageSecondLevel;
}

} // namespace frmopen

namespace frmnew {

std::span<const FirstLevelRow> firstLevelRows()
{
    return ComposeFirstLevel;
}

std::span<const SecondLevelRow> secondLevelRows()
{
    return MessageSecondLevel;
}

} // namespace frmnew

std::span<const SecondLevelRow> pictureOnlySubmenus()
{
    return PictureOnly;
}

} // namespace mailsim::geometry
