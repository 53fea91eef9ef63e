/*
 * Keeps a process-wide table from window to opener. setOpener installs an entry, or removes it
 * when given an empty function, and open looks one up and calls it.
 */
#include "exampad/shared/Windows.h"

#include <QHash>

namespace exampad::windows {

namespace {
QHash<int, Opener> &openers()
{
    // A function-local static, built on first use.
    static QHash<int, Opener> table;
    return table;
}
} // namespace

void setOpener(Window window, Opener opener)
{
    if (opener)
        openers().insert(int(window), std::move(opener));
    else
        openers().remove(int(window));
}

void forgetOpeners()
{
    openers().clear();
}

bool open(Window window, const Opening &opening)
{
    const auto it = openers().constFind(int(window));
    if (it == openers().constEnd())
        return false;
    // A copy: the opener may replace itself while it runs.
    const Opener opener = it.value();
    opener(opening);
    return true;
}

} // namespace exampad::windows
