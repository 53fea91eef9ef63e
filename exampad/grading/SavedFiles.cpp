#include "exampad/grading/SavedFiles.h"

#include "exampad/grading/StudentFiles.h"
#include "platform/text/TextFile.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace exampad::grading {

namespace {
// Closes the descriptor it holds.
class Descriptor
{
public:
    explicit Descriptor(int fd)
        : m_fd(fd)
    {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

bool readUpTo(int fd, qint64 limit, QByteArray &bytes)
{
    constexpr qint64 Chunk = 1 << 16;
    while (bytes.size() < limit) {
        const qsizetype had = bytes.size();
        const qint64 want = std::min(Chunk, limit - had);
        bytes.resize(had + qsizetype(want));
        const ssize_t got = ::read(fd, bytes.data() + had, size_t(want));
        if (got < 0 && errno == EINTR) {
            bytes.resize(had);
            continue;
        }
        if (got < 0) {
            bytes.resize(had);
            return false;
        }
        bytes.resize(had + qsizetype(got));
        if (got == 0)
            break;
    }
    return true;
}
} // namespace

SavedFile readSavedFile(const QString &path, SavedRead what)
{
    if (path.isEmpty())
        return {};
    const QByteArray name = QFile::encodeName(path);
    struct stat info
    {};
    if (::lstat(name.constData(), &info) != 0)
        return {errno == ENOENT || errno == ENOTDIR ? SavedFile::Missing : SavedFile::Unreadable, 0, {}};
    if (!S_ISREG(info.st_mode))
        return {SavedFile::Refused, 0, {}};
    // The name may have changed into a link or a FIFO since: refuse both
    // again on the descriptor itself, and never wait on a FIFO's writer.
    const Descriptor fd(::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0)
        return {errno == ELOOP ? SavedFile::Refused : SavedFile::Unreadable, 0, {}};
    if (::fstat(fd.get(), &info) != 0)
        return {SavedFile::Unreadable, 0, {}};
    if (!S_ISREG(info.st_mode))
        return {SavedFile::Refused, 0, {}};
    SavedFile file{SavedFile::Read, qint64(info.st_size), {}};
    if (what == SavedRead::Contents && !readUpTo(fd.get(), SavedFileReadLimit, file.bytes))
        return {SavedFile::Unreadable, file.length, {}};
    return file;
}

QStringList suiteLines(const SavedFile &file)
{
    if (!file.isRead())
        return {};
    return platform::text::splitLines(textReadings(file.bytes, TextOrigin::Suite).constFirst().text);
}

bool containsText(const QString &text, const QString &sought)
{
    return !text.isEmpty() && text.contains(sought);
}

std::optional<QSize> pictureSize(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return std::nullopt;
    QImageReader reader(&buffer);
    const QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    return image.size();
}

} // namespace exampad::grading
