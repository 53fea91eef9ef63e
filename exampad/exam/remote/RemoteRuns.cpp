/*
 * Drives each window's remote-scoring sequence over one RemoteScoring. Each run connects to its
 * upload and poll signals, turns each outcome into the next step, and leaves what only the window
 * can show to its hooks. The exam run uploads questions from FirstRemoteQuestion on, moving on as
 * applyExamResult says, until the report. The practice run uploads one question and applies its
 * graded result. Both refuse to start while an upload is running.
 */
#include "exampad/exam/remote/RemoteRuns.h"

namespace exampad::remote {

namespace {

// Hooks are optional: an empty std::function is skipped instead of throwing
// std::bad_function_call.
void call(const std::function<void()> &hook)
{
    if (hook)
        hook();
}

} // namespace

ExamRemoteRun::ExamRemoteRun(RemoteScoring &scoring, QuestionTable &table, Hooks hooks, QObject *parent)
    : QObject(parent)
    , m_scoring(scoring)
    , m_table(table)
    , m_hooks(std::move(hooks))
{
    connect(&m_scoring, &RemoteScoring::uploadFinished, this, &ExamRemoteRun::uploaded);
    connect(&m_scoring, &RemoteScoring::polled, this, &ExamRemoteRun::polled);
}

bool ExamRemoteRun::start()
{
    // A second start while a document is still going up would send two.
    if (m_scoring.isUploading())
        return false;
    // Each start begins again at the first remote question, whatever question the last run
    // reached.
    m_question = FirstRemoteQuestion;
    YuanPing();
    return true;
}

void ExamRemoteRun::YuanPing()
{
    m_scoring.upload(m_table, m_question);
}

void ExamRemoteRun::uploaded(RemoteScoring::UploadResult result)
{
    // Stopped needs nothing here, and a Failed upload has already shown its box inside
    // RemoteScoring, so only the window's hook runs.
    if (result == RemoteScoring::UploadResult::Stored) {
        m_scoring.startPolling();
        call(m_hooks.waiting);
    } else if (result == RemoteScoring::UploadResult::Failed) {
        call(m_hooks.failed);
    }
}

void ExamRemoteRun::polled(const PollResult &result)
{
    // A step of None leaves m_question unchanged, so a later poll result is applied to the same
    // question again.
    const ExamStep step = applyExamResult(m_table, m_question, result);
    if (step.action == ExamStep::Action::UploadNext) {
        m_question = step.next;
        YuanPing();
    } else if (step.action == ExamStep::Action::Report) {
        call(m_hooks.report);
    }
}

PracticeRemoteRun::PracticeRemoteRun(RemoteScoring &scoring, QuestionTable &table, UnitTable &units,
                                     PracticeContext context, QString programFolder, Hooks hooks, QObject *parent)
    : QObject(parent)
    , m_scoring(scoring)
    , m_table(table)
    , m_units(units)
    , m_context(context)
    , m_programFolder(std::move(programFolder))
    , m_hooks(std::move(hooks))
{
    connect(&m_scoring, &RemoteScoring::uploadFinished, this, &PracticeRemoteRun::uploaded);
    connect(&m_scoring, &RemoteScoring::polled, this, &PracticeRemoteRun::polled);
}

bool PracticeRemoteRun::start(int q)
{
    if (m_scoring.isUploading())
        return false;
    m_question = q;
    // Busy and NotOffice both give false; NotOffice has already shown its kind box.
    return m_scoring.upload(m_table, q) == RemoteScoring::UploadStart::Started;
}

void PracticeRemoteRun::uploaded(RemoteScoring::UploadResult result)
{
    if (result != RemoteScoring::UploadResult::Stored)
        return;
    m_scoring.showBox(QString::fromUtf8(PracticeUploadedText));
    m_scoring.startPolling();
    call(m_hooks.uploaded);
}

void PracticeRemoteRun::polled(const PollResult &result)
{
    call(m_hooks.queried);
    // queried runs for every poll, but graded runs only when applied is true, that is once the
    // table holds the server's score.
    const PracticeStep step = applyPracticeResult(m_table, m_units, m_question, m_context, result, m_programFolder);
    if (!step.applied)
        return;
    m_scoring.showBox(step.gradedBoxText);
    if (m_hooks.graded)
        m_hooks.graded(step);
}

} // namespace exampad::remote
