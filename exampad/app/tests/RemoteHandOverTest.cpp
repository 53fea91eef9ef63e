/*
 * Tests remote scoring from start to finish. SetUp marks the network online and builds the remote
 * database under the program's folder. Each test opens a question window, saves the student's
 * document, starts a grader process from that database and shortens TimerSerPing to 20 ms, then
 * waits until a prompt or the exam window's state shows that the scores have come back. TearDown
 * stops any grader a test started and deletes the exam window before the fixture's own teardown
 * runs.
 */
#include "HandOverFixture.h"
#include "exampad/home/FrmFengHB.h"
#include "exampad/shared/Windows.h"
#include "testing/RemoteTestDatabase.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <gtest/gtest.h>

#include <algorithm>

using namespace exampad;

namespace {

// Remote scoring through the openers main installs, on the program's SQLite
// table with the stand-in grader: the practice item from the unit page and
// back with its letter, the exam's three Office questions with a question
// window opened meanwhile, to the report and home.
class RemoteHandOver : public HandOverFixture
{
protected:
    void SetUp() override
    {
        HandOverFixture::SetUp();
        // Set before SetUp returns, so every window a test opens sees the network as up.
        NetOnline = true;
        const QString problem = m_database.setUp(RemoteTestDatabase::Kind::Sqlite, m_program.path());
        // A non-empty result is the reason the database could not be built; the failed assertion
        // ends SetUp with it.
        ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
    }

    void TearDown() override
    {
        // Only tests that reached startGrader set m_grader, so a test that fails earlier leaves it
        // null and nothing is stopped.
        if (m_grader)
            RemoteTestDatabase::stopGrader(*m_grader);
        // The exam window is deleted before flushDeletes, so the deletions it posts also run
        // before the fixture tears down.
        delete examWindow();
        flushDeletes();
        HandOverFixture::TearDown();
    }

    static void saveDocument(const QString &path, const QByteArray &content)
    {
        QFile file(path);
        // A failed ASSERT in this void helper returns from the helper only; the test goes on
        // without the file.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The QFile destructor closes the file, so the content is on disk before any grading reads
        // it.
        file.write(content);
    }

    bool asked(const char *text) const
    {
        // Matches by prefix and in any order, so "您得分为：" finds a prompt whatever score follows it.
        return std::any_of(m_prompt.asked.begin(), m_prompt.asked.end(),
                           [text](const auto &q) { return q.text.startsWith(u(text)); });
    }

    RemoteTestDatabase m_database;
    // Owned by the fixture so that TearDown can stop the process even when an assertion ends the
    // test early.
    std::unique_ptr<QProcess> m_grader;
};

TEST_F(RemoteHandOver, PracticeItemScoredRemotelyThenBackToTheUnitPage)
{
    QPointer<FrmFengHB> home;
    ASSERT_NO_FATAL_FAILURE(openFirstWordPracticeItem(home));
    QPointer<FrmOper> oper = shown<FrmOper>();
    ASSERT_TRUE(oper);
    // Written after the window opens, once the item's folder has been prepared.
    saveDocument(KsPath + u("/jisuanji.odt"), "FULL marks");

    m_grader = m_database.startGrader();
    // With a 20 ms poll the wait below ends soon after the server writes its score.
    oper->TimerSerPing.setInterval(20);
    m_prompt.setAnswers({platform::prompt::Answer::No});
    click(oper->findChild<QLabel *>(u("LblSerP")));
    // The wait is capped at 60 seconds; on a timeout the grader's output is printed.
    ASSERT_TRUE(QTest::qWaitFor([this] { return asked("您得分为："); }, 60000)) << m_grader->readAll().toStdString();
    EXPECT_TRUE(asked("本题已完成远程评分，您本题得分为：20"));
    // m_grades counts local gradings, so zero shows that the score came from the server.
    EXPECT_EQ(m_grades, 0) << "graded by the server, not here";
    EXPECT_EQ(m_program.read(u("ksdata/288804.rar")), QByteArray("R\r\n"));

    click(button(oper, "LlbSel", FrmOper::ReturnButton));
    flushDeletes();
    EXPECT_FALSE(oper);
    FrmFengHB *back = shown<FrmFengHB>();
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(back->Timer1.isActive());
    back->Timer1_Timer();
    EXPECT_TRUE(back->findChild<QWidget *>(u("PicTiKu"))->isVisible());
    EXPECT_EQ(button(back, "LblUnitBT", 0)->ForeColor(), 0x85AC17u);
}

TEST_F(RemoteHandOver, ExamScoredRemotelyWithAQuestionOpenedMeanwhileThenHome)
{
    holdStandardPaper();
    // Rows 21 to 23 each get a points string and an answer file, so the server has three questions
    // to score.
    const char *points[] = {"K", "A", "5"};
    for (int row = 21; row <= 23; ++row) {
        ShiTi(row, Points) = u(points[row - 21]);
        ShiTi(row, Answer) = m_program.write(u("exdata/a") + QString::number(row) + u(".rar"), "1A:points\r\n");
    }
    ASSERT_TRUE(windows::open(windows::Window::Exam));
    QPointer<FrmMain> exam = examWindow();
    ASSERT_TRUE(exam);
    // Replaces the local grader: each question it grades scores 10 and carries no detail.
    m_grade = [](grading::QuestionRow &row, const grading::GradingContext &) {
        row.score = u("10");
        row.detail = QString();
        return true;
    };
    exam->TimerSerPing.setInterval(20);
    logIn(exam);
    saveDocument(KsPath + u("/work.odt"), "FULL work");
    RemainTime = 300;

    m_prompt.setAnswers({platform::prompt::Answer::No});
    exam->findChild<QAction *>(u("mSerPingg"))->trigger();
    // Scoring is already under way when the question window opens, but the grader has not been
    // started yet.
    EXPECT_TRUE(exam->isRemoteScoring());
    // A question opened and left while the server scores.
    exam->findChild<QAction *>(u("mExcel"))->trigger();
    QPointer<FrmOper> oper = shown<FrmOper>();
    ASSERT_TRUE(oper);
    EXPECT_FALSE(exam->isVisible());
    click(button(oper, "LlbSel", FrmOper::ReturnButton));
    flushDeletes();
    EXPECT_TRUE(exam->isVisible());

    // The grader starts only after the question window is closed, so scoring cannot finish while
    // that window is open.
    m_grader = m_database.startGrader();
    // exam is checked first because the QPointer becomes null if the window has been deleted.
    ASSERT_TRUE(QTest::qWaitFor([&] { return exam && YiPing && !exam->isHandingIn(); }, 60000))
        << m_grader->readAll().toStdString();
    auto *report = exam->findChild<QPlainTextEdit *>(u("Text1"));
    EXPECT_TRUE(report->isVisible());
    EXPECT_TRUE(report->toPlainText().startsWith(u("考生总得分是：65.0\n"))) << report->toPlainText().toStdString();
    EXPECT_TRUE(asked("远程评分结束"));
    EXPECT_EQ(m_program.read(u("ksdata/288000.rar")), QByteArray("65\r\n"));

    exam->findChild<QAction *>(u("mJExit"))->trigger();
    flushDeletes();
    EXPECT_FALSE(exam);
    FrmFengHB *back = shown<FrmFengHB>();
    ASSERT_NE(back, nullptr);
    back->Timer1_Timer();
    EXPECT_TRUE(back->findChild<QWidget *>(u("PicKaCH"))->isVisible());
}

} // namespace
