/*
 * An in-memory workbook of sheets, each holding cell values, number formats, merged areas, cell
 * formats, fonts, row heights, column widths, charts and a page setup. Setters fill a sheet by the
 * 1-based index that addSheet returned. Readers answer OfficeReading values. A reading is absent,
 * with a note, when lost() holds or the sheet or cell does not exist; otherwise it is what was
 * set, or a fixed default. A reader checks lost() before any index, so a lost document answers
 * GoneNote even for a sheet that never existed.
 */
#include "platform/office/testing/FakeExcelWorkbook.h"

#include "platform/office/ExcelMapping.h"

namespace platform::office {

namespace {
// The note that every reading carries while lost() holds.
const QString GoneNote = QStringLiteral("the document is no longer open");
constexpr int MaxRows = 1048576;
constexpr int MaxColumns = 16384;

// Rows and columns are 1-based and inclusive. For example, row 0 or column MaxColumns + 1 fails,
// and such a cell reads as absent rather than as its default.
bool validCell(int row, int column)
{
    return row >= 1 && column >= 1 && row <= MaxRows && column <= MaxColumns;
}

template <typename T> OfficeReading<T> gone()
{
    return OfficeReading<T>::absent(GoneNote);
}

// Builds a page setup in which each field takes the one reading of its type. This lets a failed
// read mark every field absent with the same note.
ExcelPageSetup pageOfAll(const OfficeReading<double> &length, const OfficeReading<int> &number,
                         const OfficeReading<QString> &text)
{
    ExcelPageSetup p;
    p.topMargin = p.bottomMargin = p.leftMargin = p.rightMargin = length;
    p.paperSize = p.orientation = number;
    p.leftHeader = p.centerHeader = p.rightHeader = p.leftFooter = p.centerFooter = p.rightFooter = text;
    return p;
}

// Each of the four borders takes the integer reading for all three of its fields.
ExcelCellFormat formatOfAll(const OfficeReading<int> &number, const OfficeReading<bool> &flag)
{
    ExcelCellFormat f;
    f.horizontalAlignment = f.verticalAlignment = f.interiorColorIndex = number;
    f.wrapText = flag;
    f.left = f.top = f.bottom = f.right = ExcelBorder{number, number, number};
    return f;
}

// ExcelFont is filled by position: text goes to the first and third fields, size to the second,
// and number to the last two, in the same order defaultFont uses.
ExcelFont fontOfAll(const OfficeReading<QString> &text, const OfficeReading<double> &size,
                    const OfficeReading<int> &number)
{
    return ExcelFont{text, size, text, number, number};
}
} // namespace

// What an untouched cell reads as. It is also the seed that formatOf inserts before a caller edits
// it.
ExcelCellFormat FakeExcelWorkbook::defaultCellFormat()
{
    ExcelCellFormat f;
    f.horizontalAlignment = 1;
    f.verticalAlignment = -4107;
    f.wrapText = false;
    f.interiorColorIndex = XlNone;
    f.left = f.top = f.bottom = f.right = ExcelBorder{XlNone, 2, XlNone};
    return f;
}

ExcelFont FakeExcelWorkbook::defaultFont()
{
    return ExcelFont{QStringLiteral("宋体"), 11.0, QStringLiteral("常规"), XlColorIndexAutomatic, XlNone};
}

// Returns the new sheet's 1-based index, so the first call returns 1. The page setup starts from
// fixed margins, A4 paper and empty header and footer texts.
int FakeExcelWorkbook::addSheet(const QString &name)
{
    Sheet sheet;
    sheet.name = name;
    sheet.page.topMargin = sheet.page.bottomMargin = 54.0;
    sheet.page.leftMargin = sheet.page.rightMargin = 50.4;
    sheet.page.paperSize = int(XlPaperA4);
    sheet.page.orientation = 1;
    sheet.page.leftHeader = sheet.page.centerHeader = sheet.page.rightHeader = QString();
    sheet.page.leftFooter = sheet.page.centerFooter = sheet.page.rightFooter = QString();
    m_sheets.push_back(sheet);
    return int(m_sheets.size());
}

// Null for any index outside 1 to the sheet count. The index is 1-based, so sheet 1 is element 0.
FakeExcelWorkbook::Sheet *FakeExcelWorkbook::sheetOf(int sheet)
{
    if (sheet < 1 || sheet > int(m_sheets.size()))
        return nullptr;
    return &m_sheets[size_t(sheet) - 1];
}

// The note names the sheet when it does not exist, and the cell otherwise.
QString FakeExcelWorkbook::missing(int sheet, int row, int column)
{
    if (sheetOf(sheet) == nullptr)
        return QStringLiteral("no worksheet %1").arg(sheet);
    return QStringLiteral("no cell (%1, %2)").arg(row).arg(column);
}

// Overwrites any earlier entry for the cell. An absent reading passed here makes that one cell's
// value read fail.
void FakeExcelWorkbook::setValue(int sheet, int row, int column, const OfficeReading<ExcelValue> &value)
{
    sheetOf(sheet)->values[{row, column}] = value;
}

void FakeExcelWorkbook::setNumber(int sheet, int row, int column, double number)
{
    setValue(sheet, row, column, ExcelValue{ExcelValueType::Number, number, {}});
}

void FakeExcelWorkbook::setText(int sheet, int row, int column, const QString &text)
{
    setValue(sheet, row, column, ExcelValue{ExcelValueType::Text, 0, text});
}

void FakeExcelWorkbook::setNumberFormat(int sheet, int row, int column, const OfficeReading<QString> &format)
{
    sheetOf(sheet)->formats[{row, column}] = format;
}

void FakeExcelWorkbook::merge(int sheet, int row, int column, int lastRow, int lastColumn)
{
    sheetOf(sheet)->merges.push_back({row, column, lastRow, lastColumn});
}

// try_emplace inserts the default only on the first call. The returned reference lets a caller
// change single fields in place, and later calls keep those changes.
ExcelCellFormat &FakeExcelWorkbook::formatOf(int sheet, int row, int column)
{
    return sheetOf(sheet)->cellFormats.try_emplace({row, column}, defaultCellFormat()).first->second;
}

ExcelFont &FakeExcelWorkbook::fontOf(int sheet, int row, int column)
{
    return sheetOf(sheet)->fonts.try_emplace({row, column}, defaultFont()).first->second;
}

void FakeExcelWorkbook::setRowHeight(int sheet, int row, const OfficeReading<double> &points)
{
    sheetOf(sheet)->rowHeights[row] = points;
}

void FakeExcelWorkbook::setColumnWidth(int sheet, int column, const OfficeReading<double> &characters)
{
    sheetOf(sheet)->columnWidths[column] = characters;
}

// Returns the chart's 1-based number, which chartParts takes as n.
int FakeExcelWorkbook::addChart(int sheet, const OfficeReading<ExcelChart> &chart)
{
    sheetOf(sheet)->charts.push_back(chart);
    return int(sheetOf(sheet)->charts.size());
}

ExcelPageSetup &FakeExcelWorkbook::pageSetupOf(int sheet)
{
    return sheetOf(sheet)->page;
}

OfficeReading<int> FakeExcelWorkbook::worksheetCount()
{
    if (lost())
        return gone<int>();
    return int(m_sheets.size());
}

OfficeReading<QString> FakeExcelWorkbook::worksheetName(int sheet)
{
    if (lost())
        return gone<QString>();
    const Sheet *s = sheetOf(sheet);
    return s != nullptr ? OfficeReading<QString>(s->name) : OfficeReading<QString>::absent(missing(sheet));
}

// A valid cell that was never set reads as a default ExcelValue, not as absent.
OfficeReading<ExcelValue> FakeExcelWorkbook::value(int sheet, int row, int column)
{
    if (lost())
        return gone<ExcelValue>();
    const Sheet *s = sheetOf(sheet);
    if (s == nullptr || !validCell(row, column))
        return OfficeReading<ExcelValue>::absent(missing(sheet, row, column));
    const auto found = s->values.find({row, column});
    return found != s->values.end() ? found->second : OfficeReading<ExcelValue>(ExcelValue{});
}

OfficeReading<QString> FakeExcelWorkbook::numberFormatLocal(int sheet, int row, int column)
{
    if (lost())
        return gone<QString>();
    const Sheet *s = sheetOf(sheet);
    if (s == nullptr || !validCell(row, column))
        return OfficeReading<QString>::absent(missing(sheet, row, column));
    const auto found = s->formats.find({row, column});
    // Without a set format, a valid cell reads this fixed format string.
    return found != s->formats.end() ? found->second : OfficeReading<QString>(QStringLiteral("G/通用格式"));
}

// The first stored merge that contains the cell wins, even if later merges overlap it.
OfficeReading<QString> FakeExcelWorkbook::mergeArea(int sheet, int row, int column)
{
    if (lost())
        return gone<QString>();
    const Sheet *s = sheetOf(sheet);
    if (s == nullptr || !validCell(row, column))
        return OfficeReading<QString>::absent(missing(sheet, row, column));
    for (const Area &a : s->merges) {
        if (row >= a.row && row <= a.lastRow && column >= a.column && column <= a.lastColumn)
            return mapping::excelAddress(a.row, a.column, a.lastRow, a.lastColumn);
    }
    // An unmerged cell is its own area; for example, (2, 3) gives excelAddress(2, 3, 2, 3).
    return mapping::excelAddress(row, column, row, column);
}

ExcelCellFormat FakeExcelWorkbook::cellFormat(int sheet, int row, int column)
{
    if (lost())
        return formatOfAll(gone<int>(), gone<bool>());
    const Sheet *s = sheetOf(sheet);
    // Every field of the answer becomes absent with the same note, so a caller sees each property
    // fail as a real read would.
    if (s == nullptr || !validCell(row, column)) {
        const QString note = missing(sheet, row, column);
        return formatOfAll(OfficeReading<int>::absent(note), OfficeReading<bool>::absent(note));
    }
    const auto found = s->cellFormats.find({row, column});
    return found != s->cellFormats.end() ? found->second : defaultCellFormat();
}

ExcelFont FakeExcelWorkbook::font(int sheet, int row, int column)
{
    if (lost())
        return fontOfAll(gone<QString>(), gone<double>(), gone<int>());
    const Sheet *s = sheetOf(sheet);
    if (s == nullptr || !validCell(row, column)) {
        const QString note = missing(sheet, row, column);
        return fontOfAll(OfficeReading<QString>::absent(note), OfficeReading<double>::absent(note),
                         OfficeReading<int>::absent(note));
    }
    const auto found = s->fonts.find({row, column});
    return found != s->fonts.end() ? found->second : defaultFont();
}

OfficeReading<double> FakeExcelWorkbook::rowHeight(int sheet, int row)
{
    if (lost())
        return gone<double>();
    const Sheet *s = sheetOf(sheet);
    // Only the row is checked: column 1 stands in so that validCell tests the row bound alone.
    if (s == nullptr || !validCell(row, 1))
        return OfficeReading<double>::absent(missing(sheet, row, 1));
    const auto found = s->rowHeights.find(row);
    return found != s->rowHeights.end() ? found->second : OfficeReading<double>(14.25);
}

OfficeReading<double> FakeExcelWorkbook::columnWidth(int sheet, int column)
{
    if (lost())
        return gone<double>();
    const Sheet *s = sheetOf(sheet);
    // In the same way, row 1 lets validCell test only the column.
    if (s == nullptr || !validCell(1, column))
        return OfficeReading<double>::absent(missing(sheet, 1, column));
    const auto found = s->columnWidths.find(column);
    return found != s->columnWidths.end() ? found->second : OfficeReading<double>(8.38);
}

OfficeReading<int> FakeExcelWorkbook::chartCount(int sheet)
{
    if (lost())
        return gone<int>();
    const Sheet *s = sheetOf(sheet);
    return s != nullptr ? OfficeReading<int>(int(s->charts.size())) : OfficeReading<int>::absent(missing(sheet));
}

// The unsigned argument is not used; n is 1-based, and a missing chart gets its own note, separate
// from a missing sheet.
OfficeReading<ExcelChart> FakeExcelWorkbook::chartParts(int sheet, int n, unsigned)
{
    if (lost())
        return gone<ExcelChart>();
    const Sheet *s = sheetOf(sheet);
    if (s == nullptr)
        return OfficeReading<ExcelChart>::absent(missing(sheet));
    if (n < 1 || n > int(s->charts.size()))
        return OfficeReading<ExcelChart>::absent(QStringLiteral("no chart %1").arg(n));
    return s->charts[size_t(n) - 1];
}

// Only the sheet is checked. A missing sheet leaves all margins, sizes and header and footer texts
// absent under one note.
ExcelPageSetup FakeExcelWorkbook::pageSetup(int sheet)
{
    if (lost())
        return pageOfAll(gone<double>(), gone<int>(), gone<QString>());
    const Sheet *s = sheetOf(sheet);
    if (s == nullptr) {
        const QString note = missing(sheet);
        return pageOfAll(OfficeReading<double>::absent(note), OfficeReading<int>::absent(note),
                         OfficeReading<QString>::absent(note));
    }
    return s->page;
}

} // namespace platform::office
