#include "platform/office/OfficeWorker.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace platform::office {

namespace {
struct Job
{
    std::function<void()> task;
    bool started = false;
    bool done = false;
    bool abandoned = false;
    bool fromRun = false;
};
} // namespace

struct OfficeWorker::Shared
{
    std::mutex mutex;
    std::condition_variable queued;
    std::condition_variable finished;
    std::deque<std::shared_ptr<Job>> jobs;
    std::deque<std::function<void()>> idleJobs;
    std::chrono::milliseconds idlePause{0};
    // When the latest run() task ended; none yet: long ago.
    std::chrono::steady_clock::time_point lastRunEnded{};
    std::thread::id thread;
    bool quit = false;
    bool exited = false;

    bool idleDue(std::chrono::steady_clock::time_point now) const
    {
        return !idleJobs.empty() && jobs.empty() && now >= lastRunEnded + idlePause;
    }
};

OfficeWorker::OfficeWorker(std::chrono::milliseconds idlePause)
    : m_shared(std::make_shared<Shared>())
{
    m_shared->idlePause = idlePause;
    // The thread owns a reference of its own, so it may outlive us safely.
    std::thread worker([shared = m_shared] {
        std::unique_lock lock(shared->mutex);
        for (;;) {
            if (shared->jobs.empty() && !shared->quit && !shared->idleJobs.empty()) {
                const auto due = shared->lastRunEnded + shared->idlePause;
                if (!shared->idleDue(std::chrono::steady_clock::now())) {
                    shared->queued.wait_until(lock, due);
                    continue;
                }
                std::function<void()> idle = std::move(shared->idleJobs.front());
                shared->idleJobs.pop_front();
                lock.unlock();
                idle();
                idle = nullptr; // release what it owned here, on this thread
                lock.lock();
                continue;
            }
            shared->queued.wait(lock,
                                [&] { return shared->quit || !shared->jobs.empty() || !shared->idleJobs.empty(); });
            if (shared->jobs.empty()) {
                if (shared->quit)
                    break; // quit with nothing left but idle tasks, which go
                continue;
            }
            std::shared_ptr<Job> job = shared->jobs.front();
            shared->jobs.pop_front();
            if (job->abandoned)
                continue;
            job->started = true;
            lock.unlock();
            job->task();
            lock.lock();
            job->done = true;
            job->task = nullptr; // release what it owned here, on this thread
            if (job->fromRun)
                shared->lastRunEnded = std::chrono::steady_clock::now();
            shared->finished.notify_all();
        }
        shared->idleJobs.clear();
        shared->exited = true;
        shared->finished.notify_all();
    });
    m_shared->thread = worker.get_id();
    worker.detach();
}

OfficeWorker::~OfficeWorker()
{
    std::unique_lock lock(m_shared->mutex);
    m_shared->quit = true;
    m_shared->queued.notify_all();
    if (std::this_thread::get_id() == m_shared->thread)
        return; // a task of ours let the last owner go: the thread ends after it
    // A task still in the office ends as soon as its office is killed, which
    // the owner does before this; the bound keeps a wedged call from holding
    // the program at exit.
    m_shared->finished.wait_for(lock, std::chrono::seconds(5), [&] { return m_shared->exited; });
}

bool OfficeWorker::post(std::function<void()> task)
{
    auto job = std::make_shared<Job>();
    job->task = std::move(task);
    std::lock_guard lock(m_shared->mutex);
    if (m_shared->quit)
        return false;
    m_shared->jobs.push_back(std::move(job));
    m_shared->queued.notify_all();
    return true;
}

bool OfficeWorker::postWhenIdle(std::function<void()> task)
{
    std::lock_guard lock(m_shared->mutex);
    if (m_shared->quit)
        return false;
    m_shared->idleJobs.push_back(std::move(task));
    m_shared->queued.notify_all();
    return true;
}

bool OfficeWorker::run(std::function<void()> task, std::chrono::milliseconds limit)
{
    if (std::this_thread::get_id() == m_shared->thread) {
        // Queued, it would wait for the task that asks for it.
        task();
        return true;
    }
    auto job = std::make_shared<Job>();
    job->task = std::move(task);
    job->fromRun = true;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::unique_lock lock(m_shared->mutex);
    if (m_shared->quit)
        return false;
    m_shared->jobs.push_back(job);
    m_shared->queued.notify_all();
    if (m_shared->finished.wait_until(lock, deadline, [&] { return job->done; }))
        return true;
    job->abandoned = true;
    return false;
}

} // namespace platform::office
