#pragma once

#include "exampad/exam/PracticeItem.h"

#include <optional>

#include "exampad/shared/TitleDrag.h"

#include <QDialog>
#include <QPoint>
#include <QTimer>

#include <array>

class QLabel;
class QPlainTextEdit;
class QTextEdit;

namespace exampad {

class mavoButton;

// What a typing window opens with: the question's row of ShiTi and, in unit
// practice, its item.
struct TypingQuestion
{
    int row = 0;
    std::optional<PracticeItem> practice;
};

// The typing window: the text to type above, coloured as the student types
// below, the counters, and one 900-second budget (DaziTime) per paper or
// item. The constructor is the form's load; the question it opens with is a
// value of its own. In practice it is shown modeless and returns to the
// home window when left; in the exam the exam window runs it modally and it
// leaves its text and score in the question's row.
class FrmType : public QDialog
{
    Q_OBJECT
public:
    // Seconds added by every tick, whatever the timer's interval.
    static constexpr int TickSeconds = 10;
    static constexpr int DefaultClockInterval = 10000;

    explicit FrmType(TypingQuestion question, QWidget *parent = nullptr);

    void setCaption(const QString &caption);
    QString caption() const;
    // Tests shorten the clock; each tick still counts TickSeconds.
    void setClockInterval(int milliseconds) { Timer1.setInterval(milliseconds); }
    bool isClockRunning() const { return Timer1.isActive(); }

    void changeTxt();
    void LlbSel_Click(int Index);
    void LblClose_Click();
    void Timer1_Timer();
    // Escape goes through the exit and its question.
    void reject() override;

    // The rich text last given to the model-text box.
    QString modelRtf() const { return m_rtf; }
    int correctCount() const { return m_correctCount; }
    int totalChars() const { return m_totalChars; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void guardModelText();
    void setTyping(bool typing);
    void leave();

    QLabel *lblMove = nullptr;
    QLabel *LblCaption = nullptr;
    mavoButton *LblClose = nullptr;
    std::array<QWidget *, 3> Frame1{};
    QTextEdit *TxtYuan = nullptr;
    QPlainTextEdit *TxtKsZI = nullptr;
    std::array<QLabel *, 7> LblInfo{};
    std::array<mavoButton *, 3> LlbSel{};
    QTimer Timer1;

    QString m_origText;
    int m_totalChars = 0;
    int m_correctCount = 0;
    TypingQuestion m_question;
    QString m_rtf;

    bool m_leaving = false;
    TitleDrag *m_drag = new TitleDrag(this);
};

// Practice: builds the window for the question, sets its caption and shows
// it (not modal). Deleted when it is left.
FrmType *showTypeWindow(const TypingQuestion &question, const QString &caption);
// Exam: the same window run modally over `parent`; returns when it is left.
void execTypeWindow(const TypingQuestion &question, const QString &caption, QWidget *parent);

} // namespace exampad
