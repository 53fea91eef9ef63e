#pragma once

#include "exampad/shared/FormGeometry.h"

#include <QPixmap>
#include <QRect>
#include <QString>

class QLabel;
class QWidget;

// Small helpers the home window's pages share: pictures from the data
// folder, plain labels. Twips to pixels: exampad/shared/FormGeometry.h.
namespace exampad::homeui {

// A picture of the data folder; null when missing.
QPixmap dataPicture(const char *name);

// Text from data files is never taken for rich text.
QLabel *plainLabel(QWidget *parent, const QString &objectName);
// &HBBGGRR.
void setTextColour(QWidget *widget, quint32 bgr);

} // namespace exampad::homeui
