#include "testing/HostileFiles.h"

#include <QFile>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace hostile {

void makeLink(const QString &target, const QString &link)
{
    EXPECT_TRUE(QFile::link(target, link)) << link.toStdString() << " -> " << target.toStdString();
}

void makeFifo(const QString &path)
{
    EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0) << path.toStdString();
}

bool returnsPromptly(const std::function<void()> &call, const QString &fifo, int seconds)
{
    // A write that a late reader lets through must not end the test program.
    ::signal(SIGPIPE, SIG_IGN);
    std::packaged_task<void()> task(call);
    std::future<void> done = task.get_future();
    std::thread runner(std::move(task));
    const bool prompt = done.wait_for(std::chrono::seconds(seconds)) == std::future_status::ready;
    if (!prompt) {
        // A reader waits for a writer and a writer for a reader: give it both,
        // then end of file.
        const QByteArray name = QFile::encodeName(fifo);
        const int reader = ::open(name.constData(), O_RDONLY | O_NONBLOCK);
        const int writer = ::open(name.constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
        if (reader >= 0)
            ::close(reader);
    }
    runner.join();
    return prompt;
}

} // namespace hostile
