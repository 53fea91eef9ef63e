#pragma once

#include <QList>
#include <QSizeF>
#include <QString>

#include <functional>

// Where every character and picture of a choice question goes: the text is
// set character by character, "◎" breaks the line, a picture marker puts a
// picture in the line or on a line of its own. Pure: widths and picture
// sizes come from the caller, so the arithmetic is tested without fonts.
namespace exampad::practice {

// All values in twips already multiplied by ScaleX (horizontal) or ScaleY
// (vertical), as the window measures them.
struct LayoutMetrics
{
    double lineHeight = 330;
    double rightLimit = 9550;
    double leftMargin = 75;
    double startY = 210;
    double inlineGap = 15;
    double blockIndent = 105;
    double blockSpaceBelow = 210;

    static LayoutMetrics scaled(double scaleX, double scaleY);
};

struct PlacedGlyph
{
    QString text; // one character (a surrogate pair stays together)
    double x = 0;
    double y = 0;

    bool operator==(const PlacedGlyph &) const = default;
};

struct PlacedPicture
{
    int slot = 0; // 0 to 4
    QString name; // six letters or digits
    bool inLine = false;
    double x = 0;
    double y = 0;
    QSizeF size;

    bool operator==(const PlacedPicture &) const = default;
};

struct QuestionLayout
{
    QList<PlacedGlyph> glyphs;
    QList<PlacedPicture> pictures;
    // The height drawn: the last line's top plus one line.
    double height = 0;
};

inline constexpr int PictureSlots = 5;
// "¤", the placement letter and the six-character name.
inline constexpr int PictureMarkerLength = 8;

// Only six letters or digits name a picture of the data folder.
bool isPictureName(const QString &name);

using WidthOf = std::function<double(const QString &character)>;
// The picture's size, or an empty size when it cannot be loaded.
using PictureSizeOf = std::function<QSizeF(const QString &name)>;

// A marker with a bad name, or one whose picture is missing, takes its slot
// with a size of 0 x 0; a sixth or later marker is skipped and moves nothing.
QuestionLayout layoutQuestion(const QString &text, const WidthOf &widthOf, const PictureSizeOf &pictureSize,
                              const LayoutMetrics &metrics = {});

} // namespace exampad::practice
