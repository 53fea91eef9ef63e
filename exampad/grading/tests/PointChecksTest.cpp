/*
 * Table-driven tests of three helpers: splitAtFirstBar, the number rules (Equal, within, AtMost,
 * AtLeast) and findCheck over a table of check rows. Each parameterised suite reads its cases from
 * a constexpr array and names every instance after the case's name field, so a failing row is
 * reported by that name.
 */
#include "exampad/grading/PointChecks.h"

#include <gtest/gtest.h>

#include <array>

using namespace exampad::grading;

namespace {

// One input text and the two halves splitAtFirstBar must return. Only the first bar is removed, so
// "a||b" gives "a" and "|b", and a text without a bar lands wholly in before with after empty.
struct SplitCase
{
    const char *name;
    const char16_t *text;
    const char16_t *before;
    const char16_t *after;
};

// clang-format off
constexpr SplitCase SplitCases[] = {
    {"NoBar",          u"宋体",        u"宋体",   u""},
    {"Empty",          u"",            u"",       u""},
    {"BarFirst",       u"|12",         u"",       u"12"},
    {"BarLast",        u"12|",         u"12",     u""},
    {"OnlyTheFirst",   u"开始|中间|结束", u"开始",   u"中间|结束"},
    {"TwoBarsTogether", u"a||b",        u"a",      u"|b"},
};
// clang-format on

class SplitAtFirstBar : public ::testing::TestWithParam<SplitCase>
{};

TEST_P(SplitAtFirstBar, KeepsEverythingAfterTheFirstBar)
{
    const SplitCase &c = GetParam();
    const BarSplit split = splitAtFirstBar(QString::fromUtf16(c.text));
    EXPECT_EQ(split.before, QString::fromUtf16(c.before));
    EXPECT_EQ(split.after, QString::fromUtf16(c.after));
}

INSTANTIATE_TEST_SUITE_P(Texts, SplitAtFirstBar, ::testing::ValuesIn(SplitCases),
                         [](const auto &info) { return std::string(info.param.name); });

// A rule, the actual and expected values, and whether the rule accepts them. within(t) accepts
// only a distance below t: 12.09 against 12 passes with t 0.1, but 13 against 12 fails with t 1.
// AtMost and AtLeast both accept equality.
struct TestCase
{
    const char *name;
    NumberTest test;
    double value;
    double expected;
    bool passes;
};

// clang-format off
constexpr TestCase TestCases[] = {
    {"EqualSame",            Equal,        12,    12,  true},
    {"EqualOffByATenth",     Equal,        12.1,  12,  false},
    {"WithinJustInside",     within(0.1),  12.09, 12,  true},
    {"WithinAtTheTolerance", within(1),    13,    12,  false},
    {"WithinBelow",          within(5),    8,     12,  true},
    {"AtMostEqual",          AtMost,       12,    12,  true},
    {"AtMostAbove",          AtMost,       12.5,  12,  false},
    {"AtLeastBelow",         AtLeast,      11.5,  12,  false},
    {"AtLeastAbove",         AtLeast,      30,    12,  true},
};
// clang-format on

class NumberTests : public ::testing::TestWithParam<TestCase>
{};

TEST_P(NumberTests, PassOnlyWhereTheirRuleHolds)
{
    const TestCase &c = GetParam();
    EXPECT_EQ(c.test.passes(c.value, c.expected), c.passes);
}

INSTANTIATE_TEST_SUITE_P(Rules, NumberTests, ::testing::ValuesIn(TestCases),
                         [](const auto &info) { return std::string(info.param.name); });

// findCheck matches the whole code: FC finds the row whose read is 2, while FX and the prefix F
// find nothing and return nullptr.
TEST(FindCheck, FindsTheRowOfTheCodeOrNone)
{
    using Row = NumberCheck<int, int>;
    constexpr Row Rows[] = {{u"FS", 1, Equal, u"", 0}, {u"FC", 2, within(10), u"", 0}};
    const Row *found = findCheck<Row>(Rows, u"FC");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->read, 2);
    EXPECT_EQ(findCheck<Row>(Rows, u"FX"), nullptr);
    EXPECT_EQ(findCheck<Row>(Rows, u"F"), nullptr);
}

} // namespace
