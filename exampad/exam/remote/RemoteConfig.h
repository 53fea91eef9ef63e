#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Where the remote grading table lives and how to log in to it: the
// installation's settings file "ksdata/remote.ini" in the program folder.
// The password is kept there only, in a file only its owner may read; it is
// never shown, logged or put into a text this program builds.
namespace exampad::remote {

inline constexpr const char *ConfigFileName = "ksdata/remote.ini";
inline constexpr const char *Catalog = "ks1";
inline constexpr const char *DriverSqlite = "QSQLITE";
inline constexpr const char *DriverPostgres = "QPSQL";
inline constexpr const char *DriverOdbc = "QODBC";
// The SQLite database when SerDbServer names none, below the program folder.
inline constexpr const char *DefaultSqliteFile = "ksdata/ks1.sqlite";

struct RemoteConfig
{
    QString driver = QString::fromLatin1(DriverSqlite); // SerDbDriver
    // SerDbServer: the database file for QSQLITE (relative paths below the
    // program folder); "host", "host,port" or "host:port" otherwise.
    QString server;
    QString user;                                   // SerDbUser
    QString password;                               // SerDbPassword
    QString odbcDriver = QStringLiteral("FreeTDS"); // SerDbOdbcDriver, QODBC only
    int connectTimeoutSeconds = 720;
    int commandTimeoutSeconds = 720;
    // A larger file is not sent (SerDbMaxFileBytes).
    qint64 maxFileBytes = 64LL * 1024 * 1024;
    // Why these settings must not be used at all (a settings file that is a
    // link, or cannot be read); empty when they may. For the log.
    QString refusal;
};

struct ConfigRead
{
    RemoteConfig config;
    // What was wrong with the file; never the password.
    QStringList warnings;
    // Set when the file is refused: no remote scoring then. For the log.
    QString refusal;
};

// Lines "key=value" (blanks around both ignored); "#" or ";" starts a
// comment line and "[section]" lines are ignored. Values are taken as they
// stand: no quoting, no lists, so a password may hold any character but a
// line end. Unknown keys are reported.
ConfigRead parseConfig(const QString &text);

// Reads "ksdata/remote.ini" below the program folder; a missing file gives
// the defaults (a SQLite database in "ksdata"). A file that others than its
// owner may read is restricted to its owner, with a warning. A link (the
// file or "ksdata" itself), a file with other names (hard links), or
// anything but a regular file is refused unread and untouched. So is a
// file whose name in the folder, once it has been read, no longer leads to
// it alone: another file was swapped in or out meanwhile.
ConfigRead readConfig(const QString &programFolder);
// The same, with `afterOpening` run once the file is open and before any
// check of it: tests change what the name leads to there.
ConfigRead readConfig(const QString &programFolder, const std::function<void()> &afterOpening);

// Writes the settings file with owner-only permissions from the start (it
// is never readable by others, not even for a moment).
bool writeConfig(const QString &path, const RemoteConfig &config, QString *error = nullptr);

// The SQLite file the settings name, absolute.
QString sqliteFile(const RemoteConfig &config, const QString &programFolder);

// "host", "host,port" or "host:port"; the port 0 when none is given or it is
// not a number.
struct HostPort
{
    QString host;
    int port = 0;
};
HostPort splitServer(const QString &server);

// The ODBC connection text without user and password (the driver gets those
// separately): every value in braces with "}" doubled, so no value can add
// a key of its own.
QString odbcConnectionText(const RemoteConfig &config);

// `text` with every occurrence of the password replaced, for logs of
// driver messages.
QString withoutSecret(const QString &text, const RemoteConfig &config);

} // namespace exampad::remote
