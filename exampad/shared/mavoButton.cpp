#include "exampad/shared/mavoButton.h"

#include "exampad/shared/GlobalState.h"
#include "platform/layout/Colours.h"
#include "platform/layout/Fonts.h"
#include "platform/layout/Twips.h"
#include "platform/vb/VbText.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace exampad {

namespace {
constexpr double TwipsPerPixel = platform::layout::TwipsPerPixel;

// Shades of the plain look, used while no picture strip is there.
const QColor PlainFace[] = {QColor(0xE8, 0xE8, 0xE8), QColor(0xF4, 0xF4, 0xF4), QColor(0xD0, 0xD0, 0xD0),
                            QColor(0xE0, 0xE0, 0xE0)};
const QColor PlainBorder(0x50, 0x50, 0x50);
const QColor PlainText(0x20, 0x20, 0x20);
const QColor PlainDisabledText(0x90, 0x90, 0x90);

double scaleOr1(double scale)
{
    return scale > 0 ? scale : 1.0;
}
} // namespace

double centredCaptionOffset(double controlTwips, double captionTwips)
{
    const double half = platform::vb::roundHalfEven((controlTwips - captionTwips) / 2);
    return std::trunc(half / TwipsPerPixel) * TwipsPerPixel;
}

CaptionPlace captionPlace(double controlWidth, double controlHeight, double captionWidth, double captionHeight,
                          bool pressed, double scaleX, double scaleY)
{
    CaptionPlace place{centredCaptionOffset(controlWidth, captionWidth),
                       centredCaptionOffset(controlHeight, captionHeight)};
    if (pressed) {
        place.left += TwipsPerPixel * scaleX;
        place.top += TwipsPerPixel * scaleY;
    }
    return place;
}

mavoButton::mavoButton(QWidget *parent)
    : QWidget(parent)
{
    // Hover needs moves without a button held.
    setMouseTracking(true);
    Timer1.setTimerType(Qt::PreciseTimer);
    Timer1.setInterval(DefaultWatchInterval);
    // Started by a press only: a pointer resting on a button from the start
    // would otherwise have it ask the display ten times a second.
    connect(&Timer1, &QTimer::timeout, this, &mavoButton::Timer1_Timer);
}

void mavoButton::setForeColor(quint32 colour)
{
    m_foreColor = colour;
    update();
}

void mavoButton::setCaption(const QString &caption)
{
    m_caption = caption;
    placeCaption(false);
}

void mavoButton::setFontBold(bool bold)
{
    QFont f = font();
    f.setBold(bold);
    setFont(f);
}

void mavoButton::setFontName(const QString &name)
{
    m_fontName = name;
    if (name.isEmpty())
        return;
    QFont f = font();
    f.setFamily(name);
    setFont(f);
}

void mavoButton::setFontSize(double points)
{
    m_fontSize = points;
    if (points <= 0)
        return;
    // Sizes come multiplied by ScaleX like every other measure.
    const QFont sized = platform::layout::makeFont(QString(), points / scaleOr1(ScaleX));
    QFont f = font();
    f.setPixelSize(sized.pixelSize());
    setFont(f);
}

void mavoButton::setFontUnderline(bool underline)
{
    QFont f = font();
    f.setUnderline(underline);
    setFont(f);
}

void mavoButton::setMouseIcon(const QCursor &cursor)
{
    m_mouseIcon = cursor;
    applyCursor();
}

void mavoButton::setMousePointer(int pointer)
{
    m_mousePointer = pointer;
    applyCursor();
}

void mavoButton::setPicture(const QPixmap &strip)
{
    m_picture = strip;
    update();
}

bool mavoButton::IsMouseOver() const
{
    if (m_mouseOver)
        return m_mouseOver();
    return rect().contains(mapFromGlobal(QCursor::pos()));
}

void mavoButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QColor text;
    if (m_picture.isNull()) {
        paintPlain(painter);
        text = m_frame == Disabled ? PlainDisabledText : PlainText;
    } else {
        painter.drawPixmap(-(m_frame - 1) * width(), 0, m_picture);
        text = platform::layout::fromBgr(m_foreColor);
    }
    if (m_caption.isEmpty())
        return;
    painter.setFont(font());
    painter.setPen(text);
    painter.drawText(captionPosition() + QPoint(0, QFontMetrics(font()).ascent()), m_caption);
}

void mavoButton::paintPlain(QPainter &painter) const
{
    painter.fillRect(rect(), PlainFace[m_frame - 1]);
    painter.setPen(PlainBorder);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// Whatever button is pressed: the program never told them apart.
void mavoButton::mousePressEvent(QMouseEvent *)
{
    showFrame(Pressed);
    placeCaption(true);
    Timer1.start();
}

// A move over a pressed button keeps its watch running; a hovered one needs
// none, its leave event restores the normal frame without asking the display
// where the pointer is ten times a second.
void mavoButton::mouseMoveEvent(QMouseEvent *)
{
    if (m_frame == Normal) {
        showFrame(Hover);
        placeCaption(false);
    }
    if (m_frame == Pressed)
        Timer1.start();
}

void mavoButton::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    if (isEnabled() && m_frame == Hover) {
        showFrame(Normal);
        placeCaption(false);
    }
}

// A release anywhere clicks, the pointer inside the button or not.
void mavoButton::mouseReleaseEvent(QMouseEvent *)
{
    showFrame(Normal);
    placeCaption(false);
    Timer1.stop();
    emit Click();
}

void mavoButton::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeCaption(false);
}

void mavoButton::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    switch (event->type()) {
    case QEvent::EnabledChange:
        showFrame(isEnabled() ? Normal : Disabled);
        break;
    case QEvent::FontChange:
        placeCaption(false);
        break;
    default:
        break;
    }
}

// Polled while pressed rather than left to leave events: Qt holds those back
// while a button is down, and the pressed frame must still go once the
// pointer is out.
void mavoButton::Timer1_Timer()
{
    if (IsMouseOver())
        return;
    if (isEnabled() && m_frame != Normal) {
        showFrame(Normal);
        placeCaption(false);
    }
    Timer1.stop();
}

void mavoButton::showFrame(int frame)
{
    if (m_frame == frame)
        return;
    m_frame = frame;
    update();
}

void mavoButton::placeCaption(bool pressed)
{
    m_captionPressed = pressed;
    update();
}

// Worked out on demand: a hidden widget gets its resize event only when shown.
QPoint mavoButton::captionPosition() const
{
    const double sx = scaleOr1(ScaleX);
    const double sy = scaleOr1(ScaleY);
    const QFontMetrics metrics(font());
    const CaptionPlace place = captionPlace(width() * TwipsPerPixel * sx, height() * TwipsPerPixel * sy,
                                            metrics.horizontalAdvance(m_caption) * TwipsPerPixel * sx,
                                            metrics.height() * TwipsPerPixel * sy, m_captionPressed, sx, sy);
    return QPoint(platform::layout::toPixels(place.left, sx), platform::layout::toPixels(place.top, sy));
}

void mavoButton::applyCursor()
{
    if (m_mousePointer == CustomPointer)
        setCursor(m_mouseIcon);
    else
        unsetCursor();
}

} // namespace exampad
