/*
 * Draws the browser pictures into a temporary folder and checks them against a table written here:
 * each file's exact size, and that browserPictureTable() holds exactly these files at the same
 * sizes with texts the picture font can draw. It also checks that raised buttons are framed copies
 * of the toolbar beneath them and that text areas are white or contrast with black. A separate
 * test encodes the browser icon and reads both frames back.
 */
#include "data/generator/BrowserPictures.h"
#include "browsim/BrowserLayout.h"
#include "platform/pictures/Picture.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QFontMetrics>
#include <QImageReader>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace datagen;

namespace {
// What the browser window lays its pictures out by, written down apart from
// the generator's table.
struct Expected
{
    const char *name;
    const char *file;
    QSize size;
};

// The table test matches generator rows by the file column, since those rows are named by file;
// the name column is never compared with them.
const Expected ExpectedPictures[] = {
    {"toolbarLeft", "Image1.png", QSize(561, 64)},     {"toolbarFiller", "Image5.png", QSize(1034, 64)},
    {"toolbarRight", "Image2.png", QSize(137, 64)},    {"goRaised", "ImgICO2.png", QSize(55, 26)},
    {"statusLeft", "Image3.png", QSize(631, 23)},      {"statusFiller", "Image6.png", QSize(801, 23)},
    {"statusRight", "Image4.png", QSize(194, 23)},     {"backRaised", "IcoYuan1.png", QSize(79, 39)},
    {"forwardRaised", "IcoYuan2.png", QSize(51, 39)},  {"stopRaised", "IcoYuan3.png", QSize(32, 39)},
    {"refreshRaised", "IcoYuan4.png", QSize(32, 39)},  {"homeRaised", "IcoYuan5.png", QSize(38, 39)},
    {"searchRaised", "IcoYuan6.png", QSize(63, 39)},   {"favouritesRaised", "IcoYuan7.png", QSize(75, 39)},
    {"mediaRaised", "IcoYuan8.png", QSize(38, 39)},    {"mailRaised", "IcoYuan9.png", QSize(39, 39)},
    {"printRaised", "IcoYuan10.png", QSize(32, 39)},   {"editRaised", "IcoYuan11.png", QSize(51, 39)},
    {"discussRaised", "IcoYuan12.png", QSize(36, 39)},
};

// Relative luminance: each channel in 0..1 is linearised, then weighted mostly towards green, so
// white gives 1 and black 0.
double luminance(const QColor &c)
{
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// Ratio of the lighter to the darker luminance plus 0.05, so argument order does not matter: black
// on white gives 1.05 / 0.05 = 21, and mid grey (0.5 per channel, luminance about 0.214) on black
// gives about 5.3.
double contrast(const QColor &a, const QColor &b)
{
    const double x = luminance(a) + 0.05;
    const double y = luminance(b) + 0.05;
    return std::max(x, y) / std::min(x, y);
}

// Written once for the whole suite: drawing is the slow part.
class BrowserPictures : public ::testing::Test
{
protected:
    // Each suite on this fixture draws every picture once before its first test and drops the
    // folder after its last; picture() needs this to have run.
    static void SetUpTestSuite()
    {
        s_folder = std::make_unique<TempFolder>();
        const QStringList errors = writeBrowserPictures(s_folder->path());
        ASSERT_TRUE(errors.isEmpty()) << errors.join(u("\n")).toStdString();
    }
    static void TearDownTestSuite() { s_folder.reset(); }

    static QImage picture(const char *file)
    {
        // Converted so every image sampled or compared here has one pixel format, whatever the
        // file stored.
        return platform::pictures::loadImage(s_folder->file(u(file))).convertToFormat(QImage::Format_ARGB32);
    }

    static std::unique_ptr<TempFolder> s_folder;
};
std::unique_ptr<TempFolder> BrowserPictures::s_folder;

class EveryBrowserPicture : public BrowserPictures, public ::testing::WithParamInterface<Expected>
{};
} // namespace

TEST_P(EveryBrowserPicture, IsWrittenAtItsExactSize)
{
    const Expected &e = GetParam();
    EXPECT_EQ(picture(e.file).size(), e.size);
}

INSTANTIATE_TEST_SUITE_P(Pictures, EveryBrowserPicture, ::testing::ValuesIn(ExpectedPictures), CaseName());

TEST(BrowserPictureTable, HoldsEveryExpectedPictureOnce)
{
    QStringList names;
    // Unique names, each found among the expectations, plus the count check at the end prove the
    // generator's table and ExpectedPictures match one to one.
    for (const PictureRow &row : browserPictureTable()) {
        EXPECT_FALSE(names.contains(row.name)) << row.name.toStdString();
        names.append(row.name);
        const auto expected = std::find_if(std::begin(ExpectedPictures), std::end(ExpectedPictures),
                                           [&](const Expected &e) { return row.name == u(e.file); });
        ASSERT_NE(expected, std::end(ExpectedPictures)) << row.name.toStdString() << " has no expectation here";
        EXPECT_EQ(row.size, expected->size);
        const QFontMetrics metrics(pictureFont(12));
        // Every code point of a row's texts must have a glyph in the picture font; a failure
        // prints it as U+ hex.
        for (const QString &text : row.texts)
            for (const char32_t c : text.toUcs4())
                EXPECT_TRUE(metrics.inFontUcs4(c)) << row.name.toStdString() << " U+" << std::hex << quint32(c);
    }
    EXPECT_EQ(names.size(), int(std::size(ExpectedPictures)));
}

// A raised button is the same piece of the toolbar with a frame around it.
TEST_F(BrowserPictures, RaisedButtonsDifferFromTheToolbarTheyCover)
{
    const QImage toolbar = picture("Image1.png");
    // Buttons 1 to 12 are IcoYuan1 to IcoYuan12. Each is matched with the cut of Image1 at its
    // hotspot's top-left corner and hover size, and must equal that cut in size but not in pixels.
    for (int index = 1; index <= 12; ++index) {
        const QImage raised = picture(u("IcoYuan%1.png").arg(index).toLatin1().constData());
        const QRect place(browsim::hotspotRect(index).topLeft(), browsim::hoverSize(index));
        const QImage under = toolbar.copy(place);
        ASSERT_EQ(raised.size(), under.size()) << index;
        EXPECT_NE(raised, under) << index;
        // Opaque: nothing of the window shows through.
        EXPECT_EQ(raised.pixelColor(0, 0).alpha(), 255) << index;
    }
    const QImage right = picture("Image2.png");
    // The go button's top 24 rows are compared with the part of Image2 under hotspot 0, clipped to
    // Image2's bounds.
    EXPECT_NE(picture("ImgICO2.png").copy(0, 0, 55, 24), right.copy(browsim::hotspotRect(0).intersected(right.rect())));
}

// The address box is white, and black text on the status bar reads well.
TEST_F(BrowserPictures, TextsReadOnTheirPictures)
{
    const QImage toolbar = picture("Image1.png");
    const QImage filler = picture("Image5.png");
    // Every seventh column from x = 80 over rows 48 to 62 of Image1, and every eleventh column of
    // row 55 in Image5, must be exactly white, so any tint or blended pixel in that band fails.
    for (int x = 80; x < 561; x += 7)
        for (int y = 48; y < 63; ++y)
            EXPECT_EQ(toolbar.pixelColor(x, y), QColor(Qt::white)) << x << "," << y;
    for (int x = 0; x < 1034; x += 11)
        EXPECT_EQ(filler.pixelColor(x, 55), QColor(Qt::white)) << x;

    for (const char *file : {"Image3.png", "Image6.png", "Image4.png"}) {
        const QImage bar = picture(file);
        // Rows from 4 down must reach a contrast of 4.5 with black. Image3 is checked from column
        // 22, Image4 only in columns 0 and 1, and Image6 in full. ASSERT stops at the first
        // failing pixel instead of reporting thousands.
        const int right = QLatin1String(file) == QLatin1String("Image4.png") ? 2 : bar.width();
        for (int x = QLatin1String(file) == QLatin1String("Image3.png") ? 22 : 0; x < right; ++x)
            for (int y = 4; y < bar.height(); ++y)
                ASSERT_GE(contrast(Qt::black, bar.pixelColor(x, y)), 4.5) << file << " " << x << "," << y;
    }
}

TEST(BrowserIcon, HoldsBothSizes)
{
    // The icon is encoded, written under its own name and read back; the reader must see two
    // frames, 32×32 first and 16×16 second.
    const PictureFile file = encodePicture(browserIcon());
    ASSERT_TRUE(file.ok);
    EXPECT_EQ(browserIcon().name, u("browser.ico"));
    TempFolder dir;
    const QString path = dir.write(u("browser.ico"), file.bytes);
    QImageReader reader(path);
    ASSERT_EQ(reader.imageCount(), 2);
    QList<QSize> sizes;
    for (int i = 0; i < reader.imageCount(); ++i) {
        ASSERT_TRUE(reader.jumpToImage(i));
        sizes.append(reader.read().size());
    }
    EXPECT_EQ(sizes, (QList<QSize>{QSize(32, 32), QSize(16, 16)}));
}
