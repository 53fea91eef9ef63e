#pragma once

#include "data/generator/Staging.h"
#include "data/mailgen/MenuLabels.h"
#include "mailsim/geometry/PictureNames.h"

#include <QByteArray>
#include <QImage>
#include <QString>

// Every picture of the mail client, drawn from the window geometry and the
// menu texts, and the review copies with the hotspots outlined.
namespace mailart {

// The picture a request names; null for a request nothing draws.
QImage renderPicture(const mailsim::geometry::PictureRequest &request, const MenuLabels &labels);
// Its file: PNG, or a cursor file for the hand pointer.
QByteArray encodePicture(const mailsim::geometry::PictureRequest &request, const QImage &image, QString *error);

// Draws every picture of the inventory into `folder` ("servdata"), leaving
// unchanged files alone. Drawing problems and labels no picture used are
// errors too.
datagen::StageResult stageMailPictures(const QString &folder, const MenuLabels &labels);

// Review copies of each window, panel, dialog and menu picture with every
// hotspot, item slot and live control outlined, as "<name>.png".
datagen::StageResult writeOverlays(const QString &folder, const MenuLabels &labels);

// The main window's 16 x 16 icon.
QImage windowIcon();

} // namespace mailart
