#pragma once

#include "exampad/app/WindowWiring.h"
#include "exampad/exam/FrmLog.h"
#include "exampad/exam/FrmMain.h"
#include "exampad/exam/FrmOper.h"
#include "exampad/grading/GradingOffice.h"
#include "exampad/home/FrmFengHB.h"
#include "exampad/home/tests/InstalledProgram.h"
#include "exampad/shared/GlobalState.h"
#include "exampad/shared/mavoButton.h"
#include "platform/office/testing/FakeOfficeApp.h"
#include "testing/RecordingLauncher.h"
#include "testing/ScriptedPrompt.h"
#include "testing/TestText.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <atomic>
#include <functional>

// An installed program with the window openers main installs; its exam
// services grade every question 20 (or as m_grade says) and record the
// programs and folder windows the windows end instead of ending them; the
// office the windows start is an in-memory one that counts the starts asked
// of it.
class HandOverFixture : public InstalledProgram
{
protected:
    void SetUp() override
    {
        InstalledProgram::SetUp();
        exampad::grading::setOfficeApp(&m_office);
        exampad::ExamServices services;
        services.grade = [this](exampad::grading::QuestionRow &row, const exampad::grading::GradingContext &context) {
            ++m_grades;
            if (m_grade)
                return m_grade(row, context);
            row.score = u("20");
            row.detail = QString();
            return true;
        };
        services.endProcesses = [this](const QString &image) {
            m_ended.append(image);
            if (m_onEnd)
                m_onEnd(image);
        };
        services.closeFolderWindow = [this](const QString &name) {
            m_closedFolders.append(name);
            return false;
        };
        exampad::installWindowOpeners(exampad::versionFolderAddress(), services);
    }

    void TearDown() override
    {
        // The program always shows a window: the one its flow ended at
        // goes here; any other left open fails the test.
        delete exampad::examWindow();
        delete exampad::homeWindow();
        flushDeletes();
        exampad::grading::setOfficeApp(nullptr);
        InstalledProgram::TearDown();
    }

    // The standard paper held in ShiTi: 20 single choices, then Word, Excel,
    // PowerPoint, Windows, browser and e-mail questions with one work file
    // each, and typing.
    void holdStandardPaper()
    {
        using namespace exampad;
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
    }

    // One Word question, 3201, whose script lays out its work document.
    void writeWordQuestion()
    {
        writeData("320101.rar", {u("MF@jisuanji.odt#这是作答文档"), u("****"), u("把标题设为黑体。"), u("****"),
                                 u("1201FN黑体"), u("****"), u("选中标题。")});
    }

    // Unit 1 holds one Word item (3201); from the home window the student
    // opens the units page, unit 1 and its first item. `home` is the home
    // window as it was shown (the click closes it).
    void openFirstWordPracticeItem(QPointer<exampad::FrmFengHB> &home)
    {
        writeData("288891.rar", {u("0101")});
        writeData("288880.rar", {u("W00100104Word操作")});
        writeWordQuestion();

        home = exampad::showHomeWindow();
        ASSERT_TRUE(home);
        click(button(home, "LblTop", 1));
        click(button(home, "LblUnitCap", 0));
        click(button(home, "LblUnitBT", 0));
        flushDeletes();
    }

    // Logs in with exam number 123 and runs the preparation that closes the
    // login dialog.
    static void logIn(exampad::FrmMain *exam)
    {
        exam->findChild<QAction *>(u("mLog"))->trigger();
        auto *login = exam->findChild<exampad::FrmLog *>();
        ASSERT_NE(login, nullptr);
        login->findChild<QLineEdit *>(u("TxtKH"))->setText(u("123"));
        click(login->findChild<exampad::mavoButton *>(u("Command1")));
        exam->TimerCsh_Timer();
        flushDeletes();
    }

    template <typename T> static T *shown()
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *found = qobject_cast<T *>(widget); found && found->isVisible())
                return found;
        }
        return nullptr;
    }
    static exampad::mavoButton *button(QWidget *window, const char *name, int index)
    {
        return window->findChild<exampad::mavoButton *>(u(name) + u("_") + QString::number(index));
    }
    static void click(QWidget *widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(3, 3)); }
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    ScriptedPrompt m_prompt;
    ScopedPrompt m_scopedPrompt{m_prompt};
    RecordingLauncher m_launcher;
    ScopedLauncher m_scopedLauncher{m_launcher};
    QStringList m_ended;
    // What a test does besides recording when the windows end an image.
    std::function<void(const QString &image)> m_onEnd;
    QStringList m_closedFolders;
    // Counted by m_grades; set before the grading starts, read on its thread.
    std::atomic<int> m_grades = 0;
    exampad::exam::KindGrading m_grade;
    platform::office::FakeOfficeApp m_office;
};
