/*
 * Checks that AnswerFolderGuard refuses empty, relative, shallow and system paths, the home, the
 * user, program and data folders, any ancestor of these, and links, while allowing new or existing
 * folders elsewhere, inside the home, inside Documents or inside the program folder. GuardFixture
 * builds one temporary tree and a ProtectedFolders over it, so each test gets a fresh guard
 * through guard(). The check cases decide by path alone. The prepare and remove cases share one
 * table, because an empty or marked folder is the only kind either may touch. A refused call must
 * leave every file as it was.
 */
#include "exampad/shared/AnswerFolderGuard.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace exampad;

namespace {
// Lists hidden and system entries too, sorted by name and without "." and "..", so two listings
// are equal only when the folder holds exactly the same names.
QStringList listing(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// A home, a program folder with its data and state folders, and free room,
// all inside one temporary folder.
class GuardFixture : public ::testing::Test
{
protected:
    // The data and home folders hold real content so that a guard which wrongly emptied them would
    // make a later content check fail.
    GuardFixture()
    {
        m_root.makeDir(u("home/Documents"));
        m_root.makeDir(u("prog/exdata/W01"));
        m_root.makeDir(u("prog/ksdata"));
        m_root.makeDir(u("work"));
        m_root.write(u("home/notes.txt"), "mine");
        m_root.write(u("prog/exdata/288880.rar"), "data");
    }

    ProtectedFolders folders() const
    {
        ProtectedFolders f;
        f.home = m_root.file(u("home"));
        f.userFolders = {m_root.file(u("home/Documents"))};
        f.programFolder = m_root.file(u("prog"));
        // The data folder is given with a trailing slash, yet the dataFolder case passes
        // "prog/exdata" without one, so the guard has to treat both spellings as the same folder.
        f.dataFolders = {m_root.file(u("prog/exdata/")), m_root.file(u("prog/ksdata"))};
        return f;
    }
    AnswerFolderGuard guard() const { return AnswerFolderGuard(folders()); }
    QString at(const char *relative) const { return m_root.file(u(relative)); }

    TempFolder m_root;
};

struct CheckCase
{
    std::string name;
    // Relative to the fixture's root unless it starts with '/' or is empty.
    const char *path;
    // True uses `path` as written, even when empty or blank. False joins it to the fixture root,
    // so an empty `path` names the root itself, which is the parent of home.
    bool absoluteAsIs;
    bool allowed;
};

class GuardCheck : public GuardFixture, public ::testing::WithParamInterface<CheckCase>
{};

TEST_P(GuardCheck, DecidesByThePathRules)
{
    const CheckCase &c = GetParam();
    m_root.makeDir(u("work/existing"));
    // Every case gets these links. work/link is itself a link and must be refused. rootLink lets
    // "work/rootLink/home" reach the real home through a link, and homeLink leads into the home.
    ASSERT_TRUE(QFile::link(at("work/existing"), at("work/link")));
    ASSERT_TRUE(QFile::link(at("home"), at("work/homeLink")));
    ASSERT_TRUE(QFile::link(m_root.path(), at("work/rootLink")));

    const QString path = c.absoluteAsIs ? u(c.path) : at(c.path);
    const GuardResult result = guard().check(path);
    // The path and the guard's message go into the failure text, so a failing case shows both.
    EXPECT_EQ(result.ok(), c.allowed) << path.toStdString() << ": " << result.message.toStdString();
    if (!c.allowed) {
        EXPECT_EQ(result.status, GuardResult::Refused);
        // Every refusal must carry the same instruction text, which tells the user what to do
        // next, not only that the path was refused.
        EXPECT_TRUE(result.message.contains(u("请在“系统设置”中选择一个新的或空的文件夹")))
            << "a refusal says what to do next: " << result.message.toStdString();
    }
}

// The paths are resolved before they are compared. "work/../prog/exdata" lands on a data folder,
// and "work/rootLink/home" lands on the home through a link, so both are refused.
// "work/homeLink/Answer" lands inside the home, which is allowed, so it passes.
INSTANTIATE_TEST_SUITE_P(
    Paths, GuardCheck,
    ::testing::Values(
        CheckCase{"empty", "", true, false}, CheckCase{"blanks", "   ", true, false},
        CheckCase{"relative", "Answer", true, false}, CheckCase{"root", "/", true, false},
        CheckCase{"oneLevel", "/Answer", true, false}, CheckCase{"dotsUpToRoot", "/tmp/x/../..", true, false},
        CheckCase{"systemFolder", "/usr", true, false}, CheckCase{"insideSystemTree", "/usr/share/Answer", true, false},
        CheckCase{"varTmp", "/var/tmp", true, false}, CheckCase{"home", "home", false, false},
        CheckCase{"homeWithSlash", "home/", false, false}, CheckCase{"ancestorOfHome", "", false, false},
        CheckCase{"userFolder", "home/Documents", false, false}, CheckCase{"programFolder", "prog", false, false},
        CheckCase{"dataFolder", "prog/exdata", false, false},
        CheckCase{"insideDataFolder", "prog/exdata/W01", false, false},
        CheckCase{"stateFolder", "prog/ksdata", false, false}, CheckCase{"symbolicLink", "work/link", false, false},
        CheckCase{"homeThroughALink", "work/rootLink/home", false, false},
        CheckCase{"dotsIntoData", "work/../prog/exdata", false, false},
        CheckCase{"newFolder", "work/Answer", false, true}, CheckCase{"existingFolder", "work/existing", false, true},
        CheckCase{"belowALinkedHome", "work/homeLink/Answer", false, true},
        CheckCase{"insideHome", "home/Answer", false, true},
        CheckCase{"insideDocuments", "home/Documents/Answer", false, true},
        CheckCase{"insideProgramFolder", "prog/Answer", false, true}),
    CaseName());

// The root of the fixture holds the home: its own path is an ancestor.
TEST_F(GuardFixture, AncestorOfTheDataFolderIsRefused)
{
    // The root holds home, so the root and the root's own parent are both ancestors of protected
    // folders.
    EXPECT_FALSE(guard().check(m_root.path()).ok());
    EXPECT_FALSE(guard().check(QFileInfo(m_root.path()).path()).ok());
}

TEST_F(GuardFixture, CurrentSetIncludesHomeProgramAndData)
{
    // current() takes its home from QDir::homePath(). A guard built without arguments must refuse
    // that real home.
    const ProtectedFolders current = ProtectedFolders::current();
    EXPECT_EQ(current.home, QDir::homePath());
    EXPECT_FALSE(AnswerFolderGuard().check(QDir::homePath()).ok());
}

// `prepare` is the expected status for prepare(), for remove(), and for whether isEmptyOrMarked()
// holds.
struct PrepareCase
{
    std::string name;
    // Files inside work/Answer before the call; "" for an empty folder,
    // nullptr for no folder at all.
    std::vector<const char *> files;
    bool folderExists;
    bool marked;
    GuardResult::Status prepare;
};

class GuardPrepare : public GuardFixture, public ::testing::WithParamInterface<PrepareCase>
{
protected:
    // Files go in before the marker. A missing folder gets nothing, so the "missing" case really
    // has no work/Answer.
    void lay(const PrepareCase &c)
    {
        if (!c.folderExists)
            return;
        m_root.makeDir(u("work/Answer"));
        for (const char *file : c.files)
            m_root.write(u("work/Answer/") + u(file), "student");
        if (c.marked)
            m_root.write(u("work/Answer/.exampad-answer"), "");
    }
};

TEST_P(GuardPrepare, EmptiesOnlyWhatIsOursAndMarksIt)
{
    const PrepareCase &c = GetParam();
    lay(c);
    const QStringList before = listing(at("work/Answer"));

    // On success only the marker may remain. On refusal the listing must equal the one taken
    // before the call.
    const GuardResult result = guard().prepare(at("work/Answer"));
    EXPECT_EQ(result.status, c.prepare) << result.message.toStdString();
    if (result.ok()) {
        EXPECT_EQ(listing(at("work/Answer")), QStringList{u(AnswerFolderMarker)});
    } else {
        EXPECT_EQ(listing(at("work/Answer")), before) << "a refused folder keeps everything";
        EXPECT_FALSE(result.message.isEmpty());
    }
}

TEST_P(GuardPrepare, OnlyAnEmptyOrMarkedFolderMayBeEmptied)
{
    const PrepareCase &c = GetParam();
    lay(c);
    // The missing folder counts as empty here, since its expected status is Ok.
    EXPECT_EQ(isEmptyOrMarked(at("work/Answer")), c.prepare == GuardResult::Ok);
}

TEST_P(GuardPrepare, RemoveFollowsTheMarkerRule)
{
    const PrepareCase &c = GetParam();
    lay(c);
    const GuardResult result = guard().remove(at("work/Answer"));
    EXPECT_EQ(result.status, c.prepare);
    // The folder may survive only if it existed and removal was refused. A missing folder is an Ok
    // remove.
    EXPECT_EQ(QFileInfo::exists(at("work/Answer")), c.folderExists && !result.ok());
}

// A hidden file alone is still someone else's content, so foreignHiddenFile is refused just like a
// visible one.
INSTANTIATE_TEST_SUITE_P(
    Folders, GuardPrepare,
    ::testing::Values(PrepareCase{"missing", {}, false, false, GuardResult::Ok},
                      PrepareCase{"empty", {}, true, false, GuardResult::Ok},
                      PrepareCase{"markedWithWork", {"a.docx", "sub/b.txt", ".hidden"}, true, true, GuardResult::Ok},
                      PrepareCase{"foreignFiles", {"thesis.odt"}, true, false, GuardResult::Refused},
                      PrepareCase{"foreignHiddenFile", {".config"}, true, false, GuardResult::Refused}),
    CaseName());

TEST_F(GuardFixture, ReadOnlyPartsAndLinksOutAreHandled)
{
    m_root.makeDir(u("work/Answer/locked"));
    m_root.write(u("work/Answer/.exampad-answer"), "");
    m_root.write(u("work/Answer/locked/ro.txt"), "x");
    m_root.write(u("outside/keep.txt"), "keep");
    // A read-only file inside a folder without write permission still has to go. prepare must get
    // past both permissions, not stop at them.
    QFile::setPermissions(at("work/Answer/locked/ro.txt"), QFile::ReadOwner);
    QFile::setPermissions(at("work/Answer/locked"), QFile::ReadOwner | QFile::ExeOwner);
    ASSERT_TRUE(QFile::link(at("outside"), at("work/Answer/toOutside")));

    const GuardResult result = guard().prepare(at("work/Answer"));
    ASSERT_TRUE(result.ok()) << result.message.toStdString();
    EXPECT_EQ(listing(at("work/Answer")), QStringList{u(AnswerFolderMarker)});
    // The link toOutside is deleted as an entry, so outside/keep.txt keeps its bytes.
    EXPECT_EQ(m_root.read(u("outside/keep.txt")), QByteArray("keep")) << "a link is removed, never followed";
}

TEST_F(GuardFixture, RefusedPathsTouchNothing)
{
    // A null QString is refused like the protected folders, not treated as the current folder.
    for (const QString &path : {m_root.file(u("home")), m_root.file(u("prog/exdata")), QString()}) {
        EXPECT_EQ(guard().remove(path).status, GuardResult::Refused) << path.toStdString();
        EXPECT_EQ(guard().prepare(path).status, GuardResult::Refused) << path.toStdString();
    }
    EXPECT_EQ(m_root.read(u("home/notes.txt")), QByteArray("mine"));
    EXPECT_EQ(m_root.read(u("prog/exdata/288880.rar")), QByteArray("data"));
}

TEST_F(GuardFixture, SymbolicLinkToAFolderIsNeitherFollowedNorRemoved)
{
    m_root.write(u("work/real/file.txt"), "x");
    // work/Answer is a link to a real folder. Both calls refuse it, the link stays, and the file
    // behind it is untouched.
    ASSERT_TRUE(QFile::link(at("work/real"), at("work/Answer")));
    EXPECT_EQ(guard().prepare(at("work/Answer")).status, GuardResult::Refused);
    EXPECT_EQ(guard().remove(at("work/Answer")).status, GuardResult::Refused);
    EXPECT_TRUE(QFileInfo(at("work/Answer")).isSymLink());
    EXPECT_EQ(m_root.read(u("work/real/file.txt")), QByteArray("x"));
}

TEST_F(GuardFixture, AFileInPlaceOfTheFolderIsKept)
{
    // A plain file at the folder's path is refused and kept with its bytes.
    m_root.write(u("work/Answer"), "a file");
    EXPECT_EQ(guard().prepare(at("work/Answer")).status, GuardResult::Refused);
    EXPECT_EQ(m_root.read(u("work/Answer")), QByteArray("a file"));
}

TEST_F(GuardFixture, MissingParentIsAFailureNotARefusal)
{
    // A missing parent is a failure, not a refusal, and prepare creates no missing level on the
    // way.
    const GuardResult result = guard().prepare(at("work/missing/Answer"));
    EXPECT_EQ(result.status, GuardResult::Failed);
    EXPECT_FALSE(QFileInfo::exists(at("work/missing")));
}

} // namespace
