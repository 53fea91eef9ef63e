#pragma once

#include <QString>

#include <span>

// The private office profile: a folder of our own, seeded so that a headless
// start skips the graphics self-test the office otherwise runs at every start
// of a profile that never saw its version's user interface (4 s instead of
// 0.5 s).
namespace platform::office {

// The office's "major.minor" from the program folder's bootstraprc; empty
// when it cannot be read.
QString officeVersion(const QString &programFolder);

// One setting of the office's configuration: a group's path, a property
// and its value as the configuration file writes it.
struct ProfileSetting
{
    const char *path;
    const char *name;
    const char *value;
};

// What our office is told before every start, since it opens documents from
// students: macros never run, links, external data and linked pictures are
// never fetched and formulas are never recalculated on load (a recalculation
// would run WEBSERVICE and refresh external references).
std::span<const ProfileSetting> lockedDownSettings();

// Writes user/registrymodifications.xcu with the running version as the
// last version set up, unless the profile already records it, and with
// every locked-down setting at its value whatever the profile held. False
// when the folder cannot be written.
bool seedProfile(const QString &profileFolder, const QString &version);

// The file URL the office wants for -env:UserInstallation, percent-encoded
// (blanks and Chinese characters included).
QString profileUrl(const QString &profileFolder);

} // namespace platform::office
