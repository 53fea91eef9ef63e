#pragma once

#include <QString>
#include <QTemporaryDir>

// A tiny tmpfs of its own, mounted over a temporary folder for one test and
// unmounted afterwards: a disk that really fills up, by bytes or by inodes.
// Mounting needs root (or the mount capability); where it is not allowed,
// isMounted() is false and the caller skips.
class SmallDisk
{
public:
    SmallDisk(qint64 bytes, int inodes);
    ~SmallDisk();
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool isMounted() const { return m_mounted; }
    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const { return path() + QLatin1Char('/') + name; }

    // Takes every free inode with empty files; true when none is left.
    bool useEveryInode() const;
    // Fills the free space with one file; true when no byte is left.
    bool useEverySpace() const;

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};
