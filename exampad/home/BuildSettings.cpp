/*
 * Returns the two build-time addresses as QStrings from preprocessor macros.
 */
#include "exampad/home/BuildSettings.h"

namespace exampad {

QString softwarePageAddress()
{
    return QStringLiteral(EXAMPAD_SOFTWARE_PAGE_ADDRESS);
}

QString versionFolderAddress()
{
    return QStringLiteral(EXAMPAD_VERSION_FOLDER_ADDRESS);
}

} // namespace exampad
