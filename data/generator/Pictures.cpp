#include "data/generator/Pictures.h"

#include "platform/layout/Colours.h"

#include <QBuffer>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtEndian>

namespace datagen {

namespace {
constexpr quint32 ThemeBgr = 0xD08500;
const char *const CjkFamily = "Noto Sans CJK SC";

// Icon and cursor files: ICONDIR, then 16-byte directory entries.
constexpr qsizetype IconDirSize = 6;
constexpr qsizetype IconEntrySize = 16;
constexpr quint16 IconType = 1;
constexpr quint16 CursorType = 2;

QString u(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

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

QColor grey(int level)
{
    return QColor(level, level, level);
}

// ---- the emblem: a page with a tick on a rounded theme tile ----

void paintEmblem(QPainter &p, const QRectF &box)
{
    p.save();
    p.translate(box.topLeft());
    p.scale(box.width() / 32.0, box.height() / 32.0);

    QLinearGradient tile(0, 0, 0, 32);
    tile.setColorAt(0, themeColour().lighter(125));
    tile.setColorAt(1, themeColour().darker(110));
    p.setPen(QPen(themeColour().darker(140), 1));
    p.setBrush(tile);
    p.drawRoundedRect(QRectF(0.5, 0.5, 31, 31), 6, 6);

    // The page, its top right corner folded.
    QPainterPath page;
    page.moveTo(8, 5);
    page.lineTo(19, 5);
    page.lineTo(24, 10);
    page.lineTo(24, 27);
    page.lineTo(8, 27);
    page.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(page);
    QPainterPath fold;
    fold.moveTo(19, 5);
    fold.lineTo(19, 10);
    fold.lineTo(24, 10);
    fold.closeSubpath();
    p.setBrush(QColor(0xC8, 0xDE, 0xF0));
    p.drawPath(fold);

    QPen tick(themeColour().darker(115), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(tick);
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QList<QPointF>{{11.5, 17}, {15, 21}, {21, 13}});
    p.restore();
}

void paintIcon(QPainter &p, const QSize &size)
{
    paintEmblem(p, QRectF(QPointF(0, 0), QSizeF(size)));
}

// ---- message box ----

constexpr int MessageTitleHeight = 36;

void paintMessageBox(QPainter &p, const QSize &size)
{
    const QRectF all(QPointF(0, 0), QSizeF(size));
    QLinearGradient body(0, MessageTitleHeight, 0, size.height());
    body.setColorAt(0, Qt::white);
    body.setColorAt(1, QColor(0xE9, 0xF1, 0xF8));
    p.fillRect(all, body);

    QLinearGradient title(0, 0, 0, MessageTitleHeight);
    title.setColorAt(0, themeColour().lighter(112));
    title.setColorAt(1, themeColour());
    p.fillRect(QRectF(0, 0, size.width(), MessageTitleHeight), title);
    p.fillRect(QRectF(0, MessageTitleHeight, size.width(), 1), themeColour().darker(120));

    p.setPen(QPen(themeColour().darker(130), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(all.adjusted(0.5, 0.5, -0.5, -0.5));
}

// ---- symbol background ----

void paintSymbol(QPainter &p, const QSize &size)
{
    const QRectF circle = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(1, 1, -1, -1);
    QRadialGradient fill(circle.center() - QPointF(0, circle.height() / 4), circle.width() * 0.75);
    fill.setColorAt(0, themeColour().lighter(130));
    fill.setColorAt(1, themeColour());
    p.setPen(QPen(themeColour().darker(125), 1));
    p.setBrush(fill);
    p.drawEllipse(circle);
    p.setPen(QPen(QColor(255, 255, 255, 110), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(circle.adjusted(3, 3, -3, -3));
}

// ---- splash ----

const char *const SplashTitle = "信息技术考试练习系统";
const char *const SplashState = "正在启动……";

void paintSplash(QPainter &p, const QSize &size)
{
    const QRectF all(QPointF(0, 0), QSizeF(size));
    QLinearGradient back(0, 0, size.width(), size.height());
    back.setColorAt(0, themeColour().darker(125));
    back.setColorAt(0.55, themeColour());
    back.setColorAt(1, themeColour().lighter(130));
    p.fillRect(all, back);

    // Soft rings on the right keep the plain gradient from looking empty.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 28));
    p.drawEllipse(QPointF(size.width() - 40, 10), 70, 70);
    p.setBrush(QColor(255, 255, 255, 20));
    p.drawEllipse(QPointF(size.width() - 110, size.height() + 20), 60, 60);

    paintEmblem(p, QRectF(22, 23, 52, 52));

    p.setPen(Qt::white);
    p.setFont(pictureFont(26, true));
    p.drawText(QRectF(92, 18, size.width() - 100, 40), Qt::AlignLeft | Qt::AlignVCenter, u(SplashTitle));
    p.fillRect(QRectF(93, 60, 250, 1), QColor(255, 255, 255, 140));
    p.setPen(QColor(255, 255, 255, 230));
    p.setFont(pictureFont(14));
    p.drawText(QRectF(93, 64, size.width() - 100, 24), Qt::AlignLeft | Qt::AlignVCenter, u(SplashState));

    p.setPen(QPen(themeColour().darker(150), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(all.adjusted(0.5, 0.5, -0.5, -0.5));
}

// ---- strips ----

using FramePainter = void (*)(QPainter &p, const QRectF &frame, FrameState state);

PictureRow stripPicture(const char *name, QSize size, int frames, FramePainter paintFrame)
{
    PictureRow picture;
    picture.name = u(name);
    picture.size = size;
    picture.frames = frames;
    picture.paint = [frames, paintFrame](QPainter &p, const QSize &whole) {
        const qreal width = qreal(whole.width()) / frames;
        for (int i = 0; i < frames; ++i) {
            const QRectF frame(i * width, 0, width, whole.height());
            p.save();
            p.setClipRect(frame);
            paintFrame(p, frame, FrameState(i));
            p.restore();
        }
    };
    return picture;
}

void paintCloseFrame(QPainter &p, const QRectF &frame, FrameState state)
{
    QColor fill = themeColour();
    QColor edge(255, 255, 255, 90);
    QColor cross = Qt::white;
    QPointF shift(0, 0);
    switch (state) {
    case FrameState::Normal:
        break;
    case FrameState::Hover:
        fill = themeColour().lighter(135);
        edge = QColor(255, 255, 255, 160);
        break;
    case FrameState::Pressed:
        fill = themeColour().darker(135);
        edge = themeColour().darker(170);
        shift = QPointF(1, 1);
        break;
    case FrameState::Disabled:
        fill = grey(0xB4);
        edge = grey(0x9A);
        cross = grey(0xE6);
        break;
    }
    const QRectF box = frame.adjusted(1.5, 1.5, -1.5, -1.5);
    p.setPen(QPen(edge, 1));
    p.setBrush(fill);
    p.drawRoundedRect(box, 3, 3);
    if (state == FrameState::Pressed) {
        // An inner shadow along the top and left edges reads as pushed in.
        p.setPen(QPen(QColor(0, 0, 0, 70), 1));
        p.drawLine(box.topLeft() + QPointF(1.5, 1), box.topRight() + QPointF(-1.5, 1));
        p.drawLine(box.topLeft() + QPointF(1, 1.5), box.bottomLeft() + QPointF(1, -1.5));
    }
    const QPointF c = frame.center() + shift;
    const qreal arm = 4;
    p.setPen(QPen(cross, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(-arm, -arm), c + QPointF(arm, arm));
    p.drawLine(c + QPointF(-arm, arm), c + QPointF(arm, -arm));
}

void paintAnswerFrame(QPainter &p, const QRectF &frame, FrameState state)
{
    QColor top = themeColour().lighter(118);
    QColor bottom = themeColour();
    QColor edge = themeColour().darker(125);
    QColor shine(255, 255, 255, 90);
    switch (state) {
    case FrameState::Normal:
        break;
    case FrameState::Hover:
        top = themeColour().lighter(150);
        bottom = themeColour().lighter(120);
        edge = themeColour();
        shine = QColor(255, 255, 255, 140);
        break;
    case FrameState::Pressed:
        top = themeColour().darker(135);
        bottom = themeColour().darker(110);
        edge = themeColour().darker(160);
        shine = QColor(0, 0, 0, 60);
        break;
    case FrameState::Disabled:
        top = grey(0xDC);
        bottom = grey(0xC6);
        edge = grey(0xA6);
        shine = QColor(255, 255, 255, 120);
        break;
    }
    const QRectF box = frame.adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    p.setPen(QPen(edge, 1));
    p.setBrush(fill);
    p.drawRoundedRect(box, 4, 4);
    // A highlight under the top edge; pressed it turns into a shadow.
    p.setPen(QPen(shine, 1));
    p.drawLine(box.topLeft() + QPointF(3, 1), box.topRight() + QPointF(-3, 1));
}

// ---- hand cursor ----

// The top pixel of the pointing finger.
const QPoint HandHotspot(10, 1);

// Drawn without antialiasing: a cursor reads best as crisp pixels, and the
// hotspot pixel is then fully on the hand.
void paintHand(QPainter &p, const QSize &size)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.scale(size.width() / 32.0, size.height() / 32.0);

    QPainterPath hand;
    hand.setFillRule(Qt::WindingFill);
    hand.addRoundedRect(QRectF(8, 1, 5, 17), 2.5, 2.5); // the pointing finger
    hand.addRoundedRect(QRectF(13, 9, 4, 10), 2, 2);    // three folded fingers
    hand.addRoundedRect(QRectF(17, 10, 4, 9), 2, 2);
    hand.addRoundedRect(QRectF(21, 12, 4, 8), 2, 2);
    hand.addRoundedRect(QRectF(8, 15, 17, 11), 3, 3); // palm
    QPainterPath thumb;
    thumb.addRoundedRect(QRectF(-1, -2.5, 9, 5), 2.5, 2.5);
    QTransform tilt;
    tilt.translate(3, 15);
    tilt.rotate(45);
    hand.addPath(tilt.map(thumb));
    hand = hand.simplified();

    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawPath(hand);
    // Where the folded fingers meet.
    p.drawLine(13, 12, 13, 16);
    p.drawLine(17, 13, 17, 16);
    p.drawLine(21, 14, 21, 17);
    // The sleeve in the theme colour.
    p.setBrush(themeColour());
    p.drawRect(10, 25, 13, 5);
    p.restore();
}

// ---- file formats ----

QByteArray pngFile(const QImage &image, QString *error)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image)) {
        *error = writer.errorString();
        return {};
    }
    return bytes;
}

// One image of an icon or cursor file as the old format has it:
// BITMAPINFOHEADER with the height doubled for the mask, 32-bit BGRA rows
// bottom-up, then the 1-bit AND mask with rows padded to four bytes. Written
// by hand because Qt's icon writer leaves the mask padding uninitialised,
// which would make two builds differ.
QByteArray bitmapImage(const QImage &image)
{
    const int width = image.width();
    const int height = image.height();
    const int maskStride = ((width + 31) / 32) * 4;

    QByteArray pixels;
    QByteArray mask;
    for (int y = height - 1; y >= 0; --y) {
        QByteArray maskRow(maskStride, '\0');
        for (int x = 0; x < width; ++x) {
            const QRgb rgb = image.pixel(x, y);
            pixels.append(char(qBlue(rgb)));
            pixels.append(char(qGreen(rgb)));
            pixels.append(char(qRed(rgb)));
            pixels.append(char(qAlpha(rgb)));
            if (qAlpha(rgb) == 0)
                maskRow[x / 8] = char(quint8(maskRow[x / 8]) | (0x80 >> (x % 8)));
        }
        mask += maskRow;
    }

    QByteArray dib;
    put32(dib, 40);
    put32(dib, quint32(width));
    put32(dib, quint32(height * 2));
    put16(dib, 1);  // planes
    put16(dib, 32); // bits per pixel
    put32(dib, 0);  // uncompressed
    put32(dib, quint32(pixels.size() + mask.size()));
    for (int i = 0; i < 4; ++i) // resolution and palette: unused
        put32(dib, 0);
    return dib + pixels + mask;
}

struct DirectoryImage
{
    QImage image;
    // Planes and bit count in an icon; the hotspot in a cursor.
    quint16 first = 0;
    quint16 second = 0;
};

PictureFile directoryFile(quint16 type, const QList<DirectoryImage> &images)
{
    QByteArray entries;
    QByteArray data;
    const qsizetype start = IconDirSize + IconEntrySize * images.size();
    for (const DirectoryImage &one : images) {
        const QSize size = one.image.size();
        if (size.isEmpty() || size.width() > 256 || size.height() > 256)
            return {false, {}, u("an icon or cursor image is 1 to 256 pixels wide and high")};
        const QByteArray bitmap = bitmapImage(one.image.convertToFormat(QImage::Format_ARGB32));
        entries.append(char(size.width() == 256 ? 0 : size.width()));
        entries.append(char(size.height() == 256 ? 0 : size.height()));
        entries.append('\0'); // colour count: none, 32-bit
        entries.append('\0'); // reserved
        put16(entries, one.first);
        put16(entries, one.second);
        put32(entries, quint32(bitmap.size()));
        put32(entries, quint32(start + data.size()));
        data += bitmap;
    }
    QByteArray bytes;
    put16(bytes, 0);
    put16(bytes, type);
    put16(bytes, quint16(images.size()));
    return {true, bytes + entries + data, {}};
}

PictureFile iconFile(const PictureRow &picture)
{
    QList<DirectoryImage> images;
    for (const QSize &size : {picture.size, picture.size / 2})
        images.append({renderPicture(picture, size), 1, 32});
    return directoryFile(IconType, images);
}

PictureFile cursorFile(const PictureRow &picture)
{
    return directoryFile(CursorType, {{renderPicture(picture, picture.size), quint16(picture.hotspot.x()),
                                       quint16(picture.hotspot.y())}});
}

QList<PictureRow> buildTable()
{
    QList<PictureRow> table;
    auto add = [&table](const char *name, QSize size, PicturePainter paint) -> PictureRow & {
        PictureRow picture;
        picture.name = u(name);
        picture.size = size;
        picture.paint = std::move(paint);
        table.append(picture);
        return table.last();
    };

    add("l20069.rar", QSize(370, 250), paintMessageBox);
    add("l62011.rar", QSize(32, 32), paintIcon).format = PictureFormat::Ico;
    table.append(stripPicture("l20003.rar", QSize(88, 22), 4, paintCloseFrame));
    table.append(stripPicture("9l0103.rar", QSize(280, 24), 4, paintAnswerFrame));
    add("9l0118.rar", QSize(42, 42), paintSymbol);
    add("9l0059.rar", QSize(440, 99), paintSplash).texts = QStringList{u(SplashTitle), u(SplashState)};
    PictureRow &hand = add("9l0015.rar", QSize(32, 32), paintHand);
    hand.format = PictureFormat::Cur;
    hand.hotspot = HandHotspot;
    return table;
}
} // namespace

const QList<PictureRow> &pictureTable()
{
    static const QList<PictureRow> table = buildTable();
    return table;
}

QColor themeColour()
{
    return platform::layout::fromBgr(ThemeBgr);
}

QFont pictureFont(int pixelSize, bool bold)
{
    QFont font(u(CjkFamily));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QImage renderPicture(const PictureRow &picture, const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        if (picture.paint)
            picture.paint(painter, size);
    }
    return image.convertToFormat(QImage::Format_ARGB32);
}

PictureFile encodePicture(const PictureRow &picture)
{
    switch (picture.format) {
    case PictureFormat::Png: {
        QString error;
        const QByteArray bytes = pngFile(renderPicture(picture, picture.size), &error);
        if (bytes.isEmpty())
            return {false, {}, error};
        return {true, bytes, {}};
    }
    case PictureFormat::Ico:
        return iconFile(picture);
    case PictureFormat::Cur:
        return cursorFile(picture);
    }
    return {false, {}, u("unknown picture format")};
}

} // namespace datagen
