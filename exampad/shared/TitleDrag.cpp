/*
 * Lets a frameless window be dragged by filtered title widgets. A left press asks the platform
 * window to move itself. When that is refused, the filter keeps the press offset and moves the
 * window on each move until the release.
 */
#include "exampad/shared/TitleDrag.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace exampad {

TitleDrag::TitleDrag(QWidget *window)
    : QObject(window)
    , m_window(window)
{}

void TitleDrag::addHandle(QWidget *handle)
{
    handle->installEventFilter(this);
}

bool TitleDrag::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        QWindow *window = m_window->windowHandle();
        // When the system move starts, m_manual stays false, so the later moves and the release
        // pass through.
        if (window && window->startSystemMove())
            return true;
        m_manual = true;
        m_offset = mouse->globalPosition().toPoint() - m_window->pos();
        return true;
    }
    case QEvent::MouseMove: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (!m_manual || !(mouse->buttons() & Qt::LeftButton))
            return false;
        m_window->move(mouse->globalPosition().toPoint() - m_offset);
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (!m_manual)
            return false;
        m_manual = false;
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace exampad
