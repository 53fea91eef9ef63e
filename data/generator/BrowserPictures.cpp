/*
 * Paints the browser's chrome pictures with QPainter and writes them to files: the toolbar pieces,
 * a hover picture per toolbar button, a raised Go button, the status bar pieces and an icon.
 * buildTable builds the table once; each PictureRow holds a name, a size from browsim's layout
 * constants, a painter and, where needed, the texts drawn on it. Hover and Go pictures are painted
 * in toolbar coordinates shifted by their hotspot's corner: they repaint the bar background there
 * and draw the button raised, so they line up when laid over the toolbar. writeBrowserPictures
 * encodes each row and saves it through QSaveFile, collecting errors instead of stopping at the
 * first.
 */
#include "data/generator/BrowserPictures.h"

#include "browsim/BrowserLayout.h"
#include "platform/text/Utf8.h"

#include <QDir>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>

#include <array>
#include <cmath>

namespace datagen {

namespace {
using browsim::hotspotRect;
using browsim::hoverSize;

// Labels drawn on the toolbar and the status bar.
const char *const AddressLabel = "地址(D)";
const char *const GoLabel = "转到";
const char *const LinksLabel = "链接";
const char *const ZoneLabel = "Internet";

// Every label and drop arrow is drawn in Ink.
const QColor Ink(0x20, 0x20, 0x20);
const QColor BarTop(0xF8, 0xFA, 0xFD);
const QColor BarBottom(0xDF, 0xE6, 0xEF);
const QColor AddressRow(0xEC, 0xF0, 0xF6);
const QColor FieldEdge(0x7F, 0x9D, 0xB9);
const QColor StatusTop(0xF2, 0xF2, 0xF2);
const QColor StatusBottom(0xE2, 0xE4, 0xE8);
const QColor Green(0x2E, 0x9E, 0x48);
const QColor Blue(0x2F, 0x6E, 0xB5);

// Rows of the toolbar picture.
constexpr qreal ButtonRowHeight = 44;
// The field spans rows 45 through 63 inclusive, which is why fills use FieldBottom - FieldTop + 1
// = 19 pixels of height.
constexpr qreal FieldTop = 45;    // the address field's top edge
constexpr qreal FieldBottom = 63; // and its bottom edge

// ---- backgrounds ----

// The toolbar's background across `width` pixels, the address row below.
void paintBar(QPainter &p, qreal width)
{
    // The gradient covers only the button row.
    QLinearGradient buttons(0, 0, 0, ButtonRowHeight);
    buttons.setColorAt(0, BarTop);
    buttons.setColorAt(1, BarBottom);
    p.fillRect(QRectF(0, 0, width, ButtonRowHeight), buttons);
    // A one-pixel line on the button row's last pixel row, y 43, separates the buttons from the
    // address row.
    p.fillRect(QRectF(0, ButtonRowHeight - 1, width, 1), QColor(0xC4, 0xCF, 0xDC));
    // The address row fills from y 44 down to 64, the toolbar height these painters assume.
    p.fillRect(QRectF(0, ButtonRowHeight, width, 64 - ButtonRowHeight), AddressRow);
}

// The white address field between two x positions; an open end has no edge.
void paintField(QPainter &p, qreal left, qreal right, bool leftEdge, bool rightEdge)
{
    // The white fill covers the edge rows too. Top and bottom edges are always drawn, and side
    // edges only on request, so the left piece, filler and right piece join into one field.
    p.fillRect(QRectF(left, FieldTop, right - left, FieldBottom - FieldTop + 1), Qt::white);
    p.fillRect(QRectF(left, FieldTop, right - left, 1), FieldEdge);
    p.fillRect(QRectF(left, FieldBottom, right - left, 1), FieldEdge);
    if (leftEdge)
        p.fillRect(QRectF(left, FieldTop, 1, FieldBottom - FieldTop + 1), FieldEdge);
    if (rightEdge)
        p.fillRect(QRectF(right - 1, FieldTop, 1, FieldBottom - FieldTop + 1), FieldEdge);
}

void paintStatusBar(QPainter &p, const QSize &size)
{
    QLinearGradient fill(0, 0, 0, size.height());
    fill.setColorAt(0, StatusTop);
    fill.setColorAt(1, StatusBottom);
    // The gradient runs over the whole height, then a one-pixel line marks the top edge.
    p.fillRect(QRectF(0, 0, size.width(), size.height()), fill);
    p.fillRect(QRectF(0, 0, size.width(), 1), QColor(0xB8, 0xBE, 0xC6));
}

// A raised button face: the look a toolbar button takes under the pointer.
void paintRaised(QPainter &p, const QRectF &box)
{
    QLinearGradient face(box.topLeft(), box.bottomLeft());
    face.setColorAt(0, Qt::white);
    face.setColorAt(1, QColor(0xD6, 0xE6, 0xF7));
    p.setPen(QPen(QColor(0x6E, 0x9B, 0xCE), 1));
    p.setBrush(face);
    // Inset by half a pixel so the one-pixel pen lies on pixel centres inside the box.
    p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
}

void drawLabel(QPainter &p, const QRectF &box, const char *text, Qt::Alignment align = Qt::AlignCenter)
{
    p.setPen(Ink);
    p.setFont(pictureFont(12));
    p.drawText(box, align, u(text));
}

// A small down arrow: the button opens a list.
void drawDropArrow(QPainter &p, const QPointF &centre)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Ink);
    // A triangle 6 pixels wide and 3 high, pointing down and centred on the given point.
    p.drawPolygon(QPolygonF{centre + QPointF(-3, -1.5), centre + QPointF(3, -1.5), centre + QPointF(0, 1.5)});
}

// ---- the button glyphs, each in a 24 x 24 box ----

void arrowDisc(QPainter &p, const QRectF &box, bool left)
{
    QLinearGradient disc(box.topLeft(), box.bottomLeft());
    disc.setColorAt(0, Green.lighter(135));
    disc.setColorAt(1, Green.darker(110));
    p.setPen(QPen(Green.darker(140), 1));
    p.setBrush(disc);
    p.drawEllipse(box.adjusted(1, 1, -1, -1));
    const QPointF c = box.center();
    // s mirrors every x offset: -1 makes the arrow point left for Back, 1 right for Forward.
    const qreal s = left ? -1 : 1;
    // The tip is 7 from the centre, the head reaches back to x 1 with a half-height of 6, and the
    // shaft runs to -6 with a half-height of 2.5.
    QPolygonF arrow{c + QPointF(s * 7, 0),     c + QPointF(s * 1, -6),   c + QPointF(s * 1, -2.5),
                    c + QPointF(s * -6, -2.5), c + QPointF(s * -6, 2.5), c + QPointF(s * 1, 2.5),
                    c + QPointF(s * 1, 6)};
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPolygon(arrow);
}

void glyphBack(QPainter &p, const QRectF &box)
{
    arrowDisc(p, box, true);
}

void glyphForward(QPainter &p, const QRectF &box)
{
    arrowDisc(p, box, false);
}

void glyphStop(QPainter &p, const QRectF &box)
{
    const QRectF face = box.adjusted(3, 3, -3, -3);
    p.setPen(QPen(QColor(0x9E, 0x1F, 0x18), 1));
    p.setBrush(QColor(0xD9, 0x34, 0x2B));
    p.drawRoundedRect(face, 4, 4);
    p.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap));
    const QPointF c = face.center();
    p.drawLine(c + QPointF(-4, -4), c + QPointF(4, 4));
    p.drawLine(c + QPointF(-4, 4), c + QPointF(4, -4));
}

void glyphRefresh(QPainter &p, const QRectF &box)
{
    const QRectF ring = box.adjusted(5, 5, -5, -5);
    p.setPen(QPen(Blue, 3, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    // Qt arc angles are in sixteenths of a degree. Starting at 100° and sweeping 290° ends at 30°,
    // leaving a 70° gap for the arrow head.
    p.drawArc(ring, 100 * 16, 290 * 16);
    // The arrow head at the open end of the ring.
    const QPointF end(ring.center().x() + ring.width() / 2 * std::cos(qDegreesToRadians(100.0)),
                      ring.center().y() - ring.height() / 2 * std::sin(qDegreesToRadians(100.0)));
    p.setPen(Qt::NoPen);
    p.setBrush(Blue);
    p.drawPolygon(QPolygonF{end + QPointF(5, 0), end + QPointF(-2, -5), end + QPointF(-2, 5)});
}

void glyphHome(QPainter &p, const QRectF &box)
{
    const qreal x = box.left();
    const qreal y = box.top();
    p.setPen(QPen(QColor(0x7A, 0x52, 0x30), 1));
    p.setBrush(QColor(0xF4, 0xE9, 0xCF));
    p.drawRect(QRectF(x + 6, y + 11, 12, 10));
    p.setBrush(QColor(0xC8, 0x40, 0x2C));
    p.setPen(QPen(QColor(0x8E, 0x2A, 0x1B), 1));
    p.drawPolygon(QPolygonF{{x + 2, y + 12}, {x + 12, y + 3}, {x + 22, y + 12}});
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x7A, 0x52, 0x30));
    p.drawRect(QRectF(x + 10.5, y + 15, 4, 6));
}

void glyphSearch(QPainter &p, const QRectF &box)
{
    // The lens centre is (10,10) in the box. The handle runs down and right from it and is drawn
    // first, so the lens covers its inner end.
    const QPointF c = box.topLeft() + QPointF(10, 10);
    p.setPen(QPen(QColor(0x8A, 0x5A, 0x2B), 3.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(5, 5), c + QPointF(11, 11));
    p.setPen(QPen(Blue.darker(115), 2.5));
    p.setBrush(QColor(0xDD, 0xEE, 0xFF));
    p.drawEllipse(c, 6.5, 6.5);
}

void glyphFavourites(QPainter &p, const QRectF &box)
{
    const QPointF c = box.center() + QPointF(0, 1);
    QPolygonF star;
    // Ten points alternate between radius 10.5 and 4.5, 36° apart, starting straight up at -90°,
    // which gives a five-pointed star.
    for (int i = 0; i < 10; ++i) {
        const qreal r = i % 2 == 0 ? 10.5 : 4.5;
        const qreal a = qDegreesToRadians(-90.0 + 36.0 * i);
        star.append(c + QPointF(r * std::cos(a), r * std::sin(a)));
    }
    p.setPen(QPen(QColor(0xB8, 0x86, 0x00), 1));
    p.setBrush(QColor(0xF7, 0xC8, 0x1E));
    p.drawPolygon(star);
}

void glyphMedia(QPainter &p, const QRectF &box)
{
    p.setPen(QPen(Blue.darker(125), 1));
    p.setBrush(Blue);
    p.drawEllipse(box.adjusted(2, 2, -2, -2));
    const QPointF c = box.center();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF{c + QPointF(-3, -5.5), c + QPointF(6, 0), c + QPointF(-3, 5.5)});
}

void glyphMail(QPainter &p, const QRectF &box)
{
    const QRectF body = box.adjusted(2, 5, -2, -5);
    p.setPen(QPen(QColor(0x5A, 0x7F, 0xA8), 1));
    p.setBrush(Qt::white);
    p.drawRect(body);
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF{body.topLeft(), body.center() + QPointF(0, 1), body.topRight()});
}

void glyphPrint(QPainter &p, const QRectF &box)
{
    const qreal x = box.left();
    const qreal y = box.top();
    p.setPen(QPen(QColor(0x60, 0x68, 0x72), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(x + 6.5, y + 2.5, 11, 8));
    p.setBrush(QColor(0x9A, 0xA4, 0xAF));
    p.drawRoundedRect(QRectF(x + 2.5, y + 9.5, 19, 9), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(x + 6.5, y + 15.5, 11, 6));
}

void glyphEdit(QPainter &p, const QRectF &box)
{
    const qreal x = box.left();
    const qreal y = box.top();
    p.setPen(QPen(QColor(0x70, 0x7A, 0x86), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(x + 3.5, y + 2.5, 13, 18));
    // save and restore limit the 45° turn about (15,12) to the pencil.
    p.save();
    p.translate(x + 15, y + 12);
    p.rotate(45);
    p.setPen(QPen(QColor(0x8A, 0x5A, 0x10), 1));
    p.setBrush(QColor(0xF2, 0xA6, 0x2E));
    p.drawRect(QRectF(-2.5, -9, 5, 14));
    p.setBrush(QColor(0x40, 0x30, 0x20));
    p.drawPolygon(QPolygonF{{-2.5, 5}, {2.5, 5}, {0, 9}});
    p.restore();
}

void glyphDiscuss(QPainter &p, const QRectF &box)
{
    const qreal x = box.left();
    const qreal y = box.top();
    p.setPen(QPen(Blue.darker(120), 1));
    p.setBrush(QColor(0xA9, 0xCB, 0xEF));
    p.drawRoundedRect(QRectF(x + 8.5, y + 8.5, 14, 10), 3, 3);
    p.setBrush(QColor(0x6F, 0xA8, 0xDC));
    p.drawRoundedRect(QRectF(x + 1.5, y + 3.5, 14, 10), 3, 3);
    // The tail sits below the front bubble's lower left.
    p.drawPolygon(QPolygonF{{x + 4, y + 13}, {x + 4, y + 17}, {x + 8, y + 13}});
}

// A page with a folded corner and a few lines of text.
void glyphPage(QPainter &p, const QRectF &box)
{
    const qreal x = box.left();
    const qreal y = box.top();
    QPainterPath page;
    page.moveTo(x + 2.5, y + 0.5);
    page.lineTo(x + 10.5, y + 0.5);
    page.lineTo(x + 13.5, y + 3.5);
    page.lineTo(x + 13.5, y + 15.5);
    page.lineTo(x + 2.5, y + 15.5);
    page.closeSubpath();
    p.setPen(QPen(QColor(0x6A, 0x7A, 0x8C), 1));
    p.setBrush(Qt::white);
    p.drawPath(page);
    p.setPen(QPen(Blue, 1));
    // Three text lines at y 6.5, 9.5 and 12.5.
    for (int line = 0; line < 3; ++line)
        p.drawLine(QPointF(x + 4.5, y + 6.5 + 3 * line), QPointF(x + 11.5, y + 6.5 + 3 * line));
}

void glyphGlobe(QPainter &p, const QRectF &box)
{
    const QRectF ball = box.adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient sea(ball.topLeft(), ball.bottomRight());
    sea.setColorAt(0, QColor(0x6C, 0xB4, 0xF0));
    sea.setColorAt(1, QColor(0x1F, 0x62, 0xB0));
    p.setPen(QPen(QColor(0x1A, 0x4E, 0x8C), 1));
    p.setBrush(sea);
    p.drawEllipse(ball);
    // The pen width is the box width / 16, so the grid keeps its proportion in the 15-pixel status
    // globe and the larger icon.
    p.setPen(QPen(QColor(255, 255, 255, 170), box.width() / 16));
    p.setBrush(Qt::NoBrush);
    // Narrowing by 30% of the width on each side leaves a meridian ellipse.
    p.drawEllipse(ball.adjusted(ball.width() * 0.3, 0, -ball.width() * 0.3, 0));
    p.drawLine(QPointF(ball.left(), ball.center().y()), QPointF(ball.right(), ball.center().y()));
    p.drawLine(QPointF(ball.center().x(), ball.top()), QPointF(ball.center().x(), ball.bottom()));
}

void glyphGo(QPainter &p, const QRectF &box)
{
    p.setPen(QPen(Green.darker(140), 1));
    p.setBrush(Green);
    p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    const QPointF c = box.center();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF{c + QPointF(5, 0), c + QPointF(0, -5), c + QPointF(0, -2), c + QPointF(-5, -2),
                            c + QPointF(-5, 2), c + QPointF(0, 2), c + QPointF(0, 5)});
}

// ---- the toolbar buttons ----

using Glyph = void (*)(QPainter &, const QRectF &);

struct ToolButton
{
    Glyph glyph;
    const char *label; // beside the glyph, or none
    bool dropArrow;
};

// Buttons 1 to 12, in hotspot order.
const std::array<ToolButton, 12> ToolButtons{{
    {glyphBack, "后退", true},
    {glyphForward, nullptr, true},
    {glyphStop, nullptr, false},
    {glyphRefresh, nullptr, false},
    {glyphHome, nullptr, false},
    {glyphSearch, "搜索", false},
    {glyphFavourites, "收藏夹", false},
    {glyphMedia, nullptr, false},
    {glyphMail, nullptr, true},
    {glyphPrint, nullptr, false},
    {glyphEdit, nullptr, true},
    {glyphDiscuss, nullptr, false},
}};

// Button `index` (1 to 12) inside `box`, the area from its hotspot's corner
// to the next hotspot; raised when the pointer is over it.
void paintToolButton(QPainter &p, int index, const QRectF &box, bool raised)
{
    // index must be 1 to 12.
    const ToolButton &button = ToolButtons[std::size_t(index - 1)];
    if (raised)
        paintRaised(p, box.adjusted(0, 0, -2, 0));
    // A 24-pixel glyph, 3 pixels in from the left and centred vertically.
    const QRectF glyph(box.left() + 3, box.center().y() - 12, 24, 24);
    button.glyph(p, glyph);
    if (button.label) {
        const qreal x = glyph.right() + 2;
        // The label runs from 2 pixels past the glyph to the box's right edge, less 10 pixels when
        // a drop arrow needs the room, or 2 without one.
        const QRectF text(x, box.top(), box.right() - x - (button.dropArrow ? 10 : 2), box.height());
        drawLabel(p, text, button.label, Qt::AlignLeft | Qt::AlignVCenter);
    }
    if (button.dropArrow)
        drawDropArrow(p, QPointF(box.right() - 7, box.center().y()));
}

QRectF hoverBox(int index)
{
    // The box starts at the hotspot's corner and takes hoverSize, so a button's flat area and its
    // hover picture share place and size.
    return QRectF(QPointF(hotspotRect(index).topLeft()), QSizeF(hoverSize(index)));
}

void paintToolbarLeft(QPainter &p, const QSize &size)
{
    paintBar(p, size.width());
    // The buttons are drawn flat here; their raised looks are separate pictures.
    for (int index = 1; index <= 12; ++index)
        paintToolButton(p, index, hoverBox(index), false);
    drawLabel(p, QRectF(4, ButtonRowHeight, 56, 64 - ButtonRowHeight), AddressLabel, Qt::AlignLeft | Qt::AlignVCenter);
    glyphPage(p, QRectF(61, 46, 16, 16));
    // The field is open on the right because it continues into the filler and the right piece.
    paintField(p, 78, size.width(), true, false);
}

void paintToolbarFiller(QPainter &p, const QSize &size)
{
    paintBar(p, size.width());
    // No side edges, so the field joins both neighbours.
    paintField(p, 0, size.width(), false, false);
}

// Go button of Image2: the hotspot's place, its raised picture's size.
QRectF goBox()
{
    // Index 0 is the Go hotspot; both the flat button in Image2 and the raised picture use this
    // rectangle.
    return QRectF(hotspotRect(0));
}

void paintGoButton(QPainter &p, const QRectF &box, bool raised)
{
    if (raised)
        paintRaised(p, box.adjusted(0, 0, 0, -2));
    // A 16-pixel glyph inset 4, with the label from x 22 to 2 short of the right edge, 24 pixels
    // high.
    glyphGo(p, QRectF(box.left() + 4, box.top() + 4, 16, 16));
    drawLabel(p, QRectF(box.left() + 22, box.top(), box.width() - 24, 24), GoLabel);
}

void paintToolbarRight(QPainter &p, const QSize &size)
{
    paintBar(p, size.width());
    // The field ends here with its right edge; its left side is open because it continues from the
    // filler.
    paintField(p, 0, 22, false, true);
    // The field's drop-down button.
    paintRaised(p, QRectF(6, FieldTop + 1, 15, FieldBottom - FieldTop - 1));
    drawDropArrow(p, QPointF(13.5, (FieldTop + FieldBottom) / 2 + 1));
    paintGoButton(p, goBox(), false);
    // A one-pixel separator 3 pixels right of Go, spanning the field between its edge rows.
    p.fillRect(QRectF(goBox().right() + 3, FieldTop + 2, 1, FieldBottom - FieldTop - 3), QColor(0xB0, 0xBC, 0xCA));
    drawLabel(p, QRectF(goBox().right() + 8, ButtonRowHeight, 48, 64 - ButtonRowHeight), LinksLabel,
              Qt::AlignLeft | Qt::AlignVCenter);
    drawDropArrow(p, QPointF(size.width() - 12, (FieldTop + FieldBottom) / 2 + 1));
}

void paintGoRaised(QPainter &p, const QSize &size)
{
    // Drawn over the right-hand piece, so its own background comes first.
    p.save();
    // Shifting by minus the Go box's corner paints the bar exactly as it lies under Go in Image2,
    // whose width it uses. The raised button is then drawn at the origin at the picture's size.
    p.translate(-goBox().topLeft());
    paintBar(p, browsim::ToolbarRightSize.width());
    p.restore();
    paintGoButton(p, QRectF(QPointF(0, 0), QSizeF(size)), true);
}

PicturePainter hoverPainter(int index)
{
    // index is captured by value, so each painter keeps its own button.
    return [index](QPainter &p, const QSize &size) {
        const QRectF box = hoverBox(index);
        p.save();
        p.translate(-box.topLeft());
        // The bar is painted in toolbar coordinates out to the box's right edge; after the shift
        // only the box's area lands in the picture.
        paintBar(p, box.right() + 1);
        p.restore();
        paintToolButton(p, index, QRectF(QPointF(0, 0), QSizeF(size)), true);
    };
}

// ---- the status bar ----

void paintStatusLeft(QPainter &p, const QSize &size)
{
    paintStatusBar(p, size);
    glyphPage(p, QRectF(3, 4, 16, 16));
}

void paintStatusFiller(QPainter &p, const QSize &size)
{
    paintStatusBar(p, size);
}

void paintStatusRight(QPainter &p, const QSize &size)
{
    paintStatusBar(p, size);
    // Two small panes, then the zone with its globe, then the size grip.
    for (const qreal x : {2.0, 26.0, 50.0})
        p.fillRect(QRectF(x, 3, 1, size.height() - 5), QColor(0xA8, 0xB0, 0xBA));
    glyphGlobe(p, QRectF(56, 4, 15, 15));
    drawLabel(p, QRectF(76, 1, 100, size.height() - 1), ZoneLabel, Qt::AlignLeft | Qt::AlignVCenter);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x98, 0xA0, 0xAA));
    // Row r has r + 1 dots, 4 pixels apart, forming a triangle in the bottom right corner. Row 0
    // has one dot at (width - 4, height - 4); row 2 has three dots along the diagonal out to x
    // width - 12.
    for (int row = 0; row < 3; ++row)
        for (int dot = 0; dot <= row; ++dot)
            p.drawRect(QRectF(size.width() - 4 - 4 * dot, size.height() - 4 - 4 * (row - dot), 2, 2));
}

void paintBrowserIcon(QPainter &p, const QSize &size)
{
    // s scales the 32-unit design to the picture's width; browserIcon is 32 wide, so s is 1 there.
    const qreal s = size.width() / 32.0;
    glyphGlobe(p, QRectF(1 * s, 1 * s, 30 * s, 30 * s));
    // A page in front of the globe.
    p.save();
    // The page is drawn in its 16-unit design at (15,13) and scaled by s, overlapping the globe's
    // lower right.
    p.translate(15 * s, 13 * s);
    p.scale(s, s);
    glyphPage(p, QRectF(0, 0, 16, 16));
    p.restore();
}

QList<PictureRow> buildTable()
{
    QList<PictureRow> table;
    // add returns the new row, so its texts can be set in the same statement.
    auto add = [&table](const QString &name, QSize size, PicturePainter paint) -> PictureRow & {
        return appendPicture(table, name, size, std::move(paint));
    };
    add(u("Image1.png"), browsim::ToolbarLeftSize, paintToolbarLeft).texts =
        pictureTexts({"后退", "搜索", "收藏夹", AddressLabel});
    add(u("Image5.png"), browsim::ToolbarFillerSize, paintToolbarFiller);
    add(u("Image2.png"), browsim::ToolbarRightSize, paintToolbarRight).texts = pictureTexts({GoLabel, LinksLabel});
    add(u("ImgICO2.png"), browsim::GoRaisedSize, paintGoRaised).texts = pictureTexts({GoLabel});
    // Hover pictures are named by button index 1 to 12 and get texts only when the button has a
    // label.
    for (int index = 1; index <= 12; ++index) {
        PictureRow &hover = add(u("IcoYuan%1.png").arg(index), hoverSize(index), hoverPainter(index));
        if (const char *label = ToolButtons[std::size_t(index - 1)].label)
            hover.texts = pictureTexts({label});
    }
    add(u("Image3.png"), browsim::StatusLeftSize, paintStatusLeft);
    add(u("Image6.png"), browsim::StatusFillerSize, paintStatusFiller);
    add(u("Image4.png"), browsim::StatusRightSize, paintStatusRight).texts = pictureTexts({ZoneLabel});
    return table;
}
} // namespace

const QList<PictureRow> &browserPictureTable()
{
    // Built on the first call only; a function-local static is initialised once even with several
    // threads.
    static const QList<PictureRow> table = buildTable();
    return table;
}

const PictureRow &browserIcon()
{
    // The icon is not part of the table; it is a separate row in Ico format.
    static const PictureRow icon = [] {
        PictureRow row;
        row.name = u("browser.ico");
        row.size = QSize(32, 32);
        row.format = PictureFormat::Ico;
        row.paint = paintBrowserIcon;
        return row;
    }();
    return icon;
}

QStringList writeBrowserPictures(const QString &folder)
{
    QStringList errors;
    // If the folder cannot be made, a single error is returned and no pictures are tried.
    if (!QDir().mkpath(folder))
        return {folder + u(": the folder cannot be made")};
    for (const PictureRow &picture : browserPictureTable()) {
        const QString target = folder + QLatin1Char('/') + picture.name;
        const PictureFile file = encodePicture(picture);
        QSaveFile out(target);
        // An encoding failure is recorded and the picture skipped; out is never opened, so the
        // target is not touched.
        if (!file.ok) {
            errors.append(target + u(": ") + file.error);
            continue;
        }
        // QSaveFile replaces the target only on commit. After a short write or a failed commit the
        // earlier file stays, and the error text is recorded.
        if (!out.open(QIODevice::WriteOnly) || out.write(file.bytes) != file.bytes.size() || !out.commit())
            errors.append(target + u(": ") + out.errorString());
    }
    // An empty list means every picture was written.
    return errors;
}

} // namespace datagen
