#include "exampad/exam/QuestionLayout.h"

namespace exampad::practice {

namespace {
const QChar LineBreak(0x25CE);     // "◎"
const QChar PictureMarker(0x00A4); // "¤"
const QChar InLine = QLatin1Char('N');
constexpr int PictureNameLength = 6;

bool isNameCharacter(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}
} // namespace

LayoutMetrics LayoutMetrics::scaled(double scaleX, double scaleY)
{
    LayoutMetrics m;
    m.lineHeight *= scaleY;
    m.rightLimit *= scaleX;
    m.leftMargin *= scaleX;
    m.startY *= scaleY;
    m.inlineGap *= scaleX;
    m.blockIndent *= scaleX;
    m.blockSpaceBelow *= scaleY;
    return m;
}

bool isPictureName(const QString &name)
{
    if (name.size() != PictureNameLength)
        return false;
    for (const QChar c : name) {
        if (!isNameCharacter(c))
            return false;
    }
    return true;
}

QuestionLayout layoutQuestion(const QString &text, const WidthOf &widthOf, const PictureSizeOf &pictureSize,
                              const LayoutMetrics &metrics)
{
    QuestionLayout layout;
    double x = metrics.leftMargin;
    double y = metrics.startY;
    int slot = 0;
    const qsizetype length = text.size();
    for (qsizetype i = 0; i < length; ++i) {
        const QChar c = text.at(i);
        if (c == LineBreak) {
            x = metrics.leftMargin;
            y += metrics.lineHeight;
            continue;
        }
        if (c == PictureMarker) {
            const QChar placement = i + 1 < length ? text.at(i + 1) : QChar();
            const QString name = text.mid(i + 2, PictureNameLength);
            i += PictureMarkerLength - 1;
            if (slot >= PictureSlots)
                continue;
            PlacedPicture picture;
            picture.slot = slot++;
            // A name that is no plain picture name never reaches the file
            // system; it places like a picture that could not be loaded.
            if (isPictureName(name)) {
                picture.name = name;
                if (pictureSize)
                    picture.size = pictureSize(name);
            }
            if (!picture.size.isValid())
                picture.size = QSizeF(0, 0);
            picture.inLine = placement == InLine;
            if (picture.inLine) {
                if (x + picture.size.width() > metrics.rightLimit) {
                    x = metrics.leftMargin;
                    y += metrics.lineHeight;
                }
                picture.x = x + metrics.inlineGap;
                picture.y = y;
                x = picture.x + picture.size.width();
            } else {
                x = metrics.leftMargin;
                y += metrics.lineHeight;
                picture.x = metrics.leftMargin + metrics.blockIndent;
                picture.y = y;
                x = metrics.leftMargin;
                y += picture.size.height() + metrics.blockSpaceBelow;
            }
            layout.pictures.append(picture);
            continue;
        }
        // A character outside the basic plane is one character, not two.
        const qsizetype units = c.isHighSurrogate() && i + 1 < length && text.at(i + 1).isLowSurrogate() ? 2 : 1;
        const QString character = text.mid(i, units);
        i += units - 1;
        layout.glyphs.append({character, x, y});
        x += widthOf ? widthOf(character) : 0;
        if (x > metrics.rightLimit) {
            x = metrics.leftMargin;
            y += metrics.lineHeight;
        }
    }
    layout.height = y + metrics.lineHeight;
    return layout;
}

} // namespace exampad::practice
