#include "testing/XvfbServer.h"

#include <QStandardPaths>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// Long enough for a loaded machine; the server is usually up in a fraction
// of a second and the wait ends as soon as it says so.
constexpr int StartTimeoutMs = 30000;
} // namespace

QString XvfbServer::program()
{
    return QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
}

XvfbServer::XvfbServer(const QString &program)
{
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        m_error = QStringLiteral("no pipe for Xvfb");
        return;
    }
    const QByteArray path = program.toLocal8Bit();
    const QByteArray fd = QByteArray::number(pipeFds[1]);
    m_pid = fork();
    if (m_pid == 0) {
        // The server writes its display number to this end once it listens.
        fcntl(pipeFds[1], F_SETFD, 0);
        const int null = open("/dev/null", O_RDWR);
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execl(path.constData(), path.constData(), "-displayfd", fd.constData(), "-screen", "0", "1280x1024x24",
              "-nolisten", "tcp", static_cast<char *>(nullptr));
        _exit(127);
    }
    close(pipeFds[1]);
    if (m_pid < 0) {
        close(pipeFds[0]);
        m_error = QStringLiteral("cannot start Xvfb");
        return;
    }
    QByteArray number;
    pollfd readable{pipeFds[0], POLLIN, 0};
    while (!number.endsWith('\n') && poll(&readable, 1, StartTimeoutMs) > 0) {
        char c;
        if (read(pipeFds[0], &c, 1) != 1)
            break;
        number.append(c);
    }
    close(pipeFds[0]);
    if (!number.endsWith('\n')) {
        m_error = QStringLiteral("Xvfb did not come up");
        return;
    }
    m_display = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
}

XvfbServer::~XvfbServer()
{
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGTERM);
    waitpid(m_pid, nullptr, 0);
}
