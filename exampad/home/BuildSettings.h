#pragma once

#include <QString>

// Addresses fixed when the program is built (CMake cache variables
// SoftwarePageAddress and VersionFolderAddress).
namespace exampad {

// The related-software page the support page opens.
QString softwarePageAddress();
// The web folder of the question-bank version pages.
QString versionFolderAddress();

} // namespace exampad
