#pragma once

#include "exampad/exam/remote/RemoteStore.h"
#include "exampad/shared/GlobalState.h"

#include <QString>

class QWidget;

// What the exam and practice windows say and do around remote scoring,
// as texts and as functions over the question table that they call.
namespace exampad::remote {

inline constexpr const char *RemoteTitle = "远程服务器评分";
// The explanation asked before anything is sent; "Yes" gives remote
// scoring up.
QString explanationText();
inline constexpr const char *OfflineText = "没有联网，不能远程评分";
inline constexpr const char *NotOfficeText = "非Office试题，请点击上面的“交卷评分”按钮进行评分。";
inline constexpr const char *NotOfficeTitle = "该类型不用远程评分！";
inline constexpr const char *UploadFailedText = "上传失败，不能远程评分。";
inline constexpr const char *ExamWaitingText = "正在评分，大约需要5分钟，请耐心等待...";
inline constexpr const char *PracticeUploadedText = "已经上传至服务器，请耐心等待服务器阅卷！";
inline constexpr const char *NoRowText = "没有找到记录，可能上传失败！";
// Followed by the reason: the server's score is no score of this question.
inline constexpr const char *RejectedScoreText = "远程评分失败，本题没有得到分数：";
inline constexpr const char *RemoteButtonCaption = "远程评分";
inline constexpr const char *RemoteButtonBusyCaption = "正在评分...";
inline constexpr const char *ReportDoneText = "远程评分结束";

// Both windows ask the same before an upload: the explanation (Yes ends),
// then, when offline, the notice. True to go on. Boxes go through the
// program's prompt.
bool confirmRemoteStart(bool netOnline, QWidget *parent = nullptr);

// A score as a single-precision number shows: at most seven significant
// digits, no trailing zeros or point (20, 18.5).
QString scoreText(float score);

// The exam's questions that go to the remote grader, one after the other.
inline constexpr int FirstRemoteQuestion = 21;
inline constexpr int LastRemoteQuestion = 23;

struct ExamStep
{
    enum class Action { None, UploadNext, Report };
    Action action = Action::None;
    int next = 0; // UploadNext: the question to upload
};

// The exam window's part of a graded result for question q: its Score and
// Detail take the server's values; 21 and 22 go on with the next question,
// 23 with the report after remote scoring. Other results change nothing.
ExamStep applyExamResult(QuestionTable &table, int q, const PollResult &result);

// In the report after remote scoring these rows keep the server's values
// instead of being graded locally.
bool keepsRemoteScore(const QString &kind);

// The window's own unit and item (CurUnit and CurPaper when it was loaded).
struct PracticeContext
{
    int unit = 0;
    int item = 0;
};

struct PracticeStep
{
    bool applied = false;
    QString scoreText;     // the server's score as text
    double score = 0;      // the number in Score
    int points = 0;        // the question's full points
    QString letter;        // the item's letter afterwards
    QString gradedBoxText; // "本题已完成远程评分，您本题得分为：" & score
    QString showMsgText;   // the ShowMsg prompt after the question is shown again
    bool letterSaved = false;
};

// The letter a remote score earns: "R" at full points, "B" in place of "F"
// for a part score, otherwise the old letter.
QString remoteResultLetter(const QString &old, double score, double points);

// The operation window's part of a graded result for question q: Score and
// Detail of the row, the item's result letter in the unit table and its
// result file under the program folder. Nothing for other results.
PracticeStep applyPracticeResult(QuestionTable &table, UnitTable &units, int q, const PracticeContext &context,
                                 const PollResult &result, const QString &programFolder);

} // namespace exampad::remote
