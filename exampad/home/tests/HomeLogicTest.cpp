/*
 * Tests the home screen's text, list and settings logic, both as pure functions and against real
 * files. Parameterised suites push tables of input lines through a single assertion each. File
 * tests build a temporary program folder with exdata and ksdata below it, write a unit list and
 * result files, and run loadUnits or applyAnswerFolder. They then read the files back to check
 * what was padded, cut, created or left alone. Some cases put links or FIFOs where state files
 * belong and require the loads to finish without touching what lies outside. The Apply fixture
 * starts every test with an old answer setting, so each one can check whether that setting
 * survived.
 */
#include "exampad/home/AnswerSettings.h"
#include "exampad/home/BuildSettings.h"
#include "exampad/home/HomeData.h"
#include "exampad/home/IntroLayout.h"
#include "exampad/home/PaperCaptions.h"
#include "exampad/home/UnitResults.h"
#include "platform/text/TextFile.h"
#include "testing/HostileFiles.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <optional>

using namespace exampad;

namespace {
// Passes UTF-8 source text through platform::text::encode. The list files are written in that byte
// form, so the loader's own decoding is exercised.
QByteArray gbk(const char *utf8)
{
    return platform::text::encode(u(utf8));
}

// Hidden entries are included so a marker such as .exampad-answer shows up in comparisons. Sorting
// by name lets the result be compared with a literal QStringList.
QStringList listing(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}
} // namespace

// ---- counts, edition, texts ----

struct CountsCase
{
    // CaseName() builds each generated test's name from this field.
    std::string name;
    const char *line;
    HomeCounts counts;
};

class Counts : public ::testing::TestWithParam<CountsCase>
{};

// From the cases: the first two characters give the paper count and the next two the unit count,
// after the blanks are trimmed. A field that is not a number reads as 0, for example "xx12" gives
// {0, 12}. Anything after the fourth character is ignored, so "1020abc" gives {10, 20}.
TEST_P(Counts, PapersThenUnits)
{
    EXPECT_EQ(parseCounts(u(GetParam().line)), GetParam().counts);
}

INSTANTIATE_TEST_SUITE_P(Lines, Counts,
                         ::testing::Values(CountsCase{"eightAndSix", "0806", {8, 6}},
                                           CountsCase{"papersOnly", "08", {8, 0}},
                                           CountsCase{"blanksAround", "  0806  ", {8, 6}},
                                           CountsCase{"noNumberForPapers", "xx12", {0, 12}},
                                           CountsCase{"empty", "", {0, 0}}, CountsCase{"oneDigit", "7", {7, 0}},
                                           CountsCase{"longerLine", "1020abc", {10, 20}}),
                         CaseName());

struct EditionCase
{
    std::string name;
    // std::optional lets the absent line (nullopt) be told apart from an empty one; both must give
    // 0.
    std::optional<const char *> line;
    double edition;
};

class Edition : public ::testing::TestWithParam<EditionCase>
{};

// Blanks anywhere in the line are dropped before the number is read, so " 1 2 " gives 12. Text
// after the number is ignored, so "13abc" gives 13.
TEST_P(Edition, IsTheLeadingNumber)
{
    const auto &line = GetParam().line;
    EXPECT_EQ(dataEdition(line ? std::optional<QString>(u(*line)) : std::nullopt), GetParam().edition);
}

INSTANTIATE_TEST_SUITE_P(Lines, Edition,
                         ::testing::Values(EditionCase{"twelve", "12", 12}, EditionCase{"blanks", " 1 2 ", 12},
                                           EditionCase{"textAfter", "13abc", 13}, EditionCase{"empty", "", 0},
                                           EditionCase{"missing", std::nullopt, 0}),
                         CaseName());

TEST(HomeTexts, ContactVersionAndRegion)
{
    std::array<QString, ProInfoEntries> info;
    info[7] = u("晴川中学");
    info[10] = u("0571-1");
    info[11] = u("8001");
    EXPECT_EQ(copyrightText(info), u("晴川中学         电话：0571-1         QQ：8001"));
    EXPECT_EQ(versionCaption(u("2026.0.0.1")), u("   题库版本：2026.0.0.1"));
    // regionText trims the region and keeps the version only up to its first dot, so "2026.0.0.1"
    // gives "2026". An empty version still leaves the separating blank at the end.
    EXPECT_EQ(regionText(u(" 晴川市 "), u("2026.0.0.1")), u("晴川市 2026"));
    EXPECT_EQ(regionText(u("晴川市"), QString()), u("晴川市 "));
}

TEST(HomeTexts, LinkHotSpotsOpenTheirEntries)
{
    // Hot spots 0 to 5 map to these entries, so two spots share entry 4 and two share entry 3. Any
    // index outside 0..5 gives -1.
    const int expected[] = {1, 2, 3, 4, 4, 3};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(webLinkEntry(i), expected[i]) << i;
    EXPECT_EQ(webLinkEntry(-1), -1);
    EXPECT_EQ(webLinkEntry(6), -1);
}

TEST(BuildSettingsTest, AddressesComeFromTheBuild)
{
    // EXPECTED_SOFTWARE_PAGE and EXPECTED_VERSION_FOLDER are macros given to the test build. The
    // addresses must match them exactly and the page must use https.
    EXPECT_EQ(softwarePageAddress(), u(EXPECTED_SOFTWARE_PAGE));
    EXPECT_EQ(versionFolderAddress(), u(EXPECTED_VERSION_FOLDER));
    EXPECT_TRUE(softwarePageAddress().startsWith(u("https://")));
}

// ---- unit list and results ----

TEST(UnitLineTest, CutByPosition)
{
    // After the line is trimmed, the fields are cut at fixed character positions: kind 1, item
    // count 3, per-item 3, file number 2, and the rest is the title. Positions count characters,
    // not bytes, so in the second case a Chinese character lands inside the file number "0单". A
    // short line leaves the later fields cut short or empty.
    EXPECT_EQ(parseUnitLine(u("  W00500407Word ")), (UnitLine{u("W"), u("005"), u("004"), u("07"), u("Word")}));
    EXPECT_EQ(parseUnitLine(u("A0100100单项")), (UnitLine{u("A"), u("010"), u("010"), u("0单"), u("项")}));
    EXPECT_EQ(parseUnitLine(u("X0050")), (UnitLine{u("X"), u("005"), u("0"), QString(), QString()}));
    EXPECT_EQ(parseUnitLine(QString()), UnitLine{});
}

struct CountCase
{
    std::string name;
    const char *field;
    int count;
};

class ItemCountField : public ::testing::TestWithParam<CountCase>
{};

// The count is clamped to 0..30: "045" gives 30, while "-05", text and an empty field give 0.
TEST_P(ItemCountField, IsKeptWithinTheButtons)
{
    EXPECT_EQ(itemCountOf(u(GetParam().field)), GetParam().count);
}

INSTANTIATE_TEST_SUITE_P(Fields, ItemCountField,
                         ::testing::Values(CountCase{"twelve", "012", 12}, CountCase{"zero", "000", 0},
                                           CountCase{"thirty", "030", 30}, CountCase{"aboveThirty", "045", 30},
                                           CountCase{"negative", "-05", 0}, CountCase{"text", "abc", 0},
                                           CountCase{"empty", "", 0}),
                         CaseName());

struct ColourCase
{
    std::string name;
    char letter;
    quint32 colour;
};

class LetterColour : public ::testing::TestWithParam<ColourCase>
{};

// Only the upper-case letters R and B get colours of their own. Any other character, including
// lower-case r and a blank, gets the same colour as F.
TEST_P(LetterColour, RightPartlyOrNotDone)
{
    EXPECT_EQ(resultColour(QLatin1Char(GetParam().letter)), GetParam().colour);
}

INSTANTIATE_TEST_SUITE_P(Letters, LetterColour,
                         ::testing::Values(ColourCase{"right", 'R', 0x85AC17}, ColourCase{"partly", 'B', 0xEAD885},
                                           ColourCase{"notDone", 'F', 0x666666},
                                           ColourCase{"unknownLikeNotDone", 'X', 0x666666},
                                           ColourCase{"lowerCaseR", 'r', 0x666666}, ColourCase{"blank", ' ', 0x666666}),
                         CaseName());

// Both data folders exist from the start, so each test can remove one to check how loadUnits copes
// without it.
class UnitFiles : public ::testing::Test
{
protected:
    UnitFiles()
    {
        m_program.makeDir(u("exdata"));
        m_program.makeDir(u("ksdata"));
    }
    // The trailing slash matches the form readInfo gives DataPath (the program path followed by
    // "/exdata/").
    QString dataPath() const { return m_program.file(u("exdata/")); }
    // Every test in this fixture writes its unit list to this one fixed file name.
    void list(const char *utf8) { m_program.write(u("exdata/288880.rar"), gbk(utf8)); }

    TempFolder m_program;
    UnitTable m_units;
};

TEST_F(UnitFiles, EveryListedRowIsWrittenBackAsOneCrLfLine)
{
    // Row by row: row 0 has count 12 and file 01, row 1 count 3 and file 02, row 2 count 10 and
    // file 03 (no file yet), and row 3 count 0 and file 04.
    list("W01200401Word\r\nC00300302判断\r\nA01000003选择\r\nZ00000004打字\r\n");
    m_program.write(u("ksdata/288801.rar"), "RRB\r\n");
    m_program.write(u("ksdata/288802.rar"), "RBFRR\r\nsecond line\r\n");
    m_program.write(u("ksdata/288804.rar"), "RRR\r\n");

    // loadUnits takes the folder with the list, the program folder whose ksdata holds the result
    // files, and the table to fill.
    loadUnits(dataPath(), m_program.path(), m_units);

    // Row 0's three letters "RRB" are padded with F up to its 12 items.
    EXPECT_EQ(m_program.read(u("ksdata/288801.rar")), QByteArray("RRBFFFFFFFFF\r\n"));
    // Row 1's "RBFRR" is cut to 3 letters and its second line is dropped from the rewritten file.
    EXPECT_EQ(m_program.read(u("ksdata/288802.rar")), QByteArray("RBF\r\n"));
    EXPECT_EQ(m_program.read(u("ksdata/288803.rar")), QByteArray("FFFFFFFFFF\r\n")) << "created";
    // Row 3 has zero items, so "RRR" is cut to nothing and only the line ending remains.
    EXPECT_EQ(m_program.read(u("ksdata/288804.rar")), QByteArray("\r\n"));
    EXPECT_EQ(listing(m_program.file(u("ksdata"))),
              (QStringList{u("288801.rar"), u("288802.rar"), u("288803.rar"), u("288804.rar")}))
        << "rows without a unit line write no file (no 2888.rar)";

    EXPECT_EQ(m_units(0, UnitKind), u("W"));
    EXPECT_EQ(m_units(0, ItemCount), u("012"));
    EXPECT_EQ(m_units(0, PerItem), u("004"));
    EXPECT_EQ(m_units(0, FileNo), u("01"));
    EXPECT_EQ(m_units(0, UnitTitle), u("Word"));
    EXPECT_EQ(m_units(1, Results), u("RBF"));
    EXPECT_EQ(m_units(1, UnitTitle), u("判断"));
    // Rows past the last listed unit keep an empty kind and empty results.
    for (int row = 4; row < UnitTabCount; ++row) {
        EXPECT_TRUE(m_units(row, UnitKind).isEmpty()) << row;
        EXPECT_TRUE(m_units(row, Results).isEmpty()) << row;
    }
}

TEST_F(UnitFiles, AnEmptyResultFileCountsAsNotDone)
{
    // Count 4, file 01: an empty result file is padded exactly like a missing one, giving "FFFF".
    list("A00400101选择\r\n");
    m_program.write(u("ksdata/288801.rar"), "");
    loadUnits(dataPath(), m_program.path(), m_units);
    EXPECT_EQ(m_program.read(u("ksdata/288801.rar")), QByteArray("FFFF\r\n"));
}

TEST_F(UnitFiles, LongUnitsAreCutToThirtyItems)
{
    // Count "045" is clamped to 30 as itemCountOf does, and the rewritten file holds the same 30
    // letters.
    list("A04500101选择\r\n");
    loadUnits(dataPath(), m_program.path(), m_units);
    EXPECT_EQ(m_units(0, Results), QString(30, QLatin1Char('F')));
    EXPECT_EQ(m_program.read(u("ksdata/288801.rar")), QByteArray(30, 'F') + "\r\n");
}

TEST_F(UnitFiles, ARowWithoutAFileNumberWritesNothing)
{
    // The first row's file number is the single character "0" and the second's is "X7". Neither is
    // a two-digit number, so no result file is read or written. The table still gets F letters for
    // the counted items.
    list("A0050010\r\nB005001X7标题\r\n");
    loadUnits(dataPath(), m_program.path(), m_units);
    EXPECT_TRUE(listing(m_program.file(u("ksdata"))).isEmpty());
    EXPECT_EQ(m_units(0, Results), u("FFFFF"));
}

TEST_F(UnitFiles, MissingListOrStateFolderLeavesNoTrace)
{
    // With no list file at all, nothing is created and the table stays empty.
    loadUnits(dataPath(), m_program.path(), m_units);
    EXPECT_TRUE(listing(m_program.file(u("ksdata"))).isEmpty());
    EXPECT_TRUE(m_units(0, UnitTitle).isEmpty());

    list("A00300101选择\r\n");
    // With the state folder gone, the results are still computed in memory, and loadUnits must not
    // recreate the folder to write them.
    QDir(m_program.file(u("ksdata"))).removeRecursively();
    loadUnits(dataPath(), m_program.path(), m_units);
    EXPECT_EQ(m_units(0, Results), u("FFF")) << "the letters stand even when the file cannot be written";
    EXPECT_FALSE(QFileInfo::exists(m_program.file(u("ksdata"))));
}

struct FileNoCase
{
    const char *name;
    const char *unitLine;
    const char *stateFile; // in ksdata
};

class UnitFileNumber : public UnitFiles, public ::testing::WithParamInterface<FileNoCase>
{};

// A unit's result file never shares its name with another state file: such
// a row reads and writes none.
TEST_P(UnitFileNumber, NeverNamesAnotherStateFile)
{
    // The content has the shape of an answer-setting line, so any overwrite or read through the
    // wrong name would be visible.
    const QByteArray precious("/home/s/Answer\r\n");
    m_program.write(u("ksdata/") + u(GetParam().stateFile), precious);
    list(GetParam().unitLine);

    loadUnits(dataPath(), m_program.path(), m_units);

    EXPECT_EQ(m_program.read(u("ksdata/") + u(GetParam().stateFile)), precious);
    EXPECT_EQ(m_units(0, Results), u("FFFFF")) << "nothing read from the other file";
    // writeResultLine refuses the same file number when called directly, not only when reached
    // through loadUnits.
    EXPECT_FALSE(writeResultLine(m_program.path(), m_units(0, FileNo), u("RRRRR")).ok);
    EXPECT_EQ(m_program.read(u("ksdata/") + u(GetParam().stateFile)), precious);
    EXPECT_EQ(listing(m_program.file(u("ksdata"))), QStringList{u(GetParam().stateFile)});
}

// 288891.rar is the answer setting file that answerSettingFile returns below; each case's name
// says which state the file holds. File numbers 91 and 98 would name those files.
INSTANTIATE_TEST_SUITE_P(Numbers, UnitFileNumber,
                         ::testing::Values(FileNoCase{"answerFolderSetting", "A00500191选择", "288891.rar"},
                                           FileNoCase{"clientIdentifier", "A00500198选择", "288898.rar"}),
                         CaseName());

// What a shared program folder may hold in place of its state and list
// files: a link leading out, a FIFO. Nothing outside is read or written,
// nothing is waited on, and the units still load.
struct HostileStateCase
{
    const char *name;
    // A path relative to the program folder.
    const char *file; // below the program folder
    // True puts a FIFO at the path; false puts a symbolic link there that points to a file in a
    // separate folder.
    bool fifo;        // else a link to a file outside it
};

class HostileStateFiles : public UnitFiles, public ::testing::WithParamInterface<HostileStateCase>
{};

TEST_P(HostileStateFiles, AreNeitherFollowedNorWaitedOn)
{
    const HostileStateCase &c = GetParam();
    TempFolder outside;
    const QByteArray secret("RRRRR\r\n");
    // The outside file holds result letters, so a read through the link would show up as "RRRRR"
    // in the table.
    const QString target = outside.write(u(".bashrc"), secret);
    list("A00500101选择\r\n");
    const QString path = m_program.file(u(c.file));
    // Any ordinary file already at the path is removed so the FIFO or link can take its place.
    QFile::remove(path);
    if (c.fifo)
        hostile::makeFifo(path);
    else
        hostile::makeLink(target, path);

    std::optional<QString> setting;
    // hostile::returnsPromptly is given the work and the special file's path, and it must report
    // that the work came back. The answer setting is read inside the same lambda, so the FIFO case
    // for that file is held to the same limit.
    EXPECT_TRUE(hostile::returnsPromptly(
        [&] {
            loadUnits(dataPath(), m_program.path(), m_units);
            setting = readAnswerSetting(m_program.path());
        },
        path));

    EXPECT_EQ(outside.read(u(".bashrc")), secret) << "written through the link";
    EXPECT_NE(m_units(0, Results), u("RRRRR")) << "read through the link";
    // No case here leaves a readable setting: either the setting file is the link or FIFO, or the
    // fixture never wrote one.
    EXPECT_FALSE(setting.has_value());
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileStateFiles,
                         ::testing::Values(HostileStateCase{"unitResultLinkedOut", "ksdata/288801.rar", false},
                                           HostileStateCase{"unitResultFifo", "ksdata/288801.rar", true},
                                           HostileStateCase{"unitListLinkedOut", "exdata/288880.rar", false},
                                           HostileStateCase{"unitListFifo", "exdata/288880.rar", true},
                                           HostileStateCase{"answerSettingLinkedOut", "ksdata/288891.rar", false},
                                           HostileStateCase{"answerSettingFifo", "ksdata/288891.rar", true}),
                         CaseName());

struct ClampCase
{
    std::string name;
    qint16 unit;
    qint16 units;
    qint16 clamped;
};

class UnitClamp : public ::testing::TestWithParam<ClampCase>
{};

TEST_P(UnitClamp, StaysOnAVisibleTab)
{
    // A negative unit or an empty list gives 0. A unit past the end goes to the last one, so 6
    // with 3 units gives 2. A unit inside the count stays as it is, as 7 of 12 shows.
    EXPECT_EQ(clampUnit(GetParam().unit, GetParam().units), GetParam().clamped);
}

INSTANTIATE_TEST_SUITE_P(Units, UnitClamp,
                         ::testing::Values(ClampCase{"inside", 2, 5, 2}, ClampCase{"listShrank", 6, 3, 2},
                                           ClampCase{"negative", -1, 5, 0}, ClampCase{"noUnits", 4, 0, 0},
                                           ClampCase{"moreThanTabs", 7, 12, 7}),
                         CaseName());

// ---- score histories and paper captions ----

struct HistoryCase
{
    std::string name;
    std::vector<const char *> lines;
    ScoreHistory history;
};

class History : public ::testing::TestWithParam<HistoryCase>
{};

// The count includes every line that is not blank, including text and negative lines, which are
// read as 0 for the best. The best is the largest value read, decimals kept, so "100.5" beats
// "100".
TEST_P(History, CountsLinesAndTakesTheBestWholeNumber)
{
    QStringList lines;
    for (const char *line : GetParam().lines)
        lines.append(u(line));
    EXPECT_EQ(scoreHistoryOf(lines), GetParam().history);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, History,
    ::testing::Values(HistoryCase{"blankLinesSkipped", {"60", "", "   ", "95"}, {2, 95}},
                      HistoryCase{"decimalKept", {"58.7"}, {1, 58.7}},
                      HistoryCase{"shortDecimalKept", {"7.5"}, {1, 7.5}},
                      HistoryCase{"twoDecimalsKept", {"7.25"}, {1, 7.25}},
                      HistoryCase{"leadingBlank", {" 85"}, {1, 85}}, HistoryCase{"blanksFirst", {"   95"}, {1, 95}},
                      HistoryCase{"negativeNeverBest", {"-5"}, {1, 0}}, HistoryCase{"text", {"abc"}, {1, 0}},
                      HistoryCase{"hundred", {"78", "100", "99.5"}, {3, 100}},
                      HistoryCase{"bestAfterAHundred", {"100", "100.5"}, {2, 100.5}}, HistoryCase{"none", {}, {0, 0}}),
    CaseName());

struct CaptionCase
{
    std::string name;
    int paper;
    ScoreHistory history;
    const char *caption;
};

class Caption : public ::testing::TestWithParam<CaptionCase>
{};

TEST_P(Caption, FixedFields)
{
    // The cases fix the caption's shape. The paper index is shown plus one, right-aligned in two
    // places, and the count also takes two places. The best is right-aligned in five places with
    // one decimal, and wider values such as 123 or 1000.0 simply stretch the line. A tenth that
    // ends exactly in 5 goes to the even digit: 7.25 gives 7.2 and 92.35 gives 92.4.
    EXPECT_EQ(paperCaption(GetParam().paper, GetParam().history), u(GetParam().caption));
}

INSTANTIATE_TEST_SUITE_P(Papers, Caption,
                         ::testing::Values(CaptionCase{"noHistory", 0, {0, 0}, "第 1套  0次 最高  0.0分"},
                                           CaptionCase{"paperTwelve", 11, {3, 85}, "第12套  3次 最高 85.0分"},
                                           CaptionCase{"hundred", 8, {10, 100}, "第 9套 10次 最高100.0分"},
                                           CaptionCase{"decimal", 0, {2, 7.5}, "第 1套  2次 最高  7.5分"},
                                           CaptionCase{"tenthShown", 0, {1, 58.7}, "第 1套  1次 最高 58.7分"},
                                           CaptionCase{"halfDownToEven", 0, {1, 7.25}, "第 1套  1次 最高  7.2分"},
                                           CaptionCase{"halfUpToEven", 0, {1, 92.35}, "第 1套  1次 最高 92.4分"},
                                           CaptionCase{"hundredthsRounded", 0, {1, 58.66}, "第 1套  1次 最高 58.7分"},
                                           CaptionCase{"bestShownWhole", 0, {1, 1000}, "第 1套  1次 最高1000.0分"},
                                           CaptionCase{"countShownWhole", 31, {123, 60}, "第32套 123次 最高 60.0分"}),
                         CaseName());

TEST(ScoreHistoryFile, ReadFromTheStateFolder)
{
    TempFolder program;
    program.write(u("ksdata/288011.rar"), "78\r\n85\r\n81\r\n");
    // The history path is built from the paper number written as two digits, so paper 11 and paper
    // 0 give the two file names shown.
    EXPECT_EQ(scoreHistoryPath(program.path(), 11), program.file(u("ksdata/288011.rar")));
    EXPECT_EQ(scoreHistoryPath(program.path(), 0), program.file(u("ksdata/288000.rar")));
    EXPECT_EQ(readScoreHistory(scoreHistoryPath(program.path(), 11)), (ScoreHistory{3, 85}));
    // A paper with no file gives an empty history, not an error.
    EXPECT_EQ(readScoreHistory(scoreHistoryPath(program.path(), 1)), ScoreHistory{});
    EXPECT_EQ(paperCaption(11, readScoreHistory(scoreHistoryPath(program.path(), 11))), u("第12套  3次 最高 85.0分"));
}

TEST(ScoreHistoryFile, ScoreAppendedAfterAnUnendedLineCountsApart)
{
    // "60" then "85" joined would read as one mark of 608.
    TempFolder program;
    const QString path = scoreHistoryPath(program.path(), 3);
    program.write(u("ksdata/288003.rar"), "60");
    // appendLine must start a new line when the file does not end with one.
    ASSERT_TRUE(platform::text::appendLine(path, u("85")).ok);
    EXPECT_EQ(readScoreHistory(path), (ScoreHistory{2, 85}));
    EXPECT_EQ(paperCaption(3, readScoreHistory(path)), u("第 4套  2次 最高 85.0分"));
}

// ---- introduction layout ----

struct IntroCase
{
    std::string name;
    const char *text;
    // Index of a placed character and where it must stand.
    int index;
    double left;
    double top;
    int placed;
};

class Intro : public ::testing::TestWithParam<IntroCase>
{};

TEST_P(Intro, PlacesEachCharacterOnItsOwn)
{
    const IntroCase &c = GetParam();
    // introGeometry(1, 1) gives a left margin of 705, a first top of 210, a line height of 330 and
    // a unit of 105. A narrow character therefore advances 1.1 × 105 = 115.5 and a wide one 210.
    const QList<PlacedCharacter> placed = layoutIntro(u(c.text), introGeometry(1, 1));
    ASSERT_EQ(placed.size(), c.placed);
    ASSERT_LT(c.index, placed.size());
    EXPECT_DOUBLE_EQ(placed.at(c.index).left, c.left);
    EXPECT_DOUBLE_EQ(placed.at(c.index).top, c.top);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Intro,
    ::testing::Values(
        IntroCase{"firstAtMargin", "AB◎汉", 0, 705, 210, 3},
        IntroCase{"narrowAdvanceIsOnePointOne", "AB◎汉", 1, 820.5, 210, 3},
        IntroCase{"separatorStartsALine", "AB◎汉", 2, 705, 540, 3},
        IntroCase{"wideAdvanceIsTwo", "汉字", 1, 915, 210, 2},
        IntroCase{"fullWidthPunctuationIsWide", "，A", 1, 915, 210, 2},
        IntroCase{"separatorAtTheEndDrawsNothing", "A◎", 0, 705, 210, 1},
        IntroCase{"twoSeparators", "◎◎A", 0, 705, 870, 1},
        IntroCase{"lastOnFirstLine",
                  "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三四五六七八",
                  46, 10365, 210, 48},
        IntroCase{"wrapsAfterTheCrossingCharacter",
                  "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三四五六七八",
                  47, 705, 540, 48}),
    CaseName());

TEST(IntroLayoutTest, WidthsAreInjected)
{
    // The fields give a unit of 100, a line height of 50, a right limit of 250, a left margin of 0
    // and a top of 10. With every width set to 1, a, b and c stand at 0, 100 and 200.
    const IntroGeometry geometry{100, 50, 250, 0, 10};
    const auto unitWide = [](char32_t) { return 1.0; };
    const QList<PlacedCharacter> placed = layoutIntro(u("abcd"), geometry, unitWide);
    ASSERT_EQ(placed.size(), 4);
    EXPECT_EQ(placed.at(2), (PlacedCharacter{U'c', 200, 10}));
    EXPECT_EQ(placed.at(3), (PlacedCharacter{U'd', 0, 60})) << "the pen passed 250 after c";

    // With the limit at 300, the pen after c sits exactly on it, which does not count as crossing,
    // so d stays on the first line at 300.
    const QList<PlacedCharacter> atLimit = layoutIntro(u("abcd"), IntroGeometry{100, 50, 300, 0, 10}, unitWide);
    EXPECT_EQ(atLimit.at(3), (PlacedCharacter{U'd', 300, 10})) << "on the limit is not beyond it";
}

TEST(IntroLayoutTest, GeometryScales)
{
    // The first factor scales the horizontal values and the second the vertical ones: 105 × 0.8 =
    // 84, 705 × 0.8 = 564, 10420 × 0.8 = 8336, 330 × 1.25 = 412.5 and 210 × 1.25 = 262.5.
    const IntroGeometry g = introGeometry(0.8, 1.25);
    EXPECT_DOUBLE_EQ(g.unit, 84);
    EXPECT_DOUBLE_EQ(g.rightLimit, 8336);
    EXPECT_DOUBLE_EQ(g.leftMargin, 564);
    EXPECT_DOUBLE_EQ(g.lineHeight, 412.5);
    EXPECT_DOUBLE_EQ(g.top, 262.5);
    EXPECT_DOUBLE_EQ(introAdvance(U'A'), 1.1);
    EXPECT_DOUBLE_EQ(introAdvance(U'汉'), 2);
    EXPECT_DOUBLE_EQ(introAdvance(U'\U00020000'), 1.1) << "not in the code page: single-byte";
}

// ---- answer-folder setting ----

struct StoredCase
{
    std::string name;
    const char *line;
    const char *folder;
};

class StoredFolder : public ::testing::TestWithParam<StoredCase>
{};

TEST_P(StoredFolder, LinuxPathOrTheDefault)
{
    const AnswerFolderChoices choices{u("/home/student"), u("/home/student/文档")};
    // An absolute path is trimmed and kept, and a relative one is kept as typed. A drive-letter
    // path or a blank line falls back to home followed by /Answer.
    EXPECT_EQ(answerFolderFrom(u(GetParam().line), choices), u(GetParam().folder));
}

INSTANTIATE_TEST_SUITE_P(Lines, StoredFolder,
                         ::testing::Values(StoredCase{"trimmed", " /srv/exam/Answer ", "/srv/exam/Answer"},
                                           StoredCase{"windowsDrive", "C:\\Answer", "/home/student/Answer"},
                                           StoredCase{"windowsLowerCase", "d:/exam", "/home/student/Answer"},
                                           StoredCase{"empty", "", "/home/student/Answer"},
                                           StoredCase{"blanks", "   ", "/home/student/Answer"},
                                           StoredCase{"relativeKept", "Answer", "Answer"}),
                         CaseName());

TEST(AnswerChoices, ReadyFolders)
{
    const AnswerFolderChoices choices{u("/home/s"), u("/home/s/Documents")};
    EXPECT_EQ(choices.defaultFolder(), u("/home/s/Answer"));
    EXPECT_EQ(choices.documentsFolder(), u("/home/s/Documents/Answer"));
    // current() takes its home folder from QDir::homePath().
    EXPECT_EQ(AnswerFolderChoices::current().home, QDir::homePath());
    EXPECT_EQ(answerSettingFile(u("/p")), u("/p/ksdata/288891.rar"));
}

// The README tells a new user where the program is, where the answer folder
// is and where the choice is kept; those must be what the program does.
TEST(AnswerChoices, TheReadmeNamesWhatTheProgramUses)
{
    QFile file(QStringLiteral(README_FILE));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << README_FILE;
    const QString readme = QString::fromUtf8(file.readAll());
    // README_FILE and STAGED_PROGRAM come from the build, so the README is checked against the
    // real staged name.
    const QString program = QStringLiteral("build/") + QStringLiteral(STAGED_PROGRAM);
    EXPECT_TRUE(readme.contains(program)) << program.toStdString();
    // Home is given as "~" so the default folder comes out in the form the README writes it; the
    // documents folder plays no part here.
    const QString defaultFolder = AnswerFolderChoices{u("~"), u("/unused")}.defaultFolder();
    EXPECT_TRUE(readme.contains(u("`") + defaultFolder + u("` by default"))) << defaultFolder.toStdString();
    // The setting file is checked relative to the program folder, which is how the README names
    // it.
    const QString setting = QDir(u("/p")).relativeFilePath(answerSettingFile(u("/p")));
    EXPECT_TRUE(readme.contains(u("`") + setting + u("`"))) << setting.toStdString();
}

class Apply : public ::testing::Test
{
protected:
    // Every test starts with a home folder, a program folder with both data folders, a setting
    // pointing at /old/Answer, and an empty work folder.
    Apply()
    {
        m_root.makeDir(u("home"));
        m_root.makeDir(u("prog/exdata"));
        m_root.write(u("prog/ksdata/288891.rar"), "/old/Answer\r\n");
        m_root.makeDir(u("work"));
    }
    AnswerFolderGuard guard() const
    {
        // The guard protects the home folder, the program folder and both of its data folders from
        // being chosen.
        ProtectedFolders folders;
        folders.home = m_root.file(u("home"));
        folders.programFolder = m_root.file(u("prog"));
        folders.dataFolders = {m_root.file(u("prog/exdata")), m_root.file(u("prog/ksdata"))};
        return AnswerFolderGuard(folders);
    }
    QString setting() const { return m_root.file(u("prog/ksdata/288891.rar")); }

    TempFolder m_root;
};

TEST_F(Apply, SavesThenEmptiesCreatesAndMarks)
{
    m_root.write(u("work/Answer/old.txt"), "old");
    // The marker file makes this folder count as one the program made, so the old.txt in it may be
    // deleted.
    m_root.write(u("work/Answer/.exampad-answer"), "");
    const QString folder = m_root.file(u("work/Answer"));
    // The blanks around the typed folder must be trimmed before it is saved or compared.
    const ApplyOutcome outcome = applyAnswerFolder(u("  ") + folder + u("  "), setting(), guard());
    ASSERT_TRUE(outcome.changed) << outcome.message.toStdString();
    EXPECT_EQ(outcome.folder, folder);
    // The setting is saved in platform::text::encode form with a CRLF ending.
    EXPECT_EQ(m_root.read(u("prog/ksdata/288891.rar")), platform::text::encode(folder) + "\r\n");
    // After emptying, the folder holds only the marker, which is kept so the folder is still
    // recognised later.
    EXPECT_EQ(listing(folder), QStringList{u(AnswerFolderMarker)}) << "an answer folder of ours: emptied";
}

struct KeptCase
{
    const char *name;
    // Laid out below work/ before the apply; "<dir>" makes a folder.
    std::vector<std::pair<const char *, const char *>> entries;
    const char *typed; // below the temporary folder
};

class ApplyKeeps : public Apply, public ::testing::WithParamInterface<KeptCase>
{};

// The apply never deletes what the program did not make: a folder holding
// anything else is refused, naming it and saying what to choose instead.
TEST_P(ApplyKeeps, FoldersWithFilesThisProgramDidNotMake)
{
    // Each entry is either a file with the given bytes or, when the text is "<dir>", an empty
    // folder.
    for (const auto &[path, bytes] : GetParam().entries) {
        if (QByteArray(bytes) == "<dir>")
            m_root.makeDir(u("work/") + u(path));
        else
            m_root.write(u("work/") + u(path), bytes);
    }
    const QString folder = m_root.file(u(GetParam().typed));
    const QStringList before = listing(folder);

    // The standalone refusal check and the apply must agree on the message word for word.
    const std::optional<QString> refusal = answerFolderRefusal(folder, guard());
    const ApplyOutcome outcome = applyAnswerFolder(folder, setting(), guard());

    ASSERT_TRUE(refusal.has_value());
    EXPECT_FALSE(outcome.changed);
    EXPECT_EQ(outcome.message, *refusal);
    EXPECT_TRUE(outcome.message.contains(folder)) << outcome.message.toStdString();
    // The message must contain the fixed hint asking the user to pick an empty folder or type a
    // new folder's name.
    EXPECT_TRUE(outcome.message.contains(u("请选择一个空文件夹，或者输入一个新文件夹的名字")))
        << outcome.message.toStdString();
    EXPECT_EQ(listing(folder), before);
    for (const auto &[path, bytes] : GetParam().entries) {
        if (QByteArray(bytes) != "<dir>") {
            EXPECT_EQ(m_root.read(u("work/") + u(path)), QByteArray(bytes)) << path;
        }
    }
    EXPECT_EQ(m_root.read(u("prog/ksdata/288891.rar")), QByteArray("/old/Answer\r\n"));
}

INSTANTIATE_TEST_SUITE_P(
    Folders, ApplyKeeps,
    ::testing::Values(KeptCase{"projects", {{"projects/main.cpp", "int main() {}"}}, "work/projects"},
                      KeptCase{"documentsSubFolder", {{"Documents/letters/letter.odt", "dear"}}, "work/Documents"},
                      KeptCase{"privateKeys", {{".ssh/id_ed25519", "private key"}}, "work/.ssh"},
                      KeptCase{"settingsFolder", {{".config/exampad/registry.json", "{}"}}, "work/.config/exampad"},
                      KeptCase{"onlyAnEmptyFolderInside", {{"Answer/sub", "<dir>"}}, "work/Answer"}),
    CaseName());

TEST_F(Apply, ConfirmationNamesTheFolder)
{
    // The typed folder is trimmed and quoted, and a CRLF separates the warning from the question.
    EXPECT_EQ(applyConfirmation(u("  /home/s/Answer ")),
              u("注意：更改文件夹，会造成您新文件夹“/home/s/Answer”中的内容被清除\r\n您确定要更改考生文件夹吗？"));
}

TEST_F(Apply, AFolderEmptiedOnlyPartlyIsAFailureAndKeepsTheOldSetting)
{
    m_root.write(u("work/Answer/.exampad-answer"), "");
    const QString kept = m_root.write(u("work/Answer/locked/kept.txt"), "x");
    // The test is skipped when no file can be made undeletable here, which happens unless the test
    // runs as root.
    if (!hostile::makeUndeletable(kept))
        GTEST_SKIP() << "no file here can be made one the program cannot delete: only root's immutable flag "
                        "holds against it (an ordinary user's folder gets its write bit back)";
    const QString folder = m_root.file(u("work/Answer"));

    const ApplyOutcome outcome = applyAnswerFolder(folder, setting(), guard());

    // Deletion is allowed again before the checks so the temporary folder can still be removed
    // whatever the outcome.
    hostile::makeDeletable(kept);
    EXPECT_FALSE(outcome.changed);
    // The message must contain the fixed phrase saying the folder could not be fully emptied.
    EXPECT_TRUE(outcome.message.contains(u("无法完全清空"))) << outcome.message.toStdString();
    EXPECT_EQ(m_root.read(u("prog/ksdata/288891.rar")), QByteArray("/old/Answer\r\n"));
}

TEST_F(Apply, MissingParentIsSavedButNotCreated)
{
    const QString folder = m_root.file(u("work/missing/Answer"));
    // The setting is saved even though the parent folder is missing, but the answer folder itself
    // is not created.
    const ApplyOutcome outcome = applyAnswerFolder(folder, setting(), guard());
    EXPECT_TRUE(outcome.changed);
    EXPECT_EQ(m_root.read(u("prog/ksdata/288891.rar")), platform::text::encode(folder) + "\r\n");
    EXPECT_FALSE(QFileInfo::exists(folder));
}

struct RefusedCase
{
    std::string name;
    const char *relative;
    bool absolute;
};

class ApplyRefused : public Apply, public ::testing::WithParamInterface<RefusedCase>
{};

TEST_P(ApplyRefused, ChangesNothing)
{
    m_root.write(u("work/afile"), "file");
    // The cases are an empty name, the root folder, the guarded home folder, a guarded data folder
    // and an existing file; each must leave both the setting and the file untouched.
    const QString typed = GetParam().absolute ? u(GetParam().relative) : m_root.file(u(GetParam().relative));
    const ApplyOutcome outcome = applyAnswerFolder(typed, setting(), guard());
    EXPECT_FALSE(outcome.changed);
    EXPECT_FALSE(outcome.message.isEmpty());
    EXPECT_EQ(m_root.read(u("prog/ksdata/288891.rar")), QByteArray("/old/Answer\r\n"));
    EXPECT_EQ(m_root.read(u("work/afile")), QByteArray("file"));
}

INSTANTIATE_TEST_SUITE_P(Folders, ApplyRefused,
                         ::testing::Values(RefusedCase{"empty", "", true}, RefusedCase{"root", "/", true},
                                           RefusedCase{"home", "home", false},
                                           RefusedCase{"dataFolder", "prog/exdata", false},
                                           RefusedCase{"aFile", "work/afile", false}),
                         CaseName());

TEST_F(Apply, UnwritableSettingChangesNothing)
{
    // Removing ksdata makes the setting impossible to write; the message then names the cause in
    // its fixed text.
    QDir(m_root.file(u("prog/ksdata"))).removeRecursively();
    const QString folder = m_root.file(u("work/Answer"));
    const ApplyOutcome outcome = applyAnswerFolder(folder, setting(), guard());
    EXPECT_FALSE(outcome.changed);
    EXPECT_EQ(outcome.message, u("无法保存考生文件夹的设置（不存在），考生文件夹没有更改。"));
    // The setting is written before the folder is made, so a failed save leaves no new folder
    // behind.
    EXPECT_FALSE(QFileInfo::exists(folder)) << "nothing is created when the setting cannot be saved";
}
