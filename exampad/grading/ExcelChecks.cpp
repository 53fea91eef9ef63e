/*
 * Parses an Excel point line and grades it against a workbook. excelPoint slices the line at fixed
 * character positions into sheet, row, column, check code, expected text and extra text.
 * checkExcelCell first looks the code up among the numeric format rows in NumberChecks, and
 * otherwise among the content and format comparers in CellChecks. Each check reads through the
 * workbook and hands the OfficeReading to verdict, with a pass test, a text for the actual value,
 * the failure message and a detail builder. The shared helpers above turn cell values into
 * numbers, ISO dates or display text, and compare prefixes as code page 936 would hold them.
 */
#include "exampad/grading/ExcelChecks.h"

#include "exampad/grading/ExcelCheckSupport.h"
#include "exampad/grading/PointChecks.h"
#include "platform/text/TextFile.h"
#include "platform/vb/VbText.h"

#include <QDate>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <span>

namespace exampad::grading {

using namespace platform::office;
using platform::vb::mid;
using platform::vb::trim;

// ---- the rules the checks share ---------------------------------------------

namespace excel {

QString detailText(const QString &coordinates, const QString &actual, const QString &expected)
{
    // For example, ("35", "12", "12.5") gives "35U12A12.5"; an empty coordinate leaves the text
    // starting with "U".
    return coordinates + QLatin1Char('U') + actual + QLatin1Char('A') + expected;
}

} // namespace excel

namespace {

// A 16-bit field number: the leading number of the text, rounded.
int fieldNumber(QStringView text)
{
    // val reads the leading number (an empty field gives 0). The clamp keeps the value in 16-bit
    // range before cInt rounds it, and 0 stands in when cInt yields nothing.
    return platform::vb::cInt(std::clamp(platform::vb::val(text), -32768.0, 32767.0)).value_or(0);
}

// Serial 0 is this day and serial 1 the next, 1899-12-31; negative serials count back from it.
const QDate OleEpoch(1899, 12, 30);

// The character as code page 936 codes it: one it cannot hold reads "?".
QChar codePageChar(QChar c)
{
    if (c.unicode() < 0x80)
        return c;
    // Characters the code page cannot hold all become the same '?', so two different such
    // characters compare equal in beginsByCodePage.
    if (c.isSurrogate() || !platform::text::isDoubleByte(c.unicode()))
        return QLatin1Char('?');
    return c;
}

} // namespace

ExcelPoint excelPoint(const QString &line)
{
    ExcelPoint p;
    // Positions are fixed. For example, "EX20305DA12.5|0.1" gives sheet 2, selector "03", row 3,
    // column 5, code "DA", expected "12.5" and extra text "0.1".
    p.sheetNo = fieldNumber(mid(line, 3, 1));
    p.selector = mid(line, 4, 2);
    // The selector text is kept, and the row number is the same two characters read as a number.
    p.rowNo = fieldNumber(p.selector);
    p.columnNo = fieldNumber(mid(line, 6, 2));
    p.checkCode = mid(line, 8, 2);
    const BarSplit rest = splitAtFirstBar(mid(line, 10));
    p.expected = rest.before;
    p.extraText = rest.after;
    p.expectedValue = platform::vb::val(p.expected);
    if (p.expected.contains(QLatin1Char('%')))
        p.expectedValue /= 100;
    return p;
}

std::optional<double> excelNumber(const ExcelValue &value)
{
    switch (value.type) {
    case ExcelValueType::Empty:
        // An empty cell counts as the number 0, so an expected 0 passes on a blank cell.
        return 0.0;
    case ExcelValueType::Number:
    case ExcelValueType::Date:
    case ExcelValueType::Boolean:
        return value.number;
    case ExcelValueType::Text: {
        QString text = trim(value.text);
        text.remove(QLatin1Char(','));
        bool ok = false;
        // Text is trimmed, stripped of commas and parsed in the C locale: " 1,234.5 " gives
        // 1234.5, while "12 kg", or a result that is not finite, gives nothing.
        const double number = QLocale::c().toDouble(text, &ok);
        if (ok && std::isfinite(number))
            return number;
        return std::nullopt;
    }
    case ExcelValueType::Error:
        break;
    }
    return std::nullopt;
}

std::optional<QString> excelIsoDate(double serial)
{
    // The dates the old runtime knew: the years 100 to 9999.
    if (!std::isfinite(serial) || serial < -657434 || serial >= 2958466)
        return std::nullopt;
    // floor drops the time of day, so serial 1.75 gives "1899-12-31"; negative serials round
    // toward earlier days.
    return OleEpoch.addDays(qint64(std::floor(serial))).toString(QStringLiteral("yyyy-MM-dd"));
}

QString excelValueText(const ExcelValue &value)
{
    switch (value.type) {
    case ExcelValueType::Empty:
        return QString();
    case ExcelValueType::Number:
        return valueText(value.number);
    case ExcelValueType::Date: {
        // A serial outside the date range is shown as a plain number instead.
        if (!excelIsoDate(value.number))
            return valueText(value.number);
        // A time alone (day 0) shows without its date, as the old runtime
        // wrote dates.
        const double days = std::floor(value.number);
        // The fraction of the day becomes whole seconds, so 0.5 gives 43200, shown as "12:00:00".
        // A fraction that rounds to 0 or to 86400 gives no time part.
        const qint64 seconds = std::llround((value.number - days) * 86400);
        const QString time = seconds > 0 && seconds < 86400
                                 ? QTime(0, 0).addSecs(int(seconds)).toString(QStringLiteral("H:mm:ss"))
                                 : QString();
        // Serial 0.5 thus shows "12:00:00", while serial 0 shows its date "1899-12-30".
        if (days == 0 && !time.isEmpty())
            return time;
        // This display date has no leading zeros ("1900-1-5"), unlike the "yyyy-MM-dd" of
        // excelIsoDate.
        const QString date = OleEpoch.addDays(qint64(days)).toString(QStringLiteral("yyyy-M-d"));
        return time.isEmpty() ? date : date + QLatin1Char(' ') + time;
    }
    case ExcelValueType::Boolean:
        return value.number != 0 ? QStringLiteral("True") : QStringLiteral("False");
    case ExcelValueType::Text:
    case ExcelValueType::Error:
        break;
    }
    // Text and error values are returned as stored, untrimmed.
    return value.text;
}

bool withinRelative(double value, double expected, double tolerance)
{
    // With an expected 0 there is nothing to divide by, so the tolerance acts as an absolute
    // bound.
    if (expected == 0)
        return std::abs(value) < tolerance;
    // For example, value 12.55 against 12.5 gives 0.004, which passes a tolerance of 0.005.
    return std::abs((value - expected) / expected) < tolerance;
}

bool beginsByCodePage(QStringView text, QStringView prefix)
{
    // An empty prefix always matches.
    if (prefix.size() > text.size())
        return false;
    for (qsizetype k = 0; k < prefix.size(); ++k) {
        if (codePageChar(text.at(k)) != codePageChar(prefix.at(k)))
            return false;
    }
    return true;
}

QString seriesSource(QStringView formula)
{
    QString plain = formula.toString();
    plain.remove(QLatin1Char('$'));
    const QStringList pieces = plain.split(QLatin1Char(','));
    // After the '$' signs are removed, the second and third comma-separated pieces are joined; a
    // missing piece adds nothing. "=SERIES(S!A1,S!B2:B5,S!C2:C5,1)" gives "S!B2:B5S!C2:C5".
    const QString joined = pieces.value(1) + pieces.value(2);
    QString source;
    bool skipping = false;
    // Text inside square brackets, such as a workbook name, is left out of the source.
    for (const QChar c : joined) {
        if (c == QLatin1Char('['))
            skipping = true;
        else if (c == QLatin1Char(']'))
            skipping = false;
        else if (!skipping)
            source += c;
    }
    return source;
}

// ---- the sheet, content and format checks --------------------------------------

namespace {

using excel::detailText;

// It holds references, and the lambdas from detailAt capture this, so neither may outlive the
// workbook, the point or the Cell.
struct Cell
{
    ExcelWorkbook &book;
    const ExcelPoint &p;

    // RowNo then ColumnNo, run together: "35" for row 3, column 5.
    QString coordinates() const { return QString::number(p.rowNo) + QString::number(p.columnNo); }
    auto detailAt(const QString &coordinates) const
    {
        return [coordinates, this](const QString &actual) { return detailText(coordinates, actual, p.expected); };
    }
    auto cellDetail() const { return detailAt(coordinates()); }
    OfficeReading<ExcelValue> value() const { return book.value(p.sheetNo, p.rowNo, p.columnNo); }
};

const QString ContentWrong = QStringLiteral(" 单元格内容编辑有误。");

PointResult sheetName(const Cell &c)
{
    // Sheet-level checks pass empty coordinates, so their detail starts with "U".
    return verdict(
        c.book.worksheetName(c.p.sheetNo), [&](const QString &name) { return name == c.p.expected; },
        [](const QString &name) { return name; }, u" 工作表名称有误。", c.detailAt(QString()));
}

PointResult sheetCount(const Cell &c)
{
    // The count is compared with the expected number, so "3" passes for three sheets and "3.5"
    // never passes.
    return verdict(
        c.book.worksheetCount(), [&](int count) { return count == c.p.expectedValue; },
        [](int count) { return QString::number(count); }, u" 工作表复制或删除有误。", c.detailAt(QString()));
}

// A number near `expected`; a value that is no number does not pass.
bool numberNear(const ExcelValue &value, double expected, double tolerance, bool absolute)
{
    const std::optional<double> v = excelNumber(value);
    if (!v)
        return false;
    return absolute ? std::abs(*v - expected) <= tolerance : withinRelative(*v, expected, tolerance);
}

PointResult valueIs(const Cell &c)
{
    // A nonzero extra text, such as "1", makes the tolerance absolute: |v - 100| <= 1. Without
    // one, the relative 0.005 applies, so 99.6 passes for 100 and 99.4 does not.
    const double tolerance = platform::vb::val(c.p.extraText);
    const bool absolute = tolerance != 0;
    return verdict(
        c.value(),
        [&](const ExcelValue &v) { return numberNear(v, c.p.expectedValue, absolute ? tolerance : 0.005, absolute); },
        excelValueText, ContentWrong, c.cellDetail());
}

// The second cell of "DB" and "DD": row and column as 2 + 2 digits.
OfficeReading<ExcelValue> secondValue(const Cell &c)
{
    // The extra text "0305" names row 3, column 5.
    const int row = fieldNumber(mid(c.p.extraText, 1, 2));
    const int column = fieldNumber(mid(c.p.extraText, 3, 2));
    return c.book.value(c.p.sheetNo, row, column);
}

PointResult eitherValueIs(const Cell &c)
{
    const OfficeReading<ExcelValue> second = secondValue(c);
    // The second cell is read once; if it passes, the point passes whatever the first cell holds,
    // but the detail still shows the first cell.
    const bool secondPasses = second.hasValue() && numberNear(second.value(), c.p.expectedValue, 0.005, false);
    return verdict(
        c.value(), [&](const ExcelValue &v) { return secondPasses || numberNear(v, c.p.expectedValue, 0.005, false); },
        excelValueText, ContentWrong, c.cellDetail());
}

QString withoutLineBreaks(QString text)
{
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    return text;
}

PointResult textOrDateIs(const Cell &c)
{
    const QString expected = trim(c.p.expected);
    // The shown and compared text is trimmed with its line breaks removed, so "Total\r\n" matches
    // "Total".
    const auto text = [](const ExcelValue &v) { return withoutLineBreaks(trim(excelValueText(v))); };
    const auto passes = [&](const ExcelValue &v) {
        if (text(v) == expected)
            return true;
        // Text cells never match by date. A number, date or boolean cell whose serial is in range
        // also matches its ISO date, so serial 1 matches "1899-12-31".
        const std::optional<double> n = v.type == ExcelValueType::Text ? std::nullopt : excelNumber(v);
        const std::optional<QString> date = n && v.type != ExcelValueType::Empty ? excelIsoDate(*n) : std::nullopt;
        return date && *date == expected;
    };
    return verdict(c.value(), passes, text, ContentWrong, c.cellDetail());
}

// The first cell's own text (a number never matches) or the second cell's
// text, trimmed.
PointResult textInEitherIs(const Cell &c)
{
    const QString expected = trim(c.p.expected);
    const OfficeReading<ExcelValue> second = secondValue(c);
    const bool secondPasses = second.hasValue() && trim(excelValueText(second.value())) == expected;
    const auto passes = [&](const ExcelValue &v) {
        const bool textual = v.type == ExcelValueType::Text || v.type == ExcelValueType::Empty;
        // The first cell's text is compared untrimmed against the trimmed expected text, so a
        // stored " A" does not match "A".
        return secondPasses || (textual && v.text == expected);
    };
    return verdict(c.value(), passes, excelValueText, ContentWrong, c.cellDetail());
}

// The cell's format F against T = Expected & F: T must begin with F.
PointResult numberFormatIs(const Cell &c)
{
    const OfficeReading<QString> read = c.book.numberFormatLocal(c.p.sheetNo, c.p.rowNo, c.p.columnNo);
    const OfficeReading<QString> format = read.hasValue() ? OfficeReading<QString>(trim(read.value())) : read;
    // The trimmed expected text followed by the trimmed format must begin with that format. For
    // example, expected "0.00" and format "0.00" give "0.000.00", which passes.
    const QString compared = trim(c.p.expected) + format.value();
    return verdict(
        format, [&](const QString &f) { return beginsByCodePage(compared, f); }, [](const QString &f) { return f; },
        u" 单元格设置有误。",
        [&](const QString &actual) { return detailText(c.coordinates(), actual, QString()) + compared; });
}

// ---- formats: one row per code ------------------------------------------------

enum class Place { Cell, Row, Column };

using NumberReader = OfficeReading<double> (*)(const Cell &);

using NumberRow = NumberCheck<NumberReader, Place>;

// Row height and column width use only the row or the column field.
OfficeReading<double> rowHeight(const Cell &c)
{
    return c.book.rowHeight(c.p.sheetNo, c.p.rowNo);
}

OfficeReading<double> columnWidth(const Cell &c)
{
    return c.book.columnWidth(c.p.sheetNo, c.p.columnNo);
}

// Each reader fetches the cell format or font again and converts the one member it names through
// asNumber.
template <auto Member> OfficeReading<double> formatNumber(const Cell &c)
{
    return asNumber(c.book.cellFormat(c.p.sheetNo, c.p.rowNo, c.p.columnNo).*Member);
}

template <ExcelEdge Edge, auto Member> OfficeReading<double> borderNumber(const Cell &c)
{
    return asNumber(c.book.cellFormat(c.p.sheetNo, c.p.rowNo, c.p.columnNo).border(Edge).*Member);
}

template <auto Member> OfficeReading<double> fontNumber(const Cell &c)
{
    return asNumber(c.book.font(c.p.sheetNo, c.p.rowNo, c.p.columnNo).*Member);
}

constexpr const char16_t *BorderStyleWrong = u" 单元格边框类型有误。";
constexpr const char16_t *BorderWeightWrong = u" 单元格边框粗细有误。";
constexpr const char16_t *BorderColourWrong = u" 单元格边框颜色有误。";

// Each row gives a code, its reader, its test, its message and the Place that chooses what the
// detail names. A code must appear in only one of the two tables, because this table is searched
// first.
constexpr NumberRow NumberChecks[] = {
    {u"HI", rowHeight, Equal, u" 行设置有误。", Place::Row},
    {u"WI", columnWidth, Equal, u" 列设置有误。", Place::Column},
    {u"AL", formatNumber<&ExcelCellFormat::horizontalAlignment>, Equal, u" 单元格对齐方式错误。", Place::Cell},
    {u"VL", formatNumber<&ExcelCellFormat::verticalAlignment>, Equal, u" 单元格对齐方式错误。", Place::Cell},
    {u"IC", formatNumber<&ExcelCellFormat::interiorColorIndex>, Equal, u" 单元格底纹错误。", Place::Cell},
    {u"1L", borderNumber<ExcelEdge::Left, &ExcelBorder::lineStyle>, Equal, BorderStyleWrong, Place::Cell},
    {u"1R", borderNumber<ExcelEdge::Right, &ExcelBorder::lineStyle>, Equal, BorderStyleWrong, Place::Cell},
    {u"1T", borderNumber<ExcelEdge::Top, &ExcelBorder::lineStyle>, Equal, BorderStyleWrong, Place::Cell},
    {u"1B", borderNumber<ExcelEdge::Bottom, &ExcelBorder::lineStyle>, Equal, BorderStyleWrong, Place::Cell},
    {u"2L", borderNumber<ExcelEdge::Left, &ExcelBorder::weight>, Equal, BorderWeightWrong, Place::Cell},
    {u"2R", borderNumber<ExcelEdge::Right, &ExcelBorder::weight>, Equal, BorderWeightWrong, Place::Cell},
    {u"2T", borderNumber<ExcelEdge::Top, &ExcelBorder::weight>, Equal, BorderWeightWrong, Place::Cell},
    {u"2B", borderNumber<ExcelEdge::Bottom, &ExcelBorder::weight>, Equal, BorderWeightWrong, Place::Cell},
    {u"3L", borderNumber<ExcelEdge::Left, &ExcelBorder::colorIndex>, Equal, BorderColourWrong, Place::Cell},
    {u"3R", borderNumber<ExcelEdge::Right, &ExcelBorder::colorIndex>, Equal, BorderColourWrong, Place::Cell},
    {u"3T", borderNumber<ExcelEdge::Top, &ExcelBorder::colorIndex>, Equal, BorderColourWrong, Place::Cell},
    {u"3B", borderNumber<ExcelEdge::Bottom, &ExcelBorder::colorIndex>, Equal, BorderColourWrong, Place::Cell},
    {u"FS", fontNumber<&ExcelFont::size>, Equal, u" 单元格字号有误。", Place::Cell},
    {u"FC", fontNumber<&ExcelFont::colorIndex>, Equal, u" 单元格字体颜色有误。", Place::Cell},
    {u"FU", fontNumber<&ExcelFont::underline>, Equal, u" 单元格下划线有误。", Place::Cell},
};

PointResult numberCheck(const Cell &c, const NumberRow &check)
{
    // Cell rows show "35" for row 3, column 5; Row rows show "3" and Column rows show "5".
    QString coordinates = c.coordinates();
    if (check.form == Place::Row)
        coordinates = QString::number(c.p.rowNo);
    else if (check.form == Place::Column)
        coordinates = QString::number(c.p.columnNo);
    return verdict(
        check.read(c), [&](double v) { return check.test.passes(v, c.p.expectedValue); }, QStringView(check.message),
        c.detailAt(coordinates));
}

// "HJ" and "WJ": the rows or columns named by the two numbers (0 taken as
// 1, in either order) summed, within 0.5.
PointResult rangeSum(const Cell &c, OfficeReading<double> (ExcelWorkbook::*read)(int, int), QStringView message,
                     bool rows)
{
    // Row and column fields serve as the two ends of the range here. For example, HJ with 0 and 4
    // sums rows 1 to 4, and WJ with 6 and 2 sums columns 2 to 6.
    const int a = std::max(c.p.rowNo, 1);
    const int b = std::max(c.p.columnNo, 1);
    const int first = std::min(a, b);
    const int last = std::max(a, b);
    double sum = 0;
    for (int n = first; n <= last; ++n) {
        const OfficeReading<double> one = (c.book.*read)(c.p.sheetNo, n);
        if (one.isUnsupported())
            return PointResult::notCheckable(platformGapNote(one.note()));
        sum += one.valueOr(0); // one that is not there adds nothing
    }
    // The test is strict: a sum exactly 0.5 away fails.
    if (std::abs(sum - c.p.expectedValue) < 0.5)
        return PointResult::passed();
    // The detail names the first row for HJ and the last column for WJ.
    return PointResult::failed(message.toString(),
                               detailText(QString::number(rows ? first : last), valueText(sum), c.p.expected));
}

PointResult rowsHeight(const Cell &c)
{
    return rangeSum(c, &ExcelWorkbook::rowHeight, u" 行设置有误。", true);
}

PointResult columnsWidth(const Cell &c)
{
    return rangeSum(c, &ExcelWorkbook::columnWidth, u" 列设置有误。", false);
}

PointResult mergedArea(const Cell &c)
{
    // The merge area text must equal the expected text exactly.
    return verdict(
        c.book.mergeArea(c.p.sheetNo, c.p.rowNo, c.p.columnNo), [&](const QString &a) { return a == c.p.expected; },
        [](const QString &a) { return a; }, u" 单元格合并错误。", c.cellDetail());
}

PointResult wrapped(const Cell &c)
{
    // This passes only when wrapping is on; the expected text plays no part in the test.
    return verdict(
        c.book.cellFormat(c.p.sheetNo, c.p.rowNo, c.p.columnNo).wrapText, [](bool on) { return on; },
        [](bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); }, u" 单元格设置错误。",
        c.cellDetail());
}

PointResult fontNameBegins(const Cell &c)
{
    // The name needs only to begin with the expected text, so "Arial" passes "Arial Black", and an
    // empty expected text passes any name.
    return verdict(
        c.book.font(c.p.sheetNo, c.p.rowNo, c.p.columnNo).name,
        [&](const QString &name) { return platform::vb::left(name, c.p.expected.size()) == c.p.expected; },
        [](const QString &name) { return name; }, u" 单元格字体有误。", c.cellDetail());
}

PointResult fontStyleIs(const Cell &c)
{
    return verdict(
        c.book.font(c.p.sheetNo, c.p.rowNo, c.p.columnNo).fontStyle,
        [&](const QString &style) { return style == c.p.expected; }, [](const QString &style) { return style; },
        u" 单元格粗斜有误。", c.cellDetail());
}

// Codes found in NumberChecks never reach this table.
constexpr Check<Cell> CellChecks[] = {
    {u"NA", sheetName},    {u"CT", sheetCount},     {u"DA", valueIs},        {u"DB", eitherValueIs},
    {u"DC", textOrDateIs}, {u"DD", textInEitherIs}, {u"DT", numberFormatIs}, {u"HJ", rowsHeight},
    {u"WJ", columnsWidth}, {u"MG", mergedArea},     {u"WP", wrapped},        {u"FN", fontNameBegins},
    {u"FB", fontStyleIs},
};

} // namespace

PointResult checkExcelCell(ExcelWorkbook &book, const ExcelPoint &point)
{
    const Cell c{book, point};
    if (const NumberRow *check = findCheck<NumberRow>(NumberChecks, point.checkCode))
        return numberCheck(c, *check);
    // Codes in neither table reach the fallback, a failure without penalty.
    return runCheck<Cell>(CellChecks, point.checkCode, c, PointResult::failedWithoutPenalty(noSuchRequirement()));
}

} // namespace exampad::grading
