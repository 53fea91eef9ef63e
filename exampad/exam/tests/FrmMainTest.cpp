/*
 * Drives the exam main window `FrmMain` through its life inside the test process: opening locked,
 * the login dialog, the timed answer-folder preparation, the clock, the hand-in with its grading
 * thread, report and history file, question windows, closing and remote scoring. The `ExamWindow`
 * fixture fills the shared globals (`ShiTi`, `TiCount`, `CurTi`, `RemainTime`, `YiPing`) that
 * window and tests both read, replaces each window opener with a recorder writing to `m_opened`,
 * and passes services that log process endings into `m_killed` and grade through `FakeGrader`.
 * Tests call the timer slots `Timer2_Timer` and `TimerCsh_Timer` directly instead of waiting, and
 * flush deferred deletes so that `QPointer`s clear. Prompts go to a `ScriptedPrompt` that answers
 * from a list and keeps every question asked.
 */
#include "exampad/exam/FrmMain.h"
#include "exampad/exam/FrmLog.h"
#include "exampad/grading/GradingProgress.h"
#include "exampad/grading/QuestionGraders.h"
#include "exampad/shared/AnswerFolderGuard.h"
#include "exampad/shared/GlobalState.h"
#include "exampad/shared/Windows.h"
#include "exampad/shared/mavoButton.h"
#include "platform/layout/Colours.h"
#include "platform/text/TextFile.h"
#include "testing/CapturedLog.h"
#include "testing/HostileFiles.h"
#include "testing/PaintCounter.h"
#include "testing/PostgresServer.h"
#include "testing/ProgramFixture.h"
#include "testing/RemoteTestDatabase.h"
#include "testing/ScriptedPrompt.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QTcpServer>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <mutex>

using namespace exampad;
using PromptAnswer = platform::prompt::Answer;
using A = PromptAnswer;
using platform::prompt::Icon;
using windows::Window;

namespace {
// The kind of each row from 1 to 27: twenty choices, then W, E, P, X, N, O for the operation rows
// 21 to 26 and Z for the typing row 27.
const char *const Paper = "AAAAAAAAAAAAAAAAAAAAWEPXNOZ";

// Delivers the `deleteLater` requests already posted, so a closed dialog or window is really gone
// and a `QPointer` to it reads null at the next check.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The text colour as a BGR number, the form the expectations use: 0xFF is the red of unanswered
// labels and 0x7E00 the green of answered ones.
quint32 colourOf(const QLabel *label)
{
    return platform::layout::toBgr(label->palette().color(QPalette::WindowText));
}

// Gives every operation row it grades the score set for its kind, on the
// hand-in's own thread; held, it waits until released.
class FakeGrader
{
public:
    // Records the kind and reports progress before it waits, so a test that holds the grader can
    // read the status line while the hand-in is blocked here; kinds without `setScore` score "10".
    void grade(grading::QuestionRow &row, const grading::GradingContext &context)
    {
        std::unique_lock lock(m_mutex);
        m_graded.append(row.kind);
        context.progress(u("正在评") + row.kind + u("第1个得分点"));
        // The predicate rechecks `m_held` on every wakeup, so a spurious wakeup is ignored and a
        // release that came before the wait does not block.
        m_released.wait(lock, [this] { return !m_held; });
        row.score = m_scores.value(row.kind, u("10"));
        row.detail = u("◎第1小题") + row.kind + u("不对");
    }
    void setScore(const QString &kind, const QString &score)
    {
        const std::scoped_lock lock(m_mutex);
        m_scores.insert(kind, score);
    }
    void hold()
    {
        const std::scoped_lock lock(m_mutex);
        m_held = true;
    }
    void release()
    {
        {
            const std::scoped_lock lock(m_mutex);
            m_held = false;
        }
        // Notifies after the lock is dropped, so the woken grading thread can take the mutex at
        // once.
        m_released.notify_all();
    }
    QStringList graded() const
    {
        // The grading thread appends under the same mutex, so the list is copied under the lock
        // rather than read while it may change.
        const std::scoped_lock lock(m_mutex);
        return m_graded;
    }

private:
    // Mutable so the const `graded` can still lock it.
    mutable std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_held = false;
    QStringList m_graded;
    QHash<QString, QString> m_scores;
};

class ExamWindow : public ProgramFixture
{
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        // Marks `KsPath` as this program's answer folder; the closing tests rely on that mark to
        // have the folder removed, and one test deletes `AnswerFolderMarker` to see a folder kept.
        ASSERT_TRUE(AnswerFolderGuard().prepare(KsPath).ok());
        AppTitle = u("信息技术考试——模拟");
        ProInfo[0] = u("信息技术考试");
        ProInfo[9] = u("模拟系统");
        PaperName = u("模拟考场_1");
        // The typing limit in seconds: `TypingTime` opens at 900 used and refuses at 901.
        DaziLimit = 900;
        TiCount = 27;
        for (int row = 1; row <= TiCount; ++row)
            ShiTi(row, Kind) = QString(QLatin1Char(Paper[row - 1]));
        // Stems 31001 to 36001 for rows 21 to 26, which the operation captions show in brackets,
        // as in "[31001]" for Word.
        for (int row = 21; row <= 26; ++row)
            ShiTi(row, Stem) = u("3") + QString::number(row - 20) + u("001");
        // A harmless script for every operation question, so the
        // preparation after login has something to run.
        m_program.write(u("exdata/work04.rar"), "MD@work\r\n");
        for (int row = 21; row <= 26; ++row) {
            ShiTi(row, Given) = DataPath + u("work04.rar");
            ShiTi(row, Folder) = KsPath;
        }
        // The version text written here is what the window title shows after "题库版本".
        writeData("288895.rar", "2026.0.0.1");

        // Every window the exam can open is replaced by a recorder, so no real question window
        // appears and each opening leaves one line in `m_opened`.
        for (const auto &[window, name] : {std::pair{Window::Home, "home"}, std::pair{Window::Select, "select"},
                                           std::pair{Window::Type, "type"}, std::pair{Window::Oper, "oper"}}) {
            windows::setOpener(window, [this, name = QString::fromUtf8(name)](const windows::Opening &opening) {
                // Whether the exam window was still visible when the question opened; typing keeps
                // it shown, the other kinds hide it.
                const bool shown = m_window && m_window->isVisible();
                // The question travels with the opening; the current one agrees.
                EXPECT_TRUE(opening.question == 0 || opening.question == CurTi) << opening.question;
                // Each entry reads `name:caption@CurTi shown|hidden`, so one string checks the
                // window, its caption, the current question and the visibility.
                m_opened.append(name + u(":") + opening.caption + u("@") + QString::number(CurTi) +
                                (shown ? u(" shown") : u(" hidden")));
            });
        }
    }

    void TearDown() override
    {
        // Released first: a test that ends with the grader held would otherwise leave the grading
        // thread waiting while the window is deleted.
        m_grader.release();
        delete m_window.data();
        flushDeletes();
        // Every window and dialog the test made must be gone by now, or a later test would find it
        // among the top-level widgets.
        EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
        ProgramFixture::TearDown();
    }

    // Default timings unless a test passes shorter ones, as the remote tests do for the clock and
    // the poll.
    FrmMain *open(exam::ExamTimings timings = {})
    {
        m_window = new FrmMain(services(), timings);
        m_window->show();
        return m_window;
    }

    // Recorded endings and folder closings; the hand-in grades with
    // m_grade.
    ExamServices services()
    {
        ExamServices services;
        // Process endings and folder-window closings are only recorded; the closing tests compare
        // `m_killed` with the expected order.
        services.endProcesses = [this](const QString &image) { m_killed.append(image); };
        services.closeFolderWindow = [this](const QString &name) {
            m_killed.append(u("window:") + name);
            return true;
        };
        // Goes through `m_grade` at call time, so a test that assigns a new `m_grade` after `open`
        // still changes how rows are graded.
        services.grade = [this](grading::QuestionRow &row, const grading::GradingContext &context) {
            return m_grade(row, context);
        };
        return services;
    }

    template <typename T = QWidget> T *find(const QString &name) const
    {
        // A missing child fails the test here but still returns null, so callers that go on must
        // check.
        T *found = m_window->findChild<T *>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    QAction *action(const char *name) const { return find<QAction>(QLatin1String(name)); }
    QLabel *label(const char *name) const { return find<QLabel>(QLatin1String(name)); }
    // The progress row's labels are named `LblKt_0` to `LblKt_10`.
    QLabel *kt(int index) const { return find<QLabel>(QStringLiteral("LblKt_%1").arg(index)); }
    FrmLog *loginDialog() const { return m_window->findChild<FrmLog *>(); }
    // Clicks 2 px inside the widget's corner, which lies on the widget for any size.
    static void click(QWidget *widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(2, 2)); }

    // The login as the student does it: the menu, a number, the button.
    FrmLog *logIn(const QString &number = u("123"))
    {
        action("mLog")->trigger();
        FrmLog *dialog = loginDialog();
        // Null when the menu did not open a dialog, for example after a login already took place.
        if (!dialog)
            return nullptr;
        dialog->findChild<QLineEdit *>(QStringLiteral("TxtKH"))->setText(number);
        click(dialog->findChild<mavoButton *>(QStringLiteral("Command1")));
        return dialog;
    }

    // The preparation after login runs and closes the dialog, so clicks
    // reach the exam window again.
    void finishLogin()
    {
        // Runs the preparation that its 100 ms single-shot timer would start, so tests need not
        // wait; the flush then removes the dialog it closes.
        m_window->TimerCsh_Timer();
        flushDeletes();
    }

    QList<QMessageBox *> warnings() const
    {
        // Only boxes named "TimeWarning" count, so other message boxes do not disturb the warning
        // counts.
        return m_window->findChildren<QMessageBox *>(QStringLiteral("TimeWarning"));
    }

    void tick(int times)
    {
        // Each call is one ten-second step of the exam clock, the same step `Timer2` makes.
        for (int i = 0; i < times; ++i)
            m_window->Timer2_Timer();
    }

    // The hand-in under way has ended.
    bool handedIn() const
    {
        // Waits up to 10 s; a window that is already gone also counts as finished, since a close
        // may follow the hand-in.
        return QTest::qWaitFor([this] { return !m_window || !m_window->isHandingIn(); }, 10000);
    }
    QString report() const { return find<QPlainTextEdit>(u("Text1"))->toPlainText(); }
    QByteArray history() const
    {
        // The score history file; its absence reads as empty, which tests use to mean no line was
        // kept.
        QFile file(m_program.file(u("ksdata/288000.rar")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QPointer<FrmMain> m_window;
    QStringList m_opened;
    QStringList m_killed;
    FakeGrader m_grader;
    // Read when a row is graded, on the hand-in's thread.
    exam::KindGrading m_grade = [this](grading::QuestionRow &row, const grading::GradingContext &context) {
        m_grader.grade(row, context);
        return true;
    };
    ScriptedPrompt m_prompt;
    // Declared after `m_prompt`, so it installs the prompt once that exists and uninstalls it
    // before the prompt is destroyed.
    ScopedPrompt m_scopedPrompt{m_prompt};
};

// ---- the loaded window ----

TEST_F(ExamWindow, OpensLockedWithTitleAndEmptyLines)
{
    open();
    // The title joins `ProInfo[0]` and `ProInfo[9]` and ends with the version from the data file.
    EXPECT_EQ(m_window->windowTitle(), u("信息技术考试模拟系统 (题库版本： 2026.0.0.1)"));
    EXPECT_EQ(label("LblKs")->text(), u("考生:(尚未登录)"));
    EXPECT_TRUE(label("LblTime")->text().isEmpty());
    EXPECT_TRUE(label("LblState")->text().isEmpty());
    EXPECT_FALSE(find(u("Frame2"))->isVisible());
    EXPECT_FALSE(find(u("Text1"))->isVisible());
    EXPECT_TRUE(find<QPlainTextEdit>(u("Text1"))->isReadOnly());
    // Nothing runs before login: the clock, the preparation and the remote poll all start stopped.
    EXPECT_FALSE(m_window->Timer2.isActive());
    EXPECT_FALSE(m_window->TimerCsh.isActive());
    EXPECT_FALSE(m_window->TimerSerPing.isActive());
    // The clock ticks every 10 s on a precise timer; the preparation is one shot after 100 ms; the
    // remote poll comes every 5 s.
    EXPECT_EQ(m_window->Timer2.interval(), 10000);
    EXPECT_EQ(m_window->Timer2.timerType(), Qt::PreciseTimer);
    EXPECT_EQ(m_window->TimerCsh.interval(), 100);
    EXPECT_TRUE(m_window->TimerCsh.isSingleShot());
    EXPECT_EQ(m_window->TimerSerPing.interval(), 5000);
    EXPECT_EQ(label("Label1")->text(), u("苍岚省中小学信息技术考试"));
    EXPECT_EQ(label("Label3")->text(), u("考试站单机模拟系统"));
    EXPECT_EQ(label("Label2")->text(), u("朔澜信息科技有限公司"));
}

struct ProgressCase
{
    std::string name;
    // Index of the progress label, 0 to 10.
    int index;
    const char *caption;
    quint32 colour;
};

class ProgressRow : public ExamWindow, public ::testing::WithParamInterface<ProgressCase>
{};

TEST_P(ProgressRow, StartsWithItsCaptionAndColour)
{
    open();
    const ProgressCase &c = GetParam();
    EXPECT_EQ(kt(c.index)->text(), u(c.caption));
    EXPECT_EQ(colourOf(kt(c.index)), c.colour);
}

// The legend uses its own colour (0x80), the answered count is green, the unanswered count and
// every question label start red.
INSTANTIATE_TEST_SUITE_P(Exam, ProgressRow,
                         ::testing::Values(ProgressCase{"Legend", 0, "答题进度（绿色代表已答，红色代表未答）： ", 0x80},
                                           ProgressCase{"AnsweredCount", 2, "0", 0x7E00},
                                           ProgressCase{"UnansweredCount", 10, "20", 0xFF},
                                           ProgressCase{"Word", 3, "Word题", 0xFF},
                                           ProgressCase{"Mail", 8, "电子邮件题", 0xFF},
                                           ProgressCase{"Typing", 9, "打字题", 0xFF}),
                         CaseName());

// ---- menus ----

struct MenuCase
{
    std::string name;
    const char *menu;
    const char *caption;
    bool before;
    bool after;
};

class Menus : public ExamWindow, public ::testing::WithParamInterface<MenuCase>
{};

TEST_P(Menus, CaptionAndEnabledStateBeforeAndAfterLogin)
{
    const MenuCase &c = GetParam();
    open();
    // Marks the operation window as available, without which the operation menus would stay off
    // after login.
    m_window->setOperationWindowReady(true);
    QAction *item = action(c.menu);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), u(c.caption));
    EXPECT_EQ(item->isEnabled(), c.before) << "before login";
    // The enabled states change at login itself, before the preparation has run.
    ASSERT_NE(logIn(), nullptr);
    EXPECT_EQ(item->isEnabled(), c.after) << "after login";
}

INSTANTIATE_TEST_SUITE_P(Exam, Menus,
                         ::testing::Values(MenuCase{"Login", "mLog", "登录(&L)", true, false},
                                           MenuCase{"Choice", "mSel", "选择(&X)", false, true},
                                           MenuCase{"Basic", "mBasic", "基本操作(&C)", false, true},
                                           MenuCase{"Word", "mWord", "&1.文字处理(Word 操作)", false, true},
                                           MenuCase{"Excel", "mExcel", "&2.数据处理(Excel 操作)", false, true},
                                           MenuCase{"PowerPoint", "mPPT", "&3.多媒体制作(PowerPoint 操作）", false,
                                                    true},
                                           MenuCase{"Windows", "mWin", "&4.Windows 操作", false, true},
                                           MenuCase{"Net", "mNet", "网络操作(&I)", false, true},
                                           MenuCase{"Browser", "mIE", "&1.IE浏览器操作", false, true},
                                           MenuCase{"Mail", "mMail", "&2.电子邮件操作", false, true},
                                           MenuCase{"Typing", "mDazi", "打字(&D)", false, true},
                                           MenuCase{"HandInMenu", "mJJuan", "交卷(&J)", false, true},
                                           MenuCase{"HandIn", "mJiao", "&1.交卷评分", false, true},
                                           MenuCase{"Leave", "mJExit", "&2.直接退出", false, true},
                                           MenuCase{"Remote", "mSerPingg", "&3.远程评分", false, true},
                                           MenuCase{"Help", "mHelp", "帮助(&H)", true, true},
                                           MenuCase{"About", "mAbout", "&1.关于...", true, true}),
                         CaseName());

TEST_F(ExamWindow, MenuBarInOrderWithItsSeparators)
{
    open();
    QStringList bar;
    for (QAction *menu : m_window->menuBar()->actions())
        bar.append(menu->text());
    // The top menus in bar order; separators inside the submenus are listed as "-" so their places
    // are checked too.
    EXPECT_EQ(bar, (QStringList{u("登录(&L)"), u("选择(&X)"), u("基本操作(&C)"), u("网络操作(&I)"), u("打字(&D)"),
                                u("交卷(&J)"), u("帮助(&H)")}));
    QStringList basic;
    for (QAction *item : find<QMenu>(u("mBasic"))->actions())
        basic.append(item->isSeparator() ? u("-") : item->text());
    EXPECT_EQ(basic, (QStringList{u("&1.文字处理(Word 操作)"), u("&2.数据处理(Excel 操作)"),
                                  u("&3.多媒体制作(PowerPoint 操作）"), u("-"), u("&4.Windows 操作")}));
    QStringList handIn;
    for (QAction *item : find<QMenu>(u("mJJuan"))->actions())
        handIn.append(item->isSeparator() ? u("-") : item->text());
    EXPECT_EQ(handIn, (QStringList{u("&1.交卷评分"), u("&2.直接退出"), u("-"), u("&3.远程评分")}));
}

TEST_F(ExamWindow, OperationQuestionsStayClosedWithoutTheirWindow)
{
    open();
    // Without an operation window, login enables only the choice and typing questions; the six
    // operation menus and labels 3 to 8 stay off.
    m_window->setOperationWindowReady(false);
    ASSERT_NE(logIn(), nullptr);
    finishLogin();
    for (const char *menu : {"mWord", "mExcel", "mPPT", "mWin", "mIE", "mMail"})
        EXPECT_FALSE(action(menu)->isEnabled()) << menu;
    for (int i = 3; i <= 8; ++i)
        EXPECT_FALSE(kt(i)->isEnabled()) << i;
    EXPECT_TRUE(action("mSel")->isEnabled());
    EXPECT_TRUE(action("mDazi")->isEnabled());
    // A click on the disabled Word label opens nothing and leaves it red.
    click(kt(3));
    EXPECT_TRUE(m_opened.isEmpty());
    EXPECT_EQ(colourOf(kt(3)), 0xFFu);
}

// ---- login ----

struct LoginCase
{
    std::string name;
    const char *typed;
    const char *examinee; // nullptr: refused
};

class Login : public ExamWindow, public ::testing::WithParamInterface<LoginCase>
{};

TEST_P(Login, RefusesABlankNumberAndTakesAnyOther)
{
    const LoginCase &c = GetParam();
    open();
    // The typed number goes through the real dialog: line edit, then button.
    FrmLog *dialog = logIn(u(c.typed));
    ASSERT_NE(dialog, nullptr);
    if (!c.examinee) {
        // A blank number asks exactly one error question and leaves the dialog open, the exam
        // locked and the clock stopped.
        ASSERT_EQ(m_prompt.asked.size(), 1);
        EXPECT_EQ(m_prompt.asked[0].text, u("考号/学籍号错误,请重新输入.\r\n(输入任意多位数字即可)"));
        EXPECT_EQ(m_prompt.asked[0].title, u("错误"));
        EXPECT_EQ(m_prompt.asked[0].icon, Icon::Critical);
        EXPECT_FALSE(m_prompt.asked[0].ownBox);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_FALSE(m_window->isLoggedIn());
        EXPECT_TRUE(action("mLog")->isEnabled());
        EXPECT_FALSE(m_window->Timer2.isActive());
        EXPECT_EQ(label("LblKs")->text(), u("考生:(尚未登录)"));
        return;
    }
    EXPECT_TRUE(m_prompt.asked.isEmpty());
    EXPECT_EQ(label("LblKs")->text(), u(c.examinee));
    EXPECT_EQ(label("LblTime")->text(), u("考试剩余时间：60分0秒"));
    // Login sets the full 3600 seconds and starts both the clock and the preparation timer.
    EXPECT_EQ(RemainTime, 3600);
    EXPECT_TRUE(m_window->Timer2.isActive());
    EXPECT_TRUE(m_window->TimerCsh.isActive());
    EXPECT_TRUE(find(u("Frame2"))->isVisible());
    EXPECT_TRUE(dialog->isVisible()) << "the preparation closes it";
    // The loading notice stays up on the dialog until the preparation closes it.
    EXPECT_TRUE(dialog->findChild<QFrame *>(QStringLiteral("Frame1"))->isVisible());
}

// Only an empty or all-blank number is refused; surrounding blanks are trimmed and letters are
// taken as typed.
INSTANTIATE_TEST_SUITE_P(Exam, Login,
                         ::testing::Values(LoginCase{"Empty", "", nullptr}, LoginCase{"Blanks", "    ", nullptr},
                                           LoginCase{"Digits", "123", "考生：模拟考场_1(123)"},
                                           LoginCase{"Trimmed", "  123 ", "考生：模拟考场_1(123)"},
                                           LoginCase{"Letters", "abc9", "考生：模拟考场_1(abc9)"}),
                         CaseName());

// Relative luminance as used in contrast ratios: each channel is linearised and the three are
// weighted.
double luminance(const QColor &c)
{
    // Channels at or below 0.03928 are scaled linearly; brighter ones follow the 2.4 power curve.
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

TEST_F(ExamWindow, LoginDialogIsItsOuterSizeWithTitleBarAndBorders)
{
    open();
    action("mLog")->trigger();
    FrmLog *dialog = loginDialog();
    ASSERT_NE(dialog, nullptr);
    // 5415 x 3120 twips outside: 3-pixel borders and a 22-pixel title bar.
    EXPECT_EQ(dialog->size(), QSize(361 - 6, 208 - 22 - 6));
    const QWidget *button = dialog->findChild<mavoButton *>(QStringLiteral("Command1"));
    // The gap from the button's bottom edge to the dialog's bottom must be 34 px.
    EXPECT_EQ(dialog->height() - button->geometry().bottom() - 1, 34) << "the space below the buttons";
}

TEST_F(ExamWindow, LoadingNoticeReadsOnTheDialog)
{
    open();
    FrmLog *dialog = logIn();
    ASSERT_NE(dialog, nullptr);
    const auto *notice = dialog->findChild<QFrame *>(QStringLiteral("Frame1"));
    ASSERT_TRUE(notice->isVisible());
    const QLabel *text = notice->findChild<QLabel *>(QStringLiteral("Label3"));
    ASSERT_NE(text, nullptr);
    const double fore = luminance(text->palette().color(QPalette::WindowText)) + 0.05;
    const double back = luminance(notice->palette().color(QPalette::Window)) + 0.05;
    // The brighter of the two plus 0.05 over the darker plus 0.05 must be at least 4.5.
    EXPECT_GE(std::max(fore, back) / std::min(fore, back), 4.5);
    EXPECT_EQ(notice->palette().color(QPalette::Window), QColor(0, 73, 106)) << "the dialog's background";
}

TEST_F(ExamWindow, ASecondLoginClickDoesNothing)
{
    open();
    FrmLog *dialog = logIn();
    ASSERT_NE(dialog, nullptr);
    // The spy starts after the first accepted login, so only later clicks are counted.
    QSignalSpy accepted(dialog, &FrmLog::loginAccepted);
    dialog->findChild<QLineEdit *>(QStringLiteral("TxtKH"))->setText(u("456"));
    click(dialog->findChild<mavoButton *>(QStringLiteral("Command1")));
    dialog->findChild<QLineEdit *>(QStringLiteral("TxtKH"))->clear();
    click(dialog->findChild<mavoButton *>(QStringLiteral("Command1")));
    // Neither another number nor an empty one is taken once logged in, and the empty one does not
    // even raise the error box.
    EXPECT_EQ(accepted.count(), 0);
    EXPECT_TRUE(m_prompt.asked.isEmpty());
    EXPECT_EQ(label("LblKs")->text(), u("考生：模拟考场_1(123)"));
}

TEST_F(ExamWindow, CancellingTheLoginLeavesTheExamLocked)
{
    open();
    action("mLog")->trigger();
    QPointer<FrmLog> dialog = loginDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), u("考生登录"));
    EXPECT_EQ(dialog->findChild<QLineEdit *>(QStringLiteral("TxtKH"))->maxLength(), 20);
    EXPECT_EQ(dialog->findChild<QLineEdit *>(QStringLiteral("TxtXjh"))->maxLength(), 20);
    // `Command2` is the dialog's cancel button; the dialog is deleted, not just hidden.
    click(dialog->findChild<mavoButton *>(QStringLiteral("Command2")));
    flushDeletes();
    EXPECT_FALSE(dialog);
    EXPECT_FALSE(m_window->isLoggedIn());
    EXPECT_TRUE(action("mLog")->isEnabled());
    action("mLog")->trigger();
    dialog = loginDialog();
    ASSERT_TRUE(dialog) << "the dialog can be opened again";
    // Escape in the number field closes the dialog the same way as the cancel button.
    QTest::keyClick(dialog->findChild<QLineEdit *>(QStringLiteral("TxtKH")), Qt::Key_Escape);
    flushDeletes();
    EXPECT_FALSE(dialog) << "Escape cancels like the close box";
    action("mLog")->trigger();
    ASSERT_NE(loginDialog(), nullptr);
    EXPECT_TRUE(loginDialog()->isVisible());
}

// ---- the answer-folder preparation ----

class Preparation : public ExamWindow
{
protected:
    void SetUp() override
    {
        ExamWindow::SetUp();
        // One small script per operation question, each leaving a file of
        // its own; the browser question's first line is the exam state.
        const char *scripts[][2] = {
            {"32001", "MF@word.txt#W"},
            {"33001", "MF@excel.txt#E"},
            {"34001", "MF@ppt.txt#P"},
            {"31001", "MD@sub\r\nMFsub@win.txt#X"},
            {"36001", "MF@ietest.rar#ie|index.htm|http://www.example.org\r\nMD@ie"},
            {"39001", "MF@mail.txt#O"},
        };
        for (int row = 21; row <= 26; ++row) {
            const auto &script = scripts[row - 21];
            ShiTi(row, Stem) = u(script[0]);
            ShiTi(row, Given) = DataPath + u(script[0]) + u("04.rar");
            ShiTi(row, Folder) = KsPath;
            m_program.write(u("exdata/") + u(script[0]) + u("04.rar"), platform::text::encode(u(script[1])) + "\r\n");
        }
        // The Windows question uses a subfolder of the answer folder, so its file is expected
        // under `WINST/sub`.
        ShiTi(24, Folder) = KsPath + u("/WINST");
        // An earlier student's sent mail: preparing the mail question as
        // the current question removes it.
        m_program.write(u("local.eml"), "old\r\n");
    }

    void expectPrepared() const
    {
        // One file per operation script, the Windows one inside its own subfolder.
        for (const char *file : {"word.txt", "excel.txt", "ppt.txt", "WINST/sub/win.txt", "ie", "mail.txt"})
            EXPECT_TRUE(QFileInfo::exists(KsPath + u("/") + u(file))) << file;
        // The first script line of the browser question writes this state file with the answer
        // folder, the start page and the address.
        const platform::text::ReadResult state = platform::text::readLines(ProgramFolder + u("/ietest.rar"));
        ASSERT_TRUE(state.ok) << "the browser question was current while it was prepared";
        EXPECT_EQ(state.lines, (QStringList{KsPath + u("/ie/"), u("index.htm"), u("http://www.example.org")}));
        EXPECT_FALSE(QFileInfo::exists(ProgramFolder + u("/local.eml")));
        // The preparation ends with question 1 current, whatever it started from.
        EXPECT_EQ(CurTi, 1);
    }
};

TEST_F(Preparation, PreparesEveryOperationQuestionThenClosesTheDialog)
{
    open();
    QPointer<FrmLog> dialog = logIn();
    ASSERT_TRUE(dialog);
    // Starting from question 7 shows that the preparation moves `CurTi` itself.
    CurTi = 7;
    m_window->TimerCsh_Timer();
    flushDeletes();
    expectPrepared();
    EXPECT_FALSE(dialog);
    // The preparation is one shot; the clock started at login keeps running.
    EXPECT_FALSE(m_window->TimerCsh.isActive());
    EXPECT_TRUE(m_window->Timer2.isActive());
}

TEST_F(Preparation, RunsFromItsTimerAfterLogin)
{
    exam::ExamTimings timings;
    // A zero delay lets the preparation fire from the event loop right after login.
    timings.preparation = 0;
    open(timings);
    QPointer<FrmLog> dialog = logIn();
    ASSERT_TRUE(dialog);
    // Up to 100 passes of the event loop, stopping as soon as the single-shot timer has fired.
    for (int pass = 0; pass < 100 && m_window->TimerCsh.isActive(); ++pass)
        QCoreApplication::processEvents();
    flushDeletes();
    expectPrepared();
    EXPECT_FALSE(dialog);
}

TEST_F(Preparation, GoesOnWhenTheDialogWasClosedFirst)
{
    open();
    QPointer<FrmLog> dialog = logIn();
    ASSERT_TRUE(dialog);
    // The student closes the dialog before the preparation; it must still run and keep the login.
    click(dialog->findChild<mavoButton *>(QStringLiteral("Command2")));
    flushDeletes();
    ASSERT_FALSE(dialog);
    m_window->TimerCsh_Timer();
    expectPrepared();
    EXPECT_TRUE(m_window->isLoggedIn());
}

// ---- the clock ----

TEST_F(ExamWindow, ClockWarnsWithoutStoppingAndHandsInAtZero)
{
    open();
    ASSERT_NE(logIn(), nullptr);
    finishLogin();
    // The first ten seconds after login: 3600 becomes 3590, shown as 59 minutes 50 seconds.
    tick(1);
    EXPECT_EQ(label("LblTime")->text(), u("考试剩余时间：59分50秒"));
    // Ticks 2 to 329 leave 310 seconds and open no box.
    tick(328);
    EXPECT_TRUE(warnings().isEmpty());
    tick(1); // 330: five minutes
    EXPECT_EQ(RemainTime, 300);
    ASSERT_EQ(warnings().size(), 1);
    QMessageBox *box = warnings().first();
    EXPECT_TRUE(box->isVisible());
    // The box is window-modal and shown without blocking, so the clock keeps running under it.
    EXPECT_EQ(box->windowModality(), Qt::WindowModal);
    EXPECT_EQ(box->windowTitle(), u("考试时间提示"));
    // The `\r\n` of `warningText` is shown as `\n` in the box.
    EXPECT_EQ(box->text(), u("考试时间还剩5分钟左右。\n请注意及时保存Office文档，并关闭所有程序。"));
    EXPECT_EQ(box->icon(), QMessageBox::Information);
    EXPECT_EQ(box->button(QMessageBox::Ok)->text(), u("确定"));
    EXPECT_TRUE(m_window->Timer2.isActive()) << "the box does not hold the clock";
    EXPECT_TRUE(action("mJiao")->isEnabled());

    // 24 more ticks bring 300 down to 60: the one-minute mark, with the first box still open.
    tick(24); // 354: one minute, the first box still unanswered
    EXPECT_EQ(label("LblTime")->text(), u("考试剩余时间：1分0秒"));
    EXPECT_FALSE(action("mJiao")->isEnabled()) << "locked before the box is answered";
    // The old box is removed when the new one opens, so only one warning is ever on screen.
    ASSERT_EQ(warnings().size(), 1) << "the new box replaces the old one";
    EXPECT_EQ(warnings().first()->text(),
              u("考试时间还剩1分钟左右。系统将强制交卷！\n请注意及时保存Office文档，并关闭所有程序。"));
    EXPECT_EQ(warnings().first()->icon(), QMessageBox::Critical);

    // Held so the hand-in stays under way while the state at zero is checked.
    m_grader.hold();
    // Six more ticks reach 0; the hand-in starts without the confirmation question and the warning
    // box is removed.
    tick(6); // 360: time up, the paper goes in without a question
    EXPECT_EQ(label("LblTime")->text(), u("考试剩余时间：0分0秒"));
    EXPECT_FALSE(m_window->Timer2.isActive());
    EXPECT_TRUE(warnings().isEmpty());
    EXPECT_TRUE(m_window->isHandingIn());
    m_grader.release();
    ASSERT_TRUE(handedIn());
    EXPECT_TRUE(m_prompt.asked.isEmpty());
    EXPECT_TRUE(YiPing);
    EXPECT_FALSE(m_window->Timer2.isActive());
    // Six operation rows at 10 each make 60: this fixture gives the choices no points and the
    // typing row no score.
    EXPECT_EQ(label("LblTime")->text(), u("得分 60.0"));
    EXPECT_TRUE(find(u("Text1"))->isVisible());
    // The history file gets the score as one CRLF line.
    EXPECT_EQ(history(), QByteArray("60\r\n"));
    // The questions stay open after the hand-in; the last minute's lock stays.
    for (const char *menu : {"mSel", "mBasic", "mNet", "mDazi"})
        EXPECT_TRUE(action(menu)->isEnabled()) << menu;
    // The lock set at one minute is not lifted by the hand-in.
    EXPECT_FALSE(action("mJiao")->isEnabled());
}

TEST_F(ExamWindow, AHandedInPaperGetsNoWarningAndStopsTheClock)
{
    open();
    ASSERT_NE(logIn(), nullptr);
    // 310 seconds would warn at the next tick if the paper were not already handed in.
    RemainTime = 310;
    YiPing = true;
    tick(1);
    EXPECT_TRUE(warnings().isEmpty());
    EXPECT_FALSE(m_window->Timer2.isActive());
    EXPECT_TRUE(label("LblState")->text().isEmpty());
}

// ---- the hand-in ----

// Logged in and prepared, two choices answered (one right), the typing
// score stored.
class HandIn : public ExamWindow
{
protected:
    void SetUp() override
    {
        ExamWindow::SetUp();
        // Every choice is worth 2 with answer 4; row 1 answers 4 (right) and row 2 answers 8
        // (wrong), so the total is 2 + 6 × 10 + 7.25 = 69.25.
        for (int row = 1; row <= 20; ++row) {
            ShiTi(row, Points) = u("2");
            ShiTi(row, Answer) = u("4");
        }
        ShiTi(1, Given) = u("4");
        ShiTi(2, Given) = u("8");
        ShiTi(27, Score) = u("7.25");
        open();
        logIn();
        finishLogin();
    }
};

struct ConfirmCase
{
    std::string name;
    qint16 remain;
    QList<PromptAnswer> answers;
    const char *asked; // nullptr: nothing asked
    bool handsIn;
};

class HandInConfirmation : public HandIn, public ::testing::WithParamInterface<ConfirmCase>
{};

TEST_P(HandInConfirmation, AskedAboveTenMinutesAndNoChangesNothing)
{
    const ConfirmCase &c = GetParam();
    // Above 600 seconds left the hand-in asks first; at 600 or below it goes straight in.
    RemainTime = c.remain;
    m_prompt.setAnswers(c.answers);
    action("mJiao")->trigger();
    ASSERT_TRUE(handedIn());
    if (c.asked) {
        ASSERT_EQ(m_prompt.asked.size(), 1);
        EXPECT_EQ(m_prompt.asked[0].text, u(c.asked));
        EXPECT_EQ(m_prompt.asked[0].title, u("考试系统提示"));
        EXPECT_TRUE(m_prompt.asked[0].ownBox);
        // The question is the program's own box with style 2; a No or a closed box keeps the paper
        // out and the clock running.
        EXPECT_EQ(m_prompt.asked[0].style, 2);
    } else {
        EXPECT_TRUE(m_prompt.asked.isEmpty());
        // When nothing is asked `MsgResult` is still set to 1, the value the hand-in goes on with.
        EXPECT_EQ(MsgResult, 1);
    }
    EXPECT_EQ(YiPing, c.handsIn);
    EXPECT_EQ(find(u("Text1"))->isVisible(), c.handsIn);
    EXPECT_EQ(m_window->Timer2.isActive(), !c.handsIn);
    // The label shows one decimal (69.2) while the history below keeps two (69.25).
    EXPECT_EQ(label("LblTime")->text(), c.handsIn ? u("得分 69.2") : u("考试剩余时间：60分0秒"));
    EXPECT_EQ(history(), c.handsIn ? QByteArray("69.25\r\n") : QByteArray());
    EXPECT_EQ(m_grader.graded().size(), c.handsIn ? 6 : 0);
}

// 610 seconds left means (3600 − 610) / 60 = 49.8 minutes used, shown as 49.
INSTANTIATE_TEST_SUITE_P(
    Exam, HandInConfirmation,
    ::testing::Values(ConfirmCase{"At610Yes", 610, {A::Yes}, "考试仅进行了49分钟，确实要交卷吗？", true},
                      ConfirmCase{"At610No", 610, {A::No}, "考试仅进行了49分钟，确实要交卷吗？", false},
                      ConfirmCase{"At610Closed", 610, {A::Closed}, "考试仅进行了49分钟，确实要交卷吗？", false},
                      ConfirmCase{"At600NotAsked", 600, {A::No}, nullptr, true}),
    CaseName());

TEST_F(HandIn, ReportListsEverySectionInRowOrder)
{
    // Word at 18.5 instead of 10 raises the total to 2 + 18.5 + 50 + 7.25 = 77.75, shown as 77.8.
    m_grader.setScore(u("W"), u("18.5"));
    RemainTime = 300;
    action("mJiao")->trigger();
    ASSERT_TRUE(handedIn());
    EXPECT_EQ(m_grader.graded(), (QStringList{u("W"), u("E"), u("P"), u("X"), u("N"), u("O")}));
    QString expected = u("考生总得分是：77.8\n\n【选择题部分情况】\n");
    // Rows 2 to 20 are listed, row 1 being right; answer 4 is reported as C, row 2's 8 as D, and
    // unanswered rows show a blank.
    for (int q = 2; q <= 20; ++q)
        expected +=
            u("第") + QString::number(q) + u("题 答案应为：C 考生答案为") + (q == 2 ? u("D") : u(" ")) + u("\n");
    expected += u("选择题得分是：2.0\n");
    const char *sections[][3] = {{"Word", "W", "18.5"},    {"Excel", "E", "10.0"},    {"PowerPoint", "P", "10.0"},
                                 {"Windows", "X", "10.0"}, {"IE浏览器", "N", "10.0"}, {"邮件", "O", "10.0"}};
    for (const auto &section : sections) {
        expected += u("\n【") + u(section[0]) + u("操作题情况】\n\n第1小题") + u(section[1]) + u("不对\n") +
                    u(section[0]) + u("操作题得分是：") + u(section[2]) + u("\n");
    }
    // The typing section has no detail lines, only its score of 7.25 shown as 7.2.
    expected += u("\n【打字题情况】\n\n打字题得分是：7.2\n\n\n");
    EXPECT_EQ(report().toStdString(), expected.toStdString());
    EXPECT_EQ(ShiTi(1, Score), u("2"));
    EXPECT_EQ(ShiTi(2, Score), u("0"));
    EXPECT_EQ(ShiTi(21, Score), u("18.5"));
    EXPECT_EQ(ShiTi(21, Detail), u("◎第1小题W不对"));
    EXPECT_EQ(ShiTi(27, Score), u("7.25"));
    // The history gets the full two-decimal total.
    EXPECT_EQ(history(), QByteArray("77.75\r\n"));
}

TEST_F(HandIn, ASecondHandInGradesAgainButAddsNoHistoryLine)
{
    // 500 seconds left is under the 600 limit, so neither hand-in asks.
    RemainTime = 500;
    action("mJiao")->trigger();
    ASSERT_TRUE(handedIn());
    EXPECT_EQ(label("LblTime")->text(), u("得分 69.2"));
    // The second hand-in gives X 20 instead of 10 and makes row 3 right: 69.25 + 10 + 2 = 81.25.
    m_grader.setScore(u("X"), u("20"));
    ShiTi(3, Given) = u("4");
    action("mJiao")->trigger();
    ASSERT_TRUE(handedIn());
    // Twelve rows graded: both hand-ins grade all six operation rows.
    EXPECT_EQ(m_grader.graded().size(), 12);
    EXPECT_EQ(label("LblTime")->text(), u("得分 69.2， 81.2"));
    EXPECT_TRUE(report().startsWith(u("考生总得分是：81.2\n"))) << report().toStdString();
    // Only the first score is kept in the history; the label lists both.
    EXPECT_EQ(history(), QByteArray("69.25\r\n"));
    EXPECT_TRUE(m_prompt.asked.isEmpty());
}

// What stands where the history belongs, and the reason the report's last
// line gives.
struct UnkeptHistoryCase
{
    std::string name;
    // Puts something at the history path before the hand-in.
    std::function<void(const TempFolder &program)> make;
    const char *lastLine;
};

// Lets gtest print a case by its name instead of the bytes of its `std::function`.
void PrintTo(const UnkeptHistoryCase &c, std::ostream *os)
{
    *os << c.name;
}

class UnkeptHistory : public HandIn, public ::testing::WithParamInterface<UnkeptHistoryCase>
{};

// A score the history cannot keep is told once, as the report's last line;
// the report itself still shows.
TEST_P(UnkeptHistory, IsToldOnceUnderTheReport)
{
    // The obstacle is made after login, just before the hand-in tries to write.
    GetParam().make(m_program);
    RemainTime = 500;
    action("mJiao")->trigger();
    ASSERT_TRUE(handedIn());
    EXPECT_TRUE(report().startsWith(u("考生总得分是：69.2\n"))) << report().toStdString();
    EXPECT_TRUE(report().endsWith(u("\n") + u(GetParam().lastLine))) << report().toStdString();
    EXPECT_EQ(label("LblTime")->text(), u("得分 69.2"));
    EXPECT_TRUE(m_prompt.asked.isEmpty());

    // A second hand-in must not repeat the line about the lost score.
    action("mJiao")->trigger();
    ASSERT_TRUE(handedIn());
    EXPECT_FALSE(report().contains(u("本次成绩未能保存"))) << "told once: " << report().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Exam, UnkeptHistory,
                         ::testing::Values(UnkeptHistoryCase{"Folder",
                                                             [](const TempFolder &program) {
                                                                 // A folder sits where the history file should be.
                                                                 QDir(program.path()).mkpath(u("ksdata/288000.rar"));
                                                             },
                                                             "本次成绩未能保存：这是一个文件夹"},
                                           // Another name of the file elsewhere would get the line too.
                                           UnkeptHistoryCase{"HardLinkToAnotherFile",
                                                             [](const TempFolder &program) {
                                                                 program.makeDir(u("ksdata"));
                                                                 // The history path becomes a second name of
                                                                 // `notes.txt`, so writing to it would change that
                                                                 // file.
                                                                 hostile::makeHardLink(
                                                                     program.write(u("notes.txt"), "mine\r\n"),
                                                                     program.file(u("ksdata/288000.rar")));
                                                             },
                                                             "本次成绩未能保存：是指向别处的链接，已拒绝"}),
                         CaseName());

TEST_F(HandIn, ClockAtZeroHandsInOnceAndNotAgainWhileGrading)
{
    m_grader.hold();
    // Ten seconds left: the next tick reaches zero and starts the hand-in.
    RemainTime = 10;
    tick(1);
    EXPECT_TRUE(m_window->isHandingIn());
    // A late tick, and the menu, while the first hand-in grades.
    RemainTime = 10;
    tick(1);
    m_window->mJiao_Click();
    m_grader.release();
    ASSERT_TRUE(handedIn());
    // Six rows graded and one history line: the late tick and the menu click start nothing.
    EXPECT_EQ(m_grader.graded().size(), 6);
    EXPECT_EQ(history(), QByteArray("69.25\r\n"));
    EXPECT_TRUE(m_prompt.asked.isEmpty());
    EXPECT_EQ(label("LblTime")->text(), u("得分 69.2"));
}

// Answers like ScriptedPrompt, but the clock runs out while the question is
// open.
class ClockRunsOutWhileAsking : public ScriptedPrompt
{
public:
    explicit ClockRunsOutWhileAsking(std::function<void()> tick)
        : m_tick(std::move(tick))
    {}
    Answer ask(const Question &q) override
    {
        // The clock reaches zero while the confirmation is open, before the scripted answer is
        // returned.
        m_tick();
        return ScriptedPrompt::ask(q);
    }

private:
    std::function<void()> m_tick;
};

TEST_F(HandIn, TimeRunningOutWhileTheQuestionIsOpenHandsInWhateverTheAnswer)
{
    ClockRunsOutWhileAsking prompt([this] {
        RemainTime = 10;
        m_window->Timer2_Timer();
    });
    prompt.setAnswers({A::No});
    ScopedPrompt scoped(prompt);
    // 1800 seconds left means 30 minutes used, above the limit, so the question is asked.
    RemainTime = 1800;
    action("mJiao")->trigger();
    ASSERT_TRUE(handedIn());
    ASSERT_EQ(prompt.asked.size(), 1);
    EXPECT_EQ(prompt.asked[0].text, u("考试仅进行了30分钟，确实要交卷吗？"));
    EXPECT_TRUE(YiPing);
    // The No that comes back after the clock ran out does not stop the hand-in, and the hand-in at
    // zero does not grade a second time.
    EXPECT_EQ(m_grader.graded().size(), 6) << "graded once";
    EXPECT_EQ(history(), QByteArray("69.25\r\n"));
}

TEST_F(HandIn, WindowPaintsAndWaitsWhileASlowGraderRuns)
{
    m_grader.hold();
    RemainTime = 300;
    action("mJiao")->trigger();
    ASSERT_TRUE(m_window->isHandingIn());
    EXPECT_FALSE(find(u("Text1"))->isVisible());
    // While grading, the menu bar and the progress row are off and the clock is stopped.
    EXPECT_FALSE(m_window->menuBar()->isEnabled());
    EXPECT_FALSE(find(u("Frame2"))->isEnabled());
    EXPECT_FALSE(m_window->Timer2.isActive()) << "the clock waits";
    // The grader's progress message reaches the status line while the grading thread is held.
    EXPECT_TRUE(QTest::qWaitFor([this] { return label("LblState")->text() == u("正在评W第1个得分点"); }, 10000));

    // Three repaints on request show that the event loop runs while the grader waits.
    PaintCounter counter;
    m_window->centralWidget()->installEventFilter(&counter);
    for (int frame = 1; frame <= 3; ++frame) {
        m_window->centralWidget()->update();
        EXPECT_TRUE(QTest::qWaitFor([&] { return counter.paints >= frame; }, 5000)) << "frame " << frame;
    }

    // Neither the menu nor closing starts anything meanwhile.
    m_window->mJiao_Click();
    // The close is asked for while grading; the window must stay up for now.
    m_window->close();
    QCoreApplication::processEvents();
    ASSERT_TRUE(m_window);
    EXPECT_TRUE(m_window->isVisible());
    EXPECT_TRUE(m_opened.isEmpty());
    EXPECT_TRUE(m_prompt.asked.isEmpty());

    m_grader.release();
    // The close asked for goes on after the report, without a question.
    EXPECT_TRUE(QTest::qWaitFor(
        [this] {
            // The window deletes itself later, so each check flushes the deletes before testing
            // the pointer.
            flushDeletes();
            return !m_window;
        },
        10000));
    EXPECT_TRUE(m_prompt.asked.isEmpty());
    EXPECT_EQ(m_grader.graded().size(), 6);
    EXPECT_EQ(history(), QByteArray("69.25\r\n"));
    // After the report the close goes on and returns home, with no other window opened.
    ASSERT_EQ(m_opened.size(), 1);
    EXPECT_TRUE(m_opened[0].startsWith(u("home:")));
}

TEST_F(HandIn, AnUnwritableHistoryStillEndsTheHandIn)
{
    // A file named `ksdata` keeps the history from being written; the hand-in must finish anyway.
    m_program.write(u("ksdata"), "a file where the state folder should be");
    RemainTime = 300;
    action("mJiao")->trigger();
    ASSERT_TRUE(handedIn());
    EXPECT_TRUE(YiPing);
    EXPECT_TRUE(find(u("Text1"))->isVisible());
    EXPECT_EQ(label("LblTime")->text(), u("得分 69.2"));
    EXPECT_TRUE(report().startsWith(u("考生总得分是：69.2\n")));
}

TEST_F(HandIn, AKindWithoutAGraderScoresZeroWithItsReason)
{
    // Grading goes to the program's own dispatcher instead of `FakeGrader`.
    m_grade = [](grading::QuestionRow &row, const grading::GradingContext &context) {
        return grading::gradeQuestion(row, context);
    };
    ShiTi(23, Kind) = u("L");
    // The other operation rows become choice kind C, which the dispatcher also handles; only row
    // 23 is changed between the passes.
    for (int row : {21, 22, 24, 25, 26})
        ShiTi(row, Kind) = u("C");
    RemainTime = 300;
    action("mJiao")->trigger();
    ASSERT_TRUE(handedIn());
    // Kind L leaves the score untouched, so it stays an empty string.
    EXPECT_EQ(ShiTi(23, Score), QString()) << "L is not graded at all";
    ShiTi(23, Kind) = u("P");
    action("mJiao")->trigger();
    ASSERT_TRUE(handedIn());
    EXPECT_TRUE(report().contains(u("【PowerPoint操作题情况】\n"))) << report().toStdString();
    // As P with nothing to grade, the row scores "0" and gets a reason in its detail.
    EXPECT_EQ(ShiTi(23, Score), u("0"));
    EXPECT_FALSE(ShiTi(23, Detail).isEmpty());
}

// ---- opening questions ----

struct OpenCase
{
    std::string name;
    // An empty string clicks the label at `label` instead of triggering a menu.
    const char *menu; // or "" to click the label
    int label;
    const char *opened; // "" for nothing
    // The one label expected to turn green; every other label must keep its colour.
    int greenLabel;     // -1 for none
};

class Opening : public ExamWindow, public ::testing::WithParamInterface<OpenCase>
{};

TEST_P(Opening, OpensTheRightWindowWithItsCaption)
{
    const OpenCase &c = GetParam();
    open();
    m_window->setOperationWindowReady(true);
    ASSERT_NE(logIn(), nullptr);
    finishLogin();
    // Question 5 current before opening, so each case shows which question the opening makes
    // current.
    CurTi = 5;
    QList<quint32> before;
    // Colours before the opening, to check that only the opened question's label changes.
    for (int i = 0; i < 11; ++i)
        before.append(colourOf(kt(i)));
    if (*c.menu) {
        action(c.menu)->trigger();
    } else {
        click(kt(c.label));
    }

    EXPECT_EQ(m_opened, *c.opened ? QStringList{u(c.opened)} : QStringList{});
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(colourOf(kt(i)), i == c.greenLabel ? 0x7E00u : before[i]) << "label " << i;
}

// The choice menu and labels 1 and 2 open the choices with question 5 still current; operation and
// typing openings make their own row current and turn its label green; labels 0 and 10 do nothing.
INSTANTIATE_TEST_SUITE_P(
    Exam, Opening,
    ::testing::Values(OpenCase{"ChoiceMenu", "mSel", -1, "select:单项选择题（共20小题，每题1分）@5 hidden", -1},
                      OpenCase{"ChoiceLabel", "", 1, "select:单项选择题（共20小题，每题1分）@5 hidden", -1},
                      OpenCase{"AnsweredCountLabel", "", 2, "select:单项选择题（共20小题，每题1分）@5 hidden", -1},
                      OpenCase{"WordMenu", "mWord", -1, "oper:文字处理（20分）[31001]@21 hidden", 3},
                      OpenCase{"ExcelLabel", "", 4, "oper:数据处理（10分）[32001]@22 hidden", 4},
                      OpenCase{"PowerPointMenu", "mPPT", -1, "oper:多媒体制作（10分）[33001]@23 hidden", 5},
                      OpenCase{"WindowsLabel", "", 6, "oper:Windows操作（20分）[34001]@24 hidden", 6},
                      OpenCase{"BrowserMenu", "mIE", -1, "oper:浏览器操作（5分）[35001]@25 hidden", 7},
                      OpenCase{"MailLabel", "", 8, "oper:电子邮件操作（5分）[36001]@26 hidden", 8},
                      OpenCase{"TypingMenuKeepsTheWindowShown", "mDazi", -1,
                               "type:汉字录入（10分，请在15分钟内完成）@27 shown", 9},
                      OpenCase{"TypingLabel", "", 9, "type:汉字录入（10分，请在15分钟内完成）@27 shown", 9},
                      OpenCase{"LegendDoesNothing", "", 0, "", -1},
                      OpenCase{"UnansweredCountDoesNothing", "", 10, "", -1}),
    CaseName());

struct TypingTimeCase
{
    std::string name;
    // Typing seconds already used, against the limit of 900 set by the fixture.
    qint16 used;
    bool opens;
};

class TypingTime : public ExamWindow, public ::testing::WithParamInterface<TypingTimeCase>
{};

TEST_P(TypingTime, OpensUpToTheLimitAndRefusesPastIt)
{
    open();
    ASSERT_NE(logIn(), nullptr);
    finishLogin();
    CurTi = 1;
    // Set after login so the value tested is the one the menu reads.
    DaziTime = GetParam().used;
    action("mDazi")->trigger();
    if (GetParam().opens) {
        EXPECT_EQ(m_opened.size(), 1);
        EXPECT_TRUE(m_prompt.asked.isEmpty());
        return;
    }
    EXPECT_TRUE(m_opened.isEmpty());
    ASSERT_EQ(m_prompt.asked.size(), 1);
    EXPECT_EQ(m_prompt.asked[0].text, u("打字时间已用完"));
    EXPECT_EQ(m_prompt.asked[0].title, AppTitle);
    EXPECT_FALSE(m_prompt.asked[0].ownBox);
    // A refused opening leaves the current question and the red typing label as they were.
    EXPECT_EQ(CurTi, 1);
    EXPECT_EQ(colourOf(kt(9)), 0xFFu);
}

INSTANTIATE_TEST_SUITE_P(Exam, TypingTime,
                         ::testing::Values(TypingTimeCase{"Unused", 0, true}, TypingTimeCase{"AtTheLimit", 900, true},
                                           TypingTimeCase{"PastTheLimit", 901, false}),
                         CaseName());

TEST_F(ExamWindow, ComesBackWhenNoQuestionWindowOpens)
{
    open();
    m_window->setOperationWindowReady(true);
    ASSERT_NE(logIn(), nullptr);
    // With no opener for operation windows, the exam window must not stay hidden after the Word
    // menu.
    windows::setOpener(Window::Oper, {});
    action("mWord")->trigger();
    EXPECT_TRUE(m_window->isVisible());
}

// ---- the graders' progress ----

TEST_F(ExamWindow, GradersWriteTheStatusLineOnlyWhileTheWindowIsOpen)
{
    // Progress with no window open must not make one.
    reportGradingProgress(u("正在评Word第1个得分点"));
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty()) << "no exam window is made for the progress";

    open();
    reportGradingProgress(u("正在评Word第3个得分点"));
    EXPECT_EQ(label("LblState")->text(), u("正在评Word第3个得分点"));

    // After the window closes, progress reports are dropped again.
    m_window->close();
    flushDeletes();
    ASSERT_FALSE(m_window);
    reportGradingProgress(u("正在评Excel第2个得分点"));
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
}

// ---- closing ----

struct CloseCase
{
    std::string name;
    bool logIn;
    bool handedIn;
    bool viaMenu;
    QList<PromptAnswer> answers;
    int asked; // the close question, then the hand-in's own
    bool closes;
    bool handsIn;
};

class Closing : public ExamWindow, public ::testing::WithParamInterface<CloseCase>
{};

TEST_P(Closing, AsksOnlyBeforeAHandInAndReturnsHome)
{
    const CloseCase &c = GetParam();
    open();
    if (c.logIn) {
        ASSERT_NE(logIn(), nullptr);
    }
    YiPing = c.handedIn;
    m_prompt.setAnswers(c.answers);
    // A top-level widget named like the choice window; closing the exam must delete it.
    QPointer<QWidget> choice = new QWidget;
    choice->setObjectName(QStringLiteral("FrmSelect"));
    // A file in the answer folder, which survives only when the window stays open.
    m_answers.write(u("Answer/word.docx"), "student work");

    if (c.viaMenu)
        action("mJExit")->trigger();
    else
        m_window->close();
    flushDeletes();

    // Asked counts: 0 with no question, 1 for the close question, 2 when a Yes leads on to the
    // hand-in's own question.
    ASSERT_EQ(m_prompt.asked.size(), c.asked);
    if (c.asked >= 1) {
        EXPECT_EQ(m_prompt.asked[0].text, u("你还没有交卷，要先交卷吗？"));
        EXPECT_EQ(m_prompt.asked[0].title, u("考试系统提示"));
        EXPECT_TRUE(m_prompt.asked[0].ownBox);
        EXPECT_EQ(m_prompt.asked[0].style, 2);
    }
    if (c.asked >= 2) {
        // Just after login nothing of the 3600 seconds is used, so the text says 0 minutes.
        EXPECT_EQ(m_prompt.asked[1].text, u("考试仅进行了0分钟，确实要交卷吗？"));
        EXPECT_EQ(m_prompt.asked[1].title, u("考试系统提示"));
        EXPECT_TRUE(m_prompt.asked[1].ownBox);
        EXPECT_EQ(m_prompt.asked[1].style, 2);
    }

    if (!c.closes) {
        ASSERT_TRUE(m_window);
        ASSERT_TRUE(handedIn());
        EXPECT_TRUE(m_window->isVisible());
        EXPECT_EQ(YiPing, c.handsIn);
        EXPECT_EQ(find(u("Text1"))->isVisible(), c.handsIn) << "the report is shown";
        EXPECT_EQ(history(), c.handsIn ? QByteArray("60\r\n") : QByteArray());
        EXPECT_TRUE(m_opened.isEmpty());
        EXPECT_TRUE(m_killed.isEmpty());
        // The window stays, so the answer folder and the student's file are kept and nothing was
        // ended.
        EXPECT_TRUE(QFileInfo::exists(KsPath + u("/word.docx")));
        EXPECT_TRUE(choice);
        delete choice.data();
        return;
    }
    EXPECT_FALSE(m_window);
    EXPECT_TRUE(m_grader.graded().isEmpty()) << "closed without grading";
    EXPECT_EQ(history(), QByteArray());
    // First the answer folder's window, then the same list of programs ended twice, then two more
    // of `browsim.exe`.
    EXPECT_EQ(m_killed, (QStringList{u("window:Answer"), u("notepad.exe"), u("winword.exe"), u("excel.exe"),
                                     u("powerpnt.exe"), u("mailsim.exe"), u("webbrowser.exe"), u("notepad.exe"),
                                     u("winword.exe"), u("excel.exe"), u("powerpnt.exe"), u("mailsim.exe"),
                                     u("webbrowser.exe"), u("browsim.exe"), u("browsim.exe")}));
    // The closing removes the marked answer folder together with its contents.
    EXPECT_FALSE(QFileInfo::exists(KsPath));
    EXPECT_FALSE(choice) << "the question windows go with the exam";
    // Closing always leaves for page 2 and opens the home window.
    EXPECT_EQ(ReturnPage, 2);
    ASSERT_EQ(m_opened.size(), 1);
    EXPECT_TRUE(m_opened[0].startsWith(u("home:")));
}

// Before login and after a hand-in nothing is asked; a No or a closed box closes without grading;
// a Yes leads to the hand-in question, whose No or Yes keeps the window.
INSTANTIATE_TEST_SUITE_P(
    Exam, Closing,
    ::testing::Values(
        CloseCase{"BeforeLogin", false, false, false, {}, 0, true, false},
        CloseCase{"LoggedInAnswerNo", true, false, false, {A::No}, 1, true, false},
        CloseCase{"LoggedInBoxClosed", true, false, true, {A::Closed}, 1, true, false},
        CloseCase{"LoggedInYesThenNoStaysNotHandedIn", true, false, false, {A::Yes, A::No}, 2, false, false},
        CloseCase{"LoggedInYesThenYesHandsInAndStays", true, false, true, {A::Yes, A::Yes}, 2, false, true},
        CloseCase{"AfterHandIn", true, true, true, {}, 0, true, false}),
    CaseName());

TEST_F(ExamWindow, KeepsAnAnswerFolderThatIsNotOurs)
{
    open();
    // Without the marker the folder is not removed on closing, though the window still closes.
    QFile::remove(KsPath + u("/") + QLatin1String(AnswerFolderMarker));
    m_answers.write(u("Answer/notes.txt"), "not ours");
    m_window->close();
    flushDeletes();
    EXPECT_TRUE(QFileInfo::exists(KsPath + u("/notes.txt")));
    EXPECT_EQ(ReturnPage, 2);
}

// ---- layout and showing ----

TEST_F(ExamWindow, KeepsBarsAndPictureAtFullWidthOnResize)
{
    open();
    // Two sizes, larger and smaller than the first, so the layout follows in both directions.
    for (const QSize size : {QSize(1200, 800), QSize(700, 500)}) {
        m_window->resize(size);
        const int w = m_window->frameGeometry().width();
        EXPECT_EQ(find(u("Frame1"))->width(), w);
        EXPECT_EQ(find(u("Frame2"))->width(), w);
        // The picture and the report keep 8 px less than the frame width.
        EXPECT_EQ(find(u("Image1"))->width(), w - 8);
        EXPECT_EQ(find(u("Text1"))->width(), w - 8);
        QLabel *title = label("Label1");
        // The title stays centred: x is (width − title width) / 2.
        EXPECT_EQ(title->x(), (w - title->width()) / 2);
    }
}

TEST_F(ExamWindow, ShowsTheOpenWindowAgainOrANewOneMaximised)
{
    // The first call makes the window, maximised, and registers it as `examWindow()`.
    m_window = showExamWindow(services());
    ASSERT_TRUE(m_window);
    EXPECT_EQ(examWindow(), m_window.data());
    EXPECT_TRUE(m_window->windowState() & Qt::WindowMaximized);
    m_window->hide();
    // A second call shows the hidden window again instead of making another.
    EXPECT_EQ(showExamWindow(services()), m_window.data());
    EXPECT_TRUE(m_window->isVisible());
}

// ---- remote scoring ----

const char *const ExplanationStart = "远程评分主要为解决您评分不准确而设置的备用评分方案。";
const char *const WaitingText = "正在评分，大约需要5分钟，请耐心等待...";

// Logged in, the Word, Excel and PowerPoint questions with their own
// scripts and documents in the answer folder, the machine online; the
// remote poll every 20 ms unless a test says otherwise.
class RemoteExam : public ExamWindow
{
protected:
    void SetUp() override
    {
        ExamWindow::SetUp();
        // The machine counts as online, which the remote start checks.
        NetOnline = true;
        for (int row = 1; row <= 20; ++row) {
            ShiTi(row, Points) = u("2");
            ShiTi(row, Answer) = u("4");
        }
        ShiTi(1, Given) = u("4");
        ShiTi(2, Given) = u("8");
        ShiTi(27, Score) = u("7.25");
        // Rows 21 to 23 each get points, a script naming the document, an answer file and the
        // content of the document the student saved.
        const struct
        {
            int row;
            const char *points;
            const char *document;
            const char *content;
        } office[] = {{21, "K", "word.doc", "my essay 185 words"},
                      {22, "A", "sheet.xls", "FULL sheet"},
                      {23, "5", "show.ppt", "HALF a show"}};
        for (const auto &q : office) {
            const QString stem = QString::number(q.row);
            ShiTi(q.row, Points) = u(q.points);
            // `write` returns the path of the data file, which the row keeps as its given file.
            ShiTi(q.row, Given) =
                m_program.write(u("exdata/s") + stem + u(".rar"), QByteArray("CF@") + q.document + "#office\\x\r\n");
            ShiTi(q.row, Answer) = m_program.write(u("exdata/a") + stem + u(".rar"), "1A:points\r\n");
            m_documents.append({KsPath + u("/") + u(q.document), QByteArray(q.content)});
        }
    }

    // Opens the window, logs in and puts the documents where the student
    // saved them.
    void openLoggedIn(int poll = 20, int clock = 10000)
    {
        // The clock, 100 ms for the preparation, then the poll interval.
        open({clock, 100, poll});
        logIn();
        finishLogin();
        // The documents are written after the preparation has run.
        for (const auto &[path, content] : m_documents) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
    }

    bool useDatabase(RemoteTestDatabase::Kind kind)
    {
        // An empty problem text means the database is ready.
        const QString problem = m_database.setUp(kind, m_program.path());
        if (problem.isEmpty())
            return true;
        // Without a PostgreSQL server the test is skipped unless the environment requires one; any
        // other problem fails it.
        if (kind == RemoteTestDatabase::Kind::Postgres && !postgresRequired())
            return false;
        ADD_FAILURE() << problem.toStdString();
        return false;
    }

    // The settings name a PostgreSQL server on this machine's port.
    void pointAtServer(quint16 port)
    {
        remote::RemoteConfig config;
        config.driver = u("QPSQL");
        config.server = QStringLiteral("127.0.0.1:%1").arg(port);
        config.user = u("ksclient");
        config.password = u(RemoteTestDatabase::ClientPassword);
        ASSERT_TRUE(remote::writeConfig(m_program.file(u("ksdata/remote.ini")), config));
    }

    // The student's way: the menu item, past the explanation.
    void startRemote()
    {
        // A No to the explanation is the answer that goes on to the upload, as the `RemoteStart`
        // cases show.
        m_prompt.setAnswers({A::No});
        action("mSerPingg")->trigger();
    }

    QStringList askedTexts() const
    {
        QStringList texts;
        for (const auto &q : m_prompt.asked)
            texts.append(q.text);
        return texts;
    }
    bool asked(const char *text) const
    {
        // Matches by the start of the text, since some questions carry more after it.
        return std::any_of(m_prompt.asked.begin(), m_prompt.asked.end(),
                           [text](const auto &q) { return q.text.startsWith(u(text)); });
    }

    QList<std::pair<QString, QByteArray>> m_documents;
    RemoteTestDatabase m_database;
};

struct RemoteStartCase
{
    std::string name;
    qint16 remain;
    bool online;
    QList<PromptAnswer> answers;
    QList<const char *> asked; // the beginnings of the texts, in order
    bool starts;
};

class RemoteStart : public RemoteExam, public ::testing::WithParamInterface<RemoteStartCase>
{};

// The questions before an upload; a start that ends there changes nothing,
// and the report of an earlier hand-in stays in sight.
TEST_P(RemoteStart, AsksTheHandInQuestionThenExplainsThenChecksTheNetwork)
{
    const RemoteStartCase &c = GetParam();
    // A poll of an hour, so no poll fires while the questions are checked.
    openLoggedIn(3600000);
    RemainTime = 300;
    // A hand-in first, so the report is visible and the test can see whether the remote start
    // hides it.
    action("mJiao")->trigger();
    ASSERT_TRUE(handedIn());
    ASSERT_TRUE(find(u("Text1"))->isVisible());
    // Only the questions of the remote start are compared.
    m_prompt.asked.clear();

    NetOnline = c.online;
    RemainTime = c.remain;
    m_prompt.setAnswers(c.answers);
    action("mSerPingg")->trigger();
    ASSERT_EQ(m_prompt.asked.size(), c.asked.size()) << askedTexts().join(u("|")).toStdString();
    for (qsizetype i = 0; i < c.asked.size(); ++i)
        EXPECT_TRUE(m_prompt.asked[i].text.startsWith(u(c.asked[i]))) << i;
    if (c.asked.size() > 1) {
        // Online the explanation is the last question; offline it is followed by the network box.
        const auto &explanation = m_prompt.asked[c.asked.size() - (c.online ? 1 : 2)];
        EXPECT_EQ(explanation.title, u("远程服务器评分"));
        EXPECT_EQ(explanation.icon, Icon::Question);
    }
    EXPECT_EQ(find(u("Text1"))->isVisible(), !c.starts);
    EXPECT_EQ(m_window->isRemoteScoring(), c.starts);
    // Remote scoring starts at row 21, the Word question; otherwise it stays at 0.
    EXPECT_EQ(m_window->SerPingNo(), c.starts ? 21 : 0);
}

// 601 seconds left means 49 minutes used and asks the hand-in question first, and a No there ends
// it; at 600 only the explanation is asked, and a Yes there gives up.
INSTANTIATE_TEST_SUITE_P(
    Exam, RemoteStart,
    ::testing::Values(RemoteStartCase{"At601No", 601, true, {A::No}, {"考试仅进行了49分钟，确实要交卷吗？"}, false},
                      RemoteStartCase{"At601YesThenNoStarts",
                                      601,
                                      true,
                                      {A::Yes, A::No},
                                      {"考试仅进行了49分钟，确实要交卷吗？", ExplanationStart},
                                      true},
                      RemoteStartCase{"At600YesGivesUp", 600, true, {A::Yes}, {ExplanationStart}, false},
                      RemoteStartCase{
                          "Offline", 600, false, {A::No}, {ExplanationStart, "没有联网，不能远程评分"}, false}),
    CaseName());

class RemoteExamDb : public RemoteExam, public ::testing::WithParamInterface<RemoteTestDatabase::Kind>
{};

// Word, Excel and PowerPoint go to the stand-in grader one after the other;
// the report takes their scores and grades the rest here.
TEST_P(RemoteExamDb, ThreeQuestionsScoredByTheServerFillTheReport)
{
    if (!useDatabase(GetParam()))
        GTEST_SKIP() << "no PostgreSQL server for this test";
    openLoggedIn();
    RemainTime = 300;
    // The server-side grader runs as its own process until it is stopped below.
    const std::unique_ptr<QProcess> grader = m_database.startGrader();
    startRemote();
    EXPECT_FALSE(find(u("Text1"))->isVisible());
    // Up to 60 s for the upload, the server's grading, the polls and the local grading; the
    // grader's output and the questions print on failure.
    ASSERT_TRUE(QTest::qWaitFor([this] { return YiPing && !m_window->isHandingIn(); }, 60000))
        << grader->readAll().toStdString() << askedTexts().join(u("|")).toStdString();
    RemoteTestDatabase::stopGrader(*grader);

    // Only the three rows not scored by the server are graded here.
    EXPECT_EQ(m_grader.graded(), (QStringList{u("X"), u("N"), u("O")}));
    EXPECT_TRUE(find(u("Text1"))->isVisible());
    const QString text = report();
    // 2 for the choices + 18.5 + 10 + 2.5 from the server + 3 × 10 here + 7.25 typing = 70.25,
    // shown as 70.2.
    EXPECT_TRUE(text.startsWith(u("考生总得分是：70.2\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(u("\n【Word操作题情况】\n\n第2小题：字号不对\nWord操作题得分是：18.5\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(u("\n【Excel操作题情况】\n\nExcel操作题得分是：10.0\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(u("PowerPoint操作题得分是：2.5\n"))) << text.toStdString();
    EXPECT_EQ(ShiTi(21, Score), u("18.5"));
    EXPECT_EQ(ShiTi(23, Detail), u("◎第1小题：只完成了一半"));
    EXPECT_EQ(label("LblTime")->text(), u("得分 70.2"));
    EXPECT_EQ(history(), QByteArray("70.25\r\n"));
    EXPECT_FALSE(m_window->TimerSerPing.isActive());
    EXPECT_FALSE(m_window->Timer2.isActive());
    // The explanation, then the end of remote scoring with the program's
    // title.
    ASSERT_EQ(m_prompt.asked.size(), 2) << askedTexts().join(u("|")).toStdString();
    EXPECT_EQ(m_prompt.asked[1].text, u("远程评分结束"));
    EXPECT_EQ(m_prompt.asked[1].title, AppTitle);
    // Three rows on the server carry a score by now.
    EXPECT_EQ(m_database.ownerExec(u("SELECT kclass FROM ksfile WHERE kscore >= 0")).size(), 3);
}

// After a hand-in the report is replaced and the history keeps its line.
TEST_P(RemoteExamDb, AfterAHandInTheReportIsReplacedWithoutAHistoryLine)
{
    if (!useDatabase(GetParam()))
        GTEST_SKIP() << "no PostgreSQL server for this test";
    openLoggedIn();
    RemainTime = 300;
    action("mJiao")->trigger();
    ASSERT_TRUE(handedIn());
    ASSERT_EQ(history(), QByteArray("69.25\r\n"));
    const std::unique_ptr<QProcess> grader = m_database.startGrader();
    startRemote();
    ASSERT_TRUE(QTest::qWaitFor([this] { return asked("远程评分结束") && !m_window->isHandingIn(); }, 60000))
        << grader->readAll().toStdString();
    RemoteTestDatabase::stopGrader(*grader);
    EXPECT_TRUE(report().startsWith(u("考生总得分是：70.2\n"))) << report().toStdString();
    // The label lists the hand-in score and then the remote one, while the history keeps only the
    // first.
    EXPECT_EQ(label("LblTime")->text(), u("得分 69.2， 70.2"));
    EXPECT_EQ(history(), QByteArray("69.25\r\n"));
}

// The row is gone when the first query comes: the box, polling stops, no
// report.
TEST_P(RemoteExamDb, AMissingRowStopsWithItsBoxAndNoReport)
{
    if (!useDatabase(GetParam()))
        GTEST_SKIP() << "no PostgreSQL server for this test";
    // No poll fires until the test has removed the rows and restarted the timer itself.
    openLoggedIn(3600000);
    RemainTime = 300;
    startRemote();
    ASSERT_TRUE(QTest::qWaitFor([this] { return label("LblState")->text() == u(WaitingText); }, 30000));
    EXPECT_TRUE(m_window->TimerSerPing.isActive());
    m_database.ownerExec(u("DELETE FROM ksfile"));
    m_window->TimerSerPing.setInterval(20);
    // The next poll finds no row and must stop.
    m_window->TimerSerPing.start();
    ASSERT_TRUE(QTest::qWaitFor([this] { return asked("没有找到记录"); }, 30000));
    EXPECT_EQ(m_prompt.asked.last().text, u("没有找到记录，可能上传失败！"));
    EXPECT_EQ(m_prompt.asked.last().title, AppTitle);
    EXPECT_FALSE(m_window->TimerSerPing.isActive());
    EXPECT_FALSE(m_window->isRemoteScoring());
    EXPECT_FALSE(find(u("Text1"))->isVisible());
    // The waiting text is left in the status line; no report and no score are given.
    EXPECT_EQ(label("LblState")->text(), u(WaitingText));
    EXPECT_FALSE(YiPing);
    EXPECT_TRUE(history().isEmpty());
}

// A refused login: a clear box, no polling, no waiting text, the report box
// as it was, and no password anywhere.
TEST_P(RemoteExamDb, AWrongPasswordFailsCleanly)
{
    // Only PostgreSQL checks a password.
    if (GetParam() != RemoteTestDatabase::Kind::Postgres)
        GTEST_SKIP() << "a SQLite file has no login";
    if (!useDatabase(GetParam()))
        GTEST_SKIP() << "no PostgreSQL server for this test";
    // The working settings with only the password replaced.
    remote::RemoteConfig wrong = m_database.client;
    wrong.password = u(RemoteTestDatabase::WrongPassword);
    ASSERT_TRUE(remote::writeConfig(m_program.file(u("ksdata/remote.ini")), wrong));
    openLoggedIn();
    RemainTime = 300;
    CapturedLog log;
    startRemote();
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_prompt.asked.size() == 2; }, 30000));
    EXPECT_EQ(m_prompt.asked[1].text, u("上传失败，不能远程评分。"));
    EXPECT_FALSE(m_window->TimerSerPing.isActive());
    EXPECT_FALSE(m_window->isRemoteScoring());
    EXPECT_NE(label("LblState")->text(), u(WaitingText));
    EXPECT_FALSE(find(u("Text1"))->isVisible()); // hidden before, hidden again
    EXPECT_TRUE(m_database.ownerExec(u("SELECT kzcm FROM ksfile")).isEmpty());
    // The log, the status line and every question text and title must all be free of both
    // passwords.
    QString everything = log.text() + label("LblState")->text();
    for (const auto &q : m_prompt.asked)
        everything += q.text + q.title;
    for (const char *secret : {RemoteTestDatabase::WrongPassword, RemoteTestDatabase::ClientPassword})
        EXPECT_FALSE(everything.contains(u(secret))) << everything.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Exam, RemoteExamDb,
                         ::testing::Values(RemoteTestDatabase::Kind::Sqlite, RemoteTestDatabase::Kind::Postgres),
                         [](const auto &info) {
                             // Readable case names in the test list.
                             return info.param == RemoteTestDatabase::Kind::Sqlite ? "Sqlite" : "Postgres";
                         });

// Nothing listens at the server's address: the upload fails with its box
// and the report box comes back as the hand-in left it.
TEST_F(RemoteExam, ADeadServerFailsTheUploadAndTheReportComesBack)
{
    if (!QSqlDatabase::isDriverAvailable(u("QPSQL")))
        GTEST_SKIP() << "the Qt PostgreSQL driver is not installed";
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    pointAtServer(probe.serverPort());
    // The port was free a moment ago and nothing listens on it now, so the connection is refused.
    probe.close();
    openLoggedIn();
    RemainTime = 300;
    action("mJiao")->trigger();
    ASSERT_TRUE(handedIn());
    CapturedLog log;
    startRemote();
    // The report is hidden while the upload runs.
    EXPECT_FALSE(find(u("Text1"))->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([this] { return asked("上传失败"); }, 30000));
    // After the failure the report shows again, as the hand-in left it.
    EXPECT_TRUE(find(u("Text1"))->isVisible());
    EXPECT_FALSE(m_window->TimerSerPing.isActive());
    EXPECT_FALSE(log.text().contains(u(RemoteTestDatabase::ClientPassword)));
}

// A server that takes the connection and never answers: the clock goes on
// while the upload waits, and the window closes without waiting for it.
TEST_F(RemoteExam, ASilentServerNeitherFreezesTheWindowNorHoldsItsClosing)
{
    if (!QSqlDatabase::isDriverAvailable(u("QPSQL")))
        GTEST_SKIP() << "the Qt PostgreSQL driver is not installed";
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    pointAtServer(silent.serverPort());
    // A 20 ms clock, so the label must change within the wait if the window is not blocked.
    openLoggedIn(20, 20);
    // 600 seconds left, so no hand-in question comes before the explanation.
    RemainTime = 600;
    startRemote();
    ASSERT_TRUE(m_window->isRemoteScoring());
    const QString clock = label("LblTime")->text();
    EXPECT_TRUE(QTest::qWaitFor([&] { return label("LblTime")->text() != clock; }, 5000));
    EXPECT_TRUE(m_window->isRemoteScoring()) << askedTexts().join(u("|")).toStdString();
    // The No answers the close question, which closes without a hand-in.
    m_prompt.setAnswers({A::No});
    m_window->close();
    flushDeletes();
    EXPECT_FALSE(m_window);
    EXPECT_EQ(ReturnPage, 2);
}

} // namespace
