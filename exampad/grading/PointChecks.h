#pragma once

#include <QString>
#include <QStringView>

#include <span>

// What the document graders' point lines and check tables share: the split
// of a point's expected text at its first "|", and one form for the rows
// of their checks (a value read from the document against the expected one).
namespace exampad::grading {

// The text before the first "|" and the text after it; without a "|" the
// whole text is `before` and `after` is "".
struct BarSplit
{
    QString before;
    QString after;
};
BarSplit splitAtFirstBar(const QString &text);

// How a number read from the document passes against the expected one.
struct NumberTest
{
    enum class Kind { Equal, Within, AtMost, AtLeast };
    Kind kind = Kind::Equal;
    double tolerance = 0; // Within: the difference stays below it

    bool passes(double value, double expected) const;
};
inline constexpr NumberTest Equal{NumberTest::Kind::Equal};
inline constexpr NumberTest AtMost{NumberTest::Kind::AtMost};
inline constexpr NumberTest AtLeast{NumberTest::Kind::AtLeast};
constexpr NumberTest within(double tolerance)
{
    return {NumberTest::Kind::Within, tolerance};
}

// One row of a grader's table of checks of a value read from the document.
// `Read` reads the value in the grader's own terms, `Test` holds it against
// the point's expected value, `Form` is what else the grader needs to word
// the result (its detail form, the place it names).
template <typename Read, typename Test, typename Form> struct ValueCheck
{
    const char16_t *code;
    Read read;
    Test test;
    const char16_t *message;
    Form form;
};

// The rows of number checks: a number read against `ExpectedValue`.
template <typename Read, typename Form> using NumberCheck = ValueCheck<Read, NumberTest, Form>;

// The row of `table` for check code `code`; nullptr when there is none.
template <typename Row> const Row *findCheck(std::span<const Row> table, QStringView code)
{
    for (const Row &row : table) {
        if (code == QStringView(row.code))
            return &row;
    }
    return nullptr;
}

} // namespace exampad::grading
