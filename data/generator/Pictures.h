#pragma once

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>

class QPainter;

// Every picture of the data folder, drawn by our own code at the exact pixel
// size the windows expect. One table names them; a new picture is one more
// row and one painting function.
namespace datagen {

enum class PictureFormat {
    Png,
    // The size and half of it in one icon file.
    Ico,
    // One 32-bit cursor image with its hotspot.
    Cur,
};

// The frames of a button strip, left to right.
enum class FrameState {
    Normal,
    Hover,
    Pressed,
    Disabled,
};

using PicturePainter = std::function<void(QPainter &painter, const QSize &size)>;

struct PictureRow
{
    // The file name in the data folder.
    QString name;
    QSize size;
    PictureFormat format = PictureFormat::Png;
    // A strip holds this many frames of equal width side by side.
    int frames = 1;
    // Text drawn into the picture: its glyphs must all be in the font.
    QStringList texts;
    // Cursors only.
    QPoint hotspot;
    // Paints onto a transparent picture of `size`.
    PicturePainter paint;
};

const QList<PictureRow> &pictureTable();

// Building a table: a row of `size` painted by `paint`, appended; and the
// UTF-8 texts a row draws.
PictureRow &appendPicture(QList<PictureRow> &table, const QString &name, QSize size, PicturePainter paint);
QStringList pictureTexts(std::initializer_list<const char *> list);

// The windows' theme colour, &HD08500.
QColor themeColour();
// The face of the text drawn into pictures, sized in pixels.
QFont pictureFont(int pixelSize, bool bold = false);

// The picture painted at `size` (the icon is also drawn smaller), as
// non-premultiplied ARGB.
QImage renderPicture(const PictureRow &picture, const QSize &size);

struct PictureFile
{
    bool ok = false;
    QByteArray bytes;
    QString error;
};

// The file's bytes in the row's format.
PictureFile encodePicture(const PictureRow &picture);

// PNG bytes of an image; empty, with the reason, when it cannot be encoded.
QByteArray pngFile(const QImage &image, QString *error);

// The hand pointer shown over link-like hotspots: a 32 x 32 cursor file
// whose hotspot is the finger tip.
PictureRow handCursorPicture(const QString &name);

} // namespace datagen
