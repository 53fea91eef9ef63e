#include "exampad/grading/StudentFiles.h"

#include "platform/paths/DataPath.h"
#include "platform/text/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace exampad::grading {

namespace {
QString joinName(const QString &folder, const QString &name)
{
    return folder + QLatin1Char('/') + name;
}

// The one entry of `folder` that Windows would take for `name`.
QString windowsMatch(const QString &folder, const QString &name)
{
    const QString key = windowsNameKey(name);
    const QStringList entries =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    QString found;
    for (const QString &entry : entries) {
        if (windowsNameKey(entry) != key)
            continue;
        if (!found.isEmpty())
            return {}; // two candidates: Windows could never have had both
        found = entry;
    }
    return found;
}

bool existsOrLinks(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}
} // namespace

QString windowsNameKey(const QString &name)
{
    qsizetype end = name.size();
    while (end > 0 && (name.at(end - 1) == QLatin1Char(' ') || name.at(end - 1) == QLatin1Char('.')))
        --end;
    return name.left(end).toCaseFolded();
}

bool StudentPath::isFile() const
{
    return contained && QFileInfo(path).isFile();
}

bool StudentPath::isFolder() const
{
    return contained && QFileInfo(path).isDir();
}

StudentPath findInFolder(const QString &folder, QStringView dataPath)
{
    if (folder.isEmpty())
        return {};
    const QString base = QDir(folder).absolutePath();
    if (!platform::paths::containedJoin(base, dataPath))
        return {};
    QString current = base;
    bool found = true;
    const QStringList names = platform::paths::fromData(dataPath).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &name : names) {
        if (name == QLatin1String("."))
            continue;
        const QString exact = joinName(current, name);
        if (!found || existsOrLinks(exact)) {
            current = exact;
            continue;
        }
        const QString match = windowsMatch(current, name);
        found = !match.isEmpty();
        current = found ? joinName(current, match) : exact;
    }
    // A name found by its letter case may still be a link that leads out.
    if (!platform::paths::isInside(base, current))
        return {};
    return {true, current};
}

QString decodeStudentText(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE")) {
        QStringDecoder decoder(QStringDecoder::Utf16LE);
        return decoder.decode(bytes.mid(2));
    }
    if (bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(QStringDecoder::Utf16BE);
        return decoder.decode(bytes.mid(2));
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return platform::text::decode(bytes);
}

QStringList readStudentLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return platform::text::splitLines(decodeStudentText(file.readAll()));
}

bool isReadOnly(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && !info.permissions().testFlag(QFileDevice::WriteOwner);
}

bool isHidden(const QString &path)
{
    const QFileInfo info(path);
    if (info.fileName().startsWith(QLatin1Char('.')))
        return true;
    QFile listing(joinName(info.absolutePath(), QStringLiteral(".hidden")));
    if (!listing.open(QIODevice::ReadOnly))
        return false;
    const QStringList names = platform::text::splitLines(decodeStudentText(listing.readAll()));
    return names.contains(info.fileName());
}

} // namespace exampad::grading
