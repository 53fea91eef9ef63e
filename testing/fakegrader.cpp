// The stand-in remote grader for tests: scores the rows of the grading
// table whose kscore is negative, by the rules of RemoteGraderRules, and
// writes kscore and kerror. It talks to loopback servers and SQLite files
// only, and ends by itself.
//
//   fakegrader --config FILE [--folder DIR] [--once] [--seconds N] [--interval MS]
//
// FILE has the settings format of "ksdata/remote.ini" (the grader's own
// login); DIR is where a relative SQLite file name is looked up.
#include "exampad/exam/remote/RemoteConfig.h"
#include "exampad/exam/remote/RemoteStore.h"
#include "testing/RemoteGraderRules.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringDecoder>
#include <QTextStream>
#include <QThread>
#include <QUuid>
#include <QVariant>

#include <cstdio>

namespace remote = exampad::remote;

namespace {

bool isLoopback(const remote::RemoteConfig &config)
{
    if (config.driver == QLatin1String(remote::DriverSqlite))
        return true;
    const QString host = remote::splitServer(config.server).host;
    return host == QLatin1String("127.0.0.1") || host == QLatin1String("localhost") || host == QLatin1String("::1");
}

struct Row
{
    qint64 id = 0;
    QString kind;
    int points = 0;
    QByteArray work;
};

// One pass over the ungraded rows; the number graded, or -1 on failure.
int gradePending(QSqlDatabase &db, QTextStream &out)
{
    QList<Row> rows;
    {
        QSqlQuery select(db);
        select.setForwardOnly(true);
        if (!select.exec(
                QStringLiteral("SELECT id, kclass, kfenzhi, kfile1 FROM ksfile WHERE kscore < 0 ORDER BY id"))) {
            out << "select failed: " << select.lastError().text() << Qt::endl;
            return -1;
        }
        while (select.next())
            rows.append({select.value(0).toLongLong(), select.value(1).toString(), select.value(2).toInt(),
                         select.value(3).toByteArray()});
    }
    int graded = 0;
    for (const Row &row : rows) {
        const std::optional<testing_grader::Grade> grade = testing_grader::gradeRow(row.kind, row.points, row.work);
        if (!grade)
            continue;
        QSqlQuery update(db);
        update.prepare(QStringLiteral("UPDATE ksfile SET kscore = ?, kerror = ? WHERE id = ?"));
        update.addBindValue(double(grade->score));
        update.addBindValue(grade->detail);
        update.addBindValue(row.id);
        if (!update.exec()) {
            out << "update failed: " << update.lastError().text() << Qt::endl;
            return -1;
        }
        out << "graded " << row.id << ' ' << grade->score << Qt::endl;
        ++graded;
    }
    return graded;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption configOption(QStringLiteral("config"), QStringLiteral("settings file"),
                                          QStringLiteral("file"));
    const QCommandLineOption folderOption(QStringLiteral("folder"), QStringLiteral("base of a relative SQLite file"),
                                          QStringLiteral("dir"), QStringLiteral("."));
    const QCommandLineOption onceOption(QStringLiteral("once"), QStringLiteral("one pass, then end"));
    const QCommandLineOption secondsOption(QStringLiteral("seconds"), QStringLiteral("end after this long"),
                                           QStringLiteral("n"), QStringLiteral("30"));
    const QCommandLineOption intervalOption(QStringLiteral("interval"), QStringLiteral("pause between passes"),
                                            QStringLiteral("ms"), QStringLiteral("50"));
    parser.addOptions({configOption, folderOption, onceOption, secondsOption, intervalOption});
    parser.process(app);

    QTextStream out(stdout);
    QFile file(parser.value(configOption));
    if (!file.open(QIODevice::ReadOnly)) {
        out << "cannot read the settings file" << Qt::endl;
        return 2;
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    const remote::RemoteConfig config = remote::parseConfig(utf8(file.readAll())).config;
    if (!isLoopback(config)) {
        out << "refused: the stand-in grader only talks to this machine" << Qt::endl;
        return 2;
    }

    const QString name = QUuid::createUuid().toString();
    int status = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(config.driver, name);
        const remote::StoreOutcome opened = remote::openDatabase(db, config, parser.value(folderOption));
        if (!opened.ok) {
            out << opened.error << Qt::endl;
            status = 1;
        } else {
            const QDeadlineTimer deadline(qint64(parser.value(secondsOption).toInt()) * 1000);
            const unsigned long pause = parser.value(intervalOption).toULong();
            do {
                if (gradePending(db, out) < 0) {
                    status = 1;
                    break;
                }
                if (parser.isSet(onceOption))
                    break;
                QThread::msleep(pause);
            } while (!deadline.hasExpired());
        }
    }
    QSqlDatabase::removeDatabase(name);
    return status;
}
