#pragma once

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>

#include <functional>

class QPainter;

// The pictures that the sample questions copy out of the data folder: the
// photos of the offline web pages and of the file-management questions.
// Drawn from shapes only, so no font can change them.
namespace datagen {

struct PagePicture
{
    // Path inside the data folder, '/' separated.
    QString name;
    QSize size;
    std::function<void(QPainter &painter, const QSize &size)> paint;
};

const QList<PagePicture> &pagePictureTable();

// The picture as PNG bytes; empty when it cannot be encoded.
QByteArray encodePagePicture(const PagePicture &picture);

} // namespace datagen
