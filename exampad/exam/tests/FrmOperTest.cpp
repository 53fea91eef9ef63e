#include "exampad/exam/FrmOper.h"
#include "exampad/grading/QuestionGraders.h"
#include "exampad/shared/AnswerFolderScript.h"
#include "exampad/shared/GlobalState.h"
#include "exampad/shared/Windows.h"
#include "exampad/shared/mavoButton.h"
#include "platform/layout/Colours.h"
#include "platform/text/TextFile.h"
#include "testing/CapturedLog.h"
#include "testing/PaintCounter.h"
#include "testing/PostgresServer.h"
#include "testing/ProgramFixture.h"
#include "testing/RecordingLauncher.h"
#include "testing/RemoteTestDatabase.h"
#include "testing/ScriptedPrompt.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>

using namespace exampad;
using PromptAnswer = platform::prompt::Answer;
using windows::Window;

namespace {

const char *const NoticeTitle = "考试系统提示";

void makeExecutable(const QString &path)
{
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner | QFile::ExeUser);
}

class OperWindow : public ProgramFixture
{
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        m_program.makeDir(u("ksdata"));
        PracticeMode = UnitPracticeMode;
        CurTi = 1;
        CurUnit = 3;
        CurPaper = 1;
        UnitInfo(3, FileNo) = u("04");
        UnitInfo(3, Results) = u("FFFF");
        setQuestion("W", "MF@jisuanji.odt#这是作答文档");

        windows::setOpener(Window::Home, [this](const windows::Opening &) {
            m_returns.append(u("home ReturnPage=") + QString::number(ReturnPage) + u(" CurUnit=") +
                             QString::number(CurUnit));
        });
        windows::setOpener(Window::Exam, [this](const windows::Opening &) { m_returns.append(u("exam")); });

        ExamServices &services = m_services;
        services.grade = [this](grading::QuestionRow &row, const grading::GradingContext &context) {
            ++m_grades;
            if (m_duringGrade)
                m_duringGrade(context);
            if (!m_hasGrader)
                return false;
            row.score = m_score;
            row.detail = m_detail;
            return true;
        };
        services.endProcesses = [this](const QString &image) { m_ended.append(image); };
        services.closeFolderWindow = [this](const QString &name) {
            m_closedFolders.append(name);
            return true;
        };
    }

    void TearDown() override
    {
        m_gate.open();
        delete m_window.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
        ProgramFixture::TearDown();
    }

    // Row 1 as the loader leaves an operation question, its script in the
    // data folder.
    void setQuestion(const char *kind, const char *scriptFirstLine, const char *points = "K")
    {
        const QString script = DataPath + u("320104.rar");
        ASSERT_TRUE(platform::text::writeLines(script, {u(scriptFirstLine), u("MD@资料#")}).ok);
        ShiTi(1, Kind) = u(kind);
        ShiTi(1, Points) = u(points);
        ShiTi(1, Answer) = DataPath + u("320103.rar");
        ShiTi(1, Given) = script;
        ShiTi(1, Text) = u("完成操作。◎");
        ShiTi(1, Hint) = u("先打开文档。◎");
        ShiTi(1, Stem) = u("3201");
        ShiTi(1, Folder) = KsPath;
        ShiTi(1, Score) = u("0");
        ShiTi(1, Detail) = QString();
    }

    FrmOper *open(const char *caption = "Word[2] 本题满分20分")
    {
        PrepareAnswerFolder(ShiTi(CurTi, Given), ShiTi(CurTi, Folder));
        m_window = showOperWindow(currentOperQuestion(CurTi), u(caption), m_services);
        return m_window;
    }

    template <typename T = QWidget> T *find(const QString &name) const
    {
        T *found = m_window->findChild<T *>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    QLabel *label(const char *name) const { return find<QLabel>(u(name)); }
    mavoButton *button(int index) const { return find<mavoButton>(u("LlbSel_") + QString::number(index)); }
    static void click(QWidget *widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(3, 3)); }

    // The grade button returns with the grading under way: the score comes
    // later, while the window runs.
    void gradeAndWait()
    {
        click(button(FrmOper::GradeButton));
        EXPECT_TRUE(QTest::qWaitFor([this] { return !m_window || !m_window->isGrading(); }, 10000));
    }

    // Holds a grader until opened; the test's end opens it at the latest.
    class Gate
    {
    public:
        void wait()
        {
            std::unique_lock lock(m_lock);
            m_opened.wait_for(lock, std::chrono::seconds(10), [this] { return m_open; });
        }
        void open()
        {
            {
                const std::lock_guard lock(m_lock);
                m_open = true;
            }
            m_opened.notify_all();
        }

    private:
        std::mutex m_lock;
        std::condition_variable m_opened;
        bool m_open = false;
    };

    QString resultFile() const { return QString::fromLatin1(m_program.read(u("ksdata/288804.rar"))); }

    QPointer<FrmOper> m_window;
    ExamServices m_services;
    ScriptedPrompt m_prompt;
    ScopedPrompt m_scopedPrompt{m_prompt};
    RecordingLauncher m_launcher;
    ScopedLauncher m_scopedLauncher{m_launcher};
    QStringList m_returns;
    QStringList m_ended;
    QStringList m_closedFolders;
    int m_grades = 0;
    bool m_hasGrader = true;
    QString m_score = u("15");
    QString m_detail = u("◎第2小题字号不对");
    std::function<void(const grading::GradingContext &)> m_duringGrade;
    Gate m_gate;
};

// ---- layout ----

TEST_F(OperWindow, ATopmostBorderlessWindowInTheWorkAreasCorner)
{
    open();
    EXPECT_EQ(m_window->windowTitle(), u("晴川中学信息技术考试"));
    EXPECT_TRUE(m_window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(m_window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(m_window->size(), QSize(440, 300));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(m_window->geometry().bottomRight(), area.bottomRight());
    EXPECT_EQ(m_window->caption(), u("Word[2] 本题满分20分"));
    for (int i = 0; i < FrmOper::ButtonCount; ++i) {
        EXPECT_EQ(button(i)->geometry(), QRect(16 + 84 * i, 266, 70, 24)) << i;
        EXPECT_EQ(button(i)->ForeColor(), 0xFFFFFFu);
    }
    EXPECT_EQ(button(0)->Caption(), u("本题评分"));
    EXPECT_EQ(button(1)->Caption(), u("答案提示"));
    EXPECT_EQ(button(2)->Caption(), u("重做本题"));
    EXPECT_EQ(button(3)->Caption(), u("返回主页"));
    EXPECT_EQ(button(4)->Caption(), u("打开本题"));
    EXPECT_EQ(find<QFrame>(u("FramTi"))->geometry(), QRect(8, 50, 425, 207));
    EXPECT_EQ(find<mavoButton>(u("LblClose"))->geometry(), QRect(414, 4, 22, 22));
    EXPECT_EQ(label("Label1")->text(), u("正在进行评分，请耐心等待，并且不要操作电脑..."));
}

struct KindCase
{
    std::string name;
    const char *kind;
    const char *folderTail; // "" or "/WINST"
    qint16 mode;
    const char *file;        // LblFile's text
    bool remote;             // LblSerP shown
    const char *instruction; // the display's first line
};

class Kinds : public OperWindow, public ::testing::WithParamInterface<KindCase>
{};

TEST_P(Kinds, LabelsAndInstructionFollowTheKind)
{
    const KindCase &c = GetParam();
    setQuestion(c.kind, "MF@jisuanji.odt#x");
    ShiTi(1, Folder) = KsPath + u(c.folderTail);
    PracticeMode = c.mode;
    open();
    // The temporary folder's path is long: the tooltip holds it whole.
    EXPECT_TRUE(label("LblPath")->text().startsWith(u("考生文件夹： ")));
    EXPECT_EQ(label("LblPath")->toolTip(), KsPath + u(c.folderTail));
    EXPECT_EQ(label("LblFile")->text(), u(c.file));
    const int rowEnd = c.remote ? label("LblSerP")->x() : m_window->width();
    EXPECT_LT(label("LblFile")->geometry().right(), rowEnd);
    EXPECT_LT(label("LblPath")->geometry().right(), rowEnd);
    EXPECT_EQ(label("LblFile")->x(), label("LblPath")->geometry().right() + 1 + 24);
    EXPECT_EQ(label("LblFile")->y(), label("LblPath")->y());
    EXPECT_EQ(label("LblSerP")->isVisibleTo(m_window), c.remote);
    EXPECT_EQ(label("LblSerP")->text(), u("远程评分"));
    const QString instruction = QString(u(c.instruction)).replace(u("{KsPath}"), KsPath);
    EXPECT_EQ(find<QTextEdit>(u("RtbTi"))->toPlainText().section(QLatin1Char('\n'), 0, 0), instruction);
}

INSTANTIATE_TEST_SUITE_P(
    Operation, Kinds,
    ::testing::Values(
        KindCase{"wordPractice", "W", "", UnitPracticeMode, "文件名：jisuanji.odt", true,
                 "请打开{KsPath}/jisuanji.odt文件进行作答。"},
        KindCase{"excelPractice", "E", "", UnitPracticeMode, "文件名：jisuanji.odt", true,
                 "请打开{KsPath}/jisuanji.odt文件进行作答。"},
        KindCase{"powerPointPractice", "P", "", UnitPracticeMode, "文件名：jisuanji.odt", true,
                 "请打开{KsPath}/jisuanji.odt文件进行作答。"},
        KindCase{"wordExam", "W", "", MockExamMode, "文件名：jisuanji.odt", false,
                 "请打开{KsPath}/jisuanji.odt文件进行作答。"},
        KindCase{"windowsPractice", "X", "/WINST", UnitPracticeMode, "", false, "请打开{KsPath}/WINST文件夹进行作答。"},
        KindCase{"browserPractice", "N", "", UnitPracticeMode, "", false, "请打开IE浏览器进行作答。"},
        KindCase{"mailExam", "O", "", MockExamMode, "", false, "请打开邮件程序进行作答(如需密码，请输入846)。"},
        KindCase{"kindHNamesItsFile", "H", "", UnitPracticeMode, "文件名：jisuanji.odt", false,
                 "请打开{KsPath}/jisuanji.odt文件进行作答。"}),
    CaseName());

TEST_F(OperWindow, AShortFolderShowsWhole)
{
    ShiTi(1, Folder) = u("/k/Answer");
    // Only shown, never prepared: the folder is not made.
    m_window = showOperWindow(currentOperQuestion(CurTi), u("Word[2] 本题满分20分"), m_services);
    EXPECT_EQ(label("LblPath")->text(), u("考生文件夹： /k/Answer"));
    EXPECT_EQ(label("LblFile")->text(), u("文件名：jisuanji.odt"));
}

TEST_F(OperWindow, ALongFolderIsShortenedInsteadOfRunningIntoTheRemoteLabel)
{
    const QString folder = KsPath + u("/") + QString(u("很长的文件夹名称")).repeated(6);
    ShiTi(1, Folder) = folder;
    open();
    QLabel *path = label("LblPath");
    QLabel *file = label("LblFile");
    EXPECT_TRUE(path->text().startsWith(u("考生文件夹： ")));
    EXPECT_TRUE(path->text().contains(QChar(0x2026))) << path->text().toStdString();
    EXPECT_EQ(path->toolTip(), folder);
    EXPECT_EQ(file->text(), u("文件名：jisuanji.odt"));
    EXPECT_EQ(file->x(), path->geometry().right() + 1 + 24);
    EXPECT_LT(file->geometry().right(), label("LblSerP")->x());
}

// A kind without a file name still places its empty file label after the
// gap: at every folder length the row stays inside the window.
TEST_F(OperWindow, AFolderWithoutAFileNameNeverPushesTheRowOffTheWindow)
{
    setQuestion("X", "MF@jisuanji.odt#x");
    for (int length = 1; length <= 70; ++length) {
        // Only shown, never prepared: the folder is not made.
        ShiTi(1, Folder) = u("/k/") + QString(length, QLatin1Char('a'));
        m_window = showOperWindow(currentOperQuestion(CurTi), u("Windows[1] 本题满分20分"), m_services);
        ASSERT_TRUE(label("LblFile")->text().isEmpty());
        EXPECT_LT(label("LblPath")->geometry().right(), m_window->width()) << length;
        EXPECT_LT(label("LblFile")->geometry().right(), m_window->width()) << length;
        delete m_window;
    }
}

TEST_F(OperWindow, AScriptWithoutAHashAfterTheAtNamesNoFile)
{
    setQuestion("W", "MF#x@jisuanji.odt");
    open();
    EXPECT_EQ(label("LblFile")->text(), u("文件名："));
    EXPECT_TRUE(m_window->questionRtf().contains(u("请打开") + KsPath + u("/文件进行作答。")));
}

TEST_F(OperWindow, TheExamBeforeHandInCoversGradeHintAndOpen)
{
    PracticeMode = MockExamMode;
    open();
    QWidget *cover = find(u("LblJingGao"));
    EXPECT_TRUE(cover->isVisible());
    // The cover reaches past both buttons, so neither can be clicked.
    EXPECT_EQ(cover->geometry(), QRect(16, 265, 156, 26));
    EXPECT_EQ(m_window->childAt(button(0)->geometry().center()), cover);
    EXPECT_EQ(m_window->childAt(button(1)->geometry().center()), cover);
    EXPECT_FALSE(button(4)->isVisible());
    EXPECT_TRUE(label("Label3")->isVisible());
    EXPECT_EQ(label("Label3")->text(), u("源文件在考生文件夹中"));
    EXPECT_EQ(label("Label3")->geometry().topLeft(), button(4)->geometry().topLeft());
    // Both of its lines inside the window.
    EXPECT_GE(label("Label3")->height(), 2 * label("Label3")->fontMetrics().height());
    EXPECT_LT(label("Label3")->geometry().bottom(), m_window->height() - 1);
    click(cover);
    m_window->LlbSel_Click(FrmOper::GradeButton);
    m_window->LlbSel_Click(FrmOper::HintButton);
    m_window->LlbSel_Click(FrmOper::OpenButton);
    EXPECT_EQ(m_grades, 0);
    EXPECT_FALSE(KanDaAn);
    EXPECT_TRUE(m_prompt.asked.isEmpty());
    EXPECT_TRUE(m_launcher.opened.isEmpty());
}

TEST_F(OperWindow, AfterTheHandInAllFiveButtonsAndTheScoreShow)
{
    PracticeMode = MockExamMode;
    YiPing = true;
    ShiTi(1, Score) = u("12");
    ShiTi(1, Detail) = u("◎第3小题未完成");
    open();
    EXPECT_FALSE(find(u("LblJingGao"))->isVisible());
    EXPECT_FALSE(label("Label3")->isVisible());
    for (int i = 0; i < FrmOper::ButtonCount; ++i)
        EXPECT_TRUE(button(i)->isVisible()) << i;
    EXPECT_FALSE(label("LblSerP")->isVisible());
    EXPECT_TRUE(m_window->questionRtf().contains(u("\\cf1 第1题得分：12\\par \\par 第3小题未完成\\par ")));
}

// ---- grading ----

// The grader works on a thread of its own, as the hand-in's do: the click
// returns with the grading under way, the window shows the notice and the
// progress and takes the student's clicks; the score and its box come when
// the grader is done, and only then does the window close.
TEST_F(OperWindow, GradingRunsOffTheWindowWhichStaysLiveUntilTheScoreComes)
{
    open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window));
    QFrame *frame = find<QFrame>(u("FramTi"));
    QLabel *notice = label("Label1");
    QLabel *progressLabel = label("LblProgress");
    PaintCounter counter;
    notice->installEventFilter(&counter);
    counter.paints = 0;

    const QThread *windowThread = QThread::currentThread();
    std::atomic<bool> offTheWindowThread = false;
    m_duringGrade = [&](const grading::GradingContext &context) {
        offTheWindowThread = QThread::currentThread() != windowThread;
        context.progress(u("正在评Word第1个得分点"));
        m_gate.wait();
    };

    click(button(FrmOper::GradeButton));
    ASSERT_TRUE(m_window->isGrading()) << "the click waited for the grade";
    EXPECT_FALSE(frame->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return progressLabel->text() == u("正在评Word第1个得分点"); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return counter.paints >= 1; }, 5000)) << "the notice was not painted";
    click(label("LblPath"));
    EXPECT_EQ(m_launcher.opened, QList<QUrl>{QUrl::fromLocalFile(KsPath)}) << "the window took no click";
    EXPECT_FALSE(m_window->close()) << "closing waits for the grade";
    EXPECT_TRUE(m_prompt.asked.isEmpty());
    EXPECT_EQ(ShiTi(1, Score), u("0"));

    m_gate.open();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_window->isGrading(); }, 10000));
    EXPECT_EQ(m_grades, 1);
    EXPECT_TRUE(offTheWindowThread);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(progressLabel->text().isEmpty());
    EXPECT_EQ(ShiTi(1, Score), u("15"));
    ASSERT_EQ(m_prompt.asked.size(), 1);
    EXPECT_TRUE(m_prompt.asked[0].text.startsWith(u("您得分为：15\r\n")));
    EXPECT_TRUE(m_window->close());
}

// While a grading runs nothing grades again, hints, redoes, opens or leaves
// the window, in any way; it all works again once the score is in.
TEST_F(OperWindow, WhileGradingEveryButtonAndEveryWayOutWaits)
{
    open();
    m_duringGrade = [this](const grading::GradingContext &) { m_gate.wait(); };
    click(button(FrmOper::GradeButton));
    ASSERT_TRUE(m_window->isGrading());

    const struct
    {
        const char *name;
        std::function<void()> act;
    } attempts[] = {
        {"gradeAgain", [&] { click(button(FrmOper::GradeButton)); }},
        {"hint", [&] { click(button(FrmOper::HintButton)); }},
        {"redo", [&] { click(button(FrmOper::RedoButton)); }},
        {"open", [&] { click(button(FrmOper::OpenButton)); }},
        {"remoteScoring", [&] { click(label("LblSerP")); }},
        {"returnButton", [&] { click(button(FrmOper::ReturnButton)); }},
        {"closeButton", [&] { click(find(u("LblClose"))); }},
        {"windowManager",
         [&] {
             QCloseEvent event;
             QSpontaneKeyEvent::setSpontaneous(&event);
             qApp->notify(m_window.data(), &event);
             EXPECT_FALSE(event.isAccepted());
         }},
        {"escape", [&] { QTest::keyClick(m_window, Qt::Key_Escape); }},
    };
    for (const auto &attempt : attempts) {
        SCOPED_TRACE(attempt.name);
        attempt.act();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(m_window);
        EXPECT_TRUE(m_window->isVisible());
        EXPECT_TRUE(m_window->isGrading());
    }
    EXPECT_TRUE(m_prompt.asked.isEmpty());
    EXPECT_FALSE(KanDaAn);
    EXPECT_TRUE(m_launcher.opened.isEmpty());
    EXPECT_TRUE(m_launcher.started.isEmpty());
    EXPECT_TRUE(m_ended.isEmpty());
    EXPECT_TRUE(m_closedFolders.isEmpty());
    EXPECT_TRUE(m_returns.isEmpty());

    m_gate.open();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_window->isGrading(); }, 10000));
    EXPECT_EQ(m_grades, 1);
    EXPECT_EQ(m_prompt.asked.size(), 1);
    click(button(FrmOper::ReturnButton));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(m_window);
    EXPECT_EQ(m_returns, QStringList{u("home ReturnPage=1 CurUnit=3")});
}

// The program ending while a grading runs (a session logging out): the
// application waits for the grader before its loop returns, so the grader
// never runs into the program's exit.
TEST_F(OperWindow, TheProgramEndingWaitsForTheGrading)
{
    // Connected before the window: the gate opens first as the program ends.
    QObject quitting;
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &quitting, [this] { m_gate.open(); });
    open();
    std::atomic<bool> graderDone = false;
    m_duringGrade = [&](const grading::GradingContext &) {
        m_gate.wait();
        graderDone = true;
    };
    click(button(FrmOper::GradeButton));
    ASSERT_TRUE(m_window->isGrading());

    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_TRUE(graderDone) << "the grader still ran after the program's loop had ended";
    ASSERT_TRUE(m_window);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !m_window->isGrading(); }, 10000));
}

// A grader that fails by an exception costs its question, never the window.
TEST_F(OperWindow, AFailingGraderScoresZeroAndSaysSo)
{
    open();
    m_duringGrade = [](const grading::GradingContext &) { throw std::runtime_error("office gone"); };
    gradeAndWait();
    ASSERT_TRUE(m_window);
    EXPECT_EQ(ShiTi(1, Score), u("0"));
    EXPECT_EQ(ShiTi(1, Detail), u("◎评分出错，本题记0分"));
    ASSERT_EQ(m_prompt.asked.size(), 1);
    EXPECT_TRUE(m_prompt.asked[0].text.startsWith(u("您得分为：0\r\n")));
    EXPECT_FALSE(m_window->isGrading());
}

TEST_F(OperWindow, TheDisplayStartsAtTheQuestionsFirstLine)
{
    ShiTi(1, Text) = u("很长的一行题目文字。◎").repeated(40);
    open();
    QScrollBar *bar = find<QTextEdit>(u("RtbTi"))->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), 0);
    gradeAndWait();
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(OperWindow, GradingShowsTheScoreAndTheMistakes)
{
    open();
    m_detail = u("◎第2小题字号不对{a}\\b");
    gradeAndWait();
    EXPECT_EQ(ShiTi(1, Score), u("15"));
    EXPECT_EQ(ShiTi(1, Detail), m_detail);
    EXPECT_TRUE(YiPing);
    ASSERT_EQ(m_prompt.asked.size(), 1);
    EXPECT_EQ(m_prompt.asked[0].text, u("您得分为：15\r\n\r\n评分详情在题目要求下方，拉滚动条可见。"));
    EXPECT_EQ(m_prompt.asked[0].style, 3);
    EXPECT_EQ(m_prompt.asked[0].title, u(NoticeTitle));
    EXPECT_TRUE(
        m_window->questionRtf().contains(u("\\cf1 第1题得分：15\\par \\par 第2小题字号不对\\{a\\}\\\\b\\par ")));
    EXPECT_TRUE(find<QTextEdit>(u("RtbTi"))->toPlainText().contains(u("第2小题字号不对{a}\\b")));
}

TEST_F(OperWindow, GradingAgainAsksAndNoLeavesEverything)
{
    YiPing = true;
    ShiTi(1, Score) = u("5");
    open();
    const QString shown = m_window->questionRtf();
    m_prompt.setNextAnswer(PromptAnswer::No);
    gradeAndWait();
    ASSERT_EQ(m_prompt.asked.size(), 1);
    EXPECT_EQ(m_prompt.asked[0].text, u("本题已评，要再次评分吗？"));
    EXPECT_EQ(m_prompt.asked[0].style, 2);
    EXPECT_EQ(m_prompt.asked[0].title, u("再次评分"));
    EXPECT_EQ(m_grades, 0);
    EXPECT_EQ(ShiTi(1, Score), u("5"));
    EXPECT_EQ(m_window->questionRtf(), shown);
    EXPECT_EQ(m_program.read(u("ksdata/288804.rar")), QByteArray());

    m_prompt.setAnswers({PromptAnswer::Yes, PromptAnswer::Ok});
    gradeAndWait();
    EXPECT_EQ(m_grades, 1);
    EXPECT_EQ(ShiTi(1, Score), u("15"));
}

struct LetterCase
{
    std::string name;
    const char *before;
    const char *points;
    const char *score;
    const char *after;
};

class Letters : public OperWindow, public ::testing::WithParamInterface<LetterCase>
{};

TEST_P(Letters, OnlyImproveAndAreSaved)
{
    const LetterCase &c = GetParam();
    UnitInfo(3, Results) = u(c.before);
    ShiTi(1, Points) = u(c.points);
    m_score = u(c.score);
    open();
    CurUnit = 6; // the window records for the unit it was opened for
    gradeAndWait();
    EXPECT_EQ(UnitInfo(3, Results), u(c.after));
    EXPECT_EQ(resultFile(), u(c.after) + u("\r\n"));
}

INSTANTIATE_TEST_SUITE_P(Practice, Letters,
                         ::testing::Values(LetterCase{"fullMarks", "FFFF", "K", "20", "FRFF"},
                                           LetterCase{"fullMarksAfterB", "FBFF", "K", "20", "FRFF"},
                                           LetterCase{"partFromF", "FFFF", "A", "7.5", "FBFF"},
                                           LetterCase{"partKeepsR", "RRRR", "K", "15", "RRRR"},
                                           LetterCase{"partKeepsB", "FBFF", "K", "15", "FBFF"},
                                           LetterCase{"zeroKeepsF", "FFFF", "K", "0", "FFFF"}),
                         CaseName());

TEST_F(OperWindow, GradingInTheExamWritesNoLetter)
{
    PracticeMode = MockExamMode;
    YiPing = true;
    open();
    m_prompt.setAnswers({PromptAnswer::Yes, PromptAnswer::Ok});
    gradeAndWait();
    EXPECT_EQ(ShiTi(1, Score), u("15"));
    EXPECT_EQ(UnitInfo(3, Results), u("FFFF"));
    EXPECT_FALSE(QFile::exists(m_program.file(u("ksdata/288804.rar"))));
}

TEST_F(OperWindow, AKindWithoutAGraderScoresZeroAndSaysWhy)
{
    m_hasGrader = false;
    UnitInfo(3, Results) = u("FBFF");
    ShiTi(1, Score) = u("3");
    open();
    gradeAndWait();
    EXPECT_EQ(ShiTi(1, Score), u("0"));
    EXPECT_EQ(ShiTi(1, Detail), u("◎这一类题目没有评分程序，本题不能评分，得0分。"));
    ASSERT_EQ(m_prompt.asked.size(), 1);
    EXPECT_TRUE(m_prompt.asked[0].text.startsWith(u("您得分为：0\r\n")));
    EXPECT_EQ(UnitInfo(3, Results), u("FBFF"));
}

// A window whose question is no row of ShiTi grades nothing: no grader
// runs and no row is written.
TEST_F(OperWindow, AQuestionOutsideTheTableIsNeverGraded)
{
    for (const int row : {0, int(ShiTiRows), -1}) {
        SCOPED_TRACE(row);
        m_window = showOperWindow(OperQuestion{row, PracticeItem{3, 0}, false}, u("Word"), m_services);
        click(button(FrmOper::GradeButton));
        EXPECT_FALSE(m_window->isGrading());
        EXPECT_EQ(m_grades, 0);
        EXPECT_TRUE(m_prompt.asked.isEmpty());
        EXPECT_TRUE(ShiTi(0, Score).isEmpty());
        EXPECT_TRUE(ShiTi(0, Detail).isEmpty());
        delete m_window.data();
    }
}

// The program's own graders: the kind's grader runs, a kind without one
// says so.
TEST_F(OperWindow, TheProgramsGradersComeFromTheKindTable)
{
    m_services.grade = [](grading::QuestionRow &row, const grading::GradingContext &context) {
        return grading::gradeQuestion(row, context);
    };
    for (const char *kind : {"X", "F"}) {
        SCOPED_TRACE(kind);
        setQuestion(kind, "MD@资料#");
        ShiTi(1, Detail) = u("old");
        YiPing = false;
        open();
        gradeAndWait();
        EXPECT_EQ(ShiTi(1, Score), u("0"));
        // The Windows grader finds no scoring points; kind F has no grader.
        EXPECT_EQ(ShiTi(1, Detail).contains(u("没有评分程序")), QString(u(kind)) == u("F"))
            << ShiTi(1, Detail).toStdString();
        EXPECT_NE(ShiTi(1, Detail), u("old"));
        delete m_window.data();
    }
}

// ---- hint and answer demonstration ----

TEST_F(OperWindow, TheHintShowsInGreenAfterItsMessage)
{
    writeData("288860.rar", "0");
    open();
    click(button(FrmOper::HintButton));
    ASSERT_EQ(m_prompt.asked.size(), 1);
    EXPECT_EQ(m_prompt.asked[0].text,
              u("【答题一般有多种方法，本答案仅供参考】答案提示显示在题目下方，您可以拉滚动条看提示信息。\r\n\r\n"
                "答案演示时，点一下演示窗口会暂停，再点一下就会继续。"));
    EXPECT_EQ(m_prompt.asked[0].style, 3);
    EXPECT_EQ(m_prompt.asked[0].title, u(NoticeTitle));
    EXPECT_TRUE(KanDaAn);
    EXPECT_TRUE(m_window->questionRtf().endsWith(u("\\cf2 答案提示： \\par 先打开文档。\\par \\cf0 \\par }")));
    EXPECT_TRUE(m_launcher.opened.isEmpty());
    EXPECT_TRUE(m_launcher.started.isEmpty());
}

struct DemoCase
{
    std::string name;
    QStringList modeFile; // empty: no file
    bool programThere;
    bool executable;
    bool started;       // the program is started
    const char *opened; // "" for nothing
};

class Demonstration : public OperWindow, public ::testing::WithParamInterface<DemoCase>
{};

TEST_P(Demonstration, FollowsTheModeFile)
{
    const DemoCase &c = GetParam();
    const QString data = m_program.file(u("exdata"));
    if (!c.modeFile.isEmpty()) {
        QStringList lines = c.modeFile;
        lines.replaceInStrings(u("{data}"), data);
        writeData("288860.rar", lines);
    }
    if (c.programThere) {
        const QString program = m_program.write(u("exdata/320102.rar"), "#!/bin/sh\n");
        if (c.executable)
            makeExecutable(program);
    }
    m_program.write(u("exdata/demo/3201"), "a page");
    makeExecutable(m_program.write(u("exdata/run/3201"), "#!/bin/sh\n"));
    open();
    click(button(FrmOper::HintButton));
    if (c.started) {
        ASSERT_EQ(m_launcher.started.size(), 1);
        EXPECT_EQ(m_launcher.started[0], (RecordingLauncher::Start{data + u("/320102.rar"), {}, data}));
    } else {
        EXPECT_TRUE(m_launcher.started.isEmpty());
    }
    QList<QUrl> opened;
    if (const QString target = u(c.opened); target.startsWith(u("file:")))
        opened.append(QUrl::fromLocalFile(target.mid(5).replace(u("{data}"), data)));
    else if (!target.isEmpty())
        opened.append(QUrl(target));
    EXPECT_EQ(m_launcher.opened, opened);
}

INSTANTIATE_TEST_SUITE_P(
    Hint, Demonstration,
    ::testing::Values(
        DemoCase{"modeZero", {u("0")}, true, true, false, ""}, DemoCase{"program", {u("1")}, true, true, true, ""},
        DemoCase{"programNotExecutable", {u("1")}, true, false, false, ""},
        DemoCase{"programMissing", {u("1")}, false, false, false, ""},
        DemoCase{"webPage",
                 {u("2"), u("https://demo.example.org/show?id=")},
                 false,
                 false,
                 false,
                 "https://demo.example.org/show?id=3201"},
        DemoCase{"fileOfTheDataFolder", {u("2"), u("{data}/demo/")}, false, false, false, "file:{data}/demo/3201"},
        DemoCase{"shellTargetThatRuns", {u("2"), u("{data}/run/")}, false, false, false, ""},
        DemoCase{"noModeFile", {}, true, true, false, ""}),
    CaseName());

// ---- redo ----

TEST_F(OperWindow, RedoAsksThenEndsTheProgramsAndPreparesAgain)
{
    YiPing = true;
    ShiTi(1, Score) = u("5");
    open();
    const QString document = KsPath + u("/jisuanji.odt");
    ASSERT_TRUE(QFile::remove(document));

    m_prompt.setNextAnswer(PromptAnswer::Cancel);
    click(button(FrmOper::RedoButton));
    ASSERT_EQ(m_prompt.asked.size(), 1);
    EXPECT_EQ(m_prompt.asked[0].text, u("将要重置试题，本题已作答信息将删除，确定重新加载试题吗？"));
    EXPECT_EQ(m_prompt.asked[0].style, 1);
    EXPECT_EQ(m_prompt.asked[0].title, u(NoticeTitle));
    EXPECT_TRUE(m_ended.isEmpty());
    EXPECT_FALSE(QFile::exists(document));

    m_prompt.setNextAnswer(PromptAnswer::Ok);
    click(button(FrmOper::RedoButton));
    EXPECT_EQ(m_ended, (QStringList{u("winword.exe"), u("excel.exe"), u("powerpnt.exe"), u("mailsim.exe"),
                                    u("webbrowser.exe"), u("winword.exe"), u("excel.exe"), u("powerpnt.exe"),
                                    u("mailsim.exe"), u("webbrowser.exe"), u("browsim.exe")}));
    EXPECT_TRUE(QFile::exists(document));
    // A graded question keeps its score until it is graded again.
    EXPECT_TRUE(m_window->questionRtf().contains(u("\\cf1 第1题得分：5")));
    EXPECT_TRUE(YiPing);
}

// ---- the question it opens with ----

// The window keeps to the question, mode and item it was opened with,
// whatever the program-wide state says later or said before.
TEST_F(OperWindow, WorksOnTheQuestionItWasOpenedWith)
{
    for (int column = 1; column < ShiTiColumns; ++column)
        ShiTi(2, ShiTiColumn(column)) = ShiTi(1, ShiTiColumn(column));
    ShiTi(2, Text) = u("第二题的要求。◎");
    UnitInfo(3, Results) = u("FFFF");
    PracticeMode = MockExamMode;
    CurTi = 1;
    CurUnit = 6;
    CurPaper = 0;
    m_window = showOperWindow(OperQuestion{2, PracticeItem{3, 2}, false}, u("Word[3] 本题满分20分"), m_services);

    EXPECT_TRUE(m_window->questionRtf().contains(u("第二题的要求。")));
    EXPECT_FALSE(find(u("LblJingGao"))->isVisible()) << "practice: nothing covered";
    EXPECT_TRUE(label("LblSerP")->isVisible());

    m_score = u("20");
    gradeAndWait();
    EXPECT_EQ(ShiTi(2, Score), u("20"));
    EXPECT_EQ(ShiTi(1, Score), u("0"));
    EXPECT_TRUE(m_window->questionRtf().contains(u("\\cf1 第2题得分：20")));
    EXPECT_EQ(UnitInfo(3, Results), u("FFRF")) << "the letter of item 3 of unit 3";

    m_prompt.setNextAnswer(PromptAnswer::Ok);
    click(button(FrmOper::RedoButton));
    EXPECT_EQ(CurTi, 2) << "the folder script reads the current question";

    click(button(FrmOper::ReturnButton));
    EXPECT_EQ(m_returns, QStringList{u("home ReturnPage=1 CurUnit=3")});
}

// ---- opening ----

struct OpenCase
{
    std::string name;
    const char *kind;
    const char *scriptFirstLine;
    const char *opened;  // "{KsPath}" stands for the answer folder; "" nothing
    const char *started; // a program of the program folder; "" nothing
};

class Opening : public OperWindow, public ::testing::WithParamInterface<OpenCase>
{};

TEST_P(Opening, OpensWhatTheKindNeeds)
{
    const OpenCase &c = GetParam();
    for (const char *program : {"browsim", "mailsim"})
        makeExecutable(m_program.write(u(program), "#!/bin/sh\n"));
    m_program.write(u("secret.odt"), "outside");
    setQuestion(c.kind, c.scriptFirstLine);
    open();
    m_answers.write(u("Answer/chengji.ods"), "a spreadsheet");
    click(button(FrmOper::OpenButton));
    const QString opened = QString(u(c.opened)).replace(u("{KsPath}"), KsPath);
    EXPECT_EQ(m_launcher.opened, opened.isEmpty() ? QList<QUrl>{} : QList<QUrl>{QUrl::fromLocalFile(opened)});
    if (*c.started) {
        ASSERT_EQ(m_launcher.started.size(), 1);
        EXPECT_EQ(m_launcher.started[0],
                  (RecordingLauncher::Start{m_program.file(u(c.started)), {}, m_program.path()}));
    } else {
        EXPECT_TRUE(m_launcher.started.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Open, Opening,
    ::testing::Values(OpenCase{"wordDocument", "W", "MF@jisuanji.odt#x", "{KsPath}/jisuanji.odt", ""},
                      OpenCase{"documentFoundIgnoringCase", "E", "CF@CHENGJI.ods#none.rar", "{KsPath}/chengji.ods", ""},
                      OpenCase{"windowsFolder", "X", "MD@资料#", "{KsPath}", ""},
                      OpenCase{"browserSimulator", "N", "MD@资料#", "", "browsim"},
                      OpenCase{"mailSimulator", "O", "MD@资料#", "", "mailsim"},
                      OpenCase{"atWithoutHash", "W", "MF@jisuanji.odt", "", ""},
                      OpenCase{"nameLeavingTheFolder", "W", "CF@../secret.odt#x", "", ""},
                      OpenCase{"missingDocument", "P", "CF@nothere.odp#x", "", ""}),
    CaseName());

TEST_F(OperWindow, AnExecutableWorkDocumentIsNeverHandedToTheDesktop)
{
    open();
    makeExecutable(KsPath + u("/jisuanji.odt"));
    click(button(FrmOper::OpenButton));
    EXPECT_TRUE(m_launcher.opened.isEmpty());
}

TEST_F(OperWindow, TheFolderLabelOpensTheFolder)
{
    PracticeMode = MockExamMode;
    open();
    click(label("LblPath"));
    EXPECT_EQ(m_launcher.opened, QList<QUrl>{QUrl::fromLocalFile(KsPath)});
}

// The desktop's opener answers after the click; its answer comes as a box
// without the window waiting for it.
struct OpenerCase
{
    std::string name;
    const char *kind;
    const char *scriptFirstLine;
    int exitStatus;
    const char *box; // "{target}" stands for what was opened; "" no box
    const char *target;
};

class OpenerAnswer : public OperWindow, public ::testing::WithParamInterface<OpenerCase>
{};

TEST_P(OpenerAnswer, ShowsWhatCouldNotBeOpened)
{
    const OpenerCase &c = GetParam();
    TempFolder helper;
    const QString opener = helper.write(u("opener"), QStringLiteral("#!/bin/sh\nexit %1\n").arg(c.exitStatus).toUtf8());
    makeExecutable(opener);
    platform::shell::OpenerLauncher launcher(opener);
    ScopedLauncher scoped(launcher);
    m_prompt.setDefaultAnswer(platform::prompt::Answer::Ok);
    setQuestion(c.kind, c.scriptFirstLine);
    open();
    click(button(FrmOper::OpenButton));
    EXPECT_TRUE(m_prompt.asked.isEmpty()) << "the click does not wait for the opener";
    const QString target = QString(u(c.target)).replace(u("{KsPath}"), KsPath);
    if (!*c.box) {
        QTest::qWait(300);
        EXPECT_TRUE(m_prompt.asked.isEmpty());
        return;
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_prompt.asked.isEmpty(); }, 10000));
    EXPECT_EQ(m_prompt.asked[0].text, QString(u(c.box)).replace(u("{target}"), target));
}

INSTANTIATE_TEST_SUITE_P(
    Open, OpenerAnswer,
    ::testing::Values(OpenerCase{"folderWithNoFileManager", "X", "MD@资料#", 3,
                                 "无法打开文件夹：\r\n{target}\r\n这台电脑上没有设置打开文件夹的程序。", "{KsPath}"},
                      OpenerCase{"folderGoneMeanwhile", "X", "MD@资料#", 2, "找不到文件夹：\r\n{target}", "{KsPath}"},
                      OpenerCase{"documentItsProgramFailed", "W", "MF@jisuanji.odt#x", 4,
                                 "无法打开文件：\r\n{target}\r\n打开这类文件的程序没能打开它。",
                                 "{KsPath}/jisuanji.odt"},
                      OpenerCase{"documentNoProgram", "W", "MF@jisuanji.odt#x", 3,
                                 "无法打开文件：\r\n{target}\r\n这台电脑上没有设置打开这类文件的程序。",
                                 "{KsPath}/jisuanji.odt"},
                      OpenerCase{"opened", "X", "MD@资料#", 0, "", "{KsPath}"}),
    CaseName());

// ---- leaving ----

struct LeaveCase
{
    std::string name;
    qint16 mode;
    int how; // 0 close button, 1 return button, 2 window manager's close
};

class Leaving : public OperWindow, public ::testing::WithParamInterface<LeaveCase>
{};

TEST_P(Leaving, EndsThePracticeToolsAndReturns)
{
    const LeaveCase &c = GetParam();
    PracticeMode = c.mode;
    setQuestion("X", "MD@资料#");
    ShiTi(1, Folder) = KsPath + u("/WINST");
    open();
    CurUnit = 6;
    ReturnPage = MockExamPage;
    switch (c.how) {
    case 0:
        click(find(u("LblClose")));
        break;
    case 1:
        click(button(FrmOper::ReturnButton));
        break;
    default: {
        QCloseEvent event;
        QSpontaneKeyEvent::setSpontaneous(&event);
        qApp->notify(m_window.data(), &event);
        EXPECT_TRUE(event.isAccepted());
        break;
    }
    }
    EXPECT_EQ(m_closedFolders, QStringList{u("WINST")});
    if (c.mode == UnitPracticeMode) {
        const QStringList seven = {u("notepad.exe"), u("winword.exe"),    u("excel.exe"),  u("powerpnt.exe"),
                                   u("mailsim.exe"), u("webbrowser.exe"), u("browsim.exe")};
        EXPECT_EQ(m_ended, seven + seven);
        EXPECT_EQ(m_returns, QStringList{u("home ReturnPage=1 CurUnit=3")});
    } else {
        EXPECT_TRUE(m_ended.isEmpty());
        EXPECT_EQ(m_returns, QStringList{u("exam")});
    }
    if (c.how != 2) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(m_window);
    }
}

INSTANTIATE_TEST_SUITE_P(Both, Leaving,
                         ::testing::Values(LeaveCase{"practiceCloseButton", UnitPracticeMode, 0},
                                           LeaveCase{"practiceReturnButton", UnitPracticeMode, 1},
                                           LeaveCase{"practiceWindowManager", UnitPracticeMode, 2},
                                           LeaveCase{"examCloseButton", MockExamMode, 0},
                                           LeaveCase{"examReturnButton", MockExamMode, 1},
                                           LeaveCase{"examWindowManager", MockExamMode, 2}),
                         CaseName());

TEST_F(OperWindow, EscapeLeavesTheWindowOpen)
{
    open();
    QTest::keyClick(m_window, Qt::Key_Escape);
    EXPECT_TRUE(m_window->isVisible());
    EXPECT_TRUE(m_returns.isEmpty());
    EXPECT_TRUE(m_ended.isEmpty());
}

TEST_F(OperWindow, LeavingTwiceReturnsOnce)
{
    open();
    m_window->close();
    QCloseEvent again;
    qApp->notify(m_window.data(), &again);
    EXPECT_EQ(m_returns.size(), 1);
    EXPECT_EQ(m_ended.size(), 14);
}

// ---- remote scoring ----

// Unit practice of a Word question whose document the stand-in grader
// scores in full; online, the database of the parameter.
class RemotePractice : public OperWindow, public ::testing::WithParamInterface<RemoteTestDatabase::Kind>
{
protected:
    void SetUp() override
    {
        OperWindow::SetUp();
        NetOnline = true;
        m_program.write(u("exdata/320103.rar"), "1A:points\r\n");
    }

    bool useDatabase()
    {
        const QString problem = m_database.setUp(GetParam(), m_program.path());
        if (problem.isEmpty())
            return true;
        if (GetParam() == RemoteTestDatabase::Kind::Postgres && !postgresRequired())
            return false;
        ADD_FAILURE() << problem.toStdString();
        return false;
    }

    // Opens the window with the student's document saved, the poll every
    // `poll` ms, and clicks "远程评分" past the explanation.
    void openAndStart(int poll)
    {
        open();
        QFile document(KsPath + u("/jisuanji.odt"));
        ASSERT_TRUE(document.open(QIODevice::WriteOnly | QIODevice::Truncate));
        document.write("FULL marks");
        document.close();
        m_window->TimerSerPing.setInterval(poll);
        m_prompt.setAnswers({PromptAnswer::No});
        click(label("LblSerP"));
    }

    bool asked(const char *text) const
    {
        return std::any_of(m_prompt.asked.begin(), m_prompt.asked.end(),
                           [text](const auto &q) { return q.text.startsWith(u(text)); });
    }
    QString askedTexts() const
    {
        QStringList texts;
        for (const auto &q : m_prompt.asked)
            texts.append(q.text);
        return texts.join(u("|"));
    }

    RemoteTestDatabase m_database;
};

TEST_P(RemotePractice, TheServersScoreShowsAndEarnsTheLetter)
{
    if (!useDatabase())
        GTEST_SKIP() << "no PostgreSQL server for this test";
    const std::unique_ptr<QProcess> grader = m_database.startGrader();
    openAndStart(20);
    ASSERT_TRUE(QTest::qWaitFor([this] { return asked("您得分为："); }, 60000))
        << grader->readAll().toStdString() << askedTexts().toStdString();
    RemoteTestDatabase::stopGrader(*grader);

    ASSERT_EQ(m_prompt.asked.size(), 4) << askedTexts().toStdString();
    EXPECT_EQ(m_prompt.asked[1].text, u("已经上传至服务器，请耐心等待服务器阅卷！"));
    EXPECT_EQ(m_prompt.asked[2].text, u("本题已完成远程评分，您本题得分为：20"));
    for (int i : {1, 2}) {
        EXPECT_EQ(m_prompt.asked[i].title, AppTitle);
        EXPECT_EQ(m_prompt.asked[i].icon, platform::prompt::Icon::None);
    }
    EXPECT_EQ(m_prompt.asked[3].text, u("您得分为：20\r\n\r\n评分详情在题目要求下方，拉滚动条可见。"));
    EXPECT_EQ(m_prompt.asked[3].title, u(NoticeTitle));
    EXPECT_EQ(m_prompt.asked[3].style, 3);
    EXPECT_EQ(ShiTi(1, Score), u("20"));
    EXPECT_EQ(UnitInfo(3, Results), u("FRFF"));
    EXPECT_EQ(resultFile(), u("FRFF\r\n"));
    EXPECT_TRUE(YiPing);
    EXPECT_TRUE(find(u("FramTi"))->isVisible());
    EXPECT_TRUE(label("LblSerP")->isEnabled());
    EXPECT_EQ(label("LblSerP")->text(), u("远程评分"));
    EXPECT_FALSE(m_window->TimerSerPing.isActive());
    EXPECT_TRUE(find<QTextEdit>(u("RtbTi"))->toPlainText().contains(u("20"))) << m_window->questionRtf().toStdString();
}

// Polled until the row is found missing: the question stays out of sight
// and the button busy, and the grade button counts it as graded.
TEST_P(RemotePractice, AMissingRowEndsPollingWithItsBox)
{
    if (!useDatabase())
        GTEST_SKIP() << "no PostgreSQL server for this test";
    openAndStart(3600000);
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_window->TimerSerPing.isActive(); }, 30000))
        << askedTexts().toStdString();
    EXPECT_EQ(m_prompt.asked.last().text, u("已经上传至服务器，请耐心等待服务器阅卷！"));
    EXPECT_FALSE(find(u("FramTi"))->isVisible());
    EXPECT_FALSE(label("LblSerP")->isEnabled());
    EXPECT_EQ(label("LblSerP")->text(), u("正在评分..."));
    // The longer caption stays inside the window, clear of the file name.
    EXPECT_LE(label("LblSerP")->geometry().right(), m_window->width() - 8);
    EXPECT_LT(label("LblFile")->geometry().right(), label("LblSerP")->x());
    EXPECT_FALSE(YiPing);

    m_database.ownerExec(u("DELETE FROM ksfile"));
    m_window->TimerSerPing.setInterval(20);
    m_window->TimerSerPing.start();
    ASSERT_TRUE(QTest::qWaitFor([this] { return asked("没有找到记录"); }, 30000));
    EXPECT_EQ(m_prompt.asked.last().text, u("没有找到记录，可能上传失败！"));
    EXPECT_FALSE(m_window->TimerSerPing.isActive());
    EXPECT_TRUE(YiPing);
    EXPECT_FALSE(find(u("FramTi"))->isVisible());
    EXPECT_FALSE(label("LblSerP")->isEnabled());
    EXPECT_EQ(UnitInfo(3, Results), u("FFFF"));
}

// A refused login: a clear box, never "已经上传", the question as it was,
// and no password anywhere.
TEST_P(RemotePractice, AWrongPasswordFailsCleanly)
{
    if (GetParam() != RemoteTestDatabase::Kind::Postgres)
        GTEST_SKIP() << "a SQLite file has no login";
    if (!useDatabase())
        GTEST_SKIP() << "no PostgreSQL server for this test";
    remote::RemoteConfig wrong = m_database.client;
    wrong.password = u(RemoteTestDatabase::WrongPassword);
    ASSERT_TRUE(remote::writeConfig(m_program.file(u("ksdata/remote.ini")), wrong));
    CapturedLog log;
    openAndStart(20);
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_prompt.asked.size() == 2; }, 30000));
    EXPECT_EQ(m_prompt.asked[1].text, u("上传失败，不能远程评分。"));
    EXPECT_FALSE(asked("已经上传"));
    EXPECT_FALSE(m_window->TimerSerPing.isActive());
    EXPECT_TRUE(find(u("FramTi"))->isVisible());
    EXPECT_TRUE(label("LblSerP")->isEnabled());
    EXPECT_FALSE(YiPing);
    QString everything = log.text();
    for (const auto &q : m_prompt.asked)
        everything += q.text + q.title;
    for (const char *secret : {RemoteTestDatabase::WrongPassword, RemoteTestDatabase::ClientPassword})
        EXPECT_FALSE(everything.contains(u(secret))) << everything.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Practice, RemotePractice,
                         ::testing::Values(RemoteTestDatabase::Kind::Sqlite, RemoteTestDatabase::Kind::Postgres),
                         [](const auto &info) {
                             return info.param == RemoteTestDatabase::Kind::Sqlite ? "Sqlite" : "Postgres";
                         });

struct RemoteAskCase
{
    std::string name;
    bool online;
    PromptAnswer answer;
    QStringList asked;
};

class RemoteAsk : public OperWindow, public ::testing::WithParamInterface<RemoteAskCase>
{};

// Yes in the explanation, or no network: nothing is sent and the window
// stays as it was.
TEST_P(RemoteAsk, ExplanationAndNetworkStopBeforeTheUpload)
{
    const RemoteAskCase &c = GetParam();
    NetOnline = c.online;
    open();
    m_prompt.setAnswers({c.answer});
    click(label("LblSerP"));
    ASSERT_EQ(m_prompt.asked.size(), c.asked.size());
    for (qsizetype i = 0; i < c.asked.size(); ++i) {
        EXPECT_TRUE(m_prompt.asked[i].text.startsWith(c.asked[i])) << i;
        EXPECT_EQ(m_prompt.asked[i].title, u("远程服务器评分"));
    }
    EXPECT_FALSE(m_window->isRemoteScoring());
    EXPECT_TRUE(label("LblSerP")->isEnabled());
    EXPECT_TRUE(find(u("FramTi"))->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Practice, RemoteAsk,
    ::testing::Values(RemoteAskCase{"YesGivesUp", true, PromptAnswer::Yes, {u("远程评分主要为解决")}},
                      RemoteAskCase{
                          "Offline", false, PromptAnswer::No, {u("远程评分主要为解决"), u("没有联网，不能远程评分")}}),
    CaseName());

// Leaving while the score is awaited ends the polling with the window.
TEST_F(OperWindow, LeavingWhileARemoteScoreIsAwaitedEndsThePolling)
{
    NetOnline = true;
    m_program.write(u("exdata/320103.rar"), "1A:points\r\n");
    open();
    m_window->TimerSerPing.setInterval(3600000);
    m_prompt.setAnswers({PromptAnswer::No});
    click(label("LblSerP"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_window->TimerSerPing.isActive(); }, 30000));
    click(find<mavoButton>(u("LblClose")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(m_window);
    EXPECT_EQ(m_returns, QStringList{u("home ReturnPage=1 CurUnit=3")});
}

} // namespace
