// The Excel grader's frame against in-memory workbooks: the work copy, the
// accounting of points, the messages and what a missing workbook says.
#include "exampad/grading/PingExcel.h"

#include "ExcelTestSupport.h"
#include "exampad/grading/GradingHelpers.h"
#include "platform/office/testing/FakeExcelWorkbook.h"
#include "platform/office/testing/FakeOfficeApp.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace exampad;
using namespace exampad::grading;
using namespace platform::office;
using namespace grading_fixtures;

namespace {

class ExcelFrame : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setUpExcelQuestion(m_tmp, u("成绩.ods"));
        setOfficeApp(&m_app);
        setGradingProgressSink([this](const QString &text) { m_progress = text; });
    }
    void TearDown() override { tearDownExcelQuestion(); }

    void studentSaved(const FakeExcelWorkbook &book, const QByteArray &bytes = "student workbook")
    {
        m_tmp.write(u("Answer/成绩.ods"), bytes);
        m_app.addDocument(bytes, book);
    }
    void points(const QStringList &lines) { writeExcelPoints(m_tmp, lines); }
    void grade() { gradeLikeTheProgram(22); }
    QString score() const { return ShiTi(22, Score); }
    QString detail() const { return ShiTi(22, Detail); }

    TempFolder m_tmp;
    FakeOfficeApp m_app;
    QString m_progress;
};

FakeExcelWorkbook marks()
{
    FakeExcelWorkbook book;
    book.addSheet(u("成绩"));
    book.setText(1, 1, 1, u("姓名"));
    book.setNumber(1, 3, 6, 365);
    book.fontOf(1, 1, 1).name = u("黑体");
    book.merge(1, 1, 1, 1, 7);
    return book;
}

TEST_F(ExcelFrame, PointsPassAndFailWithTheirWeightsAndPenalties)
{
    studentSaved(marks());
    points({u("1210306DA365"), u("2310101FN黑体"), u("3010306DA380"), u("4110101MG$A$1:$G$1"), u("5210101FS16"),
            u("6120000NA成绩"), u("7010101ZZ1")});
    grade();
    // Passed 2 + 3 + 1; the weight-0 point costs one; sheet 2 and code "ZZ"
    // cost nothing but count: (6 - 1) / 9 * 20.
    EXPECT_EQ(score(), u("11.1"));
    EXPECT_EQ(detail(), u("◎第3小题 单元格内容编辑有误。◎第5小题 单元格字号有误。◎第6小题 没有找到第2个工作表"
                          "◎第7小题 ☆☆☆☆◇◇◇◇◇◇◇◇◇◇无此要求！"));
    EXPECT_EQ(m_progress, u("正在评Excel第8个得分点"));
}

TEST_F(ExcelFrame, DetailModeAddsTheDetailTextAndTheTail)
{
    DebugMark = detailMarker();
    studentSaved(marks());
    points({u("1310306DA365"), u("2210306DA400")});
    grade();
    EXPECT_EQ(score(), u("12"));
    EXPECT_EQ(detail(), u("[1] 3*◎第2小题 单元格内容编辑有误。36U365A400[2] 3*"));
}

TEST_F(ExcelFrame, GradesACopyInTheProgramFolderAndLeavesTheStudentsFileAlone)
{
    studentSaved(marks(), "the saved bytes");
    points({u("1110101FN黑体")});
    grade();
    EXPECT_EQ(score(), u("20"));
    EXPECT_EQ(m_app.openedPaths(), QStringList{ProgramFolder + u("/mvexstu.rar")});
    EXPECT_EQ(m_tmp.read(u("program/mvexstu.rar")), QByteArray("the saved bytes"));
    EXPECT_EQ(m_tmp.read(u("Answer/成绩.ods")), QByteArray("the saved bytes"));
    EXPECT_EQ(m_app.stops(), 0) << "the grader never ends the office when nothing went wrong";
}

TEST_F(ExcelFrame, GradingAgainStartsAfresh)
{
    studentSaved(marks());
    points({u("1110306DA1")});
    grade();
    EXPECT_EQ(score(), u("0"));
    points({u("1110306DA365")});
    grade();
    EXPECT_EQ(score(), u("20"));
    EXPECT_EQ(detail(), QString());
}

struct FailureCase
{
    const char *name;
    const char *saved;  // the student's file, or nullptr
    const char *given;  // the script's first line
    bool withPoints;    // the scoring-point file exists
    const char *detail; // Detail after grading
};

void PrintTo(const FailureCase &c, std::ostream *os)
{
    *os << c.name;
}

class ExcelFailure : public ExcelFrame, public ::testing::WithParamInterface<FailureCase>
{};

TEST_P(ExcelFailure, ScoresZeroAndSaysWhy)
{
    const FailureCase &c = GetParam();
    // A copy left by an earlier grading must never be graded.
    m_tmp.write(u("program/mvexstu.rar"), "earlier workbook");
    m_app.addDocument("earlier workbook", marks());
    m_app.addDocument("a letter", DocumentKind::TextDocument);
    if (c.saved != nullptr)
        m_tmp.write(u("Answer/成绩.ods"), c.saved);
    m_tmp.write(u("data/330104.rar"), gbkLines({u(c.given)}));
    if (c.withPoints)
        points({u("1110101FN黑体")});
    grade();
    EXPECT_EQ(score(), u("0"));
    EXPECT_EQ(detail(), u(c.detail));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExcelFailure,
    ::testing::Values(
        FailureCase{"workbookMissing", nullptr, "CF@成绩.ods#office\\3301.ods", true, "◎没有找到作答文档成绩.ods"},
        FailureCase{"notASpreadsheet", "a letter", "CF@成绩.ods#office\\3301.ods", true,
                    "◎作答文档成绩.ods不是电子表格，无法评分"},
        FailureCase{"notADocumentAtAll", "random bytes", "CF@成绩.ods#office\\3301.ods", true,
                    "◎作答文档成绩.ods不是电子表格，无法评分"},
        FailureCase{"scriptNamesNoWorkbook", "student workbook", "CF@成绩.ods", true, "◎试题没有指明作答文档"},
        FailureCase{"noScoringPoints", "earlier workbook", "CF@成绩.ods#office\\3301.ods", false, "◎评分文件缺失"}),
    CaseName());

TEST_F(ExcelFrame, UnavailableOfficeIsTriedOnceMoreThenSaysSo)
{
    studentSaved(marks());
    points({u("1110101FN黑体")});
    m_app.setUnavailable(true);
    grade();
    EXPECT_EQ(score(), u("0"));
    EXPECT_EQ(detail(), u("◎无法打开作答文档成绩.ods"));
    EXPECT_EQ(m_app.stops(), 1);
}

TEST_F(ExcelFrame, AWorksheetTheStudentDeletedLosesOnlyItsPoints)
{
    studentSaved(marks());
    points({u("1420000NA汇总"), u("2110101FN黑体"), u("3020000CT2")});
    grade();
    // Sheet 2 is gone: its points count in the total but cost nothing.
    EXPECT_EQ(score(), u("4"));
    EXPECT_EQ(detail(), u("◎第1小题 没有找到第2个工作表◎第3小题 没有找到第2个工作表"));
}

} // namespace
