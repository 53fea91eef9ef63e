#pragma once

#include <QPoint>
#include <QRect>

// The mail client's windows are laid out in twips of a 96-dpi screen (15 a
// pixel there), as its pictures were drawn. These small value types keep
// the constants in twips; the windows scale them, the picture generator
// reads them at scale 1.
namespace mailsim::geometry {

inline constexpr int TwipsPerPixel = 15;

// Pixels at scale 1 of a value in twips.
constexpr int pixels(int twips)
{
    return twips / TwipsPerPixel;
}

struct TwipsPoint
{
    int left = 0;
    int top = 0;

    QPoint pixels() const { return {geometry::pixels(left), geometry::pixels(top)}; }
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
    // At scale 1.
    QRect pixels() const
    {
        return {geometry::pixels(left), geometry::pixels(top), geometry::pixels(width), geometry::pixels(height)};
    }
};

} // namespace mailsim::geometry
