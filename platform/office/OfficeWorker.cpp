#include "platform/office/OfficeWorker.h"

#include <QCoreApplication>
#include <QThread>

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
};

bool onMainThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app != nullptr && QThread::currentThread() == app->thread();
}
} // namespace

struct OfficeWorker::Shared
{
    std::mutex mutex;
    std::condition_variable queued;
    std::condition_variable finished;
    std::deque<std::shared_ptr<Job>> jobs;
    bool quit = false;
    bool exited = false;
};

OfficeWorker::OfficeWorker()
    : m_shared(std::make_shared<Shared>())
{
    // The thread owns a reference of its own, so it may outlive us safely.
    std::thread([shared = m_shared] {
        std::unique_lock lock(shared->mutex);
        for (;;) {
            shared->queued.wait(lock, [&] { return shared->quit || !shared->jobs.empty(); });
            if (shared->jobs.empty())
                break; // quit with nothing left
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
            shared->finished.notify_all();
        }
        shared->exited = true;
        shared->finished.notify_all();
    }).detach();
}

OfficeWorker::~OfficeWorker()
{
    std::unique_lock lock(m_shared->mutex);
    m_shared->quit = true;
    m_shared->queued.notify_all();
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

bool OfficeWorker::run(std::function<void()> task, std::chrono::milliseconds limit)
{
    auto job = std::make_shared<Job>();
    job->task = std::move(task);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::unique_lock lock(m_shared->mutex);
    if (m_shared->quit)
        return false;
    m_shared->jobs.push_back(job);
    m_shared->queued.notify_all();
    if (!onMainThread()) {
        if (m_shared->finished.wait_until(lock, deadline, [&] { return job->done; }))
            return true;
    } else {
        // Short waits with the window system served in between.
        while (!job->done && std::chrono::steady_clock::now() < deadline) {
            m_shared->finished.wait_for(lock, std::chrono::milliseconds(20), [&] { return job->done; });
            if (job->done)
                break;
            lock.unlock();
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            lock.lock();
        }
        if (job->done)
            return true;
    }
    job->abandoned = true;
    return false;
}

} // namespace platform::office
