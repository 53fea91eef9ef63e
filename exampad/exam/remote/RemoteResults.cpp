/*
 * Turns a polled remote grading result into changes to the question table and a next step. Results
 * that are not graded, or whose row lies outside 1 to ShiTiRows−1, change nothing. applyExamResult
 * writes score and detail and says whether to upload the next question or to report after the
 * last. applyPracticeResult writes the same, builds the practice window's message texts and, for a
 * valid unit and item, recomputes and stores that item's result letter.
 */
#include "exampad/exam/remote/RemoteResults.h"

#include "exampad/exam/PracticeResult.h"
#include "exampad/shared/Points.h"
#include "platform/prompt/Prompt.h"
#include "platform/vb/VbText.h"

namespace exampad::remote {

namespace prompt = platform::prompt;
namespace vb = platform::vb;

namespace {

const QString CrLf = QStringLiteral("\r\n");

} // namespace

QString explanationText()
{
    return QString::fromUtf8("远程评分主要为解决您评分不准确而设置的备用评分方案。") + CrLf +
           QString::fromUtf8("评分不准确的主要原因是您电脑没有安全安装MS Office2003所致?") + CrLf +
           QString::fromUtf8("远程评分由于资源问题，可能会较慢。建议您完全安装MS Office2003在本地评分。") + CrLf +
           CrLf + QString::fromUtf8("您确定要放弃远程评价该试题吗？");
}

bool confirmRemoteStart(bool netOnline, QWidget *parent)
{
    const QString title = QString::fromUtf8(RemoteTitle);
    // Only "No" goes on: the box asks whether to give remote scoring up.
    if (prompt::systemBox(explanationText(), title, prompt::Icon::Question, prompt::Buttons::YesNo, parent) !=
        prompt::Answer::No)
        return false;
    // Offline, the user is told so and nothing starts.
    if (!netOnline) {
        prompt::systemBox(QString::fromUtf8(OfflineText), title, prompt::Icon::None, prompt::Buttons::Ok, parent);
        return false;
    }
    return true;
}

QString scoreText(float score)
{
    // Up to seven significant digits, upper-cased so an exponent reads as E: 0.5 gives "0.5",
    // 1e-07 gives "1E-07".
    QString text = QString::number(double(score), 'g', 7);
    return text.toUpper();
}

ExamStep applyExamResult(QuestionTable &table, int q, const PollResult &result)
{
    if (result.status != PollResult::Status::Graded || q < 1 || q >= ShiTiRows)
        return {};
    table(q, Score) = scoreText(result.score);
    table(q, Detail) = result.detail;
    // Rows from FirstRemoteQuestion up to but not including LastRemoteQuestion hand on to the next
    // row; the last one leads to the report; any other row gets no step.
    if (q >= FirstRemoteQuestion && q < LastRemoteQuestion)
        return {ExamStep::Action::UploadNext, q + 1};
    if (q == LastRemoteQuestion)
        return {ExamStep::Action::Report, 0};
    return {};
}

bool keepsRemoteScore(const QString &kind)
{
    return isRemoteKind(kind);
}

QString remoteResultLetter(const QString &old, double score, double points)
{
    return practice::scoreResultLetter(old, score, points);
}

PracticeStep applyPracticeResult(QuestionTable &table, UnitTable &units, int q, const PracticeContext &context,
                                 const PollResult &result, const QString &programFolder)
{
    PracticeStep step;
    if (result.status != PollResult::Status::Graded || q < 1 || q >= ShiTiRows)
        return step;
    step.applied = true;
    step.scoreText = scoreText(result.score);
    step.gradedBoxText = QString::fromUtf8("本题已完成远程评分，您本题得分为：") + step.scoreText;
    table(q, Score) = step.scoreText;
    table(q, Detail) = result.detail;

    // The score is read back from the text just stored, so the number shown and used for the
    // letter is the one the table holds.
    step.score = vb::val(table(q, Score));
    step.points = FenZhi(table(q, Points));
    step.showMsgText = QString::fromUtf8("您得分为：") + vb::shortestDecimal(step.score) + CrLf + CrLf +
                       QString::fromUtf8("评分详情在题目要求下方，拉滚动条可见。");

    if (context.unit >= 0 && context.unit < UnitInfoRows && context.item >= 0) {
        // The item's old letter is character item+1 of the unit's Results text, since mid counts
        // from 1.
        const QString old = vb::mid(units(context.unit, Results), context.item + 1, 1);
        step.letter = remoteResultLetter(old, step.score, step.points);
        step.letterSaved =
            practice::storeResultLetter(units, context.unit, context.item, step.letter, programFolder).ok;
    }
    return step;
}

} // namespace exampad::remote
