/*
 * Grades table points of a Word document. The point's selector picks a check from one of four
 * tables. The cell number checks, the cell font-name check and the border checks all first require
 * the addressed cell of table 1 to exist; the whole-table checks run directly. The first two
 * characters of the check code give the row and column through a 1-based alphabet. Cell text comes
 * from the grid filled beforehand when the cell lies inside it, while the other cell checks read
 * the document itself. A document with no table when opened, or an unknown selector, fails without
 * penalty.
 */
#include "exampad/grading/WordTableChecks.h"

#include "exampad/grading/PointChecks.h"
#include "exampad/grading/ReadingVerdict.h"
#include "platform/vb/VbText.h"

#include <QStringView>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <span>

namespace exampad::grading {

namespace {
using namespace platform::office;
using platform::vb::mid;

// An address character's number is its position here plus one: '1' is 1, 'A' is 10 and 'a' is 36.
// A character not in the string gives 0, which inGrid rejects.
const QString AddressAlphabet =
    QStringLiteral("123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz!#$%&'()*+,-./:;<=>?@[\\]^_`{|}~");
const QString NoCell = QStringLiteral("NONE");

struct Context
{
    WordDocument &doc;
    const WordPoint &point;
    const WordTables &tables;
    // checkWordTable sets row and column from the check code before any check runs; a missing
    // character leaves 0.
    int row = 0;
    int column = 0;

    // The address is the raw check code, and the row and column are taken from its first two
    // characters.
    const QString &address() const { return point.checkCode; }
    // " 单元格" & address & what.
    QString cellMessage(QStringView what) const { return QStringLiteral(" 单元格") + address() + what.toString(); }
};

bool inGrid(int row, int column)
{
    return row >= 1 && row <= WordCellRows && column >= 1 && column <= WordCellColumns;
}

// "TR" and "TV" number their table with both characters.
int tableNumber(const QString &text)
{
    // For example, "2" gives 2, "12" gives 12 and "x" gives 0. The clamp keeps the int conversion
    // from overflowing.
    return int(platform::vb::roundHalfEven(std::clamp(platform::vb::val(text), -1e6, 1e6)));
}

// A number of table n; a table the document lacks fails the point.
template <typename Table, typename Member>
OfficeReading<double> tableNumberOf(const OfficeReading<Table> &table, Member member)
{
    // The `template` keyword is needed because `table` depends on a template parameter.
    return table.hasValue() ? asNumber(table.value().*member) : table.template withoutValue<double>();
}

PointResult numberIs(const OfficeReading<double> &value, double expected, const QString &message,
                     const std::function<QString(const QString &)> &detailOf = {})
{
    // The comparison is exact. Without a detail function the failure detail is empty.
    return verdict(
        value, [&](double v) { return v == expected; }, message,
        [&](const QString &v) { return detailOf ? detailOf(v) : QString(); });
}

QString valueAgainstExpected(const Context &c, const QString &value)
{
    return QLatin1Char('U') + value + QLatin1Char('A') + c.point.expected;
}

// ---- points on the tables as a whole --------------------------------------------

PointResult tableAlignment(const Context &c)
{
    // Alignment is always read from table 1, whatever the address.
    return numberIs(tableNumberOf(c.doc.table(1), &WordTable::rowsAlignment), c.point.expectedValue,
                    QStringLiteral(" 表格对齐方式有误。"),
                    [&](const QString &v) { return valueAgainstExpected(c, v); });
}

PointResult tableCount(const Context &c)
{
    return numberIs(asNumber(c.doc.tableCount()), c.point.expectedValue, QStringLiteral(" 表格设置错误。"));
}

PointResult rowCount(const Context &c)
{
    // The whole check code picks the table, so "12" reads table 12.
    return numberIs(tableNumberOf(c.doc.tableSize(tableNumber(c.address())), &WordTableSize::rowCount),
                    c.point.expectedValue, QStringLiteral(" 表格设置错误-行。"));
}

PointResult columnCount(const Context &c)
{
    return numberIs(tableNumberOf(c.doc.tableSize(tableNumber(c.address())), &WordTableSize::columnCount),
                    c.point.expectedValue, QStringLiteral(" 表格设置错误-列。"));
}

PointResult preferredWidth(const Context &c)
{
    // Only the second character picks the table here, so the code "x3" reads table 3. A
    // one-character code asks for table 0. The test passes on a difference under 1.
    const int k = addressNumber(c.address().size() > 1 ? c.address().at(1) : QChar());
    return verdict(
        tableNumberOf(c.doc.table(k), &WordTable::preferredWidth),
        [&](double v) { return std::abs(v - c.point.expectedValue) < 1; },
        QStringLiteral(" 表格") + c.address() + QStringLiteral("宽度有误。"),
        [](const QString &) { return QString(); });
}

// Table 1's cell text as the grid holds it; past the grid, read from the
// document the same way.
QString cellEntryOf(const Context &c)
{
    if (inGrid(c.row, c.column))
        return c.tables.cells != nullptr ? (*c.tables.cells)(c.row, c.column) : NoCell;
    // Cells past the grid are read from the document live and compacted in the same way as grid
    // entries.
    const OfficeReading<WordRange> cell = c.doc.cellRange(1, c.row, c.column);
    const OfficeReading<QString> text = cell.hasValue() ? c.doc.text(cell.value()) : QString();
    return cell.hasValue() && text.hasValue() ? cellEntry(text.value()) : NoCell;
}

PointResult cellText(const Context &c)
{
    const QString entry = cellEntryOf(c);
    // The match is exact, so Expected "SP" passes a blank cell. Because this check skips
    // missingCell, Expected "NONE" passes when the cell is absent.
    if (entry == c.point.expected)
        return PointResult::passed();
    return PointResult::failed(c.cellMessage(u"内容有误。"), valueAgainstExpected(c, entry));
}

PointResult secondTableText(const Context &c)
{
    const QString message = c.cellMessage(u"内容有误。");
    const OfficeReading<int> count = c.doc.tableCount();
    // Fewer than two tables, or a count that cannot be read, fails with penalty and no detail.
    if (!count.hasValue() || count.value() < 2)
        return PointResult::failed(message);
    const OfficeReading<WordRange> cell = c.doc.cellRange(2, c.row, c.column);
    const OfficeReading<QString> text = cell.hasValue() ? c.doc.text(cell.value()) : cell.withoutValue<QString>();
    // The second table's cell text passes on a prefix of Expected and is not compacted first.
    return verdict(
        text, [&](const QString &t) { return t.startsWith(c.point.expected); }, message,
        [](const QString &) { return QString(); });
}

// ---- points on one cell of table 1 ----------------------------------------------------

// What a check reads of table 1's cell at the point's address: the cell's
// own properties, or those of its text.
using CellValue = OfficeReading<double> (*)(const Context &);

template <auto Member, WordCellPart Part> OfficeReading<double> cellValue(const Context &c)
{
    // `Part` tells the document which one property of the cell to fetch.
    const OfficeReading<WordCell> cell = c.doc.cell(1, c.row, c.column, Part);
    return cell.hasValue() ? asNumber(cell.value().*Member) : cell.withoutValue<double>();
}

template <typename Read> OfficeReading<double> ofCellText(const Context &c, Read read)
{
    const OfficeReading<WordRange> range = c.doc.cellRange(1, c.row, c.column);
    // A cell that cannot be found passes its failure on before `read` is called.
    return range.hasValue() ? read(range.value()) : range.withoutValue<double>();
}

template <auto Member> OfficeReading<double> cellFontValue(const Context &c)
{
    return ofCellText(c, [&](const WordRange &r) { return asNumber(c.doc.font(r).*Member); });
}

OfficeReading<double> cellAlignment(const Context &c)
{
    return ofCellText(c, [&](const WordRange &r) { return asNumber(c.doc.paragraphFormat(r).alignment); });
}

// 2 for bold plus 1 for italic: 0 plain, 1 italic, 2 bold, 3 bold italic.
OfficeReading<double> boldItalic(const Context &c)
{
    return ofCellText(c, [&](const WordRange &r) -> OfficeReading<double> {
        const WordFont font = c.doc.font(r);
        // If either flag cannot be read, its failure is returned and no number is built.
        for (const OfficeReading<int> *flag : {&font.bold, &font.italic}) {
            if (!flag->hasValue())
                return flag->withoutValue<double>();
        }
        // Any non-zero flag counts as set, so a cell that is bold but not italic gives 2.
        return double((font.bold.value() != 0 ? 2 : 0) + (font.italic.value() != 0 ? 1 : 0));
    });
}

// How a cell check words a failed point.
enum class CellForm {
    Plain,     // the message as it is; detail "单元格" & address & "U" value "A" Expected
    Addressed, // " 单元格" & address & message; no detail
};

using CellCheck = NumberCheck<CellValue, CellForm>;

// Rows are matched on the selector, not the check code. TB and TC keep their message as written;
// the other rows prefix it with the cell address and give no detail.
constexpr CellCheck CellChecks[] = {
    {u"TB", cellAlignment, Equal, u" 单元格对齐方式有误。 ", CellForm::Plain},
    {u"TC", cellValue<&WordCell::verticalAlignment, WordCellPart::VerticalAlignment>, Equal, u" 单元格对齐方式有误。  ",
     CellForm::Plain},
    {u"TW", cellValue<&WordCell::width, WordCellPart::Width>, within(1), u"宽度有误。", CellForm::Addressed},
    {u"TH", cellValue<&WordCell::height, WordCellPart::Height>, within(1), u"高度有误。", CellForm::Addressed},
    {u"TE", cellValue<&WordCell::shading, WordCellPart::Shading>, within(5), u"背景颜色有误。", CellForm::Addressed},
    {u"TZ", cellFontValue<&WordFont::size>, Equal, u"字号有误。", CellForm::Addressed},
    {u"TY", cellFontValue<&WordFont::color>, Equal, u"字颜色有误。", CellForm::Addressed},
    {u"TI", boldItalic, Equal, u"字粗斜体有误。", CellForm::Addressed},
    {u"TU", cellFontValue<&WordFont::underline>, Equal, u"字下划线有误。", CellForm::Addressed},
    {u"TP", cellFontValue<&WordFont::underlineColor>, Equal, u"字下划线色有误。", CellForm::Addressed},
    {u"TQ", cellFontValue<&WordFont::scaling>, Equal, u"字间距有误。", CellForm::Addressed},
};

struct BorderCheck
{
    const char16_t *code;
    // A pointer to the one field of a WordBorder that this row compares.
    OfficeReading<int> WordBorder::*member;
    const char16_t *message;
};

constexpr BorderCheck BorderChecks[] = {
    {u"TS", &WordBorder::lineStyle, u"边框样式设置有误。"},
    {u"TL", &WordBorder::lineWidth, u"边框粗细设置有误。"},
    {u"TO", &WordBorder::color, u"边框颜色设置有误。"},
};

struct BorderSide
{
    const char16_t *letter;
    WordBorderSide side;
};

// Word's border indexes by the side letter that begins `Expected`.
constexpr BorderSide BorderSides[] = {
    {u"L", WordBorderSide::Left},
    {u"R", WordBorderSide::Right},
    {u"T", WordBorderSide::Top},
    {u"B", WordBorderSide::Bottom},
};

std::optional<WordBorderSide> borderSide(const QString &expected)
{
    // Only the first character of Expected is looked at; an empty Expected matches no side.
    const QString letter = platform::vb::left(expected, 1);
    for (const BorderSide &s : BorderSides) {
        if (letter == QStringView(s.letter))
            return s.side;
    }
    return std::nullopt;
}

PointResult cellFontName(const Context &c)
{
    const OfficeReading<WordRange> cell = c.doc.cellRange(1, c.row, c.column);
    // The font name must equal Expected exactly.
    const OfficeReading<QString> name = cell.hasValue() ? c.doc.font(cell.value()).name : cell.withoutValue<QString>();
    return verdict(
        name, [&](const QString &n) { return n == c.point.expected; }, c.cellMessage(u"字体有误。"),
        [](const QString &) { return QString(); });
}

// The cell the address names must be in table 1, wherever it lies.
std::optional<PointResult> missingCell(const Context &c)
{
    // Inside the grid, when a grid is present, the cell exists if its entry is not "NONE".
    // Otherwise the document is asked for the cell range.
    const bool exists = inGrid(c.row, c.column) && c.tables.cells != nullptr
                            ? (*c.tables.cells)(c.row, c.column) != NoCell
                            : c.doc.cellRange(1, c.row, c.column).hasValue();
    if (exists)
        return std::nullopt;
    return PointResult::failedWithoutPenalty(c.cellMessage(NoCell + QStringLiteral("不存在。")));
}

PointResult cellCheck(const Context &c, const CellCheck &check)
{
    const bool addressed = check.form == CellForm::Addressed;
    // The Plain form uses the row's message verbatim, and its detail adds the address.
    const QString message = addressed ? c.cellMessage(check.message) : QString::fromUtf16(check.message);
    return verdict(
        check.read(c), [&](double v) { return check.test.passes(v, c.point.expectedValue); }, message,
        [&](const QString &v) {
            return addressed ? QString() : QStringLiteral("单元格") + c.address() + valueAgainstExpected(c, v);
        });
}

// The number after the side letter against the border read as Word's
// 32-bit number; a side letter Word does not know asks for nothing.
PointResult borderCheck(const Context &c, const BorderCheck &check)
{
    // For example, Expected "L1" checks the left border against 1, and "B24" checks the bottom
    // border against 24.
    const std::optional<WordBorderSide> side = borderSide(c.point.expected);
    if (!side)
        return PointResult::failedWithoutPenalty(noSuchRequirement());
    const double expected = platform::vb::val(mid(c.point.expected, 2));
    // borderPart makes the read fetch only the requested side's border.
    const OfficeReading<WordCell> cell = c.doc.cell(1, c.row, c.column, borderPart(*side));
    const OfficeReading<double> value =
        cell.hasValue() ? asNumber(cell.value().border(*side).*check.member) : cell.withoutValue<double>();
    return verdict(
        value, [&](double v) { return v == expected; }, c.cellMessage(check.message),
        [&](const QString &v) { return v + QLatin1Char('U') + v + QLatin1Char('A') + valueText(expected); });
}

constexpr Check<Context> CellTextChecks[] = {
    {u"TM", cellFontName},
};

// The check of `checks` the selector names, run on a cell that must be
// there first; nothing when none is named.
template <typename Entry, typename Run>
std::optional<PointResult> onCell(const Context &c, std::span<const Entry> checks, Run run)
{
    // The missing-cell test runs only after a selector matches, so a selector that is not in this
    // table never fails because of its address.
    for (const Entry &check : checks) {
        if (c.point.selector != QStringView(check.code))
            continue;
        if (const std::optional<PointResult> missing = missingCell(c))
            return missing;
        return run(check);
    }
    return std::nullopt;
}

constexpr Check<Context> TableChecks[] = {
    {u"TA", tableAlignment}, {u"TN", tableCount}, {u"TR", rowCount},        {u"TV", columnCount},
    {u"TK", preferredWidth}, {u"TD", cellText},   {u"T2", secondTableText},
};
} // namespace

int addressNumber(QChar c)
{
    // For example, '1' gives 1 and 'A' gives 10. A character not in the alphabet gives indexOf -1
    // and so 0.
    return int(AddressAlphabet.indexOf(c) + 1);
}

namespace {

// The cell checks that read the formatting of the cell's text.
constexpr const char16_t *CellFormattingChecks[] = {u"TB", u"TZ", u"TY", u"TI", u"TU", u"TP", u"TQ", u"TM"};

} // namespace

std::optional<WordRange> cellFormattingReadBy(WordDocument &doc, const WordPoint &point)
{
    // Gives the text range of the addressed table-1 cell only for selectors that read text
    // formatting. A check code shorter than two characters, or a cell that cannot be found, gives
    // nothing.
    if (!listedCode(CellFormattingChecks, point.selector) || point.checkCode.size() < 2)
        return std::nullopt;
    const OfficeReading<WordRange> cell =
        doc.cellRange(1, addressNumber(point.checkCode.at(0)), addressNumber(point.checkCode.at(1)));
    return cell.hasValue() ? std::optional<WordRange>(cell.value()) : std::nullopt;
}

PointResult checkWordTable(WordDocument &doc, const WordPoint &point, const WordTables &tables)
{
    // The number of tables when the document was opened decides this, not a fresh count.
    if (tables.countAtOpen < 1)
        return PointResult::failedWithoutPenalty(QStringLiteral(" 表格不存在"));
    Context c{doc, point, tables};
    // An empty or one-character code leaves a 0 index, which falls outside the grid.
    c.row = point.checkCode.isEmpty() ? 0 : addressNumber(point.checkCode.at(0));
    c.column = point.checkCode.size() < 2 ? 0 : addressNumber(point.checkCode.at(1));
    // Each lookup returns nothing when the selector is not in its table, so the next table is
    // tried in turn.
    if (const std::optional<PointResult> r =
            onCell<CellCheck>(c, CellChecks, [&](const CellCheck &check) { return cellCheck(c, check); }))
        return *r;
    if (const std::optional<PointResult> r =
            onCell<Check<Context>>(c, CellTextChecks, [&](const Check<Context> &check) { return check.run(c); }))
        return *r;
    if (const std::optional<PointResult> r =
            onCell<BorderCheck>(c, BorderChecks, [&](const BorderCheck &check) { return borderCheck(c, check); }))
        return *r;
    // Whole-table checks run without the cell-existence test. A selector that none of the tables
    // holds fails without penalty.
    return runCheck<Context>(TableChecks, point.selector, c, PointResult::failedWithoutPenalty(noSuchRequirement()));
}

} // namespace exampad::grading
