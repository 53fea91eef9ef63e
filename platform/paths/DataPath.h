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

// The lexical half of containedJoin(): not absolute, no drive, no "..".
bool isRelativeDataPath(QStringView dataPath);

// For a path the program built: absolute, without any ".." component, at or
// below the base (also when either is reached through a link), and no
// existing component below the base is a link leading outside or nowhere.
bool isInside(const QString &base, const QString &absolutePath);

// A base folder resolved once, for checking many paths below it: a script of
// thousands of lines would otherwise resolve every prefix of every path.
class ContainedFolder
{
public:
    explicit ContainedFolder(QString base);

    const QString &base() const { return m_base; }

    // The same answer as isInside(base(), path). A path spelled as the base
    // followed by names is checked lexically, with one lstat() per existing
    // name below the base; only a name that is a link takes the long way.
    bool holds(const QString &path) const;

private:
    QString m_base;
    // The base without trailing separators, as paths below it are spelled.
    QString m_spelled;
};

} // namespace platform::paths
