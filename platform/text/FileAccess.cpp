#include "platform/text/FileAccess.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace platform::text {

namespace {
constexpr qint64 ChunkBytes = 64 * 1024;
constexpr mode_t ReadWriteBits = 0666;
constexpr int TemporaryNameTries = 64;

// Why an operation failed: its kind and the English detail for the log.
struct Failure
{
    ErrorKind kind = ErrorKind::None;
    QString why;

    bool failed() const { return kind != ErrorKind::None; }
};

Failure systemFailure(int error)
{
    return {platform::errors::kindOfErrno(error), QString::fromLocal8Bit(std::strerror(error))};
}

Failure lastFailure()
{
    return systemFailure(errno);
}

Failure linkRefused()
{
    return {ErrorKind::LinkRefused, QStringLiteral("it is a symbolic link")};
}

// What stands there instead of a regular file.
Failure notRegular(mode_t mode)
{
    if (S_ISDIR(mode))
        return {ErrorKind::Folder, QStringLiteral("it is a folder")};
    return {ErrorKind::NotRegularFile, QStringLiteral("it is not a regular file")};
}

// An open that refuses to follow a link at the last step fails with ELOOP.
Failure openFailure()
{
    return errno == ELOOP ? linkRefused() : lastFailure();
}

QByteArray nativeName(const QString &path)
{
    return QFile::encodeName(path);
}

// Closes a descriptor it owns when it goes.
class Descriptor
{
public:
    explicit Descriptor(int fd = -1)
        : m_fd(fd)
    {}
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    ~Descriptor() { reset(); }

    void adopt(int fd)
    {
        reset();
        m_fd = fd;
    }
    int get() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }
    int release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    void reset()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd;
};

bool isAtOrBelow(const QString &path, const QString &root)
{
    if (root == QLatin1String("/"))
        return path.startsWith(root);
    return path == root || path.startsWith(root + QLatin1Char('/'));
}

// Where the open file really lies, as the kernel resolved every link.
QString openedPath(int fd)
{
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
    QByteArray target(4096, '\0');
    const ssize_t length = ::readlink(link.constData(), target.data(), size_t(target.size()));
    if (length <= 0 || length >= target.size())
        return {};
    target.truncate(length);
    return QFile::decodeName(target);
}

Failure insideBase(int fd, const QString &base)
{
    const QString root = QFileInfo(base).canonicalFilePath();
    if (root.isEmpty())
        return {ErrorKind::NotFound, QStringLiteral("its folder %1 does not exist").arg(base)};
    const QString real = openedPath(fd);
    // Only a link leads a path inside the folder to a file outside it.
    if (real.isEmpty() || !isAtOrBelow(real, root))
        return {ErrorKind::LinkRefused, QStringLiteral("it lies outside %1").arg(base)};
    return {};
}

Failure tooLarge(qint64 limit)
{
    return {ErrorKind::TooLarge, QStringLiteral("it is larger than %1 bytes").arg(limit)};
}

// Why the file on `fd` may not be read under the rules; none when it may.
Failure refusalOf(int fd, const struct stat &info, const ReadRules &rules)
{
    if (!S_ISREG(info.st_mode))
        return notRegular(info.st_mode);
    if (info.st_size > rules.maxBytes)
        return tooLarge(rules.maxBytes);
    if (!rules.base.isEmpty())
        return insideBase(fd, rules.base);
    return {};
}

bool writeAll(int fd, const char *data, qint64 size)
{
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

qint64 readSome(int fd, char *data, qint64 size)
{
    for (;;) {
        const ssize_t got = ::read(fd, data, size_t(size));
        if (got >= 0 || errno != EINTR)
            return got;
    }
}

// What stands at the target now: nothing, a regular file (its read and
// write bits), or something that must not be replaced.
struct Target
{
    bool exists = false;
    mode_t bits = 0;
    Failure refusal;
};

Target examineTarget(const QByteArray &name)
{
    struct stat info
    {};
    if (::lstat(name.constData(), &info) != 0) {
        if (errno == ENOENT)
            return {};
        return {false, 0, lastFailure()};
    }
    if (S_ISLNK(info.st_mode))
        return {true, 0, linkRefused()};
    if (!S_ISREG(info.st_mode))
        return {true, 0, notRegular(info.st_mode)};
    return {true, mode_t(info.st_mode & ReadWriteBits), {}};
}

// Writes a file's new content beside it and puts it in place only when
// every byte is there.
class Replacement
{
public:
    Replacement(const QString &path, Durability durability, Readers readers = Readers::AsBefore)
        : m_name(nativeName(path))
        , m_durability(durability)
        , m_readers(readers)
    {}
    ~Replacement()
    {
        if (!m_temporary.isEmpty()) {
            m_fd.reset();
            ::unlink(m_temporary.constData());
        }
    }

    Failure begin()
    {
        const Target target = examineTarget(m_name);
        if (target.refusal.failed())
            return target.refusal;
        // No fallback to rewriting the file in place: on a full disk that
        // truncates the old content and then fails to write the new.
        return openTemporary(target);
    }

    bool write(const char *data, qint64 size) { return writeAll(m_fd.get(), data, size); }

    Failure commit()
    {
        if (m_durability == Durability::Synced && ::fdatasync(m_fd.get()) != 0 && errno != EINVAL)
            return lastFailure();
        if (::close(m_fd.release()) != 0)
            return lastFailure();
        // A link put in its place meanwhile is replaced, never written
        // through; refusing it keeps the rule the same either way.
        const Target target = examineTarget(m_name);
        if (target.refusal.failed())
            return target.refusal;
        if (::rename(m_temporary.constData(), m_name.constData()) != 0)
            return lastFailure();
        m_temporary.clear();
        return {};
    }

private:
    Failure openTemporary(const Target &target)
    {
        const QFileInfo info(QFile::decodeName(m_name));
        const QString folder = info.path();
        for (int attempt = 0; attempt < TemporaryNameTries; ++attempt) {
            const QString name = folder + QLatin1String("/.") + info.fileName() + QLatin1Char('.') +
                                 QString::number(QRandomGenerator::global()->generate(), 36);
            const QByteArray native = nativeName(name);
            const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                  bitsFor(ReadWriteBits));
            if (fd < 0) {
                if (errno == EEXIST)
                    continue;
                const Failure failure = lastFailure();
                return {failure.kind, QStringLiteral("no temporary file can be made beside it: ") + failure.why};
            }
            m_fd.adopt(fd);
            m_temporary = native;
            // The umask decided a new file's bits; a replaced one keeps its own.
            if (target.exists)
                ::fchmod(fd, bitsFor(target.bits));
            return {};
        }
        return {ErrorKind::Other, QStringLiteral("no free temporary name beside it")};
    }

    mode_t bitsFor(mode_t bits) const { return m_readers == Readers::OwnerOnly ? (S_IRUSR | S_IWUSR) : bits; }

    QByteArray m_name;
    Durability m_durability;
    Readers m_readers;
    QByteArray m_temporary;
    Descriptor m_fd;
};

FileWritten failedWrite(const QString &path, const Failure &failure)
{
    return {false, QStringLiteral("cannot write %1: %2").arg(path, failure.why), failure.kind};
}

OpenedFile failedOpen(const QString &what, const QString &path, const Failure &failure)
{
    return {nullptr, 0, QStringLiteral("%1 %2: %3").arg(what, path, failure.why), failure.kind};
}

BytesRead failedRead(const QString &what, const QString &path, const Failure &failure)
{
    return {false, {}, QStringLiteral("%1 %2: %3").arg(what, path, failure.why), failure.kind};
}

const QString CannotRead = QStringLiteral("cannot read");
const QString RefusedToRead = QStringLiteral("refused to read");

OpenedFile wrap(Descriptor &fd, QIODevice::OpenMode mode, qint64 size, const QString &path)
{
    auto file = std::make_unique<QFile>();
    if (!file->open(fd.get(), mode, QFileDevice::AutoCloseHandle))
        return failedOpen(QStringLiteral("cannot open"), path, {ErrorKind::Other, file->errorString()});
    fd.release();
    return {std::move(file), size, {}};
}
} // namespace

OpenedFile openForReading(const QString &path, const ReadRules &rules)
{
    const QByteArray name = nativeName(path);
    // Without O_NONBLOCK opening a FIFO waits for a writer that never comes.
    Descriptor fd(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!fd.isOpen())
        return failedOpen(CannotRead, path, lastFailure());
    struct stat info
    {};
    if (::fstat(fd.get(), &info) != 0)
        return failedOpen(CannotRead, path, lastFailure());
    if (const Failure refusal = refusalOf(fd.get(), info, rules); refusal.failed())
        return failedOpen(RefusedToRead, path, refusal);
    return wrap(fd, QIODevice::ReadOnly, info.st_size, path);
}

BytesRead readBytes(const QString &path, const ReadRules &rules)
{
    const OpenedFile opened = openForReading(path, rules);
    if (!opened.file)
        return {false, {}, opened.error, opened.kind};
    QByteArray bytes;
    bytes.reserve(opened.size);
    const int fd = int(opened.file->handle());
    QByteArray chunk(ChunkBytes, '\0');
    for (;;) {
        const qint64 got = readSome(fd, chunk.data(), chunk.size());
        if (got < 0)
            return failedRead(CannotRead, path, lastFailure());
        if (got == 0)
            break;
        if (bytes.size() + got > rules.maxBytes)
            return failedRead(RefusedToRead, path, tooLarge(rules.maxBytes));
        bytes.append(chunk.constData(), got);
    }
    return {true, bytes, {}};
}

FileWritten writeBytes(const QString &path, const QByteArray &bytes, Durability durability, Readers readers)
{
    Replacement replacement(path, durability, readers);
    if (const Failure refusal = replacement.begin(); refusal.failed())
        return failedWrite(path, refusal);
    if (!replacement.write(bytes.constData(), bytes.size()))
        return failedWrite(path, lastFailure());
    if (const Failure failure = replacement.commit(); failure.failed())
        return failedWrite(path, failure);
    return {true, {}};
}

FileWritten copyFile(const QString &source, const QString &target, const ReadRules &sourceRules, Durability durability)
{
    const OpenedFile opened = openForReading(source, sourceRules);
    if (!opened.file)
        return {false, opened.error, opened.kind};
    Replacement replacement(target, durability);
    if (const Failure refusal = replacement.begin(); refusal.failed())
        return failedWrite(target, refusal);
    const int fd = int(opened.file->handle());
    QByteArray chunk(ChunkBytes, '\0');
    qint64 total = 0;
    for (;;) {
        const qint64 got = readSome(fd, chunk.data(), chunk.size());
        if (got < 0) {
            const Failure failure = lastFailure();
            return {false, QStringLiteral("cannot read %1: %2").arg(source, failure.why), failure.kind};
        }
        if (got == 0)
            break;
        total += got;
        if (total > sourceRules.maxBytes) {
            const Failure failure = tooLarge(sourceRules.maxBytes);
            return {false, QStringLiteral("refused to read %1: %2").arg(source, failure.why), failure.kind};
        }
        if (!replacement.write(chunk.constData(), got))
            return failedWrite(target, lastFailure());
    }
    if (const Failure failure = replacement.commit(); failure.failed())
        return failedWrite(target, failure);
    return {true, {}};
}

ErrorKind irregularAt(const QString &path)
{
    const Target target = examineTarget(nativeName(path));
    if (target.refusal.failed())
        return target.refusal.kind;
    if (!target.exists && !QFileInfo(QFileInfo(path).path()).isDir())
        return ErrorKind::NotFound;
    return ErrorKind::None;
}

namespace {
// What an append must not write to: anything but a regular file, or one
// with another name, which would get the line as well.
Failure appendRefusal(const struct stat &info)
{
    if (!S_ISREG(info.st_mode))
        return notRegular(info.st_mode);
    if (info.st_nlink > 1)
        return {ErrorKind::LinkRefused, QStringLiteral("it has other names (hard links)")};
    return {};
}

// Waits for the lock in short steps rather than blocking: whoever can read
// the file can hold it locked for ever.
Failure lockForAppending(int fd, std::chrono::milliseconds wait)
{
    constexpr std::chrono::milliseconds Step{10};
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return {};
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK)
            return lastFailure();
        if (std::chrono::steady_clock::now() >= deadline)
            return {ErrorKind::InUse, QStringLiteral("another program keeps it locked")};
        std::this_thread::sleep_for(Step);
    }
}
} // namespace

OpenedFile openForAppending(const QString &path, std::chrono::milliseconds lockWait)
{
    const QByteArray name = nativeName(path);
    Descriptor fd(
        ::open(name.constData(), O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666));
    if (!fd.isOpen())
        return failedOpen(QStringLiteral("cannot open"), path, openFailure());
    struct stat info
    {};
    if (::fstat(fd.get(), &info) != 0)
        return failedOpen(QStringLiteral("cannot open"), path, lastFailure());
    if (const Failure refusal = appendRefusal(info); refusal.failed())
        return failedOpen(QStringLiteral("refused to write"), path, refusal);
    // Held until the file is closed. Two appends at once, one of them on a
    // full disk, would otherwise cut the other's line away with its own.
    if (const Failure failure = lockForAppending(fd.get(), lockWait); failure.failed())
        return failedOpen(QStringLiteral("cannot write"), path, failure);
    // Looked at again under the lock: the size may have grown, another name
    // been added, while the lock was waited for.
    if (::fstat(fd.get(), &info) != 0)
        return failedOpen(QStringLiteral("cannot open"), path, lastFailure());
    if (const Failure refusal = appendRefusal(info); refusal.failed())
        return failedOpen(QStringLiteral("refused to write"), path, refusal);
    // The name may have been given to another file since it was opened (the
    // opened one moved away, a link to elsewhere put in its place): the line
    // would land in a file that is no longer this one.
    struct stat named
    {};
    if (::lstat(name.constData(), &named) != 0 || named.st_dev != info.st_dev || named.st_ino != info.st_ino)
        return failedOpen(QStringLiteral("refused to write"), path,
                          {ErrorKind::LinkRefused, QStringLiteral("its name no longer leads to the file opened")});
    return wrap(fd, QIODevice::ReadWrite | QIODevice::Append, info.st_size, path);
}

namespace {
FileWritten createScratch(const QString &path, const QByteArray &native, const QByteArray &bytes)
{
    Descriptor fd(
        ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, ReadWriteBits));
    if (!fd.isOpen()) {
        if (errno == EEXIST)
            return writeBytes(path, bytes, Durability::Unsynced);
        return failedWrite(path, openFailure());
    }
    Failure failure;
    if (!writeAll(fd.get(), bytes.constData(), bytes.size()))
        failure = lastFailure();
    if (::close(fd.release()) != 0 && !failure.failed())
        failure = lastFailure();
    if (!failure.failed())
        return {true, {}};
    // Half a new file is worse than none.
    ::unlink(native.constData());
    return failedWrite(path, failure);
}
} // namespace

FileWritten writeScratchFile(const QString &path, const QByteArray &bytes, ScratchWrite how)
{
    const QByteArray native = nativeName(path);
    if (how == ScratchWrite::CreateOrReplace)
        return createScratch(path, native, bytes);
    Descriptor fd(::open(native.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!fd.isOpen()) {
        if (errno == ENOENT)
            return createScratch(path, native, bytes);
        return failedWrite(path, openFailure());
    }
    struct stat info
    {};
    if (::fstat(fd.get(), &info) != 0)
        return failedWrite(path, lastFailure());
    if (!S_ISREG(info.st_mode))
        return failedWrite(path, notRegular(info.st_mode));
    Failure failure;
    if (!writeAll(fd.get(), bytes.constData(), bytes.size()) || ::ftruncate(fd.get(), bytes.size()) != 0)
        failure = lastFailure();
    if (::close(fd.release()) != 0 && !failure.failed())
        failure = lastFailure();
    if (failure.failed())
        return failedWrite(path, failure);
    return {true, {}};
}

} // namespace platform::text
