/*
 * Makes a plain-text label a click target: the left press is accepted and kept from the parent,
 * and only a left release inside the label emits clicked(); other buttons reach QLabel.
 */
#include "exampad/shared/ClickableLabel.h"

#include <QMouseEvent>

namespace exampad {

ClickableLabel::ClickableLabel(QWidget *parent)
    : ClickableLabel(QString(), parent)
{}

ClickableLabel::ClickableLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setTextFormat(Qt::PlainText);
}

void ClickableLabel::mousePressEvent(QMouseEvent *event)
{
    // The press belongs to the click; the window behind does not see it.
    if (event->button() == Qt::LeftButton) {
        event->accept();
        return;
    }
    QLabel::mousePressEvent(event);
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // Letting go after dragging off the label cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        event->accept();
        emit clicked();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

} // namespace exampad
