#pragma once

#include <QString>

// The system web browser's settings and the Favorites folder that browser
// points read from the registry store. Nothing on this desktop writes them,
// so the first reading seeds what a fresh Windows user would have.
namespace exampad::grading {

// Under HKEY_CURRENT_USER.
QString browserSettingsKey();
QString shellFoldersKey();
// The value under shellFoldersKey() that names the Favorites folder.
QString favoritesValueName();

// $XDG_DATA_HOME/exampad/Favorites (~/.local/share/... without it).
QString defaultFavoritesFolder();

// Writes each seeded value that is missing ("Start Page" of the browser,
// and "Favorites" = `favoritesFolder`, which is then created); values that
// are there, whoever wrote them, stay as they are.
void seedBrowserSettings(const QString &favoritesFolder);

} // namespace exampad::grading
