/*
 * Runs a private PostgreSQL cluster for the tests. shared() creates it once and registers a gtest
 * environment whose teardown stops it after all tests. start() finds the server binaries, makes a
 * temporary folder, initialises a cluster there and starts it on a free loopback port, with its
 * socket in that folder. Each failure records a reason in m_unavailable, which running() checks
 * and which makes runSql() refuse; server commands go through runAsServerUser().
 */
#include "testing/PostgresServer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QVersionNumber>
#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace {

QString serverBinaries()
{
    // EXAMSUITE_PG_BINDIR, when set, is used as is, without checking here for initdb.
    const QString fromEnvironment = qEnvironmentVariable("EXAMSUITE_PG_BINDIR");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    // Debian keeps each major version in its own folder; take the newest.
    const QDir root(QStringLiteral("/usr/lib/postgresql"));
    // Only folders holding an initdb count. A name that does not parse as a version gives a null
    // QVersionNumber, which never beats the current best; when nothing qualifies, start() reports
    // missing binaries.
    QString best;
    QVersionNumber bestVersion;
    for (const QString &version : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QVersionNumber number = QVersionNumber::fromString(version);
        if (QFile::exists(root.filePath(version + QStringLiteral("/bin/initdb"))) && number > bestVersion) {
            best = root.filePath(version + QStringLiteral("/bin"));
            bestVersion = number;
        }
    }
    return best;
}

int freePort()
{
    // Port 0 lets the system pick a free port; the probe closes when it goes out of scope, leaving
    // the number for the server's -p option.
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

class StopAtExit : public ::testing::Environment
{
public:
    void TearDown() override { PostgresServer::shared().stop(); }
};

} // namespace

PostgresServer &PostgresServer::shared()
{
    // Created once, even when called from several threads, and never deleted: StopAtExit stops the
    // server after the last test instead.
    static PostgresServer *server = [] {
        ::testing::AddGlobalTestEnvironment(new StopAtExit);
        return new PostgresServer;
    }();
    return *server;
}

PostgresServer::PostgresServer()
{
    if (!start() && m_unavailable.isEmpty())
        m_unavailable = QStringLiteral("the PostgreSQL server did not start");
}

PostgresServer::~PostgresServer()
{
    stop();
}

QString PostgresServer::server() const
{
    return host() + QLatin1Char(',') + QString::number(m_port);
}

bool PostgresServer::runAsServerUser(const QString &program, const QStringList &arguments, QString *output) const
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // As root, the program runs as "runuser -u postgres -- program arguments".
    if (m_asRoot)
        process.start(QStringLiteral("runuser"),
                      QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), program} +
                          arguments);
    else
        process.start(program, arguments);
    // Success needs a finish within two minutes, a normal exit and exit code 0. stdout and stderr
    // are merged, so a failure's messages reach the reason text.
    const bool finished = process.waitForFinished(120000);
    if (output)
        *output = QString::fromLocal8Bit(process.readAll());
    return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool PostgresServer::start()
{
    m_bin = serverBinaries();
    if (m_bin.isEmpty() || !QFile::exists(m_bin + QStringLiteral("/pg_ctl"))) {
        m_unavailable = QStringLiteral("no PostgreSQL server binaries (initdb, pg_ctl) were found");
        return false;
    }
    m_dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/pgtest-XXXXXX"));
    if (!m_dir->isValid()) {
        m_unavailable = QStringLiteral("cannot make a temporary folder");
        return false;
    }
    // As root, the temporary folder is handed to postgres so that initdb, running as that user,
    // can create the data folder inside it.
    m_asRoot = ::geteuid() == 0;
    if (m_asRoot) {
        const passwd *postgres = ::getpwnam("postgres");
        if (!postgres) {
            m_unavailable = QStringLiteral("running as root and there is no postgres user");
            return false;
        }
        if (::chown(QFile::encodeName(m_dir->path()).constData(), postgres->pw_uid, postgres->pw_gid) != 0) {
            m_unavailable = QStringLiteral("cannot hand the temporary folder to the postgres user");
            return false;
        }
    }
    m_port = freePort();
    const QString data = m_dir->filePath(QStringLiteral("data"));
    QString output;
    // Connections over the local socket are trusted, which runSql() relies on; TCP connections
    // need a SCRAM password. --no-sync skips flushing to disk.
    if (!runAsServerUser(m_bin + QStringLiteral("/initdb"),
                         {QStringLiteral("-D"), data, QStringLiteral("-U"), QStringLiteral("postgres"),
                          QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--locale=C"),
                          QStringLiteral("--no-sync"), QStringLiteral("--auth-local=trust"),
                          QStringLiteral("--auth-host=scram-sha-256")},
                         &output)) {
        m_unavailable = QStringLiteral("initdb failed: ") + output;
        return false;
    }
    // The socket goes into the temporary folder, where psql in runSql() finds it; fsync is turned
    // off for speed.
    const QString options = QStringLiteral("-c listen_addresses=127.0.0.1 -p %1 -c unix_socket_directories=%2 "
                                           "-c fsync=off -c max_connections=40")
                                .arg(m_port)
                                .arg(m_dir->path());
    // -w waits until the server accepts connections, for at most 60 seconds.
    if (!runAsServerUser(m_bin + QStringLiteral("/pg_ctl"),
                         {QStringLiteral("-D"), data, QStringLiteral("-l"), m_dir->filePath(QStringLiteral("log")),
                          QStringLiteral("-o"), options, QStringLiteral("-w"), QStringLiteral("-t"),
                          QStringLiteral("60"), QStringLiteral("start")},
                         &output)) {
        m_unavailable = QStringLiteral("pg_ctl start failed: ") + output;
        return false;
    }
    // m_started tells stop() that there is a server to stop.
    m_started = true;
    return true;
}

bool PostgresServer::runSql(const QString &database, const QString &sql, QString *error) const
{
    if (!running())
        return false;
    QProcess psql;
    psql.setProcessChannelMode(QProcess::MergedChannels);
    // Through the server's own socket folder, where the superuser is trusted.
    psql.start(m_bin + QStringLiteral("/psql"),
               {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
                QStringLiteral("-h"), m_dir->path(), QStringLiteral("-p"), QString::number(m_port),
                QStringLiteral("-U"), QStringLiteral("postgres"), QStringLiteral("-d"), database, QStringLiteral("-f"),
                QStringLiteral("-")});
    // The SQL arrives on standard input (-f -). Closing the write channel gives psql its end of
    // input; without it psql would wait until the timeout.
    psql.write(sql.toUtf8());
    psql.closeWriteChannel();
    // ON_ERROR_STOP makes psql exit with a non-zero code at the first failing statement, which
    // makes ok false.
    const bool ok = psql.waitForFinished(60000) && psql.exitStatus() == QProcess::NormalExit && psql.exitCode() == 0;
    if (!ok && error)
        *error = QString::fromUtf8(psql.readAll());
    return ok;
}

void PostgresServer::stop()
{
    if (!m_started)
        return;
    // Cleared first, so only the first call stops the server and any later call returns at once.
    m_started = false;
    // Immediate mode stops the server without waiting for clients; the result is ignored.
    runAsServerUser(m_bin + QStringLiteral("/pg_ctl"),
                    {QStringLiteral("-D"), m_dir->filePath(QStringLiteral("data")), QStringLiteral("-m"),
                     QStringLiteral("immediate"), QStringLiteral("-w"), QStringLiteral("stop")},
                    nullptr);
    // Resetting the QTemporaryDir removes the folder and the cluster data inside it.
    m_dir.reset();
    // From here on running() is false and runSql() refuses.
    m_unavailable = QStringLiteral("the PostgreSQL server was stopped");
}

bool postgresRequired()
{
    // Only the exact value 1 makes the server required.
    return qEnvironmentVariableIntValue("EXAMSUITE_REQUIRE_POSTGRES") == 1;
}
