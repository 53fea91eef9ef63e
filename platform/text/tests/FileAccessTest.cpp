#include "platform/text/FileAccess.h"
#include "platform/text/TextFile.h"
#include "testing/HostileFiles.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <functional>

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
};

const Writer Writers[] = {
    {"writeBytes", [](const QString &path, Folders &) { return writeBytes(path, Ours).ok; }},
    {"writeLines", [](const QString &path, Folders &) { return writeLines(path, {u("ours")}).ok; }},
    {"appendLine", [](const QString &path, Folders &) { return appendLine(path, u("ours")).ok; }},
    {"copyFile", [](const QString &path,
                    Folders &f) { return copyFile(f.base.write(u("source.rar"), Ours), path, {f.base.path()}).ok; }},
};

struct TargetCase
{
    const char *name;
    // Lays out what stands at the target; returns the target's path.
    std::function<QString(Folders &)> make;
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
        for (const TargetCase &target : HostileTargets)
            cases.push_back({std::string(writer.name) + "_" + target.name, writer, target});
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

} // namespace
