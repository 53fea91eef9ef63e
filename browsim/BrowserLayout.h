#pragma once

#include <QList>
#include <QRect>
#include <QSize>

// The browser window's geometry: the toolbar and status-bar pictures, the
// address box, the page area, and the hotspots over the toolbar buttons. All
// in logical pixels of the window's client area (below the menu bar).
namespace browsim {

// Pixel sizes of the design pictures.
inline constexpr QSize ToolbarLeftSize{561, 64};    // Image1
inline constexpr QSize ToolbarFillerSize{1034, 64}; // Image5, Image7
inline constexpr QSize ToolbarRightSize{137, 64};   // Image2
inline constexpr QSize StatusLeftSize{631, 23};     // Image3
inline constexpr QSize StatusFillerSize{801, 23};   // Image6, Image8
inline constexpr QSize StatusRightSize{194, 23};    // Image4
inline constexpr QSize GoRaisedSize{55, 26};        // ImgICO2
inline constexpr int HoverHeight = 39;

// The client area as designed, and the smallest outer size of the window.
QSize designClientSize();
QSize minimumOuterSize();

struct FormLayout
{
    QRect Image1, Image5, Image7, Image2;
    QRect Image3, Image6, Image8, Image4;
    QRect Text1;
    QRect WebBrowser;
    QRect Label5;
};

// Toolbar along the top, status bar along the bottom, the right-hand
// pictures kept at the right edge and the fillers between them.
FormLayout layoutForm(QSize client);

enum class ToolAction { None, Go, Back, Forward, Refresh, Home };

// Hotspot 0 is the go button inside Image2; 1 to 12 lie over the toolbar
// buttons of Image1; 13 only marks the right edge of 12.
inline constexpr int HotspotCount = 13;

ToolAction hotspotAction(int index);
// Hotspot 0 in Image2's coordinates, the others in the client area's.
QRect hotspotRect(int index);
// The raised button shown while the pointer is over hotspot 1 to 12, from
// the hotspot's corner up to the next hotspot.
QSize hoverSize(int index);

// Label1 to Label4: back, forward, refresh and home, under the hotspots;
// Label6: go, under hotspot 0 in Image2.
struct ExtraHotspot
{
    const char *name;
    QRect rect;
    ToolAction action;
};
const QList<ExtraHotspot> &extraHotspots();

} // namespace browsim
