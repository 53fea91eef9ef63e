/*
 * Mounts a tmpfs capped in bytes and inodes over a temporary folder and fills it on request, to
 * drive code into out-of-space errors. When the mount fails, as without the privilege, m_mounted
 * stays false.
 */
#include "testing/SmallDisk.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

SmallDisk::SmallDisk(qint64 bytes, int inodes)
{
    if (!m_dir.isValid())
        return;
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",nr_inodes=" + QByteArray::number(inodes);
    m_mounted = ::mount("tmpfs", QFile::encodeName(path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                        options.constData()) == 0;
}

SmallDisk::~SmallDisk()
{
    // MNT_DETACH unmounts lazily, so files still open do not block it.
    if (m_mounted)
        ::umount2(QFile::encodeName(path()).constData(), MNT_DETACH);
}

bool SmallDisk::useEveryInode() const
{
    for (int i = 0;; ++i) {
        const QByteArray name = QFile::encodeName(file(QStringLiteral("inode-%1").arg(i)));
        // O_EXCL makes each name a new inode; any error other than ENOSPC, such as EEXIST for a
        // name left by an earlier call, gives false.
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0)
            return errno == ENOSPC;
        ::close(fd);
    }
}

bool SmallDisk::useEverySpace() const
{
    const QByteArray name = QFile::encodeName(file(QStringLiteral("filler")));
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const QByteArray block(4096, 'x');
    bool full = false;
    for (;;) {
        // Blocks are written until a write fails; only ENOSPC counts as full.
        const ssize_t written = ::write(fd, block.constData(), size_t(block.size()));
        if (written < 0) {
            full = errno == ENOSPC;
            break;
        }
    }
    ::close(fd);
    return full;
}
