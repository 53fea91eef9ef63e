/*
 * Builds the pieces that the borderless windows share: plain labels, text colours, pictures and
 * the pointer from the data folder, and the title band, caption and close button. Positions are
 * kept in twips in g and turned into pixels through FormGeometry. The band and caption are
 * registered with a TitleDrag as drag handles. The band is made before the other controls and the
 * close button after them, so the band lies underneath. Wherever a data picture is null, a plain
 * look stands in: flat fills, or the "×" text.
 */
#include "exampad/shared/FormParts.h"

#include "exampad/shared/DataFiles.h"
#include "exampad/shared/GlobalState.h"
#include "exampad/shared/TitleDrag.h"
#include "exampad/shared/mavoButton.h"
#include "platform/layout/Colours.h"
#include "platform/layout/Fonts.h"
#include "platform/pictures/Picture.h"
#include "platform/text/Utf8.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>

namespace exampad {

namespace {
// Where the parts every window shares lie, in twips, named after them.
namespace g {
using platform::layout::TwipsPoint;
using platform::layout::TwipsRect;

// clang-format off
constexpr TwipsPoint LblCaption {120, 120};
// For a form 5550 twips wide, the button's left edge is 5550 − 420 = 5130 twips.
constexpr TwipsRect  LblClose   {420, 90, 330, 330};  // its left counts back from the form's right edge
// clang-format on
} // namespace g

constexpr double CaptionPoints = 9;
// These are the same light body and band colours that FrmMsgBox paints in its own plain look.
const QColor PlainBack(0xF4, 0xF4, 0xF4);
const QColor PlainBand(0xC8, 0xD4, 0xE4);
} // namespace

QLabel *plainLabel(QWidget *parent, const QString &objectName, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(objectName);
    // With plain text, markup in the text stays literal instead of being rendered.
    label->setTextFormat(Qt::PlainText);
    return label;
}

void setTextColour(QWidget *widget, const QColor &colour)
{
    // Both roles are set: WindowText colours labels and Text colours edit boxes, so one call fits
    // either kind of widget.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    widget->setPalette(palette);
}

void setTextColour(QWidget *widget, quint32 bgr)
{
    setTextColour(widget, platform::layout::fromBgr(bgr));
}

QString indexedName(const char *name, int index)
{
    // For example, "LblTop" with index 3 gives "LblTop_3".
    return QLatin1String(name) + QLatin1Char('_') + QString::number(index);
}

QPixmap dataPicture(const char *name)
{
    return platform::pictures::loadPixmap(dataFile(name));
}

QCursor handCursor()
{
    return platform::pictures::loadCursor(dataFile(files::HandCursor));
}

void setHandCursor(mavoButton *button, const QCursor &hand)
{
    button->setMouseIcon(hand);
    button->setMousePointer(mavoButton::CustomPointer);
}

void paintFormBackground(QPainter &painter, const QWidget *window, const QPixmap &picture, int bandHeight)
{
    if (!picture.isNull()) {
        // The picture is drawn at its own size from the top-left corner; it is not stretched to
        // the window.
        painter.drawPixmap(0, 0, picture);
        return;
    }
    painter.fillRect(window->rect(), PlainBack);
    painter.fillRect(QRect(0, 0, window->width(), bandHeight), PlainBand);
}

void centreOnScreen(QWidget *window)
{
    // primaryScreen() can be null when there is no screen; the window then stays where it is.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QSize size = window->size();
        // Available centre (960, 520) and a 370×250 window give a top-left of (775, 395).
        window->move(screen->availableGeometry().center() - QPoint(size.width() / 2, size.height() / 2));
    }
}

QLabel *addTitleBand(QWidget *window, TitleDrag *drag, const QRect &geometry, std::optional<quint32> fill)
{
    QLabel *band = plainLabel(window, QStringLiteral("lblMove"));
    // A default QRect is null, so the band keeps Qt's default geometry until the window places it.
    if (!geometry.isNull())
        band->setGeometry(geometry);
    if (fill) {
        // Without auto-fill the Window role is not painted, and the band stays see-through over
        // the form's background.
        band->setAutoFillBackground(true);
        QPalette palette = band->palette();
        palette.setColor(QPalette::Window, platform::layout::fromBgr(*fill));
        band->setPalette(palette);
    }
    drag->addHandle(band);
    return band;
}

QLabel *addTitleCaption(QWidget *window, TitleDrag *drag, const QColor &colour)
{
    QLabel *caption = plainLabel(window, QStringLiteral("LblCaption"));
    caption->setFont(platform::layout::makeFont(u("宋体"), CaptionPoints));
    setTextColour(caption, colour);
    // Only the position is set; the caller sizes the caption to its text once the text is known.
    caption->move(pxX(g::LblCaption.left), pxY(g::LblCaption.top));
    drag->addHandle(caption);
    return caption;
}

mavoButton *addCloseButton(QWidget *window)
{
    auto *close = new mavoButton(window);
    close->setObjectName(QStringLiteral("LblClose"));
    return close;
}

void placeCloseButton(mavoButton *close, double formWidth)
{
    close->setGeometry(twipsRect(formWidth - g::LblClose.left, g::LblClose.top, g::LblClose.width, g::LblClose.height));
    // The null check below reads back the picture the button now holds, so it must come after this
    // call.
    close->setPicture(dataPicture(files::CloseButton));
    // The picture draws the cross; the plain look needs it as text.
    if (close->Picture().isNull())
        close->setCaption(u("×"));
}

} // namespace exampad
