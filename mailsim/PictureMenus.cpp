/*
 * Runs one window's two-level picture menus: a first-level box Pic1J and a submenu box Pic2J. Each
 * box is a picture with invisible Hotspot slots laid over its rows, plus highlight pictures that
 * are moved to the slot being pointed at. Opening a menu loads its picture, clears the highlights,
 * parks every slot and lays out the slots the menu's layout row describes, recording each slot's
 * top in twips. A click on a first-level slot stores MenuItem and, when its code opens a submenu,
 * places Pic2J level with that slot and lays out its slots from the opener code. Clicks are
 * reported by signal, and the window carries out the action.
 */
#include "mailsim/PictureMenus.h"

#include "mailsim/Hotspot.h"

namespace mailsim {

namespace g = geometry;

namespace {
// Parked slots lie outside their box with no size: they can be neither
// seen, pointed at nor clicked.
constexpr int ParkedTwips = -100;
// Before each layout, slots from 2 onwards are moved to this x with this width, keeping their y
// and height, so any slot the pattern does not place sits left of the box.
constexpr int ParkedLeftTwips = -60;
constexpr int ParkedWidthTwips = 30;
// The boxes' back colour, under any part their picture leaves open.
constexpr quint32 MenuBackColour = 0xF9D9C3;

// Object names come in as char literals, so this turns them into QString.
QString latin1(const char *text)
{
    return QLatin1StringView(text).toString();
}
} // namespace

PictureMenus::PictureMenus(QWidget *container, const MenuWindowTables &tables, const PictureSource &pictures,
                           Scale scale)
    : QObject(container)
    , m_container(container)
    , m_tables(tables)
    , m_scale(scale)
{
    // Both boxes are children of the container, start hidden and share the menu back colour.
    const auto makeBox = [&](const char *name) {
        auto *box = new PictureBox(pictures, container, latin1(name));
        box->setBackColour(MenuBackColour);
        box->hide();
        return box;
    };
    Pic1J = makeBox("Pic1J");
    Pic2J = makeBox("Pic2J");
    // The highlights lie under the slots, so a highlighted row still
    // reaches its slot.
    Img1jBK = new PictureBox(pictures, Pic1J, QStringLiteral("Img1jBK"));
    // Img1J is created after Img1jBK, so it stacks above it: the pointer highlight paints over the
    // clicked-item mark when both sit on one row.
    Img1J = new PictureBox(pictures, Pic1J, QStringLiteral("Img1J"));
    Img2J = new PictureBox(pictures, Pic2J, QStringLiteral("Img2J"));
    // The loops start at 1, so entry 0 stays null. Each slot's signals go to handlers that
    // range-check the slot number they receive.
    for (int i = 1; i < int(Lbl1J.size()); ++i) {
        Lbl1J[std::size_t(i)] = new Hotspot(Pic1J, QStringLiteral("Lbl1J"), i);
        connect(Lbl1J[std::size_t(i)], &Hotspot::moved, this, &PictureMenus::Lbl1J_MouseMove);
        connect(Lbl1J[std::size_t(i)], &Hotspot::clicked, this, &PictureMenus::Lbl1J_Click);
    }
    for (int i = 1; i < int(Lbl2J.size()); ++i) {
        Lbl2J[std::size_t(i)] = new Hotspot(Pic2J, QStringLiteral("Lbl2J"), i);
        connect(Lbl2J[std::size_t(i)], &Hotspot::moved, this, &PictureMenus::Lbl2J_MouseMove);
        connect(Lbl2J[std::size_t(i)], &Hotspot::clicked, this, &PictureMenus::Lbl2J_Click);
    }
    // All slots start parked, so nothing can be pointed at or clicked before a menu opens.
    park(Lbl1J, m_tops1);
    park(Lbl2J, m_tops2);
}

void PictureMenus::openMenu(int menu, QPoint topLeft)
{
    Pic1J->setPicture(g::menuPicture(m_tables.pictures, menu));
    Pic1J->move(topLeft);
    // OpenMenu must be set before Tool1JCSH, which looks up the layout row by it, and before any
    // item code is built from it.
    OpenMenu = menu;
    clearHighlights();
    Tool1JCSH();
    Pic1J->show();
    // Pic2J is raised after Pic1J so that a submenu always stays above the first-level box.
    Pic1J->raise();
    Pic2J->raise();
}

void PictureMenus::openContextMenu(int menu, const g::MenuLayoutRow &row, QPoint pointer)
{
    park(Lbl1J, m_tops1);
    Tool1JTop(row.pattern(), row.dWith, g::dHeight, g::dLeft, g::dTop, g::dJianju);
    OpenMenu = menu;
    clearHighlights();
    // The picture is set before placing the box because contextMenuPlace needs Pic1J's height,
    // which AutoSize takes from the picture.
    Pic1J->setPicture(g::menuPicture(m_tables.pictures, menu));
    // Pointer and heights are converted to scaled twips for placement, and the result is converted
    // back to pixels for move.
    const QPointF place =
        contextMenuPlace(QPointF(fromPixelsX(pointer.x(), m_scale), fromPixelsY(pointer.y(), m_scale)),
                         fromPixelsY(Pic1J->height(), m_scale), fromPixelsY(m_container->height(), m_scale), m_scale);
    Pic1J->move(toPixelsX(place.x(), m_scale), toPixelsY(place.y(), m_scale));
    Pic1J->show();
    Pic1J->raise();
    Pic2J->raise();
}

void PictureMenus::closeBoxes()
{
    Pic1J->hide();
    Pic2J->hide();
}

// Closed boxes keep their highlights' pictures: a menu that opens starts
// with no row marked and without the submenu of the menu before.
void PictureMenus::clearHighlights()
{
    Img1J->clearPicture();
    Img1jBK->clearPicture();
    Img2J->clearPicture();
    // Hiding Pic2J closes the submenu of the previous menu.
    Pic2J->hide();
}

bool PictureMenus::isOpen() const
{
    return Pic1J->isVisible() || Pic2J->isVisible();
}

// Parked slots get zero size at -100 twips on both axes, and their recorded tops become -100 as
// well.
template <std::size_t N> void PictureMenus::park(std::array<Hotspot *, N> &items, std::array<double, N> &tops)
{
    for (std::size_t i = 1; i < N; ++i) {
        items[i]->setGeometry(g::wholePixels(ParkedTwips), g::wholePixels(ParkedTwips), 0, 0);
        tops[i] = ParkedTwips;
    }
}

template <std::size_t N>
void PictureMenus::place(std::array<Hotspot *, N> &items, std::array<double, N> &tops, QStringView pattern,
                         int itemWidth, int itemHeight, int left, int top, int gap)
{
    for (std::size_t i = 2; i < N; ++i)
        items[i]->setGeometry(toPixelsX(ParkedLeftTwips * m_scale.x, m_scale), items[i]->y(),
                              toPixelsX(ParkedWidthTwips * m_scale.x, m_scale), items[i]->height());
    // Asks for at most N-1 slots. placed[i] goes to slot i+1, so the first placed item becomes
    // slot 1, and slots beyond placed.size() keep the position they had before.
    const QList<g::ItemSlot> placed =
        g::layoutSlots(pattern, itemWidth, itemHeight, left, top, gap, int(N) - 1, m_scale.x, m_scale.y);
    for (qsizetype i = 0; i < placed.size(); ++i) {
        const g::ItemSlot &slot = placed.at(i);
        const std::size_t at = std::size_t(i) + 1;
        items[at]->setGeometry(toPixels({slot.left, slot.top, slot.width, slot.height}, m_scale));
        // Tops are kept in scaled twips for submenuPlace, which opens a submenu level with the
        // clicked slot.
        tops[at] = slot.top;
    }
}

void PictureMenus::Tool1JCSH()
{
    // Parking first stops slots from a previous menu lingering when the new row has fewer items or
    // no row at all.
    park(Lbl1J, m_tops1);
    if (const g::MenuLayoutRow *row = g::findFirstLevel(m_tables.firstLevel, OpenMenu))
        Tool1JTop(row->pattern(), row->dWith, g::dHeight, g::dLeft, g::dTop, g::dJianju);
}

void PictureMenus::Tool2JCSH()
{
    // Clears any sub-item highlight left from the previous submenu.
    Img2J->clearPicture();
    park(Lbl2J, m_tops2);
    // The opener code comes from OpenMenu and MenuItem, so MenuItem must already hold the clicked
    // slot; Lbl1J_Click sets it before calling this.
    if (const g::MenuLayoutRow *row = g::findSecondLevel(m_tables.secondLevel, openerCode()))
        Tool2JTop(row->pattern(), row->dWith, g::dHeight, g::dLeft, g::dTop, g::dJianju);
}

void PictureMenus::Tool1JTop(QStringView pattern, int itemWidth, int itemHeight, int left, int top, int gap)
{
    place(Lbl1J, m_tops1, pattern, itemWidth, itemHeight, left, top, gap);
}

void PictureMenus::Tool2JTop(QStringView pattern, int itemWidth, int itemHeight, int left, int top, int gap)
{
    place(Lbl2J, m_tops2, pattern, itemWidth, itemHeight, left, top, gap);
}

void PictureMenus::moveTo(PictureBox *image, Hotspot *slot)
{
    // Each highlight and the slots it marks share one parent box, so the slot's position is
    // already in the highlight's coordinates.
    image->move(slot->pos());
}

QString PictureMenus::openerCode() const
{
    // This is the code of the first-level item clicked last, which the submenu's highlights and
    // clicks are keyed by.
    return g::itemCode(OpenMenu, MenuItem);
}

void PictureMenus::Lbl1J_MouseMove(int slot)
{
    if (slot < 1 || slot >= int(Lbl1J.size()))
        return;
    moveTo(Img1J, Lbl1J[std::size_t(slot)]);
    Img1J->setPicture(g::itemHighlightPicture(m_tables.pictures, g::itemCode(OpenMenu, slot)));
    // Any move over a first-level slot drops the clicked-item mark.
    Img1jBK->clearPicture();
    // Pointing at the item whose submenu is open keeps the submenu.
    if (slot != MenuItem)
        Pic2J->hide();
}

void PictureMenus::Lbl1J_Click(int slot)
{
    if (slot < 1 || slot >= int(Lbl1J.size()))
        return;
    // MenuItem is stored before anything reads openerCode, and before m_tops1 is indexed by it
    // below.
    MenuItem = slot;
    const QString code = g::itemCode(OpenMenu, slot);
    // The mark is cleared first, so clicking an item without a submenu leaves no mark from an
    // earlier item.
    Img1jBK->clearPicture();
    if (g::opensSubmenu(m_tables.submenuCodes, code)) {
        moveTo(Img1jBK, Lbl1J[std::size_t(slot)]);
        Img1jBK->setPicture(g::itemHighlightPicture(m_tables.pictures, code));
        // Pic2J's picture is set before placement because submenuPlace uses the height the picture
        // gives it.
        Pic2J->setPicture(g::submenuPicture(m_tables.pictures, code));
        const ScaledRect menuBox{fromPixelsX(Pic1J->x(), m_scale), fromPixelsY(Pic1J->y(), m_scale),
                                 fromPixelsX(Pic1J->width(), m_scale), fromPixelsY(Pic1J->height(), m_scale)};
        // The submenu's top follows the clicked slot's recorded top. Windows with liftSubmenus
        // keep the submenu above the container's bottom edge.
        const QPointF place =
            submenuPlace(menuBox, m_tops1[std::size_t(MenuItem)], fromPixelsY(Pic2J->height(), m_scale),
                         m_tables.liftSubmenus, fromPixelsY(m_container->height(), m_scale), m_scale);
        Pic2J->move(toPixelsX(place.x(), m_scale), toPixelsY(place.y(), m_scale));
        Tool2JCSH();
        Pic2J->show();
        Pic2J->raise();
    }
    // Emitted for every valid click, after any submenu is already shown.
    emit itemClicked(code);
}

void PictureMenus::Lbl2J_MouseMove(int slot)
{
    if (slot < 1 || slot >= int(Lbl2J.size()))
        return;
    moveTo(Img2J, Lbl2J[std::size_t(slot)]);
    // The sub-item highlight picture is named from the opener code and the slot.
    Img2J->setPicture(g::subitemHighlightPicture(m_tables.pictures, openerCode(), slot));
}

void PictureMenus::Lbl2J_Click(int slot)
{
    if (slot < 1 || slot >= int(Lbl2J.size()))
        return;
    // The opener code is sent along so the window can look the item up with mainSubitemAction.
    emit subitemClicked(openerCode(), slot);
}

} // namespace mailsim
