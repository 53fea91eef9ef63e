#pragma once

#include "exampad/exam/ExamServices.h"
#include "exampad/exam/OperQuestion.h"
#include "exampad/exam/PaperGrading.h"
#include "exampad/grading/GradingContract.h"
#include "exampad/shared/GlobalState.h"
#include "exampad/shared/TitleDrag.h"

#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QFrame;
class QLabel;
class QTextEdit;

namespace exampad::remote {
class PracticeRemoteRun;
class RemoteScoring;
} // namespace exampad::remote

namespace exampad {

class ClickableLabel;
class mavoButton;

// The window of one operation question: a small topmost window in the
// bottom-right corner, so the task stays readable while the student works
// in the file manager, the office or a simulator. It shows the question as
// rich text with its folder and work document, and five buttons: grade,
// hint, redo, return and open. The constructor is the form's load; the
// question it opens with is a value of its own, and `services` grade it,
// end its programs and close its folder's window. Closing it, in any way,
// unloads it: in practice it ends the question's programs and returns to
// the unit page, in the exam it shows the exam window again.
class FrmOper : public QWidget
{
    Q_OBJECT
public:
    static constexpr int ButtonCount = 5;
    enum Button : int { GradeButton = 0, HintButton = 1, RedoButton = 2, ReturnButton = 3, OpenButton = 4 };

    FrmOper(OperQuestion question, ExamServices services, QWidget *parent = nullptr);
    ~FrmOper() override;

    // LblCaption, set by the opener.
    void setCaption(const QString &caption);
    QString caption() const;

    void LlbSel_Click(int Index);
    void LblPath_Click();
    void LblClose_Click();
    // Remote scoring of a Word, Excel or PowerPoint question in unit
    // practice: asks, uploads the question and polls for its score.
    void LblSerP_Click();
    // An upload is on its way or the server is polled.
    bool isRemoteScoring() const;
    // Refreshes the folder and file labels and the question display.
    void DQTNOSel();
    // Puts the question of row nBtNo (always the window's own) into the
    // display.
    void initHtm(int nBtNo);

    // The rich text last put into the display.
    QString questionRtf() const { return m_rtf; }
    const OperQuestion &question() const { return m_question; }
    // Graded while open or before (in the exam: the paper handed in).
    bool isGraded() const { return m_graded; }
    // The paper was handed in while the window was open: its score shows
    // from the next display on; the cover stays as it was opened.
    void setGraded();
    // A grading runs: the window stays live, but nothing grades, hints,
    // redoes, opens or leaves until its score is in.
    bool isGrading() const { return m_grading.isRunning(); }

    // The remote-score poll, off at load; tests shorten its interval.
    QTimer TimerSerPing;

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void grade();
    void gradingFinished(const exam::PaperRows &rows);
    void showHint();
    void redo();
    void openQuestion();
    void startAnswerDemo();
    void recordLetter(const PracticeItem &item, double score, double points);
    void remoteUploaded();
    void placeRowLabels();
    void setRemoteCaption(const char *caption);
    void remoteGraded(int question, const QString &showMsgText);
    void unload();
    bool covered() const;
    void placePathLabels(const QString &folder, const QString &fileText);

    QString current(ShiTiColumn column) const;

    OperQuestion m_question;
    bool m_graded = false;
    ExamServices m_services;
    QString m_rtf;
    bool m_unloaded = false;

    QLabel *lblMove = nullptr;
    QLabel *LblCaption = nullptr;
    mavoButton *LblClose = nullptr;
    ClickableLabel *LblPath = nullptr;
    QLabel *LblFile = nullptr;
    ClickableLabel *LblSerP = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *LblProgress = nullptr;
    QFrame *FramTi = nullptr;
    QTextEdit *RtbTi = nullptr;
    std::array<mavoButton *, ButtonCount> LlbSel{};
    QWidget *LblJingGao = nullptr;
    QLabel *Label3 = nullptr;
    TitleDrag *m_drag = new TitleDrag(this);
    // After TimerSerPing, which they use: destroyed before it.
    std::unique_ptr<remote::RemoteScoring> m_remote;
    std::unique_ptr<remote::PracticeRemoteRun> m_remoteRun;
    // Last: a grading still running is waited for before anything else of
    // the window goes.
    exam::PaperGrading m_grading;
};

// Builds the window for the question, sets its caption and shows it (not
// modal). Deleted when it is closed.
FrmOper *showOperWindow(const OperQuestion &question, const QString &caption, const ExamServices &services);

} // namespace exampad
