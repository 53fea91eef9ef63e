/*
 * Checks the menu layout arithmetic and the menu tables of MenuTables.h with GoogleTest. The first
 * tests pin how a pattern string becomes item slots: group sizes read from its characters, tops
 * that step by item height plus a gap after each group, rounding of scaled tops, and pixel rects
 * at 96 dpi. Parameterised cases compare each menu picture's size with values worked out by hand
 * from its layout row. The rest keeps the three windows' tables consistent: item counts, submenu
 * code lists against second-level rows, context aliases, and the menus the reading and compose
 * windows share.
 */
#include "mailsim/geometry/MenuTables.h"
#include "testing/TestText.h"

#include <gtest/gtest.h>

using namespace mailsim::geometry;

namespace {
QList<double> topsOf(const QList<ItemSlot> &placed)
{
    QList<double> tops;
    for (const ItemSlot &slot : placed)
        tops.append(slot.top);
    return tops;
}

// Lays out a first-level pattern at width 2595 with an x scale of 1 and the given y scale. At
// scale 1 the tests below expect the first slot at left and top 30, slots 360 high and a gap of 30
// after each group.
QList<ItemSlot> firstLevel(const char *pattern, double scaleY = 1)
{
    return layoutSlots(u(pattern), 2595, dHeight, dLeft, dTop, dJianju, FirstLevelSlots, 1, scaleY);
}

// Menu picture sizes in pixels, worked out by hand: width dWith / 15 + 4,
// height 2 + 24 items + 2 per gap + 2.
struct SizeCase
{
    const char *name;
    const char *code; // a first-level menu number or a second-level opener
    QSize size;
};

// Worked check for menu1: a width of 177 means dWith 2595, since 2595 / 15 + 4 = 177. Its 14 items
// take 4 + 14 x 24 = 340, and the other 12 are six gaps of 2. sub0101 has menu9's size because
// that drop list and that submenu share a row.
const SizeCase MainMenuSizes[] = {
    {"menu1", "1", {177, 352}},      {"menu2", "2", {239, 326}},      {"menu3", "3", {180, 228}},
    {"menu4", "4", {189, 224}},      {"menu5", "5", {238, 302}},      {"menu6", "6", {212, 178}},
    {"menu7", "7", {282, 226}},      {"menu9", "9", {260, 396}},      {"menu17", "17", {278, 330}},
    {"context", "50", {177, 350}},   {"sub0101", "0101", {260, 396}}, {"sub0102", "0102", {205, 76}},
    {"sub0105", "0105", {152, 294}}, {"sub0106", "0106", {224, 228}}, {"sub0110", "0110", {175, 78}},
    {"sub0301", "0301", {216, 418}}, {"sub0303", "0303", {121, 76}},  {"sub0305", "0305", {273, 100}},
    {"sub0308", "0308", {140, 102}}, {"sub0501", "0501", {278, 330}}, {"sub0502", "0502", {222, 102}},
    {"sub0508", "0508", {154, 52}},  {"sub0509", "0509", {247, 78}},  {"sub0602", "0602", {288, 152}},
    {"sub0603", "0603", {152, 248}}, {"sub0604", "0604", {392, 152}}, {"sub5006", "5006", {152, 248}},
    {"sub5009", "5009", {222, 102}}, {"sub5011", "5011", {392, 152}},
};

// Menus 7, 8, 12 and 21 exist only in the compose window and menu 0 only in the reading window;
// the rest are common, which is why messageRow can try either table.
const SizeCase MessageMenuSizes[] = {
    {"menu0", "0", {212, 274}},     {"menu1", "1", {169, 204}},      {"menu2", "2", {184, 126}},
    {"menu3", "3", {185, 202}},     {"menu4", "4", {173, 176}},      {"menu5", "5", {199, 200}},
    {"menu6", "6", {200, 176}},     {"menu7", "7", {198, 154}},      {"menu8", "8", {182, 126}},
    {"menu9", "9", {268, 226}},     {"menu12", "12", {127, 52}},     {"menu21", "21", {175, 126}},
    {"sub0106", "0106", {260, 78}}, {"sub0108", "0108", {205, 222}}, {"sub0303", "0303", {152, 508}},
};

// Four-character codes are submenu openers, looked up among the reading window's second-level
// rows, which the compose window shares. A menu number is tried in the compose table first and
// then in the reading table, since menus 1 to 6 and 9 have the same rows in both.
const MenuLayoutRow *messageRow(const char *code)
{
    const QString c = u(code);
    if (c.size() == 4)
        return findSecondLevel(frmopen::secondLevelRows(), c);
    if (const MenuLayoutRow *row = findFirstLevel(frmnew::firstLevelRows(), c.toInt()))
        return row;
    return findFirstLevel(frmopen::firstLevelRows(), c.toInt());
}

class MainMenuPictures : public ::testing::TestWithParam<SizeCase>
{};

// The code's length picks the level: four characters search the second-level rows and size with
// SecondLevelSlots, and anything else is a menu number sized with FirstLevelSlots.
TEST_P(MainMenuPictures, HaveTheSizeOfTheirLayoutRow)
{
    const QString code = u(GetParam().code);
    const MenuLayoutRow *row = code.size() == 4 ? findSecondLevel(frmmain::secondLevelRows(), code)
                                                : findFirstLevel(frmmain::firstLevelRows(), code.toInt());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(menuPictureSize(*row, code.size() == 4 ? SecondLevelSlots : FirstLevelSlots), GetParam().size);
}

INSTANTIATE_TEST_SUITE_P(Main, MainMenuPictures, ::testing::ValuesIn(MainMenuSizes), CaseName());

class MessageMenuPictures : public ::testing::TestWithParam<SizeCase>
{};

TEST_P(MessageMenuPictures, HaveTheSizeOfTheirLayoutRow)
{
    const MenuLayoutRow *row = messageRow(GetParam().code);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(menuPictureSize(*row, u(GetParam().code).size() == 4 ? SecondLevelSlots : FirstLevelSlots),
              GetParam().size);
}

INSTANTIATE_TEST_SUITE_P(Message, MessageMenuPictures, ::testing::ValuesIn(MessageMenuSizes), CaseName());

// Each dash-separated code must be MMII, where MM is a first-level menu of that window and II a
// slot from 1 to that menu's item count. Empty parts are skipped, so a leading, trailing or
// doubled dash adds no case.
void expectCodesAreItems(const char *codeList, std::span<const FirstLevelRow> menus, const char *window)
{
    for (const QString &code : u(codeList).split(QLatin1Char('-'), Qt::SkipEmptyParts)) {
        ASSERT_EQ(code.size(), 4) << window << " " << code.toStdString();
        const MenuLayoutRow *menu = findFirstLevel(menus, code.left(2).toInt());
        ASSERT_NE(menu, nullptr) << window << " " << code.toStdString();
        const int slot = code.mid(2).toInt();
        EXPECT_GE(slot, 1) << window << " " << code.toStdString();
        EXPECT_LE(slot, itemCount(*menu)) << window << " " << code.toStdString();
    }
}
} // namespace

// The digits '1' to '9' count themselves and the letters from 'A' upward go on from 10, so 'L' is
// 21 and 'P' is 25; 'Q', lower case and '0' count nothing. itemCount sums the characters:
// "3213311" gives 14 and "B1" gives 11 + 1.
TEST(MenuLayout, GroupSizesFollowTheAlphabetCaseSensitively)
{
    EXPECT_EQ(groupSize(QLatin1Char('1')), 1);
    EXPECT_EQ(groupSize(QLatin1Char('9')), 9);
    EXPECT_EQ(groupSize(QLatin1Char('A')), 10);
    EXPECT_EQ(groupSize(QLatin1Char('D')), 13);
    EXPECT_EQ(groupSize(QLatin1Char('L')), 21);
    EXPECT_EQ(groupSize(QLatin1Char('P')), 25);
    EXPECT_EQ(groupSize(QLatin1Char('Q')), 0);
    EXPECT_EQ(groupSize(QLatin1Char('a')), 0);
    EXPECT_EQ(groupSize(QLatin1Char('0')), 0);
    EXPECT_EQ(itemCount(u("3213311")), 14);
    EXPECT_EQ(itemCount(u("B1")), 12);
    EXPECT_EQ(itemCount(u("")), 0);
}

// Item k's top is 30 + (k - 1) x 360, plus 30 for each group completed before it. In "3213311"
// item 4 opens the second group, so it sits at 30 + 1080 + 30 = 1140, and item 14 comes after six
// groups.
TEST(MenuLayout, ItemsStepByTheirHeightAndAGapAfterEachGroup)
{
    const QList<ItemSlot> placed = firstLevel("3213311");
    ASSERT_EQ(placed.size(), 14);
    EXPECT_EQ(topsOf(placed).mid(0, 4), (QList<double>{30, 390, 750, 30 + 3 * 360 + 30}));
    for (int i = 0; i < placed.size(); ++i) {
        const int item = i + 1;
        EXPECT_EQ(placed[i].top, 30 + (item - 1) * 360 + groupsBefore(u("3213311"), item) * 30) << item;
        EXPECT_EQ(placed[i].left, 30);
        EXPECT_EQ(placed[i].width, 2595);
        EXPECT_EQ(placed[i].height, 360);
    }
    EXPECT_EQ(groupsBefore(u("3213311"), 1), 0);
    EXPECT_EQ(groupsBefore(u("3213311"), 3), 0);
    EXPECT_EQ(groupsBefore(u("3213311"), 4), 1);
    EXPECT_EQ(groupsBefore(u("3213311"), 14), 6);
}

// In "2x1" the x places no item but still ends a group: item 3 gets the gap after the first group
// and another for the x, so its top is 750 + 30 + 30 = 810.
TEST(MenuLayout, AForeignCharacterAddsAGapButNoItem)
{
    const QList<ItemSlot> placed = firstLevel("2x1");
    ASSERT_EQ(placed.size(), 3);
    EXPECT_EQ(topsOf(placed), (QList<double>{30, 390, 750 + 30 + 30}));
    EXPECT_TRUE(firstLevel("").isEmpty());
    EXPECT_TRUE(firstLevel("xyz").isEmpty());
}

// "L" has 21 items, but a first-level menu stops at FirstLevelSlots. A second-level menu places
// all 21, the last at 30 + 20 x 360 = 7230 since a single group has no gap, while "P" with 25
// items stops at SecondLevelSlots.
TEST(MenuLayout, OnlyTheSlotsThereArePlaced)
{
    EXPECT_EQ(firstLevel("L").size(), FirstLevelSlots);
    const QList<ItemSlot> second = secondLevelSlots({"L", 2220});
    ASSERT_EQ(second.size(), 21);
    EXPECT_EQ(second.last().top, 30 + 20 * 360);
    EXPECT_EQ(secondLevelSlots({"P", 2220}).size(), SecondLevelSlots);
}

TEST(MenuLayout, ScaledTopsAreStoredAsWholeNumbersTiesToEven)
{
    // 30 x 1.25 = 37.5 goes to 38; each further top adds 450 to the stored
    // one, and the gap 37.5 rounds again on top of it.
    const QList<ItemSlot> placed = firstLevel("21", 1.25);
    ASSERT_EQ(placed.size(), 3);
    EXPECT_EQ(topsOf(placed), (QList<double>{38, 488, 938 + 38}));
    // 0.8: 24, then 24 + 288, a gap of 24.
    EXPECT_EQ(topsOf(firstLevel("12", 0.8)), (QList<double>{24, 312 + 24, 600 + 24}));
    // 30 x 1.75 = 52.5 goes to 52, and 52 + 630 = 682.
    EXPECT_EQ(topsOf(firstLevel("2", 1.75)), (QList<double>{52, 682}));
}

// Unlike tops, lefts and widths keep their fractions: 30 x 1.25 = 37.5 and 2595 x 1.25 = 3243.75.
TEST(MenuLayout, LeftsAndWidthsAreScaledWithoutRounding)
{
    const QList<ItemSlot> placed = layoutSlots(u("1"), 2595, dHeight, dLeft, dTop, dJianju, FirstLevelSlots, 1.25, 1);
    ASSERT_EQ(placed.size(), 1);
    EXPECT_DOUBLE_EQ(placed[0].left, 37.5);
    EXPECT_DOUBLE_EQ(placed[0].width, 3243.75);
}

// At 15 twips a pixel, the 30-twip margins become 2, the 360 height 24, the 30 gap 2 and the 2595
// width 173. Item 14 sits below 13 items and 6 gaps, at 2 + 312 + 12 = 326.
TEST(MenuLayout, PixelRectsAtNinetySixDpi)
{
    const QList<QRect> rects = itemRectsPixels({"3213311", 2595}, FirstLevelSlots);
    ASSERT_EQ(rects.size(), 14);
    EXPECT_EQ(rects[0], QRect(2, 2, 173, 24));
    EXPECT_EQ(rects[3], QRect(2, 2 + 3 * 24 + 2, 173, 24));
    EXPECT_EQ(rects[13], QRect(2, 2 + 13 * 24 + 6 * 2, 173, 24));
}

// A dWith that is a multiple of 15 keeps width / 15 exact, so picture widths and item rects agree
// in whole pixels.
TEST(MenuTables, ItemWidthsAreWholePixels)
{
    const auto check = [](const MenuLayoutRow &row) { EXPECT_EQ(row.dWith % 15, 0) << row.str1; };
    for (const auto &row : frmmain::firstLevelRows())
        check(row.layout);
    for (const auto &row : frmmain::secondLevelRows())
        check(row.layout);
    for (const auto &row : frmopen::firstLevelRows())
        check(row.layout);
    for (const auto &row : frmnew::firstLevelRows())
        check(row.layout);
    for (const auto &row : frmopen::secondLevelRows())
        check(row.layout);
    for (const auto &row : pictureOnlySubmenus())
        check(row.layout);
}

// Menu 50 is the main window's context menu. Menu 8 has no first-level row because hotspot 8 is
// the new-mail button, and only its arrow 9 opens a menu.
TEST(MenuTables, ItemCountsOfTheMainWindow)
{
    const std::pair<int, int> counts[] = {{1, 14}, {2, 13}, {3, 9},  {4, 9},   {5, 12},
                                          {6, 7},  {7, 9},  {9, 16}, {17, 13}, {50, 14}};
    for (const auto &[menu, count] : counts) {
        const MenuLayoutRow *row = findFirstLevel(frmmain::firstLevelRows(), menu);
        ASSERT_NE(row, nullptr) << menu;
        EXPECT_EQ(itemCount(*row), count) << menu;
    }
    EXPECT_EQ(findFirstLevel(frmmain::firstLevelRows(), 8), nullptr);
}

// Checking both directions, plus the count of 19, ties the dash list to the second-level rows, so
// a new submenu needs an entry in each.
TEST(MenuTables, EverySubmenuCodeHasARowAndEveryRowACode)
{
    const QStringList codes = u(frmmain::SubmenuCodes).split(QLatin1Char('-'));
    EXPECT_EQ(codes.size(), 19);
    for (const QString &code : codes)
        EXPECT_NE(findSecondLevel(frmmain::secondLevelRows(), code), nullptr) << code.toStdString();
    for (const auto &row : frmmain::secondLevelRows())
        EXPECT_TRUE(opensSubmenu(frmmain::SubmenuCodes, u(row.opener))) << row.opener;

    // In the message windows every submenu has placed or is a picture only,
    // never both and never neither.
    for (const char *list : {frmopen::SubmenuCodes, frmnew::SubmenuCodes}) {
        for (const QString &code : u(list).split(QLatin1Char('-'), Qt::SkipEmptyParts)) {
            const bool placed = findSecondLevel(frmopen::secondLevelRows(), code) != nullptr;
            const bool pictureOnly = findSecondLevel(pictureOnlySubmenus(), code) != nullptr;
            EXPECT_NE(placed, pictureOnly) << code.toStdString();
        }
    }
}

TEST(MenuTables, EverySubmenuCodeNamesAnItemOfItsMenu)
{
    expectCodesAreItems(frmmain::SubmenuCodes, frmmain::firstLevelRows(), "main");
    expectCodesAreItems(frmopen::SubmenuCodes, frmopen::firstLevelRows(), "reading");
    expectCodesAreItems(frmnew::SubmenuCodes, frmnew::firstLevelRows(), "compose");
}

// subitemOpener sends an alias to its sameAs code, so the subitems of a context submenu resolve to
// the same opener as the menu-bar submenu. An opener without an alias, such as 0105, maps to
// itself.
TEST(MenuTables, ContextOpenersShareTheirMenuBarSubmenu)
{
    for (const auto &alias : frmmain::ContextSubitemAliases) {
        const MenuLayoutRow *context = findSecondLevel(frmmain::secondLevelRows(), u(alias.opener));
        const MenuLayoutRow *shared = findSecondLevel(frmmain::secondLevelRows(), u(alias.sameAs));
        ASSERT_NE(context, nullptr);
        ASSERT_NE(shared, nullptr);
        EXPECT_STREQ(context->str1, shared->str1);
        EXPECT_EQ(context->dWith, shared->dWith);
        EXPECT_EQ(frmmain::subitemOpener(u(alias.opener)), u(alias.sameAs));
    }
    EXPECT_EQ(frmmain::subitemOpener(u("0105")), u("0105"));
    // The drop lists look like the submenus that start the same actions.
    const MenuLayoutRow *list9 = findFirstLevel(frmmain::firstLevelRows(), 9);
    const MenuLayoutRow *sub0101 = findSecondLevel(frmmain::secondLevelRows(), u("0101"));
    EXPECT_STREQ(list9->str1, sub0101->str1);
    EXPECT_EQ(list9->dWith, sub0101->dWith);
}

// Comparing the data() pointers shows that the compose window uses the reading window's
// second-level array itself, not an equal copy.
TEST(MenuTables, ReadingAndComposeWindowsShareTheirCommonMenus)
{
    // The two windows load the same pictures for menus 1 to 6 and 9.
    for (const int menu : {1, 2, 3, 4, 5, 6, 9}) {
        const MenuLayoutRow *reading = findFirstLevel(frmopen::firstLevelRows(), menu);
        const MenuLayoutRow *compose = findFirstLevel(frmnew::firstLevelRows(), menu);
        ASSERT_NE(reading, nullptr) << menu;
        ASSERT_NE(compose, nullptr) << menu;
        EXPECT_STREQ(reading->str1, compose->str1) << menu;
        EXPECT_EQ(reading->dWith, compose->dWith) << menu;
    }
    EXPECT_EQ(frmnew::secondLevelRows().data(), frmopen::secondLevelRows().data());
}

// twoDigits keeps only the last two digits, zero padded, so 117 becomes "17", and itemCode joins
// the menu and the slot in that form. opensSubmenu tests a code against a window's dash list: an
// empty code matches nothing, and 0703 opens a submenu in the compose window only.
TEST(MenuTables, CodesAndSubmenuLookUp)
{
    EXPECT_EQ(twoDigits(7), u("07"));
    EXPECT_EQ(twoDigits(17), u("17"));
    EXPECT_EQ(twoDigits(0), u("00"));
    EXPECT_EQ(twoDigits(117), u("17"));
    EXPECT_EQ(itemCode(50, 3), u("5003"));
    EXPECT_EQ(itemCode(0, 11), u("0011"));
    EXPECT_TRUE(opensSubmenu(frmmain::SubmenuCodes, u("5011")));
    EXPECT_FALSE(opensSubmenu(frmmain::SubmenuCodes, u("0103")));
    EXPECT_FALSE(opensSubmenu(frmmain::SubmenuCodes, u("")));
    EXPECT_TRUE(opensSubmenu(frmnew::SubmenuCodes, u("0703")));
    EXPECT_FALSE(opensSubmenu(frmopen::SubmenuCodes, u("0703")));
}
