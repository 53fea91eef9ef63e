#pragma once

#include "exampad/shared/FormGeometry.h"

#include <QColor>
#include <QCursor>
#include <QPixmap>
#include <QString>

#include <optional>

class QLabel;
class QPainter;
class QWidget;

// The parts every borderless window of the program is built from: plain
// labels, text colours, the names of control arrays, pictures and the hand
// pointer from the data folder, the title band that drags the window, its
// caption and its close button. Twips to pixels: FormGeometry.h.
namespace exampad {

class TitleDrag;
class mavoButton;

// Text from data files is never taken for rich text.
QLabel *plainLabel(QWidget *parent, const QString &objectName, const QString &text = {});

// The colour a widget's text is drawn in (&HBBGGRR), for labels and text
// boxes alike.
void setTextColour(QWidget *widget, quint32 bgr);
void setTextColour(QWidget *widget, const QColor &colour);

// The object name of control `index` of a control array: "LblTop_3".
QString indexedName(const char *name, int index);

// A picture of the data folder; null when missing.
QPixmap dataPicture(const char *name);

// The program's hand pointer over everything clickable, from the data
// folder; the system's pointing hand without it.
QCursor handCursor();
// The picture button shows `hand` while the pointer is over it.
void setHandCursor(mavoButton *button, const QCursor &hand);

// A borderless window's background: its picture, or where that is missing
// a light plain look with a title band `bandHeight` pixels high, on which
// dark text reads as on the body.
void paintFormBackground(QPainter &painter, const QWidget *window, const QPixmap &picture, int bandHeight);

// Centres the window on the primary screen's working area.
void centreOnScreen(QWidget *window);

// The band across the top that drags the window (lblMove), made first so
// that it lies under every other control. `fill` (&HBBGGRR) paints it; a
// null geometry leaves the placing to the window's load.
QLabel *addTitleBand(QWidget *window, TitleDrag *drag, const QRect &geometry = {}, std::optional<quint32> fill = {});

// The caption on the band (LblCaption): 9-point "宋体" in `colour` at
// 120, 120 twips; it drags the window too.
QLabel *addTitleCaption(QWidget *window, TitleDrag *drag, const QColor &colour);

// The close button at the top right (LblClose), made last so that it lies
// over the band; placeCloseButton gives it its place and picture.
mavoButton *addCloseButton(QWidget *window);
// At the top-right corner of a form `formWidth` twips wide, with the data
// folder's close picture, or "×" where the picture is missing.
void placeCloseButton(mavoButton *close, double formWidth);

} // namespace exampad
