#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// A throw-away PostgreSQL server for the tests that talk to one: a fresh
// cluster in a temporary folder, listening on 127.0.0.1 only, started on
// first use and stopped when the test program ends. When running as root
// the server runs as the "postgres" user, as PostgreSQL requires.
class PostgresServer
{
public:
    // The one server of this test program; started on first call.
    static PostgresServer &shared();

    // Empty when the server runs; otherwise why not (missing binaries, a
    // failed start), for the skip message.
    QString unavailable() const { return m_unavailable; }
    bool running() const { return m_unavailable.isEmpty(); }

    QString host() const { return QStringLiteral("127.0.0.1"); }
    int port() const { return m_port; }
    // "127.0.0.1,port", as the settings name a server.
    QString server() const;

    // Runs SQL as the superuser in `database` ("ON_ERROR_STOP"); false with
    // psql's output in `error` when it fails.
    bool runSql(const QString &database, const QString &sql, QString *error = nullptr) const;

    // Stops the server (also done at exit).
    void stop();

    ~PostgresServer();

private:
    PostgresServer();
    bool start();
    bool runAsServerUser(const QString &program, const QStringList &arguments, QString *output) const;

    QString m_unavailable;
    QString m_bin;
    std::unique_ptr<QTemporaryDir> m_dir;
    int m_port = 0;
    bool m_asRoot = false;
    bool m_started = false;
};

// Whether a skipped PostgreSQL test must fail instead (set where the server
// is known to be installed, such as the project's CI).
bool postgresRequired();
