// The PowerPoint grader's frame on in-memory presentations: the scoring
// file, the work copy, the bookkeeping of every point, detail mode and the
// score, graded as the program grades a question of ShiTi.
#include "exampad/grading/PingPowerPoint.h"

#include "GradingTestSupport.h"
#include "exampad/grading/GradingHelpers.h"
#include "exampad/grading/GradingOffice.h"
#include "exampad/grading/GradingProgress.h"
#include "exampad/shared/GlobalState.h"
#include "platform/office/testing/FakeOfficeApp.h"
#include "platform/office/testing/FakePowerPointDocument.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace exampad;
using namespace exampad::grading;
using namespace platform::office;
using namespace grading_fixtures;

namespace {

// Five slides; slide 1 has one text box.
FakePowerPointDocument fiveSlides()
{
    FakePowerPointDocument doc;
    for (int i = 0; i < 5; ++i)
        doc.addSlide();
    FakePptShape box;
    box.shape.type = MsoTextBox;
    box.shape.name = u("文本框 1");
    doc.addShape(1, box);
    return doc;
}

// A question of kind "P" worth 10 points in row 23 whose student document
// is "作答.odp" in the answer folder.
class PowerPointFrame : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetGlobalState();
        SepChar = u("◎");
        ProgramFolder = m_tmp.makeDir(u("program"));
        DataPath = m_tmp.makeDir(u("data")) + u("/");
        KsPath = m_tmp.makeDir(u("Answer"));
        ShiTi(23, Kind) = u("P");
        ShiTi(23, Points) = u("A");
        ShiTi(23, Given) = m_tmp.write(u("data/340104.rar"), gbkLines({u("CF@作答.odp#office\\3401.odp")}));
        ShiTi(23, Answer) = m_tmp.file(u("data/340103.rar"));
        ShiTi(23, Folder) = KsPath;
        setOfficeApp(&m_app);
        setGradingProgressSink([this](const QString &text) { m_progress = text; });
    }
    void TearDown() override
    {
        setOfficeApp(nullptr);
        setGradingProgressSink({});
        resetGlobalState();
    }

    void studentSaved(const FakePowerPointDocument &doc, const QByteArray &bytes = "student presentation")
    {
        m_tmp.write(u("Answer/作答.odp"), bytes);
        m_app.addDocument(bytes, doc);
    }
    void points(const QStringList &lines) { m_tmp.write(u("data/340103.rar"), gbkLines(lines)); }
    void grade() { gradeLikeTheProgram(23); }
    QString score() const { return ShiTi(23, Score); }
    QString detail() const { return ShiTi(23, Detail); }

    TempFolder m_tmp;
    FakeOfficeApp m_app;
    QString m_progress;
};

TEST_F(PowerPointFrame, PointsPassAndFailWithTheirWeightsAndPenalties)
{
    studentSaved(fiveSlides());
    // Passed 2 + 3 + 1; the weight-0 point costs one; slide 7, shape 9 and
    // the unknown code cost nothing but count: (6 - 1) / 9 * 10.
    points({u("12000SCNT5"), u("23101SPNA文本"), u("30000SCNT4"), u("41700SCNT5"), u("51109SPNAx"), u("61000scnt5"),
            u("71000SIMI1")});
    grade();
    EXPECT_EQ(score(), u("5.6"));
    EXPECT_EQ(detail(), u("◎第3小题 文件设置有误。 ◎第4小题 幻灯片7不存在。 U5A7◎第6小题☆☆☆☆◇◇◇◇◇◇◇◇◇◇无此要求！"));
    EXPECT_EQ(m_progress, u("正在评PowerPoint第8个得分点"));
}

TEST_F(PowerPointFrame, SevenOfNineAtTenPointsIsSevenPointEight)
{
    studentSaved(fiveSlides());
    points({u("17000SCNT5"), u("22000SCNT4")});
    grade();
    EXPECT_EQ(score(), u("7.8"));
}

TEST_F(PowerPointFrame, OnlyWeightZeroPointsScoreZero)
{
    studentSaved(fiveSlides());
    points({u("10000SCNT5"), u("20000SCNT4")});
    grade();
    EXPECT_EQ(score(), u("0"));
    EXPECT_EQ(detail(), u("◎第2小题 文件设置有误。 "));
}

TEST_F(PowerPointFrame, AnEmptyLineEndsTheScoringPoints)
{
    studentSaved(fiveSlides());
    points({u("11000SCNT5"), u("21000SCNT5"), u("31000SCNT5"), QString(), u("41000SCNT4")});
    grade();
    EXPECT_EQ(score(), u("10"));
    EXPECT_EQ(m_progress, u("正在评PowerPoint第4个得分点"));
}

TEST_F(PowerPointFrame, AtMostTwoHundredPoints)
{
    studentSaved(fiveSlides());
    points(QStringList(250, u("11000SCNT4")));
    grade();
    EXPECT_EQ(detail().count(u("◎")), 200);
    EXPECT_EQ(m_progress, u("正在评PowerPoint第200个得分点"));
}

TEST_F(PowerPointFrame, DetailModeTracesEveryPointAndEndsWithTheLastLabel)
{
    DebugMark = detailMarker();
    studentSaved(fiveSlides());
    points({u("12000SCNT5"), u("23000SCNT5"), u("31000SCNT3"), u("41100SPCT1")});
    grade();
    EXPECT_EQ(detail(), u("[1] 2*[2] 5*◎第3小题 文件设置有误。 U5A3[3] 5*[4] 6*◎第4小题 -"));
}

TEST_F(PowerPointFrame, GradesACopyInTheProgramFolderAndLeavesTheStudentsFileAlone)
{
    studentSaved(fiveSlides(), "the saved bytes");
    points({u("11000SIMI15"), u("21000SIMA15")});
    grade();
    EXPECT_EQ(score(), u("10")) << qPrintable(detail()) << " (the copy is 15 bytes)";
    EXPECT_EQ(m_app.openedPaths(), QStringList{ProgramFolder + u("/mvptstu.rar")});
    EXPECT_EQ(m_tmp.read(u("program/mvptstu.rar")), QByteArray("the saved bytes"));
    EXPECT_EQ(m_tmp.read(u("Answer/作答.odp")), QByteArray("the saved bytes"));
    EXPECT_EQ(m_app.stops(), 0) << "the grader never ends the office when nothing went wrong";
}

TEST_F(PowerPointFrame, AMissingDocumentGradesNothingOfAnEarlierCopy)
{
    // An earlier grading left its copy; the student has deleted the document.
    m_tmp.write(u("program/mvptstu.rar"), "old copy");
    m_app.addDocument("old copy", fiveSlides());
    m_tmp.write(u("Answer/截图.png"), "picture");
    points({u("11100SCNT5"), u("21000SIMI1"), u("31000NPIC截图.png")});
    grade();
    EXPECT_TRUE(m_app.openedPaths().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(ProgramFolder + u("/mvptstu.rar")));
    EXPECT_EQ(detail(), u("◎没有找到作答文档作答.odp◎第1小题 幻灯片1不存在。 U0A1◎第2小题 文件设置有误。"));
    EXPECT_EQ(score(), u("3.3")) << "the picture saved beside it still counts";
}

TEST_F(PowerPointFrame, ADocumentOfAnotherKindFailsItsPoints)
{
    m_tmp.write(u("Answer/作答.odp"), "a spreadsheet");
    m_app.addDocument("a spreadsheet", DocumentKind::Spreadsheet);
    points({u("11000SCNT1")});
    grade();
    EXPECT_EQ(score(), u("0"));
    EXPECT_EQ(detail(), u("◎作答文档作答.odp不是演示文稿，无法评分◎第1小题 文件设置有误。 "));
}

TEST_F(PowerPointFrame, AScriptWithoutADocumentNameGradesNothing)
{
    ShiTi(23, Given) = m_tmp.write(u("data/340104.rar"), gbkLines({u("CF@作答.odp")}));
    points({u("11000SCNT5")});
    grade();
    EXPECT_EQ(score(), u("0"));
    EXPECT_EQ(detail(), u("◎试题没有指明作答文档"));
}

TEST_F(PowerPointFrame, AnUnreadableScoringFileGivesZeroWithAReason)
{
    studentSaved(fiveSlides());
    grade();
    EXPECT_EQ(score(), u("0"));
    EXPECT_EQ(detail(), u("◎评分文件缺失"));
}

} // namespace
