#include "exampad/home/PicturePage.h"

#include "exampad/shared/GlobalState.h"
#include "platform/layout/Twips.h"

#include <QFontMetrics>
#include <QPainter>

namespace exampad {

PicturePage::PicturePage(QWidget *parent)
    : QWidget(parent)
{}

void PicturePage::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    update();
}

void PicturePage::setDrawnText(const QList<PlacedCharacter> &characters, const QFont &font, const QColor &colour)
{
    m_characters = characters;
    m_textFont = font;
    m_textColour = colour;
    update();
}

void PicturePage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!m_picture.isNull())
        painter.drawPixmap(0, 0, m_picture);
    if (m_characters.isEmpty())
        return;
    painter.setFont(m_textFont);
    painter.setPen(m_textColour);
    // Qt draws at the baseline; the pen stood at the character's top.
    const int ascent = QFontMetrics(m_textFont).ascent();
    for (const PlacedCharacter &placed : std::as_const(m_characters)) {
        const QPoint at(platform::layout::toPixels(placed.left, ScaleX),
                        platform::layout::toPixels(placed.top, ScaleY) + ascent);
        painter.drawText(at, QString::fromUcs4(&placed.character, 1));
    }
}

} // namespace exampad
