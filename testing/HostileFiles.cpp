#include "testing/HostileFiles.h"

#include <QFile>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <future>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace hostile {

void makeLink(const QString &target, const QString &link)
{
    EXPECT_TRUE(QFile::link(target, link)) << link.toStdString() << " -> " << target.toStdString();
}

void makeHardLink(const QString &target, const QString &link)
{
    EXPECT_EQ(::link(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()), 0)
        << link.toStdString() << " = " << target.toStdString();
}

void makeFifo(const QString &path)
{
    EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0) << path.toStdString();
}

namespace {
bool setImmutable(const QString &file, bool immutable)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = immutable ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

const QFile::Permissions FolderOwnerBits = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
} // namespace

bool makeUndeletable(const QString &file)
{
    // An ordinary user may always give a folder of their own its write bit
    // back, and the program does so before it deletes: only root's immutable
    // flag holds a file against it.
    return ::geteuid() == 0 && setImmutable(file, true);
}

void makeDeletable(const QString &file)
{
    if (::geteuid() == 0)
        setImmutable(file, false);
}

bool makeFolderTakeNoFiles(const QString &folder)
{
    if (::geteuid() == 0)
        return setImmutable(folder, true);
    return QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
}

void makeFolderTakeFiles(const QString &folder)
{
    if (::geteuid() == 0)
        setImmutable(folder, false);
    else
        QFile::setPermissions(folder, FolderOwnerBits);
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
