#pragma once

#include "exampad/grading/GradingContract.h"
#include "platform/office/ExcelWorkbook.h"

#include <QString>
#include <QStringView>

#include <optional>

// The Excel grader's line fields and its checks: the sheet, content and
// format checks of a cell, the chart checks and the page-setup checks, each
// a row of a table by check code.
namespace exampad::grading {

// An Excel scoring-point line after the common head.
struct ExcelPoint
{
    int sheetNo = 0;   // character 3: the worksheet by its position, from 1
    QString selector;  // characters 4-5: "00" to "99" a cell, "CH" a chart, "PA", "PH", "PF" the page
    int rowNo = 0;     // the number of the selector
    int columnNo = 0;  // characters 6-7: the column, or the chart's number
    QString checkCode; // characters 8-9
    QString expected;  // from character 10 up to the first "|"
    // The leading number of `expected`; a percentage reads as the fraction
    // the spreadsheet stores ("12%" is 0.12).
    double expectedValue = 0;
    QString extraText; // after that "|": a tolerance, or a second cell as 2 + 2 digits
};

ExcelPoint excelPoint(const QString &line);

// Sheet, content and format checks of `point.checkCode` on the point's
// worksheet and its cell Cells(rowNo, columnNo).
PointResult checkExcelCell(platform::office::ExcelWorkbook &book, const ExcelPoint &point);
// Chart checks on ChartObjects(columnNo) of the point's worksheet.
PointResult checkExcelChart(platform::office::ExcelWorkbook &book, const ExcelPoint &point);
// Page setup ("PA"), header ("PH") and footer ("PF") checks of the point's
// worksheet.
PointResult checkExcelPage(platform::office::ExcelWorkbook &book, const ExcelPoint &point);

// ---- the rules the checks share ---------------------------------------------

// A cell's value as a number: numbers, dates (their serial number) and truth
// values (-1, 0) as they are, an empty cell 0, a text that holds a number
// that number; nothing for any other text or an error.
std::optional<double> excelNumber(const platform::office::ExcelValue &value);
// A cell's value as text: numbers in their shortest form, dates as
// "2010-5-1", truth values "True" and "False".
QString excelValueText(const platform::office::ExcelValue &value);
// A serial number as the date "YYYY-MM-DD"; nothing for a number no date has.
std::optional<QString> excelIsoDate(double serial);

// |v - expected| / |expected| < tolerance; against an expected 0 the
// difference itself is held to the tolerance.
bool withinRelative(double value, double expected, double tolerance);

// Whether `text` begins with `prefix`, character by character as the code
// page codes them (characters it cannot hold all read as "?"); an empty
// prefix always does, one longer than the text never.
bool beginsByCodePage(QStringView text, QStringView prefix);

// The data source a series formula names: "=SERIES(name,cats,vals,1)"
// without its "$" signs, its pieces 2 and 3 joined, bracketed workbook
// names left out: "Sheet1!A2:A5Sheet1!B2:B5".
QString seriesSource(QStringView formula);

} // namespace exampad::grading
