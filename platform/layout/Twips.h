#pragma once

#include <QRect>

// Window geometry in our forms is in twips for a 96-dpi screen (15 twips a
// pixel there). Window code keeps the old arithmetic, `v * ScaleX`, and turns
// the result into logical pixels here; Qt's device-pixel ratio does the rest
// on high-dpi screens.
namespace platform::layout {

constexpr double TwipsPerPixel = 15.0;

// Twips per pixel at that dpi over 15: 96 gives 1, 120 gives 0.8. A dpi <= 0
// counts as 96.
double scaleFromDpi(double logicalDpi);
// From the primary screen's logical dpi; 1 when there is no screen.
double scaleX();
double scaleY();

// Logical pixels of a value already multiplied by `scale`: the same v / 15 on
// every screen. A scale <= 0 counts as 1.
int toPixels(double scaledTwips, double scale);
// Logical pixels of unscaled twips.
int px(double twips);
QRect twipsRect(double left, double top, double width, double height);

} // namespace platform::layout
