#pragma once

#include <QLabel>

namespace exampad {

// A label that is a link or a small button: a left click on it (pressed
// and let go over it) emits clicked(). Its text is plain text, as text from
// data files always is.
class ClickableLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ClickableLabel(QWidget *parent = nullptr);
    explicit ClickableLabel(const QString &text, QWidget *parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};

} // namespace exampad
