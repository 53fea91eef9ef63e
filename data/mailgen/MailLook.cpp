#include "data/mailgen/MailLook.h"

#include "data/generator/Pictures.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>

namespace mailart {

namespace {
const char *const FaceFamily = "Noto Sans CJK SC";
} // namespace

QStringList &problems()
{
    static QStringList all;
    return all;
}

void noteProblem(const QString &problem)
{
    // A cut-out drawn many times notes its problem once.
    if (!problems().contains(problem))
        problems().append(problem);
}

namespace {
QSet<QString> &drawnTextSet()
{
    static QSet<QString> all;
    return all;
}
} // namespace

const QSet<QString> &drawnTexts()
{
    return drawnTextSet();
}

QFont uiFont(int pixelSize, bool bold)
{
    return datagen::pictureFont(pixelSize, bold);
}

bool uiFontInstalled()
{
    return QFontDatabase::families().contains(QString::fromLatin1(FaceFamily));
}

int textWidth(const QString &text, const QFont &font)
{
    return QFontMetrics(font).horizontalAdvance(text);
}

void drawText(QPainter &p, const QRect &box, int flags, const QString &text, const QFont &font, const QColor &colour)
{
    const QFontMetrics metrics(font);
    for (const char32_t c : text.toUcs4()) {
        if (c != U' ' && !metrics.inFontUcs4(c))
            noteProblem(QStringLiteral("no glyph U+%1 in \"%2\"").arg(quint32(c), 4, 16, QLatin1Char('0')).arg(text));
    }
    if (metrics.horizontalAdvance(text) > box.width())
        noteProblem(QStringLiteral("\"%1\" is %2 pixels wide in a %3-pixel box")
                        .arg(text)
                        .arg(metrics.horizontalAdvance(text))
                        .arg(box.width()));
    drawnTextSet().insert(text);
    p.save();
    p.setFont(font);
    p.setPen(colour);
    p.drawText(box, flags, text);
    p.restore();
}

ButtonLook Pointing::look(std::initializer_list<int> hotspots) const
{
    for (const int h : hotspots)
        if (h == pressed)
            return ButtonLook::Pressed;
    for (const int h : hotspots)
        if (h == hover)
            return ButtonLook::Hover;
    return ButtonLook::Flat;
}

void drawButtonFrame(QPainter &p, const QRect &box, ButtonLook look)
{
    if (look == ButtonLook::Flat)
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    const bool pressed = look == ButtonLook::Pressed;
    p.fillRect(box, pressed ? colours::Pressed : colours::Hover);
    const QColor light = pressed ? colours::HoverEdge : QColor(Qt::white);
    const QColor dark = pressed ? QColor(Qt::white) : colours::HoverEdge;
    // Top and left edges, then bottom and right.
    p.setPen(light);
    p.drawLine(box.topLeft(), box.topRight());
    p.drawLine(box.topLeft(), box.bottomLeft());
    p.setPen(dark);
    p.drawLine(box.bottomLeft(), box.bottomRight());
    p.drawLine(box.topRight(), box.bottomRight());
    p.restore();
}

void drawToolButton(QPainter &p, const QRect &button, const QRect &arrow, std::optional<Icon> icon, const QString &text,
                    ButtonLook look)
{
    const QRect whole = arrow.isNull() ? button : button.united(arrow);
    drawButtonFrame(p, whole, look);
    if (!arrow.isNull()) {
        if (look != ButtonLook::Flat)
            p.fillRect(QRect(arrow.left(), whole.top() + 2, 1, whole.height() - 4), colours::HoverEdge);
        drawDropArrow(p, arrow.adjusted(1, 0, 0, 0));
    }
    // A pressed face moves a pixel down and right.
    const int shift = look == ButtonLook::Pressed ? 1 : 0;
    const QRect face = button.translated(shift, shift);
    const int iconTop = face.top() + (face.height() - 16) / 2;
    if (!icon) {
        drawText(p, face.adjusted(2, 0, -2, 0), Qt::AlignCenter, text, uiFont(12), colours::Text);
        return;
    }
    if (text.isEmpty()) {
        drawIcon(p, *icon, QRectF(face.left() + (face.width() - 16) / 2, iconTop, 16, 16));
        return;
    }
    drawIcon(p, *icon, QRectF(face.left() + 4, iconTop, 16, 16));
    drawText(p, QRect(face.left() + 23, face.top(), face.right() - face.left() - 24, face.height()),
             Qt::AlignLeft | Qt::AlignVCenter, text, uiFont(12), colours::Text);
}

void drawPushButton(QPainter &p, const QRect &box, const QString &text, ButtonLook look)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    QLinearGradient face(box.topLeft(), box.bottomLeft());
    const bool pressed = look == ButtonLook::Pressed;
    face.setColorAt(0, pressed ? colours::Pressed : QColor(252, 253, 255));
    face.setColorAt(1, pressed ? colours::Pressed
                               : (look == ButtonLook::Hover ? QColor(214, 230, 252) : QColor(228, 235, 245)));
    p.fillRect(box, face);
    p.setPen(look == ButtonLook::Flat ? QColor(112, 128, 150) : colours::HoverEdge);
    p.drawRect(box.adjusted(0, 0, -1, -1));
    p.restore();
    drawText(p, box.adjusted(2, 0, -2, 0), Qt::AlignCenter, text, uiFont(12), colours::Text);
}

void drawDropArrow(QPainter &p, const QRect &box, const QColor &colour)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(colour);
    const QPoint c = box.center();
    for (int row = 0; row < 3; ++row)
        p.drawLine(c.x() - 2 + row, c.y() - 1 + row, c.x() + 2 - row, c.y() - 1 + row);
    p.restore();
}

void drawBand(QPainter &p, const QRect &box)
{
    QLinearGradient band(box.topLeft(), box.bottomLeft());
    band.setColorAt(0, colours::BandLight);
    band.setColorAt(1, colours::Base);
    p.fillRect(box, band);
    p.fillRect(QRect(box.left(), box.bottom(), box.width(), 1), colours::BandEdge);
}

void drawPaneHeader(QPainter &p, const QRect &box, const QString &text, int pixelSize)
{
    QLinearGradient face(box.topLeft(), box.bottomLeft());
    face.setColorAt(0, colours::PaneHeaderTop);
    face.setColorAt(1, colours::PaneHeaderBottom);
    p.fillRect(box, face);
    p.fillRect(QRect(box.left(), box.bottom(), box.width(), 1), colours::Border);
    drawText(p, box.adjusted(6, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter, text, uiFont(pixelSize, true),
             colours::HeaderText);
}

void drawField(QPainter &p, const QRect &box, const QColor &face)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(colours::FieldEdge);
    p.drawRect(box.adjusted(-1, -1, 0, 0));
    p.fillRect(box, face);
    p.restore();
}

void drawToolbarSeparator(QPainter &p, int x, int top, int bottom)
{
    p.fillRect(QRect(x, top, 1, bottom - top + 1), colours::BandEdge);
    p.fillRect(QRect(x + 1, top, 1, bottom - top + 1), Qt::white);
}

} // namespace mailart
