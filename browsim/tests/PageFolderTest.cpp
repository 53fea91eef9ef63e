/*
 * Tests that pageFolderRoot turns a pages folder path into a root, and that isPageFile accepts
 * only URLs naming regular files that lie inside that root. The PageFolder fixture builds a
 * temporary tree: a pages folder, a secret file beside it, a sibling folder whose name extends the
 * pages folder's name, links that point in and out, and a FIFO. SetUp computes the root once, and
 * every test checks against it. The parameterised suites run one URL or folder string per row,
 * with "%1" replaced before use.
 */
#include "browsim/PageFolder.h"
#include "testing/HostileFiles.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <gtest/gtest.h>

using namespace browsim;

namespace {
// A pages folder beside a secret, a sibling folder whose name begins like
// it, and links that lead in and out.
class PageFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The URLs in the table are built from this path as returned by makeDir, not from m_root.
        m_pages = m_dir.makeDir(u("answer/web1"));
        m_dir.write(u("answer/web1/index.htm"), "<html></html>");
        m_dir.write(u("answer/web1/pics/logo.png"), "png");
        m_dir.write(u("answer/secret.txt"), "secret");
        m_dir.write(u("answer/web10/other.htm"), "<html></html>");
        // out.htm sits inside the folder but resolves to the secret outside it, so a check on path
        // text alone would let it through.
        hostile::makeLink(m_dir.file(u("answer/secret.txt")), m_dir.file(u("answer/web1/out.htm")));
        hostile::makeLink(m_dir.file(u("answer/web1/index.htm")), m_dir.file(u("answer/web1/in.htm")));
        // up links back to the parent folder, so a path that stays inside in text can still reach
        // secret.txt.
        hostile::makeLink(m_dir.file(u("answer")), m_dir.file(u("answer/web1/up")));
        // The FIFO exists but is not a regular file, and the table expects it to be refused.
        hostile::makeFifo(m_dir.file(u("answer/web1/pipe.htm")));
        // The trailing separator must still give a root, or every test stops here; the returned
        // root is what isPageFile compares against throughout.
        const std::optional<QString> root = pageFolderRoot(m_pages + u("/"));
        ASSERT_TRUE(root.has_value());
        m_root = *root;
    }

    TempFolder m_dir;
    QString m_pages;
    QString m_root;
};

struct RequestCase
{
    std::string name;
    // Relative to the pages folder for "file:" rows; "%1" stands for it.
    const char *address;
    bool allowed;
};

class PageRequests : public PageFolder, public ::testing::WithParamInterface<RequestCase>
{};
} // namespace

TEST_P(PageRequests, OnlyRegularFilesOfTheFolderMayBeFetched)
{
    const RequestCase &c = GetParam();
    // The "%1" becomes the pages folder's "file:" URL, and rows without "%1" are used as written.
    // "%10/other.htm" becomes that URL followed by "0/other.htm", which names the web10 sibling.
    const QUrl url(u(c.address).replace(u("%1"), QUrl::fromLocalFile(m_pages).toString()));
    ASSERT_TRUE(url.isValid()) << c.address;
    // Streaming the URL makes a failing row show the exact address tested.
    EXPECT_EQ(isPageFile(url, m_root), c.allowed) << url.toString().toStdString();
}

// Accepted rows are plain files, one with a query and fragment, and a link that stays inside.
// Refused rows cover leaving by "..", plain or with an encoded slash, leaving through file or
// folder links, the prefix sibling, a missing file, the folder itself, a FIFO, absolute and hosted
// file URLs, and each other scheme listed.
INSTANTIATE_TEST_SUITE_P(
    Addresses, PageRequests,
    ::testing::Values(
        RequestCase{"page", "%1/index.htm", true}, RequestCase{"pictureInSubfolder", "%1/pics/logo.png", true},
        RequestCase{"queryAndFragment", "%1/index.htm?x=1#top", true},
        RequestCase{"linkThatStaysInside", "%1/in.htm", true}, RequestCase{"missingPage", "%1/none.htm", false},
        RequestCase{"theFolderItself", "%1/", false}, RequestCase{"dotDotOut", "%1/../secret.txt", false},
        RequestCase{"encodedDotDotOut", "%1/..%2Fsecret.txt", false}, RequestCase{"linkOut", "%1/out.htm", false},
        RequestCase{"throughALinkedFolder", "%1/up/secret.txt", false},
        RequestCase{"siblingFolderWithTheSamePrefix", "%10/other.htm", false},
        RequestCase{"fifo", "%1/pipe.htm", false}, RequestCase{"systemFile", "file:///etc/passwd", false},
        RequestCase{"fileWithAHost", "file://127.0.0.1/etc/passwd", false},
        RequestCase{"web", "http://127.0.0.1:8080/x?d=1", false},
        RequestCase{"secureWeb", "https://www.qczx.example.org/", false},
        RequestCase{"ftp", "ftp://127.0.0.1/x", false}, RequestCase{"data", "data:text/html,<p>x</p>", false},
        RequestCase{"blob", "blob:file:///0c1d2e3f-0000-4000-8000-000000000000", false},
        RequestCase{"resource", "qrc:/browsim/Image1.png", false}, RequestCase{"emptyPage", "about:blank", false}),
    CaseName());

TEST_F(PageFolder, NoRootAllowsNothing)
{
    // An empty root rejects even a file that lies in the pages folder.
    EXPECT_FALSE(isPageFile(QUrl::fromLocalFile(m_pages + u("/index.htm")), QString()));
}

TEST_F(PageFolder, TheRootIsTheFolderWithItsLinksResolved)
{
    // linked is a folder link to the pages folder. Its root must equal the one from the real path,
    // and a file reached through it is accepted because both resolve to the same place.
    hostile::makeLink(m_pages, m_dir.file(u("linked")));
    EXPECT_EQ(pageFolderRoot(m_dir.file(u("linked"))), m_root);
    EXPECT_TRUE(isPageFile(QUrl::fromLocalFile(m_dir.file(u("linked/index.htm"))), m_root));
}

namespace {
struct FolderCase
{
    std::string name;
    const char *pageDir; // "%1" stands for the temporary folder
};

class UnusableFolders : public PageFolder, public ::testing::WithParamInterface<FolderCase>
{};
} // namespace

TEST_P(UnusableFolders, GiveNoRoot)
{
    // The temporary folder replaces "%1"; rows without it are passed unchanged, and each row must
    // yield no root.
    EXPECT_FALSE(pageFolderRoot(u(GetParam().pageDir).replace(u("%1"), m_dir.path())).has_value());
}

// The rows are an empty string, a relative path, a folder that does not exist, a regular file, and
// a string of non-text bytes.
INSTANTIATE_TEST_SUITE_P(Folders, UnusableFolders,
                         ::testing::Values(FolderCase{"empty", ""}, FolderCase{"relative", "answer/web1/"},
                                           FolderCase{"missing", "%1/answer/web9/"},
                                           FolderCase{"aFile", "%1/answer/secret.txt"},
                                           FolderCase{"binaryText", "\x01\x02PK\x03\x04"}),
                         CaseName());

TEST(EmptyPage, IsOnlyAboutBlank)
{
    // Only the exact about:blank counts; another about: page, or a web host named blank, does not.
    EXPECT_TRUE(isEmptyPage(QUrl(u("about:blank"))));
    EXPECT_FALSE(isEmptyPage(QUrl(u("about:srcdoc"))));
    EXPECT_FALSE(isEmptyPage(QUrl(u("http://blank/"))));
}
