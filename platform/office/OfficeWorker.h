#pragma once

#include <chrono>
#include <functional>
#include <memory>

// One thread that owns every office call. A caller hands it a task and
// waits at most a time limit, serving no events meanwhile: the program's
// gradings wait on a grading thread of their own.
namespace platform::office {

class OfficeWorker
{
public:
    // `idlePause`: how long after a run() ended the worker keeps idle tasks
    // waiting (see postWhenIdle).
    explicit OfficeWorker(std::chrono::milliseconds idlePause = std::chrono::milliseconds(300));
    // Waits a bounded time for the task in hand, then lets the thread go.
    ~OfficeWorker();
    OfficeWorker(const OfficeWorker &) = delete;
    OfficeWorker &operator=(const OfficeWorker &) = delete;

    // Runs `task` on the worker thread. False when it did not end within
    // `limit`: it may still be running, or it is skipped if it had not yet
    // begun. A task must therefore own everything it touches.
    bool run(std::function<void()> task, std::chrono::milliseconds limit);
    // Queues `task` and returns at once; later run() calls wait behind it.
    // False when the worker is ending and the task was dropped.
    bool post(std::function<void()> task);
    // Queues `task` behind every other task: it begins only when none is
    // queued and no run() ended within the idle pause, so that a caller's
    // run() calls one after another never wait behind it. Idle tasks run in
    // the order posted; the ones still queued when the worker ends are
    // dropped.
    bool postWhenIdle(std::function<void()> task);

    // Takes no task any more, drops those that have not begun (a run()
    // waiting for one returns false at once) and waits at most `limit` until
    // the task in hand has ended and the thread has left. True when it has.
    bool end(std::chrono::milliseconds limit);
    // end() for every worker of the program at once, within `limit` in all:
    // at the program's end no thread of ours may still be inside the
    // office's runtime or Qt while their static objects go.
    static void endEvery(std::chrono::milliseconds limit);

    // What the thread and its owner share (OfficeWorker.cpp).
    struct Shared;

private:
    std::shared_ptr<Shared> m_shared;
};

} // namespace platform::office
