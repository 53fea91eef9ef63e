/*
 * Builds office options whose reader component is cleared, so reads come through this process. The
 * shared session and its temporary profile are function statics, created on first call.
 */
#include "platform/office/testing/ReadingFromHere.h"

#include <QTemporaryDir>

namespace platform::office {

OfficeOptions optionsReadingFromHere(const QString &profileFolder)
{
    OfficeOptions options;
    options.profileFolder = profileFolder;
    options.readerComponent.clear();
    return options;
}

OfficeSession &officeReadingFromHere()
{
    static QTemporaryDir profile;
    static OfficeSession session(optionsReadingFromHere(profile.filePath(QStringLiteral("profile"))));
    return session;
}

} // namespace platform::office
