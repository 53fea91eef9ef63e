#pragma once

#include "mailsim/PictureBox.h"
#include "mailsim/WindowLayout.h"
#include "mailsim/geometry/MenuTables.h"
#include "mailsim/geometry/PictureNames.h"

#include <QObject>
#include <QPoint>
#include <QString>

#include <array>
#include <span>

namespace mailsim {

class Hotspot;

// What differs between the windows that carry picture menus.
struct MenuWindowTables
{
    geometry::MenuPictureRules pictures;
    std::span<const geometry::FirstLevelRow> firstLevel;
    std::span<const geometry::SecondLevelRow> secondLevel;
    // Item codes whose click opens a submenu, each followed by "-".
    const char *submenuCodes;
    // The main window keeps a submenu off its bottom edge.
    bool liftSubmenus;
};

// The picture-menu engine of one window: the menu box with its item slots
// and highlights, the submenu box with its own, and the window's state of
// which menu and item were opened last. An open menu is a picture; its
// items are invisible slots over the picture's rows; pointing at an item
// shows its highlight; a click opens its submenu or reports the item code
// to the window, which carries out the item's action.
class PictureMenus : public QObject
{
    Q_OBJECT
public:
    // The boxes are made children of `container` and stay above its other
    // children.
    PictureMenus(QWidget *container, const MenuWindowTables &tables, const PictureSource &pictures, Scale scale);

    // Opens menu `menu` (a title or drop list) with the box's top-left
    // corner at `topLeft` in the container: loads its picture, clears every
    // highlight and closes a submenu, lays out its items and shows it.
    // Opening the menu that is open opens it again.
    void openMenu(int menu, QPoint topLeft);
    // Opens the context menu `menu` laid out by `row`, its corner 90 twips
    // up and left of `pointer` (container pixels), lifted off the bottom.
    void openContextMenu(int menu, const geometry::MenuLayoutRow &row, QPoint pointer);
    // Closes both boxes; the state and the highlights' pictures stay.
    void closeBoxes();
    bool isOpen() const;

    // Lay out the slots of OpenMenu's row, or of the submenu of
    // OpenMenu and MenuItem; a number or code without a row parks them all.
    void Tool1JCSH();
    void Tool2JCSH();
    // Lay out the slots of a menu: `pattern` its groups of items, each item
    // `itemWidth` by `itemHeight`, the first at `left`, `top`, a `gap`
    // between groups; all in twips.
    void Tool1JTop(QStringView pattern, int itemWidth, int itemHeight, int left, int top, int gap);
    void Tool2JTop(QStringView pattern, int itemWidth, int itemHeight, int left, int top, int gap);

    void Lbl1J_MouseMove(int slot);
    void Lbl1J_Click(int slot);
    void Lbl2J_MouseMove(int slot);
    void Lbl2J_Click(int slot);

    // Menu state of the window.
    int OpenMenu = 0;
    int MenuItem = 0;

    PictureBox *Pic1J = nullptr;
    PictureBox *Img1jBK = nullptr;
    PictureBox *Img1J = nullptr;
    PictureBox *Pic2J = nullptr;
    PictureBox *Img2J = nullptr;
    // Slots 1 to 16 and 1 to 22; entry 0 stays empty.
    std::array<Hotspot *, geometry::FirstLevelSlots + 1> Lbl1J{};
    std::array<Hotspot *, geometry::SecondLevelSlots + 1> Lbl2J{};

signals:
    // A first-level item was clicked (after its submenu, if any, opened).
    void itemClicked(const QString &code);
    // A second-level item was clicked under the item `opener`.
    void subitemClicked(const QString &opener, int slot);

private:
    template <std::size_t N> void park(std::array<Hotspot *, N> &items, std::array<double, N> &tops);
    template <std::size_t N>
    void place(std::array<Hotspot *, N> &items, std::array<double, N> &tops, QStringView pattern, int itemWidth,
               int itemHeight, int left, int top, int gap);
    void clearHighlights();
    void moveTo(PictureBox *image, Hotspot *slot);
    QString openerCode() const;

    QWidget *m_container;
    MenuWindowTables m_tables;
    Scale m_scale;
    // Slot tops as laid out, in scaled twips: submenus open level with them.
    std::array<double, geometry::FirstLevelSlots + 1> m_tops1{};
    std::array<double, geometry::SecondLevelSlots + 1> m_tops2{};
};

} // namespace mailsim
