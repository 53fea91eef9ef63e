#pragma once

#include <QString>

#include <memory>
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

// The user's cache folder: `xdgCacheHome` when it is an absolute path, else
// `home`/.cache.
QString userCacheFolder(const QString &xdgCacheHome, const QString &home);

// The profile kept from run to run in the user's cache folder.
QString cachedProfileFolder(const QString &cacheFolder);

// A profile folder this program run holds: no other run starts an office on
// it (a second office on one profile would take over the first) until it is
// released.
class ClaimedProfile
{
public:
    ClaimedProfile(QString folder, int lockFile);
    ~ClaimedProfile();
    ClaimedProfile(const ClaimedProfile &) = delete;
    ClaimedProfile &operator=(const ClaimedProfile &) = delete;

    const QString &folder() const { return m_folder; }

private:
    QString m_folder;
    int m_lockFile;
};

// Makes `folder` (and its parent) a folder only its user can enter, made
// again when it is missing or broken (a file, a link, open to others), and
// claims it; the documents and temporary files an earlier run left there
// are removed. Null, with why in `error`, when it cannot be made ours or
// another run holds it.
std::unique_ptr<ClaimedProfile> claimProfile(const QString &folder, QString *error);

// Empties a profile the office could not start on, keeping the documents
// placed for it; false when it cannot be emptied.
bool remakeProfile(const QString &folder);

} // namespace platform::office
