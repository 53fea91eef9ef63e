#include "platform/shell/Shell.h"
#include "testing/RecordingLauncher.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

using namespace platform::shell;

namespace {
constexpr QFile::Permissions ReadWrite = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;

QString withPermissions(const QString &path, QFile::Permissions permissions)
{
    EXPECT_TRUE(QFile::setPermissions(path, permissions)) << path.toStdString();
    return path;
}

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
    EXPECT_EQ(openLink(u(c.link)), c.opened != nullptr);
    if (c.opened) {
        ASSERT_EQ(recorder.opened.size(), 1);
        EXPECT_EQ(recorder.opened.constFirst().toString(), u(c.opened));
    } else {
        EXPECT_TRUE(recorder.opened.isEmpty());
    }
}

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
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    EXPECT_EQ(openLinkChecked(u("https://example.com/")), Opening::Opened);
    EXPECT_EQ(openLinkChecked(u("file:///etc/passwd")), Opening::Refused);
    EXPECT_EQ(openLocalChecked(document), Opening::Opened);
    EXPECT_EQ(openLocalChecked(dir.file(u("gone.doc"))), Opening::Missing);
    EXPECT_EQ(openLocalChecked(u("a.doc")), Opening::Refused);
    EXPECT_EQ(openLocalChecked(program), Opening::Refused);
    recorder.setResult(false);
    EXPECT_EQ(openLinkChecked(u("https://example.com/")), Opening::NoProgram);
    EXPECT_EQ(openLocalChecked(document), Opening::NoProgram);
    EXPECT_EQ(recorder.opened.size(), 4);
}

TEST(ShellSeam, UninstallRestoresTheBuiltInLauncher)
{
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

INSTANTIATE_TEST_SUITE_P(
    Cases, OpenLocal,
    ::testing::Values(
        LocalCase{"existingFolder", [](const TempFolder &d) { return d.makeDir(u("素材")); }, true},
        LocalCase{"textFile",
                  [](const TempFolder &d) { return withPermissions(d.write(u("说明.txt"), "a\r\n"), ReadWrite); },
                  true},
        LocalCase{"ownerExecutable",
                  [](const TempFolder &d) {
                      return withPermissions(d.write(u("run.txt"), "x"), ReadWrite | QFile::ExeOwner);
                  },
                  false},
        LocalCase{"executableForOthersOnly",
                  [](const TempFolder &d) {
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
                      return d.file(u("readme.txt"));
                  },
                  false},
        LocalCase{"missingFile", [](const TempFolder &d) { return d.file(u("none.txt")); }, false},
        LocalCase{"relativePathOfExistingFile",
                  [](const TempFolder &d) {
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
        executable(dir, u("prog/a\\b"));
    }

    TempFolder dir;
};

TEST_F(StartProgram, StartsFromTheProgramFolder)
{
    const QString folder = dir.file(u("prog"));
    ASSERT_TRUE(startProgram(folder, u("browsim")));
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
    const QString folder = *c.folder ? dir.file(u(c.folder)) : QDir::current().relativeFilePath(dir.file(u("prog")));
    EXPECT_FALSE(startProgram(folder, u(c.program)));
    EXPECT_TRUE(recorder.started.isEmpty());
}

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
