/*
 * Converts the office's cell, border, font, page, chart, reference, number-format and header
 * values into the numbers and strings Excel's object model expects. Each function is a standalone
 * mapping, mostly a switch or a search through a small constant table, and none keeps mutable
 * state. Colours map to the nearest palette entry, borders go through a width class and a style
 * table, and column widths go through the maximum digit width in pixels. References and format
 * codes are rewritten character by character. Unmatched inputs get a fixed default, such as
 * general alignment, solid lines or 0.
 */
#include "platform/office/ExcelMapping.h"

#include "platform/office/WordMapping.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

namespace platform::office::mapping {

namespace {

// Excel's default palette, ColorIndex 1 to 56.
constexpr qint32 Palette[] = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0x800000, 0x008000,
    0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080, 0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF,
    0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF, 0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000,
    0x008080, 0x0000FF, 0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696, 0x003366, 0x339966,
    0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333,
};

// The office's CellHoriJustify and CellVertJustify2 values.
enum HoriJustify { HoriStandard = 0, HoriLeft = 1, HoriCenter = 2, HoriRight = 3, HoriBlock = 4, HoriRepeat = 5 };
// VertStandard has no case in excelVerticalAlignment and falls to the bottom default, the same as
// VertBottom.
enum VertJustify { VertStandard = 0, VertTop = 1, VertCenter = 2, VertBottom = 3, VertBlock = 4 };
// The justify-method value that turns block alignment into distributed instead of justified.
constexpr int JustifyDistribute = 1;

constexpr int XlGeneral = 1;
constexpr int XlLeft = -4131;
// Serves for both horizontal and vertical centring.
constexpr int XlCenter = -4108;
constexpr int XlRight = -4152;
constexpr int XlFill = 5;
constexpr int XlJustify = -4130;
constexpr int XlDistributed = -4117;
constexpr int XlTop = -4160;
constexpr int XlBottom = -4107;

// The office's BorderLineStyle values.
enum BorderStyle {
    Solid = 0,
    Dotted = 1,
    Dashed = 2,
    Double = 3,
    ThinThickSmallGap = 4,
    ThickThinLargeGap = 9,
    FineDashed = 14,
    DoubleThin = 15,
    DashDot = 16,
    DashDotDot = 17,
    NoLine = 0x7FFF,
};

// Excel's lines as (XlLineStyle, XlBorderWeight).
constexpr ExcelLine NoBorder{-4142, 2};
constexpr ExcelLine Hair{1, 1};
constexpr ExcelLine Thin{1, 2};
constexpr ExcelLine Medium{1, -4138};
constexpr ExcelLine Thick{1, 4};
constexpr ExcelLine DoubleLine{-4119, 4};
constexpr ExcelLine Dot{-4118, 2};
constexpr ExcelLine Dash{-4115, 2};
constexpr ExcelLine MediumDash{-4115, -4138};
constexpr ExcelLine DashDotThin{4, 2};
constexpr ExcelLine DashDotMedium{4, -4138};
constexpr ExcelLine DashDotDotThin{5, 2};
constexpr ExcelLine DashDotDotMedium{5, -4138};
constexpr ExcelLine SlantDashDot{13, -4138};

// The office's export sorts a line by its outer width into hair, thin,
// medium and thick (below 0.75 pt, below 1.75 pt, below 2.5 pt, above), and
// by its style; each style row gives Excel's line per width.
struct StyleRow
{
    int style;
    // Indexed by widthClass: 0 hair, 1 thin, 2 medium, 3 thick.
    ExcelLine byWidth[4];
};

// Searched by style in excelBorderLine; the Solid row comes first because excelBorderLine also
// uses it for any style not listed.
constexpr StyleRow LineTable[] = {
    {Solid, {Hair, Thin, Medium, Thick}},
    {Dotted, {Dot, Dot, SlantDashDot, SlantDashDot}},
    {Dashed, {Dot, Dash, MediumDash, MediumDash}},
    {FineDashed, {Dash, Dash, SlantDashDot, SlantDashDot}},
    {DashDot, {Dash, DashDotThin, DashDotMedium, DashDotMedium}},
    {DashDotDot, {Dash, DashDotDotThin, DashDotDotMedium, DashDotDotMedium}},
};

// Converts hundredths of a millimetre to twips at 1440 twips and 2540 hundredths per inch,
// rounding to nearest, then compares against 15, 35 and 50. For example 26 hundredths is 14.7, so
// 15 twips, which is thin, and 88 hundredths is 49.9, so 50 twips, which is thick.
int widthClass(int outerWidthHundredthMm)
{
    // The office keeps border widths in twips: Excel's thin, medium and
    // thick lines arrive as 15, 35 and 50.
    const long twips = std::lround(outerWidthHundredthMm * 1440.0 / 2540.0);
    if (twips <= 0)
        return 1; // no outer width: thin, as the export takes it
    if (twips < 15)
        return 0;
    if (twips < 35)
        return 1;
    if (twips < 50)
        return 2;
    return 3;
}

// Double, DoubleThin and every value from ThinThickSmallGap through ThickThinLargeGap count as
// double; the range also takes in values 5 to 8, which have no name here.
bool isDouble(int style)
{
    return style == Double || style == DoubleThin || (style >= ThinThickSmallGap && style <= ThickThinLargeGap);
}

// Fonts whose digits are half their em wide.
const QStringList HalfWidthDigitFonts = {
    QStringLiteral("宋体"),    QStringLiteral("新宋体"),      QStringLiteral("黑体"),        QStringLiteral("仿宋"),
    QStringLiteral("楷体"),    QStringLiteral("仿宋_GB2312"), QStringLiteral("楷体_GB2312"), QStringLiteral("SimSun"),
    QStringLiteral("NSimSun"), QStringLiteral("SimHei"),      QStringLiteral("FangSong"),    QStringLiteral("KaiTi"),
    QStringLiteral("细明体"),  QStringLiteral("新细明体"),    QStringLiteral("細明體"),      QStringLiteral("新細明體"),
    QStringLiteral("MingLiU"), QStringLiteral("PMingLiU"),    QStringLiteral("標楷體"),
};

struct PaperEntry
{
    int width; // 1/100 mm, portrait
    int height;
    // Excel's paper-size number for this sheet size.
    int excel;
};

// Sizes are stored portrait; excelPaperSize sorts its two sides before comparing, so landscape
// pages match too.
constexpr PaperEntry Papers[] = {
    {21000, 29700, 9},  {29700, 42000, 8}, {14800, 21000, 11}, {25700, 36400, 12}, {18200, 25700, 13},
    {17600, 25000, 34}, {21590, 27940, 1}, {21590, 35560, 5},  {18415, 26670, 7},
};

struct ChartTypeRow
{
    ChartFamily family;
    bool threeD;
    int stacking;
    // Only compared for Line rows; the other rows leave it false.
    bool symbols;
    int excel;
};

// Families whose number depends only on 3-D, stacking and markers.
constexpr ChartTypeRow ChartTypes[] = {
    {ChartFamily::Column, false, 0, false, 51}, {ChartFamily::Column, false, 1, false, 52},
    {ChartFamily::Column, false, 2, false, 53}, {ChartFamily::Column, true, 0, false, 54},
    {ChartFamily::Column, true, 1, false, 55},  {ChartFamily::Column, true, 2, false, 56},
    {ChartFamily::Bar, false, 0, false, 57},    {ChartFamily::Bar, false, 1, false, 58},
    {ChartFamily::Bar, false, 2, false, 59},    {ChartFamily::Bar, true, 0, false, 60},
    {ChartFamily::Bar, true, 1, false, 61},     {ChartFamily::Bar, true, 2, false, 62},
    {ChartFamily::Line, false, 0, false, 4},    {ChartFamily::Line, false, 1, false, 63},
    {ChartFamily::Line, false, 2, false, 64},   {ChartFamily::Line, false, 0, true, 65},
    {ChartFamily::Line, false, 1, true, 66},    {ChartFamily::Line, false, 2, true, 67},
    {ChartFamily::Area, false, 0, false, 1},    {ChartFamily::Area, false, 1, false, 76},
    {ChartFamily::Area, false, 2, false, 77},   {ChartFamily::Area, true, 0, false, -4098},
    {ChartFamily::Area, true, 1, false, 78},    {ChartFamily::Area, true, 2, false, 79},
};

} // namespace

// Picks the palette entry with the smallest squared RGB distance and returns its 1-based position.
// Only the low 24 bits of rgb are used. The comparison is strict, so on a tie the earlier entry
// wins, and where the palette repeats a colour only its first position can come back.
int excelColorIndex(qint32 rgb)
{
    const int r = (rgb >> 16) & 0xFF;
    const int g = (rgb >> 8) & 0xFF;
    const int b = rgb & 0xFF;
    int best = 1;
    // −1 marks that no entry has been seen yet, so the first entry is always taken, even at
    // distance 0.
    long bestDistance = -1;
    for (int i = 0; i < int(std::size(Palette)); ++i) {
        const int dr = r - ((Palette[i] >> 16) & 0xFF);
        const int dg = g - ((Palette[i] >> 8) & 0xFF);
        const int db = b - (Palette[i] & 0xFF);
        const long distance = long(dr) * dr + long(dg) * dg + long(db) * db;
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = i + 1;
        }
    }
    return best;
}

// Reverses excelColorIndex for valid indexes, where 1 is the first entry; anything outside 1 to 56
// gives −1.
qint32 excelPaletteColor(int index)
{
    if (index < 1 || index > int(std::size(Palette)))
        return -1;
    return Palette[index - 1];
}

// HoriStandard and unknown values fall through to XlGeneral; block alignment becomes distributed
// only when justifyMethod equals JustifyDistribute.
int excelHorizontalAlignment(int horiJustify, int justifyMethod)
{
    switch (horiJustify) {
    case HoriLeft:
        return XlLeft;
    case HoriCenter:
        return XlCenter;
    case HoriRight:
        return XlRight;
    case HoriBlock:
        return justifyMethod == JustifyDistribute ? XlDistributed : XlJustify;
    case HoriRepeat:
        return XlFill;
    default:
        break;
    }
    return XlGeneral;
}

// Like the horizontal mapping but with no repeat case and bottom as the default, so VertStandard,
// VertBottom and unknown values all give XlBottom.
int excelVerticalAlignment(int vertJustify, int justifyMethod)
{
    switch (vertJustify) {
    case VertTop:
        return XlTop;
    case VertCenter:
        return XlCenter;
    case VertBlock:
        return justifyMethod == JustifyDistribute ? XlDistributed : XlJustify;
    default:
        break;
    }
    return XlBottom;
}

// The order of the checks matters. A missing line wins over everything, then any sign of a double
// line gives DoubleLine whatever the widths, and only then does the style table pick by outer
// width. For example Dashed with an outer width of 60 hundredths is 34 twips, class 1, which gives
// Dash.
ExcelLine excelBorderLine(int borderLineStyle, int outerWidth, int innerWidth, int lineDistance)
{
    if (borderLineStyle == NoLine || (outerWidth <= 0 && innerWidth <= 0))
        return NoBorder;
    // A positive inner width with a positive gap counts as double even when the style itself is
    // single.
    if (isDouble(borderLineStyle) || (innerWidth > 0 && lineDistance > 0))
        return DoubleLine;
    // Outer width can still be 0 here when only the inner width is positive; widthClass then
    // answers thin.
    const int width = widthClass(outerWidth);
    for (const StyleRow &row : LineTable) {
        if (row.style == borderLineStyle)
            return row.byWidth[width];
    }
    return LineTable[0].byWidth[width]; // embossed, engraved, inset, outset: solid lines
}

// Only Asian text can get a different name. A western name with any non-ASCII character is kept as
// it stands, as it is when there is no Asian name; otherwise chineseTextFontName decides.
QString excelFontName(const QString &western, const QString &asian, bool asianText, const QString &officeDefaultAsian)
{
    if (!asianText)
        return western;
    const bool chineseName = std::any_of(western.begin(), western.end(), [](QChar c) { return c.unicode() > 0x7F; });
    if (chineseName || asian.isEmpty())
        return western;
    return chineseTextFontName(western, asian, officeDefaultAsian);
}

// Unknown values also land on the single-underline default.
int excelUnderline(int fontUnderline)
{
    switch (fontUnderline) {
    case 0: // NONE
        return -4142;
    case 2:  // DOUBLE
    case 12: // DOUBLEWAVE
        return -4119;
    default:
        break;
    }
    return 2; // every other line is exported as a single underline
}

// Returns one of four Chinese style names, with a space between them when both apply. A weight of
// exactly 100 counts as regular, so only values above it give bold.
QString excelFontStyle(float weight, int posture)
{
    const bool bold = weight > 100.0f; // above NORMAL: semibold and heavier
    const bool italic = posture != 0;  // ITALIC, OBLIQUE and their reverses
    if (bold && italic)
        return QStringLiteral("加粗 倾斜");
    if (bold)
        return QStringLiteral("加粗");
    if (italic)
        return QStringLiteral("倾斜");
    return QStringLiteral("常规");
}

int maxDigitPixels(QStringView fontName, double sizePoints, double digitWidthTwips)
{
    if (HalfWidthDigitFonts.contains(fontName.toString())) {
        const int em = int(std::lround(sizePoints * 96.0 / 72.0));
        return std::max(1, (em + 1) / 2);
    }
    return std::max(1, int(std::lround(digitWidthTwips / 15.0)));
}

// Turns the office width into a count of digits, then into whole pixels at maxDigitPixels each.
// Widths under one digit plus 5 padding pixels become a fraction of that padded cell, and wider
// ones drop the 5 pixels before dividing; the result is rounded to hundredths. For example 10
// digits at 7 pixels is 70 pixels, and (70 − 5) / 7 = 9.29.
double excelColumnWidth(double widthTwips, double digitWidthTwips, int maxDigitPixels)
{
    // Any non-positive input returns 0 before the divisions can misbehave.
    if (widthTwips <= 0 || digitWidthTwips <= 0 || maxDigitPixels <= 0)
        return 0;
    const double stored = widthTwips / digitWidthTwips;
    const double pixels = std::floor(stored * maxDigitPixels + 0.5);
    const double padded = maxDigitPixels + 5;
    const double characters = pixels < padded ? pixels / padded : (pixels - 5) / maxDigitPixels;
    return std::floor(characters * 100 + 0.5) / 100;
}

double excelStandardColumnWidth(double widthTwips, double digitWidthTwips, int maxDigitPixels)
{
    if (widthTwips <= 0 || digitWidthTwips <= 0 || maxDigitPixels <= 0)
        return 0;
    // Same pixel count as excelColumnWidth, then rounded up to a multiple of 8 before the 5
    // padding pixels come off: 70 pixels becomes 72, and (72 − 5) / 7 = 9.57.
    const double pixels = std::floor(widthTwips / digitWidthTwips * maxDigitPixels + 0.5);
    const double widened = std::ceil(pixels / 8) * 8;
    return std::floor((widened - 5) / maxDigitPixels * 100 + 0.5) / 100;
}

double excelMarginPoints(double hundredthMm)
{
    return hundredthMm * 72.0 / 2540.0;
}

// Sides are sorted first so orientation does not matter, and each side may be off by up to 100
// hundredths (1 mm). The first matching row wins and 0 means no match; for example 29700 × 21000
// matches the first row and returns 9.
int excelPaperSize(int width, int height)
{
    const int shortSide = std::min(width, height);
    const int longSide = std::max(width, height);
    for (const PaperEntry &p : Papers) {
        if (std::abs(shortSide - p.width) <= 100 && std::abs(longSide - p.height) <= 100)
            return p.excel;
    }
    return 0;
}

int excelLegendPosition(int legendPosition)
{
    switch (legendPosition) {
    case 0: // LINE_START
        return -4131;
    case 1: // LINE_END
        return -4152;
    case 2: // PAGE_START
        return -4160;
    case 3: // PAGE_END
        return -4107;
    default:
        break;
    }
    return -4161; // custom
}

// True only for flat, unstacked area charts; false for every other shape.
bool importReversesSeries(const ChartShape &shape)
{
    return shape.family == ChartFamily::Area && !shape.threeD && shape.stacking == 0;
}

// Only the text after the last dot is compared, so a qualified service name and its short form
// both match; with no dot, lastIndexOf gives −1 and the whole string is used. A column type with
// swapped axes counts as a bar chart, and a pie type with rings as a doughnut.
ChartFamily chartFamily(QStringView chartTypeService, bool swapXAndY, bool useRings)
{
    const QStringView name = chartTypeService.mid(chartTypeService.lastIndexOf(QLatin1Char('.')) + 1);
    if (name == u"ColumnChartType")
        return swapXAndY ? ChartFamily::Bar : ChartFamily::Column;
    if (name == u"BarChartType")
        return ChartFamily::Bar;
    if (name == u"LineChartType")
        return ChartFamily::Line;
    if (name == u"PieChartType")
        return useRings ? ChartFamily::Doughnut : ChartFamily::Pie;
    if (name == u"ScatterChartType")
        return ChartFamily::Scatter;
    if (name == u"AreaChartType")
        return ChartFamily::Area;
    if (name == u"NetChartType")
        return ChartFamily::Radar;
    if (name == u"FilledNetChartType")
        return ChartFamily::FilledRadar;
    if (name == u"BubbleChartType")
        return ChartFamily::Bubble;
    if (name == u"CandleStickChartType")
        return ChartFamily::Stock;
    return ChartFamily::Unknown;
}

// Families whose number depends on more than 3-D, stacking and markers are settled in the switch.
// Column (unless deep 3-D), Line (unless 3-D), Bar, Area and Unknown go on to the ChartTypes
// table. Unknown has no rows, so it returns 0, as does any combination the table lacks, such as
// stacking 3.
int excelChartType(const ChartShape &s)
{
    switch (s.family) {
    case ChartFamily::Column:
        if (s.threeD && s.deep)
            return -4100;
        break;
    case ChartFamily::Line:
        if (s.threeD)
            return -4101;
        break;
    case ChartFamily::Pie:
        if (s.threeD)
            return s.exploded ? 70 : -4102;
        return s.exploded ? 69 : 5;
    case ChartFamily::Doughnut:
        return s.exploded ? 80 : -4120;
    case ChartFamily::Scatter:
        if (!s.lines)
            return -4169;
        if (s.smooth)
            return s.symbols ? 72 : 73;
        return s.symbols ? 74 : 75;
    case ChartFamily::Radar:
        return s.symbols ? 81 : -4151;
    case ChartFamily::FilledRadar:
        return 82;
    case ChartFamily::Bubble:
        return s.threeD ? 87 : 15;
    case ChartFamily::Stock:
        return 88;
    case ChartFamily::Bar:
    case ChartFamily::Area:
    case ChartFamily::Unknown:
        break;
    }
    for (const ChartTypeRow &row : ChartTypes) {
        // Markers are compared only for Line rows, so a Column or Area shape with symbols still
        // matches; a flat Line with stacking 1 and symbols gives 66.
        if (row.family == s.family && row.threeD == s.threeD && row.stacking == s.stacking &&
            (row.family != ChartFamily::Line || row.symbols == s.symbols))
            return row.excel;
    }
    return 0;
}

namespace {

// Splits at `separator` outside single quotes.
QList<QStringView> splitOutsideQuotes(QStringView text, QChar separator)
{
    // Each quote flips the quoted state, so a doubled quote inside a quoted name flips it twice
    // and leaves it unchanged. Quotes stay in the parts, empty parts are kept, and an empty text
    // gives one empty part.
    QList<QStringView> parts;
    bool quoted = false;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('\''))
            quoted = !quoted;
        else if (!quoted && text.at(i) == separator) {
            parts.append(text.mid(start, i - start));
            start = i + 1;
        }
    }
    parts.append(text.mid(start));
    return parts;
}

// "$Sheet1.$A$2" -> ("Sheet1", "$A$2"); a cell without a sheet keeps "".
std::pair<QString, QString> sheetAndCell(QStringView part)
{
    // Only dots outside quotes split, so a quoted sheet name containing dots stays whole, quotes
    // included.
    const QList<QStringView> pieces = splitOutsideQuotes(part, QLatin1Char('.'));
    if (pieces.size() < 2)
        return {QString(), part.toString()};
    QStringView sheet = pieces.first();
    // Drops the single leading $ of an absolute sheet name, as in the example above.
    if (sheet.startsWith(QLatin1Char('$')))
        sheet = sheet.mid(1);
    QString cell;
    // Dots after the first are put back, so only the first split separates sheet from cell.
    for (qsizetype i = 1; i < pieces.size(); ++i) {
        if (i > 1)
            cell += QLatin1Char('.');
        cell += pieces.at(i);
    }
    return {sheet.toString(), cell};
}

// The first end fixes the sheet: "$Sheet1.$A$2:$Sheet1.$B$5" gives "Sheet1!$A$2:$B$5".
QString oneReference(QStringView range)
{
    const QList<QStringView> ends = splitOutsideQuotes(range.trimmed(), QLatin1Char(':'));
    const auto [sheet, firstCell] = sheetAndCell(ends.first());
    QString text = sheet.isEmpty() ? firstCell : sheet + QLatin1Char('!') + firstCell;
    for (qsizetype i = 1; i < ends.size(); ++i) {
        const auto [endSheet, endCell] = sheetAndCell(ends.at(i));
        text += QLatin1Char(':');
        // A range within one sheet names it once, as Excel writes it.
        text += endSheet.isEmpty() || endSheet == sheet ? endCell : endSheet + QLatin1Char('!') + endCell;
    }
    return text;
}

} // namespace

// Parts separated by semicolons outside quotes are converted one by one, and blank parts are
// dropped. No parts gives an empty string, one part is returned bare, and several are joined with
// commas inside parentheses, as in "(Sheet1!$A$1,Sheet1!$C$3)".
QString excelReference(QStringView officeRange)
{
    QStringList references;
    for (QStringView part : splitOutsideQuotes(officeRange, QLatin1Char(';'))) {
        if (!part.trimmed().isEmpty())
            references.append(oneReference(part));
    }
    if (references.size() <= 1)
        return references.value(0);
    return QLatin1Char('(') + references.join(QLatin1Char(',')) + QLatin1Char(')');
}

// Subtracting 1 before each step makes this base 26 without a zero digit, so 26 gives Z and 27
// gives AA; zero or a negative column gives an empty name.
QString excelColumnName(int column)
{
    QString name;
    while (column > 0) {
        const int digit = (column - 1) % 26;
        name.prepend(QChar(u'A' + digit));
        column = (column - 1) / 26;
    }
    return name;
}

// Both cells are absolute, and a single cell has no colon: row 2, column 3 gives $C$2, and rows 1
// to 4 of columns 1 to 2 give $A$1:$B$4.
QString excelAddress(int firstRow, int firstColumn, int lastRow, int lastColumn)
{
    const auto cell = [](int row, int column) {
        return QLatin1Char('$') + excelColumnName(column) + QLatin1Char('$') + QString::number(row);
    };
    if (firstRow == lastRow && firstColumn == lastColumn)
        return cell(firstRow, firstColumn);
    return cell(firstRow, firstColumn) + QLatin1Char(':') + cell(lastRow, lastColumn);
}

namespace {

struct ColourName
{
    const char16_t *english;
    const char16_t *chinese;
};

// bracketGroup matches each English name case-insensitively against the whole inside of a bracket
// group.
constexpr ColourName ColourNames[] = {
    {u"BLACK", u"黑色"},   {u"BLUE", u"蓝色"}, {u"CYAN", u"青色"},  {u"GREEN", u"绿色"},
    {u"MAGENTA", u"洋红"}, {u"RED", u"红色"},  {u"WHITE", u"白色"}, {u"YELLOW", u"黄色"},
};

// The inside of a "[...]" group of a format code.
QString bracketGroup(QStringView inside)
{
    if (inside.startsWith(QLatin1Char('$'))) {
        // "[$¥-804]" is a currency symbol with its locale, "[$-804]" a
        // locale alone: Excel shows the symbol and drops the locale.
        const qsizetype dash = inside.indexOf(QLatin1Char('-'));
        // With no dash, everything after the $ is kept; otherwise only the part between $ and the
        // first dash, so "$-804" yields an empty string and the whole group disappears.
        return (dash < 0 ? inside.mid(1) : inside.mid(1, dash - 1)).toString();
    }
    for (const ColourName &c : ColourNames) {
        if (inside.compare(QStringView(c.english), Qt::CaseInsensitive) == 0)
            return QLatin1Char('[') + QString::fromUtf16(c.chinese) + QLatin1Char(']');
    }
    // The brackets stay and the contents are lowercased, so [HH] becomes [hh].
    return QLatin1Char('[') + inside.toString().toLower() + QLatin1Char(']'); // [HH], [MM], [SS] elapsed times
}

} // namespace

// Walks the code once. Quoted literals are copied unchanged, a backslash-escaped $ becomes a bare
// $, bracket groups are rewritten by bracketGroup, and the General keyword is replaced by its
// Chinese form. Outside those, the capital letters Y, M, D, H and S are lowercased. For example
// "YYYY/MM/DD" becomes "yyyy/mm/dd" and "[Red]0.00" becomes "[红色]0.00".
QString excelNumberFormatLocal(QStringView code)
{
    QString out;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (c == QLatin1Char('"')) {
            const qsizetype end = code.indexOf(QLatin1Char('"'), i + 1);
            // An unclosed quote runs to the end of the code; otherwise the closing quote is copied
            // too, and i is set so that the loop's increment lands just past it.
            const qsizetype stop = end < 0 ? code.size() : end + 1;
            out += code.mid(i, stop - i);
            i = stop - 1;
        } else if (c == QLatin1Char('\\') && i + 1 < code.size()) {
            // Excel shows a currency sign as it is, without the escape.
            out += code.at(i + 1) == QLatin1Char('$') ? code.mid(i + 1, 1) : code.mid(i, 2);
            // Skips the escaped character; a backslash at the very end fails the length test and
            // is copied alone by the last branch.
            ++i;
        } else if (c == QLatin1Char('[')) {
            const qsizetype end = code.indexOf(QLatin1Char(']'), i + 1);
            // An unclosed bracket is copied with the rest of the code as it stands, and the walk
            // ends.
            if (end < 0) {
                out += code.mid(i);
                break;
            }
            out += bracketGroup(code.mid(i + 1, end - i - 1));
            i = end;
        } else if (code.mid(i).startsWith(u"General", Qt::CaseInsensitive)) {
            out += QStringLiteral("G/通用格式");
            // Together with the loop's increment this skips all seven letters of the keyword.
            i += 6;
        } else if (code.mid(i).startsWith(u"AM/PM", Qt::CaseInsensitive)) {
            // This branch has to come before the letter test, or the M of AM/PM would be
            // lowercased; the marker is written in capitals whatever case it came in.
            out += QStringLiteral("AM/PM");
            i += 4;
        } else if (QStringLiteral("YMDHS").contains(c)) {
            out += c.toLower();
        } else {
            out += c;
        }
    }
    return out;
}

// Literal text has each & doubled so it cannot be read as a code, each field becomes its & code,
// and Other pieces add nothing: text "A&B" followed by a page number gives "A&&B&P".
QString excelHeaderCode(const QList<HeaderPiece> &pieces)
{
    QString code;
    for (const HeaderPiece &piece : pieces) {
        switch (piece.kind) {
        case HeaderPiece::Text:
            code += QString(piece.text).replace(QLatin1Char('&'), QStringLiteral("&&"));
            break;
        case HeaderPiece::PageNumber:
            code += QStringLiteral("&P");
            break;
        case HeaderPiece::PageCount:
            code += QStringLiteral("&N");
            break;
        case HeaderPiece::Date:
            code += QStringLiteral("&D");
            break;
        case HeaderPiece::Time:
            code += QStringLiteral("&T");
            break;
        case HeaderPiece::FileName:
            code += QStringLiteral("&F");
            break;
        case HeaderPiece::SheetName:
            code += QStringLiteral("&A");
            break;
        case HeaderPiece::Other:
            break;
        }
    }
    return code;
}

// Compares only the last dotted segment, so several service spellings map to one kind; anything
// unrecognised becomes Other, which excelHeaderCode drops.
HeaderPiece::Kind headerFieldKind(QStringView service)
{
    const QStringView name = service.mid(service.lastIndexOf(QLatin1Char('.')) + 1);
    if (name == u"PageNumber")
        return HeaderPiece::PageNumber;
    if (name == u"PageCount" || name == u"PageCountRange")
        return HeaderPiece::PageCount;
    if (name == u"Date" || name == u"DateTime")
        return HeaderPiece::Date;
    if (name == u"Time")
        return HeaderPiece::Time;
    if (name == u"FileName" || name == u"URL")
        return HeaderPiece::FileName;
    if (name == u"SheetName" || name == u"SheetNameField")
        return HeaderPiece::SheetName;
    return HeaderPiece::Other;
}

} // namespace platform::office::mapping
