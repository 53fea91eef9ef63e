/*
 * Grades one chart point of a workbook. checkExcelChart first checks the point's chart number
 * against the sheet's chart count. It then asks the workbook for only the chart parts that the
 * check code needs, using PartsOfCodes, and dispatches on the two-letter code to one comparer in
 * ChartChecks. Every comparer ends by handing one OfficeReading to verdict, together with a pass
 * test, a way to show the actual value, the failure message and a detail builder. A required part
 * that is missing fails through unlessPresent, with or without penalty depending on the check.
 */
#include "exampad/grading/ExcelCheckSupport.h"
#include "exampad/grading/ExcelChecks.h"
#include "platform/vb/VbText.h"

namespace exampad::grading {

using namespace platform::office;
using excel::detailText;
using platform::vb::trim;

namespace {

// It holds references only, so it must not outlive the chart reading or the point; the lambda from
// detail() captures this and must not outlive the ChartPoint either.
struct ChartPoint
{
    const ExcelChart &chart;
    const ExcelPoint &p;

    auto detail() const
    {
        // Chart details carry no coordinates, so the text starts with "U", for example
        // "USales2020AProfit".
        return [this](const QString &actual) { return detailText(QString(), actual, p.expected); };
    }
};

QString asIs(const QString &text)
{
    return text;
}

QString withoutBlanks(QString text)
{
    // Tabs are kept: "Sales\r\n 2020" becomes "Sales2020".
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    text.remove(QLatin1Char(' '));
    return text;
}

// A part the chart lacks: the point fails with `message`, with or without
// the penalty.
PointResult lacking(const ChartPoint &c, const QString &message, bool penalty)
{
    const QString detail = detailText(QString(), QString(), c.p.expected);
    return penalty ? PointResult::failed(message, detail) : PointResult::failedWithoutPenalty(message, detail);
}

// Whether the chart has the part; nothing when the office cannot tell.
std::optional<PointResult> unlessPresent(const ChartPoint &c, const OfficeReading<bool> &present,
                                         const QString &missing, bool penalty)
{
    if (present.isUnsupported())
        return PointResult::notCheckable(platformGapNote(present.note()));
    // A reading that has no value counts as the part being absent.
    if (!present.valueOr(false))
        return lacking(c, missing, penalty);
    return std::nullopt;
}

PointResult sourceIs(const ChartPoint &c)
{
    const OfficeReading<QString> formula = c.chart.seriesFormula;
    // Only a formula that has a value is reduced to its source ranges; any other reading passes
    // through unchanged, so verdict sees its state.
    const OfficeReading<QString> source = formula.hasValue() ? seriesSource(formula.value()) : formula;
    // The expected text is trimmed, but the extracted source is compared as it is.
    return verdict(
        source, [&](const QString &s) { return s == trim(c.p.expected); }, asIs, u" 数据源有误 。", c.detail());
}

PointResult titleHas(const ChartPoint &c)
{
    // A missing title fails without penalty, while a missing data label or, for the series name
    // check, a missing legend fails with penalty.
    if (const auto missing = unlessPresent(c, c.chart.hasTitle, QStringLiteral(" 没有图表标题。"), false))
        return *missing;
    const OfficeReading<QString> title = c.chart.title;
    // The title loses its line breaks and spaces before the test, so an expected "Sales2020" is
    // found in the title "Sales\r\n 2020 Q1".
    return verdict(
        title.hasValue() ? OfficeReading<QString>(withoutBlanks(title.value())) : title,
        [&](const QString &t) { return t.contains(c.p.expected); }, asIs, u" 图表标题有误。", c.detail());
}

PointResult typeIs(const ChartPoint &c)
{
    // The type is compared as decimal text, so an expected "4" matches type 4 but " 4" does not.
    return verdict(
        c.chart.chartType, [&](int type) { return QString::number(type) == c.p.expected; },
        [](int type) { return QString::number(type); }, u" 图表类型有误。", c.detail());
}

PointResult dataLabelIs(const ChartPoint &c)
{
    if (const auto missing = unlessPresent(c, c.chart.hasDataLabel, QStringLiteral(" 没有数据标志。"), true))
        return *missing;
    return verdict(
        c.chart.dataLabelText, [&](const QString &t) { return trim(t) == c.p.expected; }, asIs, u" 数据标志有误。",
        c.detail());
}

// Whether the chart shows a legend, against the expected flag (any number
// but 0 asks for one).
PointResult legendShown(const ChartPoint &c)
{
    // expectedValue comes from val(expected), so "1" or "-1" asks for a legend, and an empty field
    // or text without a leading number asks for none.
    const bool wanted = c.p.expectedValue != 0;
    return verdict(
        c.chart.hasLegend, [&](bool shown) { return shown == wanted; },
        [](bool shown) { return shown ? QStringLiteral("1") : QStringLiteral("0"); }, u" 图例设置有误。", c.detail());
}

PointResult legendPositionIs(const ChartPoint &c)
{
    if (const auto missing = unlessPresent(c, c.chart.hasLegend, QStringLiteral(" 没有找到图例。"), false))
        return *missing;
    return verdict(
        c.chart.legendPosition, [&](int position) { return QString::number(position) == c.p.expected; },
        [](int position) { return QString::number(position); }, u" 图例位置有误。", c.detail());
}

PointResult seriesNameIs(const ChartPoint &c)
{
    // This is why code SC reads the legend part as well as the series part: the series name is
    // only looked at once a legend is reported.
    if (const auto missing = unlessPresent(c, c.chart.hasLegend, QStringLiteral(" 没有找到图例。"), true))
        return *missing;
    return verdict(
        c.chart.seriesName, [&](const QString &name) { return trim(name) == c.p.expected; }, asIs, u" 图例有误。",
        c.detail());
}

PointResult axisTitleIs(const ChartPoint &c, const ExcelAxisTitle &axis, const QString &missing, QStringView wrong)
{
    // A chart without axes (a pie) has no axis title either.
    const OfficeReading<bool> present = axis.hasTitle.isAbsent() ? OfficeReading<bool>(false) : axis.hasTitle;
    // A reported false or an absent axis fails without penalty with the axis's own missing
    // message.
    if (const auto lacks = unlessPresent(c, present, missing, false))
        return *lacks;
    return verdict(
        axis.text, [&](const QString &t) { return trim(t) == c.p.expected; }, asIs, wrong, c.detail());
}

PointResult categoryAxisIs(const ChartPoint &c)
{
    return axisTitleIs(c, c.chart.categoryAxis, QStringLiteral(" 没有找到分类X轴。"), u" 分类X轴有误。");
}

PointResult valueAxisIs(const ChartPoint &c)
{
    return axisTitleIs(c, c.chart.valueAxis, QStringLiteral(" 没有找到数值Y轴。"), u" 数值Y轴有误。");
}

// The parts of the chart each code compares: only they are read.
struct CodeParts
{
    const char16_t *code;
    unsigned parts;
};

// Each code maps to the bit mask passed to chartParts; a code that is not listed gets 0, so no
// part is read.
constexpr CodeParts PartsOfCodes[] = {
    {u"SU", ExcelChartSeries},
    {u"TL", ExcelChartTitle},
    {u"TP", ExcelChartType},
    {u"LA", ExcelChartLabels},
    {u"SF", ExcelChartLegend},
    {u"SL", ExcelChartLegend},
    {u"SC", ExcelChartLegend | ExcelChartSeries},
    {u"AX", ExcelChartAxes},
    {u"AY", ExcelChartAxes},
};

unsigned partsOf(QStringView code)
{
    for (const CodeParts &entry : PartsOfCodes) {
        if (code == QStringView(entry.code))
            return entry.parts;
    }
    // An unknown code asks for no parts; ChartChecks has no row for it either, so it reaches the
    // fallback result given to runCheck.
    return 0;
}

// The same nine codes appear here and in PartsOfCodes; a new code needs a row in both, or the
// parts it compares are never read.
constexpr Check<ChartPoint> ChartChecks[] = {
    {u"SU", sourceIs},     {u"TL", titleHas},       {u"TP", typeIs},
    {u"LA", dataLabelIs},  {u"SF", legendShown},    {u"SL", legendPositionIs},
    {u"SC", seriesNameIs}, {u"AX", categoryAxisIs}, {u"AY", valueAxisIs},
};

} // namespace

PointResult checkExcelChart(ExcelWorkbook &book, const ExcelPoint &point)
{
    // The point's column number serves as the chart's number on its sheet, counted from 1.
    const OfficeReading<int> count = book.chartCount(point.sheetNo);
    if (count.isUnsupported())
        return PointResult::notCheckable(platformGapNote(count.note()));
    // A chart number past the sheet's charts (0 included) finds none.
    if (!count.hasValue() || point.columnNo < 1 || point.columnNo > count.value())
        return PointResult::failedWithoutPenalty(QStringLiteral(" 没有找到图表"));
    // The parts mask keeps the reading down to what this one check compares.
    const OfficeReading<ExcelChart> chart = book.chartParts(point.sheetNo, point.columnNo, partsOf(point.checkCode));
    if (chart.isUnsupported())
        return PointResult::notCheckable(platformGapNote(chart.note()));
    if (!chart.hasValue())
        return PointResult::failedWithoutPenalty(QStringLiteral(" 没有找到图表"));
    // c refers into chart, which lives until the end of this function, beyond the runCheck call.
    const ChartPoint c{chart.value(), point};
    return runCheck<ChartPoint>(ChartChecks, point.checkCode, c,
                                PointResult::failedWithoutPenalty(noSuchRequirement()));
}

} // namespace exampad::grading
