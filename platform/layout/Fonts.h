#pragma once

#include <QFont>
#include <QString>

// The faces our forms and data name are Windows fonts; each maps to an
// installed face with the same glyph coverage.
namespace platform::layout {

// Call once at start-up, after the application object exists.
void installFontSubstitutions();

// A font of `points` on a 96-dpi screen, set as a pixel size so it keeps its
// size against the twips layout. A size <= 0 keeps the default size.
QFont makeFont(const QString &family, double points, bool bold = false, bool underline = false);

} // namespace platform::layout
