#include "platform/process/QuitOnSignal.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform::process {

namespace {
// The handler may only write; the application reads on its own thread.
int signalWriter = -1;

void onSignal(int signalNumber)
{
    const int saved = errno;
    const char byte = char(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(signalWriter, &byte, 1);
    errno = saved;
}
} // namespace

void quitOnTerminationSignals()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (app == nullptr || signalWriter >= 0)
        return;
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, ends) != 0)
        return;
    signalWriter = ends[1];
    const int reader = ends[0];
    auto *notifier = new QSocketNotifier(reader, QSocketNotifier::Read, app);
    QObject::connect(notifier, &QSocketNotifier::activated, app, [reader] {
        char bytes[16];
        while (::read(reader, bytes, sizeof bytes) > 0) {
        }
        // Not quit(): that asks every window to close first, and a window
        // may ask the student something nobody is there to answer.
        QCoreApplication::exit(0);
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : {SIGTERM, SIGHUP, SIGINT})
        ::sigaction(signalNumber, &action, nullptr);
}

} // namespace platform::process
