#pragma once

#include "exampad/grading/GradingContract.h"
#include "exampad/shared/GlobalState.h"
#include "platform/text/TextFile.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

// The hand-in of a mock paper without its window: the question before it,
// the report of every part and mistake with the total, the score label and
// the paper's score history. The rows are question q at index q - 1.
namespace exampad::exam {

using PaperRows = QList<grading::QuestionRow>;

// Rows 1 to `count` of the table (at most its last row).
PaperRows paperRows(const QuestionTable &table, int count);

// The question asked before a hand-in with `remainTime` seconds left:
// "考试仅进行了" & the whole minutes used & "分钟，确实要交卷吗？"; nothing
// with 600 seconds or less.
std::optional<QString> handInQuestion(int remainTime);
inline constexpr const char *HandInTitle = "考试系统提示";
inline constexpr int AskedAbove = 600;

// "正在评第" & q & "题".
QString gradingRowText(int q);

// The kinds a paper grades with a grader: Windows, Word, Excel,
// PowerPoint, browser and e-mail.
bool isGradedKind(QStringView kind);

// Rows whose Score and Detail stay as they are, not graded here (after
// remote scoring: the Word, Excel and PowerPoint rows keep the server's).
using KeepsScore = std::function<bool(const QString &kind)>;

// "0.0" as the report shows numbers: one decimal, halves to even.
QString reportNumber(double value);
// Every separator of a grading detail becomes a line break (CR LF).
QString sToPrint(const QString &sYuan, const QString &separator);

struct HandInReport
{
    // The rows afterwards: the single-choice rows carry their Score.
    PaperRows rows;
    // The report box's text, lines ended by CR LF.
    QString text;
    double total = 0;
};

// The report of a paper whose operation rows have been graded: single
// choice graded here, one section per operation or typing row in row
// order, the choice score before the Word section, the total in front.
HandInReport buildReport(const PaperRows &rows, const QString &separator);

// Writes back into the table what the hand-in changed: Score of the
// single-choice rows, Score and Detail of the rows it graded.
void storeHandIn(QuestionTable &table, const PaperRows &rows, const KeepsScore &keeps = {});

// The clock label after a hand-in: "得分 " & the total, or the earlier
// totals and "， " & this one.
QString scoreLabel(const QString &before, double total);

// The total as a history line holds it: at most 15 significant digits, no
// trailing zeros (85, 92.5).
QString plainNumber(double total);

// Appends the total to "ksdata/2880NN.rar" of the program folder, making
// "ksdata" when it is missing.
platform::text::WriteResult appendScoreHistory(const QString &programFolder, int paper, double total);

// The report's last line when the history kept no line for this exam: the
// student learns that this score will not count on the home window, and why.
QString unsavedScoreLine(platform::errors::ErrorKind kind);

} // namespace exampad::exam
