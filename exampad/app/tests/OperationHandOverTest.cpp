#include "exampad/app/WindowWiring.h"
#include "exampad/exam/FrmLog.h"
#include "exampad/exam/FrmMain.h"
#include "exampad/exam/FrmOper.h"
#include "exampad/home/FrmFengHB.h"
#include "exampad/home/tests/InstalledProgram.h"
#include "exampad/shared/GlobalState.h"
#include "exampad/shared/Windows.h"
#include "exampad/shared/mavoButton.h"
#include "testing/RecordingLauncher.h"
#include "testing/ScriptedPrompt.h"
#include "testing/TestText.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

using namespace exampad;

namespace {

// The operation window opened and left through the openers main installs:
// from the unit page and back to it, from the exam window and back to it.
class OperationHandOver : public InstalledProgram
{
protected:
    void SetUp() override
    {
        InstalledProgram::SetUp();
        installWindowOpeners();
        OperServices services;
        services.grade = [this](grading::QuestionRow &row, const grading::GradingContext &) {
            ++m_grades;
            row.score = u("20");
            row.detail = QString();
            return true;
        };
        services.endProcesses = [this](const QString &image) { m_ended.append(image); };
        services.closeFolderWindow = [](const QString &) { return false; };
        setOperServices(services);
    }

    void TearDown() override
    {
        setOperServices(std::nullopt);
        InstalledProgram::TearDown();
    }

    // One Word question, 3201, whose script lays out its work document.
    void writeWordQuestion()
    {
        writeData("320101.rar", {u("MF@jisuanji.odt#这是作答文档"), u("****"), u("把标题设为黑体。"), u("****"),
                                 u("1201FN黑体"), u("****"), u("选中标题。")});
    }

    template <typename T> static T *shown()
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *found = qobject_cast<T *>(widget); found && found->isVisible())
                return found;
        }
        return nullptr;
    }
    static mavoButton *button(QWidget *window, const char *name, int index)
    {
        return window->findChild<mavoButton *>(u(name) + u("_") + QString::number(index));
    }
    static void click(QWidget *widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(3, 3)); }
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    ScriptedPrompt m_prompt;
    ScopedPrompt m_scopedPrompt{m_prompt};
    RecordingLauncher m_launcher;
    ScopedLauncher m_scopedLauncher{m_launcher};
    QStringList m_ended;
    int m_grades = 0;
};

TEST_F(OperationHandOver, HomeToAPracticeItemAndBackToTheUnitPage)
{
    writeData("288891.rar", {u("0101")});
    writeData("288880.rar", {u("W00100104Word操作")});
    writeWordQuestion();

    QPointer<FrmFengHB> home = showHomeWindow();
    ASSERT_TRUE(home);
    click(button(home, "LblTop", 1));
    click(button(home, "LblUnitCap", 0));
    click(button(home, "LblUnitBT", 0));
    flushDeletes();
    EXPECT_FALSE(home);

    FrmOper *oper = shown<FrmOper>();
    ASSERT_NE(oper, nullptr);
    EXPECT_EQ(oper->caption(), u("Word操作[1] 本题满分20分"));
    EXPECT_TRUE(QFile::exists(KsPath + u("/jisuanji.odt"))) << "the item's folder is prepared";
    click(button(oper, "LlbSel", FrmOper::OpenButton));
    EXPECT_EQ(m_launcher.opened, QList<QUrl>{QUrl::fromLocalFile(KsPath + u("/jisuanji.odt"))});

    click(button(oper, "LlbSel", FrmOper::GradeButton));
    EXPECT_EQ(m_grades, 1);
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

TEST_F(OperationHandOver, ExamToItsOperationQuestionsAndBack)
{
    const char *kinds = "AAAAAAAAAAAAAAAAAAAAWEPXNOZ";
    TiCount = 27;
    PracticeMode = MockExamMode;
    PaperName = u("模拟考场_1");
    for (int row = 1; row <= TiCount; ++row)
        ShiTi(row, Kind) = QString(QLatin1Char(kinds[row - 1]));
    m_program.write(u("exdata/work04.rar"), "MF@work.odt#x\r\n");
    for (int row = 21; row <= 26; ++row) {
        ShiTi(row, Stem) = u("3") + QString::number(row - 20) + u("01");
        ShiTi(row, Given) = DataPath + u("work04.rar");
        ShiTi(row, Folder) = KsPath;
        ShiTi(row, Text) = u("操作。◎");
    }
    ASSERT_TRUE(windows::open(windows::Window::Exam));
    QPointer<FrmMain> exam = examWindow();
    ASSERT_TRUE(exam);
    exam->findChild<QAction *>(u("mLog"))->trigger();
    auto *login = exam->findChild<FrmLog *>();
    ASSERT_NE(login, nullptr);
    login->findChild<QLineEdit *>(u("TxtKH"))->setText(u("123"));
    click(login->findChild<mavoButton *>(u("Command1")));
    exam->TimerCsh_Timer();
    flushDeletes();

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
