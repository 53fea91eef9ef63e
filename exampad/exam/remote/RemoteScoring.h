#pragma once

#include "exampad/exam/remote/RemoteConfig.h"
#include "exampad/exam/remote/RemoteStore.h"
#include "exampad/exam/remote/RemoteSubmission.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class QWidget;

// One window's remote scoring: the upload of one question and the polls
// for its result. The database work runs on worker threads with their own
// connections; the window's thread never waits for the server, and every
// result comes back to it as a signal.
namespace exampad::remote {

// The store as the worker threads call it; tests put fakes in its place.
struct Backend
{
    std::function<RemoteConfig()> config;
    std::function<StoreOutcome(const RemoteConfig &, const Submission &)> insert;
    std::function<PollResult(const RemoteConfig &, const QString &clientId, const QString &key)> fetch;
};
// Qt SQL with the settings of the program folder, read again for each call.
Backend sqlBackend(const QString &programFolder);

// The row an upload stored: the client identifier and the key.
struct Ticket
{
    QString clientId; // ClientId
    QString key;      // SubmitKey
    // The question's full points: a score above them is no score.
    int points = 0;
};

// Ticks before the first query: it is made on the fourth.
inline constexpr int QuietTicks = 3;
// The poll timer's interval in each window.
inline constexpr int ExamPollInterval = 5000;
inline constexpr int PracticePollInterval = 10000;

class RemoteScoring : public QObject
{
    Q_OBJECT
public:
    struct Setup
    {
        QString programFolder;
        Backend backend;                    // sqlBackend(programFolder) when empty
        KeySource keys = systemKeySource(); // the key's clock and numbers
        QWidget *boxParent = nullptr;       // for the boxes this class shows
        QString appTitle;                   // their title; AppTitle when empty
    };

    // `pollTimer` is the window's TimerSerPing: its interval is the window's,
    // its ticks drive the polls. Not owned.
    RemoteScoring(QTimer &pollTimer, Setup setup, QObject *parent = nullptr);
    ~RemoteScoring() override;

    enum class UploadStart {
        Started,   // uploadFinished follows
        NotOffice, // refused with the kind box; nothing sent
        Busy,      // an upload is still running; nothing happens
    };
    // Uploads question q of the table (its cells are read now). Shows the
    // kind box for a question that is not Word, Excel or PowerPoint. Any
    // polling under way stops: only the new row is polled from then on.
    UploadStart upload(const QuestionTable &table, int q);
    bool isUploading() const { return m_uploading; }

    enum class UploadResult {
        Stored,  // the row is there; the window starts polling
        Stopped, // the script names no work document: ends without a word
        Failed,  // nothing stored; the failure box was shown
    };

    // Polling of the stored row: the timer runs, PollCount keeps counting.
    void startPolling();
    // Timer off, PollCount 0; a query still running is dropped.
    void stopPolling();
    // One tick of the timer (tests call it directly): counts, and from the
    // fourth tick on queries unless a query is still running.
    void pollTick();

    int pollCount() const { return m_pollCount; }
    bool isPolling() const { return m_timer.isActive(); }
    bool isQuerying() const { return m_querying; }
    const Ticket &ticket() const { return m_ticket; }

    // A system box with OK only and no icon, titled and parented as set up.
    void showBox(const QString &text) const;

signals:
    void uploadFinished(exampad::remote::RemoteScoring::UploadResult result);
    // After every query. A missing row or a rejected score has already
    // stopped polling and shown its box; a graded row has stopped polling.
    // A score that is no finite number within 0 to the question's points
    // arrives as Rejected, never as Graded.
    void polled(const exampad::remote::PollResult &result);

private:
    struct UploadJobResult;
    void finishUpload(const UploadJobResult &done, const Ticket &ticket);
    void finishPoll(const PollResult &result, quint64 generation);

    QTimer &m_timer;
    Setup m_setup;
    Ticket m_ticket;
    bool m_uploading = false;
    bool m_querying = false;
    int m_pollCount = 0;
    quint64 m_generation = 0;
};

} // namespace exampad::remote
