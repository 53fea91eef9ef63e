#pragma once

#include <QFutureWatcher>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>

class QNetworkReply;

namespace exampad {

// One GET of the question-bank version page. It ends once: with the page's
// text, or failed (no answer within the time limit, an error status, a page
// larger than VersionPageLimit).
class VersionPageRequest : public QObject
{
    Q_OBJECT
public:
    explicit VersionPageRequest(QObject *parent = nullptr);
    ~VersionPageRequest() override;

    // How the page's bytes become its text; versionPageText unless a test
    // sets another. It runs on a worker thread, never the caller's.
    using TextReader = std::function<QString(const QByteArray &body, const QByteArray &contentType)>;
    void setTextReader(TextReader reader);

    // False, and nothing sent, for an empty or invalid address.
    bool start(const QUrl &url, int timeLimitMs);
    // Fetching the page or reading its text.
    bool isBusy() const { return !m_reply.isNull() || !m_reading.isNull(); }
    // Drops the request without a signal.
    void abort();

signals:
    void pageRead(const QString &text);
    void failed();

private:
    void onFinished();
    void onProgress(qint64 received, qint64 total);

    QNetworkAccessManager m_manager;
    QPointer<QNetworkReply> m_reply;
    bool m_tooLarge = false;
    TextReader m_readText;
    QPointer<QFutureWatcher<QString>> m_reading;
};

} // namespace exampad
