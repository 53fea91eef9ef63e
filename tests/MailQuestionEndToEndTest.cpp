// The sample e-mail questions from start to end, as in an exam: exampad
// prepares the answer folder and puts the prepared incoming mail into a
// freshly staged installation, the student works in the real mail client
// started as its main starts it (send/receive with the password, the mail
// read, a reply, a new mail or a forward from the reading window, a file
// attached, Send) and closes it, and exampad's e-mail grader grades the
// sent-mail record the client left. The programs meet only through files.
#include "exampad/grading/tests/GradingTestSupport.h"
#include "exampad/home/QuestionLoader.h"
#include "exampad/shared/AnswerFolderScript.h"
#include "exampad/shared/GlobalState.h"
#include "mailsim/FrmDoing.h"
#include "mailsim/FrmMain.h"
#include "mailsim/FrmNew.h"
#include "mailsim/FrmOpen.h"
#include "mailsim/Hotspot.h"
#include "mailsim/MailClient.h"
#include "mailsim/MailSettings.h"
#include "testing/RecordingLauncher.h"
#include "testing/SampleInstall.h"
#include "testing/ScriptedDialogs.h"
#include "testing/ScriptedPrompt.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"
#include "testing/TypeText.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace exampad;

namespace {

class MailQuestion : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_install = std::make_unique<SampleInstall>(u(DATA_SOURCE_DIR));
        if (!s_install->ok())
            s_error = s_install->error();
        else if (!QFile::link(u(MAIL_TEST_PICTURES), s_install->programFolder() + u("/servdata")))
            s_error = u("no pictures for the mail client");
    }
    static void TearDownTestSuite() { s_install.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(s_error.isEmpty()) << s_error.toStdString();
        resetGlobalState();
        s_install->use();
        SepChar = u("◎");
        KsPath = m_answers.makeDir(u("Answer"));
    }

    void TearDown() override
    {
        delete m_window.data();
        resetGlobalState();
    }

    // Loads e-mail question `number` into row 1 and prepares it, as opening
    // the question does: the incoming mail reaches the program folder.
    void prepare(int number)
    {
        ASSERT_TRUE(InitShiTi(1, 1, u("O"), qint16(number), u("5"), QString()).ok);
        CurTi = 1;
        const PrepareReport prepared = PrepareAnswerFolder(ShiTi(1, Given), ShiTi(1, Folder));
        ASSERT_TRUE(prepared.skipped.isEmpty()) << prepared.skipped.join(u("\n")).toStdString();
        ASSERT_TRUE(QFileInfo::exists(ProgramFolder + u("/from.eml")));
    }

    // The mail client from the program folder, as main starts it.
    void startMailClient()
    {
        m_session.programFolder = ProgramFolder;
        m_session.settings =
            mailsim::readMailSettings(QDir(ProgramFolder).filePath(QLatin1StringView(mailsim::SettingsFileName)));
        m_session.now = [] { return QDateTime(QDate(2026, 3, 20), QTime(9, 41, 5)); };
        m_session.fileDialogs = &m_dialogs;
        m_window = mailsim::startMailClient(m_session, 7);
        ASSERT_TRUE(m_window);
    }

    void closeMailClient()
    {
        m_window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(m_window.isNull()) << "the main window goes when closed";
    }

    // Runs `act` on the modal window the next action opens; `act` leaves it
    // the way the student would.
    void onModal(std::function<void(QWidget *)> act)
    {
        ++m_modalsExpected;
        QWidget *before = QApplication::activeModalWidget();
        QTimer::singleShot(0, qApp, [this, act, before] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || modal == before)
                return;
            ++m_modalsSeen;
            act(modal);
        });
    }
    void expectModalsSeen()
    {
        QCoreApplication::processEvents();
        EXPECT_EQ(m_modalsSeen, m_modalsExpected) << "a window did not open";
    }

    static void click(QWidget *widget)
    {
        QTest::mousePress(widget, Qt::LeftButton, {}, {2, 2});
        QTest::mouseRelease(widget, Qt::LeftButton, {}, {2, 2});
    }
    static void doubleClick(QWidget *widget)
    {
        click(widget);
        QTest::mouseDClick(widget, Qt::LeftButton, {}, {2, 2});
    }
    static void type(QWidget *box, const char *text) { typeText(box, u(text)); }
    static void retype(QLineEdit *box, const char *text)
    {
        box->selectAll();
        type(box, text);
    }

    mailsim::Hotspot *mainHotspot(int i) const { return m_window->LblZHU[std::size_t(i)]; }

    // Send/receive from the toolbar with the password the dialog's title
    // tells, then the received mail selected in the list.
    void receiveAndRead()
    {
        onModal([](QWidget *modal) {
            auto *dialog = qobject_cast<mailsim::FrmDoing *>(modal);
            ASSERT_NE(dialog, nullptr);
            const QString title = dialog->windowTitle();
            const QString password = title.mid(title.indexOf(u("：")) + 1).chopped(1);
            type(dialog->Text1, password.toUtf8().constData());
            click(dialog->Label1);
        });
        click(mainHotspot(16));
        expectModalsSeen();
        ASSERT_GT(m_window->PicShouJian[0]->height(), 0) << "nothing was received";
        click(m_window->PicShouJian[0]);
    }

    // The compose window's attachment from the answer folder, then Send.
    void attachAndSend(mailsim::FrmNew *compose, const char *file)
    {
        m_dialogs.answers.append({KsPath + u("/") + u(file), 1});
        click(compose->LblZHU[11]);
        click(compose->LblZHU[10]);
        EXPECT_FALSE(compose->isVisible()) << "Send did not close the window";
    }

public:
    // Question 1 by answering the received mail: its sender is the
    // recipient the question asks for; the subject, CC and text are changed.
    void replyWithTheForm()
    {
        receiveAndRead();
        onModal([this](QWidget *modal) {
            auto *compose = qobject_cast<mailsim::FrmNew *>(modal);
            ASSERT_NE(compose, nullptr);
            EXPECT_EQ(compose->TxtTo->text(), u("kjj@qczx.example.org"));
            type(compose->TxtCC, "banzhuren@qczx.example.org");
            retype(compose->TxtSub, "科技节报名");
            compose->TxtBody->moveCursor(QTextCursor::Start);
            type(compose->TxtBody, "我报名参加创意编程比赛，报名表见附件。");
            attachAndSend(compose, "baoming.txt");
        });
        click(mainHotspot(13));
        expectModalsSeen();
    }

    // Question 1 as a new mail from the toolbar.
    void newMailWithTheForm()
    {
        receiveAndRead();
        onModal([this](QWidget *modal) {
            auto *compose = qobject_cast<mailsim::FrmNew *>(modal);
            ASSERT_NE(compose, nullptr);
            type(compose->TxtTo, "kjj@qczx.example.org");
            type(compose->TxtCC, "banzhuren@qczx.example.org");
            type(compose->TxtSub, "科技节报名");
            type(compose->TxtBody, "我报名参加创意编程比赛，报名表见附件。");
            attachAndSend(compose, "baoming.txt");
        });
        click(mainHotspot(8));
        expectModalsSeen();
    }

    // Question 2 by opening the received mail and forwarding it from the
    // reading window with its attachment.
    void forwardFromTheReadingWindow()
    {
        receiveAndRead();
        onModal([this](QWidget *modal) {
            auto *reading = qobject_cast<mailsim::FrmOpen *>(modal);
            ASSERT_NE(reading, nullptr);
            EXPECT_EQ(reading->TxtSub->text(), u("网络安全教育周活动安排"));
            onModal([](QWidget *inner) {
                auto *compose = qobject_cast<mailsim::FrmNew *>(inner);
                ASSERT_NE(compose, nullptr);
                EXPECT_EQ(compose->TxtFJ->text(), u("活动安排.txt"));
                type(compose->TxtTo, "xuesheng@qczx.example.org");
                type(compose->TxtCC, "xinxi@qczx.example.org");
                compose->TxtBody->moveCursor(QTextCursor::Start);
                type(compose->TxtBody, "请同学们按时参加活动。");
                click(compose->LblZHU[10]);
                EXPECT_FALSE(compose->isVisible());
            });
            click(reading->LblZHU[33]);
            reading->close();
        });
        doubleClick(m_window->PicShouJian[0]);
        expectModalsSeen();
    }

    // Received and read, nothing sent.
    void onlyRead() { receiveAndRead(); }

protected:
    static inline std::unique_ptr<SampleInstall> s_install;
    static inline QString s_error;
    TempFolder m_answers;
    ScriptedPrompt m_prompt;
    ScopedPrompt m_scopedPrompt{m_prompt};
    RecordingLauncher m_launcher;
    ScopedLauncher m_scopedLauncher{m_launcher};
    ScriptedDialogs m_dialogs;
    mailsim::MailSession m_session;
    QPointer<mailsim::FrmMain> m_window;
    int m_modalsExpected = 0;
    int m_modalsSeen = 0;
};

struct WorkedCase
{
    std::string name;
    int number;
    void (MailQuestion::*work)(); // nullptr: the client started and closed
    const char *score;
};

void PrintTo(const WorkedCase &c, std::ostream *os)
{
    *os << c.name;
}

class WorkedMailQuestion : public MailQuestion, public ::testing::WithParamInterface<WorkedCase>
{};

TEST_P(WorkedMailQuestion, GradesWhatTheMailClientLeft)
{
    const WorkedCase &c = GetParam();
    prepare(c.number);
    startMailClient();
    if (c.work)
        (this->*c.work)();
    closeMailClient();
    EXPECT_TRUE(m_prompt.asked.isEmpty()) << m_prompt.asked.value(0).text.toStdString();

    grading_fixtures::gradeLikeTheProgram(1);
    EXPECT_EQ(ShiTi(1, Score).toStdString(), c.score) << ShiTi(1, Detail).toStdString();
    EXPECT_EQ(ShiTi(1, Detail).isEmpty(), std::string(c.score) == "5") << ShiTi(1, Detail).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Samples, WorkedMailQuestion,
    ::testing::Values(WorkedCase{"registrationByReply", 1, &MailQuestion::replyWithTheForm, "5"},
                      WorkedCase{"registrationAsNewMail", 1, &MailQuestion::newMailWithTheForm, "5"},
                      WorkedCase{"registrationUntouched", 1, nullptr, "0"},
                      WorkedCase{"registrationOnlyRead", 1, &MailQuestion::onlyRead, "0"},
                      WorkedCase{"forwardFromTheReadingWindow", 2, &MailQuestion::forwardFromTheReadingWindow, "5"},
                      WorkedCase{"forwardUntouched", 2, nullptr, "0"}),
    CaseName());

// The next student's question is graded on that student's Send only:
// preparing an e-mail question clears the earlier record.
TEST_F(MailQuestion, AnEarlierStudentsMailIsNotGradedAgain)
{
    prepare(1);
    startMailClient();
    newMailWithTheForm();
    closeMailClient();
    grading_fixtures::gradeLikeTheProgram(1);
    ASSERT_EQ(ShiTi(1, Score), u("5")) << ShiTi(1, Detail).toStdString();

    prepare(1);
    startMailClient();
    closeMailClient();
    grading_fixtures::gradeLikeTheProgram(1);
    EXPECT_EQ(ShiTi(1, Score), u("0"));
}

} // namespace
