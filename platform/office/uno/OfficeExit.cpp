#include "platform/office/uno/OfficeExit.h"

#include "platform/office/OfficeProcess.h"
#include "platform/office/OfficeWorker.h"
#include "platform/office/uno/OfficeLink.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>

#include <unistd.h>

namespace platform::office {

namespace {

std::atomic<bool> ended{false};

// Destroyed with the thread-local objects of the main thread, which exit()
// destroys before it runs a single exit handler.
struct EndWatch
{
    ~EndWatch() { endOfficeWorkForExit(); }
};

} // namespace

void endOfficeWorkForExit()
{
    if (ended.exchange(true))
        return;
    killOfficesForExit();
    // Bounds for an office that the kernel is slow to end or a bridge that
    // does not notice: a program ends in a few seconds whatever happens.
    OfficeWorker::endEvery(std::chrono::seconds(5));
    waitForBridgesToEnd(std::chrono::seconds(2));
}

void endOfficeWorkWithTheProgram()
{
    // A thread other than the main one ends without ending the program.
    if (::gettid() != ::getpid())
        return;
    thread_local EndWatch watch;
    (void)watch;
}

void endOfficeWorkAtExit()
{
    static std::once_flag once;
    std::call_once(once, [] { std::atexit(endOfficeWorkForExit); });
}

} // namespace platform::office
