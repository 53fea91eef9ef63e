/*
 * Replaces Qt's message handler for the object's lifetime, collecting messages as newline-joined
 * text, and restores the previous handler on destruction.
 */
#pragma once

#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Every message Qt's logging writes while it lives.
class CapturedLog
{
public:
    CapturedLog()
    {
        s_self = this;
        m_previous = qInstallMessageHandler(&CapturedLog::handle);
    }
    ~CapturedLog()
    {
        qInstallMessageHandler(m_previous);
        s_self = nullptr;
    }
    QString text() const
    {
        QMutexLocker lock(&m_mutex);
        return m_lines.join(QLatin1Char('\n'));
    }

private:
    // Messages are kept and never passed on to the previous handler; the mutex guards against
    // logging from other threads.
    static void handle(QtMsgType, const QMessageLogContext &, const QString &message)
    {
        if (s_self) {
            QMutexLocker lock(&s_self->m_mutex);
            s_self->m_lines.append(message);
        }
    }
    static inline CapturedLog *s_self = nullptr;
    QtMessageHandler m_previous = nullptr;
    mutable QMutex m_mutex;
    QStringList m_lines;
};
