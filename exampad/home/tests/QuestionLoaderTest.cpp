#include "exampad/home/QuestionLoader.h"
#include "exampad/shared/AnswerFolderScript.h"
#include "exampad/shared/DataFiles.h"
#include "exampad/shared/GlobalState.h"
#include "platform/text/TextFile.h"
#include "testing/HostileFiles.h"
#include "testing/ProgramFixture.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace exampad;

namespace {
QByteArray gbk(const char *utf8)
{
    return platform::text::encode(u(utf8));
}

// The fixture's data folder with the three banks.
class LoaderFixture : public ProgramFixture
{
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        writeLines("exdata/300100.rar", {"A  电脑的核心部件是",
                                         "CPU",
                                         "内存",
                                         "硬盘",
                                         "显示器",
                                         "b  题二",
                                         " 甲 ",
                                         "乙",
                                         "丙",
                                         "丁",
                                         "  c题三  ",
                                         "1",
                                         "2",
                                         "3",
                                         "4",
                                         "d题四",
                                         "一",
                                         "二",
                                         "三",
                                         "四",
                                         "x题五",
                                         "一",
                                         "二",
                                         "三",
                                         "四",
                                         "E题六",
                                         "只有一项"});
        writeLines("exdata/300103.rar",
                   {"T计算机病毒是一种程序", "t小写", "F错", "f小写假", "A对", "B不对", "X其他", "  T 前后有空格  "});
        writeLines("exdata/300099.rar", {"  前后有空格的文本  ", "第二段"});
    }

    void writeLines(const QString &path, const std::vector<const char *> &lines)
    {
        QStringList text;
        for (const char *line : lines)
            text.append(u(line));
        m_program.write(path, {});
        ASSERT_TRUE(platform::text::writeLines(m_program.file(path), text).ok);
    }
    void writeLines(const char *path, const std::vector<const char *> &lines) { writeLines(u(path), lines); }

    // Every cell of the row set to something no load would write.
    void fillRow(int row)
    {
        for (int column = Kind; column <= WorkFile; ++column)
            ShiTi(row, column) = u("stale%1").arg(column);
    }
};

// --- Stems ---------------------------------------------------------------

struct StemCase
{
    const char *name;
    const char *kind;
    int number;
    const char *stem;
};

class Stems : public ::testing::TestWithParam<StemCase>
{};

TEST_P(Stems, KindPositionAndTwoDigits)
{
    EXPECT_EQ(questionStem(u(GetParam().kind), GetParam().number), u(GetParam().stem));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Stems,
    ::testing::Values(StemCase{"windows7", "X", 7, "3107"}, StemCase{"excel12", "E", 12, "3312"},
                      StemCase{"email3", "O", 3, "3903"}, StemCase{"browser5", "N", 5, "3605"},
                      StemCase{"word99", "W", 99, "3299"}, StemCase{"hundredSharesZero", "X", 100, "3100"},
                      StemCase{"zero", "X", 0, "3100"}, StemCase{"lowerCaseNotAKind", "x", 7, "3007"},
                      StemCase{"otherLetter", "Q", 1, "3001"}, StemCase{"emptyKind", "", 1, "3001"},
                      StemCase{"twoLetters", "XW", 1, "3001"}),
    CaseName());

// --- Banks ---------------------------------------------------------------

struct BankCase
{
    const char *name;
    const char *kind;
    int number;
    bool ok;
    const char *answer;
    const char *given;
    const char *text;
};

class Banks : public LoaderFixture, public ::testing::WithParamInterface<BankCase>
{};

TEST_P(Banks, FillTheRow)
{
    const BankCase &c = GetParam();
    fillRow(3);

    const QuestionLoadResult result = InitShiTi(3, 7, u(c.kind), qint16(c.number), u("2"), QString());

    EXPECT_EQ(result.ok, c.ok) << result.error.toStdString();
    EXPECT_EQ(ShiTi(3, Kind), u(c.kind));
    EXPECT_EQ(ShiTi(3, Points), u("2"));
    EXPECT_EQ(ShiTi(3, KindNo), u("7"));
    EXPECT_EQ(ShiTi(3, Score), u("0"));
    EXPECT_EQ(ShiTi(3, Answer), u(c.answer));
    EXPECT_EQ(ShiTi(3, Given), u(c.given));
    EXPECT_EQ(ShiTi(3, Text), u(c.text));
    for (int column : {Detail, Folder, Hint, Stem, WorkFile})
        EXPECT_TRUE(ShiTi(3, column).isEmpty()) << column;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Banks,
    ::testing::Values(
        BankCase{"choiceA", "A", 1, true, "1", "0", "  电脑的核心部件是◎A. CPU◎B. 内存◎C. 硬盘◎D. 显示器"},
        BankCase{"choiceLowerBOptionsUntrimmed", "A", 2, true, "2", "0", "  题二◎A.  甲 ◎B. 乙◎C. 丙◎D. 丁"},
        BankCase{"choiceLetterAfterTrim", "A", 3, true, "4", "0", "题三◎A. 1◎B. 2◎C. 3◎D. 4"},
        BankCase{"choiceD", "A", 4, true, "8", "0", "题四◎A. 一◎B. 二◎C. 三◎D. 四"},
        BankCase{"choiceOtherLetterKept", "A", 5, true, "x", "0", "题五◎A. 一◎B. 二◎C. 三◎D. 四"},
        BankCase{"choiceBankEndsInsideBlock", "A", 6, true, "E", "0", "题六◎A. 只有一项◎B. ◎C. ◎D. "},
        BankCase{"choiceBeyondBank", "A", 7, false, "", "", ""}, BankCase{"choiceZero", "A", 0, false, "", "", ""},
        BankCase{"trueT", "C", 1, true, "1", "0", "计算机病毒是一种程序。（    ）◎A. 正确◎B. 错误"},
        BankCase{"trueLowerT", "C", 2, true, "1", "0", "小写。（    ）◎A. 正确◎B. 错误"},
        BankCase{"falseF", "C", 3, true, "2", "0", "错。（    ）◎A. 正确◎B. 错误"},
        BankCase{"falseLowerF", "C", 4, true, "2", "0", "小写假。（    ）◎A. 正确◎B. 错误"},
        BankCase{"trueA", "C", 5, true, "1", "0", "对。（    ）◎A. 正确◎B. 错误"},
        BankCase{"falseB", "C", 6, true, "2", "0", "不对。（    ）◎A. 正确◎B. 错误"},
        BankCase{"otherLetterKept", "C", 7, true, "X", "0", "其他。（    ）◎A. 正确◎B. 错误"},
        BankCase{"statementTrimmedFirst", "C", 8, true, "1", "0", " 前后有空格。（    ）◎A. 正确◎B. 错误"},
        BankCase{"trueFalseBeyondBank", "C", 9, false, "", "", ""},
        BankCase{"typingKeepsSpaces", "Z", 1, true, "  前后有空格的文本  ", "", "  前后有空格的文本  "},
        BankCase{"typingSecond", "Z", 2, true, "第二段", "", "第二段"},
        BankCase{"typingBeyondBank", "Z", 3, false, "", "", ""}),
    CaseName());

TEST_F(LoaderFixture, MissingBankLeavesAnEmptyRow)
{
    QFile::remove(m_program.file(u("exdata/300100.rar")));
    fillRow(1);
    const QuestionLoadResult result = InitShiTi(1, 1, u("A"), 1, u("2"), QString());
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_TRUE(ShiTi(1, Text).isEmpty());
    EXPECT_TRUE(ShiTi(1, Answer).isEmpty());
}

TEST_F(LoaderFixture, RowOutsideTheTableRefused)
{
    EXPECT_FALSE(InitShiTi(0, 1, u("A"), 1, u("2"), QString()).ok);
    EXPECT_FALSE(InitShiTi(101, 1, u("A"), 1, u("2"), QString()).ok);
    EXPECT_FALSE(InitShiTi(-1, 1, u("A"), 1, u("2"), QString()).ok);
    EXPECT_TRUE(ShiTi(0, Kind).isEmpty());
    EXPECT_TRUE(InitShiTi(100, 1, u("A"), 1, u("2"), QString()).ok);
}

// --- Operation questions -------------------------------------------------

class Operations : public LoaderFixture
{
protected:
    QByteArray split(const char *suffix) const { return m_program.read(u("exdata/3201") + u(suffix)); }
};

TEST_F(Operations, SplitsTheQuestionFileAndFillsTheRow)
{
    // ¤ is A1 E8 in code page 936; written byte for byte.
    ASSERT_EQ(gbk("¤"), QByteArray("\xA1\xE8"));
    const QByteArray file = gbk("MD@sub\r\nCF@a.odt#docs\\a.odt\r\n****\r\n请打开文档，完成以下操作：\r\n") +
                            "  \xA1\xE8Mdoc1.odt\r\n" + gbk("  1. 标题居中。  \r\n****分数\r\n5|scoring\r\n") +
                            gbk("****\r\n提示一\r\n  ****不是分隔\r\n****\r\n第四个分隔之后\r\n****\r\n还在之后\r\n");
    m_program.write(u("exdata/320101.rar"), file);
    m_program.write(u("exdata/320104.rar"), "an older script that is much longer than the new one");
    fillRow(2);

    const QuestionLoadResult result = InitShiTi(2, 4, u("W"), 1, u("9"), QString());

    EXPECT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(split("04.rar"), QByteArray("MD@sub\r\nCF@a.odt#docs\\a.odt\r\n\r\n"));
    EXPECT_EQ(split("05.rar"), gbk("请打开文档，完成以下操作：\r\n  ¤Mdoc1.odt\r\n  1. 标题居中。  \r\n\r\n"));
    EXPECT_EQ(split("03.rar"), QByteArray("5|scoring\r\n\r\n"));
    EXPECT_EQ(split("06.rar"), gbk("提示一\r\n  ****不是分隔\r\n\r\n"));

    EXPECT_EQ(ShiTi(2, Kind), u("W"));
    EXPECT_EQ(ShiTi(2, Points), u("9"));
    EXPECT_EQ(ShiTi(2, KindNo), u("4"));
    EXPECT_EQ(ShiTi(2, Score), u("0"));
    EXPECT_TRUE(ShiTi(2, Detail).isEmpty());
    EXPECT_EQ(ShiTi(2, Stem), u("3201"));
    EXPECT_EQ(ShiTi(2, Folder), KsPath);
    EXPECT_EQ(ShiTi(2, Answer), DataPath + u("320103.rar"));
    EXPECT_EQ(ShiTi(2, Given), DataPath + u("320104.rar"));
    EXPECT_EQ(ShiTi(2, Text), u("请打开文档，完成以下操作：◎  1. 标题居中。  ◎◎"));
    EXPECT_EQ(ShiTi(2, WorkFile), KsPath + u("/doc1.odt"));
    EXPECT_EQ(ShiTi(2, Hint), u("提示一◎  ****不是分隔◎"));
}

struct OperationCase
{
    const char *name;
    const char *kind;
    const char *subFolder;
    std::vector<const char *> lines; // the question file
    const char *text;
    const char *hint;
    const char *workFile; // below Folder; "" when none
    const char *folder;   // below KsPath
    const char *hintFile;
};

class OperationCases : public LoaderFixture, public ::testing::WithParamInterface<OperationCase>
{};

TEST_P(OperationCases, Load)
{
    const OperationCase &c = GetParam();
    const QString stem = questionStem(u(c.kind), 2);
    writeLines(u("exdata/") + stem + u("01.rar"), c.lines);
    fillRow(1);

    EXPECT_TRUE(InitShiTi(1, 1, u(c.kind), 2, u("5"), u(c.subFolder)).ok);

    const QString folder = KsPath + u(c.folder);
    EXPECT_EQ(ShiTi(1, Folder), folder);
    EXPECT_EQ(ShiTi(1, Text), u(c.text));
    EXPECT_EQ(ShiTi(1, Hint), u(c.hint));
    EXPECT_EQ(ShiTi(1, WorkFile), *c.workFile ? folder + u("/") + u(c.workFile) : QString());
    EXPECT_EQ(m_program.read(u("exdata/") + stem + u("06.rar")), gbk(c.hintFile));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OperationCases,
    ::testing::Values(
        OperationCase{
            "twoSeparatorsNoHint", "E", "", {"MD@a", "****", "题", "****", "1|x"}, "题◎◎", "", "", "", "\r\n"},
        OperationCase{"emptyTextSection",
                      "P",
                      "",
                      {"MD@a", "****", "****", "1|x", "****", "提示"},
                      "◎",
                      "提示◎",
                      "",
                      "",
                      "提示\r\n\r\n"},
        OperationCase{"noSeparators", "N", "", {"MF@ietest.rar#web|index.htm|http://x/"}, "◎", "", "", "", "\r\n"},
        OperationCase{"emptyFile", "O", "", {}, "◎", "", "", "", "\r\n"},
        OperationCase{"windowsSubFolder",
                      "X",
                      "WINST",
                      {"MD@a", "****", "\xC2\xA4Mlist.txt", "题"},
                      "题◎◎",
                      "",
                      "list.txt",
                      "/WINST",
                      "\r\n"},
        OperationCase{"workFileNameWithSpacesInside",
                      "W",
                      "",
                      {"****", "¤M 我的 文档.odt  "},
                      "◎",
                      "",
                      " 我的 文档.odt",
                      "",
                      "\r\n"},
        OperationCase{"lastWorkFileLineWins", "W", "", {"****", "¤Ma.odt", "¤Mb.odt"}, "◎", "", "b.odt", "", "\r\n"},
        OperationCase{
            "refusedAfterValidKeepsValid", "W", "", {"****", "¤Ma.odt", "¤M..\\x.odt"}, "◎", "", "a.odt", "", "\r\n"},
        OperationCase{
            "climbingWorkFileRefused", "W", "", {"****", "¤M..\\..\\x.odt", "题"}, "题◎◎", "", "", "", "\r\n"},
        OperationCase{"slashWorkFileRefused", "W", "", {"****", "¤M../x.odt"}, "◎", "", "", "", "\r\n"},
        OperationCase{"subFolderWorkFileRefused", "W", "", {"****", "¤Msub\\x.odt"}, "◎", "", "", "", "\r\n"},
        OperationCase{"absoluteWorkFileRefused", "W", "", {"****", "¤M/etc/passwd"}, "◎", "", "", "", "\r\n"},
        OperationCase{"parentWorkFileRefused", "W", "", {"****", "¤M.."}, "◎", "", "", "", "\r\n"},
        OperationCase{"emptyWorkFileRefused", "W", "", {"****", "¤M"}, "◎", "", "", "", "\r\n"},
        OperationCase{"lowerCaseMarkIsText", "W", "", {"****", "¤mdoc.odt"}, "¤mdoc.odt◎◎", "", "", "", "\r\n"},
        OperationCase{"otherKindLoadedAsOperation", "F", "", {"****", "题"}, "题◎◎", "", "", "", "\r\n"}),
    CaseName());

// A kind outside the operation letters would split its question into the
// files of stem "30NN", among them the true/false bank "300103.rar".
struct UnknownKindCase
{
    std::string name;
    const char *kind;
    int number;
};

class UnknownKinds : public LoaderFixture, public ::testing::WithParamInterface<UnknownKindCase>
{};

TEST_P(UnknownKinds, LeaveTheDataFolderAlone)
{
    const UnknownKindCase &c = GetParam();
    const QString stem = questionStem(u(c.kind), c.number);
    // A question file under that stem, which must not be split either.
    writeLines(u("exdata/") + stem + u("01.rar"), {"MD@a", "****", "题", "****", "1|x"});
    const QDir data(m_program.file(u("exdata")));
    QHash<QString, QByteArray> before;
    for (const QString &name : data.entryList(QDir::Files))
        before.insert(name, m_program.read(u("exdata/") + name));
    fillRow(1);

    const QuestionLoadResult result = InitShiTi(1, 1, u(c.kind), qint16(c.number), u("5"), QString());

    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.contains(u("kind"))) << result.error.toStdString();
    QHash<QString, QByteArray> after;
    for (const QString &name : data.entryList(QDir::Files))
        after.insert(name, m_program.read(u("exdata/") + name));
    EXPECT_EQ(after, before) << "a data file was written";
    for (int column : {Answer, Given, Text, Folder, Hint, WorkFile, Detail, Stem})
        EXPECT_TRUE(ShiTi(1, column).isEmpty()) << column;
}

INSTANTIATE_TEST_SUITE_P(Cases, UnknownKinds,
                         ::testing::Values(UnknownKindCase{"otherLetterFirst", "Q", 1},
                                           UnknownKindCase{"otherLetterHundredAndFirst", "Q", 101},
                                           UnknownKindCase{"lowerCaseOperationLetter", "w", 1},
                                           UnknownKindCase{"emptyKind", "", 1}, UnknownKindCase{"twoLetters", "XW", 1},
                                           UnknownKindCase{"otherLetterZero", "Q", 0},
                                           UnknownKindCase{"otherLetterTypingStem", "Q", 99}),
                         CaseName());

struct ReservedCase
{
    std::string name;
    const char *file;
    bool reserved;
};

class ReservedDataFiles : public ::testing::TestWithParam<ReservedCase>
{};

TEST_P(ReservedDataFiles, BanksListsInstallationAndPictures)
{
    EXPECT_EQ(isReservedDataFile(u(GetParam().file)), GetParam().reserved);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReservedDataFiles,
    ::testing::Values(ReservedCase{"trueFalseBank", "300103.rar", true}, ReservedCase{"choiceBank", "300100.rar", true},
                      ReservedCase{"typingBank", "300099.rar", true}, ReservedCase{"paperList", "288870.rar", true},
                      ReservedCase{"unitList", "288880.rar", true}, ReservedCase{"productInfo", "288901.rar", true},
                      ReservedCase{"homePagePicture", "9l0082.rar", true},
                      ReservedCase{"otherCase", "9L0082.RAR", true}, ReservedCase{"splitFile", "320103.rar", false},
                      ReservedCase{"questionFile", "320101.rar", false}, ReservedCase{"empty", "", false}),
    CaseName());

// What a shared data folder may hold in place of a question's files: a
// link leading out, a FIFO. Nothing is read from outside the data folder,
// nothing written through a link, nothing waited on.
struct HostileCase
{
    const char *name;
    const char *kind;
    const char *file; // below exdata/
    bool fifo;        // else a link to the home folder's "secret"
    bool loads;
};

class HostileQuestionFiles : public LoaderFixture, public ::testing::WithParamInterface<HostileCase>
{};

TEST_P(HostileQuestionFiles, AreNeitherFollowedNorWaitedOn)
{
    const HostileCase &c = GetParam();
    const QByteArray secret("-----BEGIN OPENSSH PRIVATE KEY-----\r\n****\r\nkey\r\n");
    const QString outside = m_home.write(u("secret"), secret);
    writeLines("exdata/320101.rar", {"MD@a", "****", "题"});
    const QString path = m_program.file(u("exdata/") + u(c.file));
    QFile::remove(path);
    if (c.fifo)
        hostile::makeFifo(path);
    else
        hostile::makeLink(outside, path);

    QuestionLoadResult result;
    EXPECT_TRUE(hostile::returnsPromptly([&] { result = InitShiTi(1, 1, u(c.kind), 1, u("5"), QString()); }, path));

    EXPECT_EQ(result.ok, c.loads) << result.error.toStdString();
    EXPECT_EQ(m_home.read(u("secret")), secret) << "written through the link";
    for (const char *split : {"320103.rar", "320104.rar", "320105.rar", "320106.rar"}) {
        const QString file = m_program.file(u("exdata/") + u(split));
        if (QFileInfo(file).isFile() && !QFileInfo(file).isSymLink()) {
            EXPECT_FALSE(m_program.read(u("exdata/") + u(split)).contains("PRIVATE KEY")) << split;
        }
    }
    EXPECT_FALSE(ShiTi(1, Text).contains(u("PRIVATE KEY")));
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileQuestionFiles,
                         ::testing::Values(HostileCase{"questionFileLinkedOut", "W", "320101.rar", false, false},
                                           HostileCase{"questionFileFifo", "W", "320101.rar", true, false},
                                           HostileCase{"scriptSplitLinkedOut", "W", "320104.rar", false, false},
                                           HostileCase{"textSplitLinkedOut", "W", "320105.rar", false, false},
                                           HostileCase{"bankLinkedOut", "A", "300100.rar", false, false},
                                           HostileCase{"bankFifo", "A", "300100.rar", true, false}),
                         CaseName());

TEST_F(Operations, MissingQuestionFileEndsWithAnEmptyRow)
{
    fillRow(1);
    const QuestionLoadResult result = InitShiTi(1, 1, u("W"), 1, u("5"), QString());
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(ShiTi(1, Stem), u("3201"));
    for (int column : {Answer, Given, Text, Folder, Hint, WorkFile, Detail})
        EXPECT_TRUE(ShiTi(1, column).isEmpty()) << column;
    EXPECT_FALSE(QFileInfo::exists(m_program.file(u("exdata/320104.rar"))));
}

TEST_F(Operations, QuestionWithoutWorkFileDropsTheEarlierOne)
{
    writeLines("exdata/320101.rar", {"****", "¤Mfirst.odt"});
    writeLines("exdata/320201.rar", {"****", "没有工作文件"});
    ASSERT_TRUE(InitShiTi(1, 1, u("W"), 1, u("5"), QString()).ok);
    ASSERT_FALSE(ShiTi(1, WorkFile).isEmpty());
    ASSERT_TRUE(InitShiTi(1, 1, u("W"), 2, u("5"), QString()).ok);
    EXPECT_TRUE(ShiTi(1, WorkFile).isEmpty());
}

TEST_F(Operations, LoadedQuestionPreparesItsFolder)
{
    writeLines("exdata/310301.rar", {"MD@文件夹", "CF文件夹@a.txt#docs\\a.txt", "****", "¤M文件夹", "把 a.txt 改名。"});
    m_program.write(u("exdata/docs/a.txt"), "x");
    m_answers.makeDir(u("Answer")); // emptied and made again before every set
    ASSERT_TRUE(InitShiTi(1, 1, u("X"), 3, u("5"), u("WINST")).ok);
    CurTi = 1;

    const PrepareReport report = PrepareAnswerFolder(ShiTi(1, Given), ShiTi(1, Folder));

    EXPECT_EQ(report.linesRun, 2);
    EXPECT_TRUE(report.skipped.isEmpty());
    EXPECT_EQ(m_answers.read(u("Answer/WINST/文件夹/a.txt")), QByteArray("x"));
    EXPECT_EQ(ShiTi(1, WorkFile), KsPath + u("/WINST/文件夹"));
}

} // namespace
