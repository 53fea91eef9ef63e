/*
 * Checks three page conversions against fixed inputs. strCut takes the text between two markers.
 * HtmToPICH lower-cases a page line by line and points double-quoted picture attributes into a
 * given folder. HtmToTxt turns a page body into plain text lines. Both page conversions return a
 * list that starts with an empty line.
 */
#include "browsim/PageConversion.h"
#include "testing/TestText.h"

#include <gtest/gtest.h>

using namespace browsim;

namespace {
// Builds a QStringList from literal lines, for page inputs and expected outputs.
QStringList lines(std::initializer_list<const char *> list)
{
    QStringList all;
    for (const char *line : list)
        all.append(u(line));
    return all;
}

// ---- strCut ----

struct CutCase
{
    std::string name;
    const char *content;
    const char *start;
    const char *end;
    const char *result;
};

class StrCut : public ::testing::TestWithParam<CutCase>
{};
} // namespace

TEST_P(StrCut, CutsBetweenMarkers)
{
    const CutCase &c = GetParam();
    // The end marker used is the first one after the start marker. When the start marker is
    // missing, its index -1 plus its length 7 starts the search at 6. So abcdefgh</title> gives
    // gh, and ab</title> gives nothing because its only end marker lies before 6.
    EXPECT_EQ(strCut(u(c.content), u(c.start), u(c.end)), u(c.result));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, StrCut,
    ::testing::Values(CutCase{"plain", "<title>校园新闻</title>", "<title>", "</title>", "校园新闻"},
                      // The markers are found in any case; the result keeps the text's case.
                      CutCase{"capitalMarkers", "<HEAD><TITLE>School News</TITLE>", "<title>", "</title>",
                              "School News"},
                      CutCase{"firstEndAfterStart", "</title><title>a</title>b</title>", "<title>", "</title>", "a"},
                      CutCase{"noEnd", "<title>open", "<title>", "</title>", ""},
                      CutCase{"emptyTitle", "<title></title>", "<title>", "</title>", ""},
                      // A missing start begins the search at the start marker's length.
                      CutCase{"noStart", "abcdefgh</title>", "<title>", "</title>", "gh"},
                      CutCase{"noStartShortText", "ab</title>", "<title>", "</title>", ""},
                      CutCase{"emptyContent", "", "<title>", "</title>", ""}),
    CaseName());

// ---- the complete page ----

namespace {
// line is one input line, and saved is the line expected after the leading empty one.
struct CompleteCase
{
    std::string name;
    const char *line;
    const char *saved;
};

class CompletePage : public ::testing::TestWithParam<CompleteCase>
{};
} // namespace

TEST_P(CompletePage, LowerCasesAndPrefixesPictures)
{
    const CompleteCase &c = GetParam();
    // After lower-casing, the folder goes before each double-quoted value of background or of an
    // attribute ending in src, and the folder keeps its own case. Single quotes, no quotes or
    // spaces around = leave the value alone. Full-width letters are lower-cased as well.
    EXPECT_EQ(HtmToPICH({u(c.line)}, u("C:\\Pic\\")), (QStringList{QString(), u(c.saved)}));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CompletePage,
    ::testing::Values(
        CompleteCase{"capitalImage", "<IMG SRC=\"Logo.PNG\">", "<img src=\"C:\\Pic\\logo.png\">"},
        CompleteCase{"background", "<BODY BACKGROUND=\"Bg.gif\">", "<body background=\"C:\\Pic\\bg.gif\">"},
        CompleteCase{"singleQuotes", "<img src='a.png'>", "<img src='a.png'>"},
        CompleteCase{"noQuotes", "<img src=a.png>", "<img src=a.png>"},
        CompleteCase{"spaceAroundEquals", "<img src = \"a.png\">", "<img src = \"a.png\">"},
        CompleteCase{"twoOnOneLine", "<img src=\"a.png\"><td background=\"b.png\"><img src=\"c.png\">",
                     "<img src=\"C:\\Pic\\a.png\"><td background=\"C:\\Pic\\b.png\"><img src=\"C:\\Pic\\c.png\">"},
        CompleteCase{"textToo", "<P>Hello 世界 ＡＢＣ</P>", "<p>hello 世界 ａｂｃ</p>"},
        CompleteCase{"anyAttributeEndingInSrc", "<x datasrc=\"d\">", "<x datasrc=\"C:\\Pic\\d\">"}),
    CaseName());

TEST(CompletePage, BeginsWithAnEmptyLineAndKeepsEveryLine)
{
    // Each input line is kept, empty ones included, and empty input still gives the single empty
    // first line.
    EXPECT_EQ(HtmToPICH(lines({"<HTML>", "", "</HTML>"}), QString()), lines({"", "<html>", "", "</html>"}));
    EXPECT_EQ(HtmToPICH({}, u("p/")), lines({""}));
}

// ---- the text ----

namespace {
// page holds the input lines, and text holds the expected output including its empty first line.
struct TextCase
{
    std::string name;
    QStringList page;
    QStringList text;
};

class PageText : public ::testing::TestWithParam<TextCase>
{};
} // namespace

TEST_P(PageText, Converts)
{
    const TextCase &c = GetParam();
    // Conversion starts at the last line containing <body>, matched in any case once spaces are
    // removed. Tags vanish even across lines, spaces and tabs are dropped, and lines left empty
    // are omitted. Lower-case </p>, </td> and </tr> add \r\n, but an end right after another, even
    // on the next line, adds nothing. An entity becomes one space and ends at its semicolon or six
    // characters after &, so x&abcdefgh keeps gh.
    EXPECT_EQ(HtmToTxt(c.page), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, PageText,
    ::testing::Values(
        TextCase{"oneParagraph", lines({"<html><body><p>你好</p></body></html>"}), lines({"", "你好\r\n"})},
        TextCase{"noBody", lines({"<html><p>你好</p></html>"}), lines({""})}, TextCase{"emptyPage", {}, lines({""})},
        // The worked example: cells, a non-breaking space, paragraph ends in a row.
        TextCase{"tableAndEntities",
                 lines({"<body>", "<table><tr><td>甲 乙</td><td>&nbsp;丙</td></tr></table>", "<p>段落</p>",
                        "<p>a&amp;b &copyright x</p>"}),
                 lines({"", "甲乙\r\n 丙\r\n", "段落\r\n", "a b ghtx\r\n"})},
        TextCase{"threeCellsOneRow", lines({"<body><tr><td>one</td><td>two words</td><td>3</td></tr>"}),
                 lines({"", "one\r\ntwowords\r\n3\r\n"})},
        TextCase{"entityBetweenLetters", lines({"<body>a&lt;b"}), lines({"", "a b"})},
        TextCase{"entityCutOff", lines({"<body>x&abcdefgh"}), lines({"", "x gh"})},
        // The count starts again on every line, the entity goes on.
        TextCase{"entityOverLineEnd", lines({"<body>x&abc", "defghij"}), lines({"", "x", "j"})},
        TextCase{"lastBodyLineCounts", lines({"<body>one", "<BODY >two", "three"}), lines({"", "two", "three"})},
        TextCase{"bodyAfterSpacesRemoved", lines({"< body>seen"}), lines({"", "seen"})},
        TextCase{"tagOverLines", lines({"<body><a", "href=\"x\">link</a>"}), lines({"", "link"})},
        TextCase{"mixedCaseEndsNotMarked", lines({"<body><td>a</Td><td>b</TD>"}), lines({"", "ab\r\n"})},
        TextCase{"otherEndsNotMarked", lines({"<body><th>a</th><br>b</h1>"}), lines({"", "ab"})},
        TextCase{"endsInARowAcrossLines", lines({"<body><p>a</p>", "</td>", "</tr><p>b</p>"}),
                 lines({"", "a\r\n", "b\r\n"})},
        TextCase{"tabsAndSpaces", lines({"<body>\t a \t", "   "}), lines({"", "a"})},
        TextCase{"markInTextIsAMark", lines({"<body>a◎b"}), lines({"", "a\r\nb"})}),
    CaseName());

TEST(PageText, HasNoLineLimit)
{
    QStringList page{u("<body>")};
    // 12000 paragraphs plus the empty first line give 12001 lines, and the last one is the final
    // number with its line break.
    for (int i = 0; i < 12000; ++i)
        page.append(u("<p>") + QString::number(i) + u("</p>"));
    const QStringList text = HtmToTxt(page);
    ASSERT_EQ(text.size(), 12001);
    EXPECT_EQ(text.last(), u("11999\r\n"));
}
