/*
 * Checks the data-file string and number rules of platform::vb against table-driven cases. Each
 * parameterised suite pairs an input text with its expected result, and plain tests cover the
 * positional, search and formatting helpers. The cases pin the edge behaviour callers rely on:
 * which blanks count, where a number stops, when a conversion refuses, and how halves round.
 */
#include "platform/vb/VbText.h"
#include "testing/TestText.h"

#include <gtest/gtest.h>

using namespace platform::vb;

struct TrimCase
{
    const char *name;
    const char *in;
    const char *trimmed;
};

class Trim : public ::testing::TestWithParam<TrimCase>
{};

TEST_P(Trim, RemovesSpacesOnly)
{
    EXPECT_EQ(trim(u(GetParam().in)), u(GetParam().trimmed));
}

// Only the ASCII space is removed: tabs, CR and inner spaces stay, and a text of spaces alone
// trims to empty.
INSTANTIATE_TEST_SUITE_P(Cases, Trim,
                         ::testing::Values(TrimCase{"spacesBothSides", "  C:\\Answer  ", "C:\\Answer"},
                                           TrimCase{"tabKept", "\tA\t", "\tA\t"}, TrimCase{"crKept", "12\r", "12\r"},
                                           TrimCase{"innerSpacesKept", " a  b ", "a  b"},
                                           TrimCase{"fullWidthSpaceKept", "\xe3\x80\x80x", "\xe3\x80\x80x"},
                                           TrimCase{"onlySpaces", "   ", ""}, TrimCase{"empty", "", ""}),
                         CaseName());

TEST(Trim, OneSided)
{
    EXPECT_EQ(ltrim(u("  a ")), u("a "));
    EXPECT_EQ(rtrim(u("  a ")), u("  a"));
}

struct ValCase
{
    const char *name;
    const char *in;
    double value;
};

class Val : public ::testing::TestWithParam<ValCase>
{};

TEST_P(Val, ReadsLeadingNumber)
{
    // EXPECT_DOUBLE_EQ allows a few units in the last place, so 1.2 from "1.2.3" and 0.5 from
    // "5E-1" need not be bit-exact.
    EXPECT_DOUBLE_EQ(val(u(GetParam().in)), GetParam().value);
}

// Blanks are skipped anywhere, so "1 2\t3" reads as 123 and "- 5" as -5, but CR is not a blank, so
// "\r7" gives 0. Reading stops at the first character that cannot extend the number: the second
// point in "1.2.3", or the 8 in "&O178" (octal 17 is 15). A hex value of at most 16 bits is
// signed, so "&HFFFF" is -1, while "&H10000" needs more bits and stays 65536.
INSTANTIATE_TEST_SUITE_P(
    Cases, Val,
    ::testing::Values(
        ValCase{"integer", "12", 12}, ValCase{"leadingBlanks", "  \t85", 85}, ValCase{"stopsAtLetter", "12abc", 12},
        ValCase{"decimal", "92.5", 92.5}, ValCase{"secondPointStops", "1.2.3", 1.2}, ValCase{"negative", "-7", -7},
        ValCase{"plusSign", "+3", 3}, ValCase{"pointFirst", ".5", 0.5}, ValCase{"signedPointFirst", "-.25", -0.25},
        ValCase{"nothing", "", 0}, ValCase{"letters", "abc", 0}, ValCase{"signOnly", "-", 0},
        ValCase{"pointOnly", ".", 0}, ValCase{"blanksInsideSkipped", "1 2\t3", 123},
        ValCase{"blankAfterSign", "- 5", -5}, ValCase{"lineFeedSkipped", "\n7", 7}, ValCase{"crIsNotABlank", "\r7", 0},
        ValCase{"exponent", "1E3", 1000}, ValCase{"exponentD", "2.5d2", 250}, ValCase{"negativeExponent", "5E-1", 0.5},
        ValCase{"bareExponentIgnored", "4E", 4}, ValCase{"hex", "&HFF", 255}, ValCase{"hexLowerCase", "&hff", 255},
        ValCase{"shortHexIsSigned", "&HFFFF", -1}, ValCase{"longHex", "&H10000", 65536}, ValCase{"octal", "&O17", 15},
        ValCase{"octalStopsAt8", "&O178", 15}, ValCase{"ampersandAlone", "&", 0},
        ValCase{"firstThreeOfHistoryLine", "92.", 92}, ValCase{"leadingZeros", "007", 7},
        ValCase{"fullWidthDigitIsNotADigit", "\xef\xbc\x91", 0}),
    CaseName());

struct IntCase
{
    const char *name;
    const char *in;
    std::optional<qint16> value;
};

class CInt : public ::testing::TestWithParam<IntCase>
{};

TEST_P(CInt, ConvertsOrRefuses)
{
    // Unlike val(), the whole text must be a number apart from spaces; anything else yields
    // std::nullopt.
    EXPECT_EQ(cInt(u(GetParam().in)), GetParam().value);
}

// Halves go to the even neighbour: 12.5 gives 12, 13.5 gives 14 and -2.5 gives -2. The range check
// comes after rounding, so 32767.5 rounds to 32768 and is refused. A tab is not a space here, so
// "\t12" is refused although val() would read 12.
INSTANTIATE_TEST_SUITE_P(
    Cases, CInt,
    ::testing::Values(IntCase{"plain", "12", 12}, IntCase{"spaces", " 12 ", 12}, IntCase{"halfDown", "12.5", 12},
                      IntCase{"halfUp", "13.5", 14}, IntCase{"negativeHalf", "-2.5", -2},
                      IntCase{"exponent", "1E2", 100}, IntCase{"maximum", "32767", 32767},
                      IntCase{"overflow", "32768", std::nullopt},
                      IntCase{"roundsIntoOverflow", "32767.5", std::nullopt}, IntCase{"empty", "", std::nullopt},
                      IntCase{"trailingText", "12a", std::nullopt}, IntCase{"tabIsNotASpace", "\t12", std::nullopt},
                      IntCase{"letters", "abc", std::nullopt}),
    CaseName());

TEST(CLng, WidthAndRounding)
{
    EXPECT_EQ(cLng(u("70000")), 70000);
    EXPECT_EQ(cLng(2.5), 2);
    EXPECT_EQ(cLng(3.5), 4);
    // 2147483648 is one past the largest qint32.
    EXPECT_EQ(cLng(u("2147483648")), std::nullopt);
    // NaN has no integer value and is refused like an out-of-range value.
    EXPECT_EQ(cInt(std::nan("")), std::nullopt);
}

TEST(MidLeftRight, SafePastTheEnd)
{
    EXPECT_EQ(mid(u("abcdef"), 2, 3), u("bcd"));
    EXPECT_EQ(mid(u("abcdef"), 5), u("ef"));
    // A length that runs past the end gives only the characters that exist.
    EXPECT_EQ(mid(u("abcdef"), 5, 10), u("ef"));
    EXPECT_EQ(mid(u("abc"), 4), u(""));
    // A start past the end gives an empty text rather than failing.
    EXPECT_EQ(mid(u("abc"), 9, 2), u(""));
    // Start 0 counts as 1.
    EXPECT_EQ(mid(u("abc"), 0, 1), u("a"));
    // Position 14 holds the '#', so start 15 returns everything after it.
    EXPECT_EQ(mid(u("MF@ietest.rar#pages|index.htm"), 15), u("pages|index.htm"));
    EXPECT_EQ(left(u("abc"), 5), u("abc"));
    EXPECT_EQ(left(u("abc"), 0), u(""));
    EXPECT_EQ(right(u("abc"), 2), u("bc"));
    EXPECT_EQ(right(u("abc"), 7), u("abc"));
    // A negative length gives an empty text.
    EXPECT_EQ(right(u("abc"), -1), u(""));
}

TEST(InStr, OneBasedAndEmptyNeedleFoundAtStart)
{
    EXPECT_EQ(inStr(u("123456789ABC"), u("A")), 10);
    EXPECT_EQ(inStr(u("abc"), u("z")), 0);
    EXPECT_EQ(inStr(u("abc"), u("")), 1);
    EXPECT_EQ(inStr(u(""), u("")), 1);
    EXPECT_EQ(inStr(u(""), u("a")), 0);
    // The search begins at position 3 ('c'), so the first 'a' is skipped and the second one, at 4,
    // is found.
    EXPECT_EQ(inStr(3, u("abcabc"), u("a")), 4);
    EXPECT_EQ(inStr(2, u("abc"), u("")), 2);
    // A start past the end finds nothing and gives 0.
    EXPECT_EQ(inStr(9, u("abc"), u("a")), 0);
    EXPECT_EQ(inStr(u("ABC"), u("b")), 0) << "case-sensitive";
}

TEST(Format, OneDecimal)
{
    EXPECT_EQ(format0_0(85), u("85.0"));
    EXPECT_EQ(format0_0(92.5), u("92.5"));
    // Away from zero: 2.25 becomes 2.3.
    EXPECT_EQ(format0_0(2.25), u("2.3"));
    // The double nearest 0.15 lies just below it, but its 15-digit text is 0.150000000000000, an
    // exact half, which rounds up.
    EXPECT_EQ(format0_0(0.15), u("0.2")) << "rounded on the 15-digit value";
    EXPECT_EQ(format0_0(0), u("0.0"));
    // A value that rounds to zero is written without a minus sign.
    EXPECT_EQ(format0_0(-0.04), u("0.0"));
}

TEST(Format, OneDecimalHalvesToEven)
{
    EXPECT_EQ(format0_0(85, Halves::ToEven), u("85.0"));
    // 7.25 goes down to the even 2, and 7.35 goes up to the even 4.
    EXPECT_EQ(format0_0(7.25, Halves::ToEven), u("7.2"));
    EXPECT_EQ(format0_0(7.35, Halves::ToEven), u("7.4"));
    EXPECT_EQ(format0_0(0.35, Halves::ToEven), u("0.4")) << "a half as 15 digits show it";
    EXPECT_EQ(format0_0(0.25, Halves::ToEven), u("0.2"));
    EXPECT_EQ(format0_0(92.26, Halves::ToEven), u("92.3"));
    // The sum is 0.35000000000000003 as a double; at 15 digits it is an exact half, which goes to
    // the even 4.
    EXPECT_EQ(format0_0(0.1 + 0.2 + 0.05, Halves::ToEven), u("0.4"));
    EXPECT_EQ(format0_0(-0.04, Halves::ToEven), u("0.0"));
    // Negative halves also go to the even digit: -2.25 becomes -2.2.
    EXPECT_EQ(format0_0(-2.25, Halves::ToEven), u("-2.2"));
}

TEST(Format, ShortestDecimal)
{
    EXPECT_EQ(shortestDecimal(85), u("85"));
    EXPECT_EQ(shortestDecimal(92.5), u("92.5"));
    EXPECT_EQ(shortestDecimal(0.5), u("0.5"));
    EXPECT_EQ(shortestDecimal(0.5, LeadingZero::Drop), u(".5"));
    EXPECT_EQ(shortestDecimal(-0.5, LeadingZero::Drop), u("-.5"));
    EXPECT_EQ(shortestDecimal(10.5, LeadingZero::Drop), u("10.5"));
    // 0.1 + 0.2 is 0.30000000000000004 as a double; at 15 significant digits it prints as 0.3.
    EXPECT_EQ(shortestDecimal(0.1 + 0.2), u("0.3"));
    EXPECT_EQ(shortestDecimal(0), u("0"));
}

TEST(Format, FixedFields)
{
    EXPECT_EQ(twoDigits(5), u("05"));
    EXPECT_EQ(twoDigits(12), u("12"));
    EXPECT_EQ(twoDigits(32), u("32"));
    // "0" & 123 is "0123", and its right two characters are "23".
    EXPECT_EQ(twoDigits(123), u("23"));
    EXPECT_EQ(padLeft(u("3"), 2), u(" 3"));
    EXPECT_EQ(padLeft(u("85.0"), 5), u(" 85.0"));
    // A wider text keeps its rightmost characters: "100" in a width of 2 becomes "00".
    EXPECT_EQ(padLeft(u("100"), 2), u("00"));
}
