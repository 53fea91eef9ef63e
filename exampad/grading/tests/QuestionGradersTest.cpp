// The kind -> grader table, and grading a question of ShiTi by its kind as
// the operation window and the hand-in do.
#include "exampad/grading/QuestionGraders.h"

#include "ExcelTestSupport.h"
#include "WordTestSupport.h"
#include "exampad/grading/GradingOffice.h"
#include "exampad/grading/PingEmail.h"
#include "exampad/grading/PingExcel.h"
#include "exampad/grading/PingInternet.h"
#include "exampad/grading/PingPowerPoint.h"
#include "exampad/grading/PingWindows.h"
#include "exampad/grading/PingWord.h"
#include "platform/office/testing/FakeExcelWorkbook.h"
#include "platform/office/testing/FakeOfficeApp.h"
#include "platform/office/testing/FakePowerPointDocument.h"
#include "platform/office/testing/FakeWordDocument.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <gtest/gtest.h>

using namespace exampad;
using namespace exampad::grading;
using namespace platform::office;
using namespace grading_fixtures;

namespace {

TEST(KindGraders, EveryKindWithAGraderHasIt)
{
    EXPECT_EQ(graderOfKind(u"X"), &gradeWindowsRow);
    EXPECT_EQ(graderOfKind(u"W"), static_cast<RowGrader>(&gradeWordRow));
    EXPECT_EQ(graderOfKind(u"N"), &gradeInternetRow);
    EXPECT_EQ(graderOfKind(u"O"), &gradeEmailRow);
    EXPECT_EQ(graderOfKind(u"E"), &gradeExcelRow);
    EXPECT_EQ(graderOfKind(u"P"), &gradePowerPointRow);
}

TEST(KindGraders, OtherKindsHaveNone)
{
    for (const char16_t *kind : {u"", u"x", u"w", u"e", u"n", u"o", u"p", u"XW", u"A", u"F", u"H", u"L", u"Z"})
        EXPECT_EQ(graderOfKind(kind), nullptr) << QString::fromUtf16(kind).toStdString();
}

class GradeByKind : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setUpWordQuestion(m_tmp, u("作答.odt"));
        setOfficeApp(&m_app);
    }
    void TearDown() override { tearDownWordQuestion(); }

    TempFolder m_tmp;
    FakeOfficeApp m_app;
};

TEST_F(GradeByKind, WindowsQuestion)
{
    ShiTi(3, Kind) = u("X");
    ShiTi(3, Points) = u("5");
    ShiTi(3, Folder) = m_tmp.makeDir(u("Answer/3"));
    m_tmp.makeDir(u("Answer/3/made"));
    ShiTi(3, Answer) = m_tmp.write(u("data/110103.rar"), gbkLines({u("11MD@made"), u("21MD@missing")}));
    EXPECT_TRUE(gradeLikeTheProgram(3));
    EXPECT_EQ(ShiTi(3, Score), u("2.5"));
    EXPECT_TRUE(ShiTi(3, Detail).startsWith(u("◎第2小题"))) << ShiTi(3, Detail).toStdString();
}

TEST_F(GradeByKind, WordQuestionInTheGradingOffice)
{
    FakeWordDocument doc;
    WordFont font;
    font.name = u("黑体");
    doc.addParagraph(u("标题"), font);
    m_tmp.write(u("Answer/作答.odt"), "student document");
    m_app.addDocument("student document", doc);
    writeWordPoints(m_tmp, {u("1101FN黑体")});
    EXPECT_TRUE(gradeLikeTheProgram(21));
    EXPECT_EQ(ShiTi(21, Score), u("20"));
    EXPECT_EQ(ShiTi(21, Detail), QString());
    EXPECT_EQ(m_app.openedPaths(), QStringList{ProgramFolder + u("/mvwostu.rar")});
}

TEST_F(GradeByKind, ExcelQuestionInTheGradingOffice)
{
    setUpExcelQuestion(m_tmp, u("成绩.ods"));
    FakeExcelWorkbook book;
    book.addSheet(u("成绩"));
    book.setNumber(1, 3, 6, 365);
    m_tmp.write(u("Answer/成绩.ods"), "student workbook");
    m_app.addDocument("student workbook", book);
    writeExcelPoints(m_tmp, {u("1110306DA365")});
    EXPECT_TRUE(gradeLikeTheProgram(22));
    EXPECT_EQ(ShiTi(22, Score), u("20"));
    EXPECT_EQ(ShiTi(22, Detail), QString());
    EXPECT_EQ(m_app.openedPaths(), QStringList{ProgramFolder + u("/mvexstu.rar")});
}

TEST_F(GradeByKind, PowerPointQuestionInTheGradingOffice)
{
    FakePowerPointDocument doc;
    doc.addSlide();
    doc.addSlide();
    ShiTi(23, Kind) = u("P");
    ShiTi(23, Points) = u("A");
    ShiTi(23, Given) = m_tmp.write(u("data/340104.rar"), gbkLines({u("CF@作答.odp#office\\3401.odp")}));
    ShiTi(23, Answer) = m_tmp.write(u("data/340103.rar"), gbkLines({u("12000SCNT2"), u("21000SCNT3")}));
    ShiTi(23, Folder) = KsPath;
    m_tmp.write(u("Answer/作答.odp"), "student presentation");
    m_app.addDocument("student presentation", doc);
    EXPECT_TRUE(gradeLikeTheProgram(23));
    EXPECT_EQ(ShiTi(23, Score), u("6.7"));
    EXPECT_EQ(ShiTi(23, Detail), u("◎第2小题 文件设置有误。 "));
    EXPECT_EQ(m_app.openedPaths(), QStringList{ProgramFolder + u("/mvptstu.rar")});
}

TEST_F(GradeByKind, KindWithoutAGraderLeavesTheRowAlone)
{
    ShiTi(21, Kind) = u("F");
    ShiTi(21, Score) = u("0");
    ShiTi(21, Detail) = u("stored");
    EXPECT_FALSE(gradeLikeTheProgram(21));
    EXPECT_EQ(ShiTi(21, Score), u("0"));
    EXPECT_EQ(ShiTi(21, Detail), u("stored"));
    EXPECT_TRUE(m_app.openedPaths().isEmpty());
}

} // namespace
