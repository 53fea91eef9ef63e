/*
 * Grades page-setup points through a fixed table. Each row pairs a check code with a reader for
 * one page-setup value and a comparison against the point's ExpectedValue. The first row whose
 * code equals CheckCode is judged through verdict, using that row's message and a detail of "U"
 * value "A" Expected. A code that no row holds fails without penalty as an unknown requirement.
 */
#include "exampad/grading/WordPageChecks.h"

#include "exampad/grading/ReadingVerdict.h"

#include <QStringView>

#include <cmath>

namespace exampad::grading {

namespace {
using namespace platform::office;

using PageValue = OfficeReading<double> (*)(const WordPageSetup &);
using Passes = bool (*)(double value, double expected);

// The field is chosen by a pointer-to-member template argument, so every row can share the one
// PageValue function-pointer type.
template <auto Member> OfficeReading<double> pageValue(const WordPageSetup &page)
{
    return asNumber(page.*Member);
}

bool withinATenth(double value, double expected)
{
    // The test is strictly less than, so 72.05 against an expected 72 passes.
    return std::abs(value - expected) < 0.1;
}

// Page sizes may be 3 % off the expected one. An expected 0 leaves no room
// at all, so it is met within a tenth of a point instead.
bool withinThreePercent(double value, double expected)
{
    if (expected == 0)
        return withinATenth(value, expected);
    // For an expected 612, the tolerance is 612 × 0.03 = 18.36, and only values strictly inside it
    // pass.
    return std::abs(value - expected) < std::abs(expected) * 0.03;
}

bool equal(double value, double expected)
{
    return value == expected;
}

// Word reports the ISO B5 paper as 30; the checks count it as B5 (11).
bool samePaper(double value, double expected)
{
    // Only the value read is mapped, so an ExpectedValue of 30 can never pass.
    return (value == double(WdPaperIsoB5) ? double(WdPaperB5) : value) == expected;
}

struct PageCheck
{
    const char16_t *code;
    PageValue read;
    Passes passes;
    const char16_t *message;
};

constexpr PageCheck PageChecks[] = {
    {u"PT", pageValue<&WordPageSetup::topMargin>, withinATenth, u" 上边距设置有误。"},
    {u"PB", pageValue<&WordPageSetup::bottomMargin>, withinATenth, u" 下边距设置有误。"},
    {u"PL", pageValue<&WordPageSetup::leftMargin>, withinATenth, u" 左边距设置有误。"},
    {u"PR", pageValue<&WordPageSetup::rightMargin>, withinATenth, u" 右边距设置有误。 "},
    {u"PS", pageValue<&WordPageSetup::paperSize>, samePaper, u" 纸型设置有误。 "},
    {u"PW", pageValue<&WordPageSetup::pageWidth>, withinThreePercent, u" 纸型宽度设置有误。 "},
    {u"PH", pageValue<&WordPageSetup::pageHeight>, withinThreePercent, u" 纸型高度设置有误。 "},
    {u"PO", pageValue<&WordPageSetup::orientation>, equal, u" 纸型走向设置有误。 "},
};
} // namespace

PointResult checkWordPage(WordDocument &doc, const WordPoint &point)
{
    for (const PageCheck &check : PageChecks) {
        // Codes must match in full; a code with extra characters matches no row.
        if (point.checkCode != QStringView(check.code))
            continue;
        const double expected = point.expectedValue;
        // The comparison uses ExpectedValue, while the detail shows the value read against
        // Expected as it is written.
        return verdict(
            check.read(doc.pageSetup()), [&](double v) { return check.passes(v, expected); },
            QString::fromUtf16(check.message),
            [&](const QString &value) { return QLatin1Char('U') + value + QLatin1Char('A') + point.expected; });
    }
    return PointResult::failedWithoutPenalty(noSuchRequirement());
}

} // namespace exampad::grading
