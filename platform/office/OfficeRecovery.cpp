/*
 * Removes from an office profile's recovery list the entries of documents opened from given
 * folders, and deletes their backup copies. forgetRecoveryBelow reads the settings file as UTF-8
 * text and finds each item under the recovery list path with regular expressions, noting its span,
 * path and node name. Items at the list path whose OriginalURL lies in a folder name the nodes to
 * forget. A second pass drops every recorded item of those nodes and copies the text around them
 * unchanged into the file written back.
 */
#include "platform/office/OfficeRecovery.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <QUrl>

#include <optional>

namespace platform::office {

namespace {

constexpr const char *SettingsFile = "registrymodifications.xcu";
constexpr const char *RecoveryListPath = "/org.openoffice.Office.Recovery/RecoveryList";
// Far above any profile's settings; a larger file is no settings file.
constexpr qint64 SettingsLimit = 64 * 1024 * 1024;

// "&amp;" is replaced last, so "&amp;lt;" becomes "&lt;" and not "<"; numeric and other entities
// stay as they are.
QString xmlUnescaped(QString text)
{
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&apos;"), QLatin1String("'"));
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

// The value of property `name` inside an item, unescaped; empty when none.
QString propertyValue(QStringView item, const char *name)
{
    // The name goes into the pattern unescaped, which holds for the plain names passed here. The
    // value ends at the first '<', and only the first such property in the item counts.
    const QRegularExpression pattern(
        QStringLiteral("<prop oor:name=\"%1\"[^>]*>\\s*<value>([^<]*)</value>").arg(QLatin1String(name)));
    const QRegularExpressionMatch match = pattern.match(item.toString());
    return match.hasMatch() ? xmlUnescaped(match.captured(1)) : QString();
}

// The local path of a file URL, cleaned; nothing for other URLs.
std::optional<QString> localPath(const QString &url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid() || !parsed.isLocalFile())
        return std::nullopt;
    return QDir::cleanPath(parsed.toLocalFile());
}

// Expects `path` to be cleaned already. Appending '/' keeps "/s/exam2/a" from counting as below
// "/s/exam". An empty folder is skipped because its base plus '/' would be "/", which matches
// every absolute path.
bool isAtOrBelow(const QString &path, const QStringList &folders)
{
    for (const QString &folder : folders) {
        if (folder.isEmpty())
            continue;
        const QString base = QDir::cleanPath(folder);
        if (path == base || path.startsWith(base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/')))
            return true;
    }
    return false;
}

// The backup copy, when it is a plain file in the profile's backup folder.
void removeBackup(const QString &tempUrl, const QString &profileFolder)
{
    // The URL must resolve to the profile's backup folder or below it. A symbolic link there is
    // not removed, and a failed removal is ignored.
    const std::optional<QString> path = localPath(tempUrl);
    if (!path || !isAtOrBelow(*path, {profileFolder + QLatin1String("/backup")}))
        return;
    const QFileInfo info(*path);
    if (info.isFile() && !info.isSymLink())
        QFile::remove(*path);
}

} // namespace

QString desktopProfileFolder()
{
    // As the office picks it: the configuration folder only when it exists.
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty() || !QFileInfo::exists(config))
        config = QDir::homePath() + QLatin1String("/.config");
    return QDir::cleanPath(config + QLatin1String("/libreoffice/4/user"));
}

RecoveryForgotten forgetRecoveryBelow(const QString &profileFolder, const QStringList &folders)
{
    const QString path = profileFolder + QLatin1Char('/') + QLatin1String(SettingsFile);
    const QFileInfo info(path);
    // With no settings file and no dangling link in its place there is nothing to forget, and that
    // is reported as success.
    if (!info.exists() && !info.isSymLink())
        return {};
    if (info.isSymLink() || !info.isFile())
        return {false, 0, QStringLiteral("%1 is not a regular file; left alone").arg(path)};
    if (info.size() > SettingsLimit)
        return {false, 0, QStringLiteral("%1 is too large; left alone").arg(path)};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {false, 0, QStringLiteral("%1 cannot be read: %2").arg(path, file.errorString())};
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(file.readAll());
    file.close();
    // The whole file is decoded first. Text with invalid bytes is refused, since writing it back
    // would replace those bytes.
    if (utf8.hasError())
        return {false, 0, QStringLiteral("%1 is not UTF-8; left alone").arg(path)};

    // Every entry is an item of its own, one to a line as the office writes
    // them; later changes of an entry come as items of its own path.
    static const QRegularExpression items(QStringLiteral("<item oor:path=\"([^\"]*)\">.*?</item>\\n?"),
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression nodeName(QStringLiteral("<node oor:name=\"([^\"]*)\""));
    const QString listPath = QLatin1String(RecoveryListPath);

    QStringList forgotten;
    struct Span
    {
        qsizetype start;
        qsizetype length;
        QString path;
        QString node;
    };
    QList<Span> recoveryItems;
    for (QRegularExpressionMatchIterator it = items.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString itemPath = xmlUnescaped(match.captured(1));
        if (itemPath != listPath && !itemPath.startsWith(listPath + QLatin1Char('/')))
            continue;
        const QStringView item = match.capturedView(0);
        const QRegularExpressionMatch node = nodeName.match(item.toString());
        Span span{match.capturedStart(0), match.capturedLength(0), itemPath,
                  node.hasMatch() ? xmlUnescaped(node.captured(1)) : QString()};
        // Only an item at the list path itself, with a node, decides what is forgotten; deeper
        // items are just recorded for the second pass. The backup is removed here, before the file
        // is rewritten.
        if (itemPath == listPath && !span.node.isEmpty()) {
            const std::optional<QString> original = localPath(propertyValue(item, "OriginalURL"));
            if (original && isAtOrBelow(*original, folders)) {
                forgotten.append(span.node);
                removeBackup(propertyValue(item, "TempURL"), profileFolder);
            }
        }
        recoveryItems.append(span);
    }
    // When no entry matched, the file is not touched at all.
    if (forgotten.isEmpty())
        return {};

    // An item at the list path goes by node name, so every item of a forgotten node goes, even one
    // whose own URL lies elsewhere. A deeper item goes when the path after the list path begins
    // with a forgotten name or names it in ['...']. For node e1, both ".../RecoveryList/e1/x" and
    // ".../RecoveryList/['e1']" match.
    const auto isForgotten = [&forgotten, &listPath](const Span &span) {
        if (span.path == listPath)
            return forgotten.contains(span.node);
        const QString rest = span.path.mid(listPath.size() + 1);
        for (const QString &name : forgotten) {
            if (rest == name || rest.startsWith(name + QLatin1Char('/')) ||
                rest.contains(QLatin1String("['") + name + QLatin1String("']")))
                return true;
        }
        return false;
    };
    QString kept;
    kept.reserve(text.size());
    qsizetype from = 0;
    // Spans come in file order and never overlap, so `from` never passes the next start. The text
    // between and after removed spans is copied as is.
    for (const Span &span : recoveryItems) {
        if (!isForgotten(span))
            continue;
        kept += QStringView(text).mid(from, span.start - from);
        from = span.start + span.length;
    }
    kept += QStringView(text).mid(from);

    // QSaveFile writes a temporary file and replaces the settings only on commit, so any failure
    // leaves the old file in place.
    QSaveFile save(path);
    if (!save.open(QIODevice::WriteOnly) || save.write(kept.toUtf8()) < 0 || !save.commit())
        return {false, 0, QStringLiteral("%1 cannot be written: %2").arg(path, save.errorString())};
    return {true, int(forgotten.size()), {}};
}

} // namespace platform::office
