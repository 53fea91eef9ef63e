#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// The fixed tables that turn the office's spreadsheet values into Excel's.
// Inputs are the office's own values (lengths in 1/100 mm or twips, colours
// 0xRRGGBB with -1 for automatic, its enumeration numbers); outputs are what
// Excel reports for the same workbook.
namespace platform::office::mapping {

// The index (1 to 56) of Excel's default palette colour nearest to
// 0xRRGGBB; the lowest index among equally near ones.
int excelColorIndex(qint32 rgb);
// Palette entry `index` (1 to 56) as 0xRRGGBB; -1 outside the palette.
qint32 excelPaletteColor(int index);

// CellHoriJustify and the justify method (1 distribute) to XlHAlign.
int excelHorizontalAlignment(int horiJustify, int justifyMethod);
// CellVertJustify2 and the justify method to XlVAlign.
int excelVerticalAlignment(int vertJustify, int justifyMethod);

struct ExcelLine
{
    int lineStyle = 0; // XlLineStyle
    int weight = 0;    // XlBorderWeight

    bool operator==(const ExcelLine &) const = default;
};
// A BorderLine2 (its BorderLineStyle and widths in 1/100 mm) classified as
// the office's Excel export classifies it, as Excel then reports it.
ExcelLine excelBorderLine(int borderLineStyle, int outerWidth, int innerWidth, int lineDistance);

// Font.Name of text in the cell's Western and Asian font names: Chinese
// text takes the Asian name, other text the Western one. A Chinese font
// named as the Western font wins over the Asian name for Chinese text: the
// office's Excel import leaves the Asian name at its default when the
// named font is not installed. An Asian name that is only the office's own
// default (`officeDefaultAsian`) falls back to the Western name, as
// chineseTextFontName() says.
QString excelFontName(const QString &western, const QString &asian, bool asianText,
                      const QString &officeDefaultAsian = QString());

// FontUnderline to XlUnderlineStyle.
int excelUnderline(int fontUnderline);
// CharWeight and FontSlant to the font style a Chinese Excel names.
QString excelFontStyle(float weight, int posture);

// Excel's maximum digit width in pixels at 96 dpi for the standard font:
// half the em for the Chinese fixed-pitch fonts, else the digit width the
// office measured (in twips).
int maxDigitPixels(QStringView fontName, double sizePoints, double digitWidthTwips);
// Columns(n).ColumnWidth of a column `widthTwips` wide: the office made it
// from Excel's stored width times its measured digit width, and Excel shows
// the stored width less its padding of 5 pixels, in digits, to 1/100.
double excelColumnWidth(double widthTwips, double digitWidthTwips, int maxDigitPixels);
// Columns(n).ColumnWidth of a column the workbook gives no width of: Excel
// widens its standard width to whole 8 pixels (8 digits of 7 pixels and the
// padding, 61 pixels, show as 64, 8.43 characters), the office does not.
double excelStandardColumnWidth(double widthTwips, double digitWidthTwips, int maxDigitPixels);

// A page margin in 1/100 mm in points as Excel reports it: Excel keeps
// margins in inches, never on the twip grid.
double excelMarginPoints(double hundredthMm);

// A page size in 1/100 mm to XlPaperSize, either orientation, within 1 mm;
// 0 for a size Excel has no number for here.
int excelPaperSize(int width, int height);

// chart2 LegendPosition to XlLegendPosition.
int excelLegendPosition(int legendPosition);

enum class ChartFamily { Column, Bar, Line, Pie, Doughnut, Scatter, Area, Radar, FilledRadar, Bubble, Stock, Unknown };

// What decides a chart's XlChartType.
struct ChartShape
{
    ChartFamily family = ChartFamily::Unknown;
    bool threeD = false;
    int stacking = 0;     // 0 side by side, 1 stacked, 2 stacked to 100 %
    bool deep = false;    // 3-D series one behind the other
    bool symbols = false; // points drawn with markers
    bool lines = true;    // scatter points joined by lines
    bool smooth = false;  // lines drawn as curves
    bool exploded = false;
};
// The chart's XlChartType; 0 for one Excel has no number for.
int excelChartType(const ChartShape &shape);
// Whether the office's xls import lists the chart's series in reverse: a
// plain 2-D area chart, drawn back to front.
bool importReversesSeries(const ChartShape &shape);
// The family of a chart2 chart type service name ("com.sun.star.chart2.PieChartType").
ChartFamily chartFamily(QStringView chartTypeService, bool swapXAndY, bool useRings);

// A range in the office's notation, "$Sheet1.$A$2:$A$5", as Excel writes it
// in a series formula, "Sheet1!$A$2:$A$5"; several ranges (";" between them)
// in parentheses, "(Sheet1!$A$2,Sheet1!$A$4)".
QString excelReference(QStringView officeRange);
// "$A$1:$C$2" for rows and columns from 1; "$B$3" for one cell.
QString excelAddress(int firstRow, int firstColumn, int lastRow, int lastColumn);
// Column 1 "A", 27 "AA".
QString excelColumnName(int column);

// A number format code in the office's English spelling ("General",
// "YYYY-MM-DD", "[$¥-804]#,##0.00") as a Chinese Excel's NumberFormatLocal
// spells it ("G/通用格式", "yyyy-mm-dd", "¥#,##0.00").
QString excelNumberFormatLocal(QStringView englishCode);

// One piece of a header or footer text.
struct HeaderPiece
{
    enum Kind { Text, PageNumber, PageCount, Date, Time, FileName, SheetName, Other };
    Kind kind = Text;
    QString text; // for Text

    bool operator==(const HeaderPiece &) const = default;
};
// The pieces as Excel's header code string: "&P", "&N", "&D", "&T", "&F",
// "&A", text with "&" doubled; a field Excel has no code for keeps nothing.
QString excelHeaderCode(const QList<HeaderPiece> &pieces);
// A text-field service name ("com.sun.star.text.TextField.PageNumber") as
// its piece kind.
HeaderPiece::Kind headerFieldKind(QStringView textFieldService);

} // namespace platform::office::mapping
