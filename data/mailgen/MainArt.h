#pragma once

#include "data/mailgen/MailLook.h"
#include "data/mailgen/MenuLabels.h"

#include <QImage>
#include <QRect>

class QPainter;

// The main window's pictures. One painter draws the whole client area in a
// given state; the window picture, the view pictures, the hover and pressed
// faces and the unread marks are all cut from it, so each sits exactly on
// what it stands for.
namespace mailart {

struct MainState : Pointing
{
    int view = 20;            // the view hotspot whose view is shown
    bool unreadMarks = false; // the inbox and unread entries as after a receive
};

// The client area, frmmain::ClientSize, in `state`.
void drawMainClient(QPainter &p, const MainState &state, const MenuLabels &labels);
QImage renderMainClient(const MainState &state, const MenuLabels &labels);

// Where the pictures are cut, in client pixels.
QRect mainHoverRect(int hotspot);  // a drop arrow's button and arrow together
QRect mainViewRect();              // from ImgBack's corner to the client's corner
QRect unreadMarkRect(int hotspot); // the mark over a folder entry

// The mail list's own pictures.
enum class RowLook { Plain, Selected, Unread, UnreadSelected };
QImage renderListRow(RowLook look);
QImage renderListBox();
QImage renderYesterdayHeader();
// The height of the yesterday header; the list stacks rows below it.
inline constexpr int YesterdayHeaderHeight = 22;

} // namespace mailart
