/*
 * Exercises the shared form-building helpers on a shown 400 by 300 window that the fixture makes
 * for each test and deletes afterwards. The tests check label click rules and plain-text display,
 * BGR colours, the close button with and without its picture, window dragging from the title band
 * and caption, control-array names and the painted background. Sizes given in twips become pixels
 * at 15 to one, so 6000 by 360 twips is 400 by 24 pixels.
 */
#include "exampad/shared/FormParts.h"
#include "exampad/shared/ClickableLabel.h"
#include "exampad/shared/GlobalState.h"
#include "exampad/shared/TitleDrag.h"
#include "exampad/shared/mavoButton.h"
#include "platform/layout/Colours.h"
#include "testing/ProgramFixture.h"
#include "testing/TestPictures.h"
#include "testing/TestText.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace exampad;

namespace {

class FormParts : public ProgramFixture
{
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        // Controls made with this window as parent are its Qt children, so deleting the window in
        // TearDown deletes them too, before ProgramFixture tears down.
        m_window = new QWidget;
        m_window->resize(400, 300);
        m_window->show();
    }

    void TearDown() override
    {
        delete m_window;
        ProgramFixture::TearDown();
    }

    // Deleted after the test, with the controls the test put on it.
    QWidget *m_window = nullptr;
};

enum class Gesture { LeftClick, LeftReleasedOutside, RightClick, LeftClickWhileDisabled };

struct ClickCase
{
    const char *name;
    Gesture gesture;
    int clicks;
};

class LabelClick : public FormParts, public ::testing::WithParamInterface<ClickCase>
{};

TEST_P(LabelClick, OnlyALeftClickOnTheEnabledLabelCounts)
{
    // The label covers x 10 to 90 and is hit at its own (5, 5); the outside release at (200, 5)
    // lies well past its 80 pixel width.
    auto *label = new ClickableLabel(u("链接"), m_window);
    label->setGeometry(10, 10, 80, 20);
    label->show();
    QSignalSpy clicked(label, &ClickableLabel::clicked);
    const QPoint inside(5, 5);
    switch (GetParam().gesture) {
    case Gesture::LeftClick:
        QTest::mouseClick(label, Qt::LeftButton, {}, inside);
        break;
    case Gesture::LeftReleasedOutside:
        QTest::mousePress(label, Qt::LeftButton, {}, inside);
        QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(200, 5));
        break;
    case Gesture::RightClick:
        QTest::mouseClick(label, Qt::RightButton, {}, inside);
        break;
    case Gesture::LeftClickWhileDisabled:
        label->setEnabled(false);
        QTest::mouseClick(label, Qt::LeftButton, {}, inside);
        break;
    }
    EXPECT_EQ(clicked.count(), GetParam().clicks);
}

INSTANTIATE_TEST_SUITE_P(Gestures, LabelClick,
                         ::testing::Values(ClickCase{"leftClick", Gesture::LeftClick, 1},
                                           ClickCase{"releasedOutside", Gesture::LeftReleasedOutside, 0},
                                           ClickCase{"rightClick", Gesture::RightClick, 0},
                                           ClickCase{"disabled", Gesture::LeftClickWhileDisabled, 0}),
                         CaseName());

TEST_F(FormParts, ClickableLabelShowsMarkupAsText)
{
    // Markup stays literal: a label holding tags is set to PlainText, whether it is built directly
    // or through plainLabel.
    ClickableLabel label(u("<b>新</b>"));
    EXPECT_EQ(label.textFormat(), Qt::PlainText);
    EXPECT_EQ(plainLabel(m_window, u("Plain"), u("<i>x</i>"))->textFormat(), Qt::PlainText);
}

TEST_F(FormParts, TextColourIsTheLabelsAndTheTextBoxs)
{
    QLabel *label = plainLabel(m_window, u("Coloured"));
    // Colours are given in BGR order, so 0x0000FF is red; both the WindowText and the Text roles
    // must take it.
    setTextColour(label, 0x0000FFu);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(label->palette().color(QPalette::Text), QColor(Qt::red));
}

TEST_F(FormParts, CloseButtonTakesThePictureOrShowsACross)
{
    mavoButton *plain = addCloseButton(m_window);
    // With no picture written yet, the button falls back to a × caption, and its name and pixel
    // geometry are fixed.
    placeCloseButton(plain, 5550);
    EXPECT_EQ(plain->objectName(), u("LblClose"));
    EXPECT_EQ(plain->geometry(), QRect(342, 6, 22, 22));
    EXPECT_EQ(plain->Caption(), u("×"));

    // A close button made after this picture file is written shows the picture, four button-widths
    // wide, and leaves its caption empty.
    m_program.write(u("exdata/l20003.rar"), solidPng(QSize(22 * 4, 22), Qt::darkRed));
    mavoButton *pictured = addCloseButton(m_window);
    placeCloseButton(pictured, 5550);
    EXPECT_FALSE(pictured->Picture().isNull());
    EXPECT_TRUE(pictured->Caption().isEmpty()) << "the picture draws the cross";
}

TEST_F(FormParts, TitleBandAndCaptionDragTheWindowAndTheBandTakesItsColour)
{
    auto *drag = new TitleDrag(m_window);
    // 6000 by 360 twips is 400 by 24 pixels, and 0xD08500 is a BGR value read back through toBgr.
    QLabel *band = addTitleBand(m_window, drag, twipsRect(0, 0, 6000, 360), 0xD08500u);
    QLabel *caption = addTitleCaption(m_window, drag, Qt::white);
    EXPECT_EQ(band->objectName(), u("lblMove"));
    EXPECT_EQ(band->geometry(), QRect(0, 0, 400, 24));
    EXPECT_TRUE(band->autoFillBackground());
    EXPECT_EQ(platform::layout::toBgr(band->palette().color(QPalette::Window)), 0xD08500u);
    EXPECT_EQ(caption->objectName(), u("LblCaption"));
    EXPECT_EQ(caption->pos(), QPoint(8, 8));
    EXPECT_EQ(caption->palette().color(QPalette::WindowText), QColor(Qt::white));

    // Each handle gets a press, then a move whose global position is shifted 30 right and 20 down,
    // then a release; the window must move by exactly that delta. The hand-built move event
    // reports the left button as held, as it is during a drag.
    for (QLabel *handle : {band, caption}) {
        const QPoint start = m_window->pos();
        QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(2, 2));
        QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), handle->mapToGlobal(QPointF(2, 2)) + QPointF(30, 20),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(handle, &move);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(32, 22));
        EXPECT_EQ(m_window->pos(), start + QPoint(30, 20)) << handle->objectName().toStdString();
    }
}

TEST_F(FormParts, IndexedNamesAreTheControlArraysOwn)
{
    // A control-array name is the base name, an underscore and the index.
    EXPECT_EQ(indexedName("LblTop", 3), u("LblTop_3"));
    EXPECT_EQ(indexedName("CmdSel", 110), u("CmdSel_110"));
}

} // namespace

TEST_F(FormParts, BackgroundIsThePictureOrAPlainLookWithItsBand)
{
    QImage canvas(m_window->size(), QImage::Format_RGB32);
    {
        QPainter painter(&canvas);
        paintFormBackground(painter, m_window, QPixmap::fromImage(QImage::fromData(solidPng({400, 300}, Qt::red))), 36);
    }
    // With a picture, the picture covers the whole form, band rows included: y = 10 lies in the
    // band and y = 200 in the body.
    EXPECT_EQ(canvas.pixelColor(200, 10), QColor(Qt::red));
    EXPECT_EQ(canvas.pixelColor(200, 200), QColor(Qt::red));

    {
        QPainter painter(&canvas);
        paintFormBackground(painter, m_window, QPixmap(), 36);
    }
    // Without a picture, the band height of 36 makes rows 0 to 35 band and row 36 the first body
    // row, so the two samples straddle the edge.
    const QColor band = canvas.pixelColor(200, 35);
    const QColor body = canvas.pixelColor(200, 36);
    EXPECT_NE(band, body) << "the band ends at its height";
    for (const QColor &colour : {band, body})
        EXPECT_GT(colour.lightness(), 190) << "dark text reads on it";
}
