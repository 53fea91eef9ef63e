#pragma once

#include "exampad/exam/ExamClock.h"
#include "exampad/exam/ExamServices.h"
#include "exampad/exam/PaperGrading.h"

#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QMessageBox;
class QPlainTextEdit;

namespace exampad::remote {
class ExamRemoteRun;
class RemoteScoring;
} // namespace exampad::remote

namespace exampad {

class FrmLog;

// The mock-exam window: the menu bar from which the student logs in, opens
// the questions and hands in; the examinee line and clock; the progress row;
// the status line the graders write to; the report box of the hand-in.
// `services` grade the hand-in and, on closing, end the exam's programs and
// close the answer folder's window.
class FrmMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit FrmMain(ExamServices services, exam::ExamTimings timings = {}, QWidget *parent = nullptr);
    ~FrmMain() override;

    // The menu handlers; the progress row calls the same ones.
    void mLog_Click();
    void mSel_Click();
    void mWord_Click();
    void mExcel_Click();
    void mPPT_Click();
    void mWin_Click();
    void mIE_Click();
    void mMail_Click();
    void mDazi_Click();
    void mJiao_Click();
    void mJExit_Click();
    void mSerPingg_Click();
    void mAbout_Click();
    void LblKt_Click(int Index);

    // Login accepted with this exam number: unlock the menus, start the clock
    // and the answer-folder preparation.
    void logIn(const QString &examNumber);
    bool isLoggedIn() const { return m_loggedIn; }

    void Timer2_Timer();
    void TimerCsh_Timer();

    // The choice window was left in the exam with `answered` of its 20
    // questions answered: the progress row shows the answered and unanswered
    // counts (labels 2 and 10) and the window shows itself again.
    void choiceWindowClosed(int answered);
    QLabel *progressLabel(int index) const;
    void setStatusText(const QString &text);

    // Without their window the operation questions stay closed after
    // login; they are open unless told otherwise.
    void setOperationWindowReady(bool ready);
    // From the question before the hand-in to its report; the menus, the
    // clock and closing wait meanwhile.
    bool isHandingIn() const { return m_handIn != HandInState::Idle; }

    // Remote scoring of the Word, Excel and PowerPoint questions: the upload
    // of question SerPingNo and the report once question 23 has its result.
    void YuanPing();
    void yuanTongJI();
    int SerPingNo() const;
    // An upload is on its way to the server or the server is polled.
    bool isRemoteScoring() const;

    // The exam clock, the one-shot preparation after login and the remote
    // score poll.
    QTimer Timer2;
    QTimer TimerCsh;
    QTimer TimerSerPing;

signals:
    // The login was accepted; the paper's questions may now be opened.
    void loggedIn();
    // The paper's grading is stored (YiPing is set): a question window open
    // meanwhile shows scores from now on.
    void paperHandedIn();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();
    void buildMenus();
    void buildControls();
    void layOut();
    void applyMenuStates();
    void openQuestion(const char *menu);
    void timeUp();
    void showTimeWarning(exam::TimeWarning warning);
    enum class HandInAnswer { Go, Stop, TimeUp, Gone };
    HandInAnswer askHandIn();
    void startGrading(bool afterRemote = false);
    void finishHandIn(const exam::PaperRows &rows);
    void runPendingRemoteReport();
    void remoteUploadFailed();
    void cleanUpOnClose();
    QAction *menuAction(const char *name) const;

    exam::ExamTimings m_timings;
    bool m_loggedIn = false;
    bool m_operationWindowReady = true;
    ExamServices m_services;

    enum class HandInState { Idle, Asking, Grading };
    HandInState m_handIn = HandInState::Idle;
    // The time ran out while the question before a hand-in was open: the
    // paper goes in whatever the answer.
    bool m_timeUpWhileAsking = false;
    // Closing was asked for while the paper was being graded.
    bool m_closeAfterHandIn = false;
    exam::PaperGrading m_grading;
    QPointer<FrmLog> m_login;
    QPointer<QMessageBox> m_warning;
    // The report being built is the one after remote scoring.
    bool m_reportAfterRemote = false;
    // Question 23 had its result while a hand-in was under way.
    bool m_remoteReportPending = false;
    // Text1 before remote scoring hid it, for an upload that fails.
    bool m_reportShownBeforeRemote = false;
    // After TimerSerPing, which they use: destroyed before it.
    std::unique_ptr<remote::RemoteScoring> m_remote;
    std::unique_ptr<remote::ExamRemoteRun> m_remoteRun;

    QFrame *Frame1 = nullptr;
    QLabel *LblKs = nullptr;
    QLabel *LblTime = nullptr;
    QFrame *Frame2 = nullptr;
    std::array<QLabel *, 11> LblKt{};
    QLabel *Image1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *LblState = nullptr;
    QPlainTextEdit *Text1 = nullptr;
};

// The exam window in use, if one is open.
FrmMain *examWindow();
// Shows the exam window: the open one again as it was, or a new one
// maximised with these services.
FrmMain *showExamWindow(const ExamServices &services);

} // namespace exampad
