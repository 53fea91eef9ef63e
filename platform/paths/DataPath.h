#pragma once

#include <QString>
#include <QStringView>
#include <optional>

// Where paths written in our Windows-era data files meet the Linux file
// system: backslashes become '/', names are found case-insensitively, and a
// path built from data never leaves its base folder.
namespace platform::paths {

// Backslashes become '/'. Works on decoded text, so a code page 936 trail
// byte 0x5C (俓 is 82 5C) is never mistaken for a separator.
QString fromData(QStringView path);

// base + '/' + fromData(dataPath) with runs of separators collapsed. An empty
// data path gives the base; one ending in a separator keeps a single '/' so it
// still names a folder. An empty base leaves the result relative.
QString join(const QString &base, QStringView dataPath);

// The exact joined path when it exists; otherwise each component below `base`
// is taken exactly when present, else by case-insensitive match (the first in
// sorted order when several). When some component has no match at all the
// exact joined path comes back unchanged.
QString resolveCaseInsensitive(const QString &base, QStringView dataPath);

// join(), refused when the data path is absolute ('/', '\' or "C:" first),
// has a ".." component, or passes an existing link that leads outside the
// base or nowhere. An empty data path is the base itself.
std::optional<QString> containedJoin(const QString &base, QStringView dataPath);

// For a path the program built: absolute, without any ".." component, at or
// below the base (also when either is reached through a link), and no
// existing component below the base is a link leading outside or nowhere.
bool isInside(const QString &base, const QString &absolutePath);

} // namespace platform::paths
