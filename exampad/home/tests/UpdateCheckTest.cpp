#include "exampad/home/UpdateCheck.h"
#include "exampad/home/VersionPageRequest.h"
#include "platform/text/TextFile.h"
#include "testing/LocalWebServer.h"
#include "testing/TestText.h"

#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>

using namespace exampad;

// ---- which bank is newer ----

struct NewerCase
{
    std::string name;
    const char *published;
    const char *installed;
    bool newer;
};

class NewerBank : public ::testing::TestWithParam<NewerCase>
{};

TEST_P(NewerBank, ComparesYearThenBuild)
{
    EXPECT_EQ(isNewerBank(u(GetParam().published), u(GetParam().installed)), GetParam().newer);
}

INSTANTIATE_TEST_SUITE_P(Versions, NewerBank,
                         ::testing::Values(NewerCase{"lowerBuild", "2013.0.0.9", "2013.0.0.12", false},
                                           NewerCase{"higherBuildLaterYear", "2014.0.0.13", "2013.0.0.12", true},
                                           NewerCase{"higherBuildSameYear", "2013.0.0.13", "2013.0.0.12", true},
                                           NewerCase{"laterYearLowerBuild", "2017.0.0.1", "2016.0.0.120", true},
                                           NewerCase{"earlierYearHigherBuild", "2015.0.0.200", "2016.0.0.1", false},
                                           NewerCase{"equal", "2013.0.0.12", "2013.0.0.12", false},
                                           NewerCase{"blanksAndWordsAround", " 2013.0.0.15 新题库 ", "2013.0.0.12",
                                                     true},
                                           NewerCase{"installedWithBlanks", "2013.0.0.13", "  2013.0.0.12  ", true},
                                           NewerCase{"nineCharacters", "2099.0.0.", "2013.0.0.1", false},
                                           NewerCase{"emptyPage", "", "2013.0.0.1", false},
                                           NewerCase{"errorPageText", "Service Unavailable", "11111", false},
                                           NewerCase{"installedUnread", "2013.0.0.2", "11111", true}),
                         CaseName());

TEST(BankVersionText, YearAndThreeCharactersFromPositionTen)
{
    EXPECT_EQ(comparedVersion(u(" 2013.0.0.15 新题库 ")), (BankVersion{2013, 15}));
    EXPECT_EQ(comparedVersion(u("2016.0.0.1234")), (BankVersion{2016, 123}));
    EXPECT_EQ(comparedVersion(u("2016.0.0.7")), (BankVersion{2016, 7}));
    EXPECT_EQ(comparedVersion(u("11111")), (BankVersion{0, 0}));
}

// ---- the version page's address ----

struct AddressCase
{
    std::string name;
    const char *folder;
    const char *page;
    const char *url; // empty: no check
};

class PageAddress : public ::testing::TestWithParam<AddressCase>
{};

TEST_P(PageAddress, FolderAndPageName)
{
    EXPECT_EQ(versionPageUrl(u(GetParam().folder), u(GetParam().page)).toString(), u(GetParam().url));
}

INSTANTIATE_TEST_SUITE_P(Addresses, PageAddress,
                         ::testing::Values(AddressCase{"web", "https://it-exam.example.org/version/", "ver2026.htm",
                                                       "https://it-exam.example.org/version/ver2026.htm"},
                                           AddressCase{"plainHttpWithPort", "http://127.0.0.1:8080/", "ver.htm",
                                                       "http://127.0.0.1:8080/ver.htm"},
                                           AddressCase{"blanksAround", " http://127.0.0.1/ ", " ver.htm ",
                                                       "http://127.0.0.1/ver.htm"},
                                           AddressCase{"emptyFolderSwitchesOff", "", "ver.htm", ""},
                                           AddressCase{"blankFolderSwitchesOff", "   ", "ver.htm", ""},
                                           AddressCase{"localFile", "file:///etc/", "passwd", ""},
                                           AddressCase{"ftp", "ftp://it-exam.example.org/", "ver.htm", ""},
                                           AddressCase{"noHost", "http:///", "ver.htm", ""}),
                         CaseName());

// ---- the text a page shows ----

struct TextCase
{
    std::string name;
    QByteArray body;
    QByteArray contentType;
    const char *text;
};

class PageText : public ::testing::TestWithParam<TextCase>
{};

TEST_P(PageText, AsTheBrowserShowsIt)
{
    EXPECT_EQ(versionPageText(GetParam().body, GetParam().contentType), u(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(
    Pages, PageText,
    ::testing::Values(
        TextCase{"plain", "2013.0.0.2\r\n", "text/plain", "2013.0.0.2\n"},
        TextCase{"htmlBody", "<html><head><title>版本</title></head><body>\n<p>2013.0.0.2</p>\n</body></html>",
                 "text/html", "2013.0.0.2"},
        TextCase{"markupIsNotKept", "<body><b>2014.0.0.3</b> &lt;新&gt;</body>", "text/html; charset=utf-8",
                 "2014.0.0.3 <新>"},
        TextCase{"htmlWithoutType", "<body>2014.0.0.3</body>", "", "2014.0.0.3"},
        TextCase{"charsetFromHeader", platform::text::encode(u("2014.0.0.3 新题库")), "text/plain; charset=\"GBK\"",
                 "2014.0.0.3 新题库"},
        TextCase{"charsetFromPage",
                 platform::text::encode(u("<html><head><meta charset=\"gbk\"></head><body>2014.0.0.3 新题库</body>")),
                 "text/html", "2014.0.0.3 新题库"},
        TextCase{"codePageWithoutCharset", platform::text::encode(u("2014.0.0.3 新题库")), "text/plain",
                 "2014.0.0.3 新题库"},
        TextCase{"utf8WithoutCharset", QByteArray("2014.0.0.3 \xe6\x96\xb0"), "text/plain", "2014.0.0.3 新"},
        TextCase{"scriptStyleAndCommentHidden",
                 "<html><head><style>p{}</style><script>var v='2099.0.0.999';</script></head>"
                 "<body><!-- 2099.0.0.998 --><p>2014.0.0.3</p><script type=\"x\">2099</script></body></html>",
                 "text/html", "2014.0.0.3"},
        TextCase{"referencesDecoded", "<body>2014&#46;0.0.3&nbsp;&#x65B0;&amp;&unknown;</body>", "text/html",
                 "2014.0.0.3 新&&unknown;"},
        TextCase{"referenceAtTheLengthLimit", "<body>2014.0.0.3&#00000065;</body>", "text/html", "2014.0.0.3A"},
        TextCase{"referenceBeyondTheLengthLimit", "<body>2014.0.0.3&#000000065;</body>", "text/html",
                 "2014.0.0.3&#000000065;"},
        TextCase{"quotedGreaterThanInAttribute", "<body><span title=\"a>b\">2014.0.0.3</span></body>", "text/html",
                 "2014.0.0.3"},
        TextCase{"blocksAreLines", "<body><div>2014.0.0.3</div><div> 新  题库 </div>\n</body>", "text/html",
                 "2014.0.0.3\n新 题库"},
        TextCase{"unclosedTagAtTheEnd", "<body>2014.0.0.3<b", "text/html", "2014.0.0.3"}),
    CaseName());

// ---- fetching the page ----

namespace {
class Fetch : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_server.listen()); }

    QUrl page() const { return QUrl(m_server.folderAddress() + u("ver.htm")); }

    // Waits for the request to end; the text, or nothing when it failed.
    std::optional<QString> fetch(int timeLimitMs = 5000)
    {
        VersionPageRequest request;
        QSignalSpy read(&request, &VersionPageRequest::pageRead);
        QSignalSpy failed(&request, &VersionPageRequest::failed);
        EXPECT_TRUE(request.start(page(), timeLimitMs));
        EXPECT_TRUE(request.isBusy());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !read.isEmpty() || !failed.isEmpty(); }, 10000));
        EXPECT_FALSE(request.isBusy());
        EXPECT_EQ(read.size() + failed.size(), 1) << "one end";
        if (read.isEmpty())
            return std::nullopt;
        return read.first().first().toString();
    }

    LocalWebServer m_server;
};
} // namespace

TEST_F(Fetch, ReadsThePage)
{
    m_server.setPage("<html><body>2013.0.0.2</body></html>");
    EXPECT_EQ(fetch(), u("2013.0.0.2"));
    EXPECT_EQ(m_server.paths(), QList<QByteArray>{"/ver.htm"});
}

TEST_F(Fetch, AnErrorStatusFails)
{
    m_server.setAnswer({"<html><body>2099.0.0.999</body></html>", "text/html", 404});
    EXPECT_EQ(fetch(), std::nullopt);
}

TEST_F(Fetch, ASilentServerFailsAtTheTimeLimit)
{
    m_server.setSilent(true);
    EXPECT_EQ(fetch(200), std::nullopt);
    EXPECT_EQ(m_server.requests(), 1);
}

TEST_F(Fetch, APageOfTheLimitIsRead)
{
    QByteArray body = "2013.0.0.2";
    body.append(VersionPageLimit - body.size(), ' ');
    m_server.setAnswer({body, "text/plain"});
    const auto text = fetch();
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->startsWith(u("2013.0.0.2")));
}

TEST_F(Fetch, ALargerPageIsNotRead)
{
    for (const bool sendLength : {true, false}) {
        SCOPED_TRACE(sendLength ? "with its length" : "without a length");
        QByteArray body = "2099.0.0.999";
        body.append(VersionPageLimit, ' ');
        m_server.setAnswer({body, "text/plain", 200, sendLength});
        EXPECT_EQ(fetch(), std::nullopt);
    }
}

// A page nested a hundred thousand levels deep is read to its text; the
// time it takes is measured by version_page_bench, not here.
TEST(PageText, DeepNestingIsReadToItsText)
{
    constexpr int Depth = 100000;
    QByteArray body = "<html><body>";
    for (int i = 0; i < Depth; ++i)
        body += "<div><span>";
    body += "2014.0.0.3";
    for (int i = 0; i < Depth; ++i)
        body += "</span></div>";
    body += "</body></html>";
    EXPECT_EQ(versionPageText(body, "text/html"), u("2014.0.0.3"));
}

// The window's thread never reads the page's text: it keeps running its
// events while the text is read, and hears of the text afterwards.
TEST_F(Fetch, TheTextIsReadOffTheCallersThread)
{
    m_server.setPage("<html><body>2013.0.0.2</body></html>");
    VersionPageRequest request;
    QSemaphore entered;
    QSemaphore release;
    std::atomic<QThread *> readingThread{nullptr};
    request.setTextReader([&](const QByteArray &body, const QByteArray &type) {
        readingThread = QThread::currentThread();
        entered.release();
        release.acquire();
        return versionPageText(body, type);
    });
    QSignalSpy read(&request, &VersionPageRequest::pageRead);
    ASSERT_TRUE(request.start(page(), 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return entered.available() > 0; }, 10000));
    EXPECT_NE(readingThread.load(), QThread::currentThread());
    // The caller's events still run while the reader is held.
    bool ticked = false;
    QTimer::singleShot(0, [&] { ticked = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticked; }, 5000));
    EXPECT_TRUE(request.isBusy());
    EXPECT_TRUE(read.isEmpty());
    release.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !read.isEmpty(); }, 10000));
    EXPECT_EQ(read.first().first().toString(), u("2013.0.0.2"));
    EXPECT_FALSE(request.isBusy());
}

TEST_F(Fetch, AnAbortDropsATextStillBeingRead)
{
    m_server.setPage("<html><body>2013.0.0.2</body></html>");
    VersionPageRequest request;
    QSemaphore entered;
    QSemaphore release;
    request.setTextReader([&](const QByteArray &body, const QByteArray &type) {
        entered.release();
        release.acquire();
        return versionPageText(body, type);
    });
    QSignalSpy read(&request, &VersionPageRequest::pageRead);
    ASSERT_TRUE(request.start(page(), 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return entered.available() > 0; }, 10000));
    request.abort();
    EXPECT_FALSE(request.isBusy());
    release.release();
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_TRUE(read.isEmpty());
}

TEST_F(Fetch, NoAddressSendsNothing)
{
    VersionPageRequest request;
    EXPECT_FALSE(request.start(QUrl(), 1000));
    EXPECT_FALSE(request.isBusy());
    QCoreApplication::processEvents();
    EXPECT_EQ(m_server.requests(), 0);
}
