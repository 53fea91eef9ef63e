#pragma once

#include "mailsim/geometry/WindowGeometry.h"

#include <QPoint>
#include <QRect>
#include <QSize>

#include <array>
#include <optional>

// The layout arithmetic of the mail client's windows. Every constant is in
// twips of a 96-dpi screen; a window multiplies lefts and widths by ScaleX,
// tops and heights by ScaleY, and only then turns the values into logical
// pixels. In Qt both factors are 1, but the rounding rules below hold at any
// scale and are tested at other ones.
namespace mailsim {

struct Scale
{
    double x = 1;
    double y = 1;
};

// A rectangle in twips already multiplied by the scale.
struct ScaledRect
{
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;

    double right() const { return left + width; }
    double bottom() const { return top + height; }
    friend bool operator==(const ScaledRect &, const ScaledRect &) = default;
};

ScaledRect scaled(const geometry::TwipsRect &rect, Scale scale);
// Logical pixels, on every screen the twips over 15.
QRect toPixels(const ScaledRect &rect, Scale scale);
int toPixelsX(double scaledTwips, Scale scale);
int toPixelsY(double scaledTwips, Scale scale);
// Scaled twips of logical pixels.
double fromPixelsX(int pixels, Scale scale);
double fromPixelsY(int pixels, Scale scale);
// A control's size after the resize rules: the width and the height in
// scaled twips, each one only where the rules give it (a size that would be
// negative is nothing), else as it is.
QSize resized(QSize current, std::optional<double> width, std::optional<double> height, Scale scale);

// The main window: its outer size (both by ScaleY) and the caption
// allowance, the nearest whole number to 330 x ScaleX, a half to the even
// neighbour. Tops of the window's controls are measured from the frame's
// top; the allowance brings them into the client area.
QSizeF mainWindowSize(Scale scale);
int captionAllowance(double scaleX);
// A control of the main window's picture at its client place.
ScaledRect mainControl(const geometry::TwipsRect &rect, Scale scale);
ScaledRect mainHotspot(int index, Scale scale);

// Tops of list rows 0 to 5 and of the yesterday header, inside the list
// box: row 0 under the box's heading, row 1 and the header each one pixel
// up into what lies above them (15 x ScaleX), row 2 under the header and
// rows 3 to 5 each under the one before.
struct ListTops
{
    std::array<double, 6> rows{};
    double header = 0;
};
ListTops stackList(const std::array<double, 6> &rowHeights, double headerHeight, Scale scale);

// The context menu of the list: its top-left corner 90 twips up and left of
// the pointer (given in the coordinates the menu box lies in), lifted when
// its bottom would pass 90 twips above the window's bottom.
QPointF contextMenuPlace(QPointF pointer, double menuHeight, double windowHeight, Scale scale);

// A submenu box beside its opener: 15 twips into the menu box, level with
// the item that opened it. `lift` (the main window) keeps its bottom 90
// twips above the window's bottom.
QPointF submenuPlace(const ScaledRect &menuBox, double itemTop, double submenuHeight, bool lift, double windowHeight,
                     Scale scale);

// The reading window's resize rules, on its outer size. A value that would
// be negative is not applied (nothing), and the control keeps its size.
struct ReadingResize
{
    std::optional<double> stripWidth;     // ImgBack(0) and ImgBack(1)
    std::optional<double> picture2Width;  // Picture2
    std::optional<double> picture2Height; // Picture2
    std::optional<double> bodyWidth;      // TxtBody
    std::optional<double> bodyHeight;     // TxtBody
};
ReadingResize readingResize(QSizeF outer, double picture2Top, double currentPicture2Height, QPointF bodyTopLeft,
                            Scale scale);

// The compose window's resize rules, on its outer size: the upper band's
// strip ends 210 twips short of the right edge with its end piece just
// before that, the lower band's strip and the lower panel take the whole
// width, and the body keeps its margins. Negative sizes are not applied.
struct ComposeResize
{
    std::optional<double> upperStripWidth; // ImgBack(0)
    double upperEndLeft = 0;               // ImgBack(1)
    std::optional<double> lowerStripWidth; // ImgBack(2)
    std::optional<double> picture2Width;   // Picture2
    std::optional<double> picture2Height;  // Picture2
    std::optional<double> bodyWidth;       // TxtBody
    std::optional<double> bodyHeight;      // TxtBody
};
ComposeResize composeResize(QSizeF outer, double picture2Top, double currentPicture2Height, double upperEndWidth,
                            QPointF bodyTopLeft, Scale scale);

} // namespace mailsim
