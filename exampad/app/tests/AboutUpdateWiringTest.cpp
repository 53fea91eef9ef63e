#include "exampad/app/WindowWiring.h"
#include "exampad/exam/FrmMain.h"
#include "exampad/exam/FrmOper.h"
#include "exampad/grading/GradingOffice.h"
#include "exampad/home/FrmAbout.h"
#include "exampad/home/FrmFengHB.h"
#include "exampad/home/FrmStart.h"
#include "exampad/home/FrmUpdata.h"
#include "exampad/home/tests/InstalledProgram.h"
#include "exampad/shared/Windows.h"
#include "exampad/shared/mavoButton.h"
#include "platform/net/ConnectedState.h"
#include "platform/office/testing/FakeOfficeApp.h"
#include "platform/text/CodedLine.h"
#include "platform/text/TextFile.h"
#include "testing/LocalWebServer.h"
#include "testing/RecordingLauncher.h"
#include "testing/ScriptedPrompt.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QAction>
#include <QApplication>
#include <QLockFile>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

using namespace exampad;
namespace coded = platform::text::coded;
namespace net = platform::net;

namespace {
// The program as main() wires it: the splash hands over to the home window,
// the home window's labels and the exam window's menu open the about box and
// the update window, and start-up loads the update check when online.
class AboutUpdateWiring : public InstalledProgram
{
protected:
    void SetUp() override
    {
        InstalledProgram::SetUp();
        ASSERT_TRUE(m_server.listen());
        QStringList version;
        for (const QString &line : {u("综合练习"), u(""), u("exdata"), u("12")})
            version.append(*coded::encodeLine(line));
        platform::text::writeLines(m_program.file(u("ver.txt")), version);
        QStringList product(41, *coded::encodeLine(u("-")));
        product[0] = *coded::encodeLine(u("晴川中学"));
        product[9] = *coded::encodeLine(u("信息技术考试练习系统"));
        product[13] = *coded::encodeLine(u("https://it-exam.example.org/download.htm"));
        product[14] = *coded::encodeLine(u("ver.htm"));
        platform::text::writeLines(m_program.file(u("exdata/288901.rar")), product);
        writeData("288892.rar", "1");
        writeData("288895.rar", "2013.0.0.12");
        setOnline(true);
        // The Word item opened below starts no real office.
        grading::setOfficeApp(&m_office);
    }

    void TearDown() override
    {
        // The windows the program shows at the end of each flow.
        delete aboutBox();
        delete updateWindow();
        delete examWindow();
        delete homeWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        net::installQuery({});
        grading::setOfficeApp(nullptr);
        InstalledProgram::TearDown();
    }

    // The windows grade, end and close nothing real.
    static ExamServices inertServices()
    {
        ExamServices services;
        services.grade = [](grading::QuestionRow &, const grading::GradingContext &) { return true; };
        services.endProcesses = [](const QString &) {};
        services.closeFolderWindow = [](const QString &) { return false; };
        return services;
    }

    static void setOnline(bool online)
    {
        net::installQuery([online] {
            return online ? net::ConnectedState{true, net::Flags::Lan, u("fake0")} : net::ConnectedState{};
        });
    }

    // What main() does after installing the openers.
    void startProgram()
    {
        auto *splash = new FrmStart([] {
            if (!showHomeWindow())
                QCoreApplication::exit(1);
        });
        ASSERT_TRUE(splash->Form_Load(m_lock, m_runtime.file(u("exampad.lock"))));
        splash->setHandOverInterval(0);
        splash->show();
        ASSERT_TRUE(QTest::qWaitFor([] { return homeWindow() != nullptr; }, 5000));
    }

    static void click(QWidget *widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(3, 3)); }
    static FrmAbout *aboutBox()
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *box = qobject_cast<FrmAbout *>(widget); box && box->isVisible())
                return box;
        }
        return nullptr;
    }

    LocalWebServer m_server;
    platform::office::FakeOfficeApp m_office;
    TempFolder m_runtime;
    QLockFile m_lock{m_runtime.file(u("exampad.lock"))};
};
} // namespace

TEST_F(AboutUpdateWiring, StartUpShowsANewerBankOverTheHomeWindow)
{
    installWindowOpeners(m_server.folderAddress(), inertServices());
    m_server.setPage("<body>2014.0.0.13</body>");
    startProgram();
    EXPECT_TRUE(QTest::qWaitFor([] { return updateWindow() && updateWindow()->isVisible(); }, 10000));
    EXPECT_EQ(m_server.paths(), QList<QByteArray>{"/ver.htm"});
    EXPECT_NE(homeWindow(), nullptr);
}

TEST_F(AboutUpdateWiring, StartUpChecksUnseenWhenTheBankIsCurrent)
{
    installWindowOpeners(m_server.folderAddress(), inertServices());
    m_server.setPage("<body>2013.0.0.12</body>");
    startProgram();
    ASSERT_NE(updateWindow(), nullptr) << "the check runs";
    EXPECT_FALSE(updateWindow()->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([] { return updateWindow() == nullptr; }, 10000));
    EXPECT_EQ(m_server.requests(), 1);
}

struct QuietCase
{
    std::string name;
    bool online;
    const char *folder;
};

class QuietStart : public AboutUpdateWiring, public ::testing::WithParamInterface<QuietCase>
{};

TEST_P(QuietStart, SendsNothing)
{
    setOnline(GetParam().online);
    installWindowOpeners(GetParam().folder ? u(GetParam().folder) : m_server.folderAddress(), inertServices());
    m_server.setPage("<body>2014.0.0.13</body>");
    startProgram();
    QCoreApplication::processEvents();
    EXPECT_EQ(updateWindow(), nullptr);
    EXPECT_EQ(m_server.requests(), 0);
}

INSTANTIATE_TEST_SUITE_P(Starts, QuietStart,
                         ::testing::Values(QuietCase{"offline", false, nullptr},
                                           QuietCase{"checkSwitchedOff", true, ""}),
                         CaseName());

TEST_F(AboutUpdateWiring, HomeLabelsOpenTheAboutBoxAndTheUpdateWindow)
{
    setOnline(false);
    installWindowOpeners(m_server.folderAddress(), inertServices());
    m_server.setSilent(true);
    startProgram();
    FrmFengHB *home = homeWindow();

    click(home->findChild<QWidget *>(u("LblVer")));
    FrmAbout *about = aboutBox();
    ASSERT_NE(about, nullptr);
    EXPECT_FALSE(about->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    click(home->findChild<QWidget *>(u("TxtDiQu")));
    ASSERT_NE(updateWindow(), nullptr);
    EXPECT_TRUE(updateWindow()->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_server.requests() == 1; }, 5000));
}

TEST_F(AboutUpdateWiring, TheExamWindowsAboutIsModal)
{
    installWindowOpeners(m_server.folderAddress(), inertServices());
    ASSERT_TRUE(windows::open(windows::Window::Exam));
    FrmMain *exam = examWindow();
    ASSERT_NE(exam, nullptr);
    QAction *menu = exam->findChild<QAction *>(u("mAbout"));
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->isEnabled());
    menu->trigger();
    FrmAbout *about = aboutBox();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), about);
    click(about->findChild<QWidget *>(u("lblClick_1")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(aboutBox(), nullptr);
    EXPECT_TRUE(exam->isVisible());
}

TEST_F(AboutUpdateWiring, ANewerBankFoundDuringAPracticeItemWaitsForTheHomeWindow)
{
    // The item's work is opened, graded and its programs ended by nothing real.
    RecordingLauncher launcher;
    ScopedLauncher scopedLauncher(launcher);
    ScriptedPrompt prompt;
    ScopedPrompt scopedPrompt(prompt);
    writeData("288891.rar", {u("0101")});
    writeData("288880.rar", {u("W00100104Word操作")});
    writeData("320101.rar", {u("MF@jisuanji.odt#这是作答文档"), u("****"), u("把标题设为黑体。"), u("****"),
                             u("1201FN黑体"), u("****"), u("选中标题。")});

    installWindowOpeners(m_server.folderAddress(), inertServices());
    m_server.setSilent(true);
    startProgram();
    QPointer<FrmUpdata> update = updateWindow();
    ASSERT_TRUE(update);
    update->HomeWatch.setInterval(5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_server.requests() == 1; }, 5000));

    // A practice item starts before the page comes.
    const auto button = [](QWidget *window, const char *name, int index) {
        return window->findChild<mavoButton *>(u(name) + u("_") + QString::number(index));
    };
    FrmFengHB *home = homeWindow();
    click(button(home, "LblTop", 1));
    click(button(home, "LblUnitCap", 0));
    click(button(home, "LblUnitBT", 0));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(homeWindow(), nullptr);
    QPointer<FrmOper> oper;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *found = qobject_cast<FrmOper *>(widget); found && found->isVisible())
            oper = found;
    }
    ASSERT_TRUE(oper);

    m_server.setPage("<body>2014.0.0.13</body>");
    m_server.answerWaiting();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !update || update->state() != FrmUpdata::State::Checking; }, 5000));
    ASSERT_TRUE(update);
    EXPECT_EQ(update->state(), FrmUpdata::State::Waiting);
    update->HomeWatch_Timer();
    EXPECT_FALSE(update->isVisible()) << "not over the practice item";
    EXPECT_TRUE(oper->isVisible());

    click(button(oper, "LlbSel", FrmOper::ReturnButton));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_NE(homeWindow(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return update && update->isVisible(); }, 5000)) << "back with the home window";
}
