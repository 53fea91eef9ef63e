#pragma once

#include <QCursor>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QString>

// Pictures of the data formats are files named "*.rar" that hold PNG, BMP,
// JPEG, GIF, ICO or CUR: the content decides the format, never the name.
// A missing or undecodable file gives a null picture.
namespace platform::pictures {

QImage loadImage(const QString &path);
// Needs a QGuiApplication, like every QPixmap.
QPixmap loadPixmap(const QString &path);

struct CursorPicture
{
    QImage image;
    // From a CUR file's first directory entry; (0,0) for every other format.
    QPoint hotspot;

    bool isNull() const { return image.isNull(); }
};

CursorPicture loadCursorPicture(const QString &path);
// A pixmap cursor with the file's hotspot, or `fallback` when the file is
// missing or cannot be decoded.
QCursor loadCursor(const QString &path, Qt::CursorShape fallback = Qt::PointingHandCursor);

} // namespace platform::pictures
