#pragma once

#include "data/mailgen/MailIcons.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

class QPainter;

// The mail client's own look: one plain theme on the pale blue base the
// windows are filled with, white menus, flat toolbar buttons that rise when
// pointed at and sink when pressed, and Chinese text in an installed CJK
// face.
namespace mailart {

namespace colours {
inline const QColor Base(195, 217, 249); // the windows' background, &HF9D9C3
inline const QColor BandLight(226, 237, 253);
inline const QColor BandEdge(141, 174, 222);
inline const QColor Border(101, 147, 207);
inline const QColor Text(0, 0, 0);
inline const QColor SoftText(90, 90, 90);
inline const QColor Disabled(150, 150, 150);
inline const QColor HeaderText(21, 66, 139);
inline const QColor Link(0, 70, 170);
inline const QColor PaneHeaderTop(232, 241, 254);
inline const QColor PaneHeaderBottom(201, 221, 248);
inline const QColor Hover(236, 244, 255);
inline const QColor HoverEdge(89, 129, 194);
inline const QColor Pressed(167, 197, 241);
inline const QColor MenuHighlight(58, 110, 192); // white text reads on it
inline const QColor MenuGutter(238, 243, 251);
inline const QColor Separator(200, 208, 220);
inline const QColor SelectedRow(43, 87, 154); // white text reads on it
inline const QColor SelectedEntry(205, 224, 250);
inline const QColor FieldGrey(240, 240, 240); // under the windows' &HF0F0F0 boxes
inline const QColor FieldEdge(160, 172, 190);
inline const QColor Unread(0, 70, 170);
} // namespace colours

// Everything drawing found wrong (text cut off, a glyph the face lacks); the
// generator fails when it is not empty.
QStringList &problems();
void noteProblem(const QString &problem);

// Every text drawn so far: the names a student can find on the pictures.
const QSet<QString> &drawnTexts();

// The picture face at a pixel size; 12 pixels is the windows' 9 points.
QFont uiFont(int pixelSize = 12, bool bold = false);
// Whether the picture face is installed: without it Chinese text would
// turn into boxes.
bool uiFontInstalled();

// Text in `box`, noted as a problem when it does not fit or a glyph is
// missing.
void drawText(QPainter &p, const QRect &box, int flags, const QString &text, const QFont &font, const QColor &colour);
int textWidth(const QString &text, const QFont &font);

enum class ButtonLook { Flat, Hover, Pressed };

// Which hotspot a picture shows pointed at or pressed.
struct Pointing
{
    int hover = -1;
    int pressed = -1;

    // Pressed wins over pointed; the hotspots are those one button covers.
    ButtonLook look(std::initializer_list<int> hotspots) const;
};

// A flat toolbar button: nothing when flat, a one-pixel raised frame on a
// light face when pointed at, a sunken frame on a deeper face when pressed.
void drawButtonFrame(QPainter &p, const QRect &box, ButtonLook look);
// A toolbar button: an icon, an icon and a text, or a text alone, with the
// drop arrow beside it when `arrow` is not null. The frame takes in both.
void drawToolButton(QPainter &p, const QRect &button, const QRect &arrow, std::optional<Icon> icon, const QString &text,
                    ButtonLook look);
// A push button such as OK or "收件人...": always framed.
void drawPushButton(QPainter &p, const QRect &box, const QString &text, ButtonLook look = ButtonLook::Flat);
// A small down-pointing triangle centred in `box`.
void drawDropArrow(QPainter &p, const QRect &box, const QColor &colour = colours::Text);
// A vertical band shaded from light to the base colour, with an edge line.
void drawBand(QPainter &p, const QRect &box);
// A pane's caption bar: shaded, with bold dark-blue text.
void drawPaneHeader(QPainter &p, const QRect &box, const QString &text, int pixelSize = 14);
// A text box's ground: the grey &HF0F0F0 face and a thin frame around it.
void drawField(QPainter &p, const QRect &box, const QColor &face = colours::FieldGrey);
// A thin vertical separator between toolbar groups.
void drawToolbarSeparator(QPainter &p, int x, int top, int bottom);

} // namespace mailart
