/*
 * Uploads one question and polls for its score without making the window's thread wait. Each
 * database call runs on a shared worker pool, and its value comes back to this object's thread
 * through runOffThread. upload builds and inserts the submission off-thread; finishUpload keeps
 * the ticket of a stored row. The window's timer then drives pollTick, which fetches that ticket's
 * row after the quiet ticks. finishPoll drops stale answers by generation and rejects scores above
 * the ticket's points.
 */
#include "exampad/exam/remote/RemoteScoring.h"

#include "exampad/exam/remote/RemoteResults.h"
#include "exampad/shared/Points.h"
#include "platform/prompt/Prompt.h"

#include <QFutureWatcher>
#include <QLoggingCategory>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

namespace exampad::remote {

Q_LOGGING_CATEGORY(lcRemote, "exampad.remote")

namespace prompt = platform::prompt;

namespace {

// The workers' pool is never destroyed: the program's exit does not wait
// for a call that a silent server holds (up to the connect time-out).
QThreadPool &workerPool()
{
    // Built once on first use; the eight-thread limit caps how many blocking database calls run at
    // once across all windows.
    static QThreadPool *pool = [] {
        auto *created = new QThreadPool;
        created->setMaxThreadCount(8);
        return created;
    }();
    return *pool;
}

// Runs `job` on a worker and hands its value to `done` on the thread of
// `context`; nothing arrives once the context is gone.
template <typename T, typename Job, typename Done> void runOffThread(QObject *context, Job job, Done done)
{
    // The watcher is a child of the context, so destroying the context deletes it along with its
    // finished connection; otherwise it deletes itself after passing on the result.
    auto *watcher = new QFutureWatcher<T>(context);
    QObject::connect(watcher, &QFutureWatcher<T>::finished, context, [watcher, done] {
        watcher->deleteLater();
        done(watcher->result());
    });
    watcher->setFuture(QtConcurrent::run(&workerPool(), std::move(job)));
}

void logWarnings(const ConfigRead &read)
{
    for (const QString &warning : read.warnings)
        qCWarning(lcRemote).noquote() << ConfigFileName << warning;
}

} // namespace

Backend sqlBackend(const QString &programFolder)
{
    // A refused configuration comes back as a default RemoteConfig that carries only the refusal,
    // which insertSubmission and fetchResult check first and return as a failure.
    return {[programFolder] {
                const ConfigRead read = readConfig(programFolder);
                logWarnings(read);
                if (read.refusal.isEmpty())
                    return read.config;
                qCWarning(lcRemote).noquote() << "no remote scoring:" << read.refusal;
                RemoteConfig refused;
                refused.refusal = read.refusal;
                return refused;
            },
            [programFolder](const RemoteConfig &config, const Submission &submission) {
                return insertSubmission(config, programFolder, submission);
            },
            [programFolder](const RemoteConfig &config, const QString &clientId, const QString &key) {
                return fetchResult(config, programFolder, clientId, key);
            }};
}

struct RemoteScoring::UploadJobResult
{
    UploadResult result = UploadResult::Failed;
    QString error;
};

RemoteScoring::RemoteScoring(QTimer &pollTimer, Setup setup, QObject *parent)
    : QObject(parent)
    , m_timer(pollTimer)
    , m_setup(std::move(setup))
{
    // A backend with any function missing is replaced whole, so a partly filled fake is never
    // mixed with the SQL functions.
    if (!m_setup.backend.config || !m_setup.backend.insert || !m_setup.backend.fetch)
        m_setup.backend = sqlBackend(m_setup.programFolder);
    if (!m_setup.keys.now || !m_setup.keys.draw)
        m_setup.keys = systemKeySource();
    m_timer.stop();
    connect(&m_timer, &QTimer::timeout, this, &RemoteScoring::pollTick);
}

RemoteScoring::~RemoteScoring()
{
    // The timer is not owned and can outlive this object, so its ticks are cut off here.
    disconnect(&m_timer, nullptr, this, nullptr);
}

RemoteScoring::UploadStart RemoteScoring::upload(const QuestionTable &table, int q)
{
    if (m_uploading)
        return UploadStart::Busy;
    const QuestionCells cells = questionCells(table, q);
    if (!isRemoteKind(cells.kind)) {
        prompt::systemBox(QString::fromUtf8(NotOfficeText), QString::fromUtf8(NotOfficeTitle), prompt::Icon::None,
                          prompt::Buttons::Ok, m_setup.boxParent);
        return UploadStart::NotOffice;
    }
    // stopPolling bumps the generation, so a query still out for the previous ticket is ignored
    // when it returns.
    stopPolling();
    m_uploading = true;
    // The ticket is drawn on this thread before the job starts, so the same client id and key go
    // into the row and, once it is stored, into every poll.
    const Ticket ticket{readClientId(m_setup.programFolder), submitKey(m_setup.keys), FenZhi(cells.points)};
    // The lambda captures the backend, cells and ticket by value, so the worker reads no member of
    // this object.
    const Backend backend = m_setup.backend;
    runOffThread<UploadJobResult>(
        this,
        [backend, cells, ticket] {
            const RemoteConfig config = backend.config();
            const SubmissionBuild build = buildSubmission(cells, ticket.clientId, ticket.key, config.maxFileBytes);
            if (build.status == SubmissionBuild::Status::Stopped)
                return UploadJobResult{UploadResult::Stopped, {}};
            if (build.status == SubmissionBuild::Status::Failed)
                return UploadJobResult{UploadResult::Failed, build.error};
            const StoreOutcome stored = backend.insert(config, build.submission);
            return UploadJobResult{stored.ok ? UploadResult::Stored : UploadResult::Failed,
                                   withoutSecret(stored.error, config)};
        },
        [this, ticket](const UploadJobResult &done) { finishUpload(done, ticket); });
    return UploadStart::Started;
}

void RemoteScoring::finishUpload(const UploadJobResult &done, const Ticket &ticket)
{
    m_uploading = false;
    // Only a stored row replaces m_ticket; after Stopped or Failed the previous ticket stays in
    // place.
    if (done.result == UploadResult::Stored)
        m_ticket = ticket;
    if (done.result == UploadResult::Failed) {
        qCWarning(lcRemote).noquote() << "upload failed:" << done.error;
        showBox(QString::fromUtf8(UploadFailedText));
    }
    emit uploadFinished(done.result);
}

void RemoteScoring::showBox(const QString &text) const
{
    const QString title = m_setup.appTitle.isEmpty() ? AppTitle : m_setup.appTitle;
    prompt::systemBox(text, title, prompt::Icon::None, prompt::Buttons::Ok, m_setup.boxParent);
}

void RemoteScoring::startPolling()
{
    m_timer.start();
}

void RemoteScoring::stopPolling()
{
    m_timer.stop();
    m_pollCount = 0;
    ++m_generation;
}

void RemoteScoring::pollTick()
{
    // Counting stops past the quiet ticks: a poll may last for days.
    if (m_pollCount <= QuietTicks)
        ++m_pollCount;
    // With QuietTicks at 3, ticks one to three only count (1, 2, 3). The fourth raises the count
    // to 4 and queries, and after that the count stays at 4. A tick that arrives while a query is
    // out is skipped, not queued.
    if (m_pollCount <= QuietTicks || m_querying)
        return;
    // finishPoll clears m_querying even when it drops the answer, so a stale query does not block
    // the next tick.
    m_querying = true;
    const Backend backend = m_setup.backend;
    const Ticket ticket = m_ticket;
    // Captured here so that finishPoll can tell whether stopPolling ran while the query was out.
    const quint64 generation = m_generation;
    runOffThread<PollResult>(
        this,
        [backend, ticket] {
            const RemoteConfig config = backend.config();
            PollResult result = backend.fetch(config, ticket.clientId, ticket.key);
            result.error = withoutSecret(result.error, config);
            return result;
        },
        [this, generation](const PollResult &result) { finishPoll(result, generation); });
}

void RemoteScoring::finishPoll(const PollResult &fetched, quint64 generation)
{
    m_querying = false;
    if (generation != m_generation)
        return; // polling stopped or started anew meanwhile
    PollResult result = fetched;
    // Example: with a ticket of 10 points, a graded score of 12.5 becomes Rejected, which stops
    // polling and shows the box with both numbers; a score of exactly 10 is kept.
    if (result.status == PollResult::Status::Graded && double(result.score) > double(m_ticket.points))
        result = PollResult::rejected(QString::fromUtf8("服务器给出的得分%1超出了本题的分值%2分")
                                          .arg(scoreText(result.score))
                                          .arg(m_ticket.points));
    switch (result.status) {
    case PollResult::Status::NoRow:
        // Stopped before the box, so no further tick queries behind it.
        stopPolling();
        showBox(QString::fromUtf8(NoRowText));
        break;
    case PollResult::Status::Graded:
        stopPolling();
        break;
    case PollResult::Status::Rejected:
        stopPolling();
        qCWarning(lcRemote).noquote() << "the server's score is not taken:" << result.error;
        showBox(QString::fromUtf8(RejectedScoreText) + result.error);
        break;
    // Polling stays on, so the next tick asks again with the same ticket.
    case PollResult::Status::Failed:
        qCWarning(lcRemote).noquote() << "poll failed, trying again at the next tick:" << result.error;
        break;
    case PollResult::Status::Pending:
        break;
    }
    // Every answer that passes the generation check is emitted, Pending and Failed included; the
    // runs decide what to do with it.
    emit polled(result);
}

} // namespace exampad::remote
