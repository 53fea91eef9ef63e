/*
 * Checks the path helpers against a real temporary folder. The join() cases touch no disk. The
 * Resolve, Contain and Inside tables all inherit the Layout fixture, so each expected answer
 * depends on the tree and links it builds. Those tables check case-insensitive lookup, which data
 * paths containedJoin() accepts, and whether isInside() and ContainedFolder::holds() give the same
 * answer for the same program-built paths.
 */
#include "platform/paths/DataPath.h"
#include "platform/text/TextFile.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace platform::paths;

namespace {
// On failure, ASSERT_TRUE returns only from this helper, so SetUp carries on and the cases that
// depend on the missing link fail later, with the link's path in the message.
void link(const QString &target, const QString &linkPath)
{
    ASSERT_TRUE(QFile::link(target, linkPath)) << linkPath.toStdString();
}
} // namespace

// One join() case: a base and a data path go in and an exact spelling comes out; nothing on disk
// is consulted.
struct ConvertCase
{
    const char *name;
    const char *base;
    const char *data;
    const char *expected;
};

class Convert : public ::testing::TestWithParam<ConvertCase>
{};

TEST_P(Convert, Joins)
{
    EXPECT_EQ(join(u(GetParam().base), u(GetParam().data)), u(GetParam().expected));
}

// Together these show that separators are reduced to a single '/' at the seam, inside the data
// path and at its end. A data path made only of separators reduces to the base, so "/b" with "\\"
// gives "/b". A trailing run such as "a\\\\" keeps exactly one '/' so the result still names a
// folder.
INSTANTIATE_TEST_SUITE_P(Cases, Convert,
                         ::testing::Values(ConvertCase{"backslashes", "/b", "a\\b.txt", "/b/a/b.txt"},
                                           ConvertCase{"forwardSlashesKept", "/b", "a/b.txt", "/b/a/b.txt"},
                                           ConvertCase{"baseTrailingSeparator", "/b/", "a", "/b/a"},
                                           ConvertCase{"leadingSeparatorNotDoubled", "/b", "\\a", "/b/a"},
                                           ConvertCase{"innerRunCollapsed", "/b", "a\\\\b", "/b/a/b"},
                                           ConvertCase{"trailingSeparatorStillAFolder", "/b", "a\\\\", "/b/a/"},
                                           ConvertCase{"emptyIsBase", "/b/", "", "/b"},
                                           ConvertCase{"onlySeparatorsIsBase", "/b", "\\", "/b"},
                                           ConvertCase{"rootBase", "/", "a\\b", "/a/b"},
                                           ConvertCase{"emptyBaseStaysRelative", "", "a\\b", "a/b"}),
                         CaseName());

TEST(DataPath, TrailByte5CIsNotASeparator)
{
    // 目录\俓.txt: 俓 is 82 5C, its second byte a backslash read byte by byte.
    const QByteArray bytes = QByteArray::fromHex("C4BFC2BC") + "\\" + QByteArray::fromHex("825C") + ".txt";
    // Decoding happens before any separator handling, and the ASSERT proves the trail byte became
    // part of U+4FD3. fromData() therefore never sees a lone backslash there.
    const QString data = platform::text::decode(bytes);
    ASSERT_TRUE(data.contains(QChar(0x4FD3)));

    // Only the real backslash between the two names becomes '/'; the character containing the
    // trail byte is kept whole.
    EXPECT_EQ(fromData(data), u("目录/俓.txt"));
    EXPECT_EQ(join(u("/b"), data), u("/b/目录/俓.txt"));
}

// base/ with names in several cases, outside/ and base2/ beside it, links
// from inside the base to all three, and via/ linking to the base.
class Layout : public ::testing::Test
{
protected:
    // Several names exist in two case spellings so the Resolve cases can tell an exact hit from a
    // case-insensitive one. exact.txt and EXACT.txt both exist, Dup/ holds a.TXT and A.txt, and
    // Mixed/ and mixed/ are separate folders with different files.
    void SetUp() override
    {
        dir.write(u("base/sub/file.txt"), "x");
        dir.write(u("base/Index.htm"), "x");
        dir.write(u("base/Pages/INDEX.HTM"), "x");
        dir.write(u("base/exact.txt"), "x");
        dir.write(u("base/EXACT.txt"), "x");
        dir.write(u("base/Dup/a.TXT"), "x");
        dir.write(u("base/Dup/A.txt"), "x");
        dir.write(u("base/Mixed/other.htm"), "x");
        dir.write(u("base/mixed/Page.htm"), "x");
        dir.write(u("outside/secret.txt"), "x");
        dir.makeDir(u("base2"));
        link(dir.file(u("outside")), dir.file(u("base/out")));
        link(dir.file(u("outside/secret.txt")), dir.file(u("base/outfile")));
        // The relative target is resolved against base/, so "inside" leads to base/sub and stays
        // within the base.
        link(u("sub"), dir.file(u("base/inside")));
        // base2 begins with the characters "base", so comparing whole components is needed to
        // refuse it; both SharingPrefix cases depend on this link.
        link(dir.file(u("base2")), dir.file(u("base/twin")));
        // base/none is never created, so this link leads nowhere, both as the last component and
        // in the middle of a path.
        link(dir.file(u("base/none")), dir.file(u("base/dangling")));
        // via lies beside base, not in it; it lets tests spell the base itself through a link.
        link(dir.file(u("base")), dir.file(u("via")));
    }

    QString base() const { return dir.file(u("base")); }

    // A fresh folder for every test, so the files and links above are rebuilt each time and no
    // case sees another's changes.
    TempFolder dir;
};

struct ResolveCase
{
    const char *name;
    const char *data;
    // Appended to base() as written, so it is either empty or begins with '/'.
    const char *expected; // below base
};

class Resolve : public Layout, public ::testing::WithParamInterface<ResolveCase>
{};

TEST_P(Resolve, FindsOnDisk)
{
    EXPECT_EQ(resolveCaseInsensitive(base(), u(GetParam().data)), base() + u(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, Resolve,
                         ::testing::Values(ResolveCase{"capitalisedFile", "index.htm", "/Index.htm"},
                                           ResolveCase{"folderAndFile", "pages\\index.htm", "/Pages/INDEX.HTM"},
                                           ResolveCase{"folderWithTrailingSeparator", "PAGES\\", "/Pages/"},
                                           ResolveCase{"exactPreferred", "exact.txt", "/exact.txt"},
                                           ResolveCase{"exactFolderBeforeOtherCase", "mixed\\page.htm",
                                                       "/mixed/Page.htm"},
                                           ResolveCase{"exactFolderThenMatch", "sub\\FILE.TXT", "/sub/file.txt"},
                                           ResolveCase{"severalTakeFirstSorted", "dup\\a.txt", "/Dup/A.txt"},
                                           ResolveCase{"missingFileUnchanged", "pages\\none.htm", "/pages/none.htm"},
                                           ResolveCase{"missingFolderUnchanged", "nope\\index.htm", "/nope/index.htm"},
                                           ResolveCase{"emptyIsBase", "", ""}),
                         CaseName());

struct ContainCase
{
    const char *name;
    const char *data;
    bool accepted;
};

class Contain : public Layout, public ::testing::WithParamInterface<ContainCase>
{};

TEST_P(Contain, JoinsOnlyInsideBase)
{
    const QString data = u(GetParam().data);
    // An accepted path must equal the plain join(), so containedJoin() only accepts or refuses and
    // never respells.
    const std::optional<QString> joined = containedJoin(base(), data);
    ASSERT_EQ(joined.has_value(), GetParam().accepted);
    if (joined) {
        EXPECT_EQ(*joined, join(base(), data));
    }
}

// notYetExisting is accepted because only existing components are followed. In dotsInsideNames,
// ".." counts only as a whole component. In linkOutMiddleNewFile, new.txt does not exist, yet the
// existing link out/ before it is enough to refuse. driveRelative "c:x" is refused though it holds
// no separator.
INSTANTIATE_TEST_SUITE_P(
    Cases, Contain,
    ::testing::Values(
        ContainCase{"emptyIsBase", "", true}, ContainCase{"fileInFolder", "sub\\file.txt", true},
        ContainCase{"notYetExisting", "sub\\new\\x.txt", true}, ContainCase{"dotsInsideNames", "..sub\\x..txt", true},
        ContainCase{"linkToFolderInside", "inside\\file.txt", true}, ContainCase{"parentsUp", "..\\..\\x", false},
        ContainCase{"parentInMiddle", "a\\..\\b", false}, ContainCase{"parentAtEnd", "sub\\..", false},
        ContainCase{"slashAbsolute", "/etc/passwd", false}, ContainCase{"backslashAbsolute", "\\etc\\passwd", false},
        ContainCase{"uncPath", "\\\\server\\share", false}, ContainCase{"driveLetter", "C:\\Answer\\x", false},
        ContainCase{"driveRelative", "c:x", false}, ContainCase{"linkOutLast", "out", false},
        ContainCase{"linkOutMiddle", "out\\secret.txt", false},
        ContainCase{"linkOutMiddleNewFile", "out\\new.txt", false}, ContainCase{"fileLinkOut", "outfile", false},
        ContainCase{"linkToSiblingSharingPrefix", "twin", false}, ContainCase{"dangling", "dangling", false},
        ContainCase{"danglingMiddle", "dangling\\x", false}),
    CaseName());

struct InsideCase
{
    const char *name;
    // Passed through dir.file(), so the empty path names the temporary folder itself, the base's
    // parent.
    const char *path; // below the temporary folder
    bool inside;
};

class Inside : public Layout, public ::testing::WithParamInterface<InsideCase>
{};

TEST_P(Inside, ChecksProgramPaths)
{
    EXPECT_EQ(isInside(base(), dir.file(u(GetParam().path))), GetParam().inside);
}

// The folder resolved once must answer every path as the full check does.
TEST_P(Inside, ContainedFolderAgrees)
{
    const ContainedFolder folder(base());
    EXPECT_EQ(folder.holds(dir.file(u(GetParam().path))), GetParam().inside);
    // The same base spelled with a trailing '/' must give identical answers, because holds()
    // compares against the spelling without trailing separators.
    const ContainedFolder spelledWithSeparator(base() + u("/"));
    EXPECT_EQ(spelledWithSeparator.holds(dir.file(u(GetParam().path))), GetParam().inside);
}

// parentBackIn is refused though it ends inside the base, because any ".." component fails
// whatever it resolves to, while "." is allowed. throughLinkToBase is accepted because via
// resolves to the base. aboveBase is the base's own parent.
INSTANTIATE_TEST_SUITE_P(Cases, Inside,
                         ::testing::Values(InsideCase{"baseItself", "base", true},
                                           InsideCase{"baseWithSeparator", "base/", true},
                                           InsideCase{"fileBelow", "base/sub/file.txt", true},
                                           InsideCase{"notYetExisting", "base/sub/new.txt", true},
                                           InsideCase{"dotComponent", "base/./sub/file.txt", true},
                                           InsideCase{"linkToFolderInside", "base/inside/file.txt", true},
                                           InsideCase{"throughLinkToBase", "via/sub/file.txt", true},
                                           InsideCase{"parentBackIn", "base/sub/../sub/file.txt", false},
                                           InsideCase{"parentOut", "base/../outside/secret.txt", false},
                                           InsideCase{"siblingSharingPrefix", "base2", false},
                                           InsideCase{"outside", "outside/secret.txt", false},
                                           InsideCase{"aboveBase", "", false},
                                           InsideCase{"linkOutMiddle", "base/out/secret.txt", false},
                                           InsideCase{"fileLinkOut", "base/outfile", false},
                                           InsideCase{"linkToSiblingSharingPrefix", "base/twin/x", false},
                                           InsideCase{"dangling", "base/dangling", false}),
                         CaseName());

// Here the base argument is itself a link. Paths spelled through via and through its target base/
// both count as inside. out/ is refused under either spelling, and outside/ is refused whichever
// spelling of the base is used.
TEST_F(Layout, BaseReachedThroughLinkStillWorks)
{
    const QString via = dir.file(u("via"));
    EXPECT_EQ(containedJoin(via, u("sub\\file.txt")), via + u("/sub/file.txt"));
    EXPECT_FALSE(containedJoin(via, u("out\\secret.txt")));
    EXPECT_TRUE(isInside(via, via + u("/sub/file.txt")));
    EXPECT_TRUE(isInside(via, base() + u("/sub/file.txt")));
    EXPECT_FALSE(isInside(via, via + u("/out/secret.txt")));
    EXPECT_FALSE(isInside(via, dir.file(u("outside/secret.txt"))));
    const ContainedFolder throughLink(via);
    EXPECT_TRUE(throughLink.holds(via + u("/sub/file.txt")));
    EXPECT_TRUE(throughLink.holds(base() + u("/sub/file.txt")));
    EXPECT_FALSE(throughLink.holds(via + u("/out/secret.txt")));
    EXPECT_FALSE(throughLink.holds(dir.file(u("outside/secret.txt"))));
}

TEST_F(Layout, RelativePathIsNotInside)
{
    // Both checks refuse a relative path, which isInside() does not accept as a program-built
    // path.
    EXPECT_FALSE(isInside(base(), u("sub/file.txt")));
    EXPECT_FALSE(ContainedFolder(base()).holds(u("sub/file.txt")));
}
