/*
 * Tests the picture-drawn menus of the main window: titles, drop arrows, first- and second-level
 * items, and the right-click menu on mail rows. Each test starts a fresh window with order-0
 * samples and drives it only with hovers and clicks from the fixture. It then reads picture boxes,
 * hotspot geometry and the `OpenMenu`/`MenuItem` state of `PictureMenus`. The visibility of
 * `Pic1J` and `Pic2J` stands for whether a menu is open, and highlights count as shown while their
 * box holds a picture.
 */
#include "MailWindowFixture.h"

#include "mailsim/FrmMain.h"
#include "mailsim/Hotspot.h"
#include "mailsim/PictureMenus.h"

#include <QPlainTextEdit>
#include <QSignalSpy>

#include <functional>

using namespace mailsim;

namespace {

class MainMenus : public MailWindowTest
{
protected:
    void SetUp() override { m_window = startMain(0); }

    PictureBox *box(const char *name) const { return find<PictureBox>(m_window, u(name)); }
    Hotspot *hotspot(int i) const { return find<Hotspot>(m_window, indexed("LblZHU", i)); }
    Hotspot *item(int i) const { return find<Hotspot>(m_window, indexed("Lbl1J", i)); }
    Hotspot *subitem(int i) const { return find<Hotspot>(m_window, indexed("Lbl2J", i)); }
    PictureMenus &menus() const { return m_window->menus(); }
    // "Open" means the first-level box is visible; the state fields of `PictureMenus` are checked
    // apart from this.
    bool menuOpen() const { return box("Pic1J")->isVisible(); }
    bool submenuOpen() const { return box("Pic2J")->isVisible(); }
    // Points at a title and releases a button on it, as the student does.
    void openTitle(int i)
    {
        hover(hotspot(i));
        click(hotspot(i));
    }

    FrmMain *m_window = nullptr;
};

// ---- opening ----

struct TitleCase
{
    std::string name;
    int hotspot;
    // In every case the menu's box lies 23 pixels below the pressed picture, for example 2 to 25
    // for the title row and 30 to 53 for the tool bar.
    QPoint pressedAt;
    QPoint menuAt;
    const char *pressedPicture;
    const char *menuPicture;
    // This is the number of `Lbl1J` slots out of 16 that have a size; the rest are parked.
    int items;
};

class Titles : public MainMenus, public ::testing::WithParamInterface<TitleCase>
{};

TEST_P(Titles, OpenTheirMenuBelowThePressedButton)
{
    const TitleCase &c = GetParam();
    openTitle(c.hotspot);
    EXPECT_EQ(box("ImgMove")->pos(), c.pressedAt);
    EXPECT_EQ(box("ImgMove")->pictureName(), u(c.pressedPicture));
    EXPECT_TRUE(menuOpen());
    EXPECT_EQ(box("Pic1J")->pos(), c.menuAt);
    EXPECT_EQ(box("Pic1J")->pictureName(), u(c.menuPicture));
    EXPECT_EQ(menus().OpenMenu, c.hotspot);
    EXPECT_EQ(placedSlots(m_window, "Lbl1J", 16), c.items);
}

INSTANTIATE_TEST_SUITE_P(Cases, Titles,
                         ::testing::Values(TitleCase{"file", 1, {10, 2}, {10, 25}, "110199", "110100", 14},
                                           TitleCase{"help", 7, {343, 2}, {343, 25}, "110799", "110700", 9},
                                           // A drop arrow opens under the button on its left.
                                           TitleCase{"newMailList", 9, {10, 30}, {10, 53}, "110999", "110900", 16},
                                           TitleCase{
                                               "sendReceiveList", 17, {439, 30}, {439, 53}, "111799", "111700", 13}),
                         CaseName());

TEST_F(MainMenus, AnyButtonOpensAndASecondReleaseOpensAgain)
{
    // No hover comes first, so this checks that a release alone, with any button, opens the menu.
    click(hotspot(3), {2, 2}, Qt::RightButton);
    EXPECT_TRUE(menuOpen());
    hover(item(2));
    click(hotspot(3), {2, 2}, Qt::MiddleButton);
    EXPECT_TRUE(menuOpen());
    // The hover on item 2 drew a highlight in `Img1J`, and the middle-button release must clear
    // it.
    EXPECT_FALSE(box("Img1J")->hasPicture()) << "reopening clears the pointed item";
}

TEST_F(MainMenus, ItemsLieOnTheirPictureRowsWithAGapAfterEachGroup)
{
    openTitle(1); // "3213311"
    EXPECT_EQ(item(1)->geometry(), QRect(2, 2, 173, 24));
    EXPECT_EQ(item(3)->geometry(), QRect(2, 50, 173, 24));
    EXPECT_EQ(item(4)->geometry(), QRect(2, 76, 173, 24));
    // Group sizes 3,2,1,3,3,1,1 give 14 items and 6 gaps, so item 14 lies at 2 + 13 × 24 + 6 × 2 =
    // 326.
    EXPECT_EQ(item(14)->geometry(), QRect(2, 2 + 13 * 24 + 6 * 2, 173, 24));
    // The box ends 2 pixels below the last item: 326 + 24 + 2 = 352.
    EXPECT_EQ(item(14)->geometry().bottom() + 1 + 2, box("Pic1J")->height());
}

// ---- pointing and clicking ----

TEST(Hotspots, ADoubleClickClicksOnceButReleasesTwice)
{
    QWidget window;
    auto *spot = new Hotspot(&window, u("Lbl1J"), 3);
    spot->setGeometry(0, 0, 20, 20);
    QSignalSpy clicked(spot, &Hotspot::clicked);
    QSignalSpy released(spot, &Hotspot::released);
    QSignalSpy doubled(spot, &Hotspot::doubleClicked);
    // `doubleClick` sends two releases, and only the first press/release pair counts as a click.
    MailWindowTest::doubleClick(spot);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(released.count(), 2);
    EXPECT_EQ(doubled.count(), 1);
    // A right-button release still raises `released`, which menus use, but not `clicked`.
    MailWindowTest::click(spot, {2, 2}, Qt::RightButton);
    EXPECT_EQ(clicked.count(), 1) << "only the left button clicks";
    EXPECT_EQ(released.count(), 3);
}

TEST_F(MainMenus, PointingAnItemHighlightsIt)
{
    openTitle(2);
    hover(item(5));
    EXPECT_EQ(box("Img1J")->pictureName(), u("120205"));
    EXPECT_EQ(box("Img1J")->pos(), item(5)->pos());
}

TEST_F(MainMenus, ClickingAnOpenerOpensItsSubmenuBesideIt)
{
    openTitle(1);
    hover(item(2));
    click(item(2)); // 0102
    EXPECT_TRUE(submenuOpen());
    EXPECT_EQ(box("Pic2J")->pictureName(), u("110102"));
    EXPECT_EQ(box("Img1jBK")->pictureName(), u("120102"));
    EXPECT_EQ(box("Img1jBK")->pos(), item(2)->pos());
    // One pixel into the menu, level with the item.
    const QRect menu = box("Pic1J")->geometry();
    EXPECT_EQ(box("Pic2J")->pos(), QPoint(menu.right(), menu.top() + item(2)->y()));
    EXPECT_EQ(menus().MenuItem, 2);
    EXPECT_EQ(placedSlots(m_window, "Lbl2J", 22), 3);
    hover(subitem(2));
    EXPECT_EQ(box("Img2J")->pictureName(), u("510202"));
    EXPECT_EQ(box("Img2J")->pos(), subitem(2)->pos());
}

TEST_F(MainMenus, PointingAnotherItemHidesTheSubmenuButItsOpenerKeepsIt)
{
    openTitle(1);
    click(item(5)); // 0105
    hover(item(5));
    EXPECT_TRUE(submenuOpen());
    EXPECT_FALSE(box("Img1jBK")->hasPicture());
    hover(item(4));
    EXPECT_FALSE(submenuOpen());
    EXPECT_TRUE(menuOpen());
}

TEST_F(MainMenus, AnItemWithoutActionLeavesTheMenuOpen)
{
    openTitle(1);
    click(item(2)); // a submenu
    click(item(3)); // 0103: nothing
    EXPECT_TRUE(menuOpen());
    EXPECT_FALSE(box("Img1jBK")->hasPicture());
    EXPECT_EQ(menus().MenuItem, 3);
}

TEST_F(MainMenus, ReplyAndForwardNeedASelectedMail)
{
    // Releasing on an empty row of the sent slot selects nothing; the assertion stops the test if
    // a mail was already selected.
    m_window->PicShouJian_MouseUp(SentSlot, Qt::LeftButton, {2, 2}); // empty: nothing selected
    ASSERT_EQ(m_session.store.CurMail, NoMail);
    openTitle(6);
    // Items 5 to 7 of title 6 do nothing without a selection and leave the menu open.
    for (int slot : {5, 6, 7}) {
        click(item(slot));
        EXPECT_TRUE(menuOpen()) << "060" << slot;
    }
    click(m_window->PicShouJian[2]);
    openTitle(6);
    QString caption;
    // The handler must be registered before the click, because the compose window is modal and the
    // click returns only once it is closed.
    whenModal([&caption](QWidget *compose) { caption = compose->windowTitle(); });
    click(item(7)); // forward of the selected mail
    // This is checked here rather than in `TearDown`, so that `caption` has been set before it is
    // compared.
    expectModalSeen();
    EXPECT_EQ(caption, u("转发:来自太空的信号 - 邮件"));
    EXPECT_FALSE(menuOpen());
}

TEST_F(MainMenus, ViewItemsAndSendReceiveCloseTheMenus)
{
    openTitle(4);
    click(item(1)); // 0401
    EXPECT_FALSE(menuOpen());
    EXPECT_FALSE(box("ImgMove")->hasPicture());
    openTitle(5);
    click(item(1)); // 0501 opens its submenu
    ASSERT_TRUE(submenuOpen());
    click(subitem(1));
    EXPECT_FALSE(menuOpen());
    EXPECT_FALSE(submenuOpen());
}

TEST_F(MainMenus, ASecondLevelItemWithoutActionLeavesTheMenusOpen)
{
    openTitle(5);
    click(item(1));
    click(subitem(2));
    EXPECT_TRUE(submenuOpen());
}

class Reopening;

struct ReopeningCase
{
    std::string name;
    // Opens a menu once 文件 ▸ 打开 has been opened, pointed into and left.
    std::function<void(Reopening &)> open;
};

class Reopening : public MainMenus, public ::testing::WithParamInterface<ReopeningCase>
{
public:
    // `openTitle` is protected, so this public wrapper lets the lambdas in the instantiation below
    // call it.
    void openTitleAgain(int i) { openTitle(i); }
    void rightClickRow(int row)
    {
        // The hover comes first so that the row is the control under the pointer, as in
        // `TheRightButtonOnARowOpensTheContextMenuAtThePointer`.
        hover(m_window->PicShouJian[std::size_t(row)]);
        click(m_window->PicShouJian[std::size_t(row)], {100, 20}, Qt::RightButton);
    }
};

// The student opened 打开's submenu, pointed into it and moved onto the mail
// list; whatever opens next shows no highlight left from that menu.
TEST_P(Reopening, StartsWithoutAnyHighlight)
{
    openTitle(1);
    hover(item(2));
    click(item(2)); // 0102 opens its submenu
    hover(subitem(1));
    ASSERT_TRUE(box("Img1jBK")->hasPicture());
    ASSERT_TRUE(box("Img2J")->hasPicture());
    // Moving onto a list row closes the menus, but the later checks show whether their highlight
    // boxes still hold pictures.
    hover(m_window->PicShouJian[3]);
    ASSERT_FALSE(menuOpen());
    GetParam().open(*this);
    ASSERT_TRUE(menuOpen());
    EXPECT_FALSE(box("Img1J")->hasPicture());
    EXPECT_FALSE(box("Img1jBK")->hasPicture());
    EXPECT_FALSE(box("Img2J")->hasPicture());
    EXPECT_FALSE(submenuOpen());
}

INSTANTIATE_TEST_SUITE_P(Cases, Reopening,
                         ::testing::Values(ReopeningCase{"viewMenu", [](Reopening &m) { m.openTitleAgain(3); }},
                                           ReopeningCase{"sameMenu", [](Reopening &m) { m.openTitleAgain(1); }},
                                           ReopeningCase{"dropList", [](Reopening &m) { m.openTitleAgain(9); }},
                                           ReopeningCase{"contextMenu", [](Reopening &m) { m.rightClickRow(2); }}),
                         CaseName());

// Releasing the title again while its submenu is open opens the menu anew,
// without the submenu or its opener's highlight.
TEST_F(MainMenus, ReopeningTheOpenMenuClosesItsSubmenu)
{
    openTitle(1);
    click(item(2));
    ASSERT_TRUE(submenuOpen());
    click(hotspot(1));
    EXPECT_TRUE(menuOpen());
    EXPECT_FALSE(submenuOpen());
    EXPECT_FALSE(box("Img1jBK")->hasPicture());
}

// ---- closing by moving ----

TEST_F(MainMenus, MovingOverTheWindowsSurfacesClosesThem)
{
    // Each surface closes the menu, so the title is opened again before every hover.
    for (const char *surface : {"Picture1", "PicShouJian_3", "PicMingXI", "ImgBack"}) {
        openTitle(1);
        hover(find(m_window, u(surface)));
        EXPECT_FALSE(menuOpen()) << surface;
        EXPECT_FALSE(box("ImgMove")->hasPicture()) << surface;
    }
    openTitle(1);
    // A `QPlainTextEdit` takes mouse events in its viewport, so the hover goes there and not to
    // the editor itself.
    hover(find<QPlainTextEdit>(m_window, u("TxtNR"))->viewport());
    EXPECT_FALSE(menuOpen()) << "the body";
}

TEST_F(MainMenus, MovingOverTheirBoxesOrAFolderEntryKeepsThemOpen)
{
    openTitle(1);
    // The point is well inside the first-level box, below the title row.
    hover(box("Pic1J"), {1, 200});
    hover(hotspot(20));
    hover(hotspot(1));
    hover(find(m_window, u("blSJZT_2")));
    EXPECT_TRUE(menuOpen());
    EXPECT_EQ(box("ImgMove")->pictureName(), u("110199"));
}

TEST_F(MainMenus, MovingOntoAnotherTitleClosesWithoutOpeningIt)
{
    openTitle(1);
    hover(hotspot(2));
    EXPECT_FALSE(menuOpen());
    EXPECT_EQ(box("ImgMove")->pictureName(), u("110288"));
    EXPECT_EQ(box("ImgMove")->pos(), hotspot(2)->pos());
}

TEST_F(MainMenus, ADropArrowSharesItsButtonsHoverPicture)
{
    hover(hotspot(8));
    EXPECT_EQ(box("ImgMove")->pictureName(), u("110888"));
    hover(hotspot(9));
    EXPECT_EQ(box("ImgMove")->pictureName(), u("110888"));
    hover(hotspot(17));
    EXPECT_EQ(box("ImgMove")->pictureName(), u("111788"));
    // Pointing at drop arrow 17 puts the shared picture at its button 16's position, not at the
    // arrow's own.
    EXPECT_EQ(box("ImgMove")->pos(), hotspot(16)->pos());
    hover(hotspot(16));
    EXPECT_EQ(box("ImgMove")->pictureName(), u("111788"));
    hover(hotspot(25));
    EXPECT_EQ(box("ImgMove")->pictureName(), u("111788")) << "folder entries show nothing";
}

// ---- the context menu ----

TEST_F(MainMenus, TheRightButtonOnARowOpensTheContextMenuAtThePointer)
{
    click(m_window->PicShouJian[1], {100, 20}, Qt::RightButton);
    EXPECT_EQ(m_session.store.CurMail, 1);
    EXPECT_TRUE(menuOpen());
    // The right-click menu uses 50 as its `OpenMenu`, apart from the title numbers 1 to 17 used
    // above.
    EXPECT_EQ(menus().OpenMenu, 50);
    EXPECT_EQ(box("Pic1J")->pictureName(), u("115000"));
    // List box (173, 106) + row (0, 34) + pointer (100, 20) - 6.
    EXPECT_EQ(box("Pic1J")->pos(), QPoint(267, 154));
    // Groups 2,3,3,3,2,1 also give 14 items, so item 3 lies at 2 + 2 × 24 + 2 = 52 after one gap.
    EXPECT_EQ(item(3)->geometry(), QRect(2, 52, 173, 24)); // "233321"
    EXPECT_EQ(item(14)->height(), 24);
    // Slot 15 has zero height because this menu has only 14 items.
    EXPECT_EQ(item(15)->height(), 0);
}

TEST_F(MainMenus, TheContextMenuKeepsOffTheWindowsBottom)
{
    click(m_window->PicShouJian[5], {100, 30}, Qt::RightButton);
    // The menu's bottom is held at 547 instead of following a row that low; the x still follows
    // the pointer, at 267.
    EXPECT_EQ(box("Pic1J")->geometry().bottom() + 1, 553 - 6);
    EXPECT_EQ(box("Pic1J")->x(), 173 + 100 - 6);
}

TEST_F(MainMenus, OnARowsLabelThePointerCountsFromTheLabel)
{
    click(find(m_window, u("blSJFjr_1")), {10, 5}, Qt::RightButton);
    // This gives (177, 139): the pointer's offset inside the label is used as if the label began
    // at its row's corner.
    EXPECT_EQ(box("Pic1J")->pos(), QPoint(173 + 0 + 10 - 6, 106 + 34 + 5 - 6));
}

TEST_F(MainMenus, ContextSubmenusShareTheMenuBarsHighlightsAndLiftOffTheBottom)
{
    click(m_window->PicShouJian[5], {100, 30}, Qt::RightButton);
    // This item opens a submenu, which is checked against highlight pictures shared with the menu
    // bar.
    click(item(6)); // 5006, the same items as 0603
    ASSERT_TRUE(submenuOpen());
    EXPECT_EQ(box("Pic2J")->pictureName(), u("115006"));
    // The submenu is lifted to the same bottom limit of 547 as its menu.
    EXPECT_EQ(box("Pic2J")->geometry().bottom() + 1, 553 - 6);
    hover(subitem(1));
    EXPECT_EQ(box("Img2J")->pictureName(), u("560301"));
}

TEST_F(MainMenus, OpeningFromTheContextMenuNeedsNoMailToClose)
{
    click(m_window->PicShouJian[2], {100, 20}, Qt::RightButton);
    // The selection is cleared after the menu opens, so item 1 must close the menu without relying
    // on a selected mail.
    m_session.store.CurMail = NoMail;
    click(item(1)); // 5001
    EXPECT_FALSE(menuOpen());
}

} // namespace
