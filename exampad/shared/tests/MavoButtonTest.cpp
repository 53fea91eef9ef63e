/*
 * Tests mavoButton, a picture button whose strip holds four equal frames side by side: 1 normal, 2
 * hovered, 3 pressed and 4 disabled. Mouse events are sent straight to the button. A press starts
 * a watch that asks a probe where the pointer is; the watch stops on release or once the pointer
 * is found outside. The fixture swaps in a probe that counts its calls and answers from `over`,
 * and sets a zero interval so one event loop pass ticks it. Caption placement is checked in twips,
 * 15 to a pixel: it is centred by rounding, then cut to whole pixels, and moved one pixel while
 * pressed.
 */
#include "exampad/shared/mavoButton.h"
#include "exampad/shared/GlobalState.h"
#include "testing/TestText.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>

using exampad::CaptionPlace;
using exampad::mavoButton;

namespace {
constexpr int Width = 70;  // 1050 twips
constexpr int Height = 24; // 360 twips
// Frame n of the strip is FrameColours[n - 1], so a sampled pixel shows which frame is drawn.
const QColor FrameColours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};

// Four solid frames side by side, as the button pictures are drawn.
QPixmap strip()
{
    QPixmap pixmap(Width * 4, Height);
    QPainter painter(&pixmap);
    for (int i = 0; i < 4; ++i)
        painter.fillRect(QRect(i * Width, 0, Width, Height), FrameColours[i]);
    return pixmap;
}

QColor shownColour(mavoButton &button)
{
    // (2, 2) lies inside the dark border that the no-picture look draws at (0, 0), so it reads the
    // face colour.
    return button.grab().toImage().pixelColor(2, 2);
}

void mouse(mavoButton &button, QEvent::Type type, Qt::MouseButton which, QPoint at = QPoint(10, 10))
{
    // Only a press reports its button as held; releases and moves report none, so hover() is a
    // move with no button down.
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(which) : Qt::NoButton;
    QMouseEvent event(type, at, button.mapToGlobal(at), which, held, Qt::NoModifier);
    QApplication::sendEvent(&button, &event);
}

void press(mavoButton &b, Qt::MouseButton which = Qt::LeftButton)
{
    mouse(b, QEvent::MouseButtonPress, which);
}

void release(mavoButton &b, Qt::MouseButton which = Qt::LeftButton, QPoint at = QPoint(10, 10))
{
    mouse(b, QEvent::MouseButtonRelease, which, at);
}

void hover(mavoButton &b)
{
    mouse(b, QEvent::MouseMove, Qt::NoButton);
}

// A button whose watch ticks at once and asks `over` for the pointer.
class ButtonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Every test starts from cleared global tables.
        exampad::resetGlobalState();
        button.resize(Width, Height);
        button.setPicture(strip());
        // The probe stands in for asking the display where the pointer is: it counts each call in
        // probes and answers with over, which a test sets false to move the pointer away.
        button.setMouseOverProbe([this] {
            ++probes;
            return over;
        });
        button.setWatchInterval(0);
    }

    // Runs the event loop until the watch has looked at the pointer once.
    void tick()
    {
        // Runs at most 1000 event loop passes until the probe count grows. If the watch never
        // ticks, the ASSERT ends only tick and marks the test failed, and the calling test goes
        // on.
        const int before = probes;
        for (int i = 0; i < 1000 && probes == before; ++i)
            QCoreApplication::processEvents();
        ASSERT_GT(probes, before) << "the watch never ticked";
    }

    mavoButton button;
    bool over = true;
    int probes = 0;
};
} // namespace

struct FrameCase
{
    const char *name;
    // Acts on the fresh fixture button; frame is the 1-based frame expected afterwards.
    std::function<void(mavoButton &)> act;
    int frame;
};

// Lets gtest print a parameter by its case name instead of its raw bytes.
void PrintTo(const FrameCase &c, std::ostream *os)
{
    *os << c.name;
}

class ButtonFrame : public ButtonTest, public ::testing::WithParamInterface<FrameCase>
{};

TEST_P(ButtonFrame, ShowsItsFrameOfTheStrip)
{
    const FrameCase &c = GetParam();
    c.act(button);
    EXPECT_EQ(button.frame(), c.frame);
    // Checks both the reported frame and that the painted pixel comes from that frame of the
    // strip.
    EXPECT_EQ(shownColour(button), FrameColours[c.frame - 1]);
}

INSTANTIATE_TEST_SUITE_P(Cases, ButtonFrame,
                         ::testing::Values(FrameCase{"fresh", [](mavoButton &) {}, 1},
                                           FrameCase{"hover", [](mavoButton &b) { hover(b); }, 2},
                                           FrameCase{"pressed", [](mavoButton &b) { press(b); }, 3},
                                           FrameCase{"pressedRight", [](mavoButton &b) { press(b, Qt::RightButton); },
                                                     3},
                                           FrameCase{"moveKeepsPressed",
                                                     [](mavoButton &b) {
                                                         press(b);
                                                         // A move reporting no held button does not undo the
                                                         // press.
                                                         hover(b);
                                                     },
                                                     3},
                                           FrameCase{"released",
                                                     [](mavoButton &b) {
                                                         hover(b);
                                                         press(b);
                                                         release(b);
                                                     },
                                                     1},
                                           FrameCase{"disabled", [](mavoButton &b) { b.setEnabled(false); }, 4},
                                           FrameCase{"disabledWhileHovered",
                                                     [](mavoButton &b) {
                                                         hover(b);
                                                         // Disabled wins over hovered: frame 4 even with the
                                                         // pointer over the button.
                                                         b.setEnabled(false);
                                                     },
                                                     4},
                                           FrameCase{"enabledAgain",
                                                     [](mavoButton &b) {
                                                         b.setEnabled(false);
                                                         b.setEnabled(true);
                                                     },
                                                     1}),
                         CaseName());

TEST(ButtonInForm, FollowsItsFormBeingDisabled)
{
    QWidget form;
    auto *button = new mavoButton(&form);
    form.setEnabled(false);
    // Disabling the form disables its child button under Qt; the button shows frame 4, then frame
    // 1 once the form is enabled again.
    EXPECT_EQ(button->frame(), 4);
    form.setEnabled(true);
    EXPECT_EQ(button->frame(), 1);
}

class ButtonClick : public ButtonTest, public ::testing::WithParamInterface<Qt::MouseButton>
{};

TEST_P(ButtonClick, ReleaseClicksOnce)
{
    QSignalSpy clicks(&button, &mavoButton::Click);
    press(button, GetParam());
    EXPECT_EQ(clicks.count(), 0);
    // The click comes on release only, once, for the left, right and middle buttons alike, and the
    // watch the press started is stopped.
    release(button, GetParam());
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_FALSE(button.isWatching());
}

TEST_P(ButtonClick, ReleaseOutsideStillClicks)
{
    QSignalSpy clicks(&button, &mavoButton::Click);
    press(button, GetParam());
    // The release at (210, 72) is three button sizes away, far outside, yet it still clicks and
    // the frame returns to normal.
    release(button, GetParam(), QPoint(Width * 3, Height * 3));
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(button.frame(), 1);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ButtonClick, ::testing::Values(Qt::LeftButton, Qt::RightButton, Qt::MiddleButton),
                         [](const ::testing::TestParamInfo<Qt::MouseButton> &info) {
                             switch (info.param) {
                             case Qt::LeftButton:
                                 return std::string("left");
                             case Qt::RightButton:
                                 return std::string("right");
                             default:
                                 return std::string("middle");
                             }
                         });

TEST_F(ButtonTest, WatchKeepsPressedFrameWhilePointerIsOver)
{
    press(button);
    tick();
    EXPECT_EQ(button.frame(), 3);
    EXPECT_TRUE(button.isWatching());
}

TEST_F(ButtonTest, PointerLeavingWhilePressedRestoresNormalFrameAndReleaseStillClicks)
{
    QSignalSpy clicks(&button, &mavoButton::Click);
    press(button);
    const QPoint pressedAt = button.captionPosition();
    // With the pointer away during a press, the tick restores frame 1, moves the caption back up
    // and left by the pressed pixel and stops the watch. The press stays live, so the later
    // release still clicks.
    over = false;
    tick();
    EXPECT_EQ(button.frame(), 1);
    EXPECT_EQ(shownColour(button), FrameColours[0]);
    EXPECT_EQ(button.captionPosition(), pressedAt - QPoint(1, 1));
    EXPECT_FALSE(button.isWatching());
    release(button);
    EXPECT_EQ(clicks.count(), 1);
}

// A button the pointer rests over, from the moment it is made, must not ask
// the display where the pointer is ten times a second: only a press starts
// the watch, and a leave event ends the hover.
TEST_F(ButtonTest, HoverNeedsNoWatchAndLeavingRestoresNormalFrame)
{
    EXPECT_FALSE(button.isWatching()) << "watching from creation";
    for (int i = 0; i < 50; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(probes, 0) << "asked where the pointer is before any press";
    // A second move still starts no watch.
    hover(button);
    hover(button);
    EXPECT_EQ(button.frame(), 2);
    EXPECT_FALSE(button.isWatching());
    const int probesWhileResting = probes;
    for (int i = 0; i < 50; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(probes, probesWhileResting);

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    EXPECT_EQ(button.frame(), 1);
    EXPECT_EQ(shownColour(button), FrameColours[0]);
}

TEST_F(ButtonTest, MovingOverAPressedButtonKeepsItsWatch)
{
    press(button);
    hover(button);
    EXPECT_EQ(button.frame(), 3);
    EXPECT_TRUE(button.isWatching());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    EXPECT_EQ(button.frame(), 3) << "leave events are the watch's business while pressed";
}

TEST_F(ButtonTest, DisabledButtonNeverClicksAndKeepsItsFrameOnTicks)
{
    QSignalSpy clicks(&button, &mavoButton::Click);
    press(button); // the watch runs from here
    // Disabled mid-press: neither the release nor a second press clicks. tick() needs a probe, so
    // the watch keeps running while the button is disabled, and with the pointer away its tick
    // leaves frame 4 and its colour.
    button.setEnabled(false);
    release(button);
    press(button);
    EXPECT_EQ(clicks.count(), 0);
    over = false;
    tick();
    EXPECT_EQ(button.frame(), 4);
    EXPECT_EQ(shownColour(button), FrameColours[3]);
}

struct CentreCase
{
    const char *name;
    double control;
    double caption;
    double offset;
};

void PrintTo(const CentreCase &c, std::ostream *os)
{
    *os << c.name;
}

class CaptionCentre : public ::testing::TestWithParam<CentreCase>
{};

TEST_P(CaptionCentre, HalfTheRoomOnWholePixels)
{
    const CentreCase &c = GetParam();
    // The offset is half of control minus caption, rounded half to even, then cut toward zero to a
    // multiple of 15 twips, one pixel.
    EXPECT_EQ(exampad::centredCaptionOffset(c.control, c.caption), c.offset);
}

// (1050 - 600) / 2 = 225, already 15 whole pixels. For 601, 224.5 rounds to the even 224 and cuts
// down to 14 pixels, 210. For 0 and 40, -20 cuts toward zero to -15.
INSTANTIATE_TEST_SUITE_P(Cases, CaptionCentre,
                         ::testing::Values(CentreCase{"exactPixels", 1050, 600, 225},
                                           CentreCase{"halfTwipCutToPixel", 1050, 601, 210},
                                           // 239.5 rounds to 240 before the cut; cutting first gives 225.
                                           CentreCase{"roundedBeforeCut", 1050, 571, 240},
                                           CentreCase{"smallNegativeCutToZero", 0, 14, 0},
                                           CentreCase{"negativeHalfToEvenThenZero", 0, 15, 0},
                                           CentreCase{"negativeCutTowardZero", 0, 40, -15}),
                         CaseName());

struct PlaceCase
{
    const char *name;
    double captionWidth;
    bool pressed;
    double scale;
    CaptionPlace place;
};

void PrintTo(const PlaceCase &c, std::ostream *os)
{
    *os << c.name;
}

class CaptionPlacing : public ::testing::TestWithParam<PlaceCase>
{};

TEST_P(CaptionPlacing, PressedMovesOnePixel)
{
    const PlaceCase &c = GetParam();
    // The control is 1050 by 360 twips with a caption 180 twips high, so top is (360 - 180) / 2 =
    // 90. Pressing adds 15 twips times the scale on each axis: at 0.8, 225 and 90 become 237 and
    // 102.
    const CaptionPlace place = exampad::captionPlace(1050, 360, c.captionWidth, 180, c.pressed, c.scale, c.scale);
    EXPECT_DOUBLE_EQ(place.left, c.place.left);
    EXPECT_DOUBLE_EQ(place.top, c.place.top);
}

// A caption 601 twips wide cuts to 210 before the pressed 15 is added, giving 225, so the press
// offset comes after the cut.
INSTANTIATE_TEST_SUITE_P(Cases, CaptionPlacing,
                         ::testing::Values(PlaceCase{"centred", 600, false, 1, {225, 90}},
                                           PlaceCase{"pressed", 600, true, 1, {240, 105}},
                                           PlaceCase{"pressedAfterCut", 601, true, 1, {225, 105}},
                                           PlaceCase{"pressedAtLargeDpi", 600, true, 0.8, {237, 102}}),
                         CaseName());

// The caption centred in pixels for this button's font, worked out here.
QPoint centredInPixels(const mavoButton &button)
{
    // Repeats the centring in twips from this font's metrics at 15 twips per pixel, then truncates
    // back to pixels.
    const QFontMetrics metrics(button.font());
    const CaptionPlace place =
        exampad::captionPlace(button.width() * 15.0, button.height() * 15.0,
                              metrics.horizontalAdvance(button.Caption()) * 15.0, metrics.height() * 15.0, false, 1, 1);
    return QPoint(int(place.left / 15), int(place.top / 15));
}

TEST_F(ButtonTest, CaptionSitsCentredAndMovesWhilePressed)
{
    button.setCaption(QStringLiteral("OK"));
    const QPoint centred = centredInPixels(button);
    EXPECT_EQ(button.captionPosition(), centred);
    press(button);
    // Pressing moves the caption one pixel right and down, and release puts it back.
    EXPECT_EQ(button.captionPosition(), centred + QPoint(1, 1));
    release(button);
    EXPECT_EQ(button.captionPosition(), centred);
}

TEST_F(ButtonTest, CaptionChangeWhilePressedCentresWithoutOffset)
{
    press(button);
    button.setCaption(QStringLiteral("Cancel"));
    // A caption set mid-press is centred with no pressed offset, while the frame stays pressed.
    EXPECT_EQ(button.captionPosition(), centredInPixels(button));
    EXPECT_EQ(button.frame(), 3);
}

TEST_F(ButtonTest, ResizeCentresAndKeepsFrame)
{
    button.setCaption(QStringLiteral("OK"));
    hover(button);
    // Doubling the height re-centres the caption and keeps the hover frame.
    button.resize(Width, Height * 2);
    EXPECT_EQ(button.captionPosition(), centredInPixels(button));
    EXPECT_EQ(button.frame(), 2);
}

TEST_F(ButtonTest, FontChangeCentresAgain)
{
    button.setCaption(QStringLiteral("OK"));
    const QPoint before = button.captionPosition();
    button.setFontSize(20);
    EXPECT_EQ(button.FontSize(), 20);
    // Size 20 gives a font pixel size of 27, and the caption is re-centred for the larger text.
    EXPECT_EQ(button.font().pixelSize(), 27);
    EXPECT_EQ(button.captionPosition(), centredInPixels(button));
    EXPECT_NE(button.captionPosition(), before);
}

TEST_F(ButtonTest, FontSizeZeroKeepsTheSize)
{
    const QFont before = button.font();
    // A size of 0 leaves the font untouched.
    button.setFontSize(0);
    EXPECT_EQ(button.font(), before);
}

TEST_F(ButtonTest, CaptionIsDrawnInForeColor)
{
    QPixmap black(Width * 4, Height);
    black.fill(Qt::black);
    // With a black picture, any red pixel can only come from the caption.
    button.setPicture(black);
    button.setFontSize(20);
    button.setCaption(QStringLiteral("WW"));
    button.setForeColor(0x0000FF); // &HBBGGRR: red
    const QImage image = button.grab().toImage();
    bool red = false;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            red = red || image.pixelColor(x, y) == QColor(Qt::red);
    }
    EXPECT_TRUE(red);
}

TEST_F(ButtonTest, CustomPointerUsesMouseIcon)
{
    // Setting the icon alone leaves the arrow: only a MousePointer of CustomPointer uses it, and 0
    // goes back to the arrow.
    button.setMouseIcon(QCursor(Qt::PointingHandCursor));
    EXPECT_EQ(button.cursor().shape(), Qt::ArrowCursor);
    button.setMousePointer(mavoButton::CustomPointer);
    EXPECT_EQ(button.cursor().shape(), Qt::PointingHandCursor);
    button.setMousePointer(0);
    EXPECT_EQ(button.cursor().shape(), Qt::ArrowCursor);
}

namespace {
bool isDark(const QColor &c)
{
    // Lightness below 100 counts as dark in the no-picture checks.
    return c.lightness() < 100;
}
} // namespace

TEST_F(ButtonTest, WithoutPictureAPlainReadableButton)
{
    button.setPicture(QPixmap());
    button.setFontSize(20);
    button.setCaption(QStringLiteral("WW"));
    button.setForeColor(0xFFFFFF); // white would vanish on the light face

    // Without a picture, the button draws its own look: a dark frame at (0, 0), a light face, and
    // a dark caption whatever ForeColor says.
    QImage image = button.grab().toImage();
    EXPECT_TRUE(isDark(image.pixelColor(0, 0))) << "a dark frame";
    const QColor normal = image.pixelColor(2, 2);
    EXPECT_GT(normal.lightness(), 180) << "a light face";
    int dark = 0;
    // Scans inside a two-pixel margin so the dark frame is not counted as caption.
    for (int y = 2; y < image.height() - 2; ++y) {
        for (int x = 2; x < image.width() - 2; ++x)
            dark += isDark(image.pixelColor(x, y)) ? 1 : 0;
    }
    EXPECT_GT(dark, 0) << "a dark caption";

    hover(button);
    const QColor hovered = shownColour(button);
    press(button);
    const QColor pressed = shownColour(button);
    release(button);
    button.setEnabled(false);
    const QColor disabled = shownColour(button);
    // Hovered, pressed and disabled each change the face colour from normal, and pressed also
    // differs from hovered.
    EXPECT_NE(hovered, normal);
    EXPECT_NE(pressed, normal);
    EXPECT_NE(disabled, normal);
    EXPECT_NE(pressed, hovered);
}
