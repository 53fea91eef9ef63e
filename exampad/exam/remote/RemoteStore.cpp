/*
 * Holds the SQL side of remote scoring, with each call on its own short-lived connection.
 * insertSubmission writes one ksfile row inside a transaction. fetchResult reads the newest kscore
 * and kerror for a client id and key, and scoreResult turns them into a poll status. openDatabase
 * sets up the connection for each driver: a SQLite file, a PostgreSQL host, or an ODBC connection
 * text. For SQLite it runs the schema script, which scriptStatements splits into statements.
 */
#include "exampad/exam/remote/RemoteStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringDecoder>
#include <QUuid>
#include <QVariant>

#include <cmath>
#include <limits>

namespace exampad::remote {

Q_LOGGING_CATEGORY(lcRemoteStore, "exampad.remote.store")

namespace {

QString errorText(const QSqlError &error, const RemoteConfig &config)
{
    return withoutSecret(error.text(), config);
}

// One uniquely named connection for the life of one call.
class ScopedConnection
{
public:
    // A UUID in the name keeps connections on different worker threads apart: QSqlDatabase looks
    // connections up by name in one process-wide list, and a connection may only be used on the
    // thread that created it.
    explicit ScopedConnection(const QString &driver)
        : m_name(QStringLiteral("ksfile-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        QSqlDatabase::addDatabase(driver, m_name);
    }
    ~ScopedConnection()
    {
        {
            // The handle is scoped in its own block so it is released before removeDatabase, which
            // warns if a copy of the connection is still alive.
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            if (db.isOpen())
                db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    ScopedConnection(const ScopedConnection &) = delete;
    ScopedConnection &operator=(const ScopedConnection &) = delete;

    QSqlDatabase database() const { return QSqlDatabase::database(m_name, false); }

private:
    QString m_name;
};

// A missing document is bound as a typed null QByteArray, so the column gets NULL instead of an
// empty blob.
QVariant blob(const std::optional<QByteArray> &bytes)
{
    return bytes ? QVariant(*bytes) : QVariant(QMetaType::fromType<QByteArray>());
}

} // namespace

QString schemaScript(const QString &driver)
{
    QString name;
    // Any other driver gets no script: with an empty name the function returns an empty string
    // without trying to open, and runScript then runs no statement.
    if (driver == QLatin1String(DriverSqlite))
        name = QStringLiteral(":/remote/ksfile.sqlite.sql");
    else if (driver == QLatin1String(DriverPostgres))
        name = QStringLiteral(":/remote/ksfile.postgres.sql");
    QFile file(name);
    if (name.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    QStringDecoder utf8(QStringDecoder::Utf8);
    return utf8(file.readAll());
}

QStringList scriptStatements(const QString &script)
{
    QStringList statements;
    QString current;
    QChar quote;
    // Splits the script one character at a time. Inside a quote everything is copied, so a
    // semicolon or two dashes stay as text. Outside a quote, a line comment is dropped up to its
    // newline and each semicolon ends a statement.
    for (qsizetype i = 0; i < script.size(); ++i) {
        const QChar c = script.at(i);
        if (!quote.isNull()) {
            current += c;
            // A doubled quote such as 'it''s' closes and at once reopens the quote, so the whole
            // string stays one piece.
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < script.size() && script.at(i + 1) == QLatin1Char('-')) {
            // The loop stops on the newline itself, which the outer ++i then skips; a newline is
            // added in its place so the words on either side stay apart.
            while (i < script.size() && script.at(i) != QLatin1Char('\n'))
                ++i;
            current += QLatin1Char('\n');
            continue;
        }
        if (c == QLatin1Char(';')) {
            // Empty pieces are dropped; for example "CREATE a; ;" gives one statement.
            if (!current.trimmed().isEmpty())
                statements.append(current.trimmed());
            current.clear();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
            quote = c;
        current += c;
    }
    // A last statement without a closing semicolon is still kept.
    if (!current.trimmed().isEmpty())
        statements.append(current.trimmed());
    return statements;
}

StoreOutcome runScript(QSqlDatabase &db, const QString &script)
{
    for (const QString &statement : scriptStatements(script)) {
        QSqlQuery query(db);
        // Stops at the first failing statement; statements already run are not undone.
        if (!query.exec(statement))
            return {false, query.lastError().text()};
    }
    return {true, {}};
}

StoreOutcome openDatabase(QSqlDatabase &db, const RemoteConfig &config, const QString &programFolder)
{
    // addDatabase returns an invalid handle when the driver plugin cannot be loaded.
    if (!db.isValid())
        return {false, QStringLiteral("the Qt SQL driver %1 is not installed").arg(config.driver)};
    const QString driver = config.driver;
    if (driver == QLatin1String(DriverSqlite)) {
        const QString file = sqliteFile(config, programFolder);
        // The folder is created first, because SQLite creates a missing file but not missing
        // folders.
        QDir().mkpath(QFileInfo(file).absolutePath());
        db.setDatabaseName(file);
        // The busy time-out is in milliseconds: 30 seconds gives QSQLITE_BUSY_TIMEOUT=30000, and
        // the qint64 keeps the product from overflowing int.
        db.setConnectOptions(
            QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(qint64(config.commandTimeoutSeconds) * 1000));
    } else if (driver == QLatin1String(DriverPostgres)) {
        const HostPort where = splitServer(config.server);
        db.setHostName(where.host);
        if (where.port > 0)
            db.setPort(where.port);
        db.setDatabaseName(QLatin1String(Catalog));
        db.setUserName(config.user);
        db.setPassword(config.password);
        db.setConnectOptions(QStringLiteral("connect_timeout=%1").arg(config.connectTimeoutSeconds));
    } else {
        db.setDatabaseName(odbcConnectionText(config));
        db.setUserName(config.user);
        db.setPassword(config.password);
        db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1;SQL_ATTR_CONNECTION_TIMEOUT=%1")
                                 .arg(config.connectTimeoutSeconds));
    }
    if (!db.open())
        return {false, QStringLiteral("cannot connect: ") + errorText(db.lastError(), config)};

    // If the statement time-out cannot be set, this only logs a warning, and the connection is
    // used without it.
    if (driver == QLatin1String(DriverPostgres)) {
        QSqlQuery timeout(db);
        // A whole number of milliseconds from our own settings.
        if (!timeout.exec(
                QStringLiteral("SET statement_timeout = %1").arg(qint64(config.commandTimeoutSeconds) * 1000)))
            qCWarning(lcRemoteStore).noquote()
                << "cannot set the statement time-out:" << errorText(timeout.lastError(), config);
    } else if (driver == QLatin1String(DriverSqlite)) {
        // SQLite runs the schema script on every open, which creates the ksfile table on first
        // use.
        const StoreOutcome made = runScript(db, schemaScript(driver));
        if (!made.ok)
            return {false, QStringLiteral("cannot create the table: ") + made.error};
    }
    return {true, {}};
}

namespace {
// A text column gets "" for an empty value: a null string would be bound as
// NULL, which the table refuses (a question without a scoring-point path).
QString text(const QString &value)
{
    return value.isNull() ? QString(QLatin1String("")) : value;
}
} // namespace

StoreOutcome insertSubmission(const RemoteConfig &config, const QString &programFolder, const Submission &submission)
{
    if (!config.refusal.isEmpty())
        return {false, config.refusal};
    ScopedConnection connection(config.driver);
    QSqlDatabase db = connection.database();
    StoreOutcome opened = openDatabase(db, config, programFolder);
    if (!opened.ok)
        return opened;
    // Any failure after the transaction begins, whether in prepare, exec or commit, ends in the
    // rollback below.
    if (!db.transaction())
        return {false, QStringLiteral("cannot begin: ") + errorText(db.lastError(), config)};
    StoreOutcome outcome{true, {}};
    {
        QSqlQuery insert(db);
        const bool done =
            insert.prepare(QStringLiteral("INSERT INTO ksfile (kzcm, kclass, kfname1, kaname, kfenzhi, ksuiji, kfile1, "
                                          "kfname2, kfile2, kanswer) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        // The bind order follows the column list: client id, kind, work name, answer name, points,
        // key, work file, second name, second file, answer file.
        if (done) {
            insert.addBindValue(text(submission.clientId));
            insert.addBindValue(text(submission.kind));
            insert.addBindValue(text(submission.workName));
            insert.addBindValue(text(submission.answerName));
            insert.addBindValue(int(submission.points));
            insert.addBindValue(text(submission.key));
            insert.addBindValue(QVariant(submission.workFile));
            insert.addBindValue(text(submission.secondName));
            insert.addBindValue(blob(submission.secondFile));
            insert.addBindValue(blob(submission.answerFile));
        }
        if (!done || !insert.exec())
            outcome = {false, QStringLiteral("cannot insert: ") + errorText(insert.lastError(), config)};
    }
    if (outcome.ok && !db.commit())
        outcome = {false, QStringLiteral("cannot commit: ") + errorText(db.lastError(), config)};
    if (!outcome.ok)
        db.rollback();
    return outcome;
}

PollResult fetchResult(const RemoteConfig &config, const QString &programFolder, const QString &clientId,
                       const QString &key)
{
    if (!config.refusal.isEmpty())
        return PollResult::failed(config.refusal);
    ScopedConnection connection(config.driver);
    QSqlDatabase db = connection.database();
    const StoreOutcome opened = openDatabase(db, config, programFolder);
    if (!opened.ok)
        return PollResult::failed(opened.error);

    QSqlQuery query(db);
    query.setForwardOnly(true);
    // Only the columns the poll reads: a client needs no right to read the
    // stored documents.
    if (!query.prepare(QStringLiteral("SELECT kscore, kerror FROM ksfile WHERE kzcm = ? AND ksuiji = ? "
                                      "ORDER BY ktime DESC"))) {
        return PollResult::failed(QStringLiteral("cannot prepare the poll: ") + errorText(query.lastError(), config));
    }
    query.addBindValue(clientId);
    query.addBindValue(key);
    if (!query.exec())
        return PollResult::failed(QStringLiteral("the poll failed: ") + errorText(query.lastError(), config));
    // ORDER BY ktime DESC makes the first row the newest one for this client and key, so older
    // rows with the same pair are not read.
    if (!query.next())
        return PollResult::noRow();
    return scoreResult(query.value(0), query.value(1));
}

PollResult scoreResult(const QVariant &kscore, const QVariant &kerror)
{
    // Traced: NULL gives Pending, "abc" or NaN gives Rejected, -1 gives Pending, infinity or 1e39
    // gives Rejected, and 18.5 gives Graded with 18.5 as a float.
    if (kscore.isNull())
        return PollResult::pending();
    bool number = false;
    const double value = kscore.toDouble(&number);
    // Text that is no number grades nothing, not 0.
    if (!number || std::isnan(value))
        return PollResult::rejected(QString::fromUtf8("服务器给出的得分“%1”不是数字").arg(kscore.toString()));
    if (value < 0 && std::isfinite(value))
        return PollResult::pending();
    // The float limit stops the narrowing below from turning a huge finite value into infinity.
    if (!std::isfinite(value) || value > double(std::numeric_limits<float>::max()))
        return PollResult::rejected(QString::fromUtf8("服务器给出的得分“%1”不是有效的分数").arg(kscore.toString()));
    return PollResult::graded(float(value), kerror.isNull() ? QString() : kerror.toString());
}

} // namespace exampad::remote
