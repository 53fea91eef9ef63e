#include "mailsim/Hotspot.h"

#include <QMouseEvent>
#include <QPointer>

#include <utility>

namespace mailsim {

Hotspot::Hotspot(QWidget *parent, const QString &family, int index)
    : QWidget(parent)
    , m_index(index)
{
    setObjectName(family + QLatin1Char('_') + QString::number(index));
    setMouseTracking(true);
}

void Hotspot::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void Hotspot::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    // While a button is held the pointer may have left the hotspot.
    if (rect().contains(event->position().toPoint()))
        emit moved(m_index);
}

void Hotspot::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    const bool inside = rect().contains(event->position().toPoint());
    const Qt::MouseButton button = event->button();
    // A double click is one click: its second release clicks nothing.
    const bool secondOfDouble = std::exchange(m_doubleClicked, false);
    // What the release starts may close the window this hotspot lies on.
    const QPointer<Hotspot> self(this);
    emit released(m_index, button, event->position().toPoint());
    if (self && button == Qt::LeftButton && inside && !secondOfDouble)
        emit clicked(m_index);
}

void Hotspot::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    m_doubleClicked = true;
    emit doubleClicked(m_index);
}

MailLabel::MailLabel(QWidget *parent, const QString &name)
    : QLabel(parent)
{
    setObjectName(name);
    setTextFormat(Qt::PlainText);
}

void MailLabel::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void MailLabel::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
}

void MailLabel::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    emit released(event->button(), event->position().toPoint());
}

void MailLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    emit doubleClicked();
}

} // namespace mailsim
