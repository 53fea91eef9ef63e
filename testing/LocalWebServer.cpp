/*
 * Serves one canned HTTP answer to every request on a loopback port. Each accepted socket reads
 * until its request head ends, then records the request path. The socket is then answered at once
 * or, while silent, parked until answerWaiting().
 */
#include "testing/LocalWebServer.h"

#include <QHostAddress>
#include <QTcpSocket>

#include <utility>

LocalWebServer::LocalWebServer()
{
    connect(&m_server, &QTcpServer::newConnection, this, &LocalWebServer::onConnection);
}

LocalWebServer::~LocalWebServer() = default;

bool LocalWebServer::listen()
{
    return m_server.listen(QHostAddress::LocalHost, 0);
}

QString LocalWebServer::folderAddress() const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(m_server.serverPort());
}

void LocalWebServer::setPage(const QByteArray &body, const QByteArray &contentType)
{
    m_answer = Answer{body, contentType};
}

void LocalWebServer::onConnection()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        // Parenting to the server deletes any socket that is still open along with the server;
        // deleteLater frees a socket once it disconnects.
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadable(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void LocalWebServer::onReadable(QTcpSocket *socket)
{
    // The whole head first; a GET has no body.
    const QByteArray head = socket->property("head").toByteArray() + socket->readAll();
    socket->setProperty("head", head);
    // The head builds up across readyRead signals in a socket property. The answered flag keeps
    // later bytes from triggering a second answer.
    if (!head.contains("\r\n\r\n") || socket->property("answered").toBool())
        return;
    socket->setProperty("answered", true);
    // The path is the second word of the request line: "GET /a.htm HTTP/1.1" gives "/a.htm".
    m_paths.append(head.left(head.indexOf("\r\n")).split(' ').value(1));
    if (m_silent) {
        m_waiting.append(socket);
        return;
    }
    answer(socket);
}

void LocalWebServer::answerWaiting()
{
    // A parked socket that was deleted after disconnecting reads as null through its QPointer and
    // is skipped.
    const QList<QPointer<QTcpSocket>> waiting = std::exchange(m_waiting, {});
    for (const QPointer<QTcpSocket> &socket : waiting) {
        if (socket && socket->state() == QAbstractSocket::ConnectedState)
            answer(socket);
    }
}

void LocalWebServer::answer(QTcpSocket *socket)
{
    QByteArray reply = "HTTP/1.1 " + QByteArray::number(m_answer.status) + " Answer\r\n";
    reply += "Content-Type: " + m_answer.contentType + "\r\n";
    if (m_answer.sendLength)
        reply += "Content-Length: " + QByteArray::number(m_answer.body.size()) + "\r\n";
    reply += "Connection: close\r\n\r\n";
    reply += m_answer.body;
    socket->write(reply);
    // Closing after the write is what ends a body sent without Content-Length, because the client
    // reads until the connection closes.
    socket->disconnectFromHost();
}
