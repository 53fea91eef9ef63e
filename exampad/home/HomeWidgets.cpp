/*
 * Builds what the home pages share: pixmaps loaded from the data folder, labels fixed to plain
 * text, and a text colour given as a BGR value.
 */
#include "exampad/home/HomeWidgets.h"

#include "exampad/shared/FormGeometry.h"
#include "exampad/shared/GlobalState.h"
#include "platform/layout/Colours.h"
#include "platform/layout/Twips.h"
#include "platform/pictures/Picture.h"

#include <QLabel>

namespace exampad::homeui {

QPixmap dataPicture(const char *name)
{
    // DataPath, as readInfo builds it, already ends in a slash, so the name is appended directly.
    return platform::pictures::loadPixmap(DataPath + QLatin1String(name));
}

QLabel *plainLabel(QWidget *parent, const QString &objectName)
{
    auto *label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    return label;
}

void setTextColour(QWidget *widget, quint32 bgr)
{
    QPalette palette = widget->palette();
    // WindowText colours labels and Text colours entry widgets, so both roles get the same colour.
    palette.setColor(QPalette::WindowText, platform::layout::fromBgr(bgr));
    palette.setColor(QPalette::Text, platform::layout::fromBgr(bgr));
    widget->setPalette(palette);
}

} // namespace exampad::homeui
