#include "HandOverFixture.h"
#include "exampad/home/FrmFengHB.h"
#include "exampad/shared/Windows.h"
#include "platform/office/OfficeProcess.h"
#include "testing/UniqueProcess.h"

#include <QFile>
#include <QLabel>
#include <QPointer>
#include <gtest/gtest.h>

using namespace exampad;

namespace {

// The operation window opened and left through the openers main installs:
// from the unit page and back to it, from the exam window and back to it.
class OperationHandOver : public HandOverFixture
{};

TEST_F(OperationHandOver, HomeToAPracticeItemAndBackToTheUnitPage)
{
    QPointer<FrmFengHB> home;
    ASSERT_NO_FATAL_FAILURE(openFirstWordPracticeItem(home));
    EXPECT_FALSE(home);

    FrmOper *oper = shown<FrmOper>();
    ASSERT_NE(oper, nullptr);
    EXPECT_EQ(oper->caption(), u("Word操作[1] 本题满分20分"));
    EXPECT_TRUE(QFile::exists(KsPath + u("/jisuanji.odt"))) << "the item's folder is prepared";
    click(button(oper, "LlbSel", FrmOper::OpenButton));
    EXPECT_EQ(m_launcher.opened, QList<QUrl>{QUrl::fromLocalFile(KsPath + u("/jisuanji.odt"))});

    // The click returns with the grading under way on its own thread.
    click(button(oper, "LlbSel", FrmOper::GradeButton));
    EXPECT_TRUE(oper->isGrading());
    ASSERT_TRUE(QTest::qWaitFor([oper] { return !oper->isGrading(); }, 10000));
    EXPECT_EQ(m_grades, 1);
    EXPECT_EQ(ShiTi(oper->question().row, Score), u("20"));
    ASSERT_EQ(m_prompt.asked.size(), 1);
    EXPECT_TRUE(m_prompt.asked[0].text.startsWith(u("您得分为：20"))) << m_prompt.asked[0].text.toStdString();
    EXPECT_EQ(m_program.read(u("ksdata/288804.rar")), QByteArray("R\r\n"));

    click(button(oper, "LlbSel", FrmOper::ReturnButton));
    flushDeletes();
    EXPECT_EQ(shown<FrmOper>(), nullptr);
    EXPECT_EQ(m_ended.size(), 14);

    FrmFengHB *back = shown<FrmFengHB>();
    ASSERT_NE(back, nullptr);
    // Its one-shot timer reopens the page; its tick is run here.
    ASSERT_TRUE(back->Timer1.isActive());
    back->Timer1_Timer();
    EXPECT_TRUE(back->findChild<QWidget *>(u("PicTiKu"))->isVisible());
    EXPECT_FALSE(button(back, "LblUnitCap", 0)->isEnabled());
    EXPECT_EQ(button(back, "LblUnitBT", 0)->ForeColor(), 0x85AC17u);
}

// The window asks the office to start in the background and opens nothing
// in it: the first grading then finds the office running.
TEST_F(OperationHandOver, AWordItemStartsTheOfficeInTheBackground)
{
    QPointer<FrmFengHB> home;
    ASSERT_NO_FATAL_FAILURE(openFirstWordPracticeItem(home));
    FrmOper *oper = shown<FrmOper>();
    ASSERT_NE(oper, nullptr);
    EXPECT_EQ(m_office.startRequests(), 1);
    EXPECT_TRUE(m_office.openedPaths().isEmpty()) << "nothing is opened in the office while the window opens";

    click(button(oper, "LlbSel", FrmOper::ReturnButton));
    flushDeletes();
    EXPECT_EQ(m_office.startRequests(), 1);
}

// Only the questions graded in the office start it.
TEST_F(OperationHandOver, OnlyOfficeQuestionsStartTheOffice)
{
    using platform::office::DocumentKind;
    struct Case
    {
        const char *kind;
        std::vector<DocumentKind> starts; // the kind each start warms up first
    };
    for (const Case &c : {Case{"W", {DocumentKind::TextDocument}}, Case{"E", {DocumentKind::Spreadsheet}},
                          Case{"P", {DocumentKind::Presentation}}, Case{"X", {}}, Case{"N", {}}, Case{"O", {}}}) {
        SCOPED_TRACE(c.kind);
        platform::office::FakeOfficeApp office;
        grading::setOfficeApp(&office);
        holdStandardPaper();
        PracticeMode = UnitPracticeMode;
        CurTi = 21;
        ShiTi(21, Kind) = QString::fromLatin1(c.kind);
        ASSERT_TRUE(windows::open(windows::Window::Oper, {u("操作"), 21}));
        FrmOper *oper = shown<FrmOper>();
        ASSERT_NE(oper, nullptr);
        EXPECT_EQ(office.startKinds(), c.starts);
        click(button(oper, "LlbSel", FrmOper::ReturnButton));
        flushDeletes();
        // The home window it returned to, before the next round opens another.
        delete homeWindow();
        grading::setOfficeApp(&m_office);
    }
}

// The services main hands both exam windows grade with the kind's grader
// and say when a kind has none.
TEST_F(OperationHandOver, TheProgramsServicesGradeByKind)
{
    const ExamServices services = programExamServices();
    ASSERT_TRUE(services.grade && services.endProcesses && services.closeFolderWindow);
    grading::GradingContext context;
    context.separator = u("◎");
    grading::QuestionRow none;
    none.kind = u("F");
    none.score = u("3");
    EXPECT_FALSE(services.grade(none, context));
    EXPECT_EQ(none.score, u("3"));
    grading::QuestionRow windowsRow;
    windowsRow.kind = u("X");
    windowsRow.points = u("K");
    windowsRow.answer = m_program.file(u("exdata/missing.rar"));
    EXPECT_TRUE(services.grade(windowsRow, context));
    EXPECT_EQ(windowsRow.score, u("0")) << "no scoring points: nothing earned";
}

// The program's office for grading is called as the student's is: ending
// the student's by name leaves every office the program started itself.
// A program of a name of its own stands for both, so no office of anyone
// else is touched.
TEST_F(OperationHandOver, TheProgramsServicesSpareTheOfficeItStarted)
{
    UniqueProcess student(u("zzoffice"));
    ASSERT_TRUE(student.start());
    platform::office::OfficeProcess ours;
    const platform::office::StartResult started = ours.start(student.program(), {u("600")}, {});
    ASSERT_TRUE(started.ok) << started.error.toStdString();

    programExamServices().endProcesses(student.name() + u(".exe"));
    EXPECT_FALSE(student.runsStill());
    EXPECT_TRUE(ours.isRunning());
    ours.stop();
}

TEST_F(OperationHandOver, ExamToItsOperationQuestionsAndBack)
{
    holdStandardPaper();
    ASSERT_TRUE(windows::open(windows::Window::Exam));
    QPointer<FrmMain> exam = examWindow();
    ASSERT_TRUE(exam);
    logIn(exam);

    struct Opening
    {
        const char *menu; // or the progress label below
        int label;
        int question;
        const char *caption;
    };
    for (const Opening &o :
         {Opening{"mWord", -1, 21, "文字处理（20分）[3101]"}, Opening{"", 6, 24, "Windows操作（20分）[3401]"},
          Opening{"mMail", -1, 26, "电子邮件操作（5分）[3601]"}}) {
        SCOPED_TRACE(o.caption);
        if (*o.menu)
            exam->findChild<QAction *>(u(o.menu))->trigger();
        else
            click(exam->findChild<QLabel *>(u("LblKt_") + QString::number(o.label)));
        FrmOper *oper = shown<FrmOper>();
        ASSERT_NE(oper, nullptr);
        EXPECT_FALSE(exam->isVisible());
        EXPECT_EQ(oper->caption(), u(o.caption));
        EXPECT_EQ(CurTi, o.question);
        EXPECT_EQ(oper->question().row, o.question);
        EXPECT_FALSE(oper->question().practice);
        // Before the hand-in only redo, return and the folder work.
        EXPECT_TRUE(oper->findChild<QWidget *>(u("LblJingGao"))->isVisible());

        click(button(oper, "LlbSel", FrmOper::ReturnButton));
        flushDeletes();
        EXPECT_EQ(shown<FrmOper>(), nullptr);
        ASSERT_TRUE(exam);
        EXPECT_TRUE(exam->isVisible());
        EXPECT_EQ(shown<FrmFengHB>(), nullptr);
    }
    EXPECT_TRUE(m_ended.isEmpty()) << "the exam's tools keep running";
}

} // namespace
