/*
 * Checks the browser's navigation rules as plain functions. The rules cover which page a typed
 * address opens, what the address line shows after a page loads, and when the status line shows an
 * address. They also cover how the window caption comes from a page title, when the address line
 * is cleared, and where the home page comes from, including reading the start page from a registry
 * store. Most rules are a table of named cases run through one parameterised test; the rest are
 * single tests.
 */
#include "browsim/Navigation.h"
#include "browsim/HomePage.h"
#include "platform/registry/RegStore.h"
#include "platform/text/TextFile.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <gtest/gtest.h>

using namespace browsim;

namespace {
// Builds the exam state every navigation case uses: the pages folder /ans/web/, the start page
// start.htm and the given site address line; homePageUrl later joins that folder with blank.htm.
ExamState site(const char *address)
{
    return {u("/ans/web/"), u("start.htm"), u(address)};
}

// The site field is the configured address line, typed is what the student enters, and page is the
// file goPage must answer.
struct GoCase
{
    std::string name;
    const char *site;
    const char *typed;
    const char *page;
};

class GoRule : public ::testing::TestWithParam<GoCase>
{};
} // namespace

TEST_P(GoRule, OpensTheStartPageOnlyForTheSiteAddress)
{
    const GoCase &c = GetParam();
    EXPECT_EQ(goPage(u(c.typed), site(c.site)), u(c.page));
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, GoRule,
    ::testing::Values(GoCase{"bare", "www.site.cn", "www.site.cn", "start.htm"},
                      GoCase{"bareCapitals", "www.site.cn", "WWW.SITE.CN", "start.htm"},
                      GoCase{"scheme", "www.site.cn", "http://www.site.cn", "start.htm"},
                      GoCase{"schemeSlashCapitals", "www.site.cn", "HTTP://WWW.Site.CN/", "start.htm"},
                      GoCase{"slashWithoutScheme", "www.site.cn", "www.site.cn/", "dnserror.htm"},
                      GoCase{"pageName", "www.site.cn", "http://www.site.cn/index.htm", "dnserror.htm"},
                      GoCase{"leadingSpace", "www.site.cn", " www.site.cn", "dnserror.htm"},
                      GoCase{"trailingSpace", "www.site.cn", "http://www.site.cn ", "dnserror.htm"},
                      GoCase{"otherScheme", "www.site.cn", "https://www.site.cn", "dnserror.htm"},
                      GoCase{"otherSite", "www.site.cn", "www.other.cn", "dnserror.htm"},
                      GoCase{"empty", "www.site.cn", "", "dnserror.htm"},
                      // An address line with spaces is matched only with the same spaces.
                      GoCase{"siteWithSpaces", "www.site.cn  ", "www.site.cn", "dnserror.htm"},
                      GoCase{"siteWithSpacesTyped", "www.site.cn  ", "HTTP://www.site.cn  ", "start.htm"},
                      // A site line written with the scheme still opens with it typed.
                      GoCase{"siteWithScheme", "http://www.site.cn/", "http://www.site.cn/", "start.htm"}),
    CaseName());

namespace {
// location is the shown page's file name, before is the address line's text before loading, and
// after is what it must read afterwards.
struct AddressCase
{
    std::string name;
    const char *location;
    const char *before;
    const char *after;
};

class AddressRule : public ::testing::TestWithParam<AddressCase>
{};
} // namespace

TEST_P(AddressRule, FollowsTheShownPage)
{
    const AddressCase &c = GetParam();
    EXPECT_EQ(addressAfterPage(u(c.location), u(c.before), u("www.site.cn")), u(c.after));
}

INSTANTIATE_TEST_SUITE_P(
    Pages, AddressRule,
    ::testing::Values(AddressCase{"index", "index.htm", "WWW.SITE.CN", "http://www.site.cn/"},
                      AddressCase{"errorKeepsTyped", "dnserror.htm", "www.wrong.cn ", "www.wrong.cn "},
                      AddressCase{"otherPage", "news.htm", "http://www.site.cn/", "http://www.site.cn/news.htm"},
                      AddressCase{"blank", "blank.htm", "", "http://www.site.cn/blank.htm"},
                      AddressCase{"namesAreCaseSensitive", "Index.htm", "", "http://www.site.cn/Index.htm"},
                      AddressCase{"errorCapitals", "DNSERROR.HTM", "typed", "http://www.site.cn/DNSERROR.HTM"}),
    CaseName());

namespace {
struct StatusCase
{
    std::string name;
    const char *address;
    bool shown;
};

class StatusRule : public ::testing::TestWithParam<StatusCase>
{};
} // namespace

TEST_P(StatusRule, ShowsTheAddressUnlessBlank)
{
    const StatusCase &c = GetParam();
    const std::optional<QString> status = statusForAddress(u(c.address));
    EXPECT_EQ(status.has_value(), c.shown);
    if (status) {
        EXPECT_EQ(*status, u(c.address));
    }
}

INSTANTIATE_TEST_SUITE_P(Addresses, StatusRule,
                         ::testing::Values(StatusCase{"site", "http://www.site.cn/", true},
                                           StatusCase{"typed", "www.wrong.cn", true}, StatusCase{"empty", "", false},
                                           StatusCase{"blankPage", "http://www.site.cn/blank.htm", false},
                                           StatusCase{"endsInBlank", "about:blank", false},
                                           StatusCase{"blankInside", "http://blank.htm/x", true},
                                           StatusCase{"capitalBlankShown", "http://www.site.cn/BLANK.HTM", true}),
                         CaseName());

namespace {
struct CaptionCase
{
    std::string name;
    const char *html;
    const char *caption;
};

class CaptionRule : public ::testing::TestWithParam<CaptionCase>
{};
} // namespace

TEST_P(CaptionRule, IsTheLowerCasedTitle)
{
    const CaptionCase &c = GetParam();
    // The caption is the text between the first <title> and the first </title> after it, with the
    // markers found in any case. That text is lower-cased and followed by the fixed browser
    // suffix. Without both markers the title part is empty, leaving only the separator and suffix.
    EXPECT_EQ(captionForHtml(u(c.html)), u(c.caption));
}

INSTANTIATE_TEST_SUITE_P(
    Pages, CaptionRule,
    ::testing::Values(CaptionCase{"title", "\r<head><title>校园新闻</title></head>", "校园新闻 - 网页浏览器"},
                      CaptionCase{"capitals", "\r<HEAD><TITLE>School NEWS</TITLE>", "school news - 网页浏览器"},
                      CaptionCase{"noTitle", "\r<head></head><body>text</body>", " - 网页浏览器"},
                      CaptionCase{"noEnd", "<title>open", " - 网页浏览器"},
                      CaptionCase{"firstOfSeveral", "<title>a</title><title>b</title>", "a - 网页浏览器"},
                      CaptionCase{"defaultHtml", "<html><title>this is title</title></html>",
                                  "this is title - 网页浏览器"}),
    CaseName());

TEST(CaptionRule, TheDefaultHtmlGivesItsOwnTitle)
{
    // defaultPageHtml goes through the same rule, so its caption carries its own title, this is
    // title.
    EXPECT_EQ(captionForHtml(defaultPageHtml()), u("this is title - 网页浏览器"));
}

TEST(ClearsAddress, OnBlankPagesOnly)
{
    // The address is cleared for a caption starting with lower-case about:blank or for an address
    // ending in lower-case blank.htm. The capitalised forms and an ordinary page with a typed
    // address clear nothing.
    EXPECT_TRUE(clearsAddress(u("about:blank - 网页浏览器"), u("http://x/")));
    EXPECT_TRUE(clearsAddress(u(" - 网页浏览器"), u("http://www.site.cn/blank.htm")));
    EXPECT_FALSE(clearsAddress(u("ABOUT:BLANK - 网页浏览器"), u("http://www.site.cn/")));
    EXPECT_FALSE(clearsAddress(u("新闻 - 网页浏览器"), u("http://www.site.cn/BLANK.HTM")));
    EXPECT_FALSE(clearsAddress(u("新闻 - 网页浏览器"), u("www.wrong.cn")));
}

TEST(LocationName, IsTheFileNameOrTheWholeAddress)
{
    // A local file gives just its file name in its own letters; any other address, about:blank
    // included, is returned whole.
    EXPECT_EQ(locationName(QUrl::fromLocalFile(u("/ans/web/新闻.htm"))), u("新闻.htm"));
    EXPECT_EQ(locationName(QUrl(u("about:blank"))), u("about:blank"));
    EXPECT_EQ(locationName(QUrl(u("http://www.site.cn/"))), u("http://www.site.cn/"));
}

TEST(HomePage, TheSettingWinsOverTheBlankPage)
{
    const ExamState state = site("www.site.cn");
    // An empty or all-space setting falls back to blank.htm inside the state's pages folder. An
    // address with a scheme is used as given, and a plain path becomes a local file address.
    EXPECT_EQ(homePageUrl(QString(), state), QUrl::fromLocalFile(u("/ans/web/blank.htm")));
    EXPECT_EQ(homePageUrl(u("   "), state), QUrl::fromLocalFile(u("/ans/web/blank.htm")));
    EXPECT_EQ(homePageUrl(u("http://www.example.org/"), state), QUrl(u("http://www.example.org/")));
    EXPECT_EQ(homePageUrl(u("about:blank"), state), QUrl(u("about:blank")));
    EXPECT_EQ(homePageUrl(u("/srv/pages/home.htm"), state), QUrl::fromLocalFile(u("/srv/pages/home.htm")));
}

TEST(HomePage, ReadsTheSystemBrowsersStartPage)
{
    namespace reg = platform::registry;
    TempFolder dir;
    // The store lives in a JSON file inside a fresh temporary folder, so it starts without the key
    // and the read gives an empty string.
    reg::RegStore store(dir.file(u("registry.json")));
    EXPECT_EQ(readStartPageSetting(store), QString());

    const QString key = QString::fromLatin1(BrowserSettingsKey);
    ASSERT_EQ(store.createKey(reg::Root::CurrentUser, key), reg::Error::Success);
    // The Start Page value is stored as encoded text followed by a NUL byte, and the read must
    // return the text without it.
    ASSERT_EQ(store.setValue(reg::Root::CurrentUser, key, u("Start Page"),
                             {reg::Type::String, platform::text::encode(u("http://学校.cn/")) + '\0'}),
              reg::Error::Success);
    EXPECT_EQ(readStartPageSetting(store), u("http://学校.cn/"));

    // A number is no page.
    ASSERT_EQ(store.setValue(reg::Root::CurrentUser, key, u("Start Page"), {reg::Type::Dword, QByteArray(4, '\1')}),
              reg::Error::Success);
    // A four-byte DWORD under the same name gives an empty string, just as a missing key does.
    EXPECT_EQ(readStartPageSetting(store), QString());
}
