#include "exampad/home/VersionPageRequest.h"

#include "exampad/home/UpdateCheck.h"
#include "exampad/shared/Logging.h"

#include <QFutureWatcher>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QtConcurrent/QtConcurrentRun>

namespace exampad {

VersionPageRequest::VersionPageRequest(QObject *parent)
    : QObject(parent)
    , m_readText(versionPageText)
{}

void VersionPageRequest::setTextReader(TextReader reader)
{
    m_readText = reader ? std::move(reader) : TextReader(versionPageText);
}

VersionPageRequest::~VersionPageRequest()
{
    abort();
}

bool VersionPageRequest::start(const QUrl &url, int timeLimitMs)
{
    abort();
    if (!url.isValid() || url.isEmpty())
        return false;
    QNetworkRequest request(url);
    request.setTransferTimeout(timeLimitMs);
    // The page is small and read once: no cache between checks.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    m_tooLarge = false;
    m_reply = m_manager.get(request);
    connect(m_reply, &QNetworkReply::downloadProgress, this, &VersionPageRequest::onProgress);
    connect(m_reply, &QNetworkReply::finished, this, &VersionPageRequest::onFinished);
    return true;
}

void VersionPageRequest::abort()
{
    // A text still being read arrives nowhere.
    if (QFutureWatcher<QString> *reading = m_reading.data()) {
        m_reading.clear();
        reading->disconnect(this);
        reading->deleteLater();
    }
    if (QNetworkReply *reply = m_reply.data()) {
        m_reply.clear();
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void VersionPageRequest::onProgress(qint64 received, qint64 total)
{
    if (received > VersionPageLimit || total > VersionPageLimit) {
        m_tooLarge = true;
        m_reply->abort();
    }
}

void VersionPageRequest::onFinished()
{
    QNetworkReply *reply = m_reply.data();
    if (!reply)
        return;
    m_reply.clear();
    reply->deleteLater();
    if (m_tooLarge || reply->error() != QNetworkReply::NoError) {
        qCInfo(lcHome).noquote() << QStringLiteral("update check: no version page:")
                                 << (m_tooLarge ? QStringLiteral("larger than the limit") : reply->errorString());
        emit failed();
        return;
    }
    const QByteArray body = reply->readAll();
    if (body.size() > VersionPageLimit) {
        emit failed();
        return;
    }
    // A hostile page must not stop the window painting: its text is read
    // on a worker, and the window hears of it when it is done.
    const QByteArray contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    auto *reading = new QFutureWatcher<QString>(this);
    m_reading = reading;
    connect(reading, &QFutureWatcher<QString>::finished, this, [this, reading] {
        reading->deleteLater();
        if (m_reading != reading)
            return;
        m_reading.clear();
        emit pageRead(reading->result());
    });
    reading->setFuture(QtConcurrent::run([read = m_readText, body, contentType] { return read(body, contentType); }));
}

} // namespace exampad
