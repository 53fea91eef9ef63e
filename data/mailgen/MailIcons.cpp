/*
 * Draws each Icon value as vector shapes on a 16-by-16 unit grid. drawIcon maps that grid onto any
 * box by translating and scaling, then drawUnit's switch paints the chosen icon from a fixed
 * palette and the shared shape helpers envelope, arrow, page, folder and person. Many coordinates
 * end in .5 so that 1-unit strokes fall on pixel centres when an icon is drawn at 16 px and stay
 * sharp. Every pen, brush, font and transform change happens inside drawIcon's save/restore, so
 * callers get their painter back as it was. A value without a case draws nothing, because the
 * switch has no default.
 */
#include "data/mailgen/MailIcons.h"

#include <QPainter>
#include <QPainterPath>

namespace mailart {

namespace {
// Palette shared by the icons; several icons also pick one-off colours inline.
const QColor Outline(52, 78, 120);
const QColor Paper(255, 255, 255);
const QColor Cream(255, 248, 222);
const QColor Blue(44, 110, 200);
const QColor DarkBlue(24, 70, 150);
const QColor Green(46, 150, 70);
const QColor Red(206, 48, 40);
const QColor Yellow(246, 206, 84);
const QColor FolderBack(222, 176, 60);
const QColor Grey(120, 128, 140);

// Round caps and joins keep short strokes and corners from looking clipped. The width is in grid
// units and scales with the painter, so the default 1 becomes 2 px in a 32-px box.
QPen pen(const QColor &colour, qreal width = 1)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// closed draws a rectangle with a V flap whose point reaches 60% of the height: for Envelope's
// rectangle (top 3.5, height 9) it reaches y 8.9. open draws a raised triangular flap above top +
// 5, the body below it, and two fold lines meeting at top + 9. The flap path is left open, and
// drawPath with a brush closes it for the fill.
void envelope(QPainter &p, const QRectF &r, bool open)
{
    p.setPen(pen(Outline));
    p.setBrush(Cream);
    if (open) {
        QPainterPath flap;
        flap.moveTo(r.left(), r.top() + 5);
        flap.lineTo(r.center().x(), r.top());
        flap.lineTo(r.right(), r.top() + 5);
        p.drawPath(flap);
        p.drawRect(QRectF(r.left(), r.top() + 5, r.width(), r.height() - 5));
        p.drawLine(QPointF(r.left(), r.top() + 5), QPointF(r.center().x(), r.top() + 9));
        p.drawLine(QPointF(r.right(), r.top() + 5), QPointF(r.center().x(), r.top() + 9));
        return;
    }
    p.drawRect(r);
    p.drawPolyline(QList<QPointF>{r.topLeft(), QPointF(r.center().x(), r.top() + r.height() * 0.6), r.topRight()});
}

// tip is the end with the head: x0 when pointing left, x1 otherwise. For Reply (left, y 6, x0 2,
// x1 13) the shaft starts at (13, 11), curves up to (7.5, 6) and runs straight to x 5. The head is
// a triangle from (2, 6) back to x 6, 7 units tall, and it covers the shaft's end. arrow leaves
// the pen off and the brush set to the colour, so anything drawn after it must set its own pen.
void arrow(QPainter &p, const QColor &colour, bool left, qreal y, qreal x0, qreal x1)
{
    // A bent shaft from the right (or left) with a filled head.
    QPainterPath shaft;
    const qreal tip = left ? x0 : x1;
    const qreal tail = left ? x1 : x0;
    shaft.moveTo(tail, y + 5);
    shaft.cubicTo(tail, y, tail, y, (tip + tail) / 2, y);
    // The shaft stops 3 units short of the tip, so its 2-unit round cap stays under the head
    // instead of poking past the point.
    shaft.lineTo(tip + (left ? 3 : -3), y);
    p.setPen(pen(colour, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shaft);
    QPainterPath head;
    head.moveTo(tip, y);
    head.lineTo(tip + (left ? 4 : -4), y - 3.5);
    head.lineTo(tip + (left ? 4 : -4), y + 3.5);
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(head);
}

// A sheet with its top-right corner cut from (10, 1.5) to (13.5, 5), then the folded corner filled
// as a pale triangle in that cut; the Grey pen stays set for whatever the caller draws next.
void page(QPainter &p, const QColor &face = Paper)
{
    QPainterPath sheet;
    sheet.moveTo(3, 1.5);
    sheet.lineTo(10, 1.5);
    sheet.lineTo(13.5, 5);
    sheet.lineTo(13.5, 14.5);
    sheet.lineTo(3, 14.5);
    sheet.closeSubpath();
    p.setPen(pen(Grey));
    p.setBrush(face);
    p.drawPath(sheet);
    p.setBrush(QColor(220, 226, 236));
    p.drawPolygon(QPolygonF{QPointF(10, 1.5), QPointF(10, 5), QPointF(13.5, 5)});
}

// The back shape has a tab 5 units wide that slopes up 2 units. The yellow front starts 4 units
// below the top, so only the tab and a 2-unit strip of the darker back show above it. Callers'
// shapes drawn afterwards keep the brown pen.
void folder(QPainter &p, const QRectF &r)
{
    p.setPen(pen(QColor(160, 120, 30)));
    p.setBrush(FolderBack);
    QPainterPath back;
    back.moveTo(r.left(), r.bottom());
    back.lineTo(r.left(), r.top());
    back.lineTo(r.left() + 5, r.top());
    back.lineTo(r.left() + 6.5, r.top() + 2);
    back.lineTo(r.right(), r.top() + 2);
    back.lineTo(r.right(), r.bottom());
    back.closeSubpath();
    p.drawPath(back);
    p.setBrush(Yellow);
    p.drawRect(QRectF(r.left(), r.top() + 4, r.width(), r.height() - 4));
}

// Every size is multiplied by scale. The head is an ellipse centred 3 * scale below top, and the
// shoulders are a cubic arch from cx - 5 * scale to cx + 5 * scale, closed by a straight base at
// top + 12 * scale. For Contacts (top 1.5, scale 1.1) the base lies at y 14.7, inside the 16-unit
// grid.
void person(QPainter &p, qreal cx, qreal top, qreal scale, const QColor &shirt)
{
    p.setPen(pen(Outline));
    p.setBrush(QColor(250, 214, 180));
    p.drawEllipse(QPointF(cx, top + 3 * scale), 2.6 * scale, 2.8 * scale);
    p.setBrush(shirt);
    QPainterPath body;
    body.moveTo(cx - 5 * scale, top + 12 * scale);
    body.cubicTo(cx - 5 * scale, top + 6.5 * scale, cx + 5 * scale, top + 6.5 * scale, cx + 5 * scale,
                 top + 12 * scale);
    body.closeSubpath();
    p.drawPath(body);
}

// All coordinates are in the 16-unit square that drawIcon has already mapped onto the target box.
void drawUnit(QPainter &p, Icon icon)
{
    switch (icon) {
    case Icon::Envelope:
        envelope(p, QRectF(1.5, 3.5, 13, 9), false);
        break;
    case Icon::EnvelopeOpen:
        envelope(p, QRectF(1.5, 2.5, 13, 11), true);
        break;
    case Icon::NewMail:
        // The smaller envelope leaves the top-right corner free for a four-stroke star centred at
        // (13, 3.5).
        envelope(p, QRectF(1.5, 5.5, 11, 8), false);
        p.setPen(pen(QColor(230, 160, 0), 1.4));
        p.drawLine(QPointF(13, 1), QPointF(13, 6));
        p.drawLine(QPointF(10.5, 3.5), QPointF(15.5, 3.5));
        p.drawLine(QPointF(11.2, 1.7), QPointF(14.8, 5.3));
        p.drawLine(QPointF(11.2, 5.3), QPointF(14.8, 1.7));
        break;
    case Icon::Reply:
        arrow(p, Blue, true, 6, 2, 13);
        break;
    case Icon::ReplyAll:
        // The darker, upper arrow is drawn first, so the lower one overlaps it where they cross.
        arrow(p, DarkBlue, true, 4.5, 4, 14);
        arrow(p, Blue, true, 8.5, 1.5, 11);
        break;
    case Icon::Forward:
        arrow(p, Blue, false, 6, 3, 14);
        break;
    case Icon::SendReceive:
        // A green up arrow on the left and a blue down arrow on the right frame a small envelope;
        // each arrow is a shaft plus two head strokes.
        envelope(p, QRectF(3.5, 5.5, 9, 6.5), false);
        p.setPen(pen(Green, 1.6));
        p.drawLine(QPointF(2, 13.5), QPointF(2, 3));
        p.drawLine(QPointF(2, 2.5), QPointF(0.5, 5));
        p.drawLine(QPointF(2, 2.5), QPointF(3.5, 5));
        p.setPen(pen(Blue, 1.6));
        p.drawLine(QPointF(14, 2.5), QPointF(14, 13));
        p.drawLine(QPointF(14, 13.5), QPointF(12.5, 11));
        p.drawLine(QPointF(14, 13.5), QPointF(15.5, 11));
        break;
    case Icon::Printer:
        p.setPen(pen(Outline));
        p.setBrush(Paper);
        p.drawRect(QRectF(4.5, 1.5, 7, 5));
        p.setBrush(QColor(180, 190, 205));
        p.drawRoundedRect(QRectF(1.5, 6.5, 13, 6), 1.5, 1.5);
        p.setBrush(Paper);
        p.drawRect(QRectF(4.5, 10.5, 7, 4));
        p.setPen(pen(Green));
        p.drawPoint(QPointF(12.5, 8.5));
        break;
    case Icon::MoveToFolder:
        folder(p, QRectF(1.5, 4.5, 11, 9));
        // The arrow is drawn after the folder so its head lies over the folder's top-right corner.
        arrow(p, Green, false, 3, 8, 15);
        break;
    case Icon::Delete:
        p.setPen(pen(Red, 2.6));
        p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
        p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
        break;
    case Icon::Find:
        p.setPen(pen(Outline, 1.5));
        p.setBrush(QColor(210, 232, 255));
        p.drawEllipse(QPointF(6.5, 6.5), 4.5, 4.5);
        p.setPen(pen(QColor(120, 80, 40), 2.6));
        p.drawLine(QPointF(10, 10), QPointF(14, 14));
        break;
    case Icon::AddressBook:
        p.setPen(pen(Outline));
        p.setBrush(QColor(120, 160, 220));
        p.drawRoundedRect(QRectF(2.5, 1.5, 11, 13), 1, 1);
        p.setBrush(Paper);
        p.drawRect(QRectF(4.5, 2.5, 8, 11));
        person(p, 8.5, 3.5, 0.75, Blue);
        break;
    case Icon::Flag:
        p.setPen(pen(Outline, 1.2));
        p.drawLine(QPointF(3, 1.5), QPointF(3, 14.5));
        p.setPen(Qt::NoPen);
        p.setBrush(Red);
        p.drawPolygon(QPolygonF{QPointF(3.5, 2), QPointF(13.5, 4.5), QPointF(3.5, 8.5)});
        break;
    case Icon::Tag:
        p.setPen(pen(Outline));
        p.setBrush(QColor(120, 190, 90));
        p.drawRect(QRectF(1.5, 1.5, 6, 6));
        p.setBrush(QColor(240, 180, 60));
        p.drawRect(QRectF(8.5, 1.5, 6, 6));
        p.setBrush(QColor(90, 150, 230));
        p.drawRect(QRectF(1.5, 8.5, 6, 6));
        p.setBrush(QColor(220, 90, 90));
        p.drawRect(QRectF(8.5, 8.5, 6, 6));
        break;
    case Icon::Up:
    case Icon::Down: {
        const bool up = icon == Icon::Up;
        p.setPen(pen(DarkBlue));
        p.setBrush(Blue);
        QPolygonF shape{QPointF(8, 2),    QPointF(14, 9),  QPointF(10.5, 9), QPointF(10.5, 14),
                        QPointF(5.5, 14), QPointF(5.5, 9), QPointF(2, 9)};
        // Down reuses Up's polygon mirrored about y 8: each y becomes 16 - y, so the point (8, 2)
        // moves to (8, 14).
        if (!up)
            for (QPointF &pt : shape)
                pt.setY(16 - pt.y());
        p.drawPolygon(shape);
        break;
    }
    case Icon::Help:
        p.setPen(pen(DarkBlue));
        p.setBrush(Blue);
        p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
        p.setPen(Qt::white);
        // The font's point size is in grid units and scales with the painter transform, so the
        // question mark grows with the box.
        p.setFont(QFont(QStringLiteral("Liberation Sans"), 9, QFont::Bold));
        p.drawText(QRectF(1.5, 1, 13, 14), Qt::AlignCenter, QStringLiteral("?"));
        break;
    case Icon::Calendar:
        p.setPen(pen(Outline));
        p.setBrush(Paper);
        p.drawRect(QRectF(1.5, 2.5, 13, 12));
        p.setBrush(Red);
        p.drawRect(QRectF(1.5, 2.5, 13, 3.5));
        p.setPen(pen(QColor(150, 160, 175)));
        // Six small day cells, in three columns 3.5 units apart and two rows 3 units apart, below
        // the red header strip.
        for (int x = 0; x < 3; ++x)
            for (int y = 0; y < 2; ++y)
                p.drawRect(QRectF(3.5 + x * 3.5, 8 + y * 3, 2, 1.6));
        break;
    case Icon::Contacts:
        person(p, 8, 1.5, 1.1, Blue);
        break;
    case Icon::Tasks:
        p.setPen(pen(Outline));
        p.setBrush(Paper);
        p.drawRect(QRectF(2.5, 2.5, 11, 12));
        p.setBrush(QColor(180, 190, 205));
        p.drawRect(QRectF(5.5, 1, 5, 3));
        p.setPen(pen(Green, 1.8));
        p.drawPolyline(QList<QPointF>{{4.5, 9}, {7, 11.5}, {11.5, 6}});
        break;
    case Icon::Notes:
        p.setPen(pen(QColor(170, 140, 40)));
        p.setBrush(QColor(255, 236, 140));
        p.drawPolygon(
            QPolygonF{QPointF(1.5, 1.5), QPointF(14.5, 1.5), QPointF(14.5, 10), QPointF(10, 14.5), QPointF(1.5, 14.5)});
        p.setBrush(QColor(230, 200, 90));
        p.drawPolygon(QPolygonF{QPointF(14.5, 10), QPointF(10, 10), QPointF(10, 14.5)});
        break;
    case Icon::Folder:
        folder(p, QRectF(1.5, 2.5, 13, 11));
        break;
    case Icon::FolderList:
        folder(p, QRectF(4.5, 5.5, 10, 8));
        p.setPen(pen(Outline));
        p.drawLine(QPointF(1.5, 1.5), QPointF(1.5, 9.5));
        p.drawLine(QPointF(1.5, 9.5), QPointF(4, 9.5));
        p.drawLine(QPointF(1.5, 3.5), QPointF(6, 3.5));
        break;
    case Icon::Shortcut:
        p.setPen(pen(Outline));
        p.setBrush(Paper);
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        p.setPen(pen(Blue, 2));
        p.drawLine(QPointF(5, 11), QPointF(11, 5));
        p.drawPolyline(QList<QPointF>{{6.5, 5}, {11, 5}, {11, 9.5}});
        break;
    case Icon::Chevron:
        p.setPen(pen(Outline, 1.3));
        p.drawPolyline(QList<QPointF>{{4, 4}, {7, 8}, {4, 12}});
        p.drawPolyline(QList<QPointF>{{8.5, 4}, {11.5, 8}, {8.5, 12}});
        break;
    case Icon::Paperclip: {
        QPainterPath clip;
        clip.moveTo(10.5, 5);
        clip.lineTo(10.5, 12);
        clip.cubicTo(10.5, 15.5, 5.5, 15.5, 5.5, 12);
        clip.lineTo(5.5, 3.5);
        clip.cubicTo(5.5, 0.8, 8.5, 0.8, 8.5, 3.5);
        clip.lineTo(8.5, 11);
        p.setPen(pen(QColor(90, 100, 115), 1.3));
        p.setBrush(Qt::NoBrush);
        p.drawPath(clip);
        break;
    }
    case Icon::CheckNames:
        person(p, 6, 2, 0.95, Blue);
        p.setPen(pen(Green, 1.8));
        p.drawPolyline(QList<QPointF>{{9.5, 11}, {11.5, 13.5}, {15, 8}});
        break;
    case Icon::ImportanceHigh:
        p.setPen(Qt::NoPen);
        p.setBrush(Red);
        p.drawRoundedRect(QRectF(6.5, 1.5, 3, 9), 1.2, 1.2);
        p.drawEllipse(QPointF(8, 13), 1.7, 1.7);
        break;
    case Icon::ImportanceLow:
        p.setPen(pen(Blue, 2));
        p.drawLine(QPointF(8, 2), QPointF(8, 13));
        p.drawPolyline(QList<QPointF>{{4, 9.5}, {8, 13.5}, {12, 9.5}});
        break;
    case Icon::Lock:
        p.setPen(pen(Outline, 1.4));
        p.setBrush(Qt::NoBrush);
        // Arc angles are in sixteenths of a degree: 0 to 180 * 16 draws the upper half of the
        // ellipse, which is the shackle. The two short lines carry its ends down to y 7.5, where
        // the body begins.
        p.drawArc(QRectF(4.5, 1.5, 7, 8), 0, 180 * 16);
        p.drawLine(QPointF(4.5, 5.5), QPointF(4.5, 7.5));
        p.drawLine(QPointF(11.5, 5.5), QPointF(11.5, 7.5));
        p.setPen(pen(Outline));
        p.setBrush(Yellow);
        p.drawRect(QRectF(2.5, 7.5, 11, 7));
        break;
    case Icon::Pen:
        p.setPen(pen(Outline));
        p.setBrush(QColor(80, 120, 190));
        p.drawPolygon(
            QPolygonF{QPointF(11, 1.5), QPointF(14.5, 5), QPointF(5.5, 14), QPointF(2, 14.5), QPointF(2.5, 10.5)});
        p.setPen(pen(Grey));
        p.drawLine(QPointF(1, 15), QPointF(15, 15));
        break;
    case Icon::Gear: {
        p.setPen(pen(Outline));
        p.setBrush(QColor(170, 180, 195));
        QPainterPath gear;
        // Eight teeth are rotated in steps of 45 degrees about the centre (8, 8); each spans
        // radius 4 to 7 and overlaps the radius-5 disk. simplified() merges these overlapping
        // subpaths into one outline. Without it, the path's default odd-even fill would leave the
        // overlaps as holes, and the stroke would trace every tooth's inner edge.
        for (int i = 0; i < 8; ++i) {
            QTransform t;
            t.translate(8, 8);
            t.rotate(i * 45);
            gear.addPolygon(t.map(QPolygonF{QPointF(-1.6, -7), QPointF(1.6, -7), QPointF(1.6, -4), QPointF(-1.6, -4)}));
        }
        gear.addEllipse(QPointF(8, 8), 5, 5);
        p.drawPath(gear.simplified());
        p.setBrush(Paper);
        p.drawEllipse(QPointF(8, 8), 2, 2);
        break;
    }
    case Icon::Key:
        p.setPen(pen(QColor(150, 110, 20)));
        p.setBrush(Yellow);
        p.drawEllipse(QPointF(5, 8), 3.8, 3.8);
        // The shaft and the single bit are plain rectangles beside the bow; the pale inner circle
        // is drawn last so it sits on top as the hole.
        p.drawRect(QRectF(8, 7, 7, 2.2));
        p.drawRect(QRectF(12, 9, 1.8, 2.8));
        p.setBrush(Paper);
        p.drawEllipse(QPointF(4.2, 8), 1.2, 1.2);
        break;
    case Icon::Error:
        p.setPen(pen(QColor(150, 20, 20)));
        p.setBrush(Red);
        p.drawEllipse(QPointF(8, 8), 6.8, 6.8);
        p.setPen(pen(Qt::white, 2));
        p.drawLine(QPointF(5.2, 5.2), QPointF(10.8, 10.8));
        p.drawLine(QPointF(10.8, 5.2), QPointF(5.2, 10.8));
        break;
    case Icon::MailToday:
        p.setPen(pen(Outline));
        p.setBrush(Paper);
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        p.setBrush(QColor(250, 200, 60));
        p.drawEllipse(QPointF(8, 6.5), 3, 3);
        p.setPen(pen(QColor(150, 160, 175)));
        p.drawLine(QPointF(4, 11.5), QPointF(12, 11.5));
        break;
    case Icon::FileGeneric:
        page(p);
        break;
    case Icon::FileText:
        page(p);
        p.setPen(pen(QColor(110, 120, 135)));
        for (int i = 0; i < 4; ++i)
            p.drawLine(QPointF(5, 7 + i * 2), QPointF(i == 3 ? 9 : 11.5, 7 + i * 2));
        break;
    case Icon::FileDocument:
        page(p);
        p.fillRect(QRectF(3.5, 6, 9.5, 2.5), Blue);
        p.setPen(pen(QColor(110, 120, 135)));
        p.drawLine(QPointF(5, 10.5), QPointF(11.5, 10.5));
        p.drawLine(QPointF(5, 12.5), QPointF(11.5, 12.5));
        break;
    case Icon::FileJpeg:
        p.setPen(pen(Outline));
        p.setBrush(QColor(170, 215, 250));
        p.drawRect(QRectF(1.5, 2.5, 13, 11));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(250, 200, 60));
        p.drawEllipse(QPointF(11, 5.5), 1.6, 1.6);
        p.setBrush(Green);
        p.drawPolygon(QPolygonF{QPointF(2, 13), QPointF(6, 7), QPointF(9, 11), QPointF(11, 9), QPointF(14, 13)});
        break;
    case Icon::FileBitmap:
        p.setPen(pen(Outline));
        p.setBrush(Paper);
        p.drawRect(QRectF(1.5, 2.5, 13, 11));
        p.setPen(Qt::NoPen);
        p.fillRect(QRectF(3, 4, 3, 3), Red);
        p.fillRect(QRectF(6.5, 4, 3, 3), Yellow);
        p.fillRect(QRectF(10, 4, 3, 3), Green);
        p.fillRect(QRectF(3, 8.5, 3, 3), Blue);
        p.fillRect(QRectF(6.5, 8.5, 3, 3), QColor(160, 90, 200));
        p.fillRect(QRectF(10, 8.5, 3, 3), QColor(240, 150, 60));
        break;
    case Icon::FileArchive:
        p.setPen(pen(QColor(120, 90, 40)));
        p.setBrush(QColor(214, 170, 100));
        p.drawRect(QRectF(2.5, 3.5, 11, 11));
        p.setBrush(QColor(235, 200, 140));
        p.drawRect(QRectF(1.5, 1.5, 13, 3));
        p.setPen(pen(QColor(90, 90, 90)));
        for (int i = 0; i < 4; ++i)
            p.drawLine(QPointF(7 + (i % 2), 5.5 + i * 2), QPointF(9 - (i % 2), 5.5 + i * 2));
        break;
    }
}
} // namespace

// The scale maps the 16-unit grid onto the box: a 32-by-32 box gives a factor of 2 both ways,
// while a box that is not square stretches the icon. Antialiasing, the transform and every pen and
// brush set in drawUnit are undone by restore.
void drawIcon(QPainter &p, Icon icon, const QRectF &box)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.translate(box.topLeft());
    p.scale(box.width() / 16.0, box.height() / 16.0);
    drawUnit(p, icon);
    p.restore();
}

} // namespace mailart
