/*
 * Checks the browser window's fixed layout and menu tables without starting a window: the toolbar
 * hotspots with their raised pictures and actions, the extra labels, the form's rectangles at the
 * design size and at a wider size, the smallest outer size, the menu table and the page's context
 * menu. Each test calls a free function and compares its result with literal numbers. A changed
 * table or layout value therefore fails here, before any window test runs. Parameterised cases
 * take their test names from the name field through CaseName.
 */
#include "browsim/BrowserLayout.h"
#include "browsim/BrowserMenus.h"
#include "testing/TestText.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace browsim;

namespace {
// One toolbar button as three lookups see it: the index they take, the clickable rectangle, the
// size of the raised picture shown on hover (empty where there is none), and the action a click
// runs.
struct HotspotCase
{
    std::string name;
    int index;
    QRect rect;
    QSize hover;
    ToolAction action;
};

class Hotspot : public ::testing::TestWithParam<HotspotCase>
{};
} // namespace

// For every index, hotspotRect, hoverSize and hotspotAction must all agree with the row, so the
// three tables cannot drift apart.
TEST_P(Hotspot, LiesOverItsButton)
{
    const HotspotCase &c = GetParam();
    // For back: left 2 plus width 75 plus the 4 px gap gives 81, the next left edge, and its hover
    // width of 79 (75 + 4) reaches that edge. Go lies apart at y 40 under the other buttons with
    // an empty hover size, and index 13 has an empty rectangle.
    EXPECT_EQ(hotspotRect(c.index), c.rect);
    EXPECT_EQ(hoverSize(c.index), c.hover);
    EXPECT_EQ(hotspotAction(c.index), c.action);
}

// Left edges 2, 81, 132, ... 532 px, 2 px down, 39 high, 4 px short of the
// next; the raised picture reaches the next one.
INSTANTIATE_TEST_SUITE_P(
    Toolbar, Hotspot,
    ::testing::Values(HotspotCase{"go", 0, QRect(25, 40, 55, 26), QSize(), ToolAction::Go},
                      HotspotCase{"back", 1, QRect(2, 2, 75, 39), QSize(79, 39), ToolAction::Back},
                      HotspotCase{"forward", 2, QRect(81, 2, 47, 39), QSize(51, 39), ToolAction::Forward},
                      HotspotCase{"stop", 3, QRect(132, 2, 28, 39), QSize(32, 39), ToolAction::None},
                      HotspotCase{"refresh", 4, QRect(164, 2, 28, 39), QSize(32, 39), ToolAction::Refresh},
                      HotspotCase{"home", 5, QRect(196, 2, 34, 39), QSize(38, 39), ToolAction::Home},
                      HotspotCase{"search", 6, QRect(234, 2, 59, 39), QSize(63, 39), ToolAction::None},
                      HotspotCase{"favourites", 7, QRect(297, 2, 71, 39), QSize(75, 39), ToolAction::None},
                      HotspotCase{"media", 8, QRect(372, 2, 34, 39), QSize(38, 39), ToolAction::None},
                      HotspotCase{"mail", 9, QRect(410, 2, 35, 39), QSize(39, 39), ToolAction::None},
                      HotspotCase{"print", 10, QRect(449, 2, 28, 39), QSize(32, 39), ToolAction::None},
                      HotspotCase{"edit", 11, QRect(481, 2, 47, 39), QSize(51, 39), ToolAction::None},
                      HotspotCase{"discuss", 12, QRect(532, 2, 32, 39), QSize(36, 39), ToolAction::None},
                      HotspotCase{"rightEdgeOnly", 13, QRect(), QSize(), ToolAction::None}),
    CaseName());

// Five extra labels: the first four lie just above back, forward, refresh and home and run the
// same actions; only the fifth's action, Go, is checked.
TEST(Hotspot, ExtraLabelsSitNearTheFirstButtons)
{
    const QList<ExtraHotspot> &extras = extraHotspots();
    ASSERT_EQ(extras.size(), 5);
    EXPECT_EQ(extras[0].rect, QRect(8, 0, 33, 35));
    EXPECT_EQ(extras[0].action, ToolAction::Back);
    EXPECT_EQ(extras[1].rect, QRect(56, 0, 33, 35));
    EXPECT_EQ(extras[1].action, ToolAction::Forward);
    EXPECT_EQ(extras[2].rect, QRect(128, 0, 33, 35));
    EXPECT_EQ(extras[2].action, ToolAction::Refresh);
    EXPECT_EQ(extras[3].rect, QRect(160, 0, 33, 35));
    EXPECT_EQ(extras[3].action, ToolAction::Home);
    EXPECT_EQ(extras[4].action, ToolAction::Go);
}

// The design client is 1008 by 620. Image5 is 1034 wide and runs past the right edge, with Image2
// laid over it at 1008 - 137 = 871. The web view fills rows 65 to 595, leaving row 596 empty above
// the status strip at 620 - 23 = 597. The status label sits 4 px below that strip's top.
TEST(FormLayout, AtTheDesignSize)
{
    const QSize client = designClientSize();
    ASSERT_EQ(client, QSize(1008, 620));
    const FormLayout f = layoutForm(client);
    EXPECT_EQ(f.Image1, QRect(0, 0, 561, 64));
    EXPECT_EQ(f.Image5, QRect(560, 0, 1034, 64));
    EXPECT_EQ(f.Image2, QRect(871, 0, 137, 64));
    EXPECT_EQ(f.Image7.left(), 560); // never left of the first filler
    EXPECT_EQ(f.Text1, QRect(80, 46, 441, 17));
    EXPECT_EQ(f.WebBrowser, QRect(0, 65, 1008, 531));
    EXPECT_EQ(f.Image3, QRect(0, 597, 631, 23));
    EXPECT_EQ(f.Image6, QRect(629, 597, 801, 23));
    EXPECT_EQ(f.Image4, QRect(814, 597, 194, 23));
    EXPECT_EQ(f.Image8.left(), 629);
    EXPECT_EQ(f.Label5.topLeft(), QPoint(22, 601));
}

// At 2400 by 900, Image2 and Image4 end on the last column. Image7 ends where Image2 begins (2400
// - 137 = 2263), and Image8 ends where Image4 begins (2400 - 194 = 2206). The first fillers must
// still reach these second fillers, so no gap opens.
TEST(FormLayout, WideWindowsFillTheGapWithTheSecondFillers)
{
    const FormLayout f = layoutForm(QSize(2400, 900));
    EXPECT_EQ(f.Image2.right(), 2399);
    EXPECT_EQ(f.Image7.left(), 2263 - 1034 + 1);
    EXPECT_GE(f.Image5.right() + 1, f.Image7.left()); // no gap in the toolbar
    EXPECT_EQ(f.Image4.right(), 2399);
    EXPECT_EQ(f.Image8.left(), 2206 - 801 + 1);
    EXPECT_GE(f.Image6.right() + 1, f.Image8.left());
    EXPECT_EQ(f.Image3.bottom(), 899);
    EXPECT_EQ(f.WebBrowser.bottom(), f.Image3.top() - 2);
}

// The frame is included in this size, as the resize test confirms against a real window.
TEST(FormLayout, SmallestOuterSize)
{
    EXPECT_EQ(minimumOuterSize(), QSize(870, 450));
}

// Row names must be unique. Rows with level 0 are the six menu-bar entries among the 39 rows, and
// only five rows carry a command, listed here in table order.
TEST(Menus, EveryCaptionAndCommand)
{
    QSet<QString> names;
    int bars = 0;
    QList<MenuCommand> commands;
    for (const MenuRow &row : menuTable()) {
        EXPECT_FALSE(names.contains(u(row.name))) << row.name;
        names.insert(u(row.name));
        bars += row.level == 0;
        if (row.command != MenuCommand::None)
            commands.append(row.command);
    }
    EXPECT_EQ(bars, 6);
    EXPECT_EQ(menuTable().size(), 39);
    EXPECT_EQ(commands, (QList<MenuCommand>{MenuCommand::Open, MenuCommand::SaveAs, MenuCommand::Close,
                                            MenuCommand::Copy, MenuCommand::About}));
}

// With all three flags false the menu is empty. With all three set it offers picture, link target
// and copy, in that order. With only the second flag set it has one row.
TEST(PageMenu, OffersWhatTheSpotUnderThePointerHolds)
{
    EXPECT_TRUE(pageMenuFor(false, false, false).isEmpty());
    const QList<PageMenuRow> all = pageMenuFor(true, true, true);
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(all[0].item, PageMenuItem::SavePicture);
    EXPECT_EQ(u(all[0].caption), u("图片另存为(&S)..."));
    EXPECT_EQ(all[1].item, PageMenuItem::SaveLinkTarget);
    EXPECT_EQ(u(all[1].caption), u("目标另存为(&A)..."));
    EXPECT_EQ(all[2].item, PageMenuItem::CopySelection);
    EXPECT_EQ(pageMenuFor(false, true, false).size(), 1);
}
