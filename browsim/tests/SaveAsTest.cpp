/*
 * Tests the save-as helpers: building names, choosing a SaveTarget from a filter index, the filter
 * text, reading a picture prefix file, and savePage writing each of the four save types. Golden
 * files under GOLDEN_DIR hold the source page and the expected complete-page and text outputs. For
 * each test, the SavePage fixture copies the source to pages/news.htm and makes an empty answer
 * folder in a fresh temporary folder. The writing tests check both the returned status and the
 * disk afterwards: a refused or failed save must leave sources, link targets and folders as they
 * were.
 */
#include "browsim/SaveAs.h"
#include "platform/text/TextFile.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace browsim;

namespace {
// Reads a golden file whole. If it cannot be opened, a test failure is recorded and whatever
// readAll gives is returned, so the comparison that uses it fails as well.
QByteArray golden(const char *name)
{
    QFile file(u(GOLDEN_DIR) + QLatin1Char('/') + u(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// ---- names ----

struct ExtensionCase
{
    std::string name;
    const char *saveName;
    const char *extension;
    const char *result;
};

class EnsureExtension : public ::testing::TestWithParam<ExtensionCase>
{};
} // namespace

// The comparison ignores case, so "X.TXT" already has ".txt". A name shorter than the extension,
// such as "ab", simply gets it appended.
TEST_P(EnsureExtension, LooksAtTheLastFourCharacters)
{
    const ExtensionCase &c = GetParam();
    EXPECT_EQ(ensureExtension(u(c.saveName), u(c.extension)), u(c.result));
}

// For "/a/a.html" the last four characters are "html", not ".htm", so ".htm" is appended, giving
// "/a/a.html.htm".
INSTANTIATE_TEST_SUITE_P(Names, EnsureExtension,
                         ::testing::Values(ExtensionCase{"none", "/a/News", ".htm", "/a/News.htm"},
                                           ExtensionCase{"html", "/a/a.html", ".htm", "/a/a.html.htm"},
                                           ExtensionCase{"capitals", "/a/X.TXT", ".txt", "/a/X.TXT"},
                                           ExtensionCase{"capitalHtm", "/a/B.HTM", ".htm", "/a/B.HTM"},
                                           ExtensionCase{"otherType", "/a/n.htm", ".txt", "/a/n.htm.txt"},
                                           ExtensionCase{"short", "ab", ".mht", "ab.mht"}),
                         CaseName());

namespace {
struct FolderCase
{
    std::string name;
    const char *page;
    const char *folder;
};

class PictureFolder : public ::testing::TestWithParam<FolderCase>
{};
} // namespace

TEST_P(PictureFolder, IsTheLowerCasedNameWithoutHtm)
{
    const FolderCase &c = GetParam();
    // The page name is lowercased, ".htm" is taken off, and "_files" is appended beside it.
    EXPECT_EQ(pictureFolderFor(u(c.page)), u(c.folder));
}

// The expected "al_files" matches removing every ".htm" from "a.html.htm", not only the last one.
// A name with no '/' gives an empty folder.
INSTANTIATE_TEST_SUITE_P(Names, PictureFolder,
                         ::testing::Values(FolderCase{"plain", "/ans/News.htm", "/ans/news_files"},
                                           FolderCase{"capitals", "/Ans/XinWen.HTM", "/Ans/xinwen_files"},
                                           FolderCase{"html", "/ans/a.html.htm", "/ans/al_files"},
                                           FolderCase{"chinese", "/ans/新闻.htm", "/ans/新闻_files"},
                                           FolderCase{"noSeparator", "News.htm", ""}),
                         CaseName());

TEST(SaveTarget, FollowsTheFilterIndex)
{
    // Filter indexes run from 1 to 4; 0 and 5 give no target.
    EXPECT_FALSE(saveTargetFor(u("/a/n"), 0));
    EXPECT_FALSE(saveTargetFor(u("/a/n"), 5));

    // A complete page gets a ".htm" file plus a lowercased "_files" folder; the archive and
    // HTML-only types get no folder.
    const std::optional<SaveTarget> complete = saveTargetFor(u("/a/News"), 1);
    ASSERT_TRUE(complete);
    EXPECT_EQ(complete->type, SaveType::CompletePage);
    EXPECT_EQ(complete->file, u("/a/News.htm"));
    EXPECT_EQ(complete->folder, u("/a/news_files"));

    const std::optional<SaveTarget> archive = saveTargetFor(u("/a/News"), 2);
    ASSERT_TRUE(archive);
    EXPECT_EQ(archive->type, SaveType::WebArchive);
    EXPECT_EQ(archive->file, u("/a/News.mht"));
    EXPECT_TRUE(archive->folder.isEmpty());

    const std::optional<SaveTarget> html = saveTargetFor(u("/a/News.htm"), 3);
    ASSERT_TRUE(html);
    EXPECT_EQ(html->type, SaveType::HtmlOnly);
    EXPECT_EQ(html->file, u("/a/News.htm"));
    EXPECT_TRUE(html->folder.isEmpty());

    const std::optional<SaveTarget> text = saveTargetFor(u("/a/News.htm"), 4);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->type, SaveType::Text);
    // The text type appends ".txt" even after ".htm", because the last four characters are checked
    // against ".txt".
    EXPECT_EQ(text->file, u("/a/News.htm.txt"));
}

TEST(SaveFilter, NamesTheFourTypes)
{
    // The filter is label and pattern pairs joined by '|', four pairs in the same order as the
    // indexes saveTargetFor accepts.
    EXPECT_EQ(saveFilter(),
              u("网页，全部(*.htm;*.html)|*.htm|Web档案，单一文件(*.mht)|*.mht|网页，仅 HTML (*.htm;*.html)|"
                "*.htm|文本文件(*.txt)|*.txt"));
}

TEST(PicturePrefix, IsLineOneAsRead)
{
    TempFolder dir;
    // A missing file and an empty file both give an empty prefix.
    EXPECT_EQ(readPicturePrefix(dir.path()), QString());
    dir.write(u("iepath.txt"), "");
    EXPECT_EQ(readPicturePrefix(dir.path()), QString());
    dir.write(u("iepath.txt"), platform::text::encode(u(" 图片/ \r\nsecond\r\n")));
    // The first line comes back with its surrounding spaces kept; the CRLF and the following lines
    // are dropped.
    EXPECT_EQ(readPicturePrefix(dir.path()), u(" 图片/ "));
}

// ---- writing ----

namespace {
class SavePage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_source = m_dir.write(u("pages/news.htm"), golden("page.htm"));
        m_dir.makeDir(u("answer"));
    }

    // The target is resolved under the temporary folder. If no target is produced, the test fails
    // and a default SaveOutcome is returned without calling savePage.
    SaveOutcome save(const char *name, int index, const QString &prefix = u("img/"))
    {
        const std::optional<SaveTarget> target = saveTargetFor(m_dir.file(u(name)), index);
        EXPECT_TRUE(target);
        return target ? savePage(m_source, *target, prefix) : SaveOutcome{};
    }

    bool exists(const char *name) const { return QFileInfo::exists(m_dir.file(u(name))); }

    TempFolder m_dir;
    QString m_source;
};
} // namespace

TEST_F(SavePage, CompletePageWithItsEmptyFolder)
{
    // The complete page differs from its source, matching page-complete.htm, and its picture
    // folder is made but left empty.
    EXPECT_EQ(save("answer/XinWen", 1).status, SaveStatus::Saved);
    EXPECT_EQ(m_dir.read(u("answer/XinWen.htm")), golden("page-complete.htm"));
    ASSERT_TRUE(QFileInfo(m_dir.file(u("answer/xinwen_files"))).isDir());
    EXPECT_TRUE(QDir(m_dir.file(u("answer/xinwen_files"))).isEmpty());
}

TEST_F(SavePage, CompletePageLeavesAnExistingFolderAlone)
{
    m_dir.write(u("answer/news_files/keep.png"), "kept");
    // An existing picture folder and its contents survive a complete-page save.
    EXPECT_EQ(save("answer/news.htm", 1).status, SaveStatus::Saved);
    EXPECT_EQ(m_dir.read(u("answer/news_files/keep.png")), "kept");
}

TEST_F(SavePage, WebArchiveIsAByteCopy)
{
    EXPECT_EQ(save("answer/anquan", 2).status, SaveStatus::Saved);
    // The archive's bytes equal the source's, and no folder is made.
    EXPECT_EQ(m_dir.read(u("answer/anquan.mht")), golden("page.htm"));
    EXPECT_FALSE(exists("answer/anquan_files"));
}

TEST_F(SavePage, HtmlOnlyIsAByteCopyWithoutFolder)
{
    EXPECT_EQ(save("answer/ai.htm", 3).status, SaveStatus::Saved);
    EXPECT_EQ(m_dir.read(u("answer/ai.htm")), golden("page.htm"));
    EXPECT_FALSE(exists("answer/ai_files"));
}

TEST_F(SavePage, TextIsThePagesText)
{
    EXPECT_EQ(save("answer/jianjie", 4).status, SaveStatus::Saved);
    EXPECT_EQ(m_dir.read(u("answer/jianjie.txt")), golden("page-text.txt"));
}

TEST_F(SavePage, PagesWithLineFeedsOnlyConvertTheSame)
{
    // The source is rewritten with bare line feeds. The text and complete-page outputs must still
    // equal the goldens produced from the CRLF source.
    m_source = m_dir.write(u("pages/lf.htm"), QByteArray(golden("page.htm")).replace("\r\n", "\n"));
    EXPECT_EQ(save("answer/lf", 4).status, SaveStatus::Saved);
    EXPECT_EQ(m_dir.read(u("answer/lf.txt")), golden("page-text.txt"));
    EXPECT_EQ(save("answer/lf", 1).status, SaveStatus::Saved);
    EXPECT_EQ(m_dir.read(u("answer/lf.htm")), golden("page-complete.htm"));
}

TEST_F(SavePage, OverwritesAnEarlierSave)
{
    // Exact equality afterwards shows the earlier contents were replaced whole, with nothing
    // appended or left behind.
    m_dir.write(u("answer/ai.htm"), "older and longer than nothing");
    m_dir.write(u("answer/t.txt"), "older");
    EXPECT_EQ(save("answer/ai.htm", 3).status, SaveStatus::Saved);
    EXPECT_EQ(m_dir.read(u("answer/ai.htm")), golden("page.htm"));
    EXPECT_EQ(save("answer/t.txt", 4).status, SaveStatus::Saved);
    EXPECT_EQ(m_dir.read(u("answer/t.txt")), golden("page-text.txt"));
}

namespace {
class SaveOntoSource : public SavePage, public ::testing::WithParamInterface<int>
{};
} // namespace

// Saving onto the page would destroy the exam's own page.
TEST_P(SaveOntoSource, IsRefusedAndTheSourceKept)
{
    // Types 1 and 3 keep the ".htm" name, so the target is the source itself. The status is
    // SourceItself, the source is unchanged and no news_files folder appears, so the refusal
    // happens before any folder is made.
    EXPECT_EQ(save("pages/news.htm", GetParam()).status, SaveStatus::SourceItself);
    EXPECT_EQ(m_dir.read(u("pages/news.htm")), golden("page.htm"));
    EXPECT_FALSE(exists("pages/news_files"));
}

// Types 2 and 4 would append ".mht" or ".txt" to "news.htm" and so could never name the source.
INSTANTIATE_TEST_SUITE_P(Types, SaveOntoSource, ::testing::Values(1, 3));

TEST_F(SavePage, OntoTheSourceThroughALinkIsRefused)
{
    // A link in answer pointing at the source must still be recognised as the source.
    ASSERT_TRUE(QFile::link(m_source, m_dir.file(u("answer/link.htm"))));
    EXPECT_EQ(save("answer/link.htm", 3).status, SaveStatus::SourceItself);
    EXPECT_EQ(m_dir.read(u("pages/news.htm")), golden("page.htm"));
}

TEST_F(SavePage, AMissingSourceWritesNothing)
{
    // The source path names a file that was never written. Every type must fail, and answer must
    // stay empty.
    m_source = m_dir.file(u("pages/gone.htm"));
    for (int index = 1; index <= 4; ++index)
        EXPECT_EQ(save("answer/x", index).status, SaveStatus::Failed) << index;
    EXPECT_TRUE(QDir(m_dir.file(u("answer"))).isEmpty());
}

// A link where the page is saved is never written through, for any type.
class SaveOntoALink : public SavePage, public ::testing::WithParamInterface<int>
{};

TEST_P(SaveOntoALink, IsRefusedAndItsTargetKept)
{
    // The link points at a file outside answer. After the failed save its target keeps its
    // contents, and the link is still a link rather than a new regular file.
    const QString outside = m_dir.write(u("home/.bashrc"), "mine");
    const std::optional<SaveTarget> target = saveTargetFor(m_dir.file(u("answer/x")), GetParam());
    ASSERT_TRUE(target);
    ASSERT_TRUE(QFile::link(outside, target->file));
    EXPECT_EQ(savePage(m_source, *target, u("img/")).status, SaveStatus::Failed);
    EXPECT_EQ(m_dir.read(u("home/.bashrc")), QByteArray("mine"));
    EXPECT_TRUE(QFileInfo(target->file).isSymLink());
}

INSTANTIATE_TEST_SUITE_P(Types, SaveOntoALink, ::testing::Values(1, 2, 3, 4));

TEST_F(SavePage, AFailedPageWriteMakesNoFolder)
{
    // answer/missing does not exist, so writing the page fails. The outcome carries error text,
    // and no parent folders are created.
    const SaveOutcome outcome = save("answer/missing/x", 1);
    EXPECT_EQ(outcome.status, SaveStatus::Failed);
    EXPECT_FALSE(outcome.error.isEmpty());
    EXPECT_FALSE(exists("answer/missing"));
}

TEST_F(SavePage, AFileInTheFolderPlaceWritesNoPage)
{
    // A regular file already sits where news_files would go. The save fails without writing
    // news.htm and leaves that file untouched.
    m_dir.write(u("answer/news_files"), "a file");
    EXPECT_EQ(save("answer/news", 1).status, SaveStatus::Failed);
    EXPECT_FALSE(exists("answer/news.htm"));
    EXPECT_EQ(m_dir.read(u("answer/news_files")), "a file");
}

TEST_F(SavePage, ATargetThatIsAFolderFails)
{
    // A folder has the target's name. The save fails and the folder remains a folder.
    m_dir.makeDir(u("answer/dir.htm"));
    EXPECT_EQ(save("answer/dir.htm", 3).status, SaveStatus::Failed);
    EXPECT_TRUE(QFileInfo(m_dir.file(u("answer/dir.htm"))).isDir());
}
