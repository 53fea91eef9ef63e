#include "platform/richtext/RichText.h"
#include "testing/TestText.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <gtest/gtest.h>

#include <string>

using namespace platform::richtext;

namespace {
// The prologue every window writes before its text.
const char *const Prologue = "{\\rtf1\\fbidis\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fprq2\\fcharset134 "
                             "\\'cb\\'ce\\'cc\\'e5;}}{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green128\\blue0;}"
                             "\\viewkind4\\uc1\\pard\\ltrpar\\nowidctlpar\\sl-340\\slmult0\\qj\\lang1033\\kerning2\\f0"
                             "\\fs22 ";

// Each run as "<colour>text", blocks separated by "|": enough to see both
// the colours and the line breaks at a glance.
QString runsOf(const QTextDocument &document)
{
    // Each block adds one entry even when empty, so "\\par\\par" shows as "||". Colours appear as
    // "#rrggbb" from QColor::name, and "auto" means no foreground was set.
    QStringList blocks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QString runs;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            const QString colour =
                format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color().name() : u("auto");
            runs += u("<") + colour + u(">") + fragment.text();
        }
        blocks.append(runs);
    }
    return blocks.join(QLatin1Char('|'));
}

struct RtfCase
{
    std::string name;
    const char *rtf;
    const char *runs;
    bool ok;
};

class RichTextRuns : public ::testing::TestWithParam<RtfCase>
{};

TEST_P(RichTextRuns, ReadsColoursBreaksAndEscapes)
{
    const RtfCase &c = GetParam();
    QTextDocument document;
    // The family reaches every run through Options.
    const ConvertResult result = toDocument(u(c.rtf), document, {u("宋体")});
    EXPECT_EQ(result.ok, c.ok) << result.error.toStdString();
    EXPECT_EQ(runsOf(document), u(c.runs));
}

// Failing cases still check the text kept: "extraClosingBrace" stops at the stray "}" so "c" never
// appears, and "brokenByteEscape" keeps "ab". In "wordEatsOneSpaceOnly" only the first space ends
// \cf0, and the second is text.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextRuns,
    ::testing::Values(
        RtfCase{
            "typingColours",
            "{\\rtf1{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green128\\blue0;}\\fs22 \\cf2 汉字\\cf1 输\\cf0 入法}",
            "<#008000>汉字<#ff0000>输<auto>入法", true},
        RtfCase{"fontTableSkipped", "{\\rtf1{\\fonttbl{\\f0\\fnil \\'cb\\'ce\\'cc\\'e5;}}ab}", "<auto>ab", true},
        RtfCase{"starDestinationSkipped", "{\\rtf1 a{\\*\\generator hidden;}b}", "<auto>ab", true},
        RtfCase{"codePageBytes", "{\\rtf1 x\\'cb\\'ce\\'cc\\'e5y}", "<auto>x宋体y", true},
        RtfCase{"escapedCharacters", "{\\rtf1 a\\\\b\\{c\\}d}", "<auto>a\\b{c}d", true},
        RtfCase{"paragraphs", "{\\rtf1 one\\par two\\par\\par three}", "<auto>one|<auto>two||<auto>three", true},
        RtfCase{"rawLineEndsAreNotText", "{\\rtf1 on\r\ne\\par\ntwo}", "<auto>one|<auto>two", true},
        RtfCase{"wordEatsOneSpaceOnly", "{\\rtf1\\cf0  two}", "<auto> two", true},
        RtfCase{"groupRestoresColour", "{\\rtf1{\\colortbl ;\\red255\\green0\\blue0;}a{\\cf1 b}c}",
                "<auto>a<#ff0000>b<auto>c", true},
        RtfCase{"unknownColourIsDefault", "{\\rtf1{\\colortbl ;\\red255\\green0\\blue0;}\\cf7 z}", "<auto>z", true},
        RtfCase{"unknownWordsIgnored", "{\\rtf1\\viewkind4\\uc1\\lang1033\\kerning2 ok}", "<auto>ok", true},
        RtfCase{"extraClosingBrace", "{\\rtf1 ab}}c", "<auto>ab", false},
        RtfCase{"groupNotClosed", "{\\rtf1 ab", "<auto>ab", false},
        RtfCase{"brokenByteEscape", "{\\rtf1 ab\\'zz}", "<auto>ab", false}),
    CaseName());

// The prologue's \sl-340\slmult0 gives an exact 340/15-pixel line, \qj justifies and \fs22 gives
// 11 points. \cf2 and \cf1 pick green and red from its colour table.
TEST(RichText, PrologueGivesExactLineHeightJustifiedElevenPoints)
{
    QTextDocument document;
    const QString rtf = u(Prologue) + u("\\cf2 汉\\cf1 字\\cf0 练习}");
    ASSERT_TRUE(toDocument(rtf, document, {u("宋体")}).ok);
    EXPECT_EQ(runsOf(document), u("<#008000>汉<#ff0000>字<auto>练习"));
    const QTextBlockFormat block = document.begin().blockFormat();
    EXPECT_EQ(block.lineHeightType(), int(QTextBlockFormat::FixedHeight));
    // The negative \sl value becomes a fixed height in pixels.
    EXPECT_NEAR(block.lineHeight(), 340 / 15.0, 1e-9) << "340 twips in pixels";
    EXPECT_EQ(block.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);
    const QTextCharFormat chars = document.begin().begin().fragment().charFormat();
    // Eleven points at 96 dpi is 11 * 96 / 72, about 14.7, which the test expects to be 15 pixels.
    EXPECT_EQ(chars.font().pixelSize(), 15) << "11 points at 96 dpi";
    EXPECT_EQ(chars.fontFamilies().toStringList().value(0), u("宋体"));
}

TEST(RichText, ParagraphDefaultsComeBackWithPard)
{
    QTextDocument document;
    // \qj and \sl300 format the block of "a", and \par carries them into the next block. \pard
    // then resets that block to left alignment and no line height, which reads back as
    // SingleHeight.
    ASSERT_TRUE(toDocument(u("{\\rtf1\\qj\\sl300\\slmult0 a\\par\\pard b}"), document).ok);
    const QTextBlockFormat first = document.begin().blockFormat();
    EXPECT_EQ(first.lineHeightType(), int(QTextBlockFormat::MinimumHeight)) << "positive: at least";
    const QTextBlockFormat second = document.begin().next().blockFormat();
    EXPECT_EQ(second.lineHeightType(), int(QTextBlockFormat::SingleHeight));
    EXPECT_EQ(second.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
}

TEST(RichText, MostNegativeLineSpacingIsAnExactHeight)
{
    QTextDocument document;
    // This is the int minimum. The reader takes its size as a double, since negating it as an int
    // would overflow, and the tolerance of 1 allows for rounding.
    ASSERT_TRUE(toDocument(u("{\\rtf1\\sl-2147483648 a}"), document).ok);
    const QTextBlockFormat block = document.begin().blockFormat();
    EXPECT_EQ(block.lineHeightType(), int(QTextBlockFormat::FixedHeight));
    EXPECT_NEAR(block.lineHeight(), 2147483648.0 / 15, 1);
}

TEST(RichText, ConvertingAgainReplacesTheDocument)
{
    QTextDocument document;
    ASSERT_TRUE(toDocument(u("{\\rtf1 first}"), document).ok);
    ASSERT_TRUE(toDocument(u("{\\rtf1 second}"), document).ok);
    EXPECT_EQ(document.toPlainText(), u("second"));
}

struct EscapeCase
{
    std::string name;
    const char *text;
    const char *escaped;
};

class RichTextEscape : public ::testing::TestWithParam<EscapeCase>
{};

TEST_P(RichTextEscape, EscapedTextReadsBackAsTyped)
{
    const EscapeCase &c = GetParam();
    EXPECT_EQ(escape(u(c.text)), u(c.escaped));
    QTextDocument document;
    ASSERT_TRUE(toDocument(u("{\\rtf1 ") + escape(u(c.text)) + u("}"), document).ok);
    EXPECT_EQ(document.toPlainText(), u(c.text));
}

INSTANTIATE_TEST_SUITE_P(Cases, RichTextEscape,
                         ::testing::Values(EscapeCase{"plain", "汉字 abc", "汉字 abc"},
                                           EscapeCase{"backslash", "C:\\Answer", "C:\\\\Answer"},
                                           EscapeCase{"braces", "{x}", "\\{x\\}"},
                                           EscapeCase{"controlWordLookalike", "\\par", "\\\\par"}),
                         CaseName());

} // namespace
