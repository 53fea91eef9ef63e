#include "exampad/home/VersionPageRequest.h"

#include "exampad/home/UpdateCheck.h"
#include "exampad/shared/Logging.h"

#include <QNetworkReply>
#include <QNetworkRequest>

namespace exampad {

VersionPageRequest::VersionPageRequest(QObject *parent)
    : QObject(parent)
{}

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
    emit pageRead(versionPageText(body, reply->header(QNetworkRequest::ContentTypeHeader).toByteArray()));
}

} // namespace exampad
