#include "platform/paths/DataPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>

#include <sys/stat.h>

namespace platform::paths {

namespace {
const QChar Separator = QLatin1Char('/');

QStringList components(const QString &path)
{
    return path.split(Separator, Qt::SkipEmptyParts);
}

QString withoutTrailingSeparators(QString path)
{
    while (path.size() > 1 && path.endsWith(Separator))
        path.chop(1);
    return path;
}

QString appendComponent(const QString &folder, const QString &name)
{
    if (folder.isEmpty())
        return name;
    return folder.endsWith(Separator) ? folder + name : folder + Separator + name;
}

bool isAtOrBelow(const QString &path, const QString &root)
{
    if (root.endsWith(Separator)) // only the file system root
        return path.startsWith(root);
    return path == root || path.startsWith(root + Separator);
}

bool hasParentComponent(const QStringList &names)
{
    return names.contains(QStringLiteral(".."));
}

// "C:", "C:\x" and the drive-relative "C:x" all name another disk.
bool startsWithDrive(const QString &path)
{
    return path.size() >= 2 && path.at(1) == QLatin1Char(':') && path.at(0).unicode() < 0x80 && path.at(0).isLetter();
}

// The base as the file system sees it; a base that does not exist yet
// stands for itself.
QString canonicalBase(const QString &base)
{
    const QDir dir(base);
    const QString canonical = dir.canonicalPath();
    return canonical.isEmpty() ? dir.absolutePath() : canonical;
}

// Walks `names` down from `current` (a spelling of the base): every existing
// step must still resolve inside `root`. A missing step ends the walk since
// nothing below it exists; a dangling link is refused, as its target could
// be created later anywhere.
bool staysInside(const QString &root, QString current, const QStringList &names)
{
    for (const QString &name : names) {
        current = appendComponent(current, name);
        const QFileInfo info(current);
        if (!info.exists())
            return !info.isSymLink();
        if (!isAtOrBelow(info.canonicalFilePath(), root))
            return false;
    }
    return true;
}

// First entry in code-unit order, so the choice does not depend on the
// order the file system lists the folder in.
std::optional<QString> caseInsensitiveMatch(const QString &folder, const QString &name)
{
    QStringList entries =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    std::sort(entries.begin(), entries.end());
    for (const QString &entry : std::as_const(entries)) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return std::nullopt;
}
} // namespace

QString fromData(QStringView path)
{
    QString converted = path.toString();
    converted.replace(QLatin1Char('\\'), Separator);
    return converted;
}

QString join(const QString &base, QStringView dataPath)
{
    const QString path = fromData(dataPath);
    const QStringList names = components(path);
    QString joined = withoutTrailingSeparators(base);
    for (const QString &name : names)
        joined = appendComponent(joined, name);
    if (!names.isEmpty() && path.endsWith(Separator))
        joined += Separator;
    return joined;
}

QString resolveCaseInsensitive(const QString &base, QStringView dataPath)
{
    const QString exact = join(base, dataPath);
    if (QFileInfo::exists(exact))
        return exact;
    const QStringList names = components(fromData(dataPath));
    QString current = withoutTrailingSeparators(base);
    for (const QString &name : names) {
        const QString next = appendComponent(current, name);
        if (QFileInfo::exists(next)) {
            current = next;
            continue;
        }
        const std::optional<QString> match = caseInsensitiveMatch(current, name);
        if (!match)
            return exact;
        current = appendComponent(current, *match);
    }
    return exact.endsWith(Separator) && !names.isEmpty() ? current + Separator : current;
}

bool isRelativeDataPath(QStringView dataPath)
{
    const QString path = fromData(dataPath);
    return !path.startsWith(Separator) && !startsWithDrive(path) && !hasParentComponent(components(path));
}

std::optional<QString> containedJoin(const QString &base, QStringView dataPath)
{
    if (!isRelativeDataPath(dataPath))
        return std::nullopt;
    if (!staysInside(canonicalBase(base), withoutTrailingSeparators(base), components(fromData(dataPath))))
        return std::nullopt;
    return join(base, dataPath);
}

bool isInside(const QString &base, const QString &absolutePath)
{
    if (!absolutePath.startsWith(Separator) || hasParentComponent(components(absolutePath)))
        return false;
    const QStringList names = components(QDir::cleanPath(absolutePath));
    const QString root = canonicalBase(base);
    const QString spelledBase = QDir(base).absolutePath();
    // Find where the path reaches the base: spelled as given, canonically, or
    // through a link to it.
    QString current = Separator;
    for (qsizetype i = 0; i <= names.size(); ++i) {
        if (current == spelledBase || current == root || QFileInfo(current).canonicalFilePath() == root)
            return staysInside(root, current, names.mid(i));
        if (i < names.size())
            current = appendComponent(current, names.at(i));
    }
    return false;
}

ContainedFolder::ContainedFolder(QString base)
    : m_base(std::move(base))
    , m_spelled(withoutTrailingSeparators(QDir::cleanPath(m_base)))
{}

bool ContainedFolder::holds(const QString &path) const
{
    if (!m_spelled.startsWith(Separator) || !path.startsWith(m_spelled))
        return isInside(m_base, path);
    const QStringView rest = QStringView(path).mid(m_spelled.size());
    if (!rest.isEmpty() && !rest.startsWith(Separator) && m_spelled != QString(Separator))
        return isInside(m_base, path);
    const QStringList names = components(rest.toString());
    if (hasParentComponent(names))
        return false;
    // Nothing below the base is a link, so nothing leads out; a missing name
    // ends the walk, as nothing below it exists.
    QString current = m_spelled;
    for (const QString &name : names) {
        current = appendComponent(current, name);
        struct stat status;
        if (::lstat(QFile::encodeName(current).constData(), &status) != 0)
            return true;
        if (S_ISLNK(status.st_mode))
            return isInside(m_base, path);
    }
    return true;
}

} // namespace platform::paths
