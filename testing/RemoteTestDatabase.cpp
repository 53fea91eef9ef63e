/*
 * Prepares the remote grading table for one test, on SQLite or on the shared PostgreSQL server,
 * writes the client and grader settings files, runs statements as the table owner and starts the
 * grader program. setUp must come first, since it stores the program folder and the role settings
 * that ownerExec and startGrader read. The PostgreSQL roles, database and schema are made once per
 * test program, while the table is emptied on every setUp.
 */
#include "testing/RemoteTestDatabase.h"

#include "exampad/exam/remote/RemoteStore.h"
#include "testing/PostgresServer.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>
#include <gtest/gtest.h>

namespace remote = exampad::remote;

namespace {

// The PostgreSQL side, made once per test program.
QString preparePostgres()
{
    // The lambda runs only once; its result, a failure message included, is kept for every later
    // call, so a server that was down at the first call stays reported as unavailable.
    static QString problem = [] {
        PostgresServer &server = PostgresServer::shared();
        if (!server.running())
            return server.unavailable();
        QString error;
        const QString roles = QStringLiteral("CREATE ROLE ksowner LOGIN PASSWORD '%1';\n"
                                             "CREATE ROLE ksclient LOGIN PASSWORD '%2';\n"
                                             "CREATE ROLE ksgrader LOGIN PASSWORD '%3';\n"
                                             "CREATE DATABASE ks1 OWNER ksowner;\n")
                                  .arg(QLatin1String(RemoteTestDatabase::OwnerPassword),
                                       QLatin1String(RemoteTestDatabase::ClientPassword),
                                       QLatin1String(RemoteTestDatabase::GraderPassword));
        if (!server.runSql(QStringLiteral("postgres"), roles, &error))
            return QStringLiteral("cannot make the roles: ") + error;
        // SET ROLE makes ksowner own the table and its sequence; the client may insert only the
        // upload columns and read back the grading columns, and the grader may read all columns
        // but update only kscore and kerror.
        const QString schema = QStringLiteral("SET ROLE ksowner;\n") + remote::schemaScript(QStringLiteral("QPSQL")) +
                               QStringLiteral("GRANT INSERT (kzcm, kclass, kfname1, kaname, kfenzhi, ksuiji, kfile1, "
                                              "kfname2, kfile2, kanswer) ON ksfile TO ksclient;\n"
                                              "GRANT USAGE ON SEQUENCE ksfile_id_seq TO ksclient;\n"
                                              "GRANT SELECT (kzcm, ksuiji, ktime, kscore, kerror) ON ksfile TO "
                                              "ksclient;\n"
                                              "GRANT SELECT, UPDATE (kscore, kerror) ON ksfile TO ksgrader;\n");
        if (!server.runSql(QStringLiteral("ks1"), schema, &error))
            return QStringLiteral("cannot make the table: ") + error;
        return QString();
    }();
    return problem;
}

remote::RemoteConfig roleConfig(const char *user, const char *password)
{
    remote::RemoteConfig config;
    config.driver = QString::fromLatin1(remote::DriverPostgres);
    config.server = PostgresServer::shared().server();
    config.user = QString::fromLatin1(user);
    config.password = QString::fromLatin1(password);
    return config;
}

} // namespace

QString RemoteTestDatabase::setUp(Kind kind, const QString &programFolder)
{
    m_kind = kind;
    m_programFolder = programFolder;
    // Only this branch fills client, owner and grader; for SQLite they keep whatever they already
    // hold when the files are written.
    if (kind == Kind::Postgres) {
        if (const QString problem = preparePostgres(); !problem.isEmpty())
            return problem;
        client = roleConfig("ksclient", ClientPassword);
        owner = roleConfig("ksowner", OwnerPassword);
        grader = roleConfig("ksgrader", GraderPassword);
    }
    // remote.ini goes into ksdata, which the program folder may not have yet.
    QDir(programFolder).mkpath(QStringLiteral("ksdata"));
    QString error;
    if (!remote::writeConfig(programFolder + QStringLiteral("/ksdata/remote.ini"), client, &error) ||
        !remote::writeConfig(programFolder + QStringLiteral("/grader.ini"), grader, &error))
        return QStringLiteral("cannot write the settings: ") + error;
    // A fresh table for every test.
    ownerExec(kind == Kind::Postgres ? QStringLiteral("TRUNCATE ksfile") : QStringLiteral("DELETE FROM ksfile"));
    return QString();
}

QList<QVariantList> RemoteTestDatabase::ownerExec(const QString &sql, const QVariantList &values) const
{
    QList<QVariantList> rows;
    // A unique connection name keeps this short-lived connection apart from any other the test or
    // the program holds.
    const QString name = QUuid::createUuid().toString();
    {
        // The inner scope ends the database and query handles before removeDatabase below, which
        // expects the connection to be no longer in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(owner.driver, name);
        const remote::StoreOutcome opened = remote::openDatabase(db, owner, m_programFolder);
        // Failures become test failures, not errors returned; the rows read so far still come
        // back.
        EXPECT_TRUE(opened.ok) << opened.error.toStdString();
        QSqlQuery query(db);
        bool done = false;
        if (values.isEmpty()) {
            done = query.exec(sql); // some statements cannot be prepared
        } else {
            // Values are bound by position, in the order of the ? placeholders.
            query.prepare(sql);
            for (const QVariant &value : values)
                query.addBindValue(value);
            done = query.exec();
        }
        EXPECT_TRUE(done) << query.lastError().text().toStdString() << " in " << sql.toStdString();
        // isSelect keeps statements without a result set from being read as rows.
        while (query.isSelect() && query.next()) {
            QVariantList row;
            for (int c = 0; c < query.record().count(); ++c)
                row.append(query.value(c));
            rows.append(row);
        }
    }
    QSqlDatabase::removeDatabase(name);
    return rows;
}

std::unique_ptr<QProcess> RemoteTestDatabase::startGrader() const
{
    auto process = std::make_unique<QProcess>();
    // Output and errors merge into one channel, so a test reads the grader's messages in one
    // place.
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->start(QStringLiteral(FAKE_GRADER),
                   {QStringLiteral("--config"), m_programFolder + QStringLiteral("/grader.ini"),
                    QStringLiteral("--folder"), m_programFolder, QStringLiteral("--seconds"), QStringLiteral("60"),
                    QStringLiteral("--interval"), QStringLiteral("20")});
    EXPECT_TRUE(process->waitForStarted());
    return process;
}

void RemoteTestDatabase::stopGrader(QProcess &process)
{
    // Killed rather than asked to stop, then awaited so no grader outlives the test.
    process.kill();
    process.waitForFinished();
}
