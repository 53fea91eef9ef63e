#pragma once

#include "platform/layout/Twips.h"

#include <QRect>

// The program's forms multiply their twips by ScaleX (horizontal values) or
// ScaleY (vertical values), as the program always did; these give the
// logical pixels Qt places them at, at the program's scale. Twips and their
// value types are platform/layout/Twips.h.
namespace exampad {

int pxX(double twips);
int pxY(double twips);
QRect twipsRect(double left, double top, double width, double height);
QRect twipsRect(const platform::layout::TwipsRect &rect);

} // namespace exampad
