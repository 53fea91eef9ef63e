/*
 * Checks writeScratchFile in both of its modes against files in a temporary folder. Inode numbers
 * read with stat tell a whole replacement, which gives a new inode, from a write over the existing
 * file, which keeps it. FileSizeLimit lowers the process's file size limit for one scope, so a
 * write fails partway and the removal of a half-written new file can be seen. Links and folders at
 * the target path must be refused by both modes, and the link, its target and the folder must be
 * left as they were.
 */
#include "platform/text/FileAccess.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace platform::text;

namespace {
const QByteArray Secret("private key\n");

ino_t inodeOf(const QString &path)
{
    struct stat info
    {};
    // Gives the inode, or 0 when stat fails; QFile::encodeName gives the local 8-bit name that
    // ::stat expects.
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// Writes past `bytes` fail as on a full disk, for one scope.
class FileSizeLimit
{
public:
    // SIGXFSZ is ignored before the limit is lowered: with its default action, going past the
    // limit would end the whole test process, while ignored, the write just fails with an error.
    // Only the soft limit changes; the hard limit is copied from the saved one.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    rlimit m_saved{};
    void (*m_handler)(int) = nullptr;
};
} // namespace

TEST(ScratchFile, NewFileIsMadeWithItsBytes)
{
    TempFolder dir;
    const QString path = dir.file(u("new.txt"));
    for (const ScratchWrite how : {ScratchWrite::CreateOrReplace, ScratchWrite::OverwriteOwn}) {
        QFile::remove(path);
        const FileWritten written = writeScratchFile(path, "line\r\n", how);
        ASSERT_TRUE(written.ok) << written.error.toStdString();
        EXPECT_EQ(dir.read(u("new.txt")), QByteArray("line\r\n"));
    }
}

// A file the caller did not make keeps the atomic replacement: a new inode,
// the old one never truncated in place.
TEST(ScratchFile, SomebodyElsesFileIsReplacedWhole)
{
    TempFolder dir;
    const QString path = dir.write(u("old.txt"), "an older and longer text\r\n");
    const ino_t before = inodeOf(path);
    ASSERT_TRUE(writeScratchFile(path, "new\r\n", ScratchWrite::CreateOrReplace).ok);
    EXPECT_EQ(dir.read(u("old.txt")), QByteArray("new\r\n"));
    EXPECT_NE(inodeOf(path), before);
}

TEST(ScratchFile, OwnFileIsWrittenOverInPlaceAndCutToLength)
{
    TempFolder dir;
    const QString path = dir.file(u("own.txt"));
    ASSERT_TRUE(writeScratchFile(path, "a first, longer text\r\n", ScratchWrite::CreateOrReplace).ok);
    const ino_t made = inodeOf(path);
    // The file was made by this test, so OverwriteOwn keeps its inode, and the 7 new bytes leave
    // nothing of the 22 older ones behind.
    ASSERT_TRUE(writeScratchFile(path, "short\r\n", ScratchWrite::OverwriteOwn).ok);
    EXPECT_EQ(dir.read(u("own.txt")), QByteArray("short\r\n"));
    EXPECT_EQ(inodeOf(path), made);
}

TEST(ScratchFile, NeverWritesThroughALinkOrIntoAFolder)
{
    TempFolder dir;
    TempFolder outside;
    const QString secret = outside.write(u("secret"), Secret);
    const QString link = dir.file(u("link.txt"));
    ASSERT_TRUE(QFile::link(secret, link));
    dir.makeDir(u("folder"));
    for (const ScratchWrite how : {ScratchWrite::CreateOrReplace, ScratchWrite::OverwriteOwn}) {
        EXPECT_FALSE(writeScratchFile(link, "x\r\n", how).ok);
        EXPECT_FALSE(writeScratchFile(dir.file(u("folder")), "x\r\n", how).ok);
    }
    // The link pointed outside the folder; unchanged bytes show nothing was written through it.
    EXPECT_EQ(outside.read(u("secret")), Secret);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(QFileInfo(dir.file(u("folder"))).isDir());
}

TEST(ScratchFile, NewFileThatCannotBeWrittenWholeIsRemoved)
{
    TempFolder dir;
    const QString path = dir.file(u("big.txt"));
    // Declared outside the inner scope so the result outlives the limit, which is lifted before
    // the checks run.
    FileWritten written;
    {
        const FileSizeLimit limit(16);
        // 4096 bytes against a 16-byte limit: the write fails, and the error must name the path
        // and no file may remain.
        written = writeScratchFile(path, QByteArray(4096, 'x'), ScratchWrite::CreateOrReplace);
    }
    EXPECT_FALSE(written.ok);
    EXPECT_TRUE(written.error.contains(path)) << written.error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path));
}
