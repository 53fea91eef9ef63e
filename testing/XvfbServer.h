#pragma once

#include <QString>
#include <sys/types.h>

// A private virtual X server for tests that need a real X11 display. It
// picks a free display number itself, so tests running side by side never
// meet, and it ends with the object.
class XvfbServer
{
public:
    // Path of the Xvfb program, empty when it is not installed.
    static QString program();

    // Starts `program` and waits until it accepts connections.
    explicit XvfbServer(const QString &program);
    ~XvfbServer();
    XvfbServer(const XvfbServer &) = delete;
    XvfbServer &operator=(const XvfbServer &) = delete;

    bool isRunning() const { return !m_display.isEmpty(); }
    // ":N", the value for DISPLAY.
    QString display() const { return m_display; }
    // Why it is not running.
    QString error() const { return m_error; }

private:
    pid_t m_pid = -1;
    QString m_display;
    QString m_error;
};
