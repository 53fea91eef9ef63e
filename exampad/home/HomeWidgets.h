#pragma once

#include <QPixmap>
#include <QRect>
#include <QString>

class QLabel;
class QWidget;

// Small helpers the home window's pages share: twips to pixels with the
// program's scale, pictures from the data folder, plain labels.
namespace exampad::homeui {

int pxX(double twips);
int pxY(double twips);
QRect twipsRect(double left, double top, double width, double height);

// A picture of the data folder; null when missing.
QPixmap dataPicture(const char *name);

// Text from data files is never taken for rich text.
QLabel *plainLabel(QWidget *parent, const QString &objectName);
// &HBBGGRR.
void setTextColour(QWidget *widget, quint32 bgr);

} // namespace exampad::homeui
