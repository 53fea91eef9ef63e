#pragma once

// Tests only: what the processes of our office's process group are doing,
// read from /proc.

#include <QString>

#include <sys/types.h>

namespace platform::office::groups {

// Whether a process of the group still runs (zombies do not count: they
// wait for a parent that is not ours to reap them).
bool groupRuns(pid_t group);
// Waits (bounded) until every thread of every process of the group has
// stopped; zombies count as stopped. A stop reaches each thread of a
// process in its own time.
bool groupStopped(pid_t group);
// Whether a process of the group has a library of that file name loaded.
bool groupHasLoaded(pid_t group, const QString &library);

} // namespace platform::office::groups
