#pragma once

#include <QString>

// The private office profile: a folder of our own, seeded so that a headless
// start skips the graphics self-test the office otherwise runs at every start
// of a profile that never saw its version's user interface (4 s instead of
// 0.5 s).
namespace platform::office {

// The office's "major.minor" from the program folder's bootstraprc; empty
// when it cannot be read.
QString officeVersion(const QString &programFolder);

// Writes user/registrymodifications.xcu with the running version as the
// last version set up, unless the profile already records it. False when the
// folder cannot be written.
bool seedProfile(const QString &profileFolder, const QString &version);

// The file URL the office wants for -env:UserInstallation, percent-encoded
// (blanks and Chinese characters included).
QString profileUrl(const QString &profileFolder);

} // namespace platform::office
