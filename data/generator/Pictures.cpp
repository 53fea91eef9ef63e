#include "data/generator/Pictures.h"

#include "platform/layout/Colours.h"
#include "platform/text/Utf8.h"

#include <QBuffer>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtEndian>

#include <array>

namespace datagen {

namespace {
constexpr quint32 ThemeBgr = 0xD08500;
const char *const CjkFamily = "Noto Sans CJK SC";

// Icon and cursor files: ICONDIR, then 16-byte directory entries.
constexpr qsizetype IconDirSize = 6;
constexpr qsizetype IconEntrySize = 16;
constexpr quint16 IconType = 1;
constexpr quint16 CursorType = 2;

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

    // Dark enough for the white caption.
    QLinearGradient title(0, 0, 0, MessageTitleHeight);
    title.setColorAt(0, themeColour().darker(115));
    title.setColorAt(1, themeColour().darker(130));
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
    // Dark enough for the white symbol letter the message box writes on it.
    QRadialGradient fill(circle.center() - QPointF(0, circle.height() / 4), circle.width() * 0.75);
    fill.setColorAt(0, themeColour().darker(118));
    fill.setColorAt(1, themeColour().darker(140));
    p.setPen(QPen(themeColour().darker(150), 1));
    p.setBrush(fill);
    p.drawEllipse(circle);
    p.setPen(QPen(QColor(255, 255, 255, 28), 1.5));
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

// A button frame's colours in one state. `mark` is the frame's own extra:
// its cross, highlight, badge or stripe.
struct FrameColours
{
    QColor top;
    QColor bottom;
    QColor edge;
    QColor mark;
};

// A frame's colours for each state: normal, hover, pressed, disabled.
using FrameLook = std::array<FrameColours, 4>;

const FrameColours &coloursFor(const FrameLook &look, FrameState state)
{
    return look[std::size_t(state)];
}

// A rounded box shaded from the top colour down to the bottom one. The shape
// may run `overhang` pixels below the box, shaded as the box's bottom, for
// the frame's clip to cut its lower corners off.
void paintFrameBox(QPainter &p, const QRectF &box, const FrameColours &colours, qreal radius, qreal overhang = 0)
{
    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    fill.setColorAt(0, colours.top);
    fill.setColorAt(1, colours.bottom);
    p.setPen(QPen(colours.edge, 1));
    p.setBrush(fill);
    p.drawRoundedRect(box.adjusted(0, 0, 0, overhang), radius, radius);
}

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
    const QColor theme = themeColour();
    const FrameLook look{{
        {theme, theme, QColor(255, 255, 255, 90), Qt::white},
        {theme.lighter(135), theme.lighter(135), QColor(255, 255, 255, 160), Qt::white},
        {theme.darker(135), theme.darker(135), theme.darker(170), Qt::white},
        {grey(0xB4), grey(0xB4), grey(0x9A), grey(0xE6)},
    }};
    const bool pressed = state == FrameState::Pressed;
    const QRectF box = frame.adjusted(1.5, 1.5, -1.5, -1.5);
    const FrameColours &colours = coloursFor(look, state);
    paintFrameBox(p, box, colours, 3);
    if (pressed) {
        // An inner shadow along the top and left edges reads as pushed in.
        p.setPen(QPen(QColor(0, 0, 0, 70), 1));
        p.drawLine(box.topLeft() + QPointF(1.5, 1), box.topRight() + QPointF(-1.5, 1));
        p.drawLine(box.topLeft() + QPointF(1, 1.5), box.bottomLeft() + QPointF(1, -1.5));
    }
    const QPointF c = frame.center() + (pressed ? QPointF(1, 1) : QPointF(0, 0));
    const qreal arm = 4;
    p.setPen(QPen(colours.mark, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(-arm, -arm), c + QPointF(arm, arm));
    p.drawLine(c + QPointF(-arm, arm), c + QPointF(arm, -arm));
}

// A shaded button with a highlight under its top edge; pressed, the
// highlight turns into a shadow.
void paintHighlightedFrame(QPainter &p, const QRectF &frame, FrameState state, const FrameLook &look)
{
    const QRectF box = frame.adjusted(0.5, 0.5, -0.5, -0.5);
    const FrameColours &colours = coloursFor(look, state);
    paintFrameBox(p, box, colours, 4);
    p.setPen(QPen(colours.mark, 1));
    p.drawLine(box.topLeft() + QPointF(3, 1), box.topRight() + QPointF(-3, 1));
}

// Every frame dark enough for the white captions the windows write on it,
// the disabled one too.
void paintAnswerFrame(QPainter &p, const QRectF &frame, FrameState state)
{
    const QColor theme = themeColour();
    const FrameLook look{{
        {theme.darker(118), theme.darker(135), theme.darker(160), QColor(255, 255, 255, 70)},
        {theme.darker(110), theme.darker(124), theme.darker(140), QColor(255, 255, 255, 100)},
        {theme.darker(150), theme.darker(130), theme.darker(175), QColor(0, 0, 0, 60)},
        {grey(0x74), grey(0x64), grey(0x50), QColor(255, 255, 255, 50)},
    }};
    paintHighlightedFrame(p, frame, state, look);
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

} // namespace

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

namespace {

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

// ---- home window ----

// Texts drawn into the home window's pictures.
const char *const HomeTitle = "晴川中学信息技术考试练习系统";
const char *const HomeSubtitle = "Information Technology Exam Practice";
const char *const NewsTag = "公告";
const char *const ShortcutNotes[] = {"按题型逐个单元练习", "整套试卷，限时交卷", "从各套试卷中随机抽题"};
const char *const ShortcutTitles[] = {"单元练习", "模拟考场", "随机组卷"};
const char *const LinkTexts[] = {"访问学校网站", "最新动态", "使用帮助", "联系我们"};
const char *const LinksTitle = "相关链接";
const char *const UnitsTitle = "单元练习";
const char *const UnitsNote = "先在左边选择单元，再点击题号开始练习。";
const char *const PapersTitle = "模拟考场";
const char *const PapersNote = "每套试卷27题，满分100分，限时60分钟。点击一套试卷开始考试。";
const char *const SupportTitle = "技术支持";
const char *const SupportLines[] = {
    "遇到问题时，请先阅读《使用手册》：它介绍了单元练习、模拟考场和考生文件夹的用法。",
    "Word、Excel、PowerPoint 操作题请用 LibreOffice 打开和保存文件。",
    "需要的相关软件可以从“相关软件下载”页面获得。",
    "单击窗口左上方的地区和年份，可以检查有没有新的题库。",
};
const char *const SettingsTitle = "系统设置";
const char *const SettingsNote = "考生文件夹用来存放考试和练习中的操作文件。每次开始考试或练习时，"
                                 "程序都会清空并重新建立这个文件夹，请不要选择存放其它资料的文件夹。";
const char *const CurrentFolderText = "当前考生文件夹：";
const char *const NewFolderText = "新的考生文件夹：";

// The home window's frame, in pixels of its 1024 x 600 design.
constexpr int BannerHeight = 89;
constexpr int TabRowTop = 132;
constexpr int TabRowBottom = 173;
constexpr int BottomBarTop = 568;
const QRect PageArea(244, 199, 761, 361);
const QRect LeftColumn(8, 132, 216, 436);
const QRect LevelBand(18, 139, 198, 33);
constexpr int RegionInset = 70;
constexpr int ShortcutLeft = 19;
constexpr int ShortcutTops[] = {172, 311, 452};
constexpr int ShortcutHeight = 44;

const QColor PageBorder(0xCF, 0xDD, 0xEA);
const QColor PanelFill(0xF3, 0xF8, 0xFC);
const QColor SoftText(0x5A, 0x6E, 0x82);
const QColor BodyText(0x2A, 0x36, 0x44);

void drawTextIn(QPainter &p, const QRectF &box, int flags, const char *text, const QFont &font, const QColor &colour)
{
    p.setFont(font);
    p.setPen(colour);
    p.drawText(box, flags, u(text));
}

// Where the exam window's company line falls on its stretched background,
// whatever the screen: a light plate, as the line is dark blue.
const QRectF CompanyPlate(620, 452, 370, 88);

// The exam window's background under its top bar, stretched to the window:
// a deep theme gradient with soft rings for the white titles and status
// line, and the plate under the company line; no text (the window writes
// its own).
void paintExamBackground(QPainter &p, const QSize &size)
{
    const int w = size.width();
    const int h = size.height();
    QLinearGradient fill(0, 0, 0, h);
    fill.setColorAt(0, themeColour().darker(120));
    fill.setColorAt(1, themeColour().darker(150));
    p.fillRect(QRect(0, 0, w, h), fill);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    for (int ring = 0; ring < 4; ++ring) {
        p.setPen(QPen(QColor(255, 255, 255, 12), 24));
        p.drawEllipse(QPointF(w * 0.82, h * 0.9), 160.0 + ring * 90, 160.0 + ring * 90);
    }
    const QRectF plate(CompanyPlate.left() * w / 1024, CompanyPlate.top() * h / 600, CompanyPlate.width() * w / 1024,
                       CompanyPlate.height() * h / 600);
    p.setPen(QPen(QColor(255, 255, 255, 150), 1));
    p.setBrush(QColor(0xEE, 0xF4, 0xFA));
    p.drawRoundedRect(plate.adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

void paintHomeBackground(QPainter &p, const QSize &size)
{
    const int w = size.width();
    const int h = size.height();
    p.fillRect(QRect(0, 0, w, h), QColor(0xEA, 0xF0, 0xF6));

    // Banner.
    QLinearGradient banner(0, 0, w, 0);
    banner.setColorAt(0, themeColour().darker(130));
    banner.setColorAt(0.6, themeColour());
    banner.setColorAt(1, themeColour().lighter(125));
    p.fillRect(QRect(0, 0, w, BannerHeight), banner);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 24));
    p.drawEllipse(QPointF(w - 150, -30), 120, 120);
    p.setBrush(QColor(255, 255, 255, 16));
    p.drawEllipse(QPointF(w - 330, BannerHeight + 40), 90, 90);
    paintEmblem(p, QRectF(24, 17, 54, 54));
    drawTextIn(p, QRectF(94, 12, 700, 42), Qt::AlignLeft | Qt::AlignVCenter, HomeTitle, pictureFont(28, true),
               Qt::white);
    drawTextIn(p, QRectF(96, 52, 700, 24), Qt::AlignLeft | Qt::AlignVCenter, HomeSubtitle, pictureFont(14),
               QColor(255, 255, 255, 200));
    p.fillRect(QRect(0, BannerHeight - 2, w, 2), themeColour().darker(150));

    // The announcement strip under the banner: the news line is written in
    // the theme colour, which reads only on a nearly black ground.
    QLinearGradient strip(0, BannerHeight, 0, TabRowTop);
    strip.setColorAt(0, QColor(0x08, 0x10, 0x1E));
    strip.setColorAt(1, QColor(0x04, 0x0A, 0x14));
    p.fillRect(QRect(0, BannerHeight, w, TabRowTop - BannerHeight), strip);
    p.setPen(Qt::NoPen);
    p.setBrush(themeColour().darker(120));
    p.drawRoundedRect(QRectF(196, 104, 38, 20), 4, 4);
    drawTextIn(p, QRectF(196, 104, 38, 20), Qt::AlignCenter, NewsTag, pictureFont(12, true), Qt::white);

    // The page frame under the tabs.
    const QRect frame = PageArea.adjusted(-8, -(PageArea.top() - TabRowBottom), 8, 8);
    p.setPen(QPen(PageBorder, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(frame).adjusted(0.5, 0.5, -0.5, -0.5));
    p.fillRect(QRect(frame.left(), TabRowBottom, frame.width(), 3), themeColour());

    // The left column: level and region band, then the shortcuts.
    p.setPen(QPen(PageBorder, 1));
    p.setBrush(PanelFill);
    p.drawRoundedRect(QRectF(LeftColumn).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    QLinearGradient band(LevelBand.topLeft(), LevelBand.bottomLeft());
    band.setColorAt(0, themeColour().darker(125));
    band.setColorAt(1, themeColour().darker(145));
    p.setPen(Qt::NoPen);
    p.setBrush(band);
    p.drawRoundedRect(QRectF(LevelBand), 5, 5);
    // The level is written white on the band, the region black on this
    // light inset to its right.
    p.setBrush(QColor(0xEE, 0xF5, 0xFC));
    p.drawRoundedRect(QRectF(LevelBand).adjusted(RegionInset, 3, -3, -3), 4, 4);
    for (int i = 0; i < 3; ++i) {
        const QRectF note(ShortcutLeft + 6, ShortcutTops[i] + ShortcutHeight + 8, 186, 20);
        drawTextIn(p, note, Qt::AlignLeft | Qt::AlignVCenter, ShortcutNotes[i], pictureFont(13), SoftText);
    }

    // The bottom bar carries the version and contact lines.
    QLinearGradient bottom(0, BottomBarTop, 0, h);
    bottom.setColorAt(0, themeColour().darker(115));
    bottom.setColorAt(1, themeColour().darker(150));
    p.fillRect(QRect(0, BottomBarTop, w, h - BottomBarTop), bottom);
}

void paintTabFrame(QPainter &p, const QRectF &frame, FrameState state)
{
    const QColor theme = themeColour();
    // Dark enough for the white tab captions.
    const FrameLook look{{
        {theme.darker(115), theme.darker(130), theme.darker(150), {}},
        {theme.darker(110), theme.darker(118), theme.darker(150), {}},
        {theme.darker(145), theme.darker(128), theme.darker(150), {}},
        // The tab of the page on show.
        {theme.darker(175), theme.darker(150), theme.darker(190), {}},
    }};
    const QRectF box = frame.adjusted(1.5, 0.5, -1.5, 0);
    // Rounded at the top only: the frame's clip cuts the lower corners off.
    paintFrameBox(p, box, coloursFor(look, state), 6, 8);
    p.setPen(QPen(QColor(255, 255, 255, 80), 1));
    p.drawLine(box.topLeft() + QPointF(5, 1.5), box.topRight() + QPointF(-5, 1.5));
}

// A small picture drawn in a 24 x 24 box: a list, a clock or a die.
void paintShortcutIcon(QPainter &p, int which, const QRectF &box, const QColor &colour)
{
    p.save();
    p.translate(box.topLeft());
    p.scale(box.width() / 24.0, box.height() / 24.0);
    p.setPen(QPen(colour, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    switch (which) {
    case 0:
        for (int row = 0; row < 3; ++row) {
            p.drawPoint(QPointF(5, 6 + row * 6));
            p.drawLine(QPointF(9, 6 + row * 6), QPointF(20, 6 + row * 6));
        }
        break;
    case 1:
        p.drawEllipse(QPointF(12, 12), 9, 9);
        p.drawLine(QPointF(12, 12), QPointF(12, 6.5));
        p.drawLine(QPointF(12, 12), QPointF(16, 14));
        break;
    default:
        p.drawRoundedRect(QRectF(3, 3, 18, 18), 4, 4);
        p.setPen(QPen(colour, 3.2, Qt::SolidLine, Qt::RoundCap));
        for (const QPointF pip : {QPointF(8, 8), QPointF(16, 8), QPointF(12, 12), QPointF(8, 16), QPointF(16, 16)})
            p.drawPoint(pip);
        break;
    }
    p.restore();
}

template <int Which> void paintShortcutFrame(QPainter &p, const QRectF &frame, FrameState state)
{
    const QColor theme = themeColour();
    // The mark is the badge behind the icon.
    const FrameLook look{{
        {Qt::white, QColor(0xE2, 0xEF, 0xFA), theme.lighter(150), theme},
        {Qt::white, QColor(0xF2, 0xF8, 0xFE), theme, theme},
        {QColor(0xCF, 0xE4, 0xF5), QColor(0xB9, 0xD7, 0xF0), theme.darker(120), theme},
        {grey(0xF0), grey(0xDC), grey(0xB0), grey(0xA0)},
    }};
    const QColor text = state == FrameState::Disabled ? grey(0x90) : theme.darker(140);
    const QPointF shift = state == FrameState::Pressed ? QPointF(1, 1) : QPointF(0, 0);
    const FrameColours &colours = coloursFor(look, state);
    paintFrameBox(p, frame.adjusted(0.5, 0.5, -0.5, -0.5), colours, 6);

    const QRectF badge(frame.left() + 8 + shift.x(), frame.top() + 6 + shift.y(), 32, 32);
    p.setPen(Qt::NoPen);
    p.setBrush(colours.mark);
    p.drawEllipse(badge);
    paintShortcutIcon(p, Which, badge.adjusted(5, 5, -5, -5), Qt::white);
    drawTextIn(p, QRectF(frame.left() + 50, frame.top(), frame.width() - 56, frame.height()).translated(shift),
               Qt::AlignLeft | Qt::AlignVCenter, ShortcutTitles[Which], pictureFont(18, true), text);
}

void paintPageFrame(QPainter &p, const QSize &size)
{
    p.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    p.setPen(QPen(PageBorder, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1));
}

// A page heading with its accent bar, and a note beside or under it.
void paintPageHeading(QPainter &p, const char *title, const char *note)
{
    p.fillRect(QRect(30, 24, 4, 24), themeColour());
    drawTextIn(p, QRectF(42, 20, 200, 32), Qt::AlignLeft | Qt::AlignVCenter, title, pictureFont(20, true),
               themeColour().darker(130));
    if (note)
        drawTextIn(p, QRectF(150, 22, 580, 28), Qt::AlignLeft | Qt::AlignVCenter, note, pictureFont(13), SoftText);
}

void paintPanel(QPainter &p, const QRectF &box)
{
    p.setPen(QPen(PageBorder, 1));
    p.setBrush(PanelFill);
    p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
}

void paintHomePage(QPainter &p, const QSize &size)
{
    paintPageFrame(p, size);
    // A faint emblem behind the lower right corner.
    p.setOpacity(0.10);
    paintEmblem(p, QRectF(size.width() - 150, size.height() - 150, 120, 120));
    p.setOpacity(1);

    p.fillRect(QRect(47, 240, 667, 1), PageBorder);
    drawTextIn(p, QRectF(40, 256, 60, 25), Qt::AlignLeft | Qt::AlignVCenter, LinksTitle, pictureFont(12, true),
               SoftText);
    // Over the link hot spots of the page: 0 and 1 in the first row, 2 and 3 in the second.
    const QRect spots[] = {{104, 256, 133, 25}, {240, 256, 97, 25}, {104, 296, 89, 25}, {208, 296, 89, 25}};
    for (int i = 0; i < 4; ++i) {
        const QRect &spot = spots[i];
        p.setPen(Qt::NoPen);
        p.setBrush(themeColour());
        p.drawEllipse(QPointF(spot.left() + 7, spot.center().y() + 0.5), 4, 4);
        QFont font = pictureFont(14);
        font.setUnderline(true);
        drawTextIn(p, QRectF(spot.left() + 15, spot.top(), spot.width() - 15, spot.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, LinkTexts[i], font, themeColour().darker(115));
    }
}

void paintUnitsPage(QPainter &p, const QSize &size)
{
    paintPageFrame(p, size);
    paintPageHeading(p, UnitsTitle, UnitsNote);
    paintPanel(p, QRectF(22, 76, 175, 262));
    paintPanel(p, QRectF(214, 86, 526, 262));
    p.fillRect(QRect(226, 134, 502, 1), PageBorder);
}

void paintPapersPage(QPainter &p, const QSize &size)
{
    paintPageFrame(p, size);
    paintPageHeading(p, PapersTitle, PapersNote);
    paintPanel(p, QRectF(22, 74, 716, 266));
}

void paintSupportPage(QPainter &p, const QSize &size)
{
    paintPageFrame(p, size);
    paintPageHeading(p, SupportTitle, nullptr);
    paintPanel(p, QRectF(22, 70, 716, 218));
    int top = 86;
    for (const char *line : SupportLines) {
        p.setPen(Qt::NoPen);
        p.setBrush(themeColour());
        p.drawEllipse(QPointF(44, top + 15), 3.5, 3.5);
        drawTextIn(p, QRectF(56, top, 660, 30), Qt::AlignLeft | Qt::AlignVCenter, line, pictureFont(15), BodyText);
        top += 48;
    }
}

void paintSettingsPage(QPainter &p, const QSize &size)
{
    paintPageFrame(p, size);
    paintPageHeading(p, SettingsTitle, nullptr);
    paintPanel(p, QRectF(22, 66, 716, 72));
    drawTextIn(p, QRectF(40, 72, 680, 60), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, SettingsNote,
               pictureFont(14), BodyText);
    drawTextIn(p, QRectF(64, 186, 132, 22), Qt::AlignLeft | Qt::AlignVCenter, CurrentFolderText, pictureFont(13, true),
               SoftText);
    drawTextIn(p, QRectF(64, 215, 132, 22), Qt::AlignLeft | Qt::AlignVCenter, NewFolderText, pictureFont(13, true),
               SoftText);
    p.fillRect(QRect(64, 248, 632, 1), PageBorder);
}

void paintUnitTabFrame(QPainter &p, const QRectF &frame, FrameState state)
{
    const QColor theme = themeColour();
    const FrameLook look{{
        {Qt::white, QColor(0xEE, 0xF2, 0xF6), QColor(0xC3, 0xD2, 0xE0), {}},
        {QColor(0xF4, 0xFA, 0xFF), QColor(0xE0, 0xEF, 0xFB), theme.lighter(150), {}},
        {QColor(0xCC, 0xE2, 0xF4), QColor(0xBC, 0xD8, 0xF0), theme, {}},
        // The selected unit, marked by a bar on the left.
        {QColor(0xD8, 0xEC, 0xFA), QColor(0xC6, 0xE2, 0xF7), theme, theme},
    }};
    const FrameColours &colours = coloursFor(look, state);
    paintFrameBox(p, frame.adjusted(0.5, 0.5, -0.5, -0.5), colours, 3);
    if (colours.mark.isValid())
        p.fillRect(QRectF(frame.left() + 1, frame.top() + 1, 4, frame.height() - 2), colours.mark);
}

// Nearly black: the green and light blue result colours need a dark face,
// and the grey of an item not done reads best on the darkest one (no face
// lets grey and light blue both reach 4.5:1). Hovering lights the edge, not
// the face.
void paintItemFrame(QPainter &p, const QRectF &frame, FrameState state)
{
    const QColor edge(0x08, 0x10, 0x1A);
    const FrameLook look{{
        {QColor(0x10, 0x18, 0x26), QColor(0x08, 0x0E, 0x18), edge, {}},
        {QColor(0x10, 0x18, 0x26), QColor(0x0A, 0x12, 0x1E), themeColour(), {}},
        {QColor(0x04, 0x08, 0x10), QColor(0x08, 0x0E, 0x18), edge, {}},
        {grey(0x5A), grey(0x48), grey(0x38), {}},
    }};
    paintFrameBox(p, frame.adjusted(1.5, 1.5, -1.5, -1.5), coloursFor(look, state), 3);
}

template <bool Odd> void paintPaperFrame(QPainter &p, const QRectF &frame, FrameState state)
{
    const QColor theme = themeColour();
    // The mark is the stripe down the left edge.
    // Light throughout, pressed too, for the blue paper captions.
    const FrameLook look{{
        {Odd ? QColor(0xF6, 0xF9, 0xFC) : QColor(Qt::white), Odd ? QColor(0xEE, 0xF4, 0xFA) : QColor(0xEA, 0xF3, 0xFB),
         QColor(0xB4, 0xCE, 0xE6), theme},
        {Qt::white, QColor(0xF6, 0xFB, 0xFF), theme, theme},
        {QColor(0xEE, 0xF4, 0xFA), QColor(0xE9, 0xF2, 0xFA), theme.darker(120), theme.darker(130)},
        {grey(0xF0), grey(0xDE), grey(0xB4), grey(0xA8)},
    }};
    const FrameColours &colours = coloursFor(look, state);
    paintFrameBox(p, frame.adjusted(0.5, 0.5, -0.5, -0.5), colours, 3);
    p.fillRect(QRectF(frame.left() + 1, frame.top() + 4, 3, frame.height() - 8), colours.mark);
}

// ---- about box and update window ----

// The faces carry their buttons' names.
const char *const WindowButtonTexts[] = {"确定", "下载新版本", "忽略"};

// Dark enough for the white name on every frame but the disabled one.
template <int Which> void paintNamedButtonFrame(QPainter &p, const QRectF &frame, FrameState state)
{
    const QColor theme = themeColour();
    const FrameLook look{{
        {theme, theme.darker(125), theme.darker(150), QColor(255, 255, 255, 70)},
        {theme.lighter(118), theme, theme.darker(125), QColor(255, 255, 255, 120)},
        {theme.darker(145), theme.darker(125), theme.darker(170), QColor(0, 0, 0, 60)},
        {grey(0xDC), grey(0xC6), grey(0xA6), QColor(255, 255, 255, 120)},
    }};
    paintHighlightedFrame(p, frame, state, look);
    const QPointF shift = state == FrameState::Pressed ? QPointF(1, 1) : QPointF(0, 0);
    const QColor text = state == FrameState::Disabled ? grey(0x70) : QColor(Qt::white);
    drawTextIn(p, frame.translated(shift), Qt::AlignCenter, WindowButtonTexts[Which], pictureFont(14, true), text);
}

PictureRow namedButtonStrip(const char *name, QSize size, FramePainter paint, int which)
{
    PictureRow strip = stripPicture(name, size, 4, paint);
    strip.texts = QStringList{u(WindowButtonTexts[which])};
    return strip;
}

// ---- pictures inside choice questions ----

// A monitor on its stand showing a window: the block picture of a question
// on devices.
void paintMonitorPicture(QPainter &p, const QSize &size)
{
    const qreal w = size.width();
    const qreal h = size.height();
    p.fillRect(QRectF(0, 0, w, h), Qt::white);
    const QRectF screen(w * 0.18, h * 0.06, w * 0.64, h * 0.66);
    p.setPen(QPen(grey(0x30), 2));
    p.setBrush(grey(0x40));
    p.drawRoundedRect(screen, 6, 6);
    const QRectF glass = screen.adjusted(8, 8, -8, -14);
    QLinearGradient sky(glass.topLeft(), glass.bottomLeft());
    sky.setColorAt(0, themeColour().lighter(140));
    sky.setColorAt(1, themeColour());
    p.setPen(Qt::NoPen);
    p.setBrush(sky);
    p.drawRect(glass);
    // A window on the screen.
    const QRectF window =
        glass.adjusted(glass.width() * 0.2, glass.height() * 0.2, -glass.width() * 0.2, -glass.height() * 0.15);
    p.setBrush(Qt::white);
    p.drawRect(window);
    p.setBrush(themeColour().darker(130));
    p.drawRect(QRectF(window.topLeft(), QSizeF(window.width(), 8)));
    p.setBrush(QColor(0x4C, 0xAF, 0x50));
    p.drawEllipse(QPointF(screen.center().x(), screen.bottom() - 7), 2.5, 2.5);
    // Neck and foot.
    p.setBrush(grey(0x60));
    p.drawRect(QRectF(w * 0.46, screen.bottom(), w * 0.08, h * 0.14));
    p.drawRoundedRect(QRectF(w * 0.34, h * 0.86, w * 0.32, h * 0.07), 4, 4);
}

// A floppy disk: the save button a question shows in its line.
void paintSaveIcon(QPainter &p, const QSize &size)
{
    p.save();
    p.scale(size.width() / 20.0, size.height() / 20.0);
    p.setPen(QPen(themeColour().darker(160), 1));
    p.setBrush(themeColour());
    p.drawRoundedRect(QRectF(2.5, 2.5, 15, 15), 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(5, 3, 10, 6));
    p.setBrush(grey(0x50));
    p.drawRect(QRectF(11, 4, 2.5, 4));
    p.setBrush(grey(0xE8));
    p.drawRect(QRectF(5, 11.5, 10, 6));
    p.restore();
}

QList<PictureRow> buildTable()
{
    QList<PictureRow> table;
    auto add = [&table](const char *name, QSize size, PicturePainter paint) -> PictureRow & {
        return appendPicture(table, u(name), size, std::move(paint));
    };

    add("l20069.rar", QSize(370, 250), paintMessageBox);
    add("l62011.rar", QSize(32, 32), paintIcon).format = PictureFormat::Ico;
    table.append(stripPicture("l20003.rar", QSize(88, 22), 4, paintCloseFrame));
    table.append(stripPicture("9l0103.rar", QSize(280, 24), 4, paintAnswerFrame));
    add("9l0118.rar", QSize(42, 42), paintSymbol);
    add("9l0059.rar", QSize(440, 99), paintSplash).texts = QStringList{u(SplashTitle), u(SplashState)};
    table.append(handCursorPicture(u("9l0015.rar")));

    // The home window.
    add("9l0050.rar", QSize(1024, 600), paintHomeBackground).texts = [] {
        QStringList all = pictureTexts({HomeTitle, HomeSubtitle, NewsTag});
        for (const char *note : ShortcutNotes)
            all.append(u(note));
        return all;
    }();
    table.append(stripPicture("9l0101.rar", QSize(432, 41), 4, paintTabFrame));
    table.append(stripPicture("9l0111.rar", QSize(764, 44), 4, paintShortcutFrame<0>));
    table.last().texts = pictureTexts({ShortcutTitles[0]});
    table.append(stripPicture("9l0112.rar", QSize(764, 44), 4, paintShortcutFrame<1>));
    table.last().texts = pictureTexts({ShortcutTitles[1]});
    table.append(stripPicture("9l0113.rar", QSize(764, 44), 4, paintShortcutFrame<2>));
    table.last().texts = pictureTexts({ShortcutTitles[2]});
    add("9l0080.rar", QSize(761, 361), paintHomePage).texts =
        pictureTexts({LinksTitle, LinkTexts[0], LinkTexts[1], LinkTexts[2], LinkTexts[3]});
    add("9l0081.rar", QSize(761, 361), paintUnitsPage).texts = pictureTexts({UnitsTitle, UnitsNote});
    add("9l0082.rar", QSize(761, 361), paintPapersPage).texts = pictureTexts({PapersTitle, PapersNote});
    add("9l0083.rar", QSize(761, 361), paintSupportPage).texts =
        pictureTexts({SupportTitle, SupportLines[0], SupportLines[1], SupportLines[2], SupportLines[3]});
    add("9l0053.rar", QSize(761, 361), paintSettingsPage).texts =
        pictureTexts({SettingsTitle, SettingsNote, CurrentFolderText, NewFolderText});
    table.append(stripPicture("9l0102.rar", QSize(636, 30), 4, paintUnitTabFrame));
    table.append(stripPicture("9l0104.rar", QSize(240, 26), 4, paintItemFrame));
    table.append(stripPicture("9l0105.rar", QSize(680, 30), 4, paintPaperFrame<false>));
    table.append(stripPicture("9l0106.rar", QSize(680, 30), 4, paintPaperFrame<true>));
    table.append(stripPicture("9l0108.rar", QSize(780, 28), 4, paintAnswerFrame));
    table.append(stripPicture("9l0107.rar", QSize(552, 35), 4, paintAnswerFrame));

    // Pictures of the sample choice questions: one on a line of its own,
    // one in the line.
    add("pc0001.rar", QSize(240, 150), paintMonitorPicture);
    add("ic0001.rar", QSize(20, 20), paintSaveIcon);

    // The exam window and its login dialog.
    add("9l0040.rar", QSize(1024, 600), paintExamBackground);
    table.append(stripPicture("9l0116.rar", QSize(400, 26), 4, paintAnswerFrame));

    // The about box and the update window (which shares the message box's
    // background): a 36-pixel title band like the message box's.
    add("l20070.rar", QSize(420, 280), paintMessageBox);
    add("l20067.rar", QSize(24, 24), paintIcon);
    table.append(namedButtonStrip("l20001.rar", QSize(360, 30), paintNamedButtonFrame<0>, 0));
    table.append(namedButtonStrip("l20075.rar", QSize(560, 30), paintNamedButtonFrame<1>, 1));
    table.append(namedButtonStrip("l20076.rar", QSize(560, 30), paintNamedButtonFrame<2>, 2));
    return table;
}
} // namespace

PictureRow handCursorPicture(const QString &name)
{
    PictureRow hand;
    hand.name = name;
    hand.size = QSize(32, 32);
    hand.format = PictureFormat::Cur;
    hand.hotspot = HandHotspot;
    hand.paint = paintHand;
    return hand;
}

PictureRow &appendPicture(QList<PictureRow> &table, const QString &name, QSize size, PicturePainter paint)
{
    PictureRow picture;
    picture.name = name;
    picture.size = size;
    picture.paint = std::move(paint);
    table.append(picture);
    return table.last();
}

QStringList pictureTexts(std::initializer_list<const char *> list)
{
    QStringList all;
    for (const char *text : list)
        all.append(u(text));
    return all;
}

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
