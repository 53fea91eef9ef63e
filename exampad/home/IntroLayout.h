#pragma once

#include <QList>
#include <QString>

#include <functional>

// Where the home page's introduction puts each character: every character
// on its own, the pen moving by a fixed advance, so the font's own widths
// never move the text.
namespace exampad {

// All in twips already multiplied by ScaleX (horizontal) or ScaleY.
struct IntroGeometry
{
    double unit = 0;
    double lineHeight = 0;
    double rightLimit = 0;
    double leftMargin = 0;
    double top = 0;
};

IntroGeometry introGeometry(double scaleX, double scaleY);

// The advance of a character in units: 2 for a double-byte character of
// code page 936, 1.1 for every other.
double introAdvance(char32_t character);
using AdvanceOf = std::function<double(char32_t)>;

struct PlacedCharacter
{
    char32_t character = 0;
    // The character's top-left corner.
    double left = 0;
    double top = 0;

    bool operator==(const PlacedCharacter &) const = default;
};

// "◎" starts a new line and is not drawn; any other character is placed at
// the pen, which then advances and goes to the next line once it lies
// beyond the right limit.
QList<PlacedCharacter> layoutIntro(const QString &text, const IntroGeometry &geometry,
                                   const AdvanceOf &advance = introAdvance);

} // namespace exampad
