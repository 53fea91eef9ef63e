/*
 * Draws the pictures that the sample pages use, with QPainter and shapes only, and encodes each as
 * PNG bytes in memory. pagePictureTable pairs each '/'-separated path with a pixel size and a
 * painter function. encodePagePicture gives that painter an antialiased, transparent ARGB32 image
 * of the row's size. Every painter works out its coordinates as fractions of the size it is given,
 * so a row's size sets the whole layout, and no painter draws text. The small helpers sky and tree
 * are shared by the scene painters.
 */
#include "data/generator/PagePictures.h"
#include "platform/text/Utf8.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace datagen {

namespace {
// Fills `area` with a vertical gradient from its top edge to its bottom edge. paintLandscape uses
// it for both the sky and the lake.
void sky(QPainter &p, const QRectF &area, const QColor &top, const QColor &bottom)
{
    QLinearGradient gradient(area.topLeft(), area.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    p.fillRect(area, gradient);
}

// Everything scales with `height`, and the trunk's foot sits on `ground`. For example, height 120
// gives a trunk 14.4 wide and 54 tall, and a crown centred 78 above ground with radii 36 by 42.
void tree(QPainter &p, qreal x, qreal ground, qreal height)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 80, 50));
    p.drawRect(QRectF(x - height * 0.06, ground - height * 0.45, height * 0.12, height * 0.45));
    p.setBrush(QColor(46, 139, 87));
    p.drawEllipse(QPointF(x, ground - height * 0.65), height * 0.3, height * 0.35);
}

// The school's emblem: a river under the sun inside a blue ring, an open
// book in front.
void paintLogo(QPainter &p, const QSize &size)
{
    const QRectF area(0, 0, size.width(), size.height());
    const QPointF centre = area.center();
    // The radius comes from the width alone, less 2 pixels, so the blue disc stays inside the
    // picture. For the 120-pixel logo, r is 58.
    const qreal r = size.width() / 2.0 - 2;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 90, 170));
    p.drawEllipse(centre, r, r);
    p.setBrush(Qt::white);
    // The white disc at 0.82 r leaves a blue ring 0.18 r wide, about 10.4 pixels when r is 58.
    p.drawEllipse(centre, r * 0.82, r * 0.82);
    p.setBrush(QColor(240, 170, 30));
    p.drawEllipse(QPointF(centre.x(), centre.y() - r * 0.32), r * 0.22, r * 0.22);

    QPen wave(QColor(20, 90, 170), r * 0.08);
    wave.setCapStyle(Qt::RoundCap);
    p.setPen(wave);
    p.setBrush(Qt::NoBrush);
    // There are two waves 0.16 r apart, and each is two cubic segments running from -0.55 r to
    // +0.55 r about the centre.
    for (int row = 0; row < 2; ++row) {
        QPainterPath path;
        const qreal y = centre.y() + r * (0.02 + 0.16 * row);
        path.moveTo(centre.x() - r * 0.55, y);
        path.cubicTo(centre.x() - r * 0.3, y - r * 0.12, centre.x() - r * 0.1, y + r * 0.12, centre.x() + r * 0.1, y);
        path.cubicTo(centre.x() + r * 0.3, y - r * 0.12, centre.x() + r * 0.45, y + r * 0.08, centre.x() + r * 0.55, y);
        p.drawPath(path);
    }

    p.setPen(QPen(QColor(20, 90, 170), 2));
    p.setBrush(QColor(230, 240, 250));
    // The book's two pages are mirrored quadrilaterals that meet at the spine on the centre line,
    // starting 0.36 r below the centre.
    const qreal top = centre.y() + r * 0.36;
    QPolygonF left{{centre.x(), top + r * 0.06},
                   {centre.x() - r * 0.45, top},
                   {centre.x() - r * 0.45, top + r * 0.3},
                   {centre.x(), top + r * 0.36}};
    QPolygonF right{{centre.x(), top + r * 0.06},
                    {centre.x() + r * 0.45, top},
                    {centre.x() + r * 0.45, top + r * 0.3},
                    {centre.x(), top + r * 0.36}};
    p.drawPolygon(left);
    p.drawPolygon(right);
}

// A corner of the campus: the teaching building, the flag and the lawn.
void paintCampus(QPainter &p, const QSize &size)
{
    const qreal w = size.width();
    const qreal h = size.height();
    sky(p, QRectF(0, 0, w, h), QColor(120, 180, 240), QColor(210, 235, 255));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 220, 90));
    p.drawEllipse(QPointF(w * 0.88, h * 0.16), h * 0.08, h * 0.08);

    const qreal ground = h * 0.78;
    p.setBrush(QColor(225, 215, 200));
    // The building runs from 0.3 h down to the ground line, so its height follows the picture's
    // height.
    const QRectF building(w * 0.2, h * 0.3, w * 0.5, ground - h * 0.3);
    p.drawRect(building);
    p.setBrush(QColor(180, 60, 50));
    p.drawRect(QRectF(building.left() - 6, building.top() - 10, building.width() + 12, 12));
    p.setBrush(QColor(90, 140, 200));
    for (int floor = 0; floor < 4; ++floor) {
        for (int column = 0; column < 6; ++column) {
            // The windows form a 4 by 6 grid inside a 10-pixel margin. For 320 by 200 the building
            // is 160 by 96. The column pitch is then 140/6, about 23.3, giving windows about 15.3
            // wide. The row pitch is 19, giving windows 9 high.
            const qreal x = building.left() + 10 + column * (building.width() - 20) / 6.0;
            const qreal y = building.top() + 10 + floor * (building.height() - 20) / 4.0;
            p.drawRect(QRectF(x, y, (building.width() - 20) / 6.0 - 8, (building.height() - 20) / 4.0 - 10));
        }
    }
    p.setBrush(QColor(120, 80, 40));
    // The door is 24 by 30 pixels and stands on the ground line, centred under the building.
    p.drawRect(QRectF(building.center().x() - 12, ground - 30, 24, 30));

    p.setBrush(QColor(150, 150, 150));
    // The 3-pixel pole runs from 0.28 h down to the ground, and the flag hangs from the pole's
    // right side.
    p.drawRect(QRectF(w * 0.8, h * 0.28, 3, ground - h * 0.28));
    p.setBrush(QColor(220, 30, 30));
    p.drawRect(QRectF(w * 0.8 + 3, h * 0.28, w * 0.09, h * 0.1));

    p.setBrush(QColor(90, 170, 80));
    p.drawRect(QRectF(0, ground, w, h - ground));
    // The trees are painted after the lawn so they overlap it. Their feet sit a few pixels below
    // the lawn's top edge.
    tree(p, w * 0.08, ground + 4, h * 0.4);
    tree(p, w * 0.92, ground + 6, h * 0.3);
}

// A friendly robot for the artificial-intelligence page.
void paintRobot(QPainter &p, const QSize &size)
{
    const qreal w = size.width();
    const qreal h = size.height();
    p.setPen(QPen(QColor(60, 70, 90), 3));
    p.drawLine(QPointF(w * 0.5, h * 0.06), QPointF(w * 0.5, h * 0.18));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 90, 60));
    p.drawEllipse(QPointF(w * 0.5, h * 0.06), w * 0.045, w * 0.045);

    p.setBrush(QColor(150, 190, 220));
    p.drawRoundedRect(QRectF(w * 0.22, h * 0.18, w * 0.56, h * 0.36), 10, 10);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(w * 0.38, h * 0.33), w * 0.08, w * 0.08);
    p.drawEllipse(QPointF(w * 0.62, h * 0.33), w * 0.08, w * 0.08);
    p.setBrush(QColor(40, 60, 90));
    p.drawEllipse(QPointF(w * 0.38, h * 0.33), w * 0.04, w * 0.04);
    p.drawEllipse(QPointF(w * 0.62, h * 0.33), w * 0.04, w * 0.04);
    p.setPen(QPen(QColor(40, 60, 90), 3, Qt::SolidLine, Qt::RoundCap));
    // drawArc takes angles in sixteenths of a degree. Starting at 200 degrees and sweeping 140
    // gives the lower arc of a smile.
    p.drawArc(QRectF(w * 0.4, h * 0.36, w * 0.2, h * 0.12), 200 * 16, 140 * 16);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 150, 190));
    p.drawRoundedRect(QRectF(w * 0.28, h * 0.57, w * 0.44, h * 0.34), 8, 8);
    p.setBrush(QColor(255, 210, 80));
    p.drawEllipse(QPointF(w * 0.5, h * 0.72), w * 0.07, w * 0.07);
    p.setBrush(QColor(110, 150, 190));
    p.drawRoundedRect(QRectF(w * 0.12, h * 0.6, w * 0.12, h * 0.24), 5, 5);
    p.drawRoundedRect(QRectF(w * 0.76, h * 0.6, w * 0.12, h * 0.24), 5, 5);
}

// A shield with a tick: safe on the net.
void paintShield(QPainter &p, const QSize &size)
{
    const qreal w = size.width();
    const qreal h = size.height();
    QPainterPath shield;
    shield.moveTo(w * 0.5, h * 0.06);
    shield.lineTo(w * 0.86, h * 0.2);
    // The path goes from the top point to the right shoulder, then through two cubics to the
    // bottom tip and up to the left shoulder. closeSubpath then joins it back to the top.
    shield.cubicTo(w * 0.86, h * 0.6, w * 0.7, h * 0.82, w * 0.5, h * 0.95);
    shield.cubicTo(w * 0.3, h * 0.82, w * 0.14, h * 0.6, w * 0.14, h * 0.2);
    shield.closeSubpath();
    QLinearGradient gradient(0, 0, 0, h);
    gradient.setColorAt(0, QColor(60, 160, 90));
    gradient.setColorAt(1, QColor(20, 110, 60));
    p.setPen(QPen(QColor(15, 80, 45), 3));
    p.setBrush(gradient);
    p.drawPath(shield);

    QPen tick(Qt::white, w * 0.08, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(tick);
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF{{w * 0.33, h * 0.5}, {w * 0.46, h * 0.63}, {w * 0.69, h * 0.37}});
}

// Mountains over a lake.
void paintLandscape(QPainter &p, const QSize &size)
{
    const qreal w = size.width();
    const qreal h = size.height();
    sky(p, QRectF(0, 0, w, h * 0.6), QColor(255, 190, 120), QColor(255, 235, 200));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 150, 60));
    p.drawEllipse(QPointF(w * 0.7, h * 0.3), h * 0.09, h * 0.09);
    p.setBrush(QColor(90, 110, 140));
    p.drawPolygon(QPolygonF{{0, h * 0.6}, {w * 0.25, h * 0.25}, {w * 0.45, h * 0.6}});
    p.setBrush(QColor(70, 90, 120));
    p.drawPolygon(QPolygonF{{w * 0.3, h * 0.6}, {w * 0.6, h * 0.18}, {w * 0.95, h * 0.6}});
    // The lake is painted after the mountains and covers their bases at 0.6 h. The translucent
    // strips over it widen going down; for example, strip 4 starts at 0.62 w - 24 and is 0.16 w +
    // 48 wide.
    sky(p, QRectF(0, h * 0.6, w, h * 0.4), QColor(80, 140, 200), QColor(40, 90, 150));
    p.setBrush(QColor(255, 200, 140, 120));
    for (int i = 0; i < 5; ++i)
        p.drawRect(QRectF(w * 0.62 - i * 6, h * (0.64 + i * 0.06), w * 0.16 + i * 12, 3));
}

// The sports ground on sports day: a red running track round the field.
void paintSportsDay(QPainter &p, const QSize &size)
{
    const qreal w = size.width();
    const qreal h = size.height();
    p.fillRect(QRectF(0, 0, w, h), QColor(100, 170, 90));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 80, 60));
    // Both corner radii are half their rectangle's height (h*0.36 of h*0.72, and h*0.18 of
    // h*0.36), so the track and the field have fully round ends.
    p.drawRoundedRect(QRectF(w * 0.06, h * 0.14, w * 0.88, h * 0.72), h * 0.36, h * 0.36);
    p.setBrush(QColor(70, 160, 80));
    p.drawRoundedRect(QRectF(w * 0.2, h * 0.32, w * 0.6, h * 0.36), h * 0.18, h * 0.18);
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(Qt::NoBrush);
    for (int lane = 1; lane < 4; ++lane) {
        // Each lane line is inset a further 0.045 h, which is 13.5, 27 and 40.5 pixels at a height
        // of 300. A radius of half the ring's height keeps the ends round.
        const qreal inset = lane * h * 0.045;
        const QRectF ring(w * 0.06 + inset, h * 0.14 + inset, w * 0.88 - 2 * inset, h * 0.72 - 2 * inset);
        p.drawRoundedRect(ring, ring.height() / 2, ring.height() / 2);
    }
    p.setPen(Qt::NoPen);
    const QColor flags[] = {QColor(230, 40, 40), QColor(250, 200, 40), QColor(40, 120, 230), QColor(250, 250, 250)};
    // Twelve pennants cycle through the four colours. They step 0.075 w apart, so the last one
    // starts at 0.905 w and its right corner reaches 0.955 w.
    for (int i = 0; i < 12; ++i) {
        p.setBrush(flags[i % 4]);
        const qreal x = w * 0.08 + i * w * 0.075;
        p.drawPolygon(QPolygonF{{x, h * 0.02}, {x + w * 0.05, h * 0.02}, {x + w * 0.025, h * 0.09}});
    }
}
} // namespace

const QList<PagePicture> &pagePictureTable()
{
    // The function-local static is built on the first call, and every later call returns the same
    // list.
    static const QList<PagePicture> table{
        {u("web1/logo.png"), {120, 120}, paintLogo},           {u("web1/campus.png"), {320, 200}, paintCampus},
        {u("web2/robot.png"), {128, 128}, paintRobot},         {u("web2/shield.png"), {128, 128}, paintShield},
        {u("winst/fengjing.png"), {400, 300}, paintLandscape}, {u("winst/yundonghui.png"), {400, 300}, paintSportsDay},
    };
    return table;
}

QByteArray encodePagePicture(const PagePicture &picture)
{
    // The transparent fill keeps every pixel a painter leaves untouched transparent in the PNG,
    // such as the logo's corners outside its ring.
    QImage image(picture.size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        picture.paint(painter, picture.size);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // On failure this returns an empty array with no error text, so callers can only test it with
    // isEmpty.
    if (!writer.write(image))
        return {};
    return bytes;
}

} // namespace datagen
