/*
 * Fills in two registry values under HKEY_CURRENT_USER through the shared registry helpers: the
 * browser's start page and the Favorites entry of the shell folders key. A seed is written only
 * when reading it answers NotFound, so existing values and every other read answer leave the store
 * as it is. The key and name functions let the code that reads these values look in the same
 * places.
 */
#include "exampad/grading/BrowserSettings.h"

#include "exampad/shared/RegistryHelpers.h"

#include <QDir>
#include <QStandardPaths>
#include <QVariant>

namespace exampad::grading {

namespace {
constexpr qint32 StringValue = 1;
constexpr qint32 NotFound = 2; // any other answer: the value is there or the store is unreadable

struct Seed
{
    QString key;
    QString name;
    QString value;
    bool isFolder; // the value names a folder that is created with it
};
} // namespace

QString browserSettingsKey()
{
    return QStringLiteral("Software\\WebBrowser\\Main");
}

QString shellFoldersKey()
{
    return QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders");
}

QString favoritesValueName()
{
    return QStringLiteral("Favorites");
}

QString defaultFavoritesFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/exampad/Favorites");
}

void seedBrowserSettings(const QString &favoritesFolder)
{
    const Seed seeds[] = {
        {browserSettingsKey(), QStringLiteral("Start Page"), QStringLiteral("about:blank"), false},
        {shellFoldersKey(), favoritesValueName(), favoritesFolder, true},
    };
    for (const Seed &seed : seeds) {
        QVariant present;
        if (RegReadValue(HKEY_CURRENT_USER, seed.key, seed.name, present) != NotFound)
            continue;
        // The Favorites value is written only once its folder exists; if mkpath fails, nothing is
        // written, and the next call tries both again.
        if (seed.isFolder && !QDir().mkpath(seed.value))
            continue;
        QVariant value = seed.value;
        qint32 size = 0;
        RegWriteValue(HKEY_CURRENT_USER, seed.key, seed.name, StringValue, value, size);
    }
}

} // namespace exampad::grading
