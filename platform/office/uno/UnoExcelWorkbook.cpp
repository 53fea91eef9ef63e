#include "platform/office/uno/UnoExcelWorkbook.h"

#include "platform/office/ExcelMapping.h"
#include "platform/office/ExcelSheetKinds.h"
#include "platform/office/WordMapping.h"
#include "platform/office/inoffice/ExcelPrimitives.h"
#include "platform/office/uno/OfficePrimitives.h"
#include "platform/office/uno/UnoDocument.h"
#include "platform/office/uno/UnoValues.h"

#include <QDate>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include <com/sun/star/beans/PropertyState.hpp>
#include <com/sun/star/chart2/AxisType.hpp>
#include <com/sun/star/chart2/DataPointLabel.hpp>
#include <com/sun/star/chart2/StackingDirection.hpp>
#include <com/sun/star/chart2/Symbol.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/lang/IndexOutOfBoundsException.hpp>
#include <com/sun/star/sheet/FormulaResult.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/table/BorderLine2.hpp>
#include <com/sun/star/table/CellContentType.hpp>
#include <com/sun/star/util/Date.hpp>
#include <com/sun/star/util/NumberFormat.hpp>
#include <com/sun/star/util/XNumberFormatsSupplier.hpp>

namespace platform::office {

namespace {

using css::uno::Any;
using css::uno::Sequence;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;
namespace map = mapping;

// Excel's limits: a cell beyond them is not in any workbook.
constexpr int MaxRows = 1048576;
constexpr int MaxColumns = 16384;

QString noCellNote(int row, int column)
{
    return QStringLiteral("no cell (%1, %2)").arg(row).arg(column);
}

// Several properties of one object, read together inside the office
// (inoffice::excelPropertyValues()), looked up by name.
class Properties
{
public:
    Properties() = default;
    // Values read already over `names`, in that order; a name without a
    // value reads as missing.
    static Properties of(const std::vector<const char *> &names, const std::vector<Any> &values)
    {
        std::vector<std::pair<const char *, Any>> pairs;
        for (size_t i = 0; i < names.size(); ++i)
            pairs.emplace_back(names[i], i < values.size() ? values[i] : Any());
        std::sort(pairs.begin(), pairs.end(),
                  [](const auto &a, const auto &b) { return std::strcmp(a.first, b.first) < 0; });
        Properties p;
        for (const auto &[name, value] : pairs) {
            p.m_names.push_back(name);
            p.m_values.emplace_back(value);
        }
        return p;
    }

    template <typename T> std::optional<T> get(const char *name) const
    {
        for (size_t i = 0; i < m_names.size(); ++i) {
            if (std::strcmp(m_names[i], name) != 0 || !m_values[i] || !m_values[i]->hasValue())
                continue;
            const Any &a = *m_values[i];
            if constexpr (std::is_same_v<T, qint32>)
                return asInt(a);
            else if constexpr (std::is_same_v<T, double>)
                return asDouble(a);
            else if constexpr (std::is_same_v<T, bool>)
                return asBool(a);
            else if constexpr (std::is_same_v<T, QString>)
                return asString(a);
            else if constexpr (std::is_same_v<T, float>) {
                float f = 0;
                if (a >>= f)
                    return f;
                return fmap(asDouble(a), [](double d) { return float(d); });
            } else {
                T v{};
                if (a >>= v)
                    return v;
            }
        }
        return std::nullopt;
    }

private:
    std::vector<const char *> m_names;
    std::vector<std::optional<Any>> m_values;
};

// ---- the model ---------------------------------------------------------------

// Every call into the office is a round trip: a cell is fetched once, with
// every property any check may ask of it in one call.
const std::vector<const char *> CellProperties = {
    "CellContentType",   "NumberFormat",      "FormulaResultType2", "HoriJustify",   "HoriJustifyMethod",
    "VertJustify",       "VertJustifyMethod", "IsTextWrapped",      "CellBackColor", "IsCellBackgroundTransparent",
    "LeftBorder2",       "TopBorder2",        "BottomBorder2",      "RightBorder2",  "CharFontName",
    "CharFontNameAsian", "CharHeight",        "CharHeightAsian",    "CharWeight",    "CharWeightAsian",
    "CharPosture",       "CharPostureAsian",  "CharColor",          "CharUnderline",
};

const std::vector<const char *> FontProperties = {
    "CharFontName",    "CharFontNameAsian", "CharHeight",       "CharHeightAsian", "CharWeight",
    "CharWeightAsian", "CharPosture",       "CharPostureAsian", "CharColor",       "CharUnderline",
};

std::vector<rtl::OUString> ouNames(const std::vector<const char *> &names)
{
    std::vector<rtl::OUString> out;
    out.reserve(names.size());
    for (const char *name : names)
        out.push_back(ou(name));
    return out;
}

// A cell as one read inside the office answers it (inoffice/ExcelPrimitives.h).
struct CellData
{
    Properties properties;
    css::table::CellContentType type = css::table::CellContentType_EMPTY;
    double number = 0;
    QString text;
    inoffice::ExcelCell::Format format;
    bool textCursor = false;
    QString cursorText;
    Properties textFont;
    std::vector<sal_Int32> textFontStates; // over FontProperties; empty without states
    std::optional<ExcelFont> font;
};

struct ChartState;

// The values of a sheet's first rows and columns, read at once: every
// scoring point reaches into them, and one call is far cheaper than a call
// per cell.
struct SheetValues
{
    bool read = false;
    bool ok = false;
    Sequence<Sequence<Any>> data; // rows of columns from A1
    std::vector<css::table::CellRangeAddress> dates;

    bool isDate(int row, int column) const
    {
        for (const css::table::CellRangeAddress &a : dates) {
            if (row - 1 >= a.StartRow && row - 1 <= a.EndRow && column - 1 >= a.StartColumn &&
                column - 1 <= a.EndColumn)
                return true;
        }
        return false;
    }
};

struct SheetInfo
{
    int officeIndex = 0; // the office's sheet index, from 0
    bool fetched = false;
    Reference<css::sheet::XSpreadsheet> sheet;
    std::optional<int> chartCount;
    std::map<int, std::shared_ptr<ChartState>> chartCache;
    std::optional<ExcelPageSetup> page;
    SheetValues values;
    std::optional<qint32> defaultColumnWidth; // 1/100 mm; 0 when it cannot be read
};

// The standard font's digit width, the measure of column widths.
struct DigitWidth
{
    bool measured = false;
    double twips = 0;
    int pixels = 0;
};

using CellKey = std::tuple<int, int, int>;

// What a number format tells: its type and its code as Excel spells it.
struct FormatInfo
{
    qint32 type = 0;
    QString local;
};

struct BookModel : UnoDocumentModel
{
    std::optional<bool> reversedAreaSeries; // see importReversesAreaSeries()
    bool sheetsListed = false;
    inoffice::ExcelBook::Answer book; // read with the sheets
    Reference<css::container::XIndexAccess> sheetAccess;
    std::vector<SheetInfo> sheets;
    bool nullDateRead = false;
    int oleDateOffset = 0; // days from 1899-12-30 to the document's null date
    std::optional<DigitWidth> digitWidth;
    std::map<qint32, FormatInfo> formatInfo;
    std::map<CellKey, CellData> cells;
    std::map<CellKey, OfficeReading<ExcelValue>> values;
};

// The office lists an Excel chart sheet as a worksheet; Excel's Worksheets
// leave chart sheets out. Where the file itself tells its chart sheets,
// worksheets are numbered as Excel numbers them; elsewhere (an ods file, or
// a file whose sheets do not match the office's) every sheet counts.
void ensureSheets(BookModel &m)
{
    if (m.sheetsListed)
        return;
    m.sheetsListed = true;
    m.book = callRecord<inoffice::ExcelBook>(m.primitives, {m.component});
    m.book.sheets >>= m.sheetAccess;
    const int count = int(m.book.sheetCount);
    QList<int> numbers;
    const std::optional<QList<ExcelSheetKind>> kinds =
        excelSheetKinds(QUrl(asString(m.book.url).value_or(QString())).toLocalFile());
    if (kinds && kinds->size() == count) {
        numbers = worksheetNumbers(*kinds);
    } else {
        for (int i = 1; i <= count; ++i)
            numbers << i;
    }
    m.sheets.resize(size_t(numbers.size()));
    for (size_t i = 0; i < m.sheets.size(); ++i)
        m.sheets[i].officeIndex = numbers[qsizetype(i)] - 1;
}

SheetInfo *sheetOf(BookModel &m, int sheet)
{
    ensureSheets(m);
    if (sheet < 1 || sheet > int(m.sheets.size()))
        return nullptr;
    SheetInfo &info = m.sheets[size_t(sheet) - 1];
    if (!info.fetched) {
        info.fetched = true;
        info.sheet.set(m.sheetAccess->getByIndex(info.officeIndex), UNO_QUERY);
    }
    return info.sheet.is() ? &info : nullptr;
}

QString noSheetNote(int sheet)
{
    return QStringLiteral("no worksheet %1").arg(sheet);
}

QString absentNote(BookModel &m, int sheet, int row, int column)
{
    return sheetOf(m, sheet) == nullptr ? noSheetNote(sheet) : noCellNote(row, column);
}

// The cell with its properties, read in one request; null outside the
// workbook.
CellData *cellOf(BookModel &m, int sheet, int row, int column)
{
    const CellKey key{sheet, row, column};
    if (const auto found = m.cells.find(key); found != m.cells.end())
        return &found->second;
    SheetInfo *info = sheetOf(m, sheet);
    if (info == nullptr || row < 1 || column < 1 || row > MaxRows || column > MaxColumns)
        return nullptr;
    inoffice::ExcelCell::Arguments asked;
    asked.sheet = info->sheet;
    asked.column = column - 1;
    asked.row = row - 1;
    asked.cellNames = ouNames(CellProperties);
    asked.fontNames = ouNames(FontProperties);
    asked.document = m.component;
    for (const auto &known : m.formatInfo)
        asked.knownFormats.push_back(known.first);
    const inoffice::ExcelCell::Answer answer = callRecord<inoffice::ExcelCell>(m.primitives, asked);
    if (!answer.exists)
        return nullptr; // beyond the office's own columns
    CellData data;
    data.properties = Properties::of(CellProperties, answer.properties);
    data.type = css::table::CellContentType(answer.type);
    data.number = answer.number;
    data.text = toQString(answer.text);
    data.format = answer.format;
    data.textCursor = answer.textCursor;
    data.cursorText = toQString(answer.cursorText);
    data.textFont = Properties::of(FontProperties, answer.fontValues);
    data.textFontStates = answer.fontStates;
    return &m.cells.emplace(key, std::move(data)).first->second;
}

template <typename T> OfficeReading<T> noCell(BookModel &m, int sheet, int row, int column)
{
    return OfficeReading<T>::absent(absentNote(m, sheet, row, column));
}

// ---- values and number formats ---------------------------------------------

void readNullDate(BookModel &m)
{
    if (m.nullDateRead)
        return;
    m.nullDateRead = true;
    const Reference<css::util::XNumberFormatsSupplier> supplier(m.component, UNO_QUERY);
    if (!supplier.is())
        return;
    const std::optional<css::util::Date> date =
        propertyAs<css::util::Date>(supplier->getNumberFormatSettings(), "NullDate");
    if (date)
        m.oleDateOffset = int(QDate(1899, 12, 30).daysTo(QDate(date->Year, date->Month, date->Day)));
}

const FormatInfo *formatInfoOf(BookModel &m, const CellData &cell)
{
    const std::optional<qint32> key = cell.properties.get<qint32>("NumberFormat");
    if (!key)
        return nullptr;
    auto found = m.formatInfo.find(*key);
    if (found == m.formatInfo.end()) {
        // Read with the cell, unless known then.
        FormatInfo info;
        info.type = asInt(cell.format.type).value_or(0);
        info.local = map::excelNumberFormatLocal(toQString(cell.format.englishCode));
        found = m.formatInfo.emplace(*key, info).first;
    }
    return &found->second;
}

ExcelValue numberValue(BookModel &m, const CellData &cell)
{
    const double number = cell.number;
    const FormatInfo *format = formatInfoOf(m, cell);
    const qint32 type = format != nullptr ? format->type : 0;
    // Excel gives a Date for every cell shown as a date or a time.
    if (type & (css::util::NumberFormat::DATE | css::util::NumberFormat::TIME)) {
        readNullDate(m);
        return {ExcelValueType::Date, number + m.oleDateOffset, {}};
    }
    if (type & css::util::NumberFormat::LOGICAL)
        return {ExcelValueType::Boolean, number != 0 ? -1.0 : 0.0, {}};
    return {ExcelValueType::Number, number, {}};
}

OfficeReading<ExcelValue> readValue(BookModel &m, const CellData &cell)
{
    // A formula's error shows as a number; its result type tells.
    if (cell.properties.get<qint32>("FormulaResultType2") == css::sheet::FormulaResult::ERROR)
        return ExcelValue{ExcelValueType::Error, 0, cell.text};
    switch (cell.type) {
    case css::table::CellContentType_EMPTY:
        return ExcelValue{};
    case css::table::CellContentType_TEXT:
        return ExcelValue{ExcelValueType::Text, 0, cell.text};
    case css::table::CellContentType_VALUE:
    case css::table::CellContentType_FORMULA:
    default:
        break;
    }
    return numberValue(m, cell);
}

// Rows and columns a scoring point can name: two digits each.
constexpr int PointReach = 99;

// The block read at the first value asked for: exam sheets are small, and
// a block of this size costs the office little more than one cell.
constexpr int BlockRows = 50;
constexpr int BlockColumns = 26;

const SheetValues &sheetValues(OfficePrimitives *primitives, SheetInfo &info, int row, int column)
{
    SheetValues &v = info.values;
    if (v.read)
        return v;
    v.read = true;
    inoffice::ExcelSheetValues::Arguments asked;
    asked.sheet = info.sheet;
    asked.lastColumn = std::min(std::max(column, BlockColumns), PointReach) - 1;
    asked.lastRow = std::min(std::max(row, BlockRows), PointReach) - 1;
    inoffice::ExcelSheetValues::Answer answer = callRecord<inoffice::ExcelSheetValues>(primitives, asked);
    v.ok = answer.ok;
    v.data = std::move(answer.data);
    v.dates = std::move(answer.dates);
    return v;
}

// The value from the sheet's values when they tell it; nothing when only
// the cell itself can (an error, a truth value, a cell beyond their reach).
std::optional<ExcelValue> valueFromSheet(BookModel &m, SheetInfo &info, int row, int column)
{
    if (row > PointReach || column > PointReach)
        return std::nullopt;
    const SheetValues &v = sheetValues(m.primitives, info, row, column);
    if (!v.ok || row > v.data.getLength() || column > v.data[row - 1].getLength())
        return std::nullopt; // past the block: the cell tells
    const Any &a = v.data[row - 1][column - 1];
    if (const std::optional<QString> text = asString(a))
        return text->isEmpty() ? ExcelValue{} : ExcelValue{ExcelValueType::Text, 0, *text};
    const std::optional<double> number = asDouble(a);
    if (!number)
        return std::nullopt; // an error
    if (v.isDate(row, column)) {
        readNullDate(m);
        return ExcelValue{ExcelValueType::Date, *number + m.oleDateOffset, {}};
    }
    // 0 and 1 may be truth values, which only the cell's format tells.
    if (*number == 0 || *number == 1)
        return std::nullopt;
    return ExcelValue{ExcelValueType::Number, *number, {}};
}

OfficeReading<ExcelValue> valueOf(BookModel &m, int sheet, int row, int column)
{
    const CellKey key{sheet, row, column};
    if (const auto found = m.values.find(key); found != m.values.end())
        return found->second;
    SheetInfo *info = sheetOf(m, sheet);
    if (info == nullptr || row < 1 || column < 1 || row > MaxRows || column > MaxColumns)
        return noCell<ExcelValue>(m, sheet, row, column);
    OfficeReading<ExcelValue> value;
    if (const std::optional<ExcelValue> fromSheet = valueFromSheet(m, *info, row, column)) {
        value = *fromSheet;
    } else {
        const CellData *cell = cellOf(m, sheet, row, column);
        if (cell == nullptr)
            return noCell<ExcelValue>(m, sheet, row, column);
        value = readValue(m, *cell);
    }
    return m.values.emplace(key, value).first->second;
}

OfficeReading<QString> readNumberFormat(BookModel &m, int sheet, int row, int column)
{
    const CellData *cell = cellOf(m, sheet, row, column);
    if (cell == nullptr)
        return noCell<QString>(m, sheet, row, column);
    const FormatInfo *format = formatInfoOf(m, *cell);
    if (format == nullptr)
        return OfficeReading<QString>::unsupported(QStringLiteral("the number format cannot be read"));
    return format->local;
}

OfficeReading<QString> readMergeArea(BookModel &m, int sheet, int row, int column)
{
    SheetInfo *info = sheetOf(m, sheet);
    if (info == nullptr || row < 1 || column < 1 || row > MaxRows || column > MaxColumns)
        return noCell<QString>(m, sheet, row, column);
    const inoffice::ExcelMergeArea::Answer merged =
        callRecord<inoffice::ExcelMergeArea>(m.primitives, {info->sheet, column - 1, row - 1});
    if (!merged.exists)
        return noCell<QString>(m, sheet, row, column);
    const css::table::CellRangeAddress &a = merged.area;
    return map::excelAddress(a.StartRow + 1, a.StartColumn + 1, a.EndRow + 1, a.EndColumn + 1);
}

// ---- cell formats ------------------------------------------------------------

ExcelBorder border(const Properties &p, const char *name)
{
    ExcelBorder b;
    const std::optional<css::table::BorderLine2> line = p.get<css::table::BorderLine2>(name);
    if (!line) {
        b.lineStyle = b.weight = b.colorIndex =
            OfficeReading<int>::unsupported(QStringLiteral("the border cannot be read"));
        return b;
    }
    const map::ExcelLine excel =
        map::excelBorderLine(line->LineStyle, line->OuterLineWidth, line->InnerLineWidth, line->LineDistance);
    b.lineStyle = excel.lineStyle;
    b.weight = excel.weight;
    b.colorIndex = excel.lineStyle == XlNone ? XlNone : map::excelColorIndex(line->Color);
    return b;
}

ExcelCellFormat readCellFormat(const Properties &p)
{
    ExcelCellFormat f;
    const std::optional<qint32> hori = p.get<qint32>("HoriJustify");
    f.horizontalAlignment =
        hori ? OfficeReading<int>(map::excelHorizontalAlignment(*hori, p.get<qint32>("HoriJustifyMethod").value_or(0)))
             : OfficeReading<int>::unsupported(QStringLiteral("the alignment cannot be read"));
    const std::optional<qint32> vert = p.get<qint32>("VertJustify");
    f.verticalAlignment =
        vert ? OfficeReading<int>(map::excelVerticalAlignment(*vert, p.get<qint32>("VertJustifyMethod").value_or(0)))
             : OfficeReading<int>::unsupported(QStringLiteral("the alignment cannot be read"));
    f.wrapText = reading(p.get<bool>("IsTextWrapped"), "the wrapping");
    const std::optional<qint32> back = p.get<qint32>("CellBackColor");
    if (p.get<bool>("IsCellBackgroundTransparent").value_or(false) || (back && *back == -1))
        f.interiorColorIndex = XlNone;
    else
        f.interiorColorIndex = reading(fmap(back, map::excelColorIndex), "the fill");
    f.left = border(p, "LeftBorder2");
    f.top = border(p, "TopBorder2");
    f.bottom = border(p, "BottomBorder2");
    f.right = border(p, "RightBorder2");
    return f;
}

// A font's properties as Excel names them; nothing where the office cannot
// tell.
struct FontValues
{
    std::optional<QString> name;
    std::optional<double> size;
    std::optional<QString> style;
    std::optional<int> colorIndex;
    std::optional<int> underline;
};

ExcelFont fontOf(const FontValues &v)
{
    ExcelFont f;
    f.name = reading(v.name, "the font name");
    f.size = reading(v.size, "the font size");
    f.fontStyle = reading(v.style, "the font style");
    f.colorIndex = reading(v.colorIndex, "the font colour");
    f.underline = reading(v.underline, "the underline");
    return f;
}

FontValues fontValues(const Properties &p, bool asian, const QString &officeAsian = QString())
{
    FontValues v;
    v.name = map::excelFontName(p.get<QString>("CharFontName").value_or(QString()),
                                p.get<QString>("CharFontNameAsian").value_or(QString()), asian, officeAsian);
    if (v.name->isEmpty())
        v.name.reset();
    // Sizes are kept in twentieths of a point.
    v.size =
        fmap(p.get<double>(asian ? "CharHeightAsian" : "CharHeight"), [](double s) { return std::round(s * 20) / 20; });
    const std::optional<float> weight = p.get<float>(asian ? "CharWeightAsian" : "CharWeight");
    const std::optional<qint32> posture = p.get<qint32>(asian ? "CharPostureAsian" : "CharPosture");
    if (weight && posture)
        v.style = map::excelFontStyle(*weight, *posture);
    v.colorIndex = fmap(p.get<qint32>("CharColor"),
                        [](qint32 c) { return c == -1 ? XlColorIndexAutomatic : map::excelColorIndex(c); });
    v.underline = fmap(p.get<qint32>("CharUnderline"), map::excelUnderline);
    return v;
}

// The font of the cell's text read through a cursor over all of it: a
// property that differs within the text has no single value there.
ExcelFont textFont(const CellData &cell, BookModel &m)
{
    if (!cell.textCursor)
        return fontOf(fontValues(cell.properties, false));
    const bool asian = map::hasAsianText(cell.cursorText);
    const Properties &values = cell.textFont;
    const QString officeAsian = asian && m.link != nullptr ? officeDefaultAsianFont(*m.link, "private:factory/scalc",
                                                                                    "com.sun.star.sheet.Defaults")
                                                           : QString();
    const FontValues v = fontValues(values, asian, officeAsian);
    // The name read is the Western one when it names a Chinese font.
    const bool westernName = !asian || v.name == values.get<QString>("CharFontName");
    const std::vector<const char *> names = {westernName ? "CharFontName" : "CharFontNameAsian",
                                             asian ? "CharHeightAsian" : "CharHeight",
                                             asian ? "CharWeightAsian" : "CharWeight",
                                             asian ? "CharPostureAsian" : "CharPosture",
                                             "CharColor",
                                             "CharUnderline"};
    // The states were read over every font property.
    if (!cell.textFontStates.empty()) {
        const auto mixed = [&](size_t i) {
            const auto at = std::find_if(FontProperties.begin(), FontProperties.end(),
                                         [&](const char *name) { return std::strcmp(name, names[i]) == 0; });
            const size_t k = size_t(at - FontProperties.begin());
            return k < cell.textFontStates.size() &&
                   cell.textFontStates[k] == sal_Int32(css::beans::PropertyState_AMBIGUOUS_VALUE);
        };
        ExcelFont f = fontOf(v);
        const OfficeReading<QString> mixedText = OfficeReading<QString>::absent(excelMixedNote());
        const OfficeReading<int> mixedNumber = OfficeReading<int>::absent(excelMixedNote());
        if (mixed(0))
            f.name = mixedText;
        if (mixed(1))
            f.size = OfficeReading<double>::absent(excelMixedNote());
        if (mixed(2) || mixed(3))
            f.fontStyle = mixedText;
        if (mixed(4))
            f.colorIndex = mixedNumber;
        if (mixed(5))
            f.underline = mixedNumber;
        return f;
    }
    return fontOf(v);
}

ExcelFont readFont(const CellData &cell, BookModel &m)
{
    // Only a text can be Chinese or formatted in parts; a number shows in
    // the Western font.
    if (cell.type == css::table::CellContentType_TEXT)
        return textFont(cell, m);
    return fontOf(fontValues(cell.properties, false));
}

// ---- rows and columns --------------------------------------------------------

DigitWidth measureDigitWidth(BookModel &m)
{
    const inoffice::ExcelDigitWidth::Answer measure =
        callRecord<inoffice::ExcelDigitWidth>(m.primitives, {m.component});
    DigitWidth d;
    if (!measure.measured)
        return d;
    d.measured = true;
    d.twips = measure.widest;
    d.pixels = map::maxDigitPixels(toQString(measure.fontName), measure.fontSize, measure.widest);
    return d;
}

const std::vector<const char *> RowProperties = {"Height", "IsVisible"};
const std::vector<const char *> ColumnProperties = {"Width", "IsVisible"};

OfficeReading<double> readRowHeight(BookModel &m, int sheet, int row)
{
    SheetInfo *info = sheetOf(m, sheet);
    if (info == nullptr)
        return OfficeReading<double>::absent(noSheetNote(sheet));
    const inoffice::ExcelLine::Answer line =
        callRecord<inoffice::ExcelLine>(m.primitives, {info->sheet, true, row, ouNames(RowProperties), false});
    if (!line.exists)
        return OfficeReading<double>::absent(QStringLiteral("no row %1").arg(row));
    const Properties values = Properties::of(RowProperties, line.values);
    if (!values.get<bool>("IsVisible").value_or(true))
        return 0.0;
    return points(values.get<qint32>("Height"), "the row height");
}

OfficeReading<double> readColumnWidth(BookModel &m, int sheet, int column)
{
    SheetInfo *info = sheetOf(m, sheet);
    if (info == nullptr)
        return OfficeReading<double>::absent(noSheetNote(sheet));
    // The width the office gives a column the workbook gives none is that of
    // the sheet's last column, which no workbook Excel can write reaches:
    // read with the first column asked for.
    const inoffice::ExcelLine::Answer line = callRecord<inoffice::ExcelLine>(
        m.primitives, {info->sheet, false, column, ouNames(ColumnProperties), !info->defaultColumnWidth});
    if (!info->defaultColumnWidth)
        info->defaultColumnWidth = asInt(line.lastWidth).value_or(0);
    if (!line.exists)
        return OfficeReading<double>::absent(QStringLiteral("no column %1").arg(column));
    const Properties values = Properties::of(ColumnProperties, line.values);
    if (!values.get<bool>("IsVisible").value_or(true))
        return 0.0;
    const std::optional<qint32> width = values.get<qint32>("Width");
    if (!m.digitWidth)
        m.digitWidth = measureDigitWidth(m);
    if (!width || !m.digitWidth->measured)
        return OfficeReading<double>::unsupported(QStringLiteral("the standard font cannot be measured"));
    const double twips = *width * 1440.0 / 2540.0;
    if (*width == *info->defaultColumnWidth)
        return map::excelStandardColumnWidth(twips, m.digitWidth->twips, m.digitWidth->pixels);
    return map::excelColumnWidth(twips, m.digitWidth->twips, m.digitWidth->pixels);
}

// ---- charts ------------------------------------------------------------------

using ChartRead = inoffice::ExcelChartParts;

struct SeriesParts
{
    QString nameReference;
    QString name;
    bool hasName = false;
    QString values;
    bool hasValueSequence = false;
    QString valuesFirstText;
    std::vector<Any> valuesData;
};

SeriesParts seriesParts(const ChartRead::Series &series)
{
    SeriesParts parts;
    for (const ChartRead::Labelled &labeled : series.sequences) {
        // Of several sequences (x and y values, bubble sizes) the y values.
        if (!labeled.hasValues || !labeled.matched)
            continue;
        parts.hasValueSequence = true;
        parts.valuesFirstText = toQString(labeled.valuesFirstText);
        parts.valuesData = labeled.valuesData;
        parts.values = map::excelReference(toQString(labeled.valuesRange));
        if (!labeled.hasLabel)
            continue;
        const QString representation = toQString(labeled.labelRange);
        if (representation.size() >= 2 && representation.startsWith(QLatin1Char('"')) &&
            representation.endsWith(QLatin1Char('"'))) {
            // A name typed into the chart, not taken from a cell.
            parts.hasName = true;
            parts.name = representation.mid(1, representation.size() - 2);
            parts.nameReference = representation;
            continue;
        }
        parts.nameReference = map::excelReference(representation);
        if (labeled.labelData) {
            parts.hasName = true;
            parts.name = asString(labeled.labelFirst).value_or(fmap(asDouble(labeled.labelFirst), [](double d) {
                                                                   return QString::number(d);
                                                               }).value_or(QString()));
        }
    }
    return parts;
}

// The label of the series' first point as the chart shows it: series name,
// category, value and percentage, in Excel's order.
QString dataLabelText(const css::chart2::DataPointLabel &label, const Any &labelSeparator, const SeriesParts &parts,
                      const ChartRead::Answer &chart)
{
    QStringList pieces;
    if (label.ShowSeriesName)
        pieces << parts.name;
    if (label.ShowCategoryName && chart.hasCategories)
        pieces << toQString(chart.categoriesFirstText);
    if (label.ShowNumber && parts.hasValueSequence)
        pieces << parts.valuesFirstText;
    if (label.ShowNumberInPercent && parts.hasValueSequence) {
        double sum = 0;
        double first = 0;
        for (size_t i = 0; i < parts.valuesData.size(); ++i) {
            const double v = asDouble(parts.valuesData[i]).value_or(0);
            sum += std::abs(v);
            if (i == 0)
                first = v;
        }
        pieces << (sum == 0 ? QStringLiteral("0%") : QString::number(std::lround(first / sum * 100)) + u'%');
    }
    QString separator = asString(labelSeparator).value_or(QStringLiteral(" "));
    if (separator.isEmpty())
        separator = QStringLiteral(" ");
    return pieces.join(separator);
}

ExcelAxisTitle axisTitle(const ChartRead::Title &title, bool hasAxes)
{
    ExcelAxisTitle t;
    if (!hasAxes) {
        t.hasTitle = t.hasTitle.absent(QStringLiteral("the chart has no axes"));
        t.text = OfficeReading<QString>::absent(QStringLiteral("the chart has no axes"));
        return t;
    }
    t.hasTitle = title.has;
    t.text = title.has ? OfficeReading<QString>(toQString(title.text))
                       : OfficeReading<QString>::absent(QStringLiteral("no axis title"));
    return t;
}

// One chart, read whole in one request at its first reading; its parts are
// worked out as checks ask for them.
struct ChartState
{
    ChartRead::Answer read;
    const ChartRead::Series *series = nullptr; // Excel's first; null without one
    unsigned done = 0;
    ExcelChart value;

    bool familyRead = false;
    map::ChartFamily family = map::ChartFamily::Unknown;

    std::optional<SeriesParts> parts;
};

const QString NoSeries = QStringLiteral("the chart has no data series");

// The properties a series is read with (ExcelChartParts::Series::kindValues).
const std::vector<const char *> SeriesProperties = {"StackingDirection", "Symbol", "LineStyle", "Offset"};

void chooseSeries(ChartState &c)
{
    const ChartRead::Answer &r = c.read;
    if (!r.type || !r.first.present)
        return;
    c.series = &r.first;
    if (r.lastListed) {
        // Excel's first series is the one the import put last.
        map::ChartShape shape;
        shape.family = map::ChartFamily::Area;
        shape.threeD = r.dimension == 3;
        shape.stacking = asInt(r.firstStacking).value_or(0) == int(css::chart2::StackingDirection_Y_STACKING) ? 1 : 0;
        if (map::importReversesSeries(shape))
            c.series = &r.last;
    }
}

void readType(ChartState &c)
{
    const ChartRead::Answer &r = c.read;
    if (!r.system || !r.type) {
        c.value.chartType = OfficeReading<int>::unsupported(NoSeries);
        return;
    }
    const QString service = toQString(r.service);
    const bool column = service.endsWith(u"ColumnChartType");
    const bool pie = service.endsWith(u"PieChartType");
    const bool scatter = service.endsWith(u"ScatterChartType");
    const bool curved = service.endsWith(u"LineChartType") || scatter;
    map::ChartShape shape;
    shape.family = map::chartFamily(service, column && r.swapXAndY, pie && r.useRings);
    c.family = shape.family;
    c.familyRead = true;
    shape.threeD = r.dimension == 3;
    shape.smooth = curved && r.curveStyle != 0;
    const Properties sp =
        Properties::of(SeriesProperties, c.series != nullptr ? c.series->kindValues : std::vector<Any>());
    const qint32 stacking = sp.get<qint32>("StackingDirection").value_or(0);
    shape.deep = stacking == int(css::chart2::StackingDirection_Z_STACKING);
    shape.stacking = stacking == int(css::chart2::StackingDirection_Y_STACKING) ? 1 : 0;
    if (shape.stacking == 1 && r.hasValueAxis && r.valueAxisType == css::chart2::AxisType::PERCENT)
        shape.stacking = 2;
    const std::optional<css::chart2::Symbol> symbol = sp.get<css::chart2::Symbol>("Symbol");
    shape.symbols = symbol && symbol->Style != css::chart2::SymbolStyle_NONE;
    shape.lines = sp.get<qint32>("LineStyle").value_or(1) != 0;
    shape.exploded = sp.get<double>("Offset").value_or(0) > 0;
    const int excelType = map::excelChartType(shape);
    c.value.chartType = excelType != 0 ? OfficeReading<int>(excelType)
                                       : OfficeReading<int>::unsupported(QStringLiteral("no Excel chart type"));
}

void readSeriesParts(ChartState &c)
{
    if (!c.parts)
        c.parts = c.series != nullptr ? seriesParts(*c.series) : SeriesParts();
}

void readSeries(ChartState &c)
{
    readSeriesParts(c);
    if (c.series == nullptr) {
        c.value.seriesFormula = c.value.seriesName = OfficeReading<QString>::absent(NoSeries);
        return;
    }
    const SeriesParts &parts = *c.parts;
    const QString categoryReference =
        c.read.hasCategories ? map::excelReference(toQString(c.read.categoriesRange)) : QString();
    QString name = parts.nameReference;
    if (name.isEmpty() && parts.hasName)
        name = QLatin1Char('"') + parts.name + QLatin1Char('"');
    c.value.seriesFormula = QStringLiteral("=SERIES(%1,%2,%3,1)").arg(name, categoryReference, parts.values);
    // A series without a name is "系列1" in a Chinese Excel.
    c.value.seriesName = parts.hasName ? parts.name : QStringLiteral("系列1");
}

void readTitle(ChartState &c)
{
    c.value.hasTitle = c.read.title.has;
    c.value.title = c.read.title.has ? OfficeReading<QString>(toQString(c.read.title.text))
                                     : OfficeReading<QString>::absent(QStringLiteral("no title"));
}

void readLegend(ChartState &c)
{
    const Properties p = Properties::of({"Show", "AnchorPosition"}, c.read.legendValues);
    const bool shown = c.read.legend && p.get<bool>("Show").value_or(false);
    c.value.hasLegend = shown;
    c.value.legendPosition =
        shown ? OfficeReading<int>(map::excelLegendPosition(p.get<qint32>("AnchorPosition").value_or(1)))
              : OfficeReading<int>::absent(QStringLiteral("no legend"));
}

void readAxisTitles(ChartState &c)
{
    if (!c.familyRead)
        readType(c);
    const bool hasAxes = c.family != map::ChartFamily::Pie && c.family != map::ChartFamily::Doughnut;
    c.value.categoryAxis = axisTitle(c.read.categoryTitle, hasAxes);
    c.value.valueAxis = axisTitle(c.read.valueTitle, hasAxes);
}

void readLabels(ChartState &c)
{
    readSeriesParts(c);
    if (c.series == nullptr) {
        c.value.hasDataLabel = OfficeReading<bool>::absent(NoSeries);
        c.value.dataLabelText = OfficeReading<QString>::absent(NoSeries);
        return;
    }
    // A series without points fails the read as asking the office for its
    // first point does.
    if (c.series->pointMissing)
        throw css::lang::IndexOutOfBoundsException();
    css::chart2::DataPointLabel found;
    const std::optional<css::chart2::DataPointLabel> label =
        (c.series->label >>= found) ? std::optional(found) : std::nullopt;
    const bool shown = label && (label->ShowNumber || label->ShowNumberInPercent || label->ShowCategoryName ||
                                 label->ShowSeriesName || label->ShowCustomLabel);
    c.value.hasDataLabel = shown;
    c.value.dataLabelText =
        shown ? OfficeReading<QString>(dataLabelText(*label, c.series->labelSeparator, *c.parts, c.read))
              : OfficeReading<QString>::absent(QStringLiteral("no data label"));
}

struct PartReader
{
    ExcelChartPart part;
    void (*read)(ChartState &);
};

constexpr PartReader PartReaders[] = {
    {ExcelChartType, readType},     {ExcelChartSeries, readSeries},   {ExcelChartTitle, readTitle},
    {ExcelChartLegend, readLegend}, {ExcelChartAxes, readAxisTitles}, {ExcelChartLabels, readLabels},
};

ExcelChart notRead()
{
    const QString note = QStringLiteral("not asked for");
    ExcelChart c;
    c.chartType = c.legendPosition = OfficeReading<int>::absent(note);
    c.seriesFormula = c.seriesName = c.title = c.dataLabelText = OfficeReading<QString>::absent(note);
    c.hasTitle = c.hasDataLabel = c.hasLegend = OfficeReading<bool>::absent(note);
    c.categoryAxis = c.valueAxis =
        ExcelAxisTitle{OfficeReading<bool>::absent(note), OfficeReading<QString>::absent(note)};
    return c;
}

// Whether the import that loaded the workbook lists the series of a plain
// area chart in reverse: only the xls import does (its export writes them
// reversed again). The xlsx import keeps the file's order, whoever wrote it.
bool importReversesAreaSeries(BookModel &m)
{
    if (!m.reversedAreaSeries) {
        ensureSheets(m);
        const QString filter = asString(m.book.filterName).value_or(QString());
        // "MS Excel 97", "MS Excel 5.0/95"...; not the 2003 XML ones.
        m.reversedAreaSeries = filter.startsWith(u"MS Excel ") && !filter.contains(u"XML");
    }
    return *m.reversedAreaSeries;
}

OfficeReading<ExcelChart> chartAt(BookModel &m, int sheet, int n, unsigned parts)
{
    SheetInfo *info = sheetOf(m, sheet);
    if (info == nullptr)
        return OfficeReading<ExcelChart>::absent(noSheetNote(sheet));
    auto found = info->chartCache.find(n);
    if (found == info->chartCache.end()) {
        const QString noChart = QStringLiteral("no chart %1").arg(n);
        if (n < 1)
            return OfficeReading<ExcelChart>::absent(noChart);
        auto state = std::make_shared<ChartState>();
        state->read = callRecord<ChartRead>(m.primitives, {info->sheet, sal_Int32(n - 1), importReversesAreaSeries(m)});
        if (!state->read.charts || n > state->read.count)
            return OfficeReading<ExcelChart>::absent(noChart);
        if (!state->read.document)
            return OfficeReading<ExcelChart>::unsupported(QStringLiteral("the chart cannot be read"));
        chooseSeries(*state);
        state->value = notRead();
        found = info->chartCache.emplace(n, state).first;
    }
    ChartState &state = *found->second;
    for (const PartReader &reader : PartReaders) {
        if ((parts & reader.part) != 0 && (state.done & reader.part) == 0) {
            reader.read(state);
            state.done |= reader.part;
        }
    }
    return state.value;
}

// ---- page setup --------------------------------------------------------------

using PageRead = inoffice::ExcelPageStyle;

QString headerText(const PageRead::Text &text)
{
    if (!text.present)
        return QString();
    if (!text.paragraphs)
        return toQString(text.whole);
    QStringList lines;
    for (const PageRead::Paragraph &paragraph : text.lines) {
        QList<map::HeaderPiece> pieces;
        for (const PageRead::Piece &piece : paragraph.pieces) {
            if (piece.field) {
                map::HeaderPiece::Kind fieldKind = map::HeaderPiece::Other;
                for (const rtl::OUString &service : piece.services) {
                    fieldKind = map::headerFieldKind(toQString(service));
                    if (fieldKind != map::HeaderPiece::Other)
                        break;
                }
                pieces.append(map::HeaderPiece{fieldKind, {}});
            } else {
                pieces.append(map::HeaderPiece{map::HeaderPiece::Text, toQString(piece.text)});
            }
        }
        lines << map::excelHeaderCode(pieces);
    }
    return lines.join(QLatin1Char('\n'));
}

void readHeaderFooter(const Properties &p, const char *isOn, const PageRead::Regions &regions,
                      OfficeReading<QString> &left, OfficeReading<QString> &center, OfficeReading<QString> &right)
{
    if (!p.get<bool>(isOn).value_or(false)) {
        left = center = right = QString();
        return;
    }
    if (!regions.content) {
        left = center = right = OfficeReading<QString>::unsupported(QStringLiteral("the header cannot be read"));
        return;
    }
    left = headerText(regions.left);
    center = headerText(regions.center);
    right = headerText(regions.right);
}

const std::vector<const char *> PageProperties = {"TopMargin",
                                                  "BottomMargin",
                                                  "LeftMargin",
                                                  "RightMargin",
                                                  "HeaderIsOn",
                                                  "HeaderHeight",
                                                  "FooterIsOn",
                                                  "FooterHeight",
                                                  "Width",
                                                  "Height",
                                                  "IsLandscape",
                                                  "RightPageHeaderContent",
                                                  "RightPageFooterContent"};

ExcelPageSetup readPageSetup(BookModel &m, SheetInfo &info)
{
    ExcelPageSetup s;
    const PageRead::Answer style =
        callRecord<PageRead>(m.primitives, {m.component, info.sheet, ouNames(PageProperties)});
    const Properties p = Properties::of(PageProperties, style.values);
    // Excel's top margin reaches the body: the header and its distance to
    // the body count to it.
    const auto withBand = [&](const char *margin, const char *isOn, const char *height) -> std::optional<qint32> {
        const std::optional<qint32> m1 = p.get<qint32>(margin);
        if (!m1)
            return std::nullopt;
        return *m1 + (p.get<bool>(isOn).value_or(false) ? p.get<qint32>(height).value_or(0) : 0);
    };
    const auto margin = [](const std::optional<qint32> &hundredthMm, const char *what) {
        return reading(fmap(hundredthMm, [](qint32 v) { return map::excelMarginPoints(v); }), what);
    };
    s.topMargin = margin(withBand("TopMargin", "HeaderIsOn", "HeaderHeight"), "the top margin");
    s.bottomMargin = margin(withBand("BottomMargin", "FooterIsOn", "FooterHeight"), "the bottom margin");
    s.leftMargin = margin(p.get<qint32>("LeftMargin"), "the left margin");
    s.rightMargin = margin(p.get<qint32>("RightMargin"), "the right margin");
    const std::optional<qint32> width = p.get<qint32>("Width");
    const std::optional<qint32> height = p.get<qint32>("Height");
    if (width && height) {
        const int size = map::excelPaperSize(*width, *height);
        s.paperSize = size != 0 ? size : 256; // xlPaperUser: a size of the user's own
    } else {
        s.paperSize = OfficeReading<int>::unsupported(QStringLiteral("the paper size cannot be read"));
    }
    s.orientation =
        reading(fmap(p.get<bool>("IsLandscape"), [](bool landscape) { return landscape ? 2 : 1; }), "the orientation");
    readHeaderFooter(p, "HeaderIsOn", style.header, s.leftHeader, s.centerHeader, s.rightHeader);
    readHeaderFooter(p, "FooterIsOn", style.footer, s.leftFooter, s.centerFooter, s.rightFooter);
    return s;
}

ExcelPageSetup absentPageSetup(const QString &note)
{
    ExcelPageSetup s;
    for (OfficeReading<double> *v : {&s.topMargin, &s.bottomMargin, &s.leftMargin, &s.rightMargin})
        *v = OfficeReading<double>::absent(note);
    s.paperSize = s.orientation = OfficeReading<int>::absent(note);
    for (OfficeReading<QString> *v :
         {&s.leftHeader, &s.centerHeader, &s.rightHeader, &s.leftFooter, &s.centerFooter, &s.rightFooter})
        *v = OfficeReading<QString>::absent(note);
    return s;
}

ExcelBorder absentBorder(const QString &note)
{
    const OfficeReading<int> none = OfficeReading<int>::absent(note);
    return {none, none, none};
}

ExcelCellFormat absentCellFormat(const QString &note)
{
    ExcelCellFormat f;
    f.horizontalAlignment = f.verticalAlignment = f.interiorColorIndex = OfficeReading<int>::absent(note);
    f.wrapText = OfficeReading<bool>::absent(note);
    f.left = f.top = f.bottom = f.right = absentBorder(note);
    return f;
}

ExcelFont absentFont(const QString &note)
{
    ExcelFont f;
    f.name = f.fontStyle = OfficeReading<QString>::absent(note);
    f.size = OfficeReading<double>::absent(note);
    f.colorIndex = f.underline = OfficeReading<int>::absent(note);
    return f;
}

// ---- the workbook ------------------------------------------------------------

class UnoExcelWorkbook : public UnoDocument<ExcelWorkbook, BookModel>
{
public:
    using UnoDocument::UnoDocument;

    OfficeReading<int> worksheetCount() override
    {
        return read<int>([](BookModel &m) -> OfficeReading<int> {
            ensureSheets(m);
            return int(m.sheets.size());
        });
    }

    OfficeReading<QString> worksheetName(int sheet) override
    {
        return read<QString>([sheet](BookModel &m) -> OfficeReading<QString> {
            SheetInfo *info = sheetOf(m, sheet);
            if (info == nullptr)
                return OfficeReading<QString>::absent(noSheetNote(sheet));
            return toQString(Reference<css::container::XNamed>(info->sheet, UNO_QUERY_THROW)->getName());
        });
    }

    OfficeReading<ExcelValue> value(int sheet, int row, int column) override
    {
        return read<ExcelValue>([=](BookModel &m) { return valueOf(m, sheet, row, column); });
    }

    OfficeReading<QString> numberFormatLocal(int sheet, int row, int column) override
    {
        return read<QString>([=](BookModel &m) { return readNumberFormat(m, sheet, row, column); });
    }

    OfficeReading<QString> mergeArea(int sheet, int row, int column) override
    {
        return read<QString>([=](BookModel &m) { return readMergeArea(m, sheet, row, column); });
    }

    ExcelCellFormat cellFormat(int sheet, int row, int column) override
    {
        return call<ExcelCellFormat>(absentCellFormat(goneNote()), [=](BookModel &m) -> ExcelCellFormat {
            const CellData *cell = cellOf(m, sheet, row, column);
            if (cell == nullptr)
                return absentCellFormat(absentNote(m, sheet, row, column));
            return readCellFormat(cell->properties);
        });
    }

    ExcelFont font(int sheet, int row, int column) override
    {
        return call<ExcelFont>(absentFont(goneNote()), [=](BookModel &m) -> ExcelFont {
            CellData *cell = cellOf(m, sheet, row, column);
            if (cell == nullptr)
                return absentFont(absentNote(m, sheet, row, column));
            if (!cell->font)
                cell->font = readFont(*cell, m);
            return *cell->font;
        });
    }

    OfficeReading<double> rowHeight(int sheet, int row) override
    {
        return read<double>([=](BookModel &m) { return readRowHeight(m, sheet, row); });
    }

    OfficeReading<double> columnWidth(int sheet, int column) override
    {
        return read<double>([=](BookModel &m) { return readColumnWidth(m, sheet, column); });
    }

    OfficeReading<int> chartCount(int sheet) override
    {
        return read<int>([sheet](BookModel &m) -> OfficeReading<int> {
            SheetInfo *info = sheetOf(m, sheet);
            if (info == nullptr)
                return OfficeReading<int>::absent(noSheetNote(sheet));
            if (!info->chartCount) {
                const inoffice::ExcelChartCount::Answer charts =
                    callRecord<inoffice::ExcelChartCount>(m.primitives, {info->sheet});
                info->chartCount = charts.listed ? int(charts.count) : 0;
            }
            return *info->chartCount;
        });
    }

    OfficeReading<ExcelChart> chartParts(int sheet, int n, unsigned parts) override
    {
        return read<ExcelChart>([=](BookModel &m) { return chartAt(m, sheet, n, parts); });
    }

    ExcelPageSetup pageSetup(int sheet) override
    {
        return call<ExcelPageSetup>(absentPageSetup(goneNote()), [sheet](BookModel &m) -> ExcelPageSetup {
            SheetInfo *info = sheetOf(m, sheet);
            if (info == nullptr)
                return absentPageSetup(noSheetNote(sheet));
            if (!info->page)
                info->page = readPageSetup(m, *info);
            return *info->page;
        });
    }
};

} // namespace

std::unique_ptr<ExcelWorkbook> makeUnoExcelWorkbook(std::shared_ptr<OfficeSession::Core> core,
                                                    Reference<css::lang::XComponent> component, int generation)
{
    return std::make_unique<UnoExcelWorkbook>(std::move(core), std::move(component), generation);
}

} // namespace platform::office
