/*
 * Tests readInfo, which reads the coded ver.txt and product file into shared globals. Those
 * globals are the module name, data path, edition, unit kinds, product entries and window title.
 * On a first run, readInfo also writes two registry values and then flips a marker file. The
 * fixture writes each file line by line through coded::encodeLine and reads the registry back from
 * the default store under Software\ExamKey. The cases cover short and missing files, a data-folder
 * name that climbs out of the program folder, rounding of the edition, and a registry write that
 * fails.
 */
#include "exampad/home/InstallInfo.h"
#include "exampad/shared/GlobalState.h"
#include "platform/registry/RegStore.h"
#include "platform/text/CodedLine.h"
#include "platform/text/TextFile.h"
#include "testing/ProgramFixture.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace exampad;
namespace reg = platform::registry;

namespace {
class InstallInfoTest : public ProgramFixture
{
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        // ProgramName feeds the ProName registry value checked below.
        ProgramName = u("exampad");
    }

    void writeCoded(const QString &relative, const QStringList &lines)
    {
        QStringList coded;
        for (const QString &line : lines)
            coded.append(*platform::text::coded::encodeLine(line));
        // The file is created first so that writeLines has a path to fill.
        m_program.write(relative, {});
        ASSERT_TRUE(platform::text::writeLines(m_program.file(relative), coded).ok);
    }

    QStringList versionLines(const char *edition = "12")
    {
        return {u(" 综合练习 "), u("unused"), u(" exdata "), u(edition), u(" A "), u("C"), u("Z")};
    }

    QStringList productLines(int count)
    {
        QStringList lines;
        for (int k = 0; k < count; ++k)
            lines.append(u(" product%1 ").arg(k));
        // Entry 15 is the name of the registry key read below. Entries 0 and 9 are joined to form
        // the window title.
        if (count > 15)
            lines[15] = u("ExamKey");
        if (count > 9) {
            lines[0] = u("晴川中学");
            lines[9] = u("信息技术考试练习系统");
        }
        return lines;
    }

    std::optional<QString> registryText(const QString &name)
    {
        const reg::ReadResult r = reg::defaultStore().queryValue(reg::Root::CurrentUser, u("Software\\ExamKey"), name);
        if (r.error != 0)
            return std::nullopt;
        // The final byte of the stored data is dropped before decoding; a failed query gives
        // nullopt.
        return platform::text::decode(r.value.data.chopped(1));
    }
};
} // namespace

TEST_F(InstallInfoTest, ReadsVersionAndProductInformation)
{
    writeCoded(u("ver.txt"), versionLines());
    writeCoded(u("exdata/288901.rar"), productLines(41));
    readInfo();

    EXPECT_EQ(ModuleName, u("综合练习"));
    EXPECT_EQ(DataPath, m_program.path() + u("/exdata/"));
    EXPECT_EQ(EditionNo, 12);
    EXPECT_EQ(UnitInfo(0, UnitKind), u("A"));
    EXPECT_EQ(UnitInfo(2, UnitKind), u("Z"));
    EXPECT_EQ(UnitInfo(3, UnitKind), u(""));
    // Product entries overwrite the ver.txt lines at the same index and are trimmed.
    EXPECT_EQ(ProInfo[1], u("product1")) << "the product file overwrites and every entry is trimmed";
    EXPECT_EQ(ProInfo[40], u("product40"));
    // The title is entry 0 and entry 9 joined, then "——" and the module name.
    EXPECT_EQ(AppTitle, u("晴川中学信息技术考试练习系统——综合练习"));
}

TEST_F(InstallInfoTest, ShortProductFileKeepsHigherVersionLines)
{
    writeCoded(u("ver.txt"), versionLines());
    writeCoded(u("exdata/288901.rar"), productLines(3));
    readInfo();
    EXPECT_EQ(ProInfo[0], u("product0"));
    EXPECT_EQ(ProInfo[2], u("product2"));
    // Entries past the end of the short product file keep the ver.txt line at the same index.
    // Entry 8 lies beyond ver.txt's seven lines too, so it is empty.
    EXPECT_EQ(ProInfo[3], u("exdata")) << "entry 3 keeps ver.txt line 3, trimmed";
    EXPECT_EQ(ProInfo[5], u("A"));
    EXPECT_EQ(ProInfo[8], u(""));
}

TEST_F(InstallInfoTest, MissingVersionFileLooksInTheProgramFolder)
{
    writeCoded(u("288901.rar"), productLines(10));
    readInfo();
    EXPECT_EQ(ModuleName, u(""));
    EXPECT_EQ(EditionNo, 0);
    // With no ver.txt the data folder name is empty, so the path ends in two slashes and the
    // product file is looked for in the program folder itself.
    EXPECT_EQ(DataPath, m_program.path() + u("//"));
    EXPECT_EQ(ProInfo[0], u("晴川中学")) << "the product file is then read from the program folder";
}

TEST_F(InstallInfoTest, DataFolderNameCannotLeaveTheProgramFolder)
{
    QStringList lines = versionLines();
    // A name that climbs out with ".." is treated like an empty name.
    lines[2] = u("..\\..\\etc");
    writeCoded(u("ver.txt"), lines);
    readInfo();
    EXPECT_EQ(DataPath, m_program.path() + u("//"));
}

struct EditionCase
{
    const char *name;
    const char *line;
    qint16 before;
    qint16 after;
};

class Edition : public InstallInfoTest, public ::testing::WithParamInterface<EditionCase>
{};

TEST_P(Edition, ConvertsHalfToEvenOrKeepsTheOldValue)
{
    writeCoded(u("ver.txt"), versionLines(GetParam().line));
    EditionNo = GetParam().before;
    readInfo();
    // The edition rounds a half to the even neighbour (12.5 gives 12, 13.5 gives 14), and a line
    // that is not a number keeps the edition already set.
    EXPECT_EQ(EditionNo, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Cases, Edition,
                         ::testing::Values(EditionCase{"plain", "12", 0, 12}, EditionCase{"blanks", " 7 ", 0, 7},
                                           EditionCase{"halfDown", "12.5", 0, 12}, EditionCase{"halfUp", "13.5", 0, 14},
                                           EditionCase{"notANumberKeeps", "abc", 3, 3},
                                           EditionCase{"emptyKeeps", "", 3, 3}),
                         CaseName());

TEST_F(InstallInfoTest, FirstRunWritesBothValuesThenTheMarker)
{
    writeCoded(u("ver.txt"), versionLines("7"));
    writeCoded(u("exdata/288901.rar"), productLines(41));
    m_program.write(u("exdata/288892.rar"), "0\r\n");
    readInfo();

    // Both values are padded with '*': the path by 72 and the name by 36.
    EXPECT_EQ(registryText(u("ProPath07")), m_program.path() + QString(72, QLatin1Char('*')));
    EXPECT_EQ(registryText(u("ProName07")), u("exampad") + QString(36, QLatin1Char('*')));
    // The marker goes from 0 to 1 only after both values are written.
    EXPECT_EQ(m_program.read(u("exdata/288892.rar")), QByteArray("1\r\n"));
}

TEST(FirstRunValueName, TwoDigitEdition)
{
    EXPECT_EQ(firstRunValueName(u("ProPath"), 7), u("ProPath07"));
    EXPECT_EQ(firstRunValueName(u("ProName"), 12), u("ProName12"));
    // Only the last two digits of the edition are used, padded with a zero, so 123 gives 23.
    EXPECT_EQ(firstRunValueName(u("ProName"), 123), u("ProName23"));
}

struct MarkerCase
{
    const char *name;
    const char *marker; // nullptr: no marker file
};

class MarkerNotZero : public InstallInfoTest, public ::testing::WithParamInterface<MarkerCase>
{};

TEST_P(MarkerNotZero, WritesNothing)
{
    writeCoded(u("ver.txt"), versionLines());
    writeCoded(u("exdata/288901.rar"), productLines(41));
    if (GetParam().marker)
        m_program.write(u("exdata/288892.rar"), GetParam().marker);
    readInfo();
    // Only a line reading exactly "0" starts a first run. Otherwise no registry file is created,
    // and the marker file keeps its content or stays absent.
    EXPECT_FALSE(QFile::exists(m_config.file(u("registry.json"))));
    if (GetParam().marker)
        EXPECT_EQ(m_program.read(u("exdata/288892.rar")), QByteArray(GetParam().marker));
    else
        EXPECT_FALSE(QFile::exists(m_program.file(u("exdata/288892.rar"))));
}

INSTANTIATE_TEST_SUITE_P(Cases, MarkerNotZero,
                         ::testing::Values(MarkerCase{"trailingSpace", "0 \r\n"}, MarkerCase{"alreadyDone", "1\r\n"},
                                           MarkerCase{"emptyFile", ""}, MarkerCase{"missing", nullptr}),
                         CaseName());

TEST_F(InstallInfoTest, FailedRegistryWriteLeavesTheMarker)
{
    writeCoded(u("ver.txt"), versionLines());
    writeCoded(u("exdata/288901.rar"), productLines(41));
    m_program.write(u("exdata/288892.rar"), "0\r\n");
    // A plain file where the store's folder should be makes the registry write fail, and the
    // marker must then stay at 0.
    m_config.write(u("blocked"), "a file where the store's folder should be");
    reg::setDefaultStoreFile(m_config.file(u("blocked/registry.json")));
    readInfo();
    EXPECT_EQ(m_program.read(u("exdata/288892.rar")), QByteArray("0\r\n"));
}
