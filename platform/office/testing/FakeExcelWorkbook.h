#pragma once

#include "platform/office/ExcelWorkbook.h"

#include <QString>

#include <map>
#include <utility>
#include <vector>

// An in-memory workbook for grading-logic tests. What a test does not set
// reads as in a new Excel workbook: empty cells in "G/通用格式", general
// alignment at the bottom, no fill, no borders, 宋体 11 pt, rows of 14.25 pt,
// columns of 8.38 characters, A4 portrait with Excel's margins and no
// header. A place outside the workbook (sheet, row or column 0 or past the
// end) reads absent, and so does everything once the workbook is closed or
// its office lost.
namespace platform::office {

class FakeExcelWorkbook : public ExcelWorkbook
{
public:
    // Appends a worksheet; returns its number from 1.
    int addSheet(const QString &name);

    void setValue(int sheet, int row, int column, const OfficeReading<ExcelValue> &value);
    void setNumber(int sheet, int row, int column, double number);
    void setText(int sheet, int row, int column, const QString &text);
    void setNumberFormat(int sheet, int row, int column, const OfficeReading<QString> &format);
    // Merges the cells from (row, column) to (lastRow, lastColumn).
    void merge(int sheet, int row, int column, int lastRow, int lastColumn);
    // The cell's current format or font, to change and set back.
    ExcelCellFormat &formatOf(int sheet, int row, int column);
    ExcelFont &fontOf(int sheet, int row, int column);
    void setRowHeight(int sheet, int row, const OfficeReading<double> &points);
    void setColumnWidth(int sheet, int column, const OfficeReading<double> &characters);
    // Appends a chart to the sheet; returns its number from 1.
    int addChart(int sheet, const OfficeReading<ExcelChart> &chart);
    ExcelPageSetup &pageSetupOf(int sheet);
    // The office went away: from now on every read is absent.
    void loseOffice() { m_lost = true; }

    // A new Excel workbook's cell format and font.
    static ExcelCellFormat defaultCellFormat();
    static ExcelFont defaultFont();

    bool isOpen() const override { return !m_closed && !m_lost; }
    void close() override { m_closed = true; }
    OfficeReading<int> worksheetCount() override;
    OfficeReading<QString> worksheetName(int sheet) override;
    OfficeReading<ExcelValue> value(int sheet, int row, int column) override;
    OfficeReading<QString> numberFormatLocal(int sheet, int row, int column) override;
    OfficeReading<QString> mergeArea(int sheet, int row, int column) override;
    ExcelCellFormat cellFormat(int sheet, int row, int column) override;
    ExcelFont font(int sheet, int row, int column) override;
    OfficeReading<double> rowHeight(int sheet, int row) override;
    OfficeReading<double> columnWidth(int sheet, int column) override;
    OfficeReading<int> chartCount(int sheet) override;
    // Every part, whatever is asked.
    OfficeReading<ExcelChart> chartParts(int sheet, int n, unsigned parts) override;
    ExcelPageSetup pageSetup(int sheet) override;

private:
    using Cell = std::pair<int, int>;
    struct Area
    {
        int row, column, lastRow, lastColumn;
    };
    struct Sheet
    {
        QString name;
        std::map<Cell, OfficeReading<ExcelValue>> values;
        std::map<Cell, OfficeReading<QString>> formats;
        std::vector<Area> merges;
        std::map<Cell, ExcelCellFormat> cellFormats;
        std::map<Cell, ExcelFont> fonts;
        std::map<int, OfficeReading<double>> rowHeights;
        std::map<int, OfficeReading<double>> columnWidths;
        std::vector<OfficeReading<ExcelChart>> charts;
        ExcelPageSetup page;
    };

    bool lost() const { return !isOpen(); }
    Sheet *sheetOf(int sheet);
    QString missing(int sheet, int row = 1, int column = 1);

    std::vector<Sheet> m_sheets;
    bool m_closed = false;
    bool m_lost = false;
};

} // namespace platform::office
