/*
 * Checks the remote scoring store against a SQLite file and a PostgreSQL server, running every
 * fixture test once per database kind. The fixture builds the database through RemoteTestDatabase
 * and keeps its client config. Lower-level tests call insertSubmission and fetchResult directly
 * and inspect the rows through ownerExec. Higher-level tests drive RemoteScoring, ExamRemoteRun
 * and PracticeRemoteRun against a grader process and a scripted prompt. A final test aims the
 * client at a local socket that never answers and checks that neither the upload nor a poll blocks
 * the event loop.
 */
#include "exampad/exam/remote/RemoteStore.h"
#include "exampad/exam/remote/RemoteConfig.h"
#include "exampad/exam/remote/RemoteRuns.h"
#include "exampad/exam/remote/RemoteScoring.h"
#include "platform/text/TextFile.h"
#include "testing/CapturedLog.h"
#include "testing/PostgresServer.h"
#include "testing/RemoteTestDatabase.h"
#include "testing/ScriptedPrompt.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QMutex>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTcpServer>
#include <QTest>
#include <QUuid>
#include <gtest/gtest.h>

#include <memory>

using namespace exampad;
using namespace exampad::remote;

namespace {

// Local copies of all four test passwords, so the leak checks below can search the collected text
// for each one.
const char *const ClientPassword = RemoteTestDatabase::ClientPassword;
const char *const GraderPassword = RemoteTestDatabase::GraderPassword;
const char *const OwnerPassword = RemoteTestDatabase::OwnerPassword;
const char *const WrongPassword = RemoteTestDatabase::WrongPassword;

enum class Db { Sqlite, Postgres };

// One parameter of the suite: name labels the instantiation and db picks which database SetUp
// prepares.
struct DbCase
{
    std::string name;
    Db db;
};

class RemoteStore : public ::testing::TestWithParam<DbCase>
{
protected:
    // Prepares a fresh database for each test. A PostgreSQL setup problem skips the test unless
    // postgresRequired() says otherwise; GTEST_SKIP returns at once, so FAIL is reached only when
    // the test is not skipped.
    void SetUp() override
    {
        const QString problem = database.setUp(GetParam().db == Db::Postgres ? RemoteTestDatabase::Kind::Postgres
                                                                             : RemoteTestDatabase::Kind::Sqlite,
                                               program.path());
        if (!problem.isEmpty()) {
            if (GetParam().db == Db::Postgres && !postgresRequired())
                GTEST_SKIP() << "no PostgreSQL server for this test: " << problem.toStdString();
            FAIL() << problem.toStdString();
        }
        client = database.client;
    }

    // Runs SQL through the helper's owner connection, so tests can read or change columns the
    // client role may not touch. Each row comes back as a list of column values.
    QList<QVariantList> ownerExec(const QString &sql, const QVariantList &values = {})
    {
        return database.ownerExec(sql, values);
    }

    // Builds a submission with fixed metadata. The answer bytes match what addQuestion writes into
    // qNa.rar, and secondName "NONO" comes with no second file, which the row checks expect to be
    // stored as NULL.
    static Submission submission(const QString &key, const QByteArray &work)
    {
        Submission s;
        s.clientId = u("00000000000000000000000");
        s.kind = u("W");
        s.workName = u("作业.doc");
        s.answerName = u("3201a.rar");
        s.points = 20;
        s.key = key;
        s.workFile = work;
        s.secondName = u("NONO");
        s.answerFile = QByteArray("1A:points\r\n");
        return s;
    }

    // A question row of the exam with its files: the work document holds the
    // marker the stand-in grader scores by.
    void addQuestion(QuestionTable &table, int q, const char *kind, const char *points, const QByteArray &work)
    {
        // For question N, writes Answer/qN/work.doc plus data/qNs.rar (one line) and data/qNa.rar,
        // then fills the table row. A failed ASSERT_TRUE returns from this void helper and leaves
        // the row unset.
        const QString stem = QStringLiteral("q%1").arg(q);
        const QString folder = program.makeDir(QStringLiteral("Answer/%1").arg(stem));
        program.makeDir(u("data"));
        program.write(QStringLiteral("Answer/%1/work.doc").arg(stem), work);
        ASSERT_TRUE(platform::text::writeLines(program.file(QStringLiteral("data/%1s.rar").arg(stem)),
                                               {u("CF@work.doc#office\\x.doc")})
                        .ok);
        program.write(QStringLiteral("data/%1a.rar").arg(stem), "1A:points\r\n");
        table(q, Kind) = u(kind);
        table(q, Points) = u(points);
        table(q, Given) = program.file(QStringLiteral("data/%1s.rar").arg(stem));
        table(q, Answer) = program.file(QStringLiteral("data/%1a.rar").arg(stem));
        table(q, Folder) = folder;
    }

    std::unique_ptr<QProcess> startGrader() { return database.startGrader(); }
    static void stopGrader(QProcess &grader) { RemoteTestDatabase::stopGrader(grader); }

    TempFolder program;
    RemoteTestDatabase database;
    RemoteConfig client;
    ScriptedPrompt prompt;
    // Declared after prompt, so it is built after the scripted prompt and destroyed before it.
    ScopedPrompt scoped{prompt};
};

TEST_P(RemoteStore, DocumentsArriveByteForByte)
{
    // Sizes cover an empty document, a single byte, exactly 32768 bytes, and 70000 bytes, which is
    // past 65535.
    for (const int size : {0, 1, 32768, 70000}) {
        QByteArray work(size, '\0');
        for (int i = 0; i < size; ++i)
            work[i] = char((i * 31 + i / 977) & 0xff); // every byte value, NULs too
        // Gives each size its own 20-character key: size 70000 yields "20240305070809070000" and
        // size 0 yields "20240305070809000000". The WHERE clause therefore matches a single row.
        const QString key = QStringLiteral("202403050708090%1").arg(size, 5, 10, QLatin1Char('0'));
        // For size 0, an explicit empty but non-null array is passed, so the check below can
        // require an empty value rather than NULL.
        Submission s = submission(key, work.isEmpty() ? QByteArray("", 0) : work);
        // Only the 32768-byte case gets a second document, so both the filled and the NULL kfile2
        // paths are covered.
        if (size == 32768) {
            s.secondName = u("报告.doc");
            s.secondFile = work;
        }
        const StoreOutcome stored = insertSubmission(client, program.path(), s);
        ASSERT_TRUE(stored.ok) << stored.error.toStdString();

        const QList<QVariantList> rows =
            ownerExec(u("SELECT kzcm, kclass, kfname1, kaname, kfenzhi, ksuiji, kfile1, kfname2, kfile2, kanswer, "
                        "kscore FROM ksfile WHERE ksuiji = ?"),
                      {key});
        ASSERT_EQ(rows.size(), 1) << size;
        const QVariantList &row = rows.first();
        EXPECT_EQ(row[0].toString(), u("00000000000000000000000"));
        EXPECT_EQ(row[1].toString(), u("W"));
        EXPECT_EQ(row[2].toString(), u("作业.doc"));
        EXPECT_EQ(row[3].toString(), u("3201a.rar"));
        EXPECT_EQ(row[4].toInt(), 20);
        // Compared after trimming, so any padding the column adds to the key does not count.
        EXPECT_EQ(row[5].toString().trimmed(), key);
        EXPECT_FALSE(row[6].isNull()) << size; // an empty document is stored empty
        EXPECT_EQ(row[6].toByteArray(), work) << size;
        if (size == 32768) {
            EXPECT_EQ(row[7].toString(), u("报告.doc"));
            EXPECT_EQ(row[8].toByteArray(), work);
        } else {
            EXPECT_EQ(row[7].toString(), u("NONO"));
            EXPECT_TRUE(row[8].isNull()) << size;
        }
        EXPECT_EQ(row[9].toByteArray(), QByteArray("1A:points\r\n"));
        // A negative kscore marks a row that is not yet graded; the poll test reads -1 as Pending.
        EXPECT_LT(row[10].toFloat(), 0);
    }
}

// A question without a scoring-point path still goes up, its name empty.
TEST_P(RemoteStore, AnEmptyNameIsStoredEmpty)
{
    Submission s = submission(u("20240305070809000777"), "doc");
    // A null QString; the row must still hold an empty string, not NULL.
    s.answerName = QString();
    const StoreOutcome stored = insertSubmission(client, program.path(), s);
    ASSERT_TRUE(stored.ok) << stored.error.toStdString();
    const QList<QVariantList> rows = ownerExec(u("SELECT kaname FROM ksfile"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_FALSE(rows[0][0].isNull());
    EXPECT_EQ(rows[0][0].toString(), QString());
}

TEST_P(RemoteStore, PollReadsTheNewestRowOfItsKey)
{
    const QString id = u("00000000000000000000000");
    const QString key = u("20240305070809000456");
    // Before any insert there is no row for the key.
    EXPECT_EQ(fetchResult(client, program.path(), id, key).status, PollResult::Status::NoRow);

    ASSERT_TRUE(insertSubmission(client, program.path(), submission(key, "doc")).ok);
    EXPECT_EQ(fetchResult(client, program.path(), id, key).status, PollResult::Status::Pending);
    // Another installation's row under the same key is not ours.
    EXPECT_EQ(fetchResult(client, program.path(), u("school-2"), key).status, PollResult::Status::NoRow);

    // A score of 0 with a NULL error counts as Graded, and the missing error text becomes an empty
    // detail.
    ownerExec(u("UPDATE ksfile SET kscore = 0, kerror = NULL"));
    PollResult result = fetchResult(client, program.path(), id, key);
    EXPECT_EQ(result.status, PollResult::Status::Graded);
    EXPECT_EQ(result.score, 0);
    EXPECT_EQ(result.detail, QString());

    // Two rows under one key: the newest by ktime counts, whatever the
    // order they were stored in.
    ownerExec(u("DELETE FROM ksfile"));
    const QString insert = u("INSERT INTO ksfile (kzcm, kclass, kfname1, kaname, kfenzhi, ksuiji, kfname2, kscore, "
                             "kerror, ktime) VALUES (?, 'W', 'a.doc', 'a.rar', 20, ?, 'NONO', ?, ?, ?)");
    // The newer row is inserted first and the two times differ by only 125 ms. The 9.5 result
    // therefore shows that ordering uses ktime down to milliseconds, not insertion order.
    ownerExec(insert, {id, key, 9.5, u("◎新的"), u("2024-03-05 07:10:00.250")});
    ownerExec(insert, {id, key, 3.0, u("◎旧的"), u("2024-03-05 07:10:00.125")});
    result = fetchResult(client, program.path(), id, key);
    EXPECT_EQ(result.status, PollResult::Status::Graded);
    EXPECT_EQ(result.score, 9.5f);
    EXPECT_EQ(result.detail, u("◎新的"));
    // A still-newer row with -1 hides the graded one, so the poll reads Pending again.
    ownerExec(insert, {id, key, -1.0, QVariant(), u("2024-03-05 07:11:00.000")});
    EXPECT_EQ(fetchResult(client, program.path(), id, key).status, PollResult::Status::Pending);
}

TEST_P(RemoteStore, AScoreThatIsNoNumberIsRejectedNotZero)
{
    const QString id = u("00000000000000000000000");
    const QString key = u("20240305070809000457");
    ASSERT_TRUE(insertSubmission(client, program.path(), submission(key, "doc")).ok);
    // What each server's column can hold that is no score.
    const QStringList values = GetParam().db == Db::Postgres ? QStringList{u("'NaN'"), u("'Infinity'")}
                                                             : QStringList{u("'abc'"), u("1e999"), u("'NaN'")};
    for (const QString &value : values) {
        // kerror is set to an empty string, so the rejection can only come from the score.
        ownerExec(u("UPDATE ksfile SET kscore = %1, kerror = ''").arg(value));
        const PollResult result = fetchResult(client, program.path(), id, key);
        EXPECT_EQ(result.status, PollResult::Status::Rejected) << value.toStdString();
        EXPECT_FALSE(result.error.isEmpty());
    }
}

TEST_P(RemoteStore, ClientRoleCannotReadTheDocuments)
{
    if (GetParam().db != Db::Postgres)
        GTEST_SKIP() << "a SQLite file has no roles";
    ASSERT_TRUE(insertSubmission(client, program.path(), submission(u("20240305070809000001"), "secret doc")).ok);
    // A unique connection name keeps this connection apart from the store's own. The inner scope
    // destroys the query and handle before removeDatabase, which Qt expects.
    const QString name = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(client.driver, name);
        ASSERT_TRUE(openDatabase(db, client, program.path()).ok);
        QSqlQuery query(db);
        // The client role must be refused the document and answer columns but allowed to read the
        // score and error.
        EXPECT_FALSE(query.exec(u("SELECT kfile1 FROM ksfile")));
        EXPECT_FALSE(query.exec(u("SELECT kanswer FROM ksfile")));
        EXPECT_TRUE(query.exec(u("SELECT kscore, kerror FROM ksfile")));
    }
    QSqlDatabase::removeDatabase(name);
}

TEST_P(RemoteStore, WrongPasswordFailsWithoutShowingAnyPassword)
{
    if (GetParam().db != Db::Postgres)
        GTEST_SKIP() << "a SQLite file has no login";
    RemoteConfig wrong = client;
    wrong.password = u(WrongPassword);
    // The wrong config is also written to ksdata/remote.ini under the program folder, the path
    // RemoteScoring is given below.
    ASSERT_TRUE(writeConfig(program.file(u("ksdata/remote.ini")), wrong));

    CapturedLog log;
    const StoreOutcome stored = insertSubmission(wrong, program.path(), submission(u("20240305070809000002"), "d"));
    EXPECT_FALSE(stored.ok);
    const PollResult polled = fetchResult(wrong, program.path(), u("x"), u("y"));
    EXPECT_EQ(polled.status, PollResult::Status::Failed);

    // The same through the window's object: a box, no polling.
    QTimer timer;
    RemoteScoring scoring(timer, {program.path(), {}, {}, nullptr, u("考试练习")});
    QList<RemoteScoring::UploadResult> uploads;
    QObject::connect(&scoring, &RemoteScoring::uploadFinished, [&](auto r) { uploads.append(r); });
    QuestionTable table;
    addQuestion(table, 21, "W", "K", "FULL");
    ASSERT_EQ(scoring.upload(table, 21), RemoteScoring::UploadStart::Started);
    // qWaitFor keeps the event loop running for up to 30 s while the upload runs.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !uploads.isEmpty(); }, 30000));
    EXPECT_EQ(uploads.first(), RemoteScoring::UploadResult::Failed);
    ASSERT_EQ(prompt.asked.size(), 1);
    EXPECT_EQ(prompt.asked[0].text, u("上传失败，不能远程评分。"));
    // A failed upload must not start the poll timer.
    EXPECT_FALSE(timer.isActive());

    // Gathers every text that was logged, returned or shown in a box, so none of the four
    // passwords may appear anywhere.
    QString everything = log.text() + stored.error + polled.error;
    for (const auto &q : prompt.asked)
        everything += q.text + q.title;
    EXPECT_FALSE(log.text().isEmpty()); // the failure was logged...
    for (const char *secret : {WrongPassword, ClientPassword, GraderPassword, OwnerPassword})
        EXPECT_FALSE(everything.contains(u(secret))) << everything.toStdString(); // ...without a password
}

TEST_P(RemoteStore, ExamRunScoresThreeQuestionsThroughTheGrader)
{
    QuestionTable table;
    addQuestion(table, 21, "W", "K", "my essay 185 words");
    addQuestion(table, 22, "E", "A", "FULL sheet");
    addQuestion(table, 23, "P", "5", "HALF a show");
    QTimer timer;
    // A 20 ms interval keeps polling fast enough for the test's time limit.
    timer.setInterval(20);
    RemoteScoring scoring(timer, {program.path(), {}, {}, nullptr, u("考试练习")});
    int waiting = 0;
    int reports = 0;
    int failed = 0;
    // The three callbacks count, in order, waiting, failures and reports.
    ExamRemoteRun run(scoring, table, {[&] { ++waiting; }, [&] { ++failed; }, [&] { ++reports; }});
    const std::unique_ptr<QProcess> grader = startGrader();

    ASSERT_TRUE(run.start());
    ASSERT_TRUE(QTest::qWaitFor([&] { return reports == 1 || failed > 0; }, 60000)) << grader->readAll().toStdString();
    stopGrader(*grader);
    EXPECT_EQ(failed, 0);
    // One waiting call per question, so three in all.
    EXPECT_EQ(waiting, 3);
    // Each score and detail is what the grader returns for the marker in that question's work
    // document.
    EXPECT_EQ(table(21, Score), u("18.5"));
    EXPECT_EQ(table(21, Detail), u("◎第2小题：字号不对"));
    EXPECT_EQ(table(22, Score), u("10"));
    EXPECT_EQ(table(22, Detail), QString());
    EXPECT_EQ(table(23, Score), u("2.5"));
    EXPECT_EQ(table(23, Detail), u("◎第1小题：只完成了一半"));
    EXPECT_FALSE(timer.isActive());
    EXPECT_TRUE(prompt.asked.isEmpty());
    // All three stored rows now carry a non-negative, graded score.
    EXPECT_EQ(ownerExec(u("SELECT kfname1 FROM ksfile WHERE kscore >= 0")).size(), 3);
}

TEST_P(RemoteStore, PracticeRunGetsItsLetterThroughTheGrader)
{
    QuestionTable table;
    UnitTable units;
    addQuestion(table, 1, "P", "A", "FULL show");
    units(4, FileNo) = u("05");
    // The unit row's results "BF" should become "BR": only the second letter changes, to the
    // letter the run reports.
    units(4, Results) = u("BF");
    QTimer timer;
    timer.setInterval(20);
    RemoteScoring scoring(timer, {program.path(), {}, {}, nullptr, u("考试练习")});
    QList<PracticeStep> steps;
    int queried = 0;
    PracticeRemoteRun run(scoring, table, units, {4, 1}, program.path(),
                          {{}, [&] { ++queried; }, [&](const PracticeStep &s) { steps.append(s); }});
    const std::unique_ptr<QProcess> grader = startGrader();
    ASSERT_TRUE(run.start(1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !steps.isEmpty(); }, 60000)) << grader->readAll().toStdString();
    stopGrader(*grader);
    EXPECT_GE(queried, 1);
    EXPECT_EQ(steps[0].scoreText, u("10"));
    EXPECT_EQ(steps[0].letter, u("R"));
    EXPECT_EQ(units(4, Results), u("BR"));
    // The updated results line is also written to the program's ksdata folder, ending in CRLF.
    EXPECT_EQ(program.read(u("ksdata/288805.rar")), QByteArray("BR\r\n"));
    // Two boxes: one when the upload succeeds and one with the final score.
    ASSERT_EQ(prompt.asked.size(), 2);
    EXPECT_EQ(prompt.asked[0].text, u("已经上传至服务器，请耐心等待服务器阅卷！"));
    EXPECT_EQ(prompt.asked[1].text, u("本题已完成远程评分，您本题得分为：10"));
}

TEST_P(RemoteStore, AMissingRowEndsTheRunWithItsBox)
{
    QuestionTable table;
    addQuestion(table, 21, "W", "K", "FULL");
    QTimer timer;
    timer.setInterval(20);
    RemoteScoring scoring(timer, {program.path(), {}, {}, nullptr, u("考试练习")});
    int reports = 0;
    QList<PollResult::Status> polled;
    QObject::connect(&scoring, &RemoteScoring::polled, [&](const PollResult &r) { polled.append(r.status); });
    // The row goes missing (a server that lost it) before the first query.
    ExamRemoteRun run(scoring, table, {[&] { ownerExec(u("DELETE FROM ksfile")); }, {}, [&] { ++reports; }});
    ASSERT_TRUE(run.start());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !polled.isEmpty(); }, 30000));
    EXPECT_EQ(polled, QList<PollResult::Status>{PollResult::Status::NoRow});
    ASSERT_EQ(prompt.asked.size(), 1);
    EXPECT_EQ(prompt.asked[0].text, u("没有找到记录，可能上传失败！"));
    EXPECT_EQ(prompt.asked[0].title, u("考试练习"));
    EXPECT_FALSE(timer.isActive());
    // NoRow ends the run: the timer stops, the poll count is back to 0 and no report is made.
    EXPECT_EQ(scoring.pollCount(), 0);
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(table(21, Score), QString());
}

INSTANTIATE_TEST_SUITE_P(Remote, RemoteStore,
                         ::testing::Values(DbCase{"Sqlite", Db::Sqlite}, DbCase{"Postgres", Db::Postgres}), CaseName());

// A server that accepts the connection and then says nothing: the window's
// thread goes on, and the upload and the polls fail cleanly at the time-out.
TEST(RemoteSilentServer, NeitherUploadNorPollHoldsTheCaller)
{
    if (!QSqlDatabase::isDriverAvailable(u("QPSQL")))
        GTEST_SKIP() << "the Qt PostgreSQL driver is not installed";
    // Listening on port 0 picks a free local port. The server never reads or writes, so the
    // PostgreSQL handshake gets no reply.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    TempFolder program;
    RemoteConfig config;
    config.driver = u("QPSQL");
    config.server = QStringLiteral("127.0.0.1:%1").arg(silent.serverPort());
    config.user = u("ksclient");
    config.password = u(ClientPassword);
    config.connectTimeoutSeconds = 2; // the shortest the driver takes
    Backend backend = sqlBackend(program.path());
    // The backend's config callback returns this copy, pointing the store at the silent socket.
    backend.config = [config] { return config; };

    ScriptedPrompt prompt;
    ScopedPrompt scoped(prompt);
    CapturedLog log;
    QTimer timer;
    // An hour-long interval means the timer never fires during the test; ticks are driven by hand
    // below.
    timer.setInterval(3600000);
    RemoteScoring scoring(timer, {program.path(), backend, {}, nullptr, u("考试练习")});
    QList<RemoteScoring::UploadResult> uploads;
    QList<PollResult::Status> polled;
    QObject::connect(&scoring, &RemoteScoring::uploadFinished, [&](auto r) { uploads.append(r); });
    QObject::connect(&scoring, &RemoteScoring::polled, [&](const PollResult &r) { polled.append(r.status); });

    QuestionTable table;
    table(21, Kind) = u("W");
    table(21, Points) = u("K");
    table(21, Given) = program.write(u("data/s.rar"), "CF@work.doc#x\r\n");
    table(21, Answer) = program.write(u("data/a.rar"), "1A\r\n");
    table(21, Folder) = program.makeDir(u("Answer"));
    ASSERT_EQ(scoring.upload(table, 21), RemoteScoring::UploadStart::Started);
    bool eventsRan = false;
    // A zero-delay single shot proves the event loop still runs while the upload waits on the
    // silent server.
    QTimer::singleShot(0, [&] { eventsRan = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return eventsRan; }, 1000));
    EXPECT_TRUE(scoring.isUploading()); // the events ran while the server was silent
    ASSERT_TRUE(QTest::qWaitFor([&] { return !uploads.isEmpty(); }, 60000));
    EXPECT_EQ(uploads.first(), RemoteScoring::UploadResult::Failed);
    ASSERT_EQ(prompt.asked.size(), 1);
    EXPECT_EQ(prompt.asked[0].text, u("上传失败，不能远程评分。"));

    scoring.startPolling();
    // Seven ticks leave the count at four, so the ticks after the fourth add nothing while that
    // one query still waits.
    for (int i = 0; i < 4; ++i)
        scoring.pollTick();
    EXPECT_TRUE(scoring.isQuerying());
    for (int i = 0; i < 3; ++i)
        scoring.pollTick(); // only counted while the query waits
    EXPECT_EQ(scoring.pollCount(), 4);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !polled.isEmpty(); }, 60000));
    EXPECT_EQ(polled, QList<PollResult::Status>{PollResult::Status::Failed});
    // Unlike NoRow, a failed poll keeps the timer running so the next tick tries again, and it
    // opens no further box.
    EXPECT_TRUE(timer.isActive()); // polls again at the next tick
    EXPECT_EQ(prompt.asked.size(), 1);
    // The connection failure is logged without the client password.
    EXPECT_FALSE(log.text().contains(u(ClientPassword))) << log.text().toStdString();
}

} // namespace
