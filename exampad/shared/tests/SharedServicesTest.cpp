/*
 * Checks shared helpers: the FenZhi table from symbols to full marks, KillProcessByName against a
 * uniquely named child along with the KillPid and KillExeName globals it updates, the helpers that
 * name, read, write and normalise a unit's line of result letters, and applyProgramDefaults with
 * the globals it sets. Fixtures reset the global state around the tests that read or write it, so
 * values never leak between tests.
 */
#include "exampad/shared/GlobalState.h"
#include "exampad/shared/Points.h"
#include "exampad/shared/ProcessEnding.h"
#include "exampad/shared/ProgramDefaults.h"
#include "exampad/shared/UnitResultFiles.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"
#include "testing/UniqueProcess.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace exampad;

namespace {

// ---- points symbols ----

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

// The cases expect digits 1 to 9 as themselves, A as 10, K as 20, Z as 35 and 100 as 100;
// lower-case a and 10 give 0, while 12 and the empty symbol give 1.
INSTANTIATE_TEST_SUITE_P(Cases, FenZhiTable,
                         ::testing::Values(FenZhiCase{"one", "1", 1}, FenZhiCase{"nine", "9", 9},
                                           FenZhiCase{"letterA", "A", 10}, FenZhiCase{"letterK", "K", 20},
                                           FenZhiCase{"letterZ", "Z", 35}, FenZhiCase{"hundred", "100", 100},
                                           FenZhiCase{"lowerCaseIsUnknown", "a", 0}, FenZhiCase{"ten", "10", 0},
                                           FenZhiCase{"substringTwelve", "12", 1}, FenZhiCase{"empty", "", 1}),
                         CaseName());

// ---- ending processes ----

class KillByName : public ::testing::Test
{
protected:
    // Each test gets a running child, and the test stops at once if it cannot start.
    void SetUp() override { ASSERT_TRUE(m_child.start()); }

    UniqueProcess m_child{QStringLiteral("zzgrading")};
};

TEST_F(KillByName, EndsTheProcessWhateverTheLetterCase)
{
    KillPid = 0;
    // The name is passed upper-cased with an .EXE suffix and must still match; KillExeName records
    // the child's own name.
    KillProcessByName(m_child.name().toUpper() + QStringLiteral(".EXE"));
    EXPECT_FALSE(m_child.runsStill());
    EXPECT_EQ(KillPid, m_child.process().processId());
    EXPECT_EQ(KillExeName, m_child.name());
    ASSERT_TRUE(m_child.process().waitForFinished());
    // The child was ended from outside rather than exiting on its own, so it finishes as a crash.
    EXPECT_EQ(m_child.process().exitStatus(), QProcess::CrashExit);
}

TEST_F(KillByName, NothingEndedLeavesTheLastEndedAsItWas)
{
    KillPid = 4242;
    KillExeName = u("earlier");
    // Dropping the first letter leaves a partial name that must not match, so both globals keep
    // the earlier values.
    KillProcessByName(m_child.name().mid(1));
    EXPECT_TRUE(m_child.runsStill());
    EXPECT_EQ(KillPid, 4242);
    EXPECT_EQ(KillExeName, u("earlier"));
}

// ---- unit result files ----

struct ResultsCase
{
    std::string name;
    std::optional<const char *> stored;
    int count;
    const char *letters;
};

class ResultLetters : public ::testing::TestWithParam<ResultsCase>
{};

TEST_P(ResultLetters, TrimPadThenCut)
{
    const ResultsCase &c = GetParam();
    // nullopt stands for a missing file, which the cases expect to give all F.
    EXPECT_EQ(normaliseResults(c.stored ? std::optional<QString>(u(*c.stored)) : std::nullopt, c.count), u(c.letters));
}

// The stored line is trimmed, padded with F up to count, then cut to count; inner blanks and
// unknown letters are kept, and zero items give an empty line.
INSTANTIATE_TEST_SUITE_P(
    Lines, ResultLetters,
    ::testing::Values(ResultsCase{"shortLinePadded", "RRB", 12, "RRBFFFFFFFFF"},
                      ResultsCase{"longLineCut", "RBFRR", 3, "RBF"},
                      ResultsCase{"noFileTenF", std::nullopt, 10, "FFFFFFFFFF"},
                      ResultsCase{"noFileBeyondTwenty", std::nullopt, 25, "FFFFFFFFFFFFFFFFFFFFFFFFF"},
                      ResultsCase{"zeroItems", "RRR", 0, ""}, ResultsCase{"blanksTrimmedFirst", "  RB  ", 4, "RBFF"},
                      ResultsCase{"innerBlankKept", "R B", 4, "R BF"}, ResultsCase{"emptyLine", "", 3, "FFF"},
                      ResultsCase{"unknownLettersKept", "RXz", 4, "RXzF"}),
    CaseName());

TEST(UnitResultFiles, OnlyTwoDigitNumbersNameAFile)
{
    EXPECT_TRUE(isResultFileNo(u("07")));
    EXPECT_FALSE(isResultFileNo(QString()));
    EXPECT_FALSE(isResultFileNo(u("7")));
    EXPECT_FALSE(isResultFileNo(u("7A")));
    // Full-width digits are refused, so only ASCII 0 to 9 count as digits.
    EXPECT_FALSE(isResultFileNo(u("０７")));
    EXPECT_EQ(resultFilePath(u("/p"), u("07")), u("/p/ksdata/288807.rar"));
}

TEST(UnitResultFiles, ReadsTheFirstLineAndWritesTheOnlyLine)
{
    TempFolder program;
    program.makeDir(u("ksdata"));
    EXPECT_FALSE(readResultLine(program.path(), u("07")).has_value());
    program.write(u("ksdata/288807.rar"), "RB \r\nFF\r\n");
    // Only the first line is read, with CRLF removed but its trailing blank kept.
    EXPECT_EQ(readResultLine(program.path(), u("07")), u("RB "));
    ASSERT_TRUE(writeResultLine(program.path(), u("07"), u("RRF")).ok);
    // The write replaces the whole file with the one line and a CRLF.
    EXPECT_EQ(program.read(u("ksdata/288807.rar")), QByteArray("RRF\r\n"));
}

// ---- program defaults ----

class ProgramDefaults : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetGlobalState();
        // DataPath must end in a slash, since file names are appended to it.
        DataPath = m_data.path() + u("/");
    }
    void TearDown() override { resetGlobalState(); }

    TempFolder m_data;
};

TEST_F(ProgramDefaults, SetWhatTheWindowsAndGradersRead)
{
    // Zeroed first, so reading 1.0 proves applyProgramDefaults set it.
    ScaleX = 0;
    applyProgramDefaults();
    // No screen without a GUI application: the design scale.
    EXPECT_EQ(ScaleX, 1.0);
    EXPECT_EQ(ScaleY, 1.0);
    EXPECT_EQ(SepChar, u("◎"));
    EXPECT_EQ(ThemeColor, 0xD08500);
    EXPECT_EQ(BtnFontName, u("宋体"));
    EXPECT_EQ(BtnFontSize, 12.0);
}

TEST_F(ProgramDefaults, DetailMarkComesFromTheDataFolderWhenItHasALine)
{
    DebugMark = u("earlier");
    m_data.write(u("288886.rar"), "");
    applyProgramDefaults();
    EXPECT_EQ(DebugMark, u("earlier")) << "an empty file leaves it";

    // The surrounding blanks are trimmed and only the first line is used.
    m_data.write(u("288886.rar"), "  marker  \r\nsecond\r\n");
    applyProgramDefaults();
    EXPECT_EQ(DebugMark, u("marker"));
}

} // namespace
