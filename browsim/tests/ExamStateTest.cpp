/*
 * Checks how the exam state is read. parseExamState turns up to three lines into the pages folder,
 * the start page and the site address. readExamState looks for the file ietest.rar in a given
 * folder and yields no state when that file is missing, is a folder, or is empty.
 */
#include "browsim/ExamState.h"
#include "platform/text/TextFile.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <gtest/gtest.h>

using namespace browsim;

namespace {
// Input lines and the three expected fields. An empty expectation means the line was absent.
struct ParseCase
{
    std::string name;
    QStringList lines;
    const char *pageDir;
    const char *startPage;
    const char *site;
};

class ParseExamState : public ::testing::TestWithParam<ParseCase>
{};
} // namespace

TEST_P(ParseExamState, ReadsThreeLines)
{
    const ParseCase &c = GetParam();
    const ExamState state = parseExamState(c.lines);
    EXPECT_EQ(state.PageDir, u(c.pageDir));
    EXPECT_EQ(state.StartPage, u(c.startPage));
    EXPECT_EQ(state.SiteAddress, u(c.site));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ParseExamState,
    ::testing::Values(
        ParseCase{"asWritten",
                  {u("/ans/web1/"), u("index.htm"), u("www.qczx.example.org")},
                  "/ans/web1/",
                  "index.htm",
                  "www.qczx.example.org"},
        // Only the folder is trimmed; the address keeps its spaces.
        ParseCase{"spaces",
                  {u("  /ans/web/  "), u(" start.htm "), u(" WWW.Site.CN  ")},
                  "/ans/web/",
                  " start.htm ",
                  " www.site.cn  "},
        ParseCase{"windowsFolder", {u("/ans\\web\\"), u("a.htm"), u("x")}, "/ans/web/", "a.htm", "x"},
        ParseCase{
            "chineseNames", {u("/考生/网站/"), u("首页.htm"), u("学校.CN")}, "/考生/网站/", "首页.htm", "学校.cn"},
        ParseCase{"oneLine", {u("/ans/web")}, "/ans/web", "", ""}, ParseCase{"empty", {}, "", "", ""},
        ParseCase{"laterLinesIgnored", {u("/a/"), u("b.htm"), u("c"), u("d")}, "/a/", "b.htm", "c"}),
    CaseName());

TEST(ReadExamState, MissingFileMeansNoExam)
{
    TempFolder dir;
    EXPECT_FALSE(readExamState(dir.path()).has_value());
}

// Only a plain file counts: a directory with the file's name gives no state.
TEST(ReadExamState, AFolderOfThatNameIsNoExamState)
{
    TempFolder dir;
    dir.makeDir(u("ietest.rar"));
    EXPECT_FALSE(readExamState(dir.path()).has_value());
}

// CRLF lines in the text encoding, as the exam program writes them. The folder keeps its trailing
// slash, and KePu.Example.NET comes back lowercased.
TEST(ReadExamState, ReadsTheFileExampadWrites)
{
    TempFolder dir;
    const QString pages = dir.makeDir(u("学生/Answer/web1"));
    dir.write(u("ietest.rar"), platform::text::encode(pages + u("/\r\nindex.htm\r\nKePu.Example.NET\r\n")));
    const std::optional<ExamState> state = readExamState(dir.path());
    ASSERT_TRUE(state.has_value());
    EXPECT_EQ(state->PageDir, pages + u("/"));
    EXPECT_EQ(state->StartPage, u("index.htm"));
    EXPECT_EQ(state->SiteAddress, u("kepu.example.net"));
}

// Without a pages folder there is nothing the browser may show.
TEST(ReadExamState, AnEmptyFileIsNoExamState)
{
    TempFolder dir;
    dir.write(u("ietest.rar"), "");
    EXPECT_FALSE(readExamState(dir.path()).has_value());
}
