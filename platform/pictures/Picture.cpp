/*
 * Loads pictures by their content, never their file name. The file is read whole, handed to
 * QImageReader through an in-memory buffer, and the reader sniffs the bytes to choose a format.
 * loadPixmap builds on loadImage, and loadCursor on loadCursorPicture. The cursor loader reads the
 * bytes once and uses them both to decode the picture and to take the hotspot from a CUR header.
 * Any failure to read or decode gives a null result.
 */
#include "platform/pictures/Picture.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QtEndian>
#include <optional>

namespace platform::pictures {

namespace {
// ICONDIR (reserved, type, count) followed by the first 16-byte entry, whose
// planes and bit-count words a CUR file uses for the hotspot.
constexpr qsizetype IconDirSize = 6;
constexpr qsizetype IconEntrySize = 16;
constexpr quint16 CursorType = 2;
constexpr qsizetype HotspotXOffset = 10;
constexpr qsizetype HotspotYOffset = 12;

quint16 word(const QByteArray &bytes, qsizetype offset)
{
    return qFromLittleEndian<quint16>(bytes.constData() + offset);
}

std::optional<QByteArray> readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

QImage decode(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&buffer);
    // The buffer carries no file name, and this makes the reader decide by the bytes alone.
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

std::optional<QPoint> curHotspot(const QByteArray &bytes)
{
    // 22 bytes, the directory plus one entry, so both hotspot words lie inside the data.
    if (bytes.size() < IconDirSize + IconEntrySize)
        return std::nullopt;
    // The reserved word must be 0 and the type 2 (an ICO's type 1 keeps planes and bit count at
    // the same offsets). A zero count means there is no entry to read.
    if (word(bytes, 0) != 0 || word(bytes, 2) != CursorType || word(bytes, 4) == 0)
        return std::nullopt;
    return QPoint(word(bytes, HotspotXOffset), word(bytes, HotspotYOffset));
}
} // namespace

QImage loadImage(const QString &path)
{
    const std::optional<QByteArray> bytes = readBytes(path);
    if (!bytes)
        return {};
    return decode(*bytes);
}

QPixmap loadPixmap(const QString &path)
{
    const QImage image = loadImage(path);
    if (image.isNull())
        return {};
    return QPixmap::fromImage(image);
}

CursorPicture loadCursorPicture(const QString &path)
{
    const std::optional<QByteArray> bytes = readBytes(path);
    if (!bytes)
        return {};
    // Qt's ico plugin reads CUR (type 2) as it is; only the hotspot is ours
    // to take from the header.
    CursorPicture picture;
    picture.image = decode(*bytes);
    if (picture.image.isNull())
        return {};
    // A picture that decodes but has no cursor header keeps its hotspot at the top-left corner.
    picture.hotspot = curHotspot(*bytes).value_or(QPoint(0, 0));
    return picture;
}

QCursor loadCursor(const QString &path, Qt::CursorShape fallback)
{
    const CursorPicture picture = loadCursorPicture(path);
    if (picture.isNull())
        return QCursor(fallback);
    return QCursor(QPixmap::fromImage(picture.image), picture.hotspot.x(), picture.hotspot.y());
}

} // namespace platform::pictures
