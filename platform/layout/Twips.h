#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// The one twips vocabulary of the three programs. Every position and size
// on our windows is in twips for a 96-dpi screen (15 twips a pixel there).
// Windows write their geometry as tables of the value types below, named
// after the controls, and turn them into logical pixels here; Qt's
// device-pixel ratio does the rest on high-dpi screens. Window code that
// keeps the old arithmetic, `v * ScaleX`, turns the result into pixels with
// toPixels().
namespace platform::layout {

inline constexpr double TwipsPerPixel = 15.0;

// Twips per pixel at that dpi over 15: 96 gives 1, 120 gives 0.8. A dpi <= 0
// counts as 96.
double scaleFromDpi(double logicalDpi);
// From the primary screen's logical dpi; 1 when there is no screen.
double scaleX();
double scaleY();

// Logical pixels of a value already multiplied by `scale`: the same v / 15 on
// every screen. A scale <= 0 counts as 1.
int toPixels(double scaledTwips, double scale);
// Logical pixels of twips multiplied by `scale` first, as the forms do.
int scaledPx(double twips, double scale);
// Logical pixels of unscaled twips, to the nearest.
int px(double twips);
QRect twipsRect(double left, double top, double width, double height);

// Pixels at scale 1 of twips drawn as whole pixels (the picture tables): the
// remainder, if any, is dropped.
constexpr int wholePixels(int twips)
{
    return twips / int(TwipsPerPixel);
}

struct TwipsPoint
{
    int left = 0;
    int top = 0;

    // At scale 1, whole pixels.
    QPoint pixels() const { return {wholePixels(left), wholePixels(top)}; }
    friend bool operator==(const TwipsPoint &, const TwipsPoint &) = default;
};

struct TwipsSize
{
    int width = 0;
    int height = 0;

    // At scale 1, to the nearest pixel.
    QSize px() const { return {layout::px(width), layout::px(height)}; }
    friend bool operator==(const TwipsSize &, const TwipsSize &) = default;
};

struct TwipsRect
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    constexpr int right() const { return left + width; }
    constexpr int bottom() const { return top + height; }
    constexpr TwipsRect movedUp(int twips) const { return {left, top - twips, width, height}; }
    // At scale 1, whole pixels.
    QRect pixels() const { return {wholePixels(left), wholePixels(top), wholePixels(width), wholePixels(height)}; }
    // At scale 1, to the nearest pixel.
    QRect px() const { return twipsRect(left, top, width, height); }
    friend bool operator==(const TwipsRect &, const TwipsRect &) = default;
};

// Logical pixels of a rectangle whose lefts and widths are multiplied by
// `scaleX`, tops and heights by `scaleY`, as the forms do.
QRect scaledRect(const TwipsRect &rect, double scaleX, double scaleY);

} // namespace platform::layout
