#pragma once

#include <chrono>
#include <functional>
#include <memory>

// One thread that owns every office call. A caller hands it a task and
// waits at most a time limit; on the application's main thread the wait
// keeps the windows painting (user input stays queued).
namespace platform::office {

class OfficeWorker
{
public:
    OfficeWorker();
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

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
};

} // namespace platform::office
