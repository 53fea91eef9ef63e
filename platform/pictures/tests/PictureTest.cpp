/*
 * Writes pictures into files with misleading names or no extension and checks that loading goes by
 * content. Size, known pixels, the pixmap and the cursor hotspot must all come through. PNG, BMP,
 * JPEG and ICO come from Qt's own writers at run time, while GIF and CUR bytes are built by hand.
 * A table of bad inputs checks that every loader gives a null result and that loadCursor falls
 * back to the given shape or to its default.
 */
#include "platform/pictures/Picture.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QBuffer>
#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>

using namespace platform::pictures;

namespace {
const QRgb Red = qRgb(255, 0, 0);
const QRgb Blue = qRgb(0, 0, 255);

// 8x6 so a width/height swap shows; the top-left pixel differs so a flipped
// or mirrored decode shows.
QImage probeImage()
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Blue);
    image.setPixel(0, 0, Red);
    return image;
}

// A failed save is flagged here, but the bytes are still returned, so the test using them also
// fails when loading.
QByteArray saved(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format)) << format;
    return bytes;
}

// Little-endian whatever the host order, as the GIF, ICO and CUR headers store their words.
void put16(QByteArray &bytes, quint16 value)
{
    char le[2];
    qToLittleEndian(value, le);
    bytes.append(le, 2);
}

void put32(QByteArray &bytes, quint32 value)
{
    char le[4];
    qToLittleEndian(value, le);
    bytes.append(le, 4);
}

// Qt writes no GIF: 2x1 pixels, red then blue, LZW-coded by hand.
QByteArray gifRedBlue()
{
    QByteArray b("GIF89a");
    put16(b, 2);
    put16(b, 1);
    b.append(QByteArray::fromHex("800000"));       // 2-colour global table
    b.append(QByteArray::fromHex("FF00000000FF")); // red, blue
    b.append(QByteArray::fromHex("2C000000000200010000"));
    // Codes clear(4), 0, 1, end(5) at 3 bits each.
    b.append(QByteArray::fromHex("0202440A00"));
    b.append(QByteArray::fromHex("3B"));
    return b;
}

// A 32x32 32-bit cursor: BMP info header with doubled height, BGRA rows
// bottom-up, then the AND mask. The whole picture is blue but for the top
// row, which is red.
QByteArray cursorFile(quint16 hotX, quint16 hotY)
{
    const int size = 32;
    QByteArray dib;
    put32(dib, 40);
    put32(dib, size);
    // Twice the height, because the bitmap in an icon or cursor entry counts the AND mask rows
    // too.
    put32(dib, size * 2);
    put16(dib, 1);
    put16(dib, 32);
    for (int i = 0; i < 6; ++i)
        put32(dib, 0);
    // Rows go bottom-up, so the last row written (row 31) is the picture's top row; that is why
    // (0,0) decodes red.
    for (int row = 0; row < size; ++row) {
        const bool top = row == size - 1;
        for (int x = 0; x < size; ++x)
            dib.append(top ? QByteArray::fromHex("0000FFFF") : QByteArray::fromHex("FF0000FF"));
    }
    // The AND mask has 32 one-bit pixels per row, which is 4 bytes, times 32 rows: size*4 = 128
    // bytes. All bits are zero, so no pixel is masked out.
    dib.append(QByteArray(size * 4, '\0'));

    QByteArray file;
    put16(file, 0); // reserved
    put16(file, 2); // cursor
    put16(file, 1); // one entry
    file.append(char(size));
    file.append(char(size));
    file.append('\0'); // colours
    file.append('\0'); // reserved
    // These words land at offsets 10 and 12, where curHotspot() reads them.
    put16(file, hotX);
    put16(file, hotY);
    put32(file, quint32(dib.size()));
    // The image data begins right after the 6-byte directory and its single 16-byte entry.
    put32(file, 22); // 6 + 16
    file.append(dib);
    return file;
}
} // namespace

struct FormatCase
{
    const char *name;
    const char *fileName;
    std::function<QByteArray()> bytes;
    QSize size;
    bool exactColours; // JPEG is lossy
};

class LoadsByContent : public ::testing::TestWithParam<FormatCase>
{};

TEST_P(LoadsByContent, DecodesWhateverTheName)
{
    const FormatCase &c = GetParam();
    TempFolder dir;
    const QString path = dir.write(u(c.fileName), c.bytes());

    const QImage image = loadImage(path);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), c.size);
    if (c.exactColours) {
        EXPECT_EQ(image.pixel(0, 0), Red);
        EXPECT_EQ(image.pixel(1, 0), Blue);
    }
    const QPixmap pixmap = loadPixmap(path);
    ASSERT_FALSE(pixmap.isNull());
    EXPECT_EQ(pixmap.size(), c.size);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, LoadsByContent,
    ::testing::Values(FormatCase{"png", "x.rar", [] { return saved(probeImage(), "PNG"); }, QSize(8, 6), true},
                      FormatCase{"bmp", "pic.rar", [] { return saved(probeImage(), "BMP"); }, QSize(8, 6), true},
                      FormatCase{"jpeg", "photo.rar", [] { return saved(probeImage(), "JPEG"); }, QSize(8, 6), false},
                      FormatCase{"ico", "icon.rar", [] { return saved(probeImage(), "ICO"); }, QSize(8, 6), true},
                      FormatCase{"gif", "anim.rar", gifRedBlue, QSize(2, 1), true},
                      FormatCase{"pngNamedJpg", "wrong.jpg", [] { return saved(probeImage(), "PNG"); }, QSize(8, 6),
                                 true},
                      FormatCase{"noExtension", "plain", [] { return saved(probeImage(), "BMP"); }, QSize(8, 6), true}),
    CaseName());

TEST(Cursor, CurHotspotComesFromTheHeader)
{
    TempFolder dir;
    const QString path = dir.write(u("hand.rar"), cursorFile(5, 2));

    const CursorPicture picture = loadCursorPicture(path);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.hotspot, QPoint(5, 2));
    EXPECT_EQ(picture.image.size(), QSize(32, 32));
    // Red at the top-left and blue at (0,31) show that the bottom-up rows were put back in order.
    EXPECT_EQ(picture.image.pixel(0, 0), Red);
    EXPECT_EQ(picture.image.pixel(0, 31), Blue);

    const QCursor cursor = loadCursor(path, Qt::ArrowCursor);
    // A cursor made from a pixmap reports BitmapCursor, which shows the fallback shape was not
    // used.
    EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
    EXPECT_EQ(cursor.hotSpot(), QPoint(5, 2));
    EXPECT_EQ(cursor.pixmap().size(), QSize(32, 32));
}

TEST(Cursor, CurAlsoLoadsAsAPlainImage)
{
    TempFolder dir;
    const QImage image = loadImage(dir.write(u("hand.rar"), cursorFile(9, 9)));
    EXPECT_EQ(image.size(), QSize(32, 32));
}

TEST(Cursor, OtherFormatsHaveTheHotspotAtTheCorner)
{
    TempFolder dir;
    const QString path = dir.write(u("png.rar"), saved(probeImage(), "PNG"));
    const CursorPicture picture = loadCursorPicture(path);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.hotspot, QPoint(0, 0));
    EXPECT_EQ(loadCursor(path).hotSpot(), QPoint(0, 0));
}

TEST(Cursor, IconDirectoryOfTypeOneIsNoCursor)
{
    // An ICO keeps planes and bit count where a CUR keeps the hotspot.
    TempFolder dir;
    const QString path = dir.write(u("icon.rar"), saved(probeImage(), "ICO"));
    const CursorPicture picture = loadCursorPicture(path);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.hotspot, QPoint(0, 0));
}

struct BadCase
{
    const char *name;
    std::function<QByteArray()> bytes; // null: the file is not written
};

class BadPicture : public ::testing::TestWithParam<BadCase>
{};

TEST_P(BadPicture, GivesNullAndTheFallbackCursor)
{
    TempFolder dir;
    const QString path = dir.file(u("bad.rar"));
    // In the "missing" case nothing is written, so opening the file fails before any decoding.
    if (GetParam().bytes)
        dir.write(u("bad.rar"), GetParam().bytes());

    EXPECT_TRUE(loadImage(path).isNull());
    EXPECT_TRUE(loadPixmap(path).isNull());
    EXPECT_TRUE(loadCursorPicture(path).isNull());
    // Both an explicit fallback and the default pointing hand are checked.
    EXPECT_EQ(loadCursor(path, Qt::CrossCursor).shape(), Qt::CrossCursor);
    EXPECT_EQ(loadCursor(path).shape(), Qt::PointingHandCursor);
}

// curHeaderOnly keeps exactly the 22 header bytes. curHotspot() could read them, but decoding
// fails first, so the result is still null. truncatedCur cuts the 32x32 data short.
INSTANTIATE_TEST_SUITE_P(Cases, BadPicture,
                         ::testing::Values(BadCase{"missing", nullptr}, BadCase{"empty", [] { return QByteArray(); }},
                                           BadCase{"realRarArchive",
                                                   [] { return QByteArray::fromHex("526172211A0700") + "junk"; }},
                                           BadCase{"text", [] { return QByteArray("not a picture at all\r\n"); }},
                                           BadCase{"truncatedPng", [] { return saved(probeImage(), "PNG").left(40); }},
                                           BadCase{"curHeaderOnly", [] { return cursorFile(5, 2).left(22); }},
                                           BadCase{"truncatedCur", [] { return cursorFile(5, 2).left(300); }}),
                         CaseName());
