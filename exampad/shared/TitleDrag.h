#pragma once

#include <QObject>
#include <QPoint>

class QWidget;

namespace exampad {

// Our windows have no frame: a left press on one of their title labels drags
// the window, through the window manager where there is one and by hand
// where there is none (no window manager, offscreen). Other buttons do
// nothing.
class TitleDrag : public QObject
{
public:
    explicit TitleDrag(QWidget *window);

    // Presses on `handle` drag the window.
    void addHandle(QWidget *handle);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    bool m_manual = false;
    QPoint m_offset;
};

} // namespace exampad
