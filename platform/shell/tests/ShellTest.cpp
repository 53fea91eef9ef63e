/*
 * Tests the open and start policies through a RecordingLauncher, so every check runs without a
 * desktop. It also tests OpenerLauncher against small shell scripts run as the opener program. The
 * parameterized suites list accepted and refused links, local paths and program names, and each
 * asserts both the result and whether anything reached the launcher. Asynchronous cases wait in
 * outcomeOf, which pumps the event loop until done fires. The last test runs the system xdg-open
 * in an emptied environment and then restores every variable it touched.
 */
#include "platform/shell/Shell.h"
#include "testing/RecordingLauncher.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

using namespace platform::shell;

namespace {
// Readable by everyone and executable by nobody, the baseline for documents; tests add execute
// bits on top of it.
constexpr QFile::Permissions ReadWrite = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;

// Returns the path so that it can wrap dir.write in one expression; a failed permission change
// fails the test but still returns the path.
QString withPermissions(const QString &path, QFile::Permissions permissions)
{
    EXPECT_TRUE(QFile::setPermissions(path, permissions)) << path.toStdString();
    return path;
}

// Writes a minimal script and makes it executable by owner, group and others.
QString executable(const TempFolder &dir, const QString &relative)
{
    return withPermissions(dir.write(relative, "#!/bin/sh\n"),
                           ReadWrite | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
}

// Every test records instead of opening anything real.
class ShellTest : public ::testing::Test
{
protected:
    RecordingLauncher recorder;
    // Declared after recorder, so the recorder is built first and outlives the ScopedLauncher that
    // installs it.
    ScopedLauncher scope{recorder};
};
} // namespace

struct LinkCase
{
    const char *name;
    const char *link;
    const char *opened; // nullptr: refused
};

void PrintTo(const LinkCase &c, std::ostream *os)
{
    *os << c.name;
}

class OpenLink : public ShellTest, public ::testing::WithParamInterface<LinkCase>
{};

TEST_P(OpenLink, OnlyWebLinksWithAHost)
{
    const LinkCase &c = GetParam();
    // A case is accepted exactly when it names an expected URL.
    EXPECT_EQ(openLink(u(c.link)), c.opened != nullptr);
    if (c.opened) {
        ASSERT_EQ(recorder.opened.size(), 1);
        // The comparison uses the URL after QUrl normalisation, so the scheme and host come back
        // lower-case while the path keeps its case.
        EXPECT_EQ(recorder.opened.constFirst().toString(), u(c.opened));
    } else {
        EXPECT_TRUE(recorder.opened.isEmpty());
    }
}

// bareHostName has no scheme and httpWithoutSlashes has no host, so both are refused even though
// they look like web links; the javascript cases are refused whatever their case.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpenLink,
    ::testing::Values(LinkCase{"http", "http://example.com/a?b=1", "http://example.com/a?b=1"},
                      LinkCase{"upperCaseHttps", "HTTPS://Example.COM/Path", "https://example.com/Path"},
                      LinkCase{"surroundingBlanks", "  https://example.com/x \r\n", "https://example.com/x"},
                      LinkCase{"ftp", "ftp://example.com/f", nullptr},
                      LinkCase{"fileUrl", "file:///etc/passwd", nullptr},
                      LinkCase{"javascript", "javascript:alert(1)", nullptr},
                      LinkCase{"javascriptMixedCase", "JavaScript:alert(1)", nullptr},
                      LinkCase{"mailto", "mailto:x@y", nullptr}, LinkCase{"localPath", "/usr/bin/xterm", nullptr},
                      LinkCase{"bareHostName", "example.com", nullptr}, LinkCase{"empty", "", nullptr},
                      LinkCase{"httpWithoutHost", "http://", nullptr},
                      LinkCase{"httpWithoutSlashes", "http:example.com", nullptr}),
    CaseName());

TEST_F(ShellTest, LauncherFailureIsReported)
{
    // With the recorder answering false, openLink reports failure, while the attempt is still
    // recorded once.
    recorder.setResult(false);
    EXPECT_FALSE(openLink(u("https://example.com/")));
    EXPECT_EQ(recorder.opened.size(), 1);
}

// Why nothing opened, so a caller can tell the user the right thing.
TEST_F(ShellTest, OutcomeSaysWhyNothingOpened)
{
    TempFolder dir;
    const QString document = dir.write(u("a.doc"), "doc");
    const QString program = dir.write(u("run.sh"), "#!/bin/sh\n");
    // Owner execute alone is enough to have this script refused.
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    EXPECT_EQ(openLinkChecked(u("https://example.com/")), Opening::Opened);
    EXPECT_EQ(openLinkChecked(u("file:///etc/passwd")), Opening::Refused);
    EXPECT_EQ(openLocalChecked(document), Opening::Opened);
    EXPECT_EQ(openLocalChecked(dir.file(u("gone.doc"))), Opening::Missing);
    // A bare relative name is refused before any lookup, so it is Refused, not Missing.
    EXPECT_EQ(openLocalChecked(u("a.doc")), Opening::Refused);
    EXPECT_EQ(openLocalChecked(program), Opening::Refused);
    recorder.setResult(false);
    EXPECT_EQ(openLinkChecked(u("https://example.com/")), Opening::NoProgram);
    EXPECT_EQ(openLocalChecked(document), Opening::NoProgram);
    // Only the two Opened and the two NoProgram attempts reached the launcher; the refused and
    // missing ones did not.
    EXPECT_EQ(recorder.opened.size(), 4);
}

TEST(ShellSeam, UninstallRestoresTheBuiltInLauncher)
{
    // The built-in launcher is a single static object, so its address can be compared after
    // uninstalling.
    Launcher *builtIn = &launcher();
    RecordingLauncher recorder;
    install(&recorder);
    EXPECT_EQ(&launcher(), &recorder);
    install(nullptr);
    EXPECT_EQ(&launcher(), builtIn);
}

struct LocalCase
{
    const char *name;
    // Builds the target inside the case's own temporary folder and returns its path.
    std::function<QString(const TempFolder &)> make;
    bool opened;
};

void PrintTo(const LocalCase &c, std::ostream *os)
{
    *os << c.name;
}

class OpenLocal : public ShellTest, public ::testing::WithParamInterface<LocalCase>
{};

TEST_P(OpenLocal, OnlyExistingNonRunnableDocumentsAndFolders)
{
    TempFolder dir;
    const QString path = GetParam().make(dir);
    EXPECT_EQ(openLocal(path), GetParam().opened);
    if (GetParam().opened)
        EXPECT_EQ(recorder.opened, QList<QUrl>{QUrl::fromLocalFile(path)});
    else
        EXPECT_TRUE(recorder.opened.isEmpty());
}

// Non-ASCII names check that paths pass through unchanged; /dev/null is refused because it is not
// a regular file.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpenLocal,
    ::testing::Values(
        LocalCase{"existingFolder", [](const TempFolder &d) { return d.makeDir(u("素材")); }, true},
        LocalCase{"textFile",
                  [](const TempFolder &d) { return withPermissions(d.write(u("说明.txt"), "a\r\n"), ReadWrite); },
                  true},
        LocalCase{"ownerExecutable",
                  [](const TempFolder &d) {
                      // Owner execute alone refuses a file, whatever its name says.
                      return withPermissions(d.write(u("run.txt"), "x"), ReadWrite | QFile::ExeOwner);
                  },
                  false},
        LocalCase{"executableForOthersOnly",
                  [](const TempFolder &d) {
                      // An execute bit for others only is still refused.
                      return withPermissions(d.write(u("other.txt"), "x"), ReadWrite | QFile::ExeOther);
                  },
                  false},
        LocalCase{"desktopEntry",
                  [](const TempFolder &d) { return withPermissions(d.write(u("a.desktop"), "x"), ReadWrite); }, false},
        LocalCase{"desktopEntryUpperCase",
                  [](const TempFolder &d) { return withPermissions(d.write(u("A.DESKTOP"), "x"), ReadWrite); }, false},
        LocalCase{"linkToDesktopEntry",
                  [](const TempFolder &d) {
                      const QString target = withPermissions(d.write(u("a.desktop"), "x"), ReadWrite);
                      EXPECT_TRUE(QFile::link(target, d.file(u("readme.txt"))));
                      // The link has a harmless name; only the check on its canonical path finds
                      // the .desktop target.
                      return d.file(u("readme.txt"));
                  },
                  false},
        LocalCase{"missingFile", [](const TempFolder &d) { return d.file(u("none.txt")); }, false},
        LocalCase{"relativePathOfExistingFile",
                  [](const TempFolder &d) {
                      // The file exists but is given as a relative path, which is refused before
                      // it is looked at.
                      return QDir::current().relativeFilePath(withPermissions(d.write(u("r.txt"), "x"), ReadWrite));
                  },
                  false},
        LocalCase{"device", [](const TempFolder &) { return u("/dev/null"); }, false},
        LocalCase{"empty", [](const TempFolder &) { return QString(); }, false}),
    CaseName());

// Layout: <root>/x and, in the program folder <root>/prog, browsim,
// readme (not executable), mailsim (a folder), sub/x and a\b; all but readme
// executable.
class StartProgram : public ShellTest
{
protected:
    void SetUp() override
    {
        executable(dir, u("x"));
        executable(dir, u("prog/browsim"));
        withPermissions(dir.write(u("prog/readme"), "text"), ReadWrite);
        dir.makeDir(u("prog/mailsim"));
        executable(dir, u("prog/sub/x"));
        // A name containing a backslash, which a POSIX file name may hold, to test the backslash
        // rule.
        executable(dir, u("prog/a\\b"));
    }

    TempFolder dir;
};

TEST_F(StartProgram, StartsFromTheProgramFolder)
{
    const QString folder = dir.file(u("prog"));
    ASSERT_TRUE(startProgram(folder, u("browsim")));
    // A trailing slash on the folder gives the same Start, because the folder is cleaned.
    ASSERT_TRUE(startProgram(folder + u("/"), u("browsim")));
    const RecordingLauncher::Start expected{folder + u("/browsim"), {}, folder};
    EXPECT_EQ(recorder.started, (QList<RecordingLauncher::Start>{expected, expected}));
}

TEST_F(StartProgram, LauncherFailureIsReported)
{
    recorder.setResult(false);
    EXPECT_FALSE(startProgram(dir.file(u("prog")), u("browsim")));
    EXPECT_EQ(recorder.started.size(), 1);
}

struct RefusedStart
{
    const char *name;
    const char *folder; // inside the temporary folder; "" for a relative folder
    const char *program;
};

void PrintTo(const RefusedStart &c, std::ostream *os)
{
    *os << c.name;
}

class StartProgramRefused : public StartProgram, public ::testing::WithParamInterface<RefusedStart>
{};

TEST_P(StartProgramRefused, NothingStarts)
{
    const RefusedStart &c = GetParam();
    // An empty folder entry means the program folder given relative to the current folder.
    const QString folder = *c.folder ? dir.file(u(c.folder)) : QDir::current().relativeFilePath(dir.file(u("prog")));
    EXPECT_FALSE(startProgram(folder, u(c.program)));
    EXPECT_TRUE(recorder.started.isEmpty());
}

// parentOfExistingProgram, subFolderPath and backslashPath name real executables, so they fail on
// the name rule alone.
INSTANTIATE_TEST_SUITE_P(Cases, StartProgramRefused,
                         ::testing::Values(RefusedStart{"missing", "prog", "mailsim.bin"},
                                           RefusedStart{"notExecutable", "prog", "readme"},
                                           RefusedStart{"folderNotFile", "prog", "mailsim"},
                                           RefusedStart{"parentOfExistingProgram", "prog", "../x"},
                                           RefusedStart{"subFolderPath", "prog", "sub/x"},
                                           RefusedStart{"backslashPath", "prog", "a\\b"},
                                           RefusedStart{"dotDot", "prog", ".."}, RefusedStart{"emptyName", "prog", ""},
                                           RefusedStart{"relativeFolder", "", "browsim"}),
                         CaseName());

// ---- the opener's exit status ----

namespace {
// A stand-in for the desktop's opener: a script that exits with `status`
// and leaves the target it was given in a file beside it.
QString openerExiting(const TempFolder &dir, int status)
{
    // The script writes its first argument verbatim to a file named target beside itself, then
    // exits with the given status.
    const QString script =
        QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/target\"\nexit %1\n").arg(status);
    return withPermissions(dir.write(u("opener"), script.toUtf8()),
                           ReadWrite | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
}

// Waits for the outcome while the caller's events run.
std::optional<Opening> outcomeOf(const std::function<void(OpeningDone)> &open)
{
    std::optional<Opening> outcome;
    bool toldBeforeReturn = false;
    bool returned = false;
    open([&](Opening o) {
        outcome = o;
        // Records whether done ran before open returned, that is, synchronously.
        toldBeforeReturn = !returned;
    });
    returned = true;
    QElapsedTimer clock;
    clock.start();
    while (!outcome && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    // A synchronous answer is expected for Refused or Missing, but never for Opened, which needs
    // the process to end first.
    EXPECT_FALSE(toldBeforeReturn && outcome == Opening::Opened) << "an opening is told only once the opener ended";
    return outcome;
}
} // namespace

struct ExitCase
{
    const char *name;
    int status;
    Opening outcome;
};

class OpenerExit : public ::testing::TestWithParam<ExitCase>
{};

TEST_P(OpenerExit, SaysWhatCameOfTheOpening)
{
    TempFolder dir;
    // Each case gets its own folder, so the target file from one case cannot leak into another.
    OpenerLauncher opener(openerExiting(dir, GetParam().status));
    ScopedLauncher scope(opener);
    const QString document = withPermissions(dir.write(u("作业 1.doc"), "x"), ReadWrite);
    EXPECT_EQ(outcomeOf([&](OpeningDone done) { openLocalThen(document, done); }), GetParam().outcome);
    // The non-ASCII name containing a space reaches the opener as one plain path argument.
    EXPECT_EQ(QString::fromUtf8(dir.read(u("target"))), document) << "the opener gets the path as it is";
    EXPECT_EQ(outcomeOf([&](OpeningDone done) { openLinkThen(u("https://example.com/a b"), done); }),
              GetParam().outcome);
    // The link is sent fully encoded, with the space becoming %20.
    EXPECT_EQ(dir.read(u("target")), QByteArray("https://example.com/a%20b"));
}

// Statuses 1 and 9 are not in the table and map to Failed.
INSTANTIATE_TEST_SUITE_P(
    Shell, OpenerExit,
    ::testing::Values(ExitCase{"Opened", 0, Opening::Opened}, ExitCase{"SyntaxError", 1, Opening::Failed},
                      ExitCase{"FileMissing", 2, Opening::Missing}, ExitCase{"NoProgramSet", 3, Opening::NoProgram},
                      ExitCase{"OpeningFailed", 4, Opening::Failed}, ExitCase{"Other", 9, Opening::Failed}),
    [](const ::testing::TestParamInfo<ExitCase> &info) { return std::string(info.param.name); });

TEST(OpenerLauncher, NoOpenerInstalledIsNoProgram)
{
    TempFolder dir;
    // The opener path does not exist, so QProcess fails to start and errorOccurred reports
    // NoProgram.
    OpenerLauncher opener(dir.file(u("no-such-opener")));
    ScopedLauncher scope(opener);
    const QString document = withPermissions(dir.write(u("a.doc"), "x"), ReadWrite);
    EXPECT_EQ(outcomeOf([&](OpeningDone done) { openLocalThen(document, done); }), Opening::NoProgram);
}

TEST(OpenerLauncher, RefusedAndMissingTargetsAreToldWithoutTheOpener)
{
    TempFolder dir;
    OpenerLauncher opener(openerExiting(dir, 0));
    ScopedLauncher scope(opener);
    EXPECT_EQ(outcomeOf([&](OpeningDone done) { openLinkThen(u("file:///etc/passwd"), done); }), Opening::Refused);
    EXPECT_EQ(outcomeOf([&](OpeningDone done) { openLocalThen(dir.file(u("gone.doc")), done); }), Opening::Missing);
    // No target file means the script never ran for either request.
    EXPECT_FALSE(QFile::exists(dir.file(u("target"))));
}

// Through the desktop's own xdg-open, on a machine where nothing is set to
// open anything: no desktop, no handlers, no browser.
TEST(OpenerLauncher, RealXdgOpenWithNoProgramSaysSo)
{
    // The test is skipped where xdg-open is not on the search path.
    const QString xdgOpen = QStandardPaths::findExecutable(u("xdg-open"));
    if (xdgOpen.isEmpty())
        GTEST_SKIP() << "xdg-open is not installed";
    TempFolder home;
    const QByteArray names[] = {"HOME",
                                "XDG_DATA_HOME",
                                "XDG_DATA_DIRS",
                                "XDG_CONFIG_HOME",
                                "XDG_CONFIG_DIRS",
                                "DISPLAY",
                                "WAYLAND_DISPLAY",
                                "XDG_CURRENT_DESKTOP",
                                "DESKTOP_SESSION",
                                "BROWSER",
                                "KDE_FULL_SESSION",
                                "GNOME_DESKTOP_SESSION_ID",
                                "XDG_SESSION_DESKTOP"};
    QList<std::optional<QByteArray>> saved;
    for (const QByteArray &name : names) {
        // Remembers whether each variable was set at all, so a variable that was unset is unset
        // again rather than restored as empty.
        saved.append(qEnvironmentVariableIsSet(name.constData()) ? std::optional(qgetenv(name.constData()))
                                                                 : std::nullopt);
        qunsetenv(name.constData());
    }
    // A fresh home and empty XDG folders leave xdg-open with no desktop and no configured
    // handlers.
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.makeDir(u("data"))));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(home.makeDir(u("shared"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.makeDir(u("config"))));
    OpenerLauncher opener(xdgOpen);
    ScopedLauncher scope(opener);
    const QString folder = home.makeDir(u("考生文件夹"));
    const auto outcome = outcomeOf([&](OpeningDone done) { openLocalThen(folder, done); });
    // The environment is restored right after the opening, before the outcome is checked.
    for (qsizetype i = 0; i < saved.size(); ++i) {
        if (saved[i])
            qputenv(names[i].constData(), *saved[i]);
        else
            qunsetenv(names[i].constData());
    }
    // xdg-open signals a missing handler through its exit status, which maps to NoProgram.
    EXPECT_EQ(outcome, Opening::NoProgram);
}
