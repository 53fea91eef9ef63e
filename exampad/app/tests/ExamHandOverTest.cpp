#include "HandOverFixture.h"
#include "exampad/home/FrmFengHB.h"
#include "exampad/shared/Windows.h"

#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <gtest/gtest.h>

using namespace exampad;

namespace {

// The exam window handed in and left through the openers main installs:
// from a paper button of the home window to the report and back to the
// mock-exam page, and a hand-in forced by the clock while a question window
// hides the exam window.
class ExamHandOver : public HandOverFixture
{
protected:
    void TearDown() override
    {
        delete examWindow();
        flushDeletes();
        HandOverFixture::TearDown();
    }

    // The exam window as main opens it, its cleaning up recorded.
    FrmMain *openedExam()
    {
        FrmMain *exam = examWindow();
        if (!exam)
            return nullptr;
        exam->setProcessKiller([this](const QString &image) { m_ended.append(image); });
        exam->setFolderWindowCloser([this](const QString &name) {
            m_ended.append(u("window:") + name);
            return false;
        });
        return exam;
    }

    static bool handedIn(const QPointer<FrmMain> &exam)
    {
        return QTest::qWaitFor([&] { return exam && !exam->isHandingIn() && YiPing; }, 10000);
    }
};

TEST_F(ExamHandOver, PaperFromHomeHandedInThenClosedBackToTheMockExamPage)
{
    writeData("288891.rar", {u("0304")});
    writeData("288880.rar", {u("A00201001单项选择"), u("Z00100103汉字录入")});
    QStringList choice;
    for (int n = 1; n <= 4; ++n)
        choice << u("A题") + QString::number(n) << u("甲") << u("乙") << u("丙") << u("丁");
    writeData("300100.rar", choice);
    writeData("300099.rar", {u("打字")});
    writeData("288870.rar", {u("AAZ"), u("22A"), u("001002001"), u("003004001")});
    m_program.write(u("ksdata/288001.rar"), "1.5\r\n");

    QPointer<FrmFengHB> home = showHomeWindow();
    ASSERT_TRUE(home);
    click(button(home, "LblTop", 2));
    EXPECT_EQ(button(home, "LblKaoCap", 1)->Caption(), u("第 2套  1次 最高  1.5分"));
    click(button(home, "LblKaoCap", 1));
    flushDeletes();
    EXPECT_FALSE(home);
    QPointer<FrmMain> exam = openedExam();
    ASSERT_TRUE(exam);
    ASSERT_TRUE(exam->isVisible());
    ASSERT_EQ(TiCount, 3);

    logIn(exam);
    ShiTi(1, Given) = ShiTi(1, Answer);
    ShiTi(3, Score) = u("7.5");
    m_prompt.setAnswers({platform::prompt::Answer::Yes});
    exam->findChild<QAction *>(u("mJiao"))->trigger();
    ASSERT_TRUE(handedIn(exam));
    ASSERT_EQ(m_prompt.asked.size(), 1);
    EXPECT_EQ(m_prompt.asked[0].text, u("考试仅进行了0分钟，确实要交卷吗？"));
    EXPECT_TRUE(exam->findChild<QPlainTextEdit *>(u("Text1"))->isVisible());
    EXPECT_EQ(exam->findChild<QLabel *>(u("LblTime"))->text(), u("得分 9.5"));
    EXPECT_EQ(m_program.read(u("ksdata/288001.rar")), QByteArray("1.5\r\n9.5\r\n"));

    // Handed in, closing asks nothing, cleans up and goes home.
    exam->findChild<QAction *>(u("mJExit"))->trigger();
    flushDeletes();
    EXPECT_FALSE(exam);
    EXPECT_EQ(m_prompt.asked.size(), 1);
    ASSERT_EQ(m_ended.size(), 15);
    EXPECT_EQ(m_ended.first(), u("window:Answer"));
    EXPECT_EQ(m_ended.last(), u("browsim.exe"));
    EXPECT_FALSE(QFileInfo::exists(KsPath));

    FrmFengHB *back = shown<FrmFengHB>();
    ASSERT_NE(back, nullptr);
    // Its one-shot timer reopens the page; its tick is run here.
    ASSERT_TRUE(back->Timer1.isActive());
    back->Timer1_Timer();
    EXPECT_TRUE(back->findChild<QWidget *>(u("PicKaCH"))->isVisible());
    EXPECT_EQ(button(back, "LblKaoCap", 1)->Caption(), u("第 2套  2次 最高  9.5分"));
}

TEST_F(ExamHandOver, ClockRunsOutBehindAQuestionWindowAndTheReportWaitsForItsReturn)
{
    holdStandardPaper();
    ASSERT_TRUE(windows::open(windows::Window::Exam));
    QPointer<FrmMain> exam = openedExam();
    ASSERT_TRUE(exam);
    logIn(exam);
    int graded = 0;
    exam->setRowGrading([&graded](grading::QuestionRow &row, const grading::GradingContext &) {
        ++graded;
        row.score = u("10");
        row.detail = QString();
    });

    exam->findChild<QAction *>(u("mExcel"))->trigger();
    QPointer<FrmOper> oper = shown<FrmOper>();
    ASSERT_TRUE(oper);
    ASSERT_FALSE(exam->isVisible());

    // The last tick: the paper goes in without a question, behind the
    // question window.
    RemainTime = 10;
    exam->Timer2_Timer();
    ASSERT_TRUE(handedIn(exam));
    EXPECT_TRUE(m_prompt.asked.isEmpty());
    EXPECT_EQ(graded, 6);
    EXPECT_FALSE(exam->isVisible());
    EXPECT_TRUE(oper->isVisible());
    EXPECT_EQ(m_program.read(u("ksdata/288000.rar")), QByteArray("60\r\n"));

    click(button(oper, "LlbSel", FrmOper::ReturnButton));
    flushDeletes();
    EXPECT_FALSE(oper);
    ASSERT_TRUE(exam);
    EXPECT_TRUE(exam->isVisible());
    EXPECT_TRUE(exam->findChild<QPlainTextEdit *>(u("Text1"))->isVisible());
    EXPECT_TRUE(exam->findChild<QPlainTextEdit *>(u("Text1"))->toPlainText().startsWith(u("考生总得分是：60.0\n")));
    EXPECT_EQ(exam->findChild<QLabel *>(u("LblTime"))->text(), u("得分 60.0"));
    EXPECT_TRUE(m_ended.isEmpty()) << "the exam's tools keep running until it closes";
}

// The hand-in grades the paper's office questions: once the student is
// in, the office starts in the background; a paper without any leaves it.
TEST_F(ExamHandOver, LoginStartsTheOfficeForAPaperThatNeedsIt)
{
    for (const bool officeQuestions : {true, false}) {
        SCOPED_TRACE(officeQuestions ? "office questions" : "none");
        platform::office::FakeOfficeApp office;
        grading::setOfficeApp(&office);
        holdStandardPaper();
        if (!officeQuestions) {
            for (int row = 21; row <= 23; ++row)
                ShiTi(row, Kind) = u("X");
        }
        ASSERT_TRUE(windows::open(windows::Window::Exam));
        FrmMain *exam = openedExam();
        ASSERT_NE(exam, nullptr);
        EXPECT_EQ(office.startRequests(), 0) << "not before the login";
        logIn(exam);
        EXPECT_EQ(office.startRequests(), officeQuestions ? 1 : 0);
        EXPECT_TRUE(office.openedPaths().isEmpty());
        delete exam;
        flushDeletes();
        grading::setOfficeApp(&m_office);
    }
}

} // namespace
