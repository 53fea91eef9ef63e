/*
 * Places the introduction text one character at a time on a grid scaled from twips, with "◎"
 * starting a new line and the pen wrapping past a right limit.
 */
#include "exampad/home/IntroLayout.h"

#include "platform/text/TextFile.h"

namespace exampad {

namespace {
constexpr char32_t LineBreak = U'◎';
constexpr double Unit = 105;
constexpr double LineHeight = 330;
constexpr double RightLimit = 10420;
constexpr double LeftMargin = 705;
constexpr double Top = 210;
constexpr double WideAdvance = 2;
// Not 1: the narrow characters were always spaced a little apart.
constexpr double NarrowAdvance = 1.1;
} // namespace

IntroGeometry introGeometry(double scaleX, double scaleY)
{
    // At scales of 1 a unit is 105 twips, so a wide character moves the pen 210 and a narrow one
    // 115.5.
    return {Unit * scaleX, LineHeight * scaleY, RightLimit * scaleX, LeftMargin * scaleX, Top * scaleY};
}

double introAdvance(char32_t character)
{
    return platform::text::isDoubleByte(character) ? WideAdvance : NarrowAdvance;
}

QList<PlacedCharacter> layoutIntro(const QString &text, const IntroGeometry &geometry, const AdvanceOf &advance)
{
    QList<PlacedCharacter> placed;
    double x = geometry.leftMargin;
    double y = geometry.top;
    const auto newLine = [&] {
        x = geometry.leftMargin;
        y += geometry.lineHeight;
    };
    // toUcs4 gives one value for a character outside the basic plane rather than two halves.
    for (const char32_t character : text.toUcs4()) {
        if (character == LineBreak) {
            newLine();
            continue;
        }
        placed.append({character, x, y});
        x += advance(character) * geometry.unit;
        // The limit is tested after the move, so a character is placed even when its advance ends
        // past the limit: with the pen at 10400, a narrow character is drawn there, the pen
        // reaches 10515.5 and the next character starts a new line.
        if (x > geometry.rightLimit)
            newLine();
    }
    return placed;
}

} // namespace exampad
