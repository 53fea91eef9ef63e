/*
 * Writes scratch files with a few system calls and no temporary file: writeScratchFile either
 * creates the file exclusively or opens the existing one in place. Both paths write through
 * writeAll and close through finish, which folds a write error and a close error into one errno. A
 * new file that could not be fully written is unlinked. A name that already exists under
 * CreateOrReplace is handed to writeBytes, unsynced. Failures become FileWritten results through
 * failed and failedWithErrno.
 */
#include "platform/text/ScratchFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::text {

namespace {
FileWritten failed(const QString &path, const QString &why, platform::errors::ErrorKind kind)
{
    FileWritten result;
    result.ok = false;
    result.error = QStringLiteral("cannot write %1: %2").arg(path, why);
    result.kind = kind;
    return result;
}

FileWritten failedWithErrno(const QString &path, int error)
{
    return failed(path, QString::fromLocal8Bit(std::strerror(error)), platform::errors::kindOfErrno(error));
}

// Loops because write may take fewer bytes than asked, and retries a call cut short by a signal.
bool writeAll(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qint64 size = bytes.size();
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size_t(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

// Closes `fd`; the errno of the write or of the close, 0 when both went well.
int finish(int fd, bool written)
{
    // errno is read before close can overwrite it, so a failed write's error wins over a failed
    // close's.
    const int error = written ? 0 : errno;
    if (::close(fd) != 0 && error == 0)
        return errno;
    return error;
}

FileWritten created(const QString &path, const QByteArray &native, int fd, const QByteArray &bytes)
{
    const int error = finish(fd, writeAll(fd, bytes));
    if (error == 0)
        return {true, {}};
    // Half a new file is worse than none.
    ::unlink(native.constData());
    return failedWithErrno(path, error);
}

FileWritten createOrReplace(const QString &path, const QByteArray &native, const QByteArray &bytes)
{
    // O_EXCL with O_NOFOLLOW refuses any existing name, a dangling link included, so this call
    // only ever makes a new file and never follows a link elsewhere.
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd >= 0)
        return created(path, native, fd, bytes);
    if (errno != EEXIST)
        return failedWithErrno(path, errno);
    // Whatever already stands at the name, link or not, is left to writeBytes to judge.
    return writeBytes(path, bytes, Durability::Unsynced);
}
} // namespace

FileWritten writeScratchFile(const QString &path, const QByteArray &bytes, ScratchWrite how)
{
    const QByteArray native = QFile::encodeName(path);
    if (how == ScratchWrite::CreateOrReplace)
        return createOrReplace(path, native, bytes);
    // O_NONBLOCK keeps opening a FIFO from waiting for a reader; the fstat below then refuses it.
    const int fd = ::open(native.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT)
            return createOrReplace(path, native, bytes);
        if (errno == ELOOP)
            return failed(path, QStringLiteral("it is a symbolic link"), platform::errors::ErrorKind::LinkRefused);
        return failedWithErrno(path, errno);
    }
    struct stat info
    {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return failed(path, QStringLiteral("it is not a regular file"), platform::errors::ErrorKind::NotRegularFile);
    }
    // Truncating after the write drops the old tail when the new bytes are fewer: 10 bytes over 40
    // leave 10, not 40.
    const bool written = writeAll(fd, bytes) && ::ftruncate(fd, bytes.size()) == 0;
    const int error = finish(fd, written);
    if (error != 0)
        return failedWithErrno(path, error);
    return {true, {}};
}

} // namespace platform::text
