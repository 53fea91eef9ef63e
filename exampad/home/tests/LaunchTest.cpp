#include "exampad/home/Launch.h"
#include "exampad/shared/AnswerFolderGuard.h"
#include "exampad/shared/DataFiles.h"
#include "exampad/shared/GlobalState.h"
#include "platform/text/TextFile.h"
#include "testing/ProgramFixture.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <string>

using namespace exampad;
using windows::Window;

namespace {

// The standard layout: 20 single choice, Word, Excel, PowerPoint, Windows,
// browser, e-mail, typing.
const char *const Kinds = "AAAAAAAAAAAAAAAAAAAAWEPXNOZ";
const char *const PointsLine = "22222222222222222222AAAA55A";

// 27 three-digit bank numbers: position i holds `first` + i - 1, except
// that the operation positions hold question 1 and typing question `first`.
QString paperLine(int first)
{
    QString line;
    for (int i = 1; i <= 27; ++i) {
        const int number = i <= 20 ? first + i - 1 : (i == 27 ? first : 1);
        line += QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0'));
    }
    return line;
}

class LaunchTest : public ProgramFixture
{
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();

        // Forty choice questions: question n asks "题n" with answer B.
        QStringList choice;
        for (int n = 1; n <= 40; ++n)
            choice << u("B题") + QString::number(n) << u("甲") << u("乙") << u("丙") << u("丁");
        writeData("300100.rar", choice);
        QStringList trueFalse;
        for (int n = 1; n <= 10; ++n)
            trueFalse << u("T判断") + QString::number(n);
        writeData("300103.rar", trueFalse);
        writeData("300099.rar", {u("打字一"), u("打字二"), u("打字三")});
        // Windows questions 1, 5 and 6: each makes a folder named after it.
        for (const int n : {1, 5, 6}) {
            writeData(QStringLiteral("31%1%2").arg(n, 2, 10, QLatin1Char('0')).arg(u("01.rar")).toUtf8().constData(),
                      {u("MD@q") + QString::number(n), u("****"), u("Windows题") + QString::number(n), u("****"),
                       u("point"), u("****"), u("hint")});
        }
        writeData("320101.rar", {u("MD@doc"), u("****"), u("Word题"), u("****"), u("****")});
    }
    void paperList(const QStringList &papers)
    {
        writeData(files::PaperList, QStringList{u(Kinds), u(PointsLine)} + papers);
    }
    void unit(int row, const char *kind, const char *perItem, const char *title)
    {
        UnitInfo(row, UnitKind) = u(kind);
        UnitInfo(row, PerItem) = u(perItem);
        UnitInfo(row, UnitTitle) = u(title);
        CurUnit = qint16(row);
    }
    // State a launch must overwrite or, when refused, leave alone.
    void dirtyState()
    {
        TiCount = 99;
        CurPaper = 7;
        PracticeMode = 5;
        YiPing = true;
        KanDaAn = true;
        DaziTime = 450;
        CurTi = 9;
        PaperName = u("old");
        SelRange = u("old");
    }
    bool answerFolderPrepared() const
    {
        return QFileInfo::exists(KsPath + QLatin1Char('/') + QLatin1String(AnswerFolderMarker));
    }
};

// ---- the paper list ----

TEST(PaperSlots, StandardLayoutNumbersChoiceThenEachKindFromOne)
{
    const QList<QuestionSlot> questions = paperSlots(u(Kinds), u(PointsLine), paperLine(11));
    ASSERT_EQ(questions.size(), 27);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(questions.at(i).kind, u("A"));
        EXPECT_EQ(questions.at(i).runningNumber, i + 1);
        EXPECT_EQ(questions.at(i).bankNumber, 11 + i);
        EXPECT_EQ(questions.at(i).points, u("2"));
    }
    for (int i = 20; i < 27; ++i)
        EXPECT_EQ(questions.at(i).runningNumber, 1) << i;
    EXPECT_EQ(questions.at(23), (QuestionSlot{u("X"), u("A"), 1, 1, u("WINST")}));
    EXPECT_EQ(questions.at(24), (QuestionSlot{u("N"), u("5"), 1, 1, QString()}));
    EXPECT_EQ(questions.at(26), (QuestionSlot{u("Z"), u("A"), 11, 1, QString()}));
}

TEST(PaperSlots, RunningNumberRestartsWhereTheKindChanges)
{
    const QList<QuestionSlot> questions = paperSlots(u("AACAAZ"), u("123456"), u("001002003004005006"));
    QList<int> running;
    for (const QuestionSlot &q : questions)
        running.append(q.runningNumber);
    EXPECT_EQ(running, (QList<int>{1, 2, 1, 1, 2, 1}));
    EXPECT_EQ(questions.at(5).points, u("6"));
}

TEST(PaperSlots, ShortPaperLineGivesNumberZero)
{
    const QList<QuestionSlot> questions = paperSlots(u("AAA"), u("222"), u("0070"));
    EXPECT_EQ(questions.at(0).bankNumber, 7);
    EXPECT_EQ(questions.at(1).bankNumber, 0);
    EXPECT_EQ(questions.at(2).bankNumber, 0);
}

TEST(RandomPaper, EachPositionComesFromTheDrawnPaper)
{
    const QStringList papers{u("001002003"), u("101102103"), u("201202203")};
    QList<int> draws{0, 999, 5};
    const auto draw = [&draws] { return draws.takeFirst(); };
    EXPECT_EQ(randomPaperLine(papers, 3, draw), u("001002203")) << "999 mod 3 is paper 0, 5 mod 3 paper 2";
}

TEST(RandomPaper, SeededDrawIsRepeatableAndMixesPapers)
{
    QStringList papers;
    for (int p = 0; p < 4; ++p)
        papers.append(QString(27 * 3, QChar(u'0' + p)));
    const auto seeded = [](quint32 seed) {
        auto generator = std::make_shared<QRandomGenerator>(seed);
        return std::function<int()>([generator] { return int(generator->bounded(1000)); });
    };
    const QString first = randomPaperLine(papers, 27, seeded(42));
    EXPECT_EQ(randomPaperLine(papers, 27, seeded(42)), first);
    QSet<QChar> used;
    for (const QChar c : first)
        used.insert(c);
    EXPECT_GE(used.size(), 2) << first.toStdString();
}

TEST(RandomPaper, ClockDrawStaysWithinAThousand)
{
    const auto draw = clockSeededDraw();
    for (int i = 0; i < 200; ++i) {
        const int r = draw();
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 1000);
    }
}

TEST_F(LaunchTest, ReadPaperListKeepsLinesApart)
{
    writeData(files::PaperList, {u("  AAZ  "), u("22A"), u("001002001"), u("")});
    const auto list = readPaperList(DataPath + u(files::PaperList));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->kinds, u("AAZ"));
    EXPECT_EQ(list->points, u("22A"));
    EXPECT_EQ(list->papers, (QStringList{u("001002001"), u("")}));
    EXPECT_FALSE(readPaperList(DataPath + u("missing.rar")));
}

// ---- mock papers ----

TEST_F(LaunchTest, PaperZeroLoadsTwentySevenRowsAndTheRunningState)
{
    paperList({paperLine(1), paperLine(21)});
    dirtyState();
    const Launch launch = launchMockPaper(0, 2);
    ASSERT_TRUE(launch.ok) << launch.message.toStdString();
    EXPECT_EQ(launch.window, Window::Exam);
    EXPECT_TRUE(launch.caption.isEmpty());

    EXPECT_EQ(CurPaper, 0);
    EXPECT_EQ(TiCount, 27);
    EXPECT_EQ(PaperName, u("模拟考场_1"));
    EXPECT_EQ(PracticeMode, 0);
    EXPECT_FALSE(YiPing);
    EXPECT_FALSE(KanDaAn);
    EXPECT_EQ(SelRange, u("020001"));
    EXPECT_EQ(DaziTime, 0);
    EXPECT_EQ(CurTi, 1);

    EXPECT_EQ(ShiTi(1, Text).left(3), u("题1◎"));
    EXPECT_EQ(ShiTi(20, Text).left(4), u("题20◎"));
    EXPECT_EQ(ShiTi(20, KindNo), u("20"));
    EXPECT_EQ(ShiTi(21, KindNo), u("1"));
    EXPECT_EQ(ShiTi(21, Kind), u("W"));
    EXPECT_EQ(ShiTi(21, Points), u("A"));
    EXPECT_EQ(ShiTi(24, Folder), KsPath + u("/WINST"));
    EXPECT_EQ(ShiTi(27, Text), u("打字一"));
    EXPECT_TRUE(answerFolderPrepared());
    EXPECT_FALSE(QFileInfo::exists(KsPath + u("/WINST/q1"))) << "the exam window prepares after login";
}

TEST_F(LaunchTest, PaperTwoReadsItsOwnLine)
{
    paperList({paperLine(1), paperLine(6), paperLine(21)});
    ASSERT_TRUE(launchMockPaper(2, 3).ok);
    EXPECT_EQ(ShiTi(1, Text).left(4), u("题21◎"));
    EXPECT_EQ(PaperName, u("模拟考场_3"));
}

TEST_F(LaunchTest, KindsLineDecidesTheCountWhateverThePaperLine)
{
    paperList({paperLine(1) + u("123456")});
    ASSERT_TRUE(launchMockPaper(0, 1).ok);
    EXPECT_EQ(TiCount, 27);
}

struct RefusedPaperCase
{
    std::string name;
    int paperLines; // -1: no paper list at all
    int index;
    int paperCount;
    const char *says;
};

class RefusedPaper : public LaunchTest, public ::testing::WithParamInterface<RefusedPaperCase>
{};

TEST_P(RefusedPaper, StartsNothingAndSaysWhy)
{
    const RefusedPaperCase &c = GetParam();
    if (c.paperLines >= 0) {
        QStringList papers;
        for (int p = 0; p < c.paperLines; ++p)
            papers.append(paperLine(1 + p));
        paperList(papers);
    }
    dirtyState();
    ShiTi(1, Text) = u("earlier");
    const Launch launch = launchMockPaper(qint16(c.index), qint16(c.paperCount));
    EXPECT_FALSE(launch.ok);
    EXPECT_TRUE(launch.message.contains(u(c.says))) << launch.message.toStdString();
    EXPECT_EQ(TiCount, 99);
    EXPECT_EQ(CurPaper, 7);
    EXPECT_EQ(PaperName, u("old"));
    EXPECT_EQ(ShiTi(1, Text), u("earlier"));
    EXPECT_FALSE(QFileInfo::exists(KsPath)) << "the answer folder is left alone";
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedPaper,
                         ::testing::Values(RefusedPaperCase{"lineMissing", 2, 5, 8, "第6套"},
                                           RefusedPaperCase{"onlyKindsAndPoints", 0, 0, 1, "第1套"},
                                           RefusedPaperCase{"noPaperList", -1, 0, 1, "第1套"},
                                           RefusedPaperCase{"randomWithoutPapers", 3, 32, 0, "随机"},
                                           RefusedPaperCase{"randomWithEmptyList", 0, 32, 4, "随机"}),
                         CaseName());

TEST_F(LaunchTest, RandomPaperDrawsFromTheCountedPapersOnly)
{
    paperList({paperLine(1), paperLine(21), paperLine(11)});
    // Paper 2 lies beyond the count of 2, so 2 mod 2 draws paper 0.
    QList<int> draws{1, 2, 3};
    while (draws.size() < 27)
        draws.append(0);
    const Launch launch = launchMockPaper(32, 2, [&draws] { return draws.takeFirst(); });
    ASSERT_TRUE(launch.ok) << launch.message.toStdString();
    EXPECT_EQ(CurPaper, 32);
    EXPECT_EQ(PaperName, u("模拟考场_33"));
    EXPECT_EQ(TiCount, 27);
    EXPECT_EQ(ShiTi(1, Text).left(4), u("题21◎"));
    EXPECT_EQ(ShiTi(2, Text).left(3), u("题2◎"));
    EXPECT_EQ(ShiTi(3, Text).left(4), u("题23◎"));
    EXPECT_EQ(ShiTi(4, Text).left(3), u("题4◎"));
}

TEST_F(LaunchTest, RandomPaperNeedsNoLineOfItsOwn)
{
    paperList({paperLine(1)});
    EXPECT_TRUE(launchMockPaper(32, 8, [] { return 0; }).ok);
    EXPECT_EQ(ShiTi(5, Text).left(3), u("题5◎"));
}

TEST_F(LaunchTest, GuardRefusalStartsNothing)
{
    paperList({paperLine(1)});
    KsPath = u("/");
    dirtyState();
    const Launch launch = launchMockPaper(0, 1);
    EXPECT_FALSE(launch.ok);
    EXPECT_FALSE(launch.message.isEmpty());
    EXPECT_EQ(TiCount, 99);
    EXPECT_EQ(PaperName, u("old"));
}

TEST_F(LaunchTest, FolderWithForeignContentIsNotEmptied)
{
    paperList({paperLine(1)});
    m_answers.write(u("Answer/student.doc"), "work");
    EXPECT_FALSE(launchMockPaper(0, 1).ok);
    EXPECT_EQ(m_answers.read(u("Answer/student.doc")), QByteArray("work"));
}

// ---- practice items ----

struct ItemCase
{
    std::string name;
    const char *kind;
    const char *perItem;
    const char *title;
    int index;
    Window window;
    const char *caption;
    const char *selRange; // "" when not set
    const char *points;
};

class PracticeItem : public LaunchTest, public ::testing::WithParamInterface<ItemCase>
{};

TEST_P(PracticeItem, LoadsTheItemAndNamesItsWindow)
{
    const ItemCase &c = GetParam();
    unit(3, c.kind, c.perItem, c.title);
    dirtyState();
    const Launch launch = launchPracticeItem(qint16(c.index));
    ASSERT_TRUE(launch.ok) << launch.message.toStdString();
    EXPECT_EQ(launch.window, c.window);
    EXPECT_EQ(launch.caption, u(c.caption));
    EXPECT_EQ(CurPaper, c.index);
    EXPECT_EQ(TiCount, int(u(c.perItem).toInt()));
    EXPECT_EQ(PracticeMode, 20);
    EXPECT_EQ(CurTi, 1);
    EXPECT_EQ(launch.question, 1);
    EXPECT_FALSE(YiPing);
    EXPECT_FALSE(KanDaAn);
    EXPECT_EQ(SelRange, QString::fromUtf8(*c.selRange ? c.selRange : "old"));
    EXPECT_EQ(ShiTi(1, Points), u(c.points));
    EXPECT_EQ(ShiTi(1, Kind), u(c.kind));
    EXPECT_EQ(ShiTi(1, KindNo), u("1"));
    EXPECT_TRUE(answerFolderPrepared());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PracticeItem,
    ::testing::Values(ItemCase{"choice", "A", "010", "单项选择", 1, Window::Select, "单项选择[2]", "010001", "K"},
                      ItemCase{"trueFalse", "C", "005", "判断题", 0, Window::Select, "判断题[1]", "005001", "K"},
                      ItemCase{"typing", "Z", "001", "汉字录入", 2, Window::Type, "汉字录入[3]", "", "A"},
                      ItemCase{"word", "W", "001", "Word", 0, Window::Oper, "Word[1] 本题满分20分", "", "K"},
                      ItemCase{"excel", "E", "001", "Excel", 0, Window::Oper, "Excel[1] 本题满分10分", "", "A"},
                      ItemCase{"mail", "O", "001", "电子邮件", 0, Window::Oper, "电子邮件[1] 本题满分5分", "", "5"}),
    CaseName());

TEST_F(LaunchTest, ChoiceItemTakesTheItemsBankQuestions)
{
    unit(0, "A", "010", "单项选择");
    ASSERT_TRUE(launchPracticeItem(1).ok);
    EXPECT_EQ(ShiTi(1, Text).left(4), u("题11◎"));
    EXPECT_EQ(ShiTi(10, Text).left(4), u("题20◎"));
    EXPECT_EQ(ShiTi(10, KindNo), u("10"));
    EXPECT_EQ(PaperName, u("_2"));
}

TEST_F(LaunchTest, TypingItemStartsTheBudgetAgain)
{
    unit(0, "Z", "001", "汉字录入");
    DaziTime = 600;
    ASSERT_TRUE(launchPracticeItem(1).ok);
    EXPECT_EQ(DaziTime, 0);
    EXPECT_EQ(ShiTi(1, Text), u("打字二"));
}

TEST_F(LaunchTest, WindowsItemThreePreparesItsFirstQuestion)
{
    unit(2, "X", "002", "Windows操作");
    const Launch launch = launchPracticeItem(2);
    ASSERT_TRUE(launch.ok);
    EXPECT_EQ(launch.window, Window::Oper);
    EXPECT_EQ(launch.caption, u("Windows操作[3] 本题满分20分"));
    EXPECT_EQ(PaperName, u("WINST_3"));
    EXPECT_EQ(ShiTi(1, Text), u("Windows题5◎◎"));
    EXPECT_EQ(ShiTi(2, Text), u("Windows题6◎◎"));
    EXPECT_EQ(ShiTi(2, KindNo), u("2"));
    EXPECT_EQ(ShiTi(1, Points), u("K"));
    EXPECT_EQ(ShiTi(1, Folder), KsPath + u("/WINST"));
    EXPECT_TRUE(QFileInfo(KsPath + u("/WINST/q5")).isDir()) << "row 1's folder is prepared";
    EXPECT_FALSE(QFileInfo::exists(KsPath + u("/WINST/q6"))) << "only row 1's";
}

TEST_F(LaunchTest, PracticeGuardRefusalStartsNothing)
{
    unit(0, "A", "010", "单项选择");
    KsPath.clear();
    dirtyState();
    const Launch launch = launchPracticeItem(0);
    EXPECT_FALSE(launch.ok);
    EXPECT_FALSE(launch.message.isEmpty());
    EXPECT_EQ(TiCount, 99);
    EXPECT_EQ(PracticeMode, 5);
}

TEST_F(LaunchTest, ItemsAboveTheTableAreCut)
{
    unit(0, "A", "250", "单项选择");
    ASSERT_TRUE(launchPracticeItem(0).ok);
    EXPECT_EQ(TiCount, 100);
    EXPECT_EQ(SelRange, u("100001"));
}

} // namespace
