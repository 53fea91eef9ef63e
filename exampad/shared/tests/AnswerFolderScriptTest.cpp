/*
 * Checks PrepareAnswerFolder, which reads a question's script in code page 936 and runs its MD, MF
 * and CF lines against the answer folder, or against the program folder when the folder field is
 * "$". ScriptFixture resets the global state, points ProgramFolder, DataPath and KsPath into one
 * temporary folder, and makes question 1 of kind W current. Each test writes a script and then
 * checks the report's scriptRead, linesRun and skipped together with the files left behind.
 * Further groups cover field parsing, redirects to another data file, the browser exam-state file,
 * stale sent mail, containment against climbing, absolute and linked paths, and which names a "$"
 * line may create.
 */
#include "exampad/shared/AnswerFolderScript.h"
#include "exampad/shared/GlobalState.h"
#include "platform/text/TextFile.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace exampad;

namespace {
QByteArray gbk(const char *utf8)
{
    // The Entry bytes and the expected file contents are compared in this encoding, as the scripts
    // themselves are written.
    return platform::text::encode(u(utf8));
}

// Every entry below `root` except the answer folder, with each file's bytes
// and each link's target, so a test sees any write outside the answer
// folder.
QMap<QString, QByteArray> snapshot(const QString &root, const QString &except)
{
    QMap<QString, QByteArray> entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The prefix test adds "/", so a sibling such as "answer2" is still recorded.
        if (path == except || path.startsWith(except + u("/")))
            continue;
        const QFileInfo info(path);
        // The link is tested first because isDir() follows a link. Without FollowSymlinks the
        // iterator does not descend into the link, so its target is recorded instead of its
        // contents.
        if (info.isSymLink()) {
            entries.insert(path, "link:" + platform::text::encode(info.symLinkTarget()));
        } else if (info.isDir()) {
            entries.insert(path, "dir");
        } else {
            QFile f(path);
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            entries.insert(path, f.readAll());
        }
    }
    return entries;
}

// The program folder with the programs' own files and a data folder, an
// answer folder beside it; scripts are written as a question's "04" file.
class ScriptFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // CurTi and ShiTi are global, so each test starts from a clean table and clears it again
        // in TearDown.
        resetGlobalState();
        ProgramFolder = dir.file(u("prog"));
        DataPath = dir.file(u("prog/exdata/"));
        KsPath = dir.file(u("answer"));
        CurTi = 1;
        ShiTi(1, Kind) = u("W");
        // The program files, ver.txt and ksdata/288891.rar are the installation's own names that
        // the "$" containment cases try to overwrite. exdata/ver.txt lets a CF with an empty name
        // pick up a source named like one of them.
        for (const char *name : {"prog/exampad", "prog/browsim", "prog/mailsim"})
            dir.write(u(name), "program");
        dir.write(u("prog/ver.txt"), "version");
        dir.write(u("prog/ksdata/288891.rar"), "answer folder setting");
        dir.write(u("prog/exdata/docs/a.odt"), "new");
        dir.write(u("prog/exdata/pages/index.htm"), "<html>");
        dir.write(u("prog/exdata/mail/from.eml"), "mail");
        dir.write(u("prog/exdata/mail/fjnr.rar"), "body");
        dir.write(u("prog/exdata/ver.txt"), "a data file named like the installation file");
        // outside/secret.txt is the target of every escape attempt, and the snapshot checks
        // confirm it never changes.
        dir.write(u("outside/secret.txt"), "secret");
    }
    void TearDown() override { resetGlobalState(); }

    QString answer() const { return dir.file(u("answer")); }

    // Writes the script in code page 936 with CR LF, "{root}" standing for
    // the temporary folder.
    QString writeScript(const std::vector<const char *> &lines, const char *name = "prog/exdata/320104.rar")
    {
        QStringList text;
        for (const char *line : lines)
            text.append(u(line).replace(u("{root}"), dir.path()));
        // Writing an empty file first creates the folders on the path, such as
        // prog/exdata/scripts, before writeLines fills the file.
        dir.write(u(name), {});
        EXPECT_TRUE(platform::text::writeLines(dir.file(u(name)), text).ok);
        return dir.file(u(name));
    }

    PrepareReport run(const std::vector<const char *> &lines)
    {
        // Runs the default script file against answer().
        return PrepareAnswerFolder(writeScript(lines), answer());
    }

    void link(const char *target, const char *linkName)
    {
        ASSERT_TRUE(QFile::link(dir.file(u(target)), dir.file(u(linkName)))) << linkName;
    }

    TempFolder dir;
};

// --- Cutting a line into its fields -------------------------------------

struct ParseCase
{
    const char *name;
    const char *line;
    const char *command;
    const char *folder;
    const char *fileName;
    const char *text;
};

class Parse : public ::testing::TestWithParam<ParseCase>
{};

TEST_P(Parse, CutsFields)
{
    const ParseCase &c = GetParam();
    const ScriptLine line = parseScriptLine(u(c.line));
    EXPECT_EQ(line.command, u(c.command));
    EXPECT_EQ(line.folder, u(c.folder));
    EXPECT_EQ(line.name, u(c.fileName));
    EXPECT_EQ(line.text, u(c.text));
}

// Without any '@', the folder is empty and the name is taken from the start of the line, so
// "MFnote#hi" names "MFnote". A '#' before the '@' stays in the folder ("MF#x@name#t" gives folder
// "#x"). A later '#' stays in the text, and a second '@' stays in the name ("a@b").
INSTANTIATE_TEST_SUITE_P(
    Cases, Parse,
    ::testing::Values(ParseCase{"allFields", "MFdoc\\sub@a.txt#x|y", "MF", "doc\\sub", "a.txt", "x|y"},
                      ParseCase{"programFolder", "CF$@from.eml#mail\\from.eml", "CF", "$", "from.eml",
                                "mail\\from.eml"},
                      ParseCase{"emptyName", "CF@#docs\\a.odt", "CF", "", "", "docs\\a.odt"},
                      ParseCase{"noHash", "MD@sub", "MD", "", "sub", ""},
                      ParseCase{"noAtNameFromStart", "MFnote#hi", "MF", "", "MFnote", "hi"},
                      ParseCase{"noAtNoHashWholeLine", "MDsub", "MD", "", "MDsub", ""},
                      ParseCase{"atFirst", "@a#b", "@a", "", "a", "b"},
                      ParseCase{"atSecond", "M@a#b", "M@", "", "a", "b"},
                      ParseCase{"hashBeforeAtBelongsToFolder", "MF#x@name#t", "MF", "#x", "name", "t"},
                      ParseCase{"onlyHashBeforeAt", "MF#x@name", "MF", "#x", "name", ""},
                      ParseCase{"laterHashInText", "MF@n#a#b", "MF", "", "n", "a#b"},
                      ParseCase{"secondAtInName", "MF@a@b#t", "MF", "", "a@b", "t"},
                      ParseCase{"chinese", "MF资料@说明.txt#第一行", "MF", "资料", "说明.txt", "第一行"}),
    CaseName());

// --- What the commands do -----------------------------------------------

struct Entry
{
    const char *path;  // below the temporary folder
    const char *bytes; // UTF-8, compared in code page 936; nullptr: absent; "<dir>": a folder
};

// linesRun counts lines that took effect. skipped lists the lines that were refused or failed. A
// stop line counts in neither.
struct CommandCase
{
    const char *name;
    std::vector<Entry> before;
    std::vector<const char *> script;
    std::vector<Entry> after;
    int linesRun;
    int skipped;
};

class Commands : public ScriptFixture, public ::testing::WithParamInterface<CommandCase>
{};

TEST_P(Commands, LeaveTheFolderAsTheScriptSays)
{
    const CommandCase &c = GetParam();
    for (const Entry &e : c.before) {
        // A "<dir>" entry is created as a folder. Every other entry is written in code page 936.
        if (QByteArray(e.bytes) == "<dir>")
            dir.makeDir(u(e.path));
        else
            dir.write(u(e.path), gbk(e.bytes));
    }

    const PrepareReport report = run(c.script);

    EXPECT_TRUE(report.scriptRead);
    EXPECT_EQ(report.linesRun, c.linesRun);
    EXPECT_EQ(report.skipped.size(), c.skipped) << report.skipped.join(u("\n")).toStdString();
    for (const Entry &e : c.after) {
        const QFileInfo info(dir.file(u(e.path)));
        if (!e.bytes)
            EXPECT_FALSE(info.exists()) << e.path;
        else if (QByteArray(e.bytes) == "<dir>")
            EXPECT_TRUE(info.isDir()) << e.path;
        else
            EXPECT_EQ(dir.read(u(e.path)), gbk(e.bytes)) << e.path;
    }
}

// MD makes one level only, so "MD@a\b" is skipped when a is missing. MF drops leading and trailing
// blanks of the line and keeps the inner ones, writes each '|' field as a CR LF line, and writes
// one empty line when there is no '#'. Folder and source names match in any case. A blank line, or
// four stars even when indented or followed by text, stops the run. "***" is not a stop line: it
// runs as an unknown command and is skipped. Lower-case commands are skipped too.
INSTANTIATE_TEST_SUITE_P(
    Cases, Commands,
    ::testing::Values(
        CommandCase{"mdCreatesFolders", {}, {"MD@sub", "MD@sub\\deep"}, {{"answer/sub/deep", "<dir>"}}, 2, 0},
        CommandCase{"mdOneLevelOnly", {}, {"MD@a\\b", "MD@c"}, {{"answer/a", nullptr}, {"answer/c", "<dir>"}}, 1, 1},
        CommandCase{"mdKeepsExistingFolder",
                    {{"answer/sub/keep.txt", "kept"}},
                    {"MD@sub"},
                    {{"answer/sub/keep.txt", "kept"}},
                    1,
                    0},
        CommandCase{"mfWritesLinesReplacingOlderFile",
                    {{"answer/doc/a.txt", "older text that is longer"}},
                    {"MFdoc@a.txt#x|y"},
                    {{"answer/doc/a.txt", "x\r\ny\r\n"}},
                    1,
                    0},
        CommandCase{
            "mfLosesTrailingSpacesKeepsInner", {}, {"  MF@a.txt#  x  y  "}, {{"answer/a.txt", "  x  y\r\n"}}, 1, 0},
        CommandCase{"mfWithoutHashWritesOneEmptyLine", {}, {"MF@empty.txt"}, {{"answer/empty.txt", "\r\n"}}, 1, 0},
        CommandCase{"mfEmptyLinesFromBars", {}, {"MF@a.txt#a||b|"}, {{"answer/a.txt", "a\r\n\r\nb\r\n\r\n"}}, 1, 0},
        CommandCase{"mfChineseInCodePage936",
                    {},
                    {"MD@资料", "MF资料@说明.txt#第一行|第二行"},
                    {{"answer/资料/说明.txt", "第一行\r\n第二行\r\n"}},
                    2,
                    0},
        CommandCase{"mfIntoMissingFolderSkipped",
                    {},
                    {"MFnope@a.txt#x", "MF@next.txt#ran"},
                    {{"answer/nope", nullptr}, {"answer/next.txt", "ran\r\n"}},
                    1,
                    1},
        CommandCase{"mfIntoAFolderMadeLaterFindsItInAnyCase",
                    {},
                    {"MFSub@a.txt#x", "MD@sub", "MFSub@a.txt#y", "MFSUB@A.TXT#z"},
                    {{"answer/Sub", nullptr}, {"answer/sub/a.txt", "z\r\n"}},
                    3,
                    1},
        CommandCase{"mfRewritesItsOwnFileWhole",
                    {},
                    {"MF@a.txt#first|second", "MF@a.txt#2", "MF@a.txt#3"},
                    {{"answer/a.txt", "3\r\n"}},
                    3,
                    0},
        CommandCase{"lineWithoutAtNamesFromItsStart",
                    {},
                    {"MFnote#hi", "MDsub"},
                    {{"answer/MFnote", "hi\r\n"}, {"answer/MDsub", "<dir>"}},
                    2,
                    0},
        CommandCase{
            "cfCopiesReplacing", {{"answer/a.odt", "old"}}, {"CF@a.odt#docs\\a.odt"}, {{"answer/a.odt", "new"}}, 1, 0},
        CommandCase{"cfEmptyNameKeepsSourceName",
                    {},
                    {"MD@web", "CFweb@#pages\\index.htm"},
                    {{"answer/web/index.htm", "<html>"}},
                    2,
                    0},
        CommandCase{"cfSourceFoundInAnyCase", {}, {"CF@a.odt#DOCS\\A.ODT"}, {{"answer/a.odt", "new"}}, 1, 0},
        CommandCase{"cfIntoMissingFolderSkippedNextRuns",
                    {},
                    {"CFnope@a.odt#docs\\a.odt", "MF@next.txt#ran"},
                    {{"answer/nope", nullptr}, {"answer/next.txt", "ran\r\n"}},
                    1,
                    1},
        CommandCase{"cfMissingSourceKeepsOlderFile",
                    {{"answer/a.odt", "old"}},
                    {"CF@a.odt#docs\\missing.odt", "MF@next.txt#ran"},
                    {{"answer/a.odt", "old"}, {"answer/next.txt", "ran\r\n"}},
                    1,
                    1},
        CommandCase{"cfOntoFolderSkipped",
                    {{"answer/a.odt", "<dir>"}},
                    {"CF@a.odt#docs\\a.odt"},
                    {{"answer/a.odt", "<dir>"}},
                    0,
                    1},
        CommandCase{"cfWithoutHashCopiesNothing", {}, {"CF@a.odt"}, {{"answer/a.odt", nullptr}}, 0, 1},
        CommandCase{"cfToProgramFolderReplaces",
                    {{"prog/from.eml", "old mail"}},
                    {"CF$@from.eml#mail\\from.eml"},
                    {{"prog/from.eml", "mail"}},
                    1,
                    0},
        CommandCase{"mfToProgramFolder", {}, {"MF$@note.txt#x"}, {{"prog/note.txt", "x\r\n"}}, 1, 0},
        CommandCase{"lowerCaseMdDoesNothing",
                    {},
                    {"md@sub", "Md@sub2", "MF@next.txt#ran"},
                    {{"answer/sub", nullptr}, {"answer/sub2", nullptr}, {"answer/next.txt", "ran\r\n"}},
                    1,
                    2},
        CommandCase{"unknownCommandDoesNothing", {}, {"XX@a#b"}, {{"answer/a", nullptr}}, 0, 1},
        CommandCase{
            "blankLineStops", {}, {"MD@one", "", "MD@two"}, {{"answer/one", "<dir>"}, {"answer/two", nullptr}}, 1, 0},
        CommandCase{"spacesOnlyLineStops",
                    {},
                    {"MD@one", "    ", "MD@two"},
                    {{"answer/one", "<dir>"}, {"answer/two", nullptr}},
                    1,
                    0},
        CommandCase{
            "starsStop", {}, {"MD@one", "****", "MD@two"}, {{"answer/one", "<dir>"}, {"answer/two", nullptr}}, 1, 0},
        CommandCase{"indentedStarsWithTextStop",
                    {},
                    {"MD@one", "  ****more", "MD@two"},
                    {{"answer/one", "<dir>"}, {"answer/two", nullptr}},
                    1,
                    0},
        CommandCase{"threeStarsDoNotStop",
                    {},
                    {"MD@one", "***", "MD@two"},
                    {{"answer/one", "<dir>"}, {"answer/two", "<dir>"}},
                    2,
                    1},
        CommandCase{"blankFirstLineRunsNothing", {}, {"", "MD@two"}, {{"answer/two", nullptr}}, 0, 0}),
    CaseName());

TEST_F(ScriptFixture, AnswerFolderCreatedOneLevelEvenWithoutScript)
{
    // Even without a readable script the answer folder is made. Under a missing parent nothing is
    // made, and the MF line is then skipped.
    const PrepareReport report = PrepareAnswerFolder(dir.file(u("prog/exdata/missing04.rar")), answer());
    EXPECT_FALSE(report.scriptRead);
    EXPECT_EQ(report.linesRun, 0);
    EXPECT_TRUE(QFileInfo(answer()).isDir());

    const QString deep = dir.file(u("nowhere/answer"));
    const PrepareReport deeper = PrepareAnswerFolder(writeScript({"MF@a.txt#x"}), deep);
    EXPECT_FALSE(QFileInfo::exists(dir.file(u("nowhere"))));
    EXPECT_EQ(deeper.linesRun, 0);
    EXPECT_EQ(deeper.skipped.size(), 1);
}

TEST_F(ScriptFixture, RunsTwiceWithTheSameResult)
{
    // The same script runs twice. The second run still runs all three lines, CF replaces a.odt,
    // and the student's own file in sub survives.
    const std::vector<const char *> script = {"MD@sub", "CFsub@a.odt#docs\\a.odt", "MFsub@n.txt#x"};
    EXPECT_EQ(run(script).skipped.size(), 0);
    dir.write(u("answer/sub/student.txt"), "work");
    const PrepareReport again = run(script);
    EXPECT_EQ(again.linesRun, 3);
    EXPECT_EQ(again.skipped.size(), 0);
    EXPECT_EQ(dir.read(u("answer/sub/student.txt")), QByteArray("work"));
    EXPECT_EQ(dir.read(u("answer/sub/a.odt")), QByteArray("new"));
}

// --- Redirect ------------------------------------------------------------

TEST_F(ScriptFixture, RedirectRunsTheDataFileFromItsFirstLine)
{
    // A first line starting with "\\" names a data file relative to DataPath, with backslashes and
    // surrounding blanks allowed. That file runs in place of the rest of the passed script. Here
    // it runs MF, MD@site and MD@after, and skips its own "\\again.rar" line, which gives 3 lines
    // run and 1 skipped.
    ShiTi(1, Kind) = u("N");
    writeScript({"MF@ietest.rar#site|start.htm|http://redirected.example/", "MD@site", "\\\\again.rar", "MD@after"},
                "prog/exdata/scripts/3601.rar");
    const QString passed = writeScript({"  \\\\scripts\\3601.rar  ", "MD@ignored"});

    const PrepareReport report = PrepareAnswerFolder(passed, answer());

    EXPECT_TRUE(QFileInfo(dir.file(u("answer/site"))).isDir());
    EXPECT_TRUE(QFileInfo(dir.file(u("answer/after"))).isDir()); // a second redirect is only a line
    EXPECT_FALSE(QFileInfo::exists(dir.file(u("answer/ignored"))));
    EXPECT_EQ(report.linesRun, 3);
    EXPECT_EQ(report.skipped.size(), 1);
    // The exam state comes from the redirected file's first line, not from the passed script.
    EXPECT_EQ(dir.read(u("prog/ietest.rar")),
              platform::text::encode(KsPath) + "/site/\r\nstart.htm\r\nhttp://redirected.example/\r\n");
}

struct RedirectCase
{
    const char *name;
    const char *line;
};

class RefusedRedirect : public ScriptFixture, public ::testing::WithParamInterface<RedirectCase>
{};

// Each refused redirect leaves the script unread: nothing runs, no folder appears, and no exam
// state is written, although the kind is N.
TEST_P(RefusedRedirect, RunsNothing)
{
    ShiTi(1, Kind) = u("N");
    writeScript({"MF@ietest.rar#web|index.htm|http://evil/", "MD@evil"}, "outside/evil.rar");
    link("outside", "prog/exdata/linkout");

    const PrepareReport report = PrepareAnswerFolder(writeScript({GetParam().line, "MD@ignored"}), answer());

    EXPECT_FALSE(report.scriptRead);
    EXPECT_EQ(report.linesRun, 0);
    EXPECT_FALSE(QFileInfo::exists(dir.file(u("answer/evil"))));
    EXPECT_FALSE(QFileInfo::exists(dir.file(u("answer/ignored"))));
    EXPECT_FALSE(QFileInfo::exists(dir.file(u("prog/ietest.rar"))));
}

// A redirect must stay inside DataPath without going through a link, and it must name an existing
// file. A bare "\\" names the data folder itself and is refused.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedRedirect,
                         ::testing::Values(RedirectCase{"parentFolders", "\\\\..\\..\\outside\\evil.rar"},
                                           RedirectCase{"absolute", "\\\\{root}/outside/evil.rar"},
                                           RedirectCase{"throughLink", "\\\\linkout\\evil.rar"},
                                           RedirectCase{"missingFile", "\\\\scripts\\none.rar"},
                                           RedirectCase{"dataFolderItself", "\\\\"}),
                         CaseName());

// --- Exam-state file for browsim ---------------------------------------

TEST_F(ScriptFixture, BrowserQuestionWritesBothExamStateFiles)
{
    ShiTi(1, Kind) = u("N");
    // With kind N, the first line feeds two files. prog/ietest.rar starts with KsPath and the
    // first field followed by "/", then holds one line per remaining field. The MF itself writes
    // answer/ietest.rar with the fields as given.
    const PrepareReport report =
        run({"MF@ietest.rar#web|首页.htm|http://www.example.edu/", "MD@web", "CFweb@#pages\\index.htm"});

    EXPECT_EQ(report.linesRun, 3);
    EXPECT_TRUE(report.examStateWritten);
    EXPECT_EQ(dir.read(u("prog/ietest.rar")),
              platform::text::encode(KsPath) + "/web/\r\n" + gbk("首页.htm") + "\r\nhttp://www.example.edu/\r\n");
    EXPECT_EQ(dir.read(u("answer/ietest.rar")), "web\r\n" + gbk("首页.htm") + "\r\nhttp://www.example.edu/\r\n");
}

// A link where browsim's start file belongs is never written through.
TEST_F(ScriptFixture, ExamStateNeverWrittenThroughALink)
{
    ShiTi(1, Kind) = u("N");
    // prog/ietest.rar is a link to the secret. The write is refused, examStateWritten stays false,
    // and both the link and the secret are unchanged.
    ASSERT_TRUE(QFile::link(dir.file(u("outside/secret.txt")), dir.file(u("prog/ietest.rar"))));

    const PrepareReport report = run({"MF@ietest.rar#web|index.htm|http://x/", "MD@web"});

    EXPECT_FALSE(report.examStateWritten);
    EXPECT_EQ(dir.read(u("outside/secret.txt")), QByteArray("secret"));
    EXPECT_TRUE(QFileInfo(dir.file(u("prog/ietest.rar"))).isSymLink());
}

struct ExamStateCase
{
    const char *name;
    const char *kind;
    const char *firstLine;
    const char *expected; // after "<KsPath>"; nullptr: the older file stays
};

class ExamState : public ScriptFixture, public ::testing::WithParamInterface<ExamStateCase>
{};

TEST_P(ExamState, WrittenOnlyForBrowserQuestions)
{
    const ExamStateCase &c = GetParam();
    ShiTi(1, Kind) = u(c.kind);
    // An older state written first shows, in the nullptr cases, that the file was left alone.
    dir.write(u("prog/ietest.rar"), "older state");

    run({c.firstLine});

    const QByteArray expected =
        c.expected ? platform::text::encode(KsPath) + QByteArray(c.expected) : QByteArray("older state");
    EXPECT_EQ(dir.read(u("prog/ietest.rar")), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExamState,
    ::testing::Values(ExamStateCase{"threeFields", "N", "MF@ietest.rar#web|index.htm|http://x/",
                                    "/web/\r\nindex.htm\r\nhttp://x/\r\n"},
                      ExamStateCase{"noBarOneLineNoTrailingSeparator", "N", "MF@ietest.rar#web", "/web\r\n"},
                      ExamStateCase{"prefixDroppedUnread", "N", "XXXXXXXXXXXXXXweb|a.htm", "/web/\r\na.htm\r\n"},
                      ExamStateCase{"backslashFolder", "N", "MF@ietest.rar#site\\web|a.htm|http://x/",
                                    "/site/web/\r\na.htm\r\nhttp://x/\r\n"},
                      ExamStateCase{"fourFieldsFourLines", "N", "MF@ietest.rar#w|a|b|c", "/w/\r\na\r\nb\r\nc\r\n"},
                      ExamStateCase{"pagesFolderParentRefused", "N", "MF@ietest.rar#..\\..|a.htm|http://x/", nullptr},
                      ExamStateCase{"pagesFolderAbsoluteRefused", "N", "MF@ietest.rar#/etc|a.htm|http://x/", nullptr},
                      ExamStateCase{"wordQuestionLeavesIt", "W", "MF@ietest.rar#web|index.htm|http://x/", nullptr},
                      ExamStateCase{"excelQuestionLeavesIt", "E", "MF@ietest.rar#web|index.htm|http://x/", nullptr},
                      ExamStateCase{"windowsQuestionLeavesIt", "X", "MF@ietest.rar#web|index.htm|http://x/", nullptr},
                      ExamStateCase{"kindLetterCaseSensitive", "n", "MF@ietest.rar#web|index.htm|http://x/", nullptr}),
    CaseName());

TEST_F(ScriptFixture, UnreadableBrowserScriptWritesNoExamState)
{
    ShiTi(1, Kind) = u("N");
    // A missing script and an empty script both leave prog/ietest.rar absent, so no state is
    // written without a first line.
    const PrepareReport missing = PrepareAnswerFolder(dir.file(u("prog/exdata/none04.rar")), answer());
    EXPECT_FALSE(missing.examStateWritten);
    EXPECT_FALSE(QFileInfo::exists(dir.file(u("prog/ietest.rar"))));

    dir.write(u("prog/exdata/empty04.rar"), {});
    const PrepareReport empty = PrepareAnswerFolder(dir.file(u("prog/exdata/empty04.rar")), answer());
    EXPECT_FALSE(empty.scriptRead);
    EXPECT_FALSE(QFileInfo::exists(dir.file(u("prog/ietest.rar"))));
}

TEST_F(ScriptFixture, BrowserScriptEndingAtOnceStillWritesExamState)
{
    ShiTi(1, Kind) = u("N");
    // The first line is remembered even when it is the one that stops.
    run({"****web|a.htm"});
    // "****web|a.htm" has 13 characters, shorter than the dropped prefix, so nothing of it remains
    // and the state is KsPath followed by "/".
    EXPECT_EQ(dir.read(u("prog/ietest.rar")), platform::text::encode(KsPath) + "/\r\n");
}

// --- Stale sent-mail record --------------------------------------------

struct MailCase
{
    const char *name;
    const char *kind;
    bool removed;
};

class StaleMail : public ScriptFixture, public ::testing::WithParamInterface<MailCase>
{};

TEST_P(StaleMail, RemovedOnlyForEmailQuestions)
{
    // Only the exact kind "O" deletes prog/local.eml and prog/fjnr.rar. Lower-case "o" keeps them.
    ShiTi(1, Kind) = u(GetParam().kind);
    dir.write(u("prog/local.eml"), "earlier student's mail");
    dir.write(u("prog/fjnr.rar"), "earlier body");

    run({"MD@sub"});

    EXPECT_EQ(QFileInfo::exists(dir.file(u("prog/local.eml"))), !GetParam().removed);
    EXPECT_EQ(QFileInfo::exists(dir.file(u("prog/fjnr.rar"))), !GetParam().removed);
}

INSTANTIATE_TEST_SUITE_P(Cases, StaleMail,
                         ::testing::Values(MailCase{"email", "O", true}, MailCase{"browser", "N", false},
                                           MailCase{"word", "W", false}, MailCase{"windows", "X", false},
                                           MailCase{"lowerCaseO", "o", false}),
                         CaseName());

TEST_F(ScriptFixture, StaleMailRemovedBeforeTheScriptRuns)
{
    ShiTi(1, Kind) = u("O");
    dir.write(u("prog/local.eml"), "earlier student's mail");
    dir.write(u("prog/fjnr.rar"), "earlier body");

    // The removal comes before the lines run, so the CF$ line that brings fjnr.rar back leaves it
    // holding the new body.
    run({"CF$@fjnr.rar#mail\\fjnr.rar"});

    EXPECT_FALSE(QFileInfo::exists(dir.file(u("prog/local.eml"))));
    EXPECT_EQ(dir.read(u("prog/fjnr.rar")), QByteArray("body"));
}

// The kind comes from ShiTi row CurTi. Row 2's O causes the removal even though row 1 is W.
TEST_F(ScriptFixture, KindReadFromTheCurrentRow)
{
    ShiTi(1, Kind) = u("W");
    ShiTi(2, Kind) = u("O");
    CurTi = 2;
    dir.write(u("prog/local.eml"), "earlier student's mail");
    run({"MD@sub"});
    EXPECT_FALSE(QFileInfo::exists(dir.file(u("prog/local.eml"))));

    CurTi = 500; // outside the table: no kind, nothing removed, nothing crashes
    dir.write(u("prog/local.eml"), "mail");
    run({"MD@sub"});
    EXPECT_TRUE(QFileInfo::exists(dir.file(u("prog/local.eml"))));
}

// --- Containment ---------------------------------------------------------

struct ContainCase
{
    const char *name;
    const char *line;
};

// answer/out and data's linkout lead to outside/, prog/victim to a file
// there; every case's line must be refused while the next line runs.
class Containment : public ScriptFixture, public ::testing::WithParamInterface<ContainCase>
{
protected:
    // The answer folder is made first so that the out link can be placed inside it.
    void SetUp() override
    {
        ScriptFixture::SetUp();
        dir.makeDir(u("answer"));
        link("outside", "answer/out");
        link("outside", "prog/exdata/linkout");
        link("outside/secret.txt", "prog/victim");
    }
};

TEST_P(Containment, RefusedLineSkippedNextLineRuns)
{
    const QString script = writeScript({GetParam().line, "MF@after.txt#ok"});
    // The snapshot is taken after the script is written, so the only change it can show is one
    // made by PrepareAnswerFolder.
    const QMap<QString, QByteArray> before = snapshot(dir.path(), answer());

    const PrepareReport report = PrepareAnswerFolder(script, answer());

    EXPECT_EQ(report.skipped.size(), 1);
    EXPECT_EQ(report.linesRun, 1);
    EXPECT_EQ(dir.read(u("answer/after.txt")), QByteArray("ok\r\n"));
    EXPECT_EQ(snapshot(dir.path(), answer()), before);
    const QStringList inAnswer =
        QDir(answer()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    // The answer folder may hold only after.txt and the out link itself. Nothing may be written
    // through out, even though out sits inside the answer folder.
    EXPECT_EQ(inAnswer, QStringList({u("after.txt"), u("out")}));
}

// The refused lines either climb with "..", name an absolute path (a leading "\" or a drive letter
// counts), or pass through a link in the answer or data folder. Others copy a source from outside
// DataPath. The "$" cases name a subfolder with either separator, climb, give an empty name, or
// hit an installation name in any case. "CF$@#ver.txt" takes prog/ver.txt as its name from the
// source. prog/victim is a link out.
INSTANTIATE_TEST_SUITE_P(
    Cases, Containment,
    ::testing::Values(
        ContainCase{"mdParentName", "MD@..\\evil"}, ContainCase{"mdParentField", "MD..@evil"},
        ContainCase{"mfClimbingName", "MF@sub\\..\\..\\evil.txt#x"},
        ContainCase{"mfAbsoluteName", "MF@{root}/evil.txt#x"}, ContainCase{"mfAbsoluteField", "MF{root}@evil.txt#x"},
        ContainCase{"mfBackslashAbsolute", "MF@\\evil.txt#x"}, ContainCase{"mfDriveLetter", "MF@C:\\evil.txt#x"},
        ContainCase{"mfLinkInField", "MFout@evil.txt#x"}, ContainCase{"mfLinkInName", "MF@out\\evil.txt#x"},
        ContainCase{"mfOntoLinkOut", "MF@out#x"}, ContainCase{"mdThroughLink", "MDout@evil"},
        ContainCase{"cfThroughLinkTarget", "CFout@evil.odt#docs\\a.odt"},
        ContainCase{"cfClimbingTarget", "CF@..\\evil.odt#docs\\a.odt"},
        ContainCase{"cfSourceClimbs", "CF@stolen.txt#..\\..\\outside\\secret.txt"},
        ContainCase{"cfSourceAbsolute", "CF@stolen.txt#{root}/outside/secret.txt"},
        ContainCase{"cfSourceThroughDataLink", "CF@stolen.txt#linkout\\secret.txt"},
        ContainCase{"cfSourceClimbsEmptyName", "CF@#..\\..\\outside\\secret.txt"},
        ContainCase{"programSubFolder", "MF$@ksdata\\288891.rar#x"},
        ContainCase{"programSubFolderSlash", "MF$@ksdata/288891.rar#x"},
        ContainCase{"programClimbs", "MF$@..\\evil.txt#x"}, ContainCase{"programDotDot", "MD$@.."},
        ContainCase{"programEmptyName", "MF$@#x"}, ContainCase{"programVerTxt", "MF$@ver.txt#x"},
        ContainCase{"programVerTxtOtherCase", "CF$@VER.TXT#docs\\a.odt"},
        ContainCase{"programExampad", "CF$@exampad#docs\\a.odt"}, ContainCase{"programBrowsim", "MF$@Browsim#x"},
        ContainCase{"programMailsim", "MF$@mailsim#x"}, ContainCase{"programKsdata", "MD$@KSDATA"},
        ContainCase{"programDataFolder", "CF$@ExData#docs\\a.odt"},
        ContainCase{"programOwnNameFromSource", "CF$@#ver.txt"}, ContainCase{"programLinkOut", "MF$@victim#x"}),
    CaseName());

// --- What a "$" line may make in the program folder -----------------------

struct ProgramNameCase
{
    const char *name;
    const char *line;
    const char *made; // below prog/
    bool accepted;
};

// Only the hand-over files and new plain data files: nothing the programs
// or Qt would read as settings or code, nothing the installation put there.
class ProgramFolderNames : public ScriptFixture, public ::testing::WithParamInterface<ProgramNameCase>
{
protected:
    void SetUp() override
    {
        ScriptFixture::SetUp();
        // qt.conf sits in the data folder so that a CF can try to copy it in. huodong.rar is an
        // attachment source that gets copied under another name.
        dir.write(u("prog/exdata/conf/qt.conf"), "[Paths]\nPlugins=exdata");
        dir.write(u("prog/exdata/mail/huodong.rar"), "attachment");
    }
};

TEST_P(ProgramFolderNames, OnlyHandOverAndPlainDataFiles)
{
    const ProgramNameCase &c = GetParam();
    const QString target = dir.file(u("prog/") + u(c.made));
    const QString script = writeScript({c.line, "MF@after.txt#ok"});
    const QMap<QString, QByteArray> before = snapshot(dir.path(), answer());

    const PrepareReport report = PrepareAnswerFolder(script, answer());

    // An accepted name runs both lines. A refused one skips one line, leaves everything outside
    // the answer folder as it was, and still lets the next line run.
    EXPECT_EQ(report.linesRun, c.accepted ? 2 : 1);
    EXPECT_EQ(report.skipped.size(), c.accepted ? 0 : 1) << report.skipped.join(u("\n")).toStdString();
    EXPECT_EQ(QFileInfo::exists(target), c.accepted);
    if (!c.accepted) {
        EXPECT_EQ(snapshot(dir.path(), answer()), before) << "nothing beside the programs changed";
    }
    EXPECT_EQ(dir.read(u("answer/after.txt")), QByteArray("ok\r\n")) << "the next line still runs";
}

// Refused: qt.conf in any case and however it is named, .ini, .json and .desktop files, shared
// libraries including versioned ones, hidden names including the answer-folder marker, the listed
// names the programs use, and every MD$. Accepted: the mail and browser hand-over files, an
// attachment under a new name, and a plain data file.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramFolderNames,
    ::testing::Values(
        ProgramNameCase{"qtSettingsWritten", "MF$@qt.conf#[Paths]|Prefix=/tmp", "qt.conf", false},
        ProgramNameCase{"qtSettingsCopied", "CF$@qt.conf#conf\\qt.conf", "qt.conf", false},
        ProgramNameCase{"qtSettingsNamedBySource", "CF$@#conf\\qt.conf", "qt.conf", false},
        ProgramNameCase{"settingsInCapitals", "MF$@QT.CONF#x", "QT.CONF", false},
        ProgramNameCase{"iniFile", "MF$@exampad.ini#x", "exampad.ini", false},
        ProgramNameCase{"jsonFile", "MF$@registry.json#{}", "registry.json", false},
        ProgramNameCase{"sharedLibrary", "CF$@libqxcb.so#docs\\a.odt", "libqxcb.so", false},
        ProgramNameCase{"versionedLibrary", "CF$@libQt6Core.so.6#docs\\a.odt", "libQt6Core.so.6", false},
        ProgramNameCase{"desktopEntry", "MF$@exampad.desktop#[Desktop Entry]", "exampad.desktop", false},
        ProgramNameCase{"hiddenName", "MF$@.profile#x", ".profile", false},
        ProgramNameCase{"answerFolderMarker", "MF$@.exampad-answer#x", ".exampad-answer", false},
        ProgramNameCase{"userManual", "CF$@模拟考试系统说明.doc#docs\\a.odt", "模拟考试系统说明.doc", false},
        ProgramNameCase{"picturePrefixFile", "MF$@iepath.txt#/tmp/", "iepath.txt", false},
        ProgramNameCase{"browserIcon", "CF$@Browser.ico#docs\\a.odt", "Browser.ico", false},
        ProgramNameCase{"mailPicturesName", "MF$@servdata#x", "servdata", false},
        ProgramNameCase{"tableScriptsName", "MF$@sql#x", "sql", false},
        ProgramNameCase{"instanceLockName", "MF$@exampad.lock#x", "exampad.lock", false},
        ProgramNameCase{"anyFolder", "MD$@platforms", "platforms", false},
        ProgramNameCase{"receivedMail", "CF$@from.eml#mail\\from.eml", "from.eml", true},
        ProgramNameCase{"attachmentOfTheMail", "CF$@活动安排.txt#mail\\huodong.rar", "活动安排.txt", true},
        ProgramNameCase{"sentMail", "MF$@local.eml#x", "local.eml", true},
        ProgramNameCase{"sentMailBody", "CF$@fjnr.rar#mail\\fjnr.rar", "fjnr.rar", true},
        ProgramNameCase{"browserExamState", "MF$@ietest.rar#x", "ietest.rar", true},
        ProgramNameCase{"plainDataFile", "MF$@note.txt#x", "note.txt", true}),
    CaseName());

TEST_F(ScriptFixture, NothingMadeBesideTheProgramsIsExecutable)
{
    const QFile::Permissions execute = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther | QFile::ExeUser;
    const QString replaced = dir.write(u("prog/run.txt"), "#!/bin/sh");
    // run.txt already exists with every execute bit set, and so does the source tool.rar.
    ASSERT_TRUE(QFile::setPermissions(replaced, QFile::permissions(replaced) | execute));
    const QString source = dir.write(u("prog/exdata/tool.rar"), "#!/bin/sh");
    ASSERT_TRUE(QFile::setPermissions(source, QFile::permissions(source) | execute));

    // MF$ rewrites run.txt and CF$ copies tool.rar to tool.txt. Afterwards neither file may keep
    // an execute bit.
    const PrepareReport report = run({"MF$@run.txt#echo", "CF$@tool.txt#tool.rar"});

    EXPECT_EQ(report.linesRun, 2) << report.skipped.join(u("\n")).toStdString();
    EXPECT_EQ(dir.read(u("prog/run.txt")), QByteArray("echo\r\n"));
    EXPECT_EQ(QFile::permissions(replaced) & execute, QFile::Permissions());
    EXPECT_EQ(QFile::permissions(dir.file(u("prog/tool.txt"))) & execute, QFile::Permissions());
}

// A folder listed once per script still sees what the script made in it,
// under any spelling.
TEST_F(ScriptFixture, NamesMadeEarlierAreFoundInAnyCase)
{
    dir.makeDir(u("answer"));
    // "Sub" is made once. After that "sub" and "SUB" reach it, "B.TXT" rewrites b.txt, and "A.TXT"
    // rewrites a.txt. Each entry keeps the spelling it was first made with, so the folder lists
    // only Sub and a.txt, and b.txt ends with 3 and a.txt with 4.
    const PrepareReport report = run({"MF@a.txt#1", "MD@Sub", "MFsub@b.txt#2", "MFSUB@B.TXT#3", "MF@A.TXT#4"});
    EXPECT_EQ(report.linesRun, 5) << report.skipped.join(u("\n")).toStdString();
    EXPECT_EQ(QDir(answer()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
              QStringList({u("Sub"), u("a.txt")}));
    EXPECT_EQ(dir.read(u("answer/a.txt")), QByteArray("4\r\n"));
    EXPECT_EQ(QDir(answer() + u("/Sub")).entryList(QDir::Files), QStringList({u("b.txt")}));
    EXPECT_EQ(dir.read(u("answer/Sub/b.txt")), QByteArray("3\r\n"));
}

} // namespace
