/*
 * Paints drop-down menus as images. renderMenu fills a white image sized from the spec's layout
 * row, then draws the gutter strip, its separator line, the frame and a rule in each gap between
 * item groups, and then each item through drawItem, with at most one slot lit. renderItemHighlight
 * crops one lit item out of a whole rendered menu, so the highlight matches the menu pixel for
 * pixel. The four spec builders fill a MenuSpec from the main, compose or reading window's layout
 * rows, and a spec keeps its default row when no row is found. Missing labels and titles are
 * reported through noteProblem and left undrawn.
 */
#include "data/mailgen/MenuArt.h"

#include "data/mailgen/MailLook.h"

#include <QPainter>

namespace mailart {

namespace geo = mailsim::geometry;

namespace {
const QColor Frame(128, 140, 160);
const QColor LitDisabled(190, 204, 228);
constexpr int GutterWidth = 24;
constexpr int LabelIndent = 28;
constexpr int ArrowSpace = 16;

// Draws a three-point antialiased tick centred in the gutter. save and restore keep the pen and
// hint changes from reaching later drawing.
void drawTick(QPainter &p, const QRect &gutter, const QColor &colour)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(colour, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF c = QRectF(gutter).center();
    p.drawPolyline(QList<QPointF>{c + QPointF(-4, 0), c + QPointF(-1, 3), c + QPointF(4, -3.5)});
    p.restore();
}

void drawDot(QPainter &p, const QRect &gutter, const QColor &colour)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QRectF(gutter).center(), 3, 3);
    p.restore();
}

// Builds a solid right-pointing triangle from four vertical lines, each one pixel shorter at both
// ends: column 0 spans y-3 to y+3, which is 7 pixels, and column 3 covers only y. Antialiasing is
// off so the lines stay crisp.
void drawSubmenuArrow(QPainter &p, const QRect &item, const QColor &colour)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(colour);
    const int x = item.right() - 10;
    const int y = item.center().y();
    for (int col = 0; col < 4; ++col)
        p.drawLine(x + col, y - 3 + col, x + col, y + 3 - col);
    p.restore();
}

// A non-empty opener marks a submenu spec, whose items are looked up by opener name; top-level
// items are looked up by menu number and slot.
const MenuLabel *labelOf(const MenuSpec &spec, const MenuLabels &labels, int slot)
{
    if (spec.opener.isEmpty())
        return labels.item(spec.family, spec.menu, slot);
    return labels.subitem(spec.family, spec.opener, slot);
}

// Names the owner by its two-digit menu number or by its opener, then adds the family and the
// 1-based slot, for problem notes.
QString describe(const MenuSpec &spec, int slot)
{
    const QString owner = spec.opener.isEmpty() ? QStringLiteral("menu %1").arg(geo::twoDigits(spec.menu))
                                                : QStringLiteral("submenu %1").arg(spec.opener);
    return QStringLiteral("%1 (%2), item %3")
        .arg(owner, spec.family == MenuFamily::Main ? QStringLiteral("main") : QStringLiteral("message"))
        .arg(slot);
}

// Slots are 1-based. An item without a label is noted and skipped, so it shows only the
// background, even when it is the lit slot.
void drawItem(QPainter &p, const MenuSpec &spec, const MenuLabels &labels, int slot, const QRect &item, bool lit)
{
    const MenuLabel *label = labelOf(spec, labels, slot);
    if (!label) {
        noteProblem(describe(spec, slot) + QStringLiteral(" has no label"));
        return;
    }
    if (lit)
        p.fillRect(item, colours::MenuHighlight);
    // On the highlight the ink is white, or a lighter tone if the item is disabled. Otherwise it
    // is the normal or the disabled text colour.
    const QColor ink = lit ? (label->disabled ? LitDisabled : QColor(Qt::white))
                           : (label->disabled ? colours::Disabled : colours::Text);
    const QRect gutter(item.left(), item.top(), GutterWidth, item.height());
    if (label->checked)
        drawTick(p, gutter, ink);
    if (label->chosen)
        drawDot(p, gutter, ink);

    // Only top-level items can show a submenu arrow, and only when their item code is in the
    // spec's submenu code list.
    const bool opens = spec.opener.isEmpty() && geo::opensSubmenu(spec.submenuCodes, geo::itemCode(spec.menu, slot));
    const QFont font = uiFont(12);
    const int right = item.right() - ArrowSpace;
    int labelRight = right;
    if (!label->shortcut.isEmpty()) {
        const int shortcutWidth = textWidth(label->shortcut, font);
        drawText(p, QRect(right - shortcutWidth, item.top(), shortcutWidth, item.height()),
                 Qt::AlignRight | Qt::AlignVCenter, label->shortcut, font, ink);
        // The label stops 12 px before the shortcut. For example, if the item's right edge is 200,
        // then right is 184, a 40 px shortcut starts at 144, and the label ends at 132.
        labelRight = right - shortcutWidth - 12;
    }
    drawText(p, QRect(item.left() + LabelIndent, item.top(), labelRight - item.left() - LabelIndent, item.height()),
             Qt::AlignLeft | Qt::AlignVCenter, label->text, font, ink);
    if (opens)
        drawSubmenuArrow(p, item, ink);
}
} // namespace

QImage renderMenu(const MenuSpec &spec, const MenuLabels &labels, int litSlot)
{
    const QSize size = geo::menuPictureSize(spec.row, spec.slotCount);
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing, true);

    // These are the item rectangles in image pixels, in slot order, so index i holds slot i + 1.
    const QList<QRect> items = geo::itemRectsPixels(spec.row, spec.slotCount);
    // The gutter runs down the whole box, beside every item.
    p.fillRect(QRect(1, 1, GutterWidth + 1, size.height() - 2), colours::MenuGutter);
    p.fillRect(QRect(GutterWidth + 2, 1, 1, size.height() - 2), colours::Separator);
    p.setPen(Frame);
    p.drawRect(QRect(0, 0, size.width() - 1, size.height() - 1));

    // A line in the first row of each gap between groups.
    for (int i = 0; i + 1 < items.size(); ++i) {
        // A gap exists when the next item's top lies below the pixel just under this item. For
        // example, a bottom of 40 and a next top of 49 put the rule at y 41.
        if (items.at(i + 1).top() > items.at(i).bottom() + 1)
            p.fillRect(QRect(LabelIndent, items.at(i).bottom() + 1, size.width() - LabelIndent - 3, 1),
                       colours::Separator);
    }
    // If litSlot is 0 or outside 1 to the number of items, no item is lit.
    for (int i = 0; i < items.size(); ++i)
        drawItem(p, spec, labels, i + 1, items.at(i), i + 1 == litSlot);
    return image;
}

QImage renderItemHighlight(const MenuSpec &spec, const MenuLabels &labels, int slot)
{
    const QList<QRect> items = geo::itemRectsPixels(spec.row, spec.slotCount);
    // An out-of-range slot gives a null image.
    if (slot < 1 || slot > items.size())
        return {};
    return renderMenu(spec, labels, slot).copy(items.at(slot - 1));
}

// The frame is drawn first, so a menu without a title still shows an empty button.
void drawMenuTitle(QPainter &p, const QRect &box, const MenuLabels &labels, MenuFamily family, int menu,
                   ButtonLook look)
{
    drawButtonFrame(p, box, look);
    const MenuLabel *title = labels.title(family, menu);
    if (!title) {
        noteProblem(QStringLiteral("%1 menu %2 has no title")
                        .arg(family == MenuFamily::Main ? QStringLiteral("main") : QStringLiteral("message"))
                        .arg(menu));
        return;
    }
    drawText(p, box, Qt::AlignCenter, title->text, uiFont(12), colours::Text);
}

MenuSpec mainMenuSpec(int menu)
{
    MenuSpec spec;
    spec.family = MenuFamily::Main;
    if (const geo::MenuLayoutRow *row = geo::findFirstLevel(geo::frmmain::firstLevelRows(), menu))
        spec.row = *row;
    spec.menu = menu;
    spec.submenuCodes = geo::frmmain::SubmenuCodes;
    return spec;
}

MenuSpec mainSubmenuSpec(const QString &opener)
{
    MenuSpec spec;
    spec.family = MenuFamily::Main;
    spec.slotCount = geo::SecondLevelSlots;
    if (const geo::MenuLayoutRow *row = geo::findSecondLevel(geo::frmmain::secondLevelRows(), opener))
        spec.row = *row;
    // A context opener shows the items of its menu-bar twin, whose
    // highlights it borrows.
    spec.opener = geo::frmmain::subitemOpener(opener);
    return spec;
}

MenuSpec messageMenuSpec(int menu)
{
    MenuSpec spec;
    spec.family = MenuFamily::Message;
    // The compose window's rows are searched before the reading window's, so a menu number found
    // in both takes the compose row.
    const geo::MenuLayoutRow *row = geo::findFirstLevel(geo::frmnew::firstLevelRows(), menu);
    if (!row)
        row = geo::findFirstLevel(geo::frmopen::firstLevelRows(), menu);
    if (row)
        spec.row = *row;
    spec.menu = menu;
    // The compose window's list holds the reading window's codes too.
    spec.submenuCodes = geo::frmnew::SubmenuCodes;
    return spec;
}

MenuSpec messageSubmenuSpec(const QString &opener)
{
    MenuSpec spec;
    spec.family = MenuFamily::Message;
    spec.slotCount = geo::SecondLevelSlots;
    // The reading window's submenus are searched first, then the submenus that exist only as
    // pictures.
    const geo::MenuLayoutRow *row = geo::findSecondLevel(geo::frmopen::secondLevelRows(), opener);
    if (!row)
        row = geo::findSecondLevel(geo::pictureOnlySubmenus(), opener);
    if (row)
        spec.row = *row;
    spec.opener = opener;
    return spec;
}

} // namespace mailart
