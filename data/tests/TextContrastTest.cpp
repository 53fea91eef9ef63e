#include "data/generator/Pictures.h"
#include "exampad/exam/ExamLayout.h"
#include "platform/layout/Colours.h"
#include "platform/layout/Fonts.h"
#include "testing/TestText.h"

#include <QFontMetrics>
#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

// Every text the windows write over one of our pictures, in the colour the
// window gives it, must read: a contrast of at least 4.5:1 against every
// pixel of the picture under the text. The places are written down here
// from the windows' own twips (1/15 pixel at 96 dpi), apart from the
// generator.
using namespace datagen;
using platform::layout::fromBgr;

namespace {

constexpr double Readable = 4.5;

double luminance(const QColor &c)
{
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a) + 0.05;
    const double lb = luminance(b) + 0.05;
    return std::max(la, lb) / std::min(la, lb);
}

const PictureRow *pictureRow(const QString &name)
{
    for (const PictureRow &row : pictureTable()) {
        if (row.name == name)
            return &row;
    }
    return nullptr;
}

QImage rendered(const QString &name)
{
    const PictureRow *row = pictureRow(name);
    return row ? renderPicture(*row, row->size) : QImage();
}

QRect twips(double left, double top, double width, double height)
{
    return QRect(qRound(left / 15), qRound(top / 15), qRound(width / 15), qRound(height / 15));
}

// The box a label of `text` in `family` at `points` takes from `topLeft`.
QRect textBox(QPoint topLeft, const char *family, double points, const char *text, bool bold = false)
{
    const QFontMetrics metrics(platform::layout::makeFont(u(family), points, bold));
    return QRect(topLeft, QSize(metrics.horizontalAdvance(u(text)), metrics.height()));
}

// A caption centred on a button frame of `frameSize`, pressed or not.
QRect captionBox(QSize frameSize, double points, const char *caption)
{
    const QFontMetrics metrics(platform::layout::makeFont(u("宋体"), points));
    const QSize text(metrics.horizontalAdvance(u(caption)), metrics.ascent() + metrics.descent());
    const QRect centred(QPoint((frameSize.width() - text.width()) / 2, (frameSize.height() - text.height()) / 2), text);
    return centred.united(centred.translated(1, 1));
}

struct Place
{
    std::string name;
    const char *picture;
    int frame; // a strip's frame, counted from 0; -1 for a whole picture
    QRect where;
    quint32 colourBgr;
};

// The worst contrast of `colour` over the opaque pixels of `where`.
double worstContrast(const QImage &image, const QRect &where, const QColor &colour, QPoint *at)
{
    double worst = 21;
    const QRect inside = where.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() < 255)
                continue;
            const double ratio = contrast(colour, pixel);
            if (ratio < worst) {
                worst = ratio;
                *at = QPoint(x, y);
            }
        }
    }
    return worst;
}

void expectReadable(const Place &place)
{
    const QImage image = rendered(u(place.picture));
    ASSERT_FALSE(image.isNull()) << place.picture;
    const PictureRow *row = pictureRow(u(place.picture));
    const int frameWidth = place.frame < 0 ? image.width() : image.width() / row->frames;
    const QRect where = place.where.translated(std::max(place.frame, 0) * frameWidth, 0);
    ASSERT_TRUE(image.rect().contains(where)) << place.name;
    QPoint at;
    const double worst = worstContrast(image, where, fromBgr(place.colourBgr), &at);
    EXPECT_GE(worst, Readable) << place.name << ": " << worst << ":1 at (" << at.x() << ", " << at.y() << ") of "
                               << place.picture << ", pixel " << image.pixelColor(at).name().toStdString();
}

// Strips: every frame a caption can show on.
std::vector<Place> buttonPlaces(const std::string &name, const char *picture, QSize frameSize, int frames,
                                double points, const char *caption, std::initializer_list<quint32> colours)
{
    std::vector<Place> places;
    for (int frame = 0; frame < frames; ++frame) {
        int colour = 0;
        for (const quint32 bgr : colours) {
            places.push_back({name + "Frame" + std::to_string(frame) + "Colour" + std::to_string(colour++), picture,
                              frame, captionBox(frameSize, points, caption), bgr});
        }
    }
    return places;
}

constexpr quint32 White = 0xFFFFFF;
constexpr quint32 Black = 0x000000;
constexpr quint32 Theme = 0xD08500;

std::vector<Place> places()
{
    std::vector<Place> all = {
        // The home window, 15360 x 9000 twips: its background at 1:1.
        {"homeNewsLine", "9l0050.rar", -1,
         textBox(twips(3600, 1590, 0, 0).topLeft(), "宋体", 9,
                 "欢迎使用新版题库：本学期共有8套模拟试卷和8个练习单元，操作题请用 LibreOffice 完成。"),
         Theme},
        {"homeLevel", "9l0050.rar", -1, textBox(twips(450, 2190, 0, 0).topLeft(), "宋体", 14, "初中", true), White},
        {"homeRegion", "9l0050.rar", -1, textBox(twips(1410, 2190, 0, 0).topLeft(), "宋体", 14, "晴川市 2026", true),
         Black},
        {"homeVersion", "9l0050.rar", -1, textBox(twips(240, 8670, 0, 0).topLeft(), "宋体", 10, "题库版本：2026.0.0.1"),
         White},
        {"homeContacts", "9l0050.rar", -1, QRect(twips(4000, 8670, 0, 0).topLeft(), QPoint(1024 - 60 - 1, 598)), White},
        // The pages, 11415 x 5415 twips, at 1:1.
        {"homeIntro", "9l0080.rar", -1, twips(600, 300, 10500, 2700), 0x1F0704},
        {"unitCaption", "9l0081.rar", -1, textBox(twips(3480, 1440, 0, 0).topLeft(), "微软雅黑", 14, "Windows操作"),
         0x925701},
        {"unitLegend", "9l0081.rar", -1, twips(3480, 4560, 7485, 600), Black},
        {"answerFolder", "9l0053.rar", -1,
         textBox(twips(3000, 2820, 0, 0).topLeft(), "宋体", 10, "/home/student/Answer"), Black},
    };
    const auto add = [&all](std::vector<Place> more) { all.insert(all.end(), more.begin(), more.end()); };
    // Page tabs: the tab of the page on show is the disabled frame.
    add(buttonPlaces("pageTab", "9l0101.rar", QSize(108, 41), 4, 12, "单元练习", {White}));
    add(buttonPlaces("unitTab", "9l0102.rar", QSize(159, 30), 4, 9, "Windows操作", {Black}));
    // Item buttons are never disabled; their caption tells the result.
    add(buttonPlaces("itemRightOrPartly", "9l0104.rar", QSize(60, 26), 3, 9, "第30题", {0x85AC17, 0xEAD885}));
    add(buttonPlaces("paperEven", "9l0105.rar", QSize(170, 30), 3, 9, "第 1套  0次 最高  0.0分", {0xC26F14}));
    add(buttonPlaces("paperOdd", "9l0106.rar", QSize(170, 30), 3, 9, "第 2套  0次 最高  0.0分", {0xC26F14}));
    add(buttonPlaces("settingsChoice", "9l0108.rar", QSize(195, 28), 3, 9, "使用我的文档文件夹", {White}));
    add(buttonPlaces("bigButton", "9l0107.rar", QSize(138, 35), 3, 12, "相关软件下载", {White}));
    // The typing window's pause button is disabled while no typing runs.
    add(buttonPlaces("smallButton", "9l0103.rar", QSize(70, 24), 4, 9, "开始", {White}));
    add(buttonPlaces("loginButton", "9l0116.rar", QSize(100, 26), 3, 12, "登录考试", {White}));
    // The message box: its caption on the title strip, the symbol letter.
    add({{"messageCaption", "l20069.rar", -1, textBox(twips(120, 120, 0, 0).topLeft(), "宋体", 9, "考试系统提示"),
          White},
         {"messageSymbol", "9l0118.rar", -1, QRect(12, 6, 18, 30), White}});
    return all;
}

class TextOnPicture : public ::testing::TestWithParam<Place>
{
protected:
    void SetUp() override { platform::layout::installFontSubstitutions(); }
};

TEST_P(TextOnPicture, Reads)
{
    expectReadable(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Places, TextOnPicture, ::testing::ValuesIn(places()), CaseName());

// The grey of an item not done is the one caption no face can give 4.5:1
// while the light blue of a partly right item keeps it (one needs a face
// lighter than 77% luminance, the other darker than 10%): on the nearly
// black face it reaches the 3:1 of large text and every frame keeps that.
TEST(ItemNotDone, GreyReadsAsWellAsTheFaceAllows)
{
    platform::layout::installFontSubstitutions();
    const QImage image = rendered(u("9l0104.rar"));
    ASSERT_FALSE(image.isNull());
    for (int frame = 0; frame < 3; ++frame) {
        QPoint at;
        const QRect where = captionBox(QSize(60, 26), 9, "第30题").translated(frame * 60, 0);
        EXPECT_GE(worstContrast(image, where, fromBgr(0x666666), &at), 3.0) << "frame " << frame;
    }
}

// The exam window stretches its background over whatever the screen gives
// it; the titles, the status line and the company line land on it wherever
// the window's layout puts them.
struct ScreenCase
{
    std::string name;
    QSize outer;
};

class ExamBackground : public ::testing::TestWithParam<ScreenCase>
{
protected:
    void SetUp() override { platform::layout::installFontSubstitutions(); }
};

TEST_P(ExamBackground, TitlesStatusAndCompanyRead)
{
    const QSize outer = GetParam().outer;
    const QRect title = textBox({}, "黑体", 36, "苍岚省中小学信息技术考试");
    const QRect subtitle = textBox({}, "黑体", 36, "考试站单机模拟系统");
    const QRect company = textBox({}, "宋体", 20, "朔澜信息科技有限公司", true);
    exampad::exam::ExamLayoutInput in;
    in.outer = outer;
    in.examinee = QSize(200, 19);
    in.title = title.size();
    in.subtitle = subtitle.size();
    in.company = company.size();
    const exampad::exam::ExamLayout layout = exampad::exam::examLayout(in);
    const QImage image = rendered(u("9l0040.rar"));
    ASSERT_FALSE(image.isNull());

    // From the window's central area to the stretched picture.
    const QRect picture = layout.picture;
    const auto onPicture = [&](const QRect &box) {
        const double sx = double(image.width()) / picture.width();
        const double sy = double(image.height()) / picture.height();
        return QRect(QPoint(int((box.left() - picture.left()) * sx), int((box.top() - picture.top()) * sy)),
                     QPoint(int(std::ceil((box.right() - picture.left()) * sx)),
                            int(std::ceil((box.bottom() - picture.top()) * sy))))
            .intersected(image.rect());
    };
    const QRect status = textBox(twips(exampad::exam::StatusLeft, exampad::exam::StatusTop, 0, 0).topLeft(), "宋体", 18,
                                 "正在评分：电子邮件操作题……");
    const struct
    {
        const char *name;
        QRect box;
        quint32 colour;
    } labels[] = {
        {"title", QRect(layout.title, title.size()), White},
        {"subtitle", QRect(layout.subtitle, subtitle.size()), White},
        {"status", status, White},
        {"company", QRect(layout.company, company.size()), 0x8B5F00},
    };
    for (const auto &label : labels) {
        SCOPED_TRACE(label.name);
        QPoint at;
        const double worst = worstContrast(image, onPicture(label.box), fromBgr(label.colour), &at);
        EXPECT_GE(worst, Readable) << label.name << ": " << worst << ":1 at (" << at.x() << ", " << at.y() << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ExamBackground,
                         ::testing::Values(ScreenCase{"small", QSize(1024, 740)}, ScreenCase{"wide", QSize(1366, 740)},
                                           ScreenCase{"tall", QSize(1280, 1000)},
                                           ScreenCase{"fullHd", QSize(1920, 1050)}),
                         CaseName());

} // namespace
