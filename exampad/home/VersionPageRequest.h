#pragma once

#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QUrl>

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

    // False, and nothing sent, for an empty or invalid address.
    bool start(const QUrl &url, int timeLimitMs);
    bool isBusy() const { return !m_reply.isNull(); }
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
};

} // namespace exampad
