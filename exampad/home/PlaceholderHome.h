#pragma once

#include <QWidget>

namespace exampad {

// Shown where the home window will stand: a plain window with the
// application title; closing it ends the program.
class PlaceholderHome : public QWidget
{
    Q_OBJECT
public:
    explicit PlaceholderHome(QWidget *parent = nullptr);

protected:
    void closeEvent(QCloseEvent *event) override;
};

} // namespace exampad
