#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

// A web server on 127.0.0.1 for tests: every request gets the one answer
// set, or, when silent, none at all (the connection stays open). It counts
// the requests and keeps their paths.
class LocalWebServer : public QObject
{
public:
    struct Answer
    {
        QByteArray body;
        QByteArray contentType = "text/html";
        int status = 200;
        // Without a length the body ends when the connection closes.
        bool sendLength = true;
    };

    LocalWebServer();
    ~LocalWebServer() override;

    // On a free port; false when no port could be had.
    bool listen();
    // "http://127.0.0.1:<port>/"
    QString folderAddress() const;

    void setAnswer(const Answer &answer) { m_answer = answer; }
    void setPage(const QByteArray &body, const QByteArray &contentType = "text/html");
    void setSilent(bool silent) { m_silent = silent; }
    // Answers the requests kept waiting while silent, with the answer set now.
    void answerWaiting();

    int requests() const { return int(m_paths.size()); }
    QList<QByteArray> paths() const { return m_paths; }

private:
    void onConnection();
    void onReadable(QTcpSocket *socket);
    void answer(QTcpSocket *socket);

    QTcpServer m_server;
    Answer m_answer;
    bool m_silent = false;
    QList<QByteArray> m_paths;
    QList<QPointer<QTcpSocket>> m_waiting;
};
