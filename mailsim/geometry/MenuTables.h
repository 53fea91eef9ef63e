#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringView>

#include <array>
#include <span>

// The picture menus of the three windows: their layout rows, which items
// open a submenu, and where the item slots fall. A menu picture is drawn
// from the same row the window lays its slots out with.
namespace mailsim::geometry {

// Every layout row of all three windows shares these, in twips.
inline constexpr int dHeight = 360;
inline constexpr int dLeft = 30;
inline constexpr int dTop = 30;
inline constexpr int dJianju = 30;
// Slots Lbl1J(1..16) and Lbl2J(1..22).
inline constexpr int FirstLevelSlots = 16;
inline constexpr int SecondLevelSlots = 22;
// A group's item count is its character's 1-based place here; any other
// character counts none but still ends a group.
inline constexpr const char *GroupAlphabet = "123456789ABCDEFGHIJKLMNOP";
// The boxes overlap by this much (x ScaleX) when a submenu opens.
inline constexpr int SubmenuOverlap = 15;
// Main window only: a submenu or context menu keeps this far (x ScaleY)
// above the window's bottom.
inline constexpr int BottomMargin = 90;

// A group pattern str1 and the item width dWith; the other layout values
// are the shared ones above.
struct MenuLayoutRow
{
    const char *str1;
    int dWith;

    QString pattern() const { return QString::fromLatin1(str1); }
};

struct FirstLevelRow
{
    int menu; // OpenMenu
    MenuLayoutRow layout;
};

struct SecondLevelRow
{
    const char *opener; // the item code that opens it
    MenuLayoutRow layout;
};

int groupSize(QChar c);
int itemCount(QStringView str1);
int itemCount(const MenuLayoutRow &row);
// How many group ends lie before item `item` (1-based).
int groupsBefore(QStringView str1, int item);

// One placed slot: left, top, width and height in twips already multiplied
// by ScaleX or ScaleY. Tops are stored as whole numbers, ties to even.
struct ItemSlot
{
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

// Tool1JTop (slotCount 16) and Tool2JTop (22): the slots of items 1 to the
// pattern's item count, at most slotCount of them; the others stay parked.
QList<ItemSlot> layoutSlots(QStringView pattern, int itemWidth, int height, int left, int top, int gap, int slotCount,
                            double scaleX, double scaleY);
QList<ItemSlot> firstLevelSlots(const MenuLayoutRow &row, double scaleX = 1, double scaleY = 1);
QList<ItemSlot> secondLevelSlots(const MenuLayoutRow &row, double scaleX = 1, double scaleY = 1);

// At scale 1, in pixels inside the menu box.
QList<QRect> itemRectsPixels(const MenuLayoutRow &row, int slotCount);
// The menu picture: the items with a two-pixel border around them.
QSize menuPictureSize(const MenuLayoutRow &row, int slotCount);

// "0" & n, last two characters: 7 gives "07", 17 gives "17".
QString twoDigits(int n);
// Menu item code MMII.
QString itemCode(int menu, int slot);
// Whether `code` opens a submenu: it occurs in the window's code list.
bool opensSubmenu(const char *codeList, QStringView code);

const MenuLayoutRow *findFirstLevel(std::span<const FirstLevelRow> rows, int menu);
const MenuLayoutRow *findSecondLevel(std::span<const SecondLevelRow> rows, QStringView opener);

namespace frmmain {

inline constexpr int ContextMenu = 50;
// Tool1JCSH's table; the context menu's row is applied by its opener.
std::span<const FirstLevelRow> firstLevelRows();
// Tool2JCSH's table, the context menu's three openers included.
std::span<const SecondLevelRow> secondLevelRows();
inline constexpr const char *SubmenuCodes =
    "0101-0102-0105-0106-0110-0301-0303-0305-0308-0501-0502-0508-0509-0602-0603-0604-5006-5009-5011";

// Under these context-menu openers the subitem highlights are those of the
// menu-bar submenu with the same items.
struct SubitemAlias
{
    const char *opener;
    const char *sameAs;
};
inline constexpr std::array<SubitemAlias, 3> ContextSubitemAliases{{
    {"5006", "0603"},
    {"5009", "0502"},
    {"5011", "0604"},
}};
// The opener whose subitem highlights a submenu shows: itself, or its alias.
QString subitemOpener(QStringView opener);

} // namespace frmmain

namespace frmopen {

std::span<const FirstLevelRow> firstLevelRows();
// Shared with the compose window: only these submenus have slots.
std::span<const SecondLevelRow> secondLevelRows();
inline constexpr const char *SubmenuCodes = "0106-0108-0303-0402-0405-0406-0508-0604-";

} // namespace frmopen

namespace frmnew {

std::span<const FirstLevelRow> firstLevelRows();
std::span<const SecondLevelRow> secondLevelRows(); // the reading window's
inline constexpr const char *SubmenuCodes = "0106-0108-0303-0402-0405-0406-0508-0604-0702-0704-0703-";

} // namespace frmnew

// Submenus of the reading and compose windows that are pictures without
// slots: the windows lay out nothing in them, so these rows only size and
// arrange the pictures.
std::span<const SecondLevelRow> pictureOnlySubmenus();

} // namespace mailsim::geometry
