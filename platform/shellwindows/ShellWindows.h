#pragma once

#include <QList>
#include <QString>

// Closing another program's window that shows a given folder, the way a
// user would: a polite close request the program may still answer with a
// question of its own. Only X11 has a shared list of windows to look in;
// elsewhere nothing is closed.
namespace platform::shellwindows {

// What the matching needs to know of one top-level window.
struct TopLevelWindow
{
    QString title;
    qint64 pid = 0; // the process that says it owns the window; 0 when it does not say
};

// Whether `title` contains `component`, ignoring case. An empty component
// is in every title and so shows nothing.
bool titleShows(const QString &title, const QString &component);

// Index of the first window, in the order given, that is not of process
// `ownPid` and whose title shows `component`; -1 when there is none.
qsizetype firstWindowShowing(const QList<TopLevelWindow> &windows, const QString &component, qint64 ownPid);

// Sends a close request to the first top-level window of another process
// whose title shows `component`, at most one. Returns whether a request was
// sent: false without X11, without a match, and when the matching window
// does not accept polite close requests (it is left alone).
bool closeFirstWindowShowing(const QString &component);

} // namespace platform::shellwindows
