/*
 * Loads pictures by name from the program folder and shows them in widgets that swallow the mouse
 * and report it through signals. PictureSource turns a name into a path and then a pixmap.
 * PictureBox keeps the last good pixmap and its name, resizes to the pixmap in AutoSize mode, and
 * repaints after every change.
 */
#include "mailsim/PictureBox.h"

#include "mailsim/geometry/PictureNames.h"
#include "platform/layout/Colours.h"
#include "platform/pictures/Picture.h"

#include <QMouseEvent>
#include <QPainter>

namespace mailsim {

QString PictureSource::path(const QString &name) const
{
    return geometry::picturePath(m_programFolder, name);
}

QPixmap PictureSource::load(const QString &name) const
{
    return platform::pictures::loadPixmap(path(name));
}

PictureBox::PictureBox(const PictureSource &pictures, QWidget *parent, const QString &name, Fit fit)
    : QWidget(parent)
    , m_pictures(pictures)
    , m_fit(fit)
{
    setObjectName(name);
}

bool PictureBox::setPicture(const QString &name)
{
    const QPixmap pixmap = m_pictures.load(name);
    // A failed load returns before m_pixmap and m_name change, so the old picture stays shown and
    // pictureName still reports it.
    if (pixmap.isNull())
        return false;
    m_pixmap = pixmap;
    m_name = name;
    if (m_fit == Fit::AutoSize)
        resize(m_pixmap.size());
    update();
    return true;
}

void PictureBox::clearPicture()
{
    m_pixmap = {};
    m_name.clear();
    update();
}

void PictureBox::setBackColour(quint32 bgr)
{
    m_back = platform::layout::fromBgr(bgr);
    update();
}

void PictureBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Without a back colour, nothing is filled and the parent shows through any transparent parts.
    if (m_back)
        p.fillRect(rect(), *m_back);
    if (m_pixmap.isNull())
        return;
    if (m_fit == Fit::Stretch)
        p.drawPixmap(rect(), m_pixmap);
    else
        p.drawPixmap(0, 0, m_pixmap);
}

void PictureBox::mousePressEvent(QMouseEvent *event)
{
    // Accepting the press stops it from reaching the parent, and Qt then sends this widget the
    // move and release events that follow it.
    event->accept();
}

void PictureBox::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    emit mouseMoved(event->position().toPoint());
}

void PictureBox::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    emit mouseReleased(event->button(), event->position().toPoint());
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    emit doubleClicked();
}

} // namespace mailsim
