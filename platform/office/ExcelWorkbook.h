#pragma once

#include "platform/office/OfficeDocument.h"
#include "platform/office/OfficeReading.h"

#include <QString>

// A workbook as the Excel graders see it, answered in Excel's terms:
// worksheets and cells counted from 1, points, characters of the standard
// font, Excel's 56-colour palette indexes and its enumeration numbers.
// Every read says value, absent or unsupported (OfficeReading).
namespace platform::office {

// Excel's constants the readings answer with.
constexpr int XlNone = -4142; // no fill, no border, no underline
constexpr int XlColorIndexAutomatic = -4105;

// Range.Value: what a cell holds, typed as Excel types it.
enum class ExcelValueType {
    Empty,
    Number,
    Date, // a number shown as a date or a time: `number` is the OLE date (days from 1899-12-30)
    Text,
    Boolean, // `number` is -1 (True) or 0 (False)
    Error,   // `text` is the error's name, e.g. "#DIV/0!"
};

struct ExcelValue
{
    ExcelValueType type = ExcelValueType::Empty;
    double number = 0;
    QString text;

    bool operator==(const ExcelValue &) const = default;
};

// Excel's border indexes (Borders(n)).
enum class ExcelEdge { Left = 7, Top = 8, Bottom = 9, Right = 10 };

struct ExcelBorder
{
    OfficeReading<int> lineStyle;  // XlLineStyle: 1 continuous, -4115 dash, -4118 dot, -4119 double, ...; XlNone
    OfficeReading<int> weight;     // XlBorderWeight: 1 hairline, 2 thin, -4138 medium, 4 thick
    OfficeReading<int> colorIndex; // palette index; XlNone without a line
};

// Alignment, wrapping, shading and borders of one cell.
struct ExcelCellFormat
{
    OfficeReading<int> horizontalAlignment; // XlHAlign: 1 general, -4131 left, -4108 centre, -4152 right, ...
    OfficeReading<int> verticalAlignment;   // XlVAlign: -4160 top, -4108 centre, -4107 bottom, ...
    OfficeReading<bool> wrapText;
    OfficeReading<int> interiorColorIndex; // palette index; XlNone when there is no fill
    ExcelBorder left;
    ExcelBorder top;
    ExcelBorder bottom;
    ExcelBorder right;

    const ExcelBorder &border(ExcelEdge edge) const;
};

// Range.Font of one cell, read from the Asian font set when the cell's text
// is Chinese. A property that differs within the cell's text reads absent
// with the note MixedNote: Excel answers Null there, which no check passes.
struct ExcelFont
{
    OfficeReading<QString> name;
    OfficeReading<double> size;       // points
    OfficeReading<QString> fontStyle; // "常规", "加粗", "倾斜" or "加粗 倾斜", as a Chinese Excel names them
    OfficeReading<int> colorIndex;    // palette index; XlColorIndexAutomatic
    OfficeReading<int> underline;     // XlUnderlineStyle: XlNone, 2 single, -4119 double
};

// Why a font property has no single value.
QString excelMixedNote();

struct ExcelAxisTitle
{
    OfficeReading<bool> hasTitle;
    OfficeReading<QString> text;
};

// ChartObjects(n).Chart of a worksheet.
struct ExcelChart
{
    OfficeReading<int> chartType; // XlChartType: 51 clustered column, 5 pie, 4 line, ...
    OfficeReading<QString>
        seriesFormula; // SeriesCollection(1).Formula: "=SERIES(Sheet1!$B$1,Sheet1!$A$2:$A$5,Sheet1!$B$2:$B$5,1)"
    OfficeReading<QString> seriesName; // SeriesCollection(1).Name
    OfficeReading<bool> hasTitle;
    OfficeReading<QString> title;         // ChartTitle.Text
    OfficeReading<bool> hasDataLabel;     // SeriesCollection(1).Points(1).HasDataLabel
    OfficeReading<QString> dataLabelText; // SeriesCollection(1).DataLabels(1).Text
    OfficeReading<bool> hasLegend;
    OfficeReading<int>
        legendPosition;          // XlLegendPosition: -4107 bottom, -4131 left, -4152 right, -4160 top, -4161 custom
    ExcelAxisTitle categoryAxis; // Axes(1, 1)
    ExcelAxisTitle valueAxis;    // Axes(2, 1)
};

// The parts of a chart a reading asks for; each costs the office work, so a
// check asks only for what it compares. Parts not asked for read absent.
enum ExcelChartPart : unsigned {
    ExcelChartType = 1,    // chartType
    ExcelChartSeries = 2,  // seriesFormula, seriesName
    ExcelChartTitle = 4,   // hasTitle, title
    ExcelChartLegend = 8,  // hasLegend, legendPosition
    ExcelChartAxes = 16,   // categoryAxis, valueAxis
    ExcelChartLabels = 32, // hasDataLabel, dataLabelText
    ExcelChartAll = 63,
};

// Excel's XlPaperSize numbers the page setup answers with.
enum ExcelPaperSize {
    XlPaperLetter = 1,
    XlPaperLegal = 5,
    XlPaperExecutive = 7,
    XlPaperA3 = 8,
    XlPaperA4 = 9,
    XlPaperA5 = 11,
    XlPaperB4 = 12,
    XlPaperB5 = 13,
    XlPaperEnvelopeB5 = 34,
};

// Worksheet.PageSetup.
struct ExcelPageSetup
{
    OfficeReading<double> topMargin; // points, from the page's edge to the body as Excel counts it
    OfficeReading<double> bottomMargin;
    OfficeReading<double> leftMargin;
    OfficeReading<double> rightMargin;
    OfficeReading<int> paperSize;   // ExcelPaperSize
    OfficeReading<int> orientation; // 1 portrait, 2 landscape
    // Excel's code strings: "&P" page, "&N" pages, "&D" date, "&T" time,
    // "&F" file, "&A" sheet; a literal "&" is doubled.
    OfficeReading<QString> leftHeader;
    OfficeReading<QString> centerHeader;
    OfficeReading<QString> rightHeader;
    OfficeReading<QString> leftFooter;
    OfficeReading<QString> centerFooter;
    OfficeReading<QString> rightFooter;
};

// One open workbook. Sheets, rows and columns count from 1; a number
// outside the workbook reads absent. Reads never throw and never block
// longer than the office's time limit; once the workbook is gone every read
// is absent.
class ExcelWorkbook : public OfficeDocument
{
public:
    static constexpr DocumentKind Kind = DocumentKind::Spreadsheet;

    ~ExcelWorkbook() override;
    DocumentKind kind() const final { return Kind; }

    // Worksheets.Count and Worksheets(sheet).Name.
    virtual OfficeReading<int> worksheetCount() = 0;
    virtual OfficeReading<QString> worksheetName(int sheet) = 0;

    // Cells(row, column).Value and .NumberFormatLocal (as a Chinese Excel
    // spells it: "G/通用格式", "0.0", "yyyy-m-d", "¥#,##0.00").
    virtual OfficeReading<ExcelValue> value(int sheet, int row, int column) = 0;
    virtual OfficeReading<QString> numberFormatLocal(int sheet, int row, int column) = 0;
    // Cells(row, column).MergeArea.Address: "$A$1:$C$2", or "$B$3" for a
    // cell that is not merged.
    virtual OfficeReading<QString> mergeArea(int sheet, int row, int column) = 0;
    virtual ExcelCellFormat cellFormat(int sheet, int row, int column) = 0;
    virtual ExcelFont font(int sheet, int row, int column) = 0;

    // Rows(row).RowHeight in points; Columns(column).ColumnWidth in
    // characters of the standard font's digits.
    virtual OfficeReading<double> rowHeight(int sheet, int row) = 0;
    virtual OfficeReading<double> columnWidth(int sheet, int column) = 0;

    // ChartObjects.Count and ChartObjects(n).Chart, n from 1, with the parts
    // asked for (ExcelChartPart flags) read.
    virtual OfficeReading<int> chartCount(int sheet) = 0;
    virtual OfficeReading<ExcelChart> chartParts(int sheet, int n, unsigned parts) = 0;
    OfficeReading<ExcelChart> chart(int sheet, int n) { return chartParts(sheet, n, ExcelChartAll); }

    virtual ExcelPageSetup pageSetup(int sheet) = 0;
};

using ExcelOpenResult = OpenResult<ExcelWorkbook>;

} // namespace platform::office
