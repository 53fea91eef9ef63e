#include "platform/text/FileAccess.h"
#include "platform/text/TextFile.h"
#include "testing/HostileFiles.h"
#include "testing/SmallDisk.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace platform::text;

namespace {
const QByteArray Secret("private key\n");
const QByteArray Ours("ours\r\n");

// A base folder and a folder outside it holding a file that must stay private.
struct Folders
{
    TempFolder base;
    TempFolder outside;
    QString secret = outside.write(u("secret"), Secret);
};

struct ReadCase
{
    const char *name;
    // Lays out the case and returns the path to read.
    std::function<QString(Folders &)> make;
    bool readable;
    qint64 limit = TextFileLimit;
};

void PrintTo(const ReadCase &c, std::ostream *os)
{
    *os << c.name;
}

class Reading : public ::testing::TestWithParam<ReadCase>
{};

TEST_P(Reading, OnlyRegularFilesWithinTheRules)
{
    Folders folders;
    const QString path = GetParam().make(folders);
    const ReadRules rules{folders.base.path(), GetParam().limit};
    BytesRead read;
    EXPECT_TRUE(hostile::returnsPromptly([&] { read = readBytes(path, rules); }, path));
    EXPECT_EQ(read.ok, GetParam().readable) << read.error.toStdString();
    if (read.ok)
        EXPECT_EQ(read.bytes, Ours);
    else
        EXPECT_FALSE(read.error.isEmpty());
    EXPECT_FALSE(read.bytes.contains(Secret));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Reading,
    ::testing::Values(
        ReadCase{"plainFile", [](Folders &f) { return f.base.write(u("a.rar"), Ours); }, true},
        ReadCase{"linkInsideTheBase",
                 [](Folders &f) {
                     f.base.write(u("real.rar"), Ours);
                     hostile::makeLink(f.base.file(u("real.rar")), f.base.file(u("a.rar")));
                     return f.base.file(u("a.rar"));
                 },
                 true},
        ReadCase{"linkLeadingOut",
                 [](Folders &f) {
                     hostile::makeLink(f.secret, f.base.file(u("a.rar")));
                     return f.base.file(u("a.rar"));
                 },
                 false},
        ReadCase{"folderLinkLeadingOut",
                 [](Folders &f) {
                     hostile::makeLink(f.outside.path(), f.base.file(u("sub")));
                     return f.base.file(u("sub/secret"));
                 },
                 false},
        ReadCase{"fifo",
                 [](Folders &f) {
                     hostile::makeFifo(f.base.file(u("a.rar")));
                     return f.base.file(u("a.rar"));
                 },
                 false},
        ReadCase{"linkToADevice",
                 [](Folders &f) {
                     hostile::makeLink(u("/dev/zero"), f.base.file(u("a.rar")));
                     return f.base.file(u("a.rar"));
                 },
                 false},
        ReadCase{"folder", [](Folders &f) { return f.base.makeDir(u("a.rar")); }, false},
        ReadCase{"missing", [](Folders &f) { return f.base.file(u("a.rar")); }, false},
        ReadCase{"pastTheLimit", [](Folders &f) { return f.base.write(u("a.rar"), Ours); }, false, Ours.size() - 1},
        ReadCase{"atTheLimit", [](Folders &f) { return f.base.write(u("a.rar"), Ours); }, true, Ours.size()}),
    CaseName());

TEST(Reading, DeviceWithoutABaseIsRefused)
{
    const BytesRead read = readBytes(u("/dev/zero"));
    EXPECT_FALSE(read.ok);
    EXPECT_TRUE(read.bytes.isEmpty());
}

// Every way of writing a file, each over what a hostile folder may hold.
struct Writer
{
    const char *name;
    std::function<bool(const QString &path, Folders &)> write;
    // Writes into the file that is there rather than replacing it.
    bool inPlace = false;
};

const Writer Writers[] = {
    {"writeBytes", [](const QString &path, Folders &) { return writeBytes(path, Ours).ok; }},
    {"writeLines", [](const QString &path, Folders &) { return writeLines(path, {u("ours")}).ok; }},
    {"appendLine", [](const QString &path, Folders &) { return appendLine(path, u("ours")).ok; }, true},
    {"copyFile", [](const QString &path,
                    Folders &f) { return copyFile(f.base.write(u("source.rar"), Ours), path, {f.base.path()}).ok; }},
};

struct TargetCase
{
    const char *name;
    // Lays out what stands at the target; returns the target's path.
    std::function<QString(Folders &)> make;
    // Harmful only to a writer that writes in place: a new file renamed
    // over the name leaves what else the old one was untouched.
    bool onlyInPlace = false;
};

const TargetCase HostileTargets[] = {
    {"linkToAFileOutside",
     [](Folders &f) {
         hostile::makeLink(f.secret, f.base.file(u("t.rar")));
         return f.base.file(u("t.rar"));
     }},
    {"danglingLink",
     [](Folders &f) {
         hostile::makeLink(f.outside.file(u("new")), f.base.file(u("t.rar")));
         return f.base.file(u("t.rar"));
     }},
    {"fifo",
     [](Folders &f) {
         hostile::makeFifo(f.base.file(u("t.rar")));
         return f.base.file(u("t.rar"));
     }},
    {"folder", [](Folders &f) { return f.base.makeDir(u("t.rar")); }},
    {"hardLinkToAFileOutside",
     [](Folders &f) {
         hostile::makeHardLink(f.secret, f.base.file(u("t.rar")));
         return f.base.file(u("t.rar"));
     },
     true},
};

struct WriteCase
{
    std::string name;
    Writer writer;
    TargetCase target;
};

std::vector<WriteCase> writeCases()
{
    std::vector<WriteCase> cases;
    for (const Writer &writer : Writers) {
        for (const TargetCase &target : HostileTargets) {
            if (target.onlyInPlace && !writer.inPlace)
                continue;
            cases.push_back({std::string(writer.name) + "_" + target.name, writer, target});
        }
    }
    return cases;
}

void PrintTo(const WriteCase &c, std::ostream *os)
{
    *os << c.name;
}

class HostileTarget : public ::testing::TestWithParam<WriteCase>
{};

TEST_P(HostileTarget, IsRefusedAndLeftAsItWas)
{
    Folders folders;
    const QString target = GetParam().target.make(folders);
    const QFileInfo before(target);
    bool written = true;
    EXPECT_TRUE(hostile::returnsPromptly([&] { written = GetParam().writer.write(target, folders); }, target));
    EXPECT_FALSE(written);
    const QFileInfo after(target);
    EXPECT_EQ(after.isSymLink(), before.isSymLink());
    EXPECT_EQ(after.isDir(), before.isDir());
    EXPECT_EQ(folders.outside.read(u("secret")), Secret);
    EXPECT_FALSE(QFile::exists(folders.outside.file(u("new"))));
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileTarget, ::testing::ValuesIn(writeCases()),
                         [](const auto &info) { return info.param.name; });

TEST(Writing, ReplacedFileKeepsItsReadAndWriteBitsButNoExecuteBit)
{
    TempFolder dir;
    const QString path = dir.write(u("a.rar"), "old");
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeGroup |
                                                QFile::ExeOther));
    ASSERT_TRUE(writeBytes(path, Ours).ok);
    EXPECT_EQ(dir.read(u("a.rar")), Ours);
    EXPECT_EQ(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
              QFile::ReadOwner | QFile::WriteOwner);
}

TEST(Writing, NewFileHasNoExecuteBitAndNoTemporaryFileStays)
{
    TempFolder dir;
    ASSERT_TRUE(copyFile(dir.write(u("s"), Ours), dir.file(u("t")), {dir.path()}).ok);
    EXPECT_EQ(dir.read(u("t")), Ours);
    const QFile::Permissions execute = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(dir.file(u("t"))) & execute, QFile::Permissions());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{u("s"), u("t")}));
}

TEST(Writing, CopyRefusesASourceLinkedOutOfItsBase)
{
    Folders folders;
    hostile::makeLink(folders.secret, folders.base.file(u("s.rar")));
    EXPECT_FALSE(copyFile(folders.base.file(u("s.rar")), folders.base.file(u("t.rar")), {folders.base.path()}).ok);
    EXPECT_FALSE(QFile::exists(folders.base.file(u("t.rar"))));
}

TEST(Writing, CopyRefusesASourcePastItsLimitAndKeepsTheOldTarget)
{
    TempFolder dir;
    dir.write(u("t.rar"), "old");
    EXPECT_FALSE(copyFile(dir.write(u("s.rar"), Ours), dir.file(u("t.rar")), {dir.path(), 3}).ok);
    EXPECT_EQ(dir.read(u("t.rar")), QByteArray("old"));
}

// What kind of reason each refusal gives, for the Chinese text a person reads.
struct KindCase
{
    const char *name;
    std::function<QString(Folders &)> make;
    ErrorKind kind;
    qint64 limit = TextFileLimit;
};

void PrintTo(const KindCase &c, std::ostream *os)
{
    *os << c.name;
}

class ReadRefusalKind : public ::testing::TestWithParam<KindCase>
{};

TEST_P(ReadRefusalKind, NamesWhatStandsThere)
{
    Folders folders;
    const QString path = GetParam().make(folders);
    const BytesRead read = readBytes(path, {folders.base.path(), GetParam().limit});
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.kind, GetParam().kind) << read.error.toStdString();
    EXPECT_FALSE(read.error.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadRefusalKind,
    ::testing::Values(KindCase{"missing", [](Folders &f) { return f.base.file(u("a.rar")); }, ErrorKind::NotFound},
                      KindCase{"folder", [](Folders &f) { return f.base.makeDir(u("a.rar")); }, ErrorKind::Folder},
                      KindCase{"fifo",
                               [](Folders &f) {
                                   hostile::makeFifo(f.base.file(u("a.rar")));
                                   return f.base.file(u("a.rar"));
                               },
                               ErrorKind::NotRegularFile},
                      KindCase{"linkLeadingOut",
                               [](Folders &f) {
                                   hostile::makeLink(f.secret, f.base.file(u("a.rar")));
                                   return f.base.file(u("a.rar"));
                               },
                               ErrorKind::LinkRefused},
                      KindCase{"pastTheLimit", [](Folders &f) { return f.base.write(u("a.rar"), Ours); },
                               ErrorKind::TooLarge, Ours.size() - 1}),
    CaseName());

class WriteRefusalKind : public ::testing::TestWithParam<KindCase>
{};

TEST_P(WriteRefusalKind, NamesWhatStandsThere)
{
    Folders folders;
    const QString path = GetParam().make(folders);
    for (const FileWritten &written :
         {writeBytes(path, Ours), copyFile(folders.base.write(u("s.rar"), Ours), path, {})}) {
        EXPECT_FALSE(written.ok);
        EXPECT_EQ(written.kind, GetParam().kind) << written.error.toStdString();
    }
    const WriteResult appended = appendLine(path, u("ours"));
    EXPECT_FALSE(appended.ok);
    EXPECT_EQ(appended.kind, GetParam().kind) << appended.error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WriteRefusalKind,
    ::testing::Values(KindCase{"folder", [](Folders &f) { return f.base.makeDir(u("t.rar")); }, ErrorKind::Folder},
                      KindCase{"fifo",
                               [](Folders &f) {
                                   hostile::makeFifo(f.base.file(u("t.rar")));
                                   return f.base.file(u("t.rar"));
                               },
                               ErrorKind::NotRegularFile},
                      KindCase{"link",
                               [](Folders &f) {
                                   hostile::makeLink(f.secret, f.base.file(u("t.rar")));
                                   return f.base.file(u("t.rar"));
                               },
                               ErrorKind::LinkRefused},
                      KindCase{"missingFolder", [](Folders &f) { return f.base.file(u("no/t.rar")); },
                               ErrorKind::NotFound}),
    CaseName());

void PrintTo(const Writer &w, std::ostream *os)
{
    *os << w.name;
}

// The replacing writers; each must leave the old file whole when it fails.
const Writer Replacers[] = {Writers[0], Writers[1], Writers[3]};

class FolderTakingNoFiles : public ::testing::TestWithParam<Writer>
{};

// Where no temporary file can be made the file must not be rewritten in
// place: a short write there loses the old content.
TEST_P(FolderTakingNoFiles, LeavesTheOldFileUntouchedAndSaysWhy)
{
    Folders folders;
    // The copy's source is made while the folder still takes files.
    folders.base.write(u("source.rar"), Ours);
    const QString target = folders.base.write(u("t.rar"), "old content");
    if (!hostile::makeFolderTakeNoFiles(folders.base.path()))
        GTEST_SKIP() << "no folder here can refuse new files";
    const bool written = GetParam().write(target, folders);
    hostile::makeFolderTakeFiles(folders.base.path());
    EXPECT_FALSE(written);
    EXPECT_EQ(folders.base.read(u("t.rar")), QByteArray("old content"));
}

INSTANTIATE_TEST_SUITE_P(Cases, FolderTakingNoFiles, ::testing::ValuesIn(Replacers),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(FolderTakingNoFiles, TellsNoPermission)
{
    TempFolder dir;
    const QString target = dir.write(u("t.rar"), "old");
    if (!hostile::makeFolderTakeNoFiles(dir.path()))
        GTEST_SKIP() << "no folder here can refuse new files";
    const FileWritten written = writeBytes(target, Ours);
    hostile::makeFolderTakeFiles(dir.path());
    EXPECT_FALSE(written.ok);
    EXPECT_EQ(written.kind, ErrorKind::NoPermission) << written.error.toStdString();
}

// A real full disk: a small tmpfs with a 40 KB file on it, filled up by
// inodes or by bytes before the file is written again.
struct FullDiskCase
{
    const char *name;
    bool byInodes;
    qint64 newSize;
};

void PrintTo(const FullDiskCase &c, std::ostream *os)
{
    *os << c.name;
}

class FullDisk : public ::testing::TestWithParam<FullDiskCase>
{};

TEST_P(FullDisk, KeepsTheOldFileWholeAndSaysTheDiskIsFull)
{
    SmallDisk disk(256 * 1024, 64);
    if (!disk.isMounted())
        GTEST_SKIP() << "cannot mount a small tmpfs here (not root?)";
    const QByteArray old(40 * 1024, 'o');
    {
        QFile file(disk.file(u("fjnr.rar")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(old), old.size());
    }
    ASSERT_TRUE(GetParam().byInodes ? disk.useEveryInode() : disk.useEverySpace());
    const FileWritten written = writeBytes(disk.file(u("fjnr.rar")), QByteArray(GetParam().newSize, 'n'));
    EXPECT_FALSE(written.ok);
    EXPECT_EQ(written.kind, ErrorKind::DiskFull) << written.error.toStdString();
    QFile file(disk.file(u("fjnr.rar")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), old);
    const QStringList left = QDir(disk.path()).entryList(QDir::Files | QDir::Hidden);
    for (const QString &name : left)
        EXPECT_FALSE(name.startsWith(QLatin1Char('.'))) << "temporary file left: " << name.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, FullDisk,
                         ::testing::Values(FullDiskCase{"noFreeInode", true, 41 * 1024},
                                           FullDiskCase{"noFreeByte", false, 41 * 1024}),
                         CaseName());

// A score history on a tmpfs of two pages, the second taken by another file:
// the line fits in part, in one byte or not at all. Half a score kept would
// count as one more attempt and run into the next hand-in's line.
struct FullAppendCase
{
    const char *name;
    QByteArray history;
    QString line;
};

void PrintTo(const FullAppendCase &c, std::ostream *os)
{
    *os << c.name;
}

// Score lines ending with CR LF, the first one padded to reach the size.
QByteArray scoreHistory(qsizetype size)
{
    const QByteArray line("9.75\r\n");
    QByteArray bytes(size % line.size(), '8');
    bytes += line.repeated(size / line.size());
    return bytes;
}

class FullDiskAppend : public ::testing::TestWithParam<FullAppendCase>
{};

TEST_P(FullDiskAppend, SaysTheDiskIsFullAndLeavesTheFileAsItWas)
{
    SmallDisk disk(8 * 1024, 64);
    if (!disk.isMounted())
        GTEST_SKIP() << "cannot mount a small tmpfs here (not root?)";
    const QString path = disk.file(u("2880.rar"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(GetParam().history), GetParam().history.size());
    }
    ASSERT_TRUE(disk.useEverySpace());
    const WriteResult appended = appendLine(path, GetParam().line);
    EXPECT_FALSE(appended.ok);
    EXPECT_EQ(appended.kind, ErrorKind::DiskFull) << appended.error.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray history = GetParam().history;
    const QByteArray after = file.readAll();
    EXPECT_EQ(after.size(), history.size())
        << "left behind: \"" << after.mid(history.size(), 16).toPercentEncoding().toStdString() << '"';
    EXPECT_TRUE(after.left(history.size()) == history) << "the history itself changed";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FullDiskAppend,
    ::testing::Values(FullAppendCase{"twoBytesLeft", scoreHistory(4094), u("12.75")},
                      FullAppendCase{"oneByteLeft", scoreHistory(4095), u("12.75")},
                      FullAppendCase{"pageFull", scoreHistory(4096), u("12.75")},
                      // The line end put before the line is part of the append.
                      FullAppendCase{"oneByteLeftAfterUnendedLine", scoreHistory(4093) + "85", u("9.75")},
                      FullAppendCase{"lineLongerThanTheDisk", scoreHistory(6), QString(8192, QLatin1Char('9'))}),
    CaseName());

// How many descriptors of this process have `path` open.
int openedHere(const QString &path)
{
    const QString file = QFileInfo(path).canonicalFilePath();
    int count = 0;
    for (const QFileInfo &fd : QDir(u("/proc/self/fd")).entryInfoList(QDir::AllEntries | QDir::System)) {
        if (fd.symLinkTarget() == file)
            ++count;
    }
    return count;
}

// Another program's append, as appendLine() makes one: the file held locked
// from before its size is looked at until its line is in.
class OtherAppend
{
public:
    explicit OtherAppend(const QString &path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CLOEXEC))
    {
        EXPECT_GE(m_fd, 0) << path.toStdString();
        EXPECT_EQ(::flock(m_fd, LOCK_EX), 0);
    }
    ~OtherAppend() { finish(); }
    OtherAppend(const OtherAppend &) = delete;
    OtherAppend &operator=(const OtherAppend &) = delete;

    bool write(const QByteArray &line) { return ::write(m_fd, line.constData(), size_t(line.size())) == line.size(); }
    void finish()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd;
};

// Two appends to the same history at once, the second one finding the disk
// full: it waits until the first is done and cuts back to the size it found
// then, so the first one's line, reported kept, stays.
TEST(AppendsAtOnce, TheOneThatFailsKeepsTheOthersLine)
{
    SmallDisk disk(8 * 1024, 64);
    if (!disk.isMounted())
        GTEST_SKIP() << "cannot mount a small tmpfs here (not root?)";
    const QString path = disk.file(u("2880.rar"));
    // The other line fills the file's page; the second needs a page more.
    const QByteArray history = scoreHistory(4092);
    const QByteArray otherLine("85\r\n");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(history), history.size());
    }
    OtherAppend other(path);
    WriteResult appended;
    std::atomic<bool> done = false;
    std::thread second([&] {
        appended = appendLine(path, u("12.75"), std::chrono::minutes(5));
        done = true;
    });
    // The second append has the file open before the other one writes.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (openedHere(path) < 2 && !done && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    EXPECT_TRUE(done || openedHere(path) == 2) << "the second append never opened the file";
    EXPECT_TRUE(other.write(otherLine));
    EXPECT_TRUE(disk.useEverySpace());
    EXPECT_FALSE(done) << "the second append went ahead while the other one held the file";
    other.finish();
    second.join();
    EXPECT_FALSE(appended.ok);
    EXPECT_EQ(appended.kind, ErrorKind::DiskFull) << appended.error.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray after = file.readAll();
    EXPECT_EQ(after.size(), history.size() + otherLine.size());
    EXPECT_TRUE(after == history + otherLine)
        << "ends with \"" << after.right(16).toPercentEncoding().toStdString() << '"';
}

// While an append waits for the file, its name is given to another file: the
// opened one moved away and a second name of a file elsewhere put in its
// place. The line goes to neither.
TEST(AppendsAtOnce, ANameGivenToAnotherFileWhileWaitingIsRefused)
{
    TempFolder dir;
    const QString path = dir.write(u("2880.rar"), "85\r\n");
    const QString elsewhere = dir.write(u("elsewhere.txt"), "mine\n");
    OtherAppend other(path);
    WriteResult appended;
    std::atomic<bool> done = false;
    std::thread waiting([&] {
        appended = appendLine(path, u("12.75"), std::chrono::minutes(5));
        done = true;
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (openedHere(path) < 2 && !done && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    EXPECT_FALSE(done) << "the append went ahead while the other one held the file";
    ASSERT_TRUE(QFile::rename(path, dir.file(u("moved.rar"))));
    ASSERT_EQ(::link(QFile::encodeName(elsewhere).constData(), QFile::encodeName(path).constData()), 0);
    // Before, the line went to the moved file, which is no longer the history.
    other.finish();
    waiting.join();
    EXPECT_FALSE(appended.ok);
    EXPECT_EQ(appended.kind, ErrorKind::LinkRefused) << appended.error.toStdString();
    EXPECT_EQ(dir.read(u("moved.rar")), QByteArray("85\r\n"));
    EXPECT_EQ(dir.read(u("elsewhere.txt")), QByteArray("mine\n"));
}

// A program that keeps the file locked does not stop an append for good:
// it gives up after its wait and leaves the file as it was.
TEST(AppendsAtOnce, AFileLockedPastTheWaitIsToldInUse)
{
    TempFolder dir;
    const QString path = dir.write(u("2880.rar"), "85\r\n");
    OtherAppend other(path);
    const WriteResult appended = appendLine(path, u("12.75"), std::chrono::milliseconds(0));
    EXPECT_FALSE(appended.ok);
    EXPECT_EQ(appended.kind, ErrorKind::InUse) << appended.error.toStdString();
    other.finish();
    EXPECT_EQ(dir.read(u("2880.rar")), QByteArray("85\r\n"));
    EXPECT_TRUE(appendLine(path, u("12.75"), std::chrono::milliseconds(0)).ok) << "once the lock is gone";
    EXPECT_EQ(dir.read(u("2880.rar")), QByteArray("85\r\n12.75\r\n"));
}

} // namespace
