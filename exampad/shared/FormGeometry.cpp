/*
 * Turns twips into logical pixels by passing each value through scaledPx with the program-wide
 * ScaleX for horizontal values or ScaleY for vertical ones.
 */
#include "exampad/shared/FormGeometry.h"

#include "exampad/shared/GlobalState.h"

namespace exampad {

int pxX(double twips)
{
    return platform::layout::scaledPx(twips, ScaleX);
}

int pxY(double twips)
{
    return platform::layout::scaledPx(twips, ScaleY);
}

QRect twipsRect(double left, double top, double width, double height)
{
    return QRect(pxX(left), pxY(top), pxX(width), pxY(height));
}

QRect twipsRect(const platform::layout::TwipsRect &rect)
{
    return platform::layout::scaledRect(rect, ScaleX, ScaleY);
}

} // namespace exampad
