#pragma once

#include "data/generator/Pictures.h"

#include <QList>
#include <QString>
#include <QStringList>

// The browser window's pictures: the toolbar and status-bar pieces and the
// raised buttons, compiled into browsim, and the window icon "browser.ico"
// that browsim reads from the program folder.
namespace datagen {

// Named "<control>.png" after the control that shows them ("Image1.png",
// "IcoYuan3.png", "ImgICO2.png").
const QList<PictureRow> &browserPictureTable();

// "browser.ico" for the program folder.
const PictureRow &browserIcon();

// Writes every picture of the table into `folder`; one message per picture
// that could not be written.
QStringList writeBrowserPictures(const QString &folder);

} // namespace datagen
