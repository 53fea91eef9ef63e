/*
 * Finds the first top-level window of another process whose title contains a given text and sends
 * it one polite close request. closeFirstWindowShowing takes the clients from X11Windows and
 * copies each one's title and pid, in the same order, into TopLevelWindow values. It lets
 * firstWindowShowing pick an index and closes the client at that same index, so the two lists must
 * stay in step.
 */
#include "platform/shellwindows/ShellWindows.h"

#include "platform/shellwindows/X11Windows.h"

#include <QCoreApplication>

namespace platform::shellwindows {

bool titleShows(const QString &title, const QString &component)
{
    return !component.isEmpty() && title.contains(component, Qt::CaseInsensitive);
}

qsizetype firstWindowShowing(const QList<TopLevelWindow> &windows, const QString &component, qint64 ownPid)
{
    for (qsizetype i = 0; i < windows.size(); ++i) {
        const TopLevelWindow &window = windows.at(i);
        // A pid of 0 means the window names no owner, so it is never taken for our own, even when
        // ownPid is 0.
        if (window.pid != 0 && window.pid == ownPid)
            continue;
        if (titleShows(window.title, component))
            return i;
    }
    return -1;
}

bool closeFirstWindowShowing(const QString &component)
{
    // Without a component every title would match: close nothing rather
    // than an arbitrary window.
    if (component.isEmpty())
        return false;
    X11Windows windows;
    if (!windows.isAvailable())
        return false;
    const QList<X11Windows::Client> clients = windows.topLevelClients();
    QList<TopLevelWindow> described;
    described.reserve(clients.size());
    for (const X11Windows::Client &client : clients)
        described.append(client.window);
    // The index is valid for clients too, because described was filled from clients one for one.
    const qsizetype chosen = firstWindowShowing(described, component, QCoreApplication::applicationPid());
    if (chosen < 0)
        return false;
    return windows.requestClose(clients.at(chosen));
}

} // namespace platform::shellwindows
