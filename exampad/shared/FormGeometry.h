#pragma once

#include <QRect>

// Every window lays out its controls from twips for a 96-dpi screen times
// ScaleX (horizontal values) or ScaleY (vertical values), as the program
// always did; these give the logical pixels Qt places them at.
namespace exampad {

int pxX(double twips);
int pxY(double twips);
QRect twipsRect(double left, double top, double width, double height);

} // namespace exampad
