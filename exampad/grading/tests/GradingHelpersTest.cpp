#include "exampad/grading/GradingHelpers.h"
#include "exampad/shared/GlobalState.h"
#include "platform/text/TextFile.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUuid>
#include <gtest/gtest.h>

using namespace exampad;

struct FenZhiCase
{
    const char *name;
    const char *symbol;
    qint16 marks;
};

class FenZhiTable : public ::testing::TestWithParam<FenZhiCase>
{};

TEST_P(FenZhiTable, GivesFullMarks)
{
    EXPECT_EQ(FenZhi(u(GetParam().symbol)), GetParam().marks);
}

INSTANTIATE_TEST_SUITE_P(Cases, FenZhiTable,
                         ::testing::Values(FenZhiCase{"one", "1", 1}, FenZhiCase{"nine", "9", 9},
                                           FenZhiCase{"letterA", "A", 10}, FenZhiCase{"letterK", "K", 20},
                                           FenZhiCase{"letterZ", "Z", 35}, FenZhiCase{"hundred", "100", 100},
                                           FenZhiCase{"lowerCaseIsUnknown", "a", 0}, FenZhiCase{"ten", "10", 0},
                                           FenZhiCase{"substringTwelve", "12", 1}, FenZhiCase{"empty", "", 1}),
                         CaseName());

struct ImageCase
{
    const char *name;
    const char *image;
    QStringList processes;
};

class ImageNames : public ::testing::TestWithParam<ImageCase>
{};

TEST_P(ImageNames, MapToProcessNames)
{
    EXPECT_EQ(processNamesFor(u(GetParam().image)), GetParam().processes);
}

INSTANTIATE_TEST_SUITE_P(Cases, ImageNames,
                         ::testing::Values(ImageCase{"wordInCapitals", "WINWORD.EXE", {u("soffice.bin")}},
                                           ImageCase{"excel", "excel.exe", {u("soffice.bin")}},
                                           ImageCase{"powerPoint", "powerpnt.exe", {u("soffice.bin")}},
                                           ImageCase{"notepad",
                                                     "notepad.exe",
                                                     {u("gedit"), u("gnome-text-editor"), u("mousepad"), u("kate"),
                                                      u("xed"), u("pluma"), u("featherpad")}},
                                           ImageCase{"browserSimulator", "browsim.exe", {u("browsim")}},
                                           ImageCase{"mailSimulator", "MailSim.exe", {u("mailsim")}},
                                           ImageCase{"systemBrowserHasNone", "webbrowser.exe", {}},
                                           ImageCase{"unmappedDropsExe", "Other.EXE", {u("other")}},
                                           ImageCase{"unmappedWithoutExe", "other", {u("other")}},
                                           ImageCase{"empty", "", {}}),
                         CaseName());

namespace {
bool runsStill(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    return close > 0 && line.at(close + 2) != 'Z' && line.at(close + 2) != 'X';
}
} // namespace

class KillByName : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A copy of sleep under a name nothing else on the machine has.
        m_name = QStringLiteral("zzgrading") + QUuid::createUuid().toString(QUuid::Id128).left(6);
        const QString program = m_folder.file(m_name);
        ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), program));
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_child.start(program, {QStringLiteral("600")});
        ASSERT_TRUE(m_child.waitForStarted());
    }

    void TearDown() override
    {
        if (m_child.state() != QProcess::NotRunning) {
            m_child.kill();
            m_child.waitForFinished();
        }
    }

    TempFolder m_folder;
    QString m_name;
    QProcess m_child;
};

TEST_F(KillByName, EndsTheProcessWhateverTheLetterCase)
{
    KillPid = 0;
    KillProcessByName(m_name.toUpper() + QStringLiteral(".EXE"));
    EXPECT_FALSE(runsStill(m_child.processId()));
    EXPECT_EQ(KillPid, m_child.processId());
    EXPECT_EQ(KillExeName, m_name);
    ASSERT_TRUE(m_child.waitForFinished());
    EXPECT_EQ(m_child.exitStatus(), QProcess::CrashExit);
}

TEST_F(KillByName, PartOfTheNameEndsNothing)
{
    KillProcessByName(m_name.chopped(1) + QStringLiteral(".exe"));
    KillProcessByName(m_name.mid(1));
    KillProcessByName(m_name + QStringLiteral("x"));
    EXPECT_TRUE(runsStill(m_child.processId()));
    EXPECT_EQ(m_child.state(), QProcess::Running);
}

TEST_F(KillByName, SystemBrowserNameEndsNothing)
{
    KillProcessByName(QStringLiteral("webbrowser.exe"));
    EXPECT_TRUE(runsStill(m_child.processId()));
}

enum class Target { ExistingFile, ReadOnlyFile, MissingFolder, Folder };

struct WritableCase
{
    const char *name;
    Target target;
    bool writable;
};

class Writable : public ::testing::TestWithParam<WritableCase>
{
protected:
    TempFolder m_folder;
};

TEST_P(Writable, ProbesByWriting)
{
    const QByteArray before("keep me\r\n");
    QString path;
    switch (GetParam().target) {
    case Target::ExistingFile:
    case Target::ReadOnlyFile:
        path = m_folder.write(QStringLiteral("a.txt"), before);
        if (GetParam().target == Target::ReadOnlyFile)
            QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        break;
    case Target::MissingFolder:
        path = m_folder.file(QStringLiteral("missing/a.txt"));
        break;
    case Target::Folder:
        path = m_folder.makeDir(QStringLiteral("a.txt"));
        break;
    }
    EXPECT_EQ(IsFileWritable(path), GetParam().writable);
    if (GetParam().writable) {
        EXPECT_EQ(m_folder.read(QStringLiteral("a.txt")), platform::text::encode(u("判断可写")) + "\r\n");
    } else if (GetParam().target == Target::ReadOnlyFile) {
        EXPECT_EQ(m_folder.read(QStringLiteral("a.txt")), before);
    } else {
        EXPECT_FALSE(QFileInfo(path).isFile());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Writable,
                         ::testing::Values(WritableCase{"existingFileIsReplaced", Target::ExistingFile, true},
                                           WritableCase{"readOnlyFileEvenForRoot", Target::ReadOnlyFile, false},
                                           WritableCase{"missingFolder", Target::MissingFolder, false},
                                           WritableCase{"folder", Target::Folder, false}),
                         CaseName());

// DebugMark as the marker this build was configured with, changed a little.
enum class Mark { Same, FirstLetterUpper, TrailingBlank, Empty };

struct MarkCase
{
    const char *name;
    Mark mark;
    bool detail;
};

class DetailMode : public ::testing::TestWithParam<MarkCase>
{
protected:
    void TearDown() override { resetGlobalState(); }
};

TEST_P(DetailMode, ComparesTheMarkerExactly)
{
    const QString marker = detailMarker();
    ASSERT_FALSE(marker.isEmpty());
    switch (GetParam().mark) {
    case Mark::Same:
        DebugMark = marker;
        break;
    case Mark::FirstLetterUpper:
        DebugMark = marker.left(1).toUpper() + marker.mid(1);
        break;
    case Mark::TrailingBlank:
        DebugMark = marker + QLatin1Char(' ');
        break;
    case Mark::Empty:
        DebugMark.clear();
        break;
    }
    EXPECT_EQ(isDetailMode(), GetParam().detail);
    EXPECT_EQ(DebugDetail(u(" U12A14")), GetParam().detail ? u(" U12A14") : QString());
}

INSTANTIATE_TEST_SUITE_P(Cases, DetailMode,
                         ::testing::Values(MarkCase{"marker", Mark::Same, true},
                                           MarkCase{"otherLetterCase", Mark::FirstLetterUpper, false},
                                           MarkCase{"withBlank", Mark::TrailingBlank, false},
                                           MarkCase{"empty", Mark::Empty, false}),
                         CaseName());
