/*
 * Re-examines a failed copy and names one CopyProblem, stopping at the first finding. It checks
 * the source entry itself, then a symbolic link that leads outside the source folder, then what
 * the link resolves to: its type, its size and whether it opens for reading. Last, it makes a
 * trial reservation of that size beside the target. Failed system calls become kinds through
 * fromError, and Other is the answer when no step finds a cause.
 */
#include "exampad/grading/CopyProblem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace exampad::grading {

namespace {

// Any errno not listed here becomes Other.
CopyProblem fromError(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return CopyProblem::NotFound;
    case EACCES:
    case EPERM:
    case EROFS:
        return CopyProblem::NoPermission;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return CopyProblem::DiskFull;
    case EISDIR:
        return CopyProblem::Folder;
    default:
        return CopyProblem::Other;
    }
}

bool inside(const QString &path, const QString &folder)
{
    const QString base = QFileInfo(folder).canonicalFilePath();
    const QString real = QFileInfo(path).canonicalFilePath();
    // Both sides are resolved through links, and an empty result means a path could not be
    // resolved, which counts as outside. The added '/' keeps a sibling folder such as /exam/ab
    // from passing as inside /exam/a.
    return !base.isEmpty() && !real.isEmpty() && (real == base || real.startsWith(base + QLatin1Char('/')));
}

// Reserves `size` bytes in a trial file beside `target`: what the copy
// itself would have met there.
CopyProblem trialWrite(const QString &target, qint64 size)
{
    QByteArray pattern = QFile::encodeName(QFileInfo(target).absolutePath() + QStringLiteral("/.copytrial-XXXXXX"));
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        return fromError(errno);
    int error = 0;
    if (size > 0) {
        error = ::posix_fallocate(fd, 0, off_t(size));
        if (error == EOPNOTSUPP || error == EINVAL)
            error = 0; // the file system reserves nothing ahead: no finding
    }
    ::close(fd);
    ::unlink(pattern.constData());
    // Other here means the reservation met nothing, so the diagnosis found no cause.
    return error == 0 ? CopyProblem::Other : fromError(error);
}

} // namespace

CopyProblem diagnoseCopy(const QString &source, const QString &sourceFolder, const QString &target, qint64 limit)
{
    const QByteArray name = QFile::encodeName(source);
    struct stat own;
    if (::lstat(name.constData(), &own) != 0)
        return fromError(errno);
    if (S_ISLNK(own.st_mode) && !inside(source, sourceFolder))
        return CopyProblem::LinkRefused;
    struct stat followed;
    if (::stat(name.constData(), &followed) != 0)
        return fromError(errno);
    if (S_ISDIR(followed.st_mode))
        return CopyProblem::Folder;
    if (!S_ISREG(followed.st_mode))
        return CopyProblem::NotRegularFile;
    if (followed.st_size > limit)
        return CopyProblem::TooLarge;
    // The file is opened only to learn whether reading is allowed now, and the descriptor is
    // closed at once.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return fromError(errno);
    ::close(fd);
    return trialWrite(target, followed.st_size);
}

} // namespace exampad::grading
