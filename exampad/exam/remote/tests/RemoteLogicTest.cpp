/*
 * Tests the remote-grading logic without a real server. It covers the settings reader and its
 * refusal of links, folders and FIFOs; server splitting and ODBC text; the client identifier and
 * submit key; reading in pieces; what an upload carries; score text and letters; and the start
 * boxes. RemoteScoring's poll cycle is driven over FakeStore, whose calls can be held on their
 * worker, with a timer ticked by hand. ScriptedPrompt records each box instead of showing it, so
 * tests check the texts, titles and icons asked. Parameterised suites give each case its input and
 * expected outcome.
 */
#include "exampad/exam/remote/RemoteConfig.h"
#include "exampad/exam/remote/RemoteResults.h"
#include "exampad/exam/remote/RemoteRuns.h"
#include "exampad/exam/remote/RemoteScoring.h"
#include "exampad/exam/remote/RemoteSubmission.h"
#include "exampad/shared/Points.h"
#include "platform/text/TextFile.h"
#include "testing/ScriptedPrompt.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSemaphore>
#include <QTest>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <limits>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

using namespace exampad;
using namespace exampad::remote;
using PromptAnswer = platform::prompt::Answer;

namespace {

// ---- settings ----

bool ownerOnly(const QString &path)
{
    // Every group and other bit; the owner must keep read and write.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    const QFileDevice::Permissions p = QFileInfo(path).permissions();
    return !(p & others) && p.testFlag(QFileDevice::ReadOwner) && p.testFlag(QFileDevice::WriteOwner);
}

TEST(RemoteConfig, ReadsEveryKeyAndKeepsAPasswordAsWritten)
{
    // Keys match without regard to case or to blanks around "=", a CRLF ending and a "#" comment
    // line are accepted, and the password keeps ";", ",", "=" and "#". The driver comes back in
    // upper case; time-outs not written take 720 seconds.
    const ConfigRead read =
        parseConfig(u("# school server\n[remote]\nSerDbDriver = qpsql\r\nSerDbServer=db.school,5433\n"
                      "serdbuser=ksclient\nSerDbPassword = p;a,s=s#wörd\nSerDbMaxFileBytes=1000\n"));
    EXPECT_TRUE(read.warnings.isEmpty()) << read.warnings.join(u("|")).toStdString();
    EXPECT_EQ(read.config.driver, u("QPSQL"));
    EXPECT_EQ(read.config.server, u("db.school,5433"));
    EXPECT_EQ(read.config.user, u("ksclient"));
    EXPECT_EQ(read.config.password, u("p;a,s=s#wörd"));
    EXPECT_EQ(read.config.maxFileBytes, 1000);
    EXPECT_EQ(read.config.connectTimeoutSeconds, 720);
    EXPECT_EQ(read.config.commandTimeoutSeconds, 720);
}

TEST(RemoteConfig, BadLinesAreReportedWithoutTheirValues)
{
    // The four warnings are for the QMYSQL driver, the misspelled password key, the nonsense line
    // and the negative byte cap, so the driver falls back to QSQLITE. No warning may quote the
    // value, even that of the misspelled key.
    const ConfigRead read = parseConfig(
        u("SerDbDriver=QMYSQL\nSerDbPasword=Tr0ub4dor\nnonsense\nSerDbMaxFileBytes=-5\nSerDbPassword=Tr0ub4dor"));
    EXPECT_EQ(read.config.driver, u("QSQLITE"));
    EXPECT_EQ(read.warnings.size(), 4);
    for (const QString &warning : read.warnings)
        EXPECT_FALSE(warning.contains(u("Tr0ub4dor"))) << warning.toStdString();
}

TEST(RemoteConfig, MissingFileGivesTheSqliteDefault)
{
    // Both layouts must give the default without a refusal or a warning.
    for (const bool withFolder : {false, true}) {
        SCOPED_TRACE(withFolder ? "ksdata without remote.ini" : "no ksdata");
        TempFolder program;
        if (withFolder)
            program.makeDir(u("ksdata"));
        const ConfigRead read = readConfig(program.path());
        EXPECT_TRUE(read.refusal.isEmpty()) << read.refusal.toStdString();
        EXPECT_TRUE(read.warnings.isEmpty());
        EXPECT_EQ(read.config.driver, u("QSQLITE"));
        // The default SQLite file lies at ksdata/ks1.sqlite under the program folder.
        EXPECT_EQ(sqliteFile(read.config, program.path()), program.file(u("ksdata/ks1.sqlite")));
    }
}

TEST(RemoteConfig, WrittenForItsOwnerOnlyAndReadBack)
{
    TempFolder program;
    RemoteConfig config;
    config.driver = u("QPSQL");
    config.server = u("127.0.0.1,5432");
    config.user = u("ksclient");
    config.password = u("s3cr3t value");
    const QString path = program.file(u("ksdata/remote.ini"));
    // writeConfig must leave the file readable and writable by its owner alone; the password,
    // blank included, reads back unchanged.
    ASSERT_TRUE(writeConfig(path, config));
    EXPECT_TRUE(ownerOnly(path));
    const ConfigRead read = readConfig(program.path());
    EXPECT_TRUE(read.warnings.isEmpty());
    EXPECT_EQ(read.config.password, u("s3cr3t value"));
    EXPECT_EQ(read.config.server, u("127.0.0.1,5432"));
}

TEST(RemoteConfig, AFileOthersCanReadIsRestrictedWithAWarning)
{
    TempFolder program;
    const QString path = program.write(u("ksdata/remote.ini"), "SerDbPassword=hunter2\n");
    // Group and others can read the file; readConfig still reads it, takes those bits away itself
    // and gives one warning that does not quote the password.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                    QFileDevice::ReadOther);
    const ConfigRead read = readConfig(program.path());
    EXPECT_EQ(read.config.password, u("hunter2"));
    ASSERT_EQ(read.warnings.size(), 1);
    EXPECT_FALSE(read.warnings.first().contains(u("hunter2")));
    EXPECT_TRUE(ownerOnly(path));
}

// What may stand at "ksdata/remote.ini" instead of a plain file of its own,
// or at "ksdata" instead of a plain folder. Each is refused: no settings read
// from it, the password elsewhere never taken, the mode of what it leads to
// left as it was.
struct SettingsCase
{
    // Used by PrintTo and as the generated test name.
    std::string name;
    // Lays out the path in the program folder; returns the file whose mode
    // must stay 0644 (empty for none).
    std::function<QString(const TempFolder &program, const TempFolder &outside)> layOut;
    // Changes the path once the file is open, before it is checked: what
    // another program may do between the two.
    std::function<void(const TempFolder &program)> whileOpen = {};
};

// Lets gtest show a case by its name in failure output instead of its bytes.
void PrintTo(const SettingsCase &c, std::ostream *os)
{
    *os << c.name;
}

class HostileSettings : public ::testing::TestWithParam<SettingsCase>
{};

TEST_P(HostileSettings, AreRefusedUnreadAndUntouched)
{
    TempFolder program;
    TempFolder outside;
    program.makeDir(u("ksdata"));
    const QString untouched = GetParam().layOut(program, outside);
    // readConfig's second argument runs once the file is open and before it is checked; the case's
    // whileOpen is called from there.
    const ConfigRead read = readConfig(program.path(), [&] {
        if (GetParam().whileOpen)
            GetParam().whileOpen(program);
    });
    // A refusal must be given and must not quote the password, and nothing from the file may be
    // taken.
    EXPECT_FALSE(read.refusal.isEmpty());
    EXPECT_TRUE(read.config.password.isEmpty());
    EXPECT_FALSE(read.refusal.contains(u("hunter2")));
    // A mode that still has ReadOther shows that readConfig's own tightening did not act through
    // the link on the file it leads to.
    if (!untouched.isEmpty()) {
        const QFileDevice::Permissions p = QFileInfo(untouched).permissions();
        EXPECT_TRUE(p.testFlag(QFileDevice::ReadOther)) << "the target's mode was changed";
    }
}

QString everyoneReads(const QString &path)
{
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                    QFileDevice::ReadOther);
    // Returns the path so a layout can write, open up and return in one line.
    return path;
}

// remote.ini made a second name of a file outside, which everyone reads.
QString secondNameOfAnotherFile(const TempFolder &program, const TempFolder &outside)
{
    // ::link makes a hard link: remote.ini and shared.ini become two names of the same file, so
    // the outside file shows two links.
    const QString target = everyoneReads(outside.write(u("shared.ini"), "SerDbPassword=hunter2\n"));
    ::link(QFile::encodeName(target).constData(), QFile::encodeName(program.file(u("ksdata/remote.ini"))).constData());
    return target;
}

// The cases cover links out of the program folder and within ksdata, a dangling link, a folder,
// ksdata itself a link, a hard link, a hard link swapped after opening, and a FIFO; each must be
// refused.
INSTANTIATE_TEST_SUITE_P(
    RemoteConfig, HostileSettings,
    ::testing::Values(SettingsCase{"LinkOutOfTheProgramFolder",
                                   [](const TempFolder &program, const TempFolder &outside) {
                                       const QString target =
                                           everyoneReads(outside.write(u("shared.ini"), "SerDbPassword=hunter2\n"));
                                       // QFile::link makes a symbolic link at the name remote.ini.
                                       QFile::link(target, program.file(u("ksdata/remote.ini")));
                                       return target;
                                   }},
                      SettingsCase{"LinkWithinKsdata",
                                   [](const TempFolder &program, const TempFolder &) {
                                       const QString target = everyoneReads(
                                           program.write(u("ksdata/other.ini"), "SerDbPassword=hunter2\n"));
                                       QFile::link(target, program.file(u("ksdata/remote.ini")));
                                       return target;
                                   }},
                      SettingsCase{"DanglingLink",
                                   [](const TempFolder &program, const TempFolder &outside) {
                                       // The target never exists, so there is no mode to check and
                                       // the layout returns empty.
                                       QFile::link(outside.file(u("later.ini")), program.file(u("ksdata/remote.ini")));
                                       return QString();
                                   }},
                      SettingsCase{"Folder",
                                   [](const TempFolder &program, const TempFolder &) {
                                       program.makeDir(u("ksdata/remote.ini"));
                                       return QString();
                                   }},
                      SettingsCase{"KsdataIsALinkToAnotherFolder",
                                   [](const TempFolder &program, const TempFolder &outside) {
                                       const QString target =
                                           everyoneReads(outside.write(u("remote.ini"), "SerDbPassword=hunter2\n"));
                                       // The test body already made ksdata, and a link cannot take
                                       // a name that exists, so the folder is removed first.
                                       QDir(program.file(u("ksdata"))).removeRecursively();
                                       QFile::link(outside.path(), program.file(u("ksdata")));
                                       return target;
                                   }},
                      SettingsCase{"HardLinkToAnotherFile", secondNameOfAnotherFile},
                      // The file opened by its second name keeps one link
                      // once that name is a plain file of its own again.
                      SettingsCase{"HardLinkReplacedByAPlainFileOnceOpened", secondNameOfAnotherFile,
                                   [](const TempFolder &program) {
                                       // After the rename the name holds a plain file of its own,
                                       // while the descriptor already open refers to the outside
                                       // file; the case expects a refusal all the same.
                                       const QString plain = program.write(u("ksdata/plain.ini"), "SerDbUser=ks\n");
                                       ::rename(QFile::encodeName(plain).constData(),
                                                QFile::encodeName(program.file(u("ksdata/remote.ini"))).constData());
                                   }},
                      SettingsCase{"Fifo",
                                   [](const TempFolder &program, const TempFolder &) {
                                       ::mkfifo(QFile::encodeName(program.file(u("ksdata/remote.ini"))).constData(),
                                                0644);
                                       return QString();
                                   }}),
    [](const ::testing::TestParamInfo<SettingsCase> &info) { return info.param.name; });

TEST(RemoteConfig, RefusedSettingsReachNoDatabase)
{
    TempFolder program;
    TempFolder outside;
    program.makeDir(u("ksdata"));
    QFile::link(outside.write(u("remote.ini"), "SerDbDriver=QSQLITE\n"), program.file(u("ksdata/remote.ini")));
    // sqlBackend reads its settings from the program folder through config().
    const Backend backend = sqlBackend(program.path());
    const RemoteConfig config = backend.config();
    EXPECT_FALSE(config.refusal.isEmpty());
    // With a refusal neither call may reach a database: the insert fails and the fetch reports
    // Failed.
    EXPECT_FALSE(backend.insert(config, Submission{}).ok);
    EXPECT_EQ(backend.fetch(config, u("id"), u("key")).status, PollResult::Status::Failed);
    // No SQLite file appears, so a refusal does not fall back to the default database.
    EXPECT_FALSE(QFileInfo::exists(program.file(u("ksdata/ks1.sqlite"))));
}

struct ServerCase
{
    std::string name;
    const char *server;
    const char *host;
    // 0 stands for a port that was not given or could not be read.
    int port;
};

class SplitServer : public ::testing::TestWithParam<ServerCase>
{};

TEST_P(SplitServer, HostAndPort)
{
    const HostPort where = splitServer(u(GetParam().server));
    EXPECT_EQ(where.host, u(GetParam().host));
    EXPECT_EQ(where.port, GetParam().port);
}

// A comma and a colon both separate the port; "::1" stays whole with port 0; blanks around either
// part are trimmed; a port of "abc" gives 0 but keeps the host.
INSTANTIATE_TEST_SUITE_P(Remote, SplitServer,
                         ::testing::Values(ServerCase{"hostOnly", "db.school", "db.school", 0},
                                           ServerCase{"comma", "10.0.0.5,1433", "10.0.0.5", 1433},
                                           ServerCase{"colon", "localhost:5432", "localhost", 5432},
                                           ServerCase{"badPort", "db,abc", "db", 0},
                                           ServerCase{"ipv6", "::1", "::1", 0},
                                           ServerCase{"blanks", " db , 99 ", "db", 99}),
                         CaseName());

TEST(RemoteConfig, OdbcValuesCannotAddKeysAndCarryNoPassword)
{
    RemoteConfig config;
    config.driver = u("QODBC");
    config.server = u("evil};UID=sa;PWD={x,1433");
    config.password = u("TopSecret");
    const QString text = odbcConnectionText(config);
    // Values are wrapped in braces with "}" doubled, so "evil};UID=sa;PWD={x" stays one SERVER
    // value and adds no keys; the part after the last comma becomes PORT=1433.
    EXPECT_EQ(text, u("DRIVER={FreeTDS};SERVER={evil}};UID=sa;PWD={x};PORT=1433;DATABASE={ks1};TDS_Version=7.4"));
    EXPECT_FALSE(text.contains(u("TopSecret")));
    // withoutSecret puts six stars where the password stood in a driver message.
    EXPECT_EQ(withoutSecret(u("login for TopSecret failed"), config), u("login for ****** failed"));
}

// ---- client identifier and key ----

struct ClientIdCase
{
    std::string name;
    std::optional<QStringList> lines; // none: no file
    // "" stands for the 23 zeros.
    const char *expected;             // "" for 23 zeros
};

class ClientId : public ::testing::TestWithParam<ClientIdCase>
{};

TEST_P(ClientId, FromLineOne)
{
    TempFolder program;
    // Without lines neither the file nor ksdata is made.
    if (GetParam().lines) {
        program.makeDir(u("ksdata"));
        ASSERT_TRUE(platform::text::writeLines(program.file(u("ksdata/288898.rar")), *GetParam().lines).ok);
    }
    // An empty expected text means the anonymous identifier.
    const QString expected = *GetParam().expected ? u(GetParam().expected) : QString(23, QLatin1Char('0'));
    EXPECT_EQ(readClientId(program.path()), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Remote, ClientId,
    ::testing::Values(ClientIdCase{"none", QStringList{u("none")}, ""},
                      ClientIdCase{"capitalNone", QStringList{u("None")}, "None"},
                      ClientIdCase{"blankBeforeNone", QStringList{u(" none")}, " none"},
                      ClientIdCase{"emptyLine", QStringList{QString(), u("second")}, ""},
                      ClientIdCase{"blanksOnly", QStringList{u("   ")}, ""}, ClientIdCase{"noFile", std::nullopt, ""},
                      ClientIdCase{"emptyFile", QStringList{}, ""},
                      ClientIdCase{"keptUntrimmed", QStringList{u("县一中-机房2 "), u("x")}, "县一中-机房2 "}),
    CaseName());

struct KeyCase
{
    std::string name;
    int a;
    int b;
    const char *expected;
};

class SubmitKey : public ::testing::TestWithParam<KeyCase>
{};

TEST_P(SubmitKey, ClockAndSixDigits)
{
    // 2024-03-05 07:08:09 gives "20240305070809", and six digits follow.
    const QDateTime now(QDate(2024, 3, 5), QTime(7, 8, 9));
    const QString key = submitKey(now, GetParam().a, GetParam().b);
    EXPECT_EQ(key, u(GetParam().expected));
    EXPECT_EQ(key.size(), 20);
}

// 4 and 56 give "000456", as do 45 and 6. 9999 and 1234 keep the last six, "991234"; 123 and 4567
// keep "234567".
INSTANTIATE_TEST_SUITE_P(Remote, SubmitKey,
                         ::testing::Values(KeyCase{"short", 4, 56, "20240305070809000456"},
                                           KeyCase{"sameDigitsOtherSplit", 45, 6, "20240305070809000456"},
                                           KeyCase{"zeros", 0, 0, "20240305070809000000"},
                                           KeyCase{"longKeepsLastSix", 9999, 1234, "20240305070809991234"},
                                           KeyCase{"sevenDigits", 123, 4567, "20240305070809234567"}),
                         CaseName());

TEST(SubmitKeySource, DrawsAThenBFromTheInjectedSource)
{
    int drawn = 0;
    const KeySource source{[] { return QDateTime(QDate(2023, 12, 31), QTime(23, 59, 58)); },
                           [&drawn] { return ++drawn == 1 ? 12 : 345; }};
    EXPECT_EQ(submitKey(source), u("20231231235958012345"));
    const KeySource system = systemKeySource();
    // Fifty draws from the system source must all fall within 0 to 9999.
    for (int i = 0; i < 50; ++i) {
        const int n = system.draw();
        EXPECT_GE(n, 0);
        EXPECT_LE(n, 9999);
    }
}

// ---- reading in pieces ----

struct PieceCase
{
    std::string name;
    int length;
    // The sizes onPiece is told, in order.
    QList<qint64> pieces;
};

class Pieces : public ::testing::TestWithParam<PieceCase>
{};

TEST_P(Pieces, RemainderFirstThenFullPieces)
{
    TempFolder folder;
    QByteArray bytes(GetParam().length, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 7 + i / 251) & 0xff);
    const QString path = folder.write(u("doc.bin"), bytes);
    QList<qint64> pieces;
    // A 1 MiB cap lies above every case.
    const PieceRead read = readInPieces(path, 1 << 20, [&pieces](qint64 size) { pieces.append(size); });
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(pieces, GetParam().pieces);
    EXPECT_EQ(read.bytes, bytes);
    // Even the empty file must come back as a non-null array.
    EXPECT_FALSE(read.bytes.isNull());
}

// 70000 = 2 × 32768 + 4464; a file of exactly 32768 bytes still starts with a piece of 0.
INSTANTIATE_TEST_SUITE_P(Remote, Pieces,
                         ::testing::Values(PieceCase{"empty", 0, {0}}, PieceCase{"oneByte", 1, {1}},
                                           PieceCase{"exactlyOnePiece", 32768, {0, 32768}},
                                           PieceCase{"seventyThousand", 70000, {4464, 32768, 32768}}),
                         CaseName());

TEST(Pieces, AFileAboveTheCapIsNotRead)
{
    TempFolder folder;
    const QString path = folder.write(u("big.bin"), QByteArray(5000, 'x'));
    int pieces = 0;
    // One byte over the cap: nothing is read and onPiece is never called.
    const PieceRead read = readInPieces(path, 4999, [&pieces](qint64) { ++pieces; });
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(pieces, 0);
    // A cap equal to the length is allowed; a missing file fails.
    EXPECT_TRUE(readInPieces(path, 5000).ok);
    EXPECT_FALSE(readInPieces(folder.file(u("missing.bin")), 5000).ok);
}

// ---- what an upload sends ----

// A question laid out as the loader leaves it: script and scoring points in
// the data folder, the student's files in the answer folder.
struct QuestionFixture
{
    TempFolder root;
    QuestionTable table;

    // Question row 21 points at data/3201s.rar (script) and data/3201a.rar (scoring points), with
    // Answer as its folder and "A" as its points.
    QuestionFixture(const QStringList &script, const QString &kind = u("W"))
    {
        root.makeDir(u("Answer"));
        root.makeDir(u("data"));
        EXPECT_TRUE(platform::text::writeLines(root.file(u("data/3201s.rar")), script).ok);
        root.write(u("data/3201a.rar"), "1A:scoring points\r\n");
        table(21, Kind) = kind;
        table(21, Points) = u("A");
        table(21, Answer) = root.file(u("data/3201a.rar"));
        table(21, Given) = root.file(u("data/3201s.rar"));
        table(21, Folder) = root.file(u("Answer"));
    }
    // A fixed client and key; the cap defaults to 1 MiB.
    SubmissionBuild build(qint64 cap = 1 << 20) const
    {
        return buildSubmission(questionCells(table, 21), u("client"), u("20240305070809000456"), cap);
    }
};

TEST(Submission, CarriesTheRowsValuesAndFiles)
{
    QuestionFixture q({u("CF@abc.doc#office\\3201.odt"), u("  NEW报告.doc  ")});
    q.root.write(u("Answer/abc.doc"), "the work");
    q.root.write(u("Answer/报告.doc"), "the report");
    const SubmissionBuild build = q.build();
    ASSERT_EQ(build.status, SubmissionBuild::Status::Ready);
    const Submission &s = build.submission;
    EXPECT_EQ(s.clientId, u("client"));
    EXPECT_EQ(s.kind, u("W"));
    EXPECT_EQ(s.workName, u("abc.doc"));
    EXPECT_EQ(s.answerName, u("3201a.rar")); // never the local path
    // "A" stands for 10 points.
    EXPECT_EQ(s.points, 10);
    EXPECT_EQ(s.key, u("20240305070809000456"));
    EXPECT_EQ(s.workFile, QByteArray("the work"));
    EXPECT_EQ(s.secondName, u("报告.doc"));
    EXPECT_EQ(s.secondFile, std::optional<QByteArray>("the report"));
    EXPECT_EQ(s.answerFile, std::optional<QByteArray>("1A:scoring points\r\n"));
}

struct ScriptCase
{
    std::string name;
    QStringList script;
    bool ready;
    const char *workName;
    const char *secondName;
};

class SubmissionScript : public ::testing::TestWithParam<ScriptCase>
{};

TEST_P(SubmissionScript, NamesTheFilesOrStops)
{
    QuestionFixture q(GetParam().script);
    q.root.write(u("Answer/abc.doc"), "work");
    q.root.write(u("Answer/报告.doc"), "second");
    // A file outside Answer, for the cases whose names try to reach it with "..".
    q.root.write(u("secret.txt"), "not for the server");
    const SubmissionBuild build = q.build();
    ASSERT_EQ(build.status == SubmissionBuild::Status::Ready, GetParam().ready) << build.error.toStdString();
    if (!GetParam().ready) {
        EXPECT_EQ(build.status, SubmissionBuild::Status::Stopped);
        return;
    }
    EXPECT_EQ(build.submission.workName, u(GetParam().workName));
    EXPECT_EQ(build.submission.secondName, u(GetParam().secondName));
    // The second file is present exactly when its name is not "NONO".
    EXPECT_EQ(build.submission.secondFile.has_value(), build.submission.secondName != u("NONO"));
}

// With no "@", the text before "#" still names abc.doc. No "#", a "#" before "@", or an empty
// script stops the upload. A lower-case "new" is ignored, and a missing second file gives "NONO"
// but stays Ready. Names with "..", a backslash or an absolute path stop it.
INSTANTIATE_TEST_SUITE_P(
    Remote, SubmissionScript,
    ::testing::Values(ScriptCase{"oneLine", {u("CF@abc.doc#x")}, true, "abc.doc", "NONO"},
                      ScriptCase{"noAt", {u("abc.doc#x")}, true, "abc.doc", "NONO"},
                      ScriptCase{"noHash", {u("CF@abc.doc")}, false, "", ""},
                      ScriptCase{"hashBeforeAt", {u("CF#x@abc.doc")}, false, "", ""},
                      ScriptCase{"emptyScript", {}, false, "", ""},
                      ScriptCase{"secondFile", {u("CF@abc.doc#x"), u("NEW报告.doc")}, true, "abc.doc", "报告.doc"},
                      ScriptCase{"lowerCaseNew", {u("CF@abc.doc#x"), u("new报告.doc")}, true, "abc.doc", "NONO"},
                      ScriptCase{"secondMissing", {u("CF@abc.doc#x"), u("NEWgone.doc")}, true, "abc.doc", "NONO"},
                      ScriptCase{"workLeavesFolder", {u("CF@..\\secret.txt#x")}, false, "", ""},
                      ScriptCase{"workAbsolute", {u("CF@/etc/passwd#x")}, false, "", ""},
                      ScriptCase{"secondLeavesFolder", {u("CF@abc.doc#x"), u("NEW../secret.txt")}, false, "", ""}),
    CaseName());

TEST(Submission, AMissingWorkDocumentGoesAsAnEmptyOne)
{
    // Answer/abc.doc is never written.
    QuestionFixture q({u("CF@abc.doc#x")});
    const SubmissionBuild build = q.build();
    ASSERT_EQ(build.status, SubmissionBuild::Status::Ready);
    EXPECT_TRUE(build.submission.workFile.isEmpty());
    // Empty but not null.
    EXPECT_FALSE(build.submission.workFile.isNull()); // stored empty, not NULL
}

TEST(Submission, AFileAboveTheCapFailsTheUpload)
{
    QuestionFixture q({u("CF@abc.doc#x"), u("NEW报告.doc")});
    q.root.write(u("Answer/abc.doc"), "small");
    // The work document is small but the second file is one byte over the cap, so the whole build
    // fails with an error.
    q.root.write(u("Answer/报告.doc"), QByteArray(2000, 'x'));
    const SubmissionBuild build = q.build(1999);
    EXPECT_EQ(build.status, SubmissionBuild::Status::Failed);
    EXPECT_FALSE(build.error.isEmpty());
}

// ---- results in the windows' terms ----

struct ScoreCase
{
    std::string name;
    float score;
    const char *text;
};

class ScoreText : public ::testing::TestWithParam<ScoreCase>
{};

TEST_P(ScoreText, SevenDigitsNoTrailingZeros)
{
    EXPECT_EQ(scoreText(GetParam().score), u(GetParam().text));
}

// 7.8f and 0.1f are not exact in binary; printing seven significant digits without trailing zeros
// shows them as "7.8" and "0.1".
INSTANTIATE_TEST_SUITE_P(Remote, ScoreText,
                         ::testing::Values(ScoreCase{"whole", 20, "20"}, ScoreCase{"half", 18.5f, "18.5"},
                                           ScoreCase{"zero", 0, "0"}, ScoreCase{"tenth", 7.8f, "7.8"},
                                           ScoreCase{"smallFraction", 0.1f, "0.1"},
                                           ScoreCase{"quarter", 12.25f, "12.25"}, ScoreCase{"hundred", 100, "100"}),
                         CaseName());

TEST(ExamResult, ScoresTheRowAndNamesTheNextStep)
{
    QuestionTable table;
    table(21, Score) = u("3");
    // Pending and failed results leave the score "3" and name no step.
    EXPECT_EQ(applyExamResult(table, 21, PollResult::pending()).action, ExamStep::Action::None);
    EXPECT_EQ(applyExamResult(table, 21, PollResult::failed(u("x"))).action, ExamStep::Action::None);
    EXPECT_EQ(table(21, Score), u("3"));

    // A graded result writes Score and Detail and names the next question; at 23 the step is the
    // report.
    ExamStep step = applyExamResult(table, 21, PollResult::graded(18.5f, u("◎第2小题：字号不对")));
    EXPECT_EQ(step.action, ExamStep::Action::UploadNext);
    EXPECT_EQ(step.next, 22);
    EXPECT_EQ(table(21, Score), u("18.5"));
    EXPECT_EQ(table(21, Detail), u("◎第2小题：字号不对"));
    step = applyExamResult(table, 22, PollResult::graded(0, QString()));
    EXPECT_EQ(step.action, ExamStep::Action::UploadNext);
    EXPECT_EQ(step.next, 23);
    EXPECT_EQ(table(22, Score), u("0"));
    EXPECT_EQ(applyExamResult(table, 23, PollResult::graded(20, QString())).action, ExamStep::Action::Report);
    // Kind "P" keeps a remote score and "X" does not.
    EXPECT_TRUE(keepsRemoteScore(u("P")));
    EXPECT_FALSE(keepsRemoteScore(u("X")));
}

struct LetterCase
{
    std::string name;
    const char *old;
    double score;
    double points;
    const char *letter;
};

class RemoteLetter : public ::testing::TestWithParam<LetterCase>
{};

TEST_P(RemoteLetter, OnlyImproves)
{
    EXPECT_EQ(remoteResultLetter(u(GetParam().old), GetParam().score, GetParam().points), u(GetParam().letter));
}

// Full points give R from F or B; a part score raises F to B but never lowers R; 0 keeps F; a
// score above the points keeps the old letter.
INSTANTIATE_TEST_SUITE_P(
    Remote, RemoteLetter,
    ::testing::Values(LetterCase{"fullMarks", "F", 10, 10, "R"}, LetterCase{"fullMarksAfterB", "B", 10, 10, "R"},
                      LetterCase{"partFromF", "F", 5, 10, "B"}, LetterCase{"partKeepsR", "R", 5, 10, "R"},
                      LetterCase{"halfPoint", "F", 18.5, 20, "B"}, LetterCase{"zeroKeeps", "F", 0, 10, "F"},
                      LetterCase{"aboveFullKeeps", "F", 12, 10, "F"}),
    CaseName());

TEST(PracticeResult, ScoresTheRowAndStoresTheLetter)
{
    TempFolder program;
    QuestionTable table;
    UnitTable units;
    table(3, Points) = u("A");
    units(5, FileNo) = u("06");
    units(5, Results) = u("RFFF");
    // {5, 2} is unit row 5 and letter index 2 counted from 0, so "RFFF" becomes "RFBF".
    const PracticeStep step =
        applyPracticeResult(table, units, 3, {5, 2}, PollResult::graded(5, u("◎第1小题错误")), program.path());
    ASSERT_TRUE(step.applied);
    EXPECT_EQ(table(3, Score), u("5"));
    EXPECT_EQ(table(3, Detail), u("◎第1小题错误"));
    EXPECT_EQ(step.points, 10);
    EXPECT_EQ(step.letter, u("B"));
    EXPECT_EQ(units(5, Results), u("RFBF"));
    EXPECT_TRUE(step.letterSaved);
    // The letters are saved with CRLF to a file whose name ends in the unit's FileNo, "06".
    EXPECT_EQ(program.read(u("ksdata/288806.rar")), QByteArray("RFBF\r\n"));
    EXPECT_EQ(step.gradedBoxText, u("本题已完成远程评分，您本题得分为：5"));
    EXPECT_EQ(step.showMsgText, u("您得分为：5\r\n\r\n评分详情在题目要求下方，拉滚动条可见。"));

    // A result without a row changes nothing.
    EXPECT_FALSE(applyPracticeResult(table, units, 3, {5, 2}, PollResult::noRow(), program.path()).applied);
    EXPECT_EQ(units(5, Results), u("RFBF"));
}

// ---- the start and its boxes ----

TEST(RemoteStart, ExplanationThenOnlineCheck)
{
    // Yes on the first box gives up remote grading. Offline, a No brings a second box about the
    // missing network and still returns false. Online, a No returns true. Closing the box returns
    // false.
    ScriptedPrompt prompt;
    ScopedPrompt scoped(prompt);
    prompt.setAnswers({PromptAnswer::Yes});
    EXPECT_FALSE(confirmRemoteStart(true));
    ASSERT_EQ(prompt.asked.size(), 1);
    EXPECT_EQ(prompt.asked[0].title, u("远程服务器评分"));
    EXPECT_EQ(prompt.asked[0].icon, platform::prompt::Icon::Question);
    EXPECT_EQ(prompt.asked[0].buttons, platform::prompt::Buttons::YesNo);
    EXPECT_TRUE(prompt.asked[0].text.endsWith(u("\r\n\r\n您确定要放弃远程评价该试题吗？")));

    prompt.asked.clear();
    prompt.setAnswers({PromptAnswer::No, PromptAnswer::Ok});
    EXPECT_FALSE(confirmRemoteStart(false));
    ASSERT_EQ(prompt.asked.size(), 2);
    EXPECT_EQ(prompt.asked[1].text, u("没有联网，不能远程评分"));
    EXPECT_EQ(prompt.asked[1].icon, platform::prompt::Icon::None);

    prompt.asked.clear();
    prompt.setAnswers({PromptAnswer::No});
    EXPECT_TRUE(confirmRemoteStart(true));
    EXPECT_EQ(prompt.asked.size(), 1);

    prompt.asked.clear();
    prompt.setAnswers({PromptAnswer::Closed});
    EXPECT_FALSE(confirmRemoteStart(true)); // closing the box is no "No"
}

// ---- the poll state machine over a fake store ----

// A store whose calls can be held on their worker until the test lets them go.
struct FakeStore
{
    std::atomic<int> inserts{0};
    std::atomic<int> fetches{0};
    // While a hold is set, the worker's call blocks on release until the test lets it go; both
    // holds share the one semaphore.
    std::atomic<bool> holdFetch{false};
    std::atomic<bool> holdInsert{false};
    QSemaphore release;
    std::atomic<bool> insertOk{true};
    // What the next fetches answer.
    std::atomic<int> status{int(PollResult::Status::Pending)};
    // Not atomic; the tests set it before the tick that starts the fetch.
    float score = 7.5f;

    Backend backend()
    {
        return {[] { return RemoteConfig{}; },
                [this](const RemoteConfig &, const Submission &) {
                    ++inserts;
                    if (holdInsert)
                        release.acquire();
                    // A refused insert carries "refused" as its error.
                    return StoreOutcome{insertOk.load(), insertOk ? QString() : u("refused")};
                },
                [this](const RemoteConfig &, const QString &, const QString &) {
                    ++fetches;
                    if (holdFetch)
                        release.acquire();
                    const auto s = PollResult::Status(status.load());
                    if (s == PollResult::Status::Graded)
                        return PollResult::graded(score, u("◎detail"));
                    // Only Failed carries an error text; other statuses carry no score.
                    return PollResult{s, 0, {}, s == PollResult::Status::Failed ? u("no server") : QString()};
                }};
    }
};

class RemoteScoringFake : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An hour, so the timer never fires by itself during a test; polls come only from
        // pollTick.
        timer.setInterval(3600000); // the test ticks by hand
        scoring = std::make_unique<RemoteScoring>(
            timer, RemoteScoring::Setup{program.path(), store.backend(), keys(), nullptr, u("考试练习")});
        QObject::connect(scoring.get(), &RemoteScoring::polled,
                         [this](const PollResult &r) { polled.append(r.status); });
        QObject::connect(scoring.get(), &RemoteScoring::uploadFinished,
                         [this](RemoteScoring::UploadResult r) { uploads.append(r); });
        table(21, Kind) = u("W");
        table(21, Points) = u("A");
        // A W question whose script names abc.doc; the document is never written, so it is sent
        // empty.
        table(21, Given) = program.write(u("data/s.rar"), "CF@abc.doc#x\r\n");
        table(21, Answer) = program.write(u("data/a.rar"), "1A\r\n");
        table(21, Folder) = program.makeDir(u("Answer"));
    }
    void TearDown() override
    {
        // Lets any worker still held go, so no thread stays blocked on the semaphore when the
        // fixture is torn down.
        store.holdFetch = false;
        store.holdInsert = false;
        store.release.release(100);
    }
    static KeySource keys()
    {
        // Both draws give 7, so the key ends "000077" after "20240102030405".
        return {[] { return QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)); }, [] { return 7; }};
    }
    // Ticks until a query is running or n ticks have passed.
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            scoring->pollTick();
    }
    bool waitForPolls(qsizetype n)
    {
        // qWaitFor runs the event loop, so signals queued by workers arrive while it waits.
        return QTest::qWaitFor([&] { return polled.size() >= n; }, 5000);
    }
    bool uploadAndWait()
    {
        const qsizetype before = uploads.size();
        // upload returns at once; the result comes later through uploadFinished.
        EXPECT_EQ(scoring->upload(table, 21), RemoteScoring::UploadStart::Started);
        return QTest::qWaitFor([&] { return uploads.size() > before; }, 5000);
    }

    TempFolder program;
    QuestionTable table;
    FakeStore store;
    QTimer timer;
    ScriptedPrompt prompt;
    ScopedPrompt scoped{prompt};
    std::unique_ptr<RemoteScoring> scoring;
    QList<PollResult::Status> polled;
    QList<RemoteScoring::UploadResult> uploads;
};

TEST_F(RemoteScoringFake, FirstQueryOnTheFourthTickThenEveryTick)
{
    ASSERT_TRUE(uploadAndWait());
    ASSERT_EQ(uploads.last(), RemoteScoring::UploadResult::Stored);
    EXPECT_EQ(scoring->ticket().clientId, anonymousClientId());
    EXPECT_EQ(scoring->ticket().key, u("20240102030405000077"));
    scoring->startPolling();
    EXPECT_TRUE(timer.isActive());

    // The first three ticks only count, with no fetch.
    ticks(3);
    EXPECT_EQ(scoring->pollCount(), 3);
    EXPECT_FALSE(scoring->isQuerying());
    EXPECT_EQ(store.fetches, 0);
    // The fourth tick starts the first query, and each tick after it one more.
    ticks(1);
    ASSERT_TRUE(waitForPolls(1));
    EXPECT_EQ(store.fetches, 1);
    EXPECT_EQ(polled.last(), PollResult::Status::Pending);
    ticks(1);
    ASSERT_TRUE(waitForPolls(2));
    EXPECT_EQ(store.fetches, 2);
    EXPECT_TRUE(timer.isActive());

    // A failed query polls again without a box.
    store.status = int(PollResult::Status::Failed);
    ticks(1);
    ASSERT_TRUE(waitForPolls(3));
    EXPECT_TRUE(timer.isActive()); // a failed query polls again
    EXPECT_TRUE(prompt.asked.isEmpty());

    // A graded result stops the timer and resets the count to 0.
    store.status = int(PollResult::Status::Graded);
    ticks(1);
    ASSERT_TRUE(waitForPolls(4));
    EXPECT_EQ(polled.last(), PollResult::Status::Graded);
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(scoring->pollCount(), 0);
}

TEST_F(RemoteScoringFake, OneQueryInFlightAndTheCallerNeverWaits)
{
    ASSERT_TRUE(uploadAndWait());
    scoring->startPolling();
    store.holdFetch = true;
    // Four ticks start a fetch that the store holds.
    ticks(4);
    ASSERT_TRUE(QTest::qWaitFor([&] { return store.fetches == 1; }, 5000));
    EXPECT_TRUE(scoring->isQuerying());
    // No second query starts while one runs, and pollCount stays at 4.
    ticks(5); // the server is slow: these ticks only count
    // Handles pending events so that a wrongly started fetch would show in the count.
    QTest::qWait(0);
    EXPECT_EQ(store.fetches, 1);
    EXPECT_EQ(scoring->pollCount(), 4);
    store.release.release();
    ASSERT_TRUE(waitForPolls(1));
    EXPECT_FALSE(scoring->isQuerying());
    store.holdFetch = false;
    ticks(1);
    ASSERT_TRUE(waitForPolls(2));
    EXPECT_EQ(store.fetches, 2);
}

TEST_F(RemoteScoringFake, NoRowStopsBeforeItsBox)
{
    ASSERT_TRUE(uploadAndWait());
    scoring->startPolling();
    store.status = int(PollResult::Status::NoRow);
    bool stoppedAtBox = false;
    prompt.setDefaultAnswer(PromptAnswer::Ok);
    // Runs on polled and records whether the timer was already stopped when the result came.
    QObject::connect(scoring.get(), &RemoteScoring::polled, [&] { stoppedAtBox = !timer.isActive(); });
    ticks(4);
    ASSERT_TRUE(waitForPolls(1));
    EXPECT_EQ(polled.last(), PollResult::Status::NoRow);
    ASSERT_EQ(prompt.asked.size(), 1);
    // The NoRow box uses the fixture's title, has no icon and leaves the count at 0.
    EXPECT_EQ(prompt.asked[0].text, u("没有找到记录，可能上传失败！"));
    EXPECT_EQ(prompt.asked[0].title, u("考试练习"));
    EXPECT_EQ(prompt.asked[0].icon, platform::prompt::Icon::None);
    EXPECT_TRUE(stoppedAtBox);
    EXPECT_EQ(scoring->pollCount(), 0);
}

TEST_F(RemoteScoringFake, AResultOfAStoppedPollIsDropped)
{
    ASSERT_TRUE(uploadAndWait());
    scoring->startPolling();
    store.holdFetch = true;
    store.status = int(PollResult::Status::NoRow);
    ticks(4);
    ASSERT_TRUE(QTest::qWaitFor([&] { return store.fetches == 1; }, 5000));
    // Stopped while the held fetch runs: its late NoRow result emits nothing and shows no box.
    scoring->stopPolling();
    store.release.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !scoring->isQuerying(); }, 5000));
    EXPECT_TRUE(polled.isEmpty());
    EXPECT_TRUE(prompt.asked.isEmpty());
}

TEST_F(RemoteScoringFake, UploadRefusalsAndFailures)
{
    table(21, Kind) = u("X");
    // A kind the remote grader does not score is refused with a box and never inserted.
    EXPECT_EQ(scoring->upload(table, 21), RemoteScoring::UploadStart::NotOffice);
    ASSERT_EQ(prompt.asked.size(), 1);
    EXPECT_EQ(prompt.asked[0].text, u("非Office试题，请点击上面的“交卷评分”按钮进行评分。"));
    EXPECT_EQ(prompt.asked[0].title, u("该类型不用远程评分！"));
    EXPECT_EQ(store.inserts, 0);

    table(21, Kind) = u("E");
    store.holdInsert = true;
    // The insert is held, so the upload is still running: a second request is Busy.
    EXPECT_EQ(scoring->upload(table, 21), RemoteScoring::UploadStart::Started);
    EXPECT_TRUE(scoring->isUploading()); // back at once while the store works
    EXPECT_EQ(scoring->upload(table, 21), RemoteScoring::UploadStart::Busy);
    store.insertOk = false;
    store.release.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !uploads.isEmpty(); }, 5000));
    EXPECT_EQ(uploads.last(), RemoteScoring::UploadResult::Failed);
    EXPECT_EQ(store.inserts, 1);
    ASSERT_EQ(prompt.asked.size(), 2);
    // A failed insert shows its box and does not start polling.
    EXPECT_EQ(prompt.asked[1].text, u("上传失败，不能远程评分。"));
    EXPECT_FALSE(timer.isActive());

    store.holdInsert = false;
    // A script without "#" stops the next upload silently, before any insert.
    table(21, Given) = program.write(u("data/s.rar"), "CF@abc.doc\r\n"); // no "#"
    ASSERT_TRUE(uploadAndWait());
    EXPECT_EQ(uploads.last(), RemoteScoring::UploadResult::Stopped);
    EXPECT_EQ(store.inserts, 1);
    EXPECT_EQ(prompt.asked.size(), 2); // silent
}

// ---- what a server's kscore may hold ----

struct KscoreCase
{
    std::string name;
    QVariant kscore;
    PollResult::Status status;
};

class ServerScores : public ::testing::TestWithParam<KscoreCase>
{};

TEST_P(ServerScores, OnlyFiniteNumbersAreScores)
{
    const PollResult result = scoreResult(GetParam().kscore, u("◎d"));
    EXPECT_EQ(result.status, GetParam().status);
    if (result.status == PollResult::Status::Rejected) {
        // The student's text names the value the server gave.
        EXPECT_TRUE(result.error.contains(GetParam().kscore.toString())) << result.error.toStdString();
    }
}

// Numbers and numeric text are graded; -1 and no value are pending; any other text (empty
// included), both infinities, NaN, "inf" as text and 1e300, which no float holds, are rejected.
INSTANTIATE_TEST_SUITE_P(
    RemoteScores, ServerScores,
    ::testing::Values(
        KscoreCase{"Twenty", QVariant(20.0), PollResult::Status::Graded},
        KscoreCase{"Zero", QVariant(0.0), PollResult::Status::Graded},
        KscoreCase{"NumberAsText", QVariant(u("18.5")), PollResult::Status::Graded},
        KscoreCase{"NotGradedYet", QVariant(-1.0), PollResult::Status::Pending},
        KscoreCase{"NoValue", QVariant(), PollResult::Status::Pending},
        KscoreCase{"Text", QVariant(u("abc")), PollResult::Status::Rejected},
        KscoreCase{"EmptyText", QVariant(u("")), PollResult::Status::Rejected},
        KscoreCase{"Infinity", QVariant(std::numeric_limits<double>::infinity()), PollResult::Status::Rejected},
        KscoreCase{"MinusInfinity", QVariant(-std::numeric_limits<double>::infinity()), PollResult::Status::Rejected},
        KscoreCase{"NaN", QVariant(std::numeric_limits<double>::quiet_NaN()), PollResult::Status::Rejected},
        KscoreCase{"InfinityAsText", QVariant(u("inf")), PollResult::Status::Rejected},
        KscoreCase{"BeyondSinglePrecision", QVariant(1e300), PollResult::Status::Rejected}),
    [](const ::testing::TestParamInfo<KscoreCase> &info) { return info.param.name; });

struct RangeCase
{
    std::string name;
    float score;
    bool taken;
};

class ScoreWithinPoints : public RemoteScoringFake, public ::testing::WithParamInterface<RangeCase>
{};

// The question is worth FenZhi("A") points; more than that is a failed
// result with its box, and the exam's run goes no further.
TEST_P(ScoreWithinPoints, ElseAFailedResultWithItsBox)
{
    // The run starts by uploading row 21; its callbacks are left empty.
    ExamRemoteRun run(*scoring, table, {});
    ASSERT_TRUE(run.start());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !uploads.isEmpty(); }, 5000));
    store.status = int(PollResult::Status::Graded);
    store.score = GetParam().score;
    prompt.setDefaultAnswer(PromptAnswer::Ok);
    ticks(4);
    ASSERT_TRUE(waitForPolls(1));
    EXPECT_FALSE(timer.isActive());
    if (GetParam().taken) {
        EXPECT_EQ(polled.last(), PollResult::Status::Graded);
        EXPECT_EQ(table(21, Score), scoreText(GetParam().score));
        // The run moves on to 22; a rejected score leaves Score empty, keeps it at 21 and inserts
        // only once.
        EXPECT_EQ(run.SerPingNo(), 22);
        return;
    }
    EXPECT_EQ(polled.last(), PollResult::Status::Rejected);
    EXPECT_TRUE(table(21, Score).isEmpty());
    EXPECT_EQ(run.SerPingNo(), 21);
    ASSERT_EQ(prompt.asked.size(), 1);
    EXPECT_TRUE(prompt.asked[0].text.startsWith(u("远程评分失败，本题没有得到分数：")))
        << prompt.asked[0].text.toStdString();
    EXPECT_EQ(store.inserts, 1);
}

// 1e30 fits in a float but lies far above the question's points.
INSTANTIATE_TEST_SUITE_P(RemoteScores, ScoreWithinPoints,
                         ::testing::Values(RangeCase{"FullPoints", float(FenZhi(u("A"))), true},
                                           RangeCase{"Zero", 0.0f, true},
                                           RangeCase{"AbovePoints", float(FenZhi(u("A"))) + 5.0f, false},
                                           RangeCase{"Huge", 1e30f, false}),
                         [](const ::testing::TestParamInfo<RangeCase> &info) { return info.param.name; });

// ---- the exam's run over questions 21 to 23 ----

TEST_F(RemoteScoringFake, ExamRunGoesThroughTheThreeQuestionsToTheReport)
{
    // Rows 22 and 23 copy row 21's cells and then take kinds E and P.
    for (int q : {22, 23}) {
        for (int c : {int(Kind), int(Points), int(Answer), int(Given), int(Folder)})
            table(q, c) = table(21, c);
    }
    table(22, Kind) = u("E");
    table(23, Kind) = u("P");
    int waiting = 0;
    int reports = 0;
    int failed = 0;
    ExamRemoteRun run(*scoring, table, {[&] { ++waiting; }, [&] { ++failed; }, [&] { ++reports; }});
    store.status = int(PollResult::Status::Graded);
    ASSERT_TRUE(run.start());
    EXPECT_EQ(run.SerPingNo(), 21);
    for (int q = 21; q <= 23; ++q) {
        // waiting rises once per question, and polling is already running by then.
        ASSERT_TRUE(QTest::qWaitFor([&] { return waiting == q - 20; }, 5000)) << q;
        EXPECT_TRUE(timer.isActive());
        EXPECT_EQ(run.SerPingNo(), q);
        // Four ticks reach the first query, and the graded 7.5 fills the row.
        ticks(4);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !table(q, Score).isEmpty(); }, 5000)) << q;
        EXPECT_EQ(table(q, Score), u("7.5"));
        EXPECT_EQ(table(q, Detail), u("◎detail"));
    }
    // After 23 the report comes once, with three inserts and no failure.
    ASSERT_TRUE(QTest::qWaitFor([&] { return reports == 1; }, 5000));
    EXPECT_EQ(store.inserts, 3);
    EXPECT_EQ(failed, 0);
    EXPECT_FALSE(timer.isActive());
}

TEST_F(RemoteScoringFake, PracticeRunSetsYiPingOnEveryQueryAndRecordsTheLetter)
{
    UnitTable units;
    units(2, FileNo) = u("03");
    units(2, Results) = u("FF");
    int uploaded = 0;
    int queried = 0;
    QList<PracticeStep> steps;
    PracticeRemoteRun run(*scoring, table, units, {2, 1}, program.path(),
                          {[&] { ++uploaded; }, [&] { ++queried; }, [&](const PracticeStep &s) { steps.append(s); }});
    // Starting at row 21 uploads it and tells the student to wait, with the timer running.
    ASSERT_TRUE(run.start(21));
    ASSERT_TRUE(QTest::qWaitFor([&] { return uploaded == 1; }, 5000));
    ASSERT_EQ(prompt.asked.size(), 1);
    EXPECT_EQ(prompt.asked[0].text, u("已经上传至服务器，请耐心等待服务器阅卷！"));
    EXPECT_TRUE(timer.isActive());
    ticks(4);
    // The first query finds the result pending: queried counts it, but no step follows.
    ASSERT_TRUE(QTest::qWaitFor([&] { return queried == 1; }, 5000));
    EXPECT_TRUE(steps.isEmpty());
    store.status = int(PollResult::Status::Graded);
    store.score = 10;
    ticks(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return steps.size() == 1; }, 5000));
    EXPECT_EQ(queried, 2);
    EXPECT_EQ(prompt.asked.last().text, u("本题已完成远程评分，您本题得分为：10"));
    // 10 points of 10 give R; letter index 1 of unit row 2 turns "FF" into "FR", saved with CRLF
    // to the file ending in "03".
    EXPECT_EQ(steps[0].letter, u("R"));
    EXPECT_EQ(units(2, Results), u("FR"));
    EXPECT_EQ(program.read(u("ksdata/288803.rar")), QByteArray("FR\r\n"));
    EXPECT_FALSE(timer.isActive());
}

} // namespace
