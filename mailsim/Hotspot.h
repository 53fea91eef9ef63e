#pragma once

#include <QLabel>
#include <QWidget>

// The invisible hotspots laid over the pictures, and the captions on them:
// both take every mouse event over them, so nothing reaches what lies
// beneath, and report it.
namespace mailsim {

// A transparent control over a pictured button, menu title or menu item.
// Moves are reported while the pointer is over it; a release of any button
// is reported to the hotspot that was pressed, wherever the pointer is by
// then; a click is a left release over the hotspot, and a double click
// clicks once.
class Hotspot : public QWidget
{
    Q_OBJECT
public:
    Hotspot(QWidget *parent, const QString &family, int index);

    int index() const { return m_index; }

signals:
    void moved(int index);
    void released(int index, Qt::MouseButton button, QPoint at);
    void clicked(int index);
    void doubleClicked(int index);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    int m_index;
    bool m_doubleClicked = false;
};

// A caption on the mail windows (a list row's sender, time, subject or
// weekday, a reading pane's caption), shown as plain text. It keeps every
// mouse event to itself: a release or double click is reported, with the
// point relative to the label; moves over it do nothing.
class MailLabel : public QLabel
{
    Q_OBJECT
public:
    MailLabel(QWidget *parent, const QString &name);

signals:
    void released(Qt::MouseButton button, QPoint at);
    void doubleClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

} // namespace mailsim
