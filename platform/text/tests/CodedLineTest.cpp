/*
 * Checks the digit coding of a line both ways. encodeLine gives each character one six-digit
 * group: 100000 plus its byte for a single-byte character, or 300000 plus its code page 936 code
 * for a double-byte one. decodeLine reads the groups back. Round trips cover empty, ASCII,
 * Chinese, mixed and full-width text. Hand-written lines show which groups decodeLine drops
 * without failing. Text holding any character outside code page 936 gets no line at all.
 */
#include "platform/text/CodedLine.h"
#include "testing/TestText.h"

#include <gtest/gtest.h>

using namespace platform::text::coded;

struct RoundTripCase
{
    const char *name;
    const char *text;
};

class CodedRoundTrip : public ::testing::TestWithParam<RoundTripCase>
{};

TEST_P(CodedRoundTrip, DecodesToTheSameText)
{
    const QString text = u(GetParam().text);
    const std::optional<QString> line = encodeLine(text);
    ASSERT_TRUE(line.has_value());
    // Each character takes whole groups, so no cut group may end the line.
    EXPECT_EQ(line->size() % GroupWidth, 0);
    // Only digits may appear, since decodeLine skips a group with anything else in it, as
    // nonNumericGroupSkipped shows.
    for (const QChar c : *line)
        ASSERT_TRUE(c.isDigit()) << line->toStdString();
    EXPECT_EQ(decodeLine(*line), text);
}

INSTANTIATE_TEST_SUITE_P(Texts, CodedRoundTrip,
                         ::testing::Values(RoundTripCase{"empty", ""},
                                           RoundTripCase{"ascii", "https://it-exam.example.org/news.htm"},
                                           RoundTripCase{"chinese", "信息技术考试练习系统"},
                                           RoundTripCase{"mixed", "晴川中学信息技术教研组  地址：晴川路1号 QQ"},
                                           RoundTripCase{"fullWidthPunctuation", "“正在启动……”（一）"}),
                         CaseName());

struct DecodeCase
{
    const char *name;
    const char *line;
    const char *text;
};

class CodedDecode : public ::testing::TestWithParam<DecodeCase>
{};

TEST_P(CodedDecode, ReadsHandWrittenLine)
{
    EXPECT_EQ(decodeLine(u(GetParam().line)), u(GetParam().text));
}

// A bad group costs only itself: 100065, a dropped group, then 100066 still give AB. 099999 is
// below 100000, so it has no code, and 999999 is past every code.
INSTANTIATE_TEST_SUITE_P(Lines, CodedDecode,
                         ::testing::Values(DecodeCase{"singleByte", "100065", "A"},
                                           // 判 is C5D0 in code page 936: 300000 + 0xC5D0 = 350640.
                                           DecodeCase{"doubleByte", "350640", "判"},
                                           DecodeCase{"both", "100065350640100066", "A判B"},
                                           DecodeCase{"zeroGroupSkipped", "100065000000100066", "AB"},
                                           DecodeCase{"nonNumericGroupSkipped", "100065abcdef100066", "AB"},
                                           // The short last group is a value like the others; 10006 gives no code.
                                           DecodeCase{"shortLastGroupNotPadded", "10006510006", "A"},
                                           DecodeCase{"valueWithoutCodeSkipped", "099999100065", "A"},
                                           DecodeCase{"exponentGroupSkipped", "1e+300100065", "A"},
                                           DecodeCase{"valuePastEveryCodeSkipped", "999999100065", "A"},
                                           // 0x3B00 would give ";" and a NUL.
                                           DecodeCase{"trailByteOutsideCodePageSkipped", "100065315104", "A"},
                                           DecodeCase{"leadByteOutsideCodePageSkipped", "100065316736", "A"},
                                           DecodeCase{"empty", "", ""}),
                         CaseName());

TEST(CodedEncode, WritesSixDigitGroupsWithTheTwoOffsets)
{
    // A is byte 65, so 100000 + 65 = 100065; 判 follows as 350640.
    EXPECT_EQ(encodeLine(u("A判")), std::optional<QString>(u("100065350640")));
    // The digit 0 is byte 48, coded like any single-byte character: 100048.
    EXPECT_EQ(encodeLine(u("0")), std::optional<QString>(u("100048")));
}

struct RefuseCase
{
    const char *name;
    const char *text;
};

class CodedRefuse : public ::testing::TestWithParam<RefuseCase>
{};

TEST_P(CodedRefuse, GivesNoLine)
{
    EXPECT_FALSE(encodeLine(u(GetParam().text)).has_value());
}

// One character outside code page 936 refuses the whole line, even when it comes after or between
// characters the code page holds.
INSTANTIATE_TEST_SUITE_P(OutsideCodePage936, CodedRefuse,
                         ::testing::Values(RefuseCase{"hangulSyllable", "한"}, RefuseCase{"emoji", "😀"},
                                           RefuseCase{"hangulAfterChinese", "考试한"},
                                           RefuseCase{"emojiBetweenAscii", "ab😀cd"}),
                         CaseName());
