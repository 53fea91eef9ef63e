#include "platform/office/OfficeWorker.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace platform::office {

namespace {
struct Job
{
    std::function<void()> task;
    bool started = false;
    bool done = false;
    bool abandoned = false;
    bool dropped = false; // by end(), before it began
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

    // Takes no task any more and hands back those that had not begun, to be
    // let go by the caller outside the lock.
    std::pair<std::deque<std::shared_ptr<Job>>, std::deque<std::function<void()>>> stopTaking()
    {
        std::lock_guard lock(mutex);
        quit = true;
        for (const std::shared_ptr<Job> &job : jobs)
            job->dropped = true;
        queued.notify_all();
        finished.notify_all();
        return {std::exchange(jobs, {}), std::exchange(idleJobs, {})};
    }

    bool waitUntilLeft(std::chrono::steady_clock::time_point deadline)
    {
        std::unique_lock lock(mutex);
        // A task of ours that asks: the thread leaves after it.
        if (std::this_thread::get_id() == thread)
            return false;
        return finished.wait_until(lock, deadline, [&] { return exited; });
    }
};

namespace {
// Every worker of the program, for endEvery(). Never destroyed: it outlives
// every static object that holds a worker.
std::mutex everyWorkerMutex;
std::vector<std::weak_ptr<OfficeWorker::Shared>> &everyWorker()
{
    static auto *workers = new std::vector<std::weak_ptr<OfficeWorker::Shared>>;
    return *workers;
}
} // namespace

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
    std::lock_guard lock(everyWorkerMutex);
    std::erase_if(everyWorker(), [](const std::weak_ptr<Shared> &w) { return w.expired(); });
    everyWorker().push_back(m_shared);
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
    if (m_shared->finished.wait_until(lock, deadline, [&] { return job->done || job->dropped; }))
        return job->done;
    job->abandoned = true;
    return false;
}

bool OfficeWorker::end(std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    m_shared->stopTaking();
    return m_shared->waitUntilLeft(deadline);
}

void OfficeWorker::endEvery(std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::vector<std::shared_ptr<Shared>> workers;
    {
        std::lock_guard lock(everyWorkerMutex);
        for (const std::weak_ptr<Shared> &w : everyWorker()) {
            if (std::shared_ptr<Shared> shared = w.lock())
                workers.push_back(std::move(shared));
        }
    }
    // All are told before any is waited for: their tasks in hand end
    // together.
    for (const std::shared_ptr<Shared> &shared : workers)
        shared->stopTaking();
    for (const std::shared_ptr<Shared> &shared : workers)
        shared->waitUntilLeft(deadline);
}

} // namespace platform::office
