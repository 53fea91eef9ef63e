/*
 * Checks the pictures that stageInstall stages against an expectation table kept apart from the
 * generator's pictureTable: sizes, frame counts, the font's coverage of their texts, and the look
 * of button strips, backgrounds, the symbol, the icon and the cursor. StagedPictures stages an
 * install into a temporary folder when a suite starts and drops it when the suite ends. Each
 * parameterised suite derives from it, so it stages too. Strips are cut into equal frames, read as
 * normal, hover, pressed and disabled, and judged by the mean tone of their opaque pixels.
 */
#include "data/generator/Pictures.h"
#include "data/generator/Staging.h"
#include "platform/pictures/Picture.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QFile>
#include <QFontMetrics>
#include <QImageReader>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace datagen;

namespace {
// What the windows ask for, written down apart from the generator's table.
struct Expected
{
    // Matched by test case names, not by any lookup here.
    const char *name;
    // The staged file's name under exdata/, and the name of its pictureTable row.
    const char *file;
    // The whole strip's size, with the frames laid side by side.
    QSize size;
    int frames;
};

// TableAgrees checks each row against pictureTable, and HoldsNoUnexpectedPicture checks the
// reverse, so both must list the same files. Worked numbers: pages of 11415 x 5415 twips / 15 give
// 761 x 361, and OK buttons of 1350 x 450 twips give 90 x 30 frames, four across making 360 x 30.
const Expected ExpectedPictures[] = {
    {"messageBox", "l20069.rar", QSize(370, 250), 1},
    {"windowIcon", "l62011.rar", QSize(32, 32), 1},
    {"closeStrip", "l20003.rar", QSize(88, 22), 4},
    {"answerStrip", "9l0103.rar", QSize(280, 24), 4},
    {"symbol", "9l0118.rar", QSize(42, 42), 1},
    {"splash", "9l0059.rar", QSize(440, 99), 1},
    {"handCursor", "9l0015.rar", QSize(32, 32), 1},
    // The home window: 1024 x 600, its pages 11415 x 5415 twips, and every
    // button strip four frames of the button's size (twips / 15).
    {"homeBackground", "9l0050.rar", QSize(1024, 600), 1},
    {"pageTabs", "9l0101.rar", QSize(432, 41), 4},
    {"shortcutUnits", "9l0111.rar", QSize(764, 44), 4},
    {"shortcutPapers", "9l0112.rar", QSize(764, 44), 4},
    {"shortcutRandom", "9l0113.rar", QSize(764, 44), 4},
    {"homePage", "9l0080.rar", QSize(761, 361), 1},
    {"unitsPage", "9l0081.rar", QSize(761, 361), 1},
    {"papersPage", "9l0082.rar", QSize(761, 361), 1},
    {"supportPage", "9l0083.rar", QSize(761, 361), 1},
    {"settingsPage", "9l0053.rar", QSize(761, 361), 1},
    {"unitTabs", "9l0102.rar", QSize(636, 30), 4},
    {"itemButtons", "9l0104.rar", QSize(240, 26), 4},
    {"paperEven", "9l0105.rar", QSize(680, 30), 4},
    {"paperOdd", "9l0106.rar", QSize(680, 30), 4},
    {"settingsChoices", "9l0108.rar", QSize(780, 28), 4},
    {"settingsButtons", "9l0107.rar", QSize(552, 35), 4},
    // The pictures the sample choice questions show.
    {"questionBlockPicture", "pc0001.rar", QSize(240, 150), 1},
    {"questionInlinePicture", "ic0001.rar", QSize(20, 20), 1},
    // The exam window's background and the login buttons (1500 x 390 twips).
    {"examBackground", "9l0040.rar", QSize(1024, 600), 1},
    {"loginButtons", "9l0116.rar", QSize(400, 26), 4},
    // The about box (6300 x 4200 twips) and its logo; the OK, download and
    // ignore buttons (1350 and 2100 x 450 twips).
    {"aboutBackground", "l20070.rar", QSize(420, 280), 1},
    {"logo", "l20067.rar", QSize(24, 24), 1},
    {"okButtons", "l20001.rar", QSize(360, 30), 4},
    {"downloadButtons", "l20075.rar", QSize(560, 30), 4},
    {"ignoreButtons", "l20076.rar", QSize(560, 30), 4},
};

// Strips that must show all four tones. They repeat rows of ExpectedPictures and must be kept
// equal to them.
const Expected ThemeButtonStrips[] = {
    {"closeStrip", "l20003.rar", QSize(88, 22), 4},       {"answerStrip", "9l0103.rar", QSize(280, 24), 4},
    {"settingsChoices", "9l0108.rar", QSize(780, 28), 4}, {"settingsButtons", "9l0107.rar", QSize(552, 35), 4},
    {"loginButtons", "9l0116.rar", QSize(400, 26), 4},    {"okButtons", "l20001.rar", QSize(360, 30), 4},
    {"downloadButtons", "l20075.rar", QSize(560, 30), 4}, {"ignoreButtons", "l20076.rar", QSize(560, 30), 4},
};

// Strips whose disabled frame is not a greyed button: a tab of the page on
// show, the selected unit, or a face the result colours must read on.
const Expected HomeStrips[] = {
    {"pageTabs", "9l0101.rar", QSize(432, 41), 4},       {"shortcutUnits", "9l0111.rar", QSize(764, 44), 4},
    {"shortcutPapers", "9l0112.rar", QSize(764, 44), 4}, {"shortcutRandom", "9l0113.rar", QSize(764, 44), 4},
    {"unitTabs", "9l0102.rar", QSize(636, 30), 4},       {"itemButtons", "9l0104.rar", QSize(240, 26), 4},
    {"paperEven", "9l0105.rar", QSize(680, 30), 4},      {"paperOdd", "9l0106.rar", QSize(680, 30), 4},
};

// The cursor test expects an opaque pixel at (10, 1) and a transparent one just above it, at (10,
// 0).
const QPoint HandHotspot(10, 1);

// Staged once for the whole suite: drawing is the slow part.
class StagedPictures : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_folder = std::make_unique<TempFolder>();
        // Any staging errors, one per line, become the failure message.
        const StageResult result = stageInstall(u(DATA_SOURCE_DIR), s_folder->path());
        ASSERT_TRUE(result.ok()) << result.errors.join(u("\n")).toStdString();
    }
    static void TearDownTestSuite() { s_folder.reset(); }

    // Path of a staged picture under exdata/ in the suite's folder.
    static QString picture(const char *file) { return s_folder->file(u("exdata/") + u(file)); }

    static std::unique_ptr<TempFolder> s_folder;
};
std::unique_ptr<TempFolder> StagedPictures::s_folder;

// Integer division drops any leftover columns, which is why HoldsNoUnexpectedPicture requires
// widths divisible by the frame count. closeStrip, 88 wide with 4 frames, gives 22 x 22 frames.
QList<QImage> framesOf(const QImage &strip, int frames)
{
    QList<QImage> parts;
    const int width = strip.width() / frames;
    for (int i = 0; i < frames; ++i)
        parts.append(strip.copy(i * width, 0, width, strip.height()));
    return parts;
}

// HSL means, each from 0 to 1.
struct Tone
{
    double lightness = 0;
    double saturation = 0;
};

// Mean lightness and saturation of the opaque pixels of a frame.
Tone toneOf(const QImage &frame)
{
    Tone tone;
    int count = 0;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            const QColor c = frame.pixelColor(x, y);
            // Skips partly transparent pixels, so antialiased edges and empty corners do not pull
            // the means; a frame with no opaque pixel keeps zeros.
            if (c.alpha() < 255)
                continue;
            tone.lightness += c.lightnessF();
            tone.saturation += c.hslSaturationF();
            ++count;
        }
    }
    if (count > 0) {
        tone.lightness /= count;
        tone.saturation /= count;
    }
    return tone;
}

// Opaque, with blue more than 80 above red and more than 30 above green: (32, 96, 192) passes,
// since 192 > 112 and 192 > 126.
bool isThemeBlue(const QColor &c)
{
    return c.alpha() == 255 && c.blue() > c.red() + 80 && c.blue() > c.green() + 30;
}
} // namespace

class EveryPicture : public StagedPictures, public ::testing::WithParamInterface<Expected>
{};

TEST_P(EveryPicture, IsStagedAtItsExactSize)
{
    const Expected &e = GetParam();
    const QImage image = platform::pictures::loadImage(picture(e.file));
    // A null image means the staged file could not be read at all.
    ASSERT_FALSE(image.isNull()) << e.file;
    EXPECT_EQ(image.size(), e.size);
}

TEST_P(EveryPicture, TableAgrees)
{
    const Expected &e = GetParam();
    const auto &table = pictureTable();
    // The row is found by file name; its size and frame count must match the expectation.
    const auto row = std::find_if(table.begin(), table.end(), [&](const PictureRow &s) { return s.name == u(e.file); });
    ASSERT_NE(row, table.end()) << e.file;
    EXPECT_EQ(row->size, e.size);
    EXPECT_EQ(row->frames, e.frames);
}

INSTANTIATE_TEST_SUITE_P(Pictures, EveryPicture, ::testing::ValuesIn(ExpectedPictures), CaseName());

TEST(PictureTable, HoldsNoUnexpectedPicture)
{
    QStringList names;
    for (const PictureRow &picture : pictureTable()) {
        EXPECT_FALSE(names.contains(picture.name)) << "twice: " << picture.name.toStdString();
        names.append(picture.name);
        const bool expected = std::any_of(std::begin(ExpectedPictures), std::end(ExpectedPictures),
                                          [&](const Expected &e) { return picture.name == u(e.file); });
        EXPECT_TRUE(expected) << picture.name.toStdString() << " has no expectation in this test";
        // A width not divisible by the frame count would leave framesOf with a stray column.
        EXPECT_EQ(picture.size.width() % picture.frames, 0) << picture.name.toStdString();
    }
}

// Every code point of every text the pictures draw must have a glyph in the picture font; a
// missing one is reported in hex.
TEST(PictureTable, TextGlyphsAreAllInTheFont)
{
    for (const PictureRow &picture : pictureTable()) {
        for (const QString &text : picture.texts) {
            const QFontMetrics metrics(pictureFont(20));
            for (const char32_t c : text.toUcs4())
                EXPECT_TRUE(metrics.inFontUcs4(c)) << picture.name.toStdString() << " U+" << std::hex << quint32(c);
        }
    }
}

class StripFrames : public StagedPictures, public ::testing::WithParamInterface<Expected>
{};

TEST_P(StripFrames, NormalHoverPressedDisabledAllDiffer)
{
    const Expected &e = GetParam();
    // Converted to one known format so that frame comparison and pixelColor read every strip
    // alike.
    const QImage strip = platform::pictures::loadImage(picture(e.file)).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(strip.size(), e.size);
    const QList<QImage> frames = framesOf(strip, e.frames);
    for (int a = 0; a < frames.size(); ++a)
        for (int b = a + 1; b < frames.size(); ++b)
            EXPECT_NE(frames.at(a), frames.at(b)) << "frames " << a << " and " << b;

    const Tone normal = toneOf(frames.at(0));
    const Tone hover = toneOf(frames.at(1));
    const Tone pressed = toneOf(frames.at(2));
    const Tone disabled = toneOf(frames.at(3));
    EXPECT_GT(hover.lightness, normal.lightness);
    EXPECT_LT(pressed.lightness, normal.lightness);
    // The disabled frame must be near grey (saturation under 0.05), and the normal frame clearly
    // coloured (over 0.5).
    EXPECT_LT(disabled.saturation, 0.05);
    EXPECT_GT(normal.saturation, 0.5);
}

INSTANTIATE_TEST_SUITE_P(Strips, StripFrames, ::testing::ValuesIn(ThemeButtonStrips), CaseName());

class HomeStripFrames : public StagedPictures, public ::testing::WithParamInterface<Expected>
{};

// Home strips need only distinct frames and a pressed frame darker than normal, since their
// disabled frame is not grey.
TEST_P(HomeStripFrames, FramesDifferAndPressedIsDarker)
{
    const Expected &e = GetParam();
    const QImage strip = platform::pictures::loadImage(picture(e.file)).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(strip.size(), e.size);
    const QList<QImage> frames = framesOf(strip, e.frames);
    for (int a = 0; a < frames.size(); ++a)
        for (int b = a + 1; b < frames.size(); ++b)
            EXPECT_NE(frames.at(a), frames.at(b)) << "frames " << a << " and " << b;
    EXPECT_LT(toneOf(frames.at(2)).lightness, toneOf(frames.at(0)).lightness);
}

INSTANTIATE_TEST_SUITE_P(Strips, HomeStripFrames, ::testing::ValuesIn(HomeStrips), CaseName());

// The item faces carry the result colours: green, light blue and grey must
// all stand out from the face.
TEST_F(StagedPictures, ResultColoursReadOnTheItemFace)
{
    const QImage strip = platform::pictures::loadImage(picture("9l0104.rar"));
    ASSERT_FALSE(strip.isNull());
    // (30, 13) is the centre of the first frame: 240 / 4 = 60 wide and 26 high.
    const QColor face = strip.pixelColor(30, 13);
    const auto luminance = [](const QColor &c) {
        // Each channel is linearised, then weighted into a luminance. The ratio of the larger to
        // the smaller value plus 0.05 goes from 1 to 21 (white on black: 1.05 / 0.05), and each
        // colour must exceed 2.5.
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    for (const QColor text : {QColor(0x17, 0xAC, 0x85), QColor(0x85, 0xD8, 0xEA), QColor(0x66, 0x66, 0x66)}) {
        const double a = luminance(text) + 0.05;
        const double b = luminance(face) + 0.05;
        EXPECT_GT(std::max(a, b) / std::min(a, b), 2.5) << text.name().toStdString();
    }
}

TEST_F(StagedPictures, HomeBackgroundHasThemeBannerAndBarAroundAWhitePageArea)
{
    const QImage back = platform::pictures::loadImage(picture("9l0050.rar"));
    ASSERT_EQ(back.size(), QSize(1024, 600));
    // (600, 30) lies in the top banner and (600, 590) in the bottom bar. (620, 380) lies in the
    // page area below the 361-pixel pages.
    EXPECT_TRUE(isThemeBlue(back.pixelColor(600, 30)));
    EXPECT_TRUE(isThemeBlue(back.pixelColor(600, 590)));
    EXPECT_EQ(back.pixelColor(620, 380), QColor(Qt::white)) << "under the pages";
}

TEST_F(StagedPictures, MessageBoxHasA36PixelThemeStripAboveALightBody)
{
    // The about box's background has the same look: its title and drag band
    // are 36 pixels high too, and its body carries dark text.
    for (const char *name : {"l20069.rar", "l20070.rar"}) {
        SCOPED_TRACE(name);
        const QImage box = platform::pictures::loadImage(picture(name));
        ASSERT_FALSE(box.isNull());
        // Rows 2 and 34 lie inside the 36-pixel strip; rows 38, 120 and 240 lie in the body and
        // must be lighter than 215 of 255.
        const int middle = box.width() / 2;
        EXPECT_TRUE(isThemeBlue(box.pixelColor(middle, 2)));
        EXPECT_TRUE(isThemeBlue(box.pixelColor(middle, 34)));
        for (const int y : {38, 120, 240})
            EXPECT_GT(box.pixelColor(middle, y).lightness(), 215) << "y " << y;
    }
}

TEST_F(StagedPictures, SymbolIsAThemeCircleOnTransparency)
{
    const QImage symbol = platform::pictures::loadImage(picture("9l0118.rar"));
    ASSERT_FALSE(symbol.isNull());
    // The 42 x 42 symbol has its centre at (21, 21), while the corners (0, 0) and (41, 41) stay
    // fully transparent.
    EXPECT_TRUE(isThemeBlue(symbol.pixelColor(21, 21)));
    EXPECT_EQ(symbol.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(symbol.pixelColor(41, 41).alpha(), 0);
}

TEST_F(StagedPictures, IconHoldsBothSizes)
{
    QImageReader reader(picture("l62011.rar"));
    // The .rar name says nothing of the format, so the reader must find it from the content.
    reader.setDecideFormatFromContent(true);
    ASSERT_EQ(reader.imageCount(), 2);
    QList<QSize> sizes;
    for (int i = 0; i < reader.imageCount(); ++i) {
        ASSERT_TRUE(reader.jumpToImage(i));
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << "image " << i;
        sizes.append(image.size());
    }
    // Exactly two images, in this order: 32 x 32 first, then 16 x 16.
    EXPECT_EQ(sizes, (QList<QSize>{QSize(32, 32), QSize(16, 16)}));
}

TEST_F(StagedPictures, CursorIsATrueCurWithItsHotspotOnTheFingerTip)
{
    const QString path = picture("9l0015.rar");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Checked before the slices below, so a short file fails here rather than comparing truncated
    // bytes.
    ASSERT_GE(bytes.size(), 22 + 40);
    EXPECT_EQ(bytes.left(6), QByteArray::fromHex("000002000100")); // a cursor directory, one entry
    EXPECT_EQ(bytes.mid(22, 4), QByteArray::fromHex("28000000"));  // BMP info header, not PNG
    // 40 + 32x32 BGRA + 32 rows of 4 mask bytes.
    EXPECT_EQ(bytes.size(), 22 + 40 + 32 * 32 * 4 + 32 * 4);

    // Loaded through the platform's cursor reader, which gives both the image and the hotspot.
    const platform::pictures::CursorPicture cursor = platform::pictures::loadCursorPicture(path);
    ASSERT_FALSE(cursor.isNull());
    EXPECT_EQ(cursor.image.size(), QSize(32, 32));
    EXPECT_EQ(cursor.hotspot, HandHotspot);
    EXPECT_EQ(cursor.image.pixelColor(cursor.hotspot).alpha(), 255) << "the hotspot is on the hand";
    EXPECT_EQ(cursor.image.pixelColor(cursor.hotspot - QPoint(0, 1)).alpha(), 0) << "the tip is the top";
    // The opposite corners stay transparent.
    EXPECT_EQ(cursor.image.pixelColor(31, 0).alpha(), 0);
    EXPECT_EQ(cursor.image.pixelColor(0, 31).alpha(), 0);
}
