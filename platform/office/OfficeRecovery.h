#pragma once

#include <QString>
#include <QStringList>

// The desktop office's own memory of documents to recover after it was
// ended: the recovery list in the user profile of the student's LibreOffice
// (not our private grading profile). Documents of a folder that no longer
// exists must not come back as a recovery dialog at the next start.
namespace platform::office {

// The student's LibreOffice user profile: $XDG_CONFIG_HOME/libreoffice/4/user,
// ~/.config in its place when XDG_CONFIG_HOME is not set or not there (as
// the office itself decides).
QString desktopProfileFolder();

struct RecoveryForgotten
{
    bool ok = true;
    // Entries taken out of the list.
    int removed = 0;
    // For the log.
    QString error;
};

// Takes out of the profile's recovery list every document that was opened
// from one of `folders` or below it, and deletes its backup copy in the
// profile's backup folder. Other documents' entries and the rest of the
// settings stay as they are, byte for byte. The settings file is replaced
// whole or not at all; a link there is refused. Run it only once the office
// has ended: a running office writes its own list back.
RecoveryForgotten forgetRecoveryBelow(const QString &profileFolder, const QStringList &folders);

} // namespace platform::office
