#include "exampad/exam/remote/RemoteConfig.h"

#include "platform/text/FileAccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

#include <cerrno>
#include <cstring>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace exampad::remote {

namespace {

bool readNumber(const QString &value, qint64 &target)
{
    bool ok = false;
    const qint64 number = value.toLongLong(&ok);
    if (ok && number > 0)
        target = number;
    return ok && number > 0;
}

struct Key
{
    const char *name;
    std::function<bool(RemoteConfig &, const QString &)> set;
};

const Key Keys[] = {
    {"SerDbDriver",
     [](RemoteConfig &c, const QString &v) {
         const QString driver = v.toUpper();
         if (driver != QLatin1String(DriverSqlite) && driver != QLatin1String(DriverPostgres) &&
             driver != QLatin1String(DriverOdbc))
             return false;
         c.driver = driver;
         return true;
     }},
    {"SerDbServer", [](RemoteConfig &c, const QString &v) { return c.server = v, true; }},
    {"SerDbUser", [](RemoteConfig &c, const QString &v) { return c.user = v, true; }},
    {"SerDbPassword", [](RemoteConfig &c, const QString &v) { return c.password = v, true; }},
    {"SerDbOdbcDriver", [](RemoteConfig &c, const QString &v) { return c.odbcDriver = v, !v.isEmpty(); }},
    {"SerDbMaxFileBytes", [](RemoteConfig &c, const QString &v) { return readNumber(v, c.maxFileBytes); }},
};

// A name on the way to the settings that could not be opened: a missing one
// means no settings; anything else refuses them. A link, which opening
// without following refuses, gets its own reason.
ConfigRead notOpened(const QString &path, int error)
{
    if (error == ENOENT)
        return {};
    struct stat status = {};
    const bool link =
        error == ELOOP || (::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISLNK(status.st_mode));
    ConfigRead refused;
    refused.refusal =
        link ? QStringLiteral("%1 is a symbolic link; it is not followed").arg(path)
             : QStringLiteral("%1 cannot be opened: %2").arg(path, QString::fromLocal8Bit(std::strerror(error)));
    return refused;
}

QString braced(const QString &value)
{
    QString doubled = value;
    doubled.replace(QLatin1Char('}'), QStringLiteral("}}"));
    return QLatin1Char('{') + doubled + QLatin1Char('}');
}

} // namespace

ConfigRead parseConfig(const QString &text)
{
    ConfigRead read;
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char(';')) ||
            line.startsWith(QLatin1Char('[')))
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals <= 0) {
            read.warnings.append(QStringLiteral("line %1 is not key=value").arg(i + 1));
            continue;
        }
        const QString name = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        bool known = false;
        for (const Key &key : Keys) {
            if (name.compare(QLatin1String(key.name), Qt::CaseInsensitive) != 0)
                continue;
            known = true;
            // The value itself is never repeated: it may be the password.
            if (!key.set(read.config, value))
                read.warnings.append(QStringLiteral("line %1: %2 has an unusable value").arg(i + 1).arg(name));
        }
        if (!known)
            read.warnings.append(QStringLiteral("line %1: unknown key %2").arg(i + 1).arg(name));
    }
    return read;
}

ConfigRead readConfig(const QString &programFolder)
{
    return readConfig(programFolder, {});
}

ConfigRead readConfig(const QString &programFolder, const std::function<void()> &afterOpening)
{
    const QString path = QDir(programFolder).filePath(QLatin1String(ConfigFileName));
    const QFileInfo where(path);
    const QByteArray name = QFile::encodeName(where.fileName());
    // The folder and then the file in it are opened without following a
    // link, and every check made on what was opened: a link anywhere on the
    // way could lead the password and the mode change anywhere.
    const int folder =
        ::open(QFile::encodeName(where.path()).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0)
        return notOpened(where.path(), errno);
    const int fd = ::openat(folder, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    const int openError = errno;
    if (fd < 0) {
        ::close(folder);
        return notOpened(path, openError);
    }
    if (afterOpening)
        afterOpening();
    ConfigRead read;
    struct stat status = {};
    QByteArray bytes;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        read.refusal = QStringLiteral("%1 is not a regular file").arg(path);
    } else if (status.st_nlink > 1) {
        // Another name of the file may be anywhere on the same disk.
        read.refusal = QStringLiteral("%1 has other names (hard links); it is not used").arg(path);
    } else if (status.st_size > platform::text::TextFileLimit) {
        read.refusal = QStringLiteral("%1 is larger than a settings file can be").arg(path);
    } else {
        QFile file;
        if (file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
            bytes = file.read(platform::text::TextFileLimit + 1);
        if (file.error() != QFileDevice::NoError || bytes.size() > platform::text::TextFileLimit)
            read.refusal = QStringLiteral("%1 cannot be read").arg(path);
    }
    // The link count of the opened file says nothing of the name it was
    // opened by: once that name is taken away, a file reached through a
    // second name counts one link. Only while the name in the folder still
    // leads to this very file, and to it alone, is it the settings file.
    struct stat named = {};
    if (read.refusal.isEmpty() &&
        (::fstatat(folder, name.constData(), &named, AT_SYMLINK_NOFOLLOW) != 0 || named.st_dev != status.st_dev ||
         named.st_ino != status.st_ino || named.st_nlink != 1))
        read.refusal = QStringLiteral("%1 is no longer the file that was read; it is not used").arg(path);
    ::close(folder);
    if (!read.refusal.isEmpty()) {
        ::close(fd);
        return read;
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    read = parseConfig(utf8(bytes));
    if (status.st_mode & (S_IRWXG | S_IRWXO)) {
        const bool restricted = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
        read.warnings.append(restricted
                                 ? QStringLiteral("%1 was readable by other users; now only by its owner").arg(path)
                                 : QStringLiteral("%1 is readable by other users and cannot be restricted").arg(path));
    }
    ::close(fd);
    return read;
}

bool writeConfig(const QString &path, const RemoteConfig &config, QString *error)
{
    QString text;
    const auto add = [&text](const char *key, const QString &value) {
        text += QLatin1String(key) + QLatin1Char('=') + value + QLatin1Char('\n');
    };
    add("SerDbDriver", config.driver);
    add("SerDbServer", config.server);
    add("SerDbUser", config.user);
    add("SerDbPassword", config.password);
    if (config.driver == QLatin1String(DriverOdbc))
        add("SerDbOdbcDriver", config.odbcDriver);
    if (config.maxFileBytes != RemoteConfig{}.maxFileBytes)
        add("SerDbMaxFileBytes", QString::number(config.maxFileBytes));

    QDir().mkpath(QFileInfo(path).absolutePath());
    // A temporary file created for its owner only is renamed over the old
    // one, so the text is never readable by others; a link is never followed.
    const platform::text::FileWritten written = platform::text::writeBytes(
        path, text.toUtf8(), platform::text::Durability::Synced, platform::text::Readers::OwnerOnly);
    if (!written.ok && error)
        *error = written.error;
    return written.ok;
}

QString sqliteFile(const RemoteConfig &config, const QString &programFolder)
{
    const QString named = config.server.isEmpty() ? QLatin1String(DefaultSqliteFile) : config.server;
    return QDir::cleanPath(QDir(programFolder).absoluteFilePath(QDir::fromNativeSeparators(named)));
}

HostPort splitServer(const QString &server)
{
    const QString trimmed = server.trimmed();
    qsizetype separator = trimmed.lastIndexOf(QLatin1Char(','));
    // "host:port", but not a bare IPv6 address.
    if (separator < 0 && trimmed.count(QLatin1Char(':')) == 1)
        separator = trimmed.indexOf(QLatin1Char(':'));
    if (separator < 0)
        return {trimmed, 0};
    bool ok = false;
    const int port = trimmed.mid(separator + 1).trimmed().toInt(&ok);
    return {trimmed.left(separator).trimmed(), ok && port > 0 && port < 65536 ? port : 0};
}

QString odbcConnectionText(const RemoteConfig &config)
{
    const HostPort where = splitServer(config.server);
    QString text = QStringLiteral("DRIVER=%1;SERVER=%2;").arg(braced(config.odbcDriver), braced(where.host));
    if (where.port > 0)
        text += QStringLiteral("PORT=%1;").arg(where.port);
    text += QStringLiteral("DATABASE=%1;TDS_Version=7.4").arg(braced(QLatin1String(Catalog)));
    return text;
}

QString withoutSecret(const QString &text, const RemoteConfig &config)
{
    if (config.password.isEmpty())
        return text;
    QString clean = text;
    clean.replace(config.password, QStringLiteral("******"));
    return clean;
}

} // namespace exampad::remote
