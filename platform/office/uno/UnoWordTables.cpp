/*
 * Reads table and cell formatting from the office document model and turns it into Word's values.
 * Table properties and each row's properties are fetched once through objectValues and cached in
 * the TableInfo (properties, and rows keyed by row position), so later cells of the same table
 * reuse them. readCell fills only the requested parts of a WordCell and builds its cell property
 * request from CellRows, so properties for parts not asked for are not requested. readTable
 * reports the row alignment and preferred width. Cell widths come from the table width, the row's
 * column separators and the relative sum, converted from 1/100 mm to points.
 */
#include "platform/office/uno/UnoWordModel.h"

#include <com/sun/star/table/BorderLine2.hpp>
#include <com/sun/star/text/SizeType.hpp>

// Tables and their cells.

namespace platform::office::unoword {

namespace {

// Each row ties a TableProperties member to the property name requested from the table object;
// tableProperties reads all five in one request.
const PropertyRow<TableProperties> TableRows[] = {
    propertyRow<&TableProperties::width>("Width"),
    propertyRow<&TableProperties::relativeSum>("TableColumnRelativeSum"),
    propertyRow<&TableProperties::horiOrient>("HoriOrient"),
    propertyRow<&TableProperties::isWidthRelative>("IsWidthRelative"),
    propertyRow<&TableProperties::relativeWidth>("RelativeWidth"),
};

// Read per row position: the separators give the column bounds used by cellWidth, and sizeType
// with height give readCell the height rule.
const PropertyRow<RowInfo> RowRows[] = {
    propertyRow<&RowInfo::separators>("TableColumnSeparators"),
    propertyRow<&RowInfo::sizeType>("SizeType"),
    propertyRow<&RowInfo::height>("Height"),
};

// The properties of a cell a reading may ask for.
struct CellProperties
{
    std::optional<qint32> vertOrient;
    std::optional<qint32> backColor;
    std::optional<bool> backTransparent;
    std::optional<css::table::BorderLine2> topBorder;
    std::optional<css::table::BorderLine2> leftBorder;
    std::optional<css::table::BorderLine2> bottomBorder;
    std::optional<css::table::BorderLine2> rightBorder;
};

// Each asked for only when the reading wants its part.
struct CellRow
{
    WordCellPart part;
    PropertyRow<CellProperties> property;
};

// Shading has two rows, so asking for it fetches both BackColor and BackTransparent. Width and
// Height have no row here, as they come from table and row properties.
const CellRow CellRows[] = {
    {WordCellPart::VerticalAlignment, propertyRow<&CellProperties::vertOrient>("VertOrient")},
    {WordCellPart::Shading, propertyRow<&CellProperties::backColor>("BackColor")},
    {WordCellPart::Shading, propertyRow<&CellProperties::backTransparent>("BackTransparent")},
    {WordCellPart::TopBorder, propertyRow<&CellProperties::topBorder>("TopBorder")},
    {WordCellPart::LeftBorder, propertyRow<&CellProperties::leftBorder>("LeftBorder")},
    {WordCellPart::BottomBorder, propertyRow<&CellProperties::bottomBorder>("BottomBorder")},
    {WordCellPart::RightBorder, propertyRow<&CellProperties::rightBorder>("RightBorder")},
};

// Read on the first call and kept in t.properties, so the returned reference lives as long as t.
// It passes no cell name and position -1, where rowInfo passes the row position.
const TableProperties &tableProperties(DocModel &m, TableInfo &t)
{
    if (!t.properties) {
        const std::span<const PropertyRow<TableProperties>> rows = TableRows;
        t.properties = readRows(rows, objectValues(m, t.table, rtl::OUString(), -1, rowNames(rows)));
    }
    return *t.properties;
}

// Rows are cached by position whatever the read returned, so a row whose properties are missing is
// not asked for again.
const RowInfo &rowInfo(DocModel &m, TableInfo &t, int position)
{
    const auto known = t.rows.find(position);
    if (known != t.rows.end())
        return known->second;
    const std::span<const PropertyRow<RowInfo>> rows = RowRows;
    const RowInfo info = readRows(rows, objectValues(m, t.table, rtl::OUString(), position, rowNames(rows)));
    return t.rows.emplace(position, info).first->second;
}

// A table's width in 1/100 mm. The office gives a table of a width
// relative to the text its Width in terms of its own; Word measures it
// from the text area.
std::optional<double> tableWidthOf(DocModel &m, TableInfo &t)
{
    const TableProperties &table = tableProperties(m, t);
    const std::optional<qint32> relative = table.relativeWidth;
    // Example: page width 21000, margins 2000 each, relative width 50 gives (21000 - 4000) * 50 /
    // 100 = 8500. A table that is not relative, or whose relative width is 0 or missing, falls
    // back to Width.
    if (table.isWidthRelative.value_or(false) && relative && *relative > 0) {
        const PageStyleValues &page = pageStyleValues(m);
        // Any missing page value makes the width unreadable rather than guessed.
        if (!page.width || !page.leftMargin || !page.rightMargin)
            return std::nullopt;
        return double(*page.width - *page.leftMargin - *page.rightMargin) * *relative / 100.0;
    }
    return fmap(table.width, [](qint32 v) { return double(v); });
}

OfficeReading<double> cellWidth(DocModel &m, TableInfo &t, const CellInfo &c)
{
    const std::optional<double> tableWidth = tableWidthOf(m, t);
    const std::optional<qint32> relativeSum = tableProperties(m, t).relativeSum;
    const std::optional<Sequence<css::text::TableColumnSeparator>> &separators =
        rowInfo(m, t, c.rowPosition).separators;
    if (!tableWidth || !relativeSum || *relativeSum <= 0 || !separators)
        return OfficeReading<double>::unsupported(QStringLiteral("the cell width cannot be read"));
    // Example: separators at 2500 and 7500 with relative sum 10000 give bounds {0, 2500, 7500,
    // 10000}; box 1 has share 5000 / 10000 = 0.5, so a table 8500 wide gives 4250 (1/100 mm)
    // before conversion to points.
    std::vector<int> bounds{0};
    for (const css::text::TableColumnSeparator &s : *separators)
        bounds.push_back(s.Position);
    bounds.push_back(*relativeSum);
    // A box past the last bound, such as box 3 with the four bounds above, has no right edge and
    // is unsupported.
    if (c.boxPosition + 1 >= int(bounds.size()))
        return OfficeReading<double>::unsupported(QStringLiteral("the cell width cannot be read"));
    const double share = double(bounds[size_t(c.boxPosition) + 1] - bounds[size_t(c.boxPosition)]) / *relativeSum;
    return map::pointsFromHundredthMm(share * *tableWidth);
}

WordBorder borderOf(const std::optional<css::table::BorderLine2> &line)
{
    WordBorder b;
    if (!line) {
        // A missing line makes style, width and color all unsupported together.
        b.lineStyle = b.lineWidth = b.color = OfficeReading<int>::unsupported(QStringLiteral("no border to read"));
        return b;
    }
    // The width is worked out first because the line style mapping depends on it.
    const int width = map::wordBorderWidthOfLines(line->LineStyle, line->LineWidth, line->OuterLineWidth,
                                                  line->InnerLineWidth, line->LineDistance);
    b.lineStyle = map::wordBorderLineStyle(line->LineStyle, width);
    b.lineWidth = map::wordBorderLineWidth(width);
    b.color = map::wordColor(line->Color);
    return b;
}

} // namespace

// The members of `parts` read into `cell`, the others left as they are.
void readCell(DocModel &m, TableInfo &t, const CellInfo &c, WordCellParts parts, WordCell &cell)
{
    // Indices and range are set whatever parts asks for; the range lies in the main story from
    // c.start to c.end.
    cell.rowIndex = c.row;
    cell.columnIndex = c.column;
    cell.range = WordRange{WordStory::Main, 0, c.start, c.end};
    if (parts.testFlag(WordCellPart::Width))
        cell.width = cellWidth(m, t, c);
    // A fixed row is Word's exact height, a row of a least height Word's
    // "at least"; a row that only fits its text has Word's automatic height.
    if (parts.testFlag(WordCellPart::Height)) {
        const RowInfo &row = rowInfo(m, t, c.rowPosition);
        if (!row.sizeType || !row.height) {
            cell.height = OfficeReading<double>::unsupported(QStringLiteral("the row height cannot be read"));
            cell.heightRule = OfficeReading<int>::unsupported(QStringLiteral("the row height cannot be read"));
        } else if (*row.sizeType == css::text::SizeType::FIX || *row.sizeType == css::text::SizeType::MIN) {
            cell.heightRule = *row.sizeType == css::text::SizeType::FIX ? WdRowHeightExactly : WdRowHeightAtLeast;
            cell.height = map::pointsFromHundredthMm(*row.height);
        } else {
            cell.heightRule = WdRowHeightAuto;
            // An automatic row reports WdUndefined as its height instead of the stored value.
            cell.height = double(WdUndefined);
        }
    }
    std::vector<PropertyRow<CellProperties>> rows;
    for (const CellRow &row : CellRows) {
        if (parts.testFlag(row.part))
            rows.push_back(row.property);
    }
    // When only Width or Height was asked for, the cell object is never read.
    if (rows.empty())
        return;
    // textSource gives the object to query and the cell's name within it.
    const auto [source, cellName] = textSource(m, c.textId);
    const CellProperties values =
        readRows<CellProperties>(rows, objectValues(m, source, cellName, -1, rowNames<CellProperties>(rows)));
    if (parts.testFlag(WordCellPart::VerticalAlignment))
        cell.verticalAlignment = reading(fmap(values.vertOrient, map::wordCellVerticalAlignment), "the alignment");
    if (parts.testFlag(WordCellPart::Shading)) {
        // A missing BackColor is unsupported even if BackTransparent is set; a transparent
        // background gives automatic color whatever BackColor holds.
        if (!values.backColor)
            cell.shading = OfficeReading<int>::unsupported(QStringLiteral("the shading cannot be read"));
        else
            cell.shading =
                values.backTransparent.value_or(false) ? WdColorAutomatic : map::wordColor(*values.backColor);
    }
    struct Border
    {
        WordCellPart part;
        std::optional<css::table::BorderLine2> CellProperties::*line;
        WordBorder WordCell::*member;
    };
    // Pairs each border flag with its CellProperties member and WordCell member; a requested
    // border missing from the read values becomes unsupported through borderOf.
    static constexpr Border Borders[] = {
        {WordCellPart::TopBorder, &CellProperties::topBorder, &WordCell::top},
        {WordCellPart::LeftBorder, &CellProperties::leftBorder, &WordCell::left},
        {WordCellPart::BottomBorder, &CellProperties::bottomBorder, &WordCell::bottom},
        {WordCellPart::RightBorder, &CellProperties::rightBorder, &WordCell::right},
    };
    for (const Border &b : Borders) {
        if (parts.testFlag(b.part))
            cell.*b.member = borderOf(values.*b.line);
    }
}

WordTable readTable(DocModel &m, TableInfo &t)
{
    WordTable w;
    w.rowCount = t.rowCount;
    w.columnCount = t.columnCount;
    const TableProperties &table = tableProperties(m, t);
    const std::optional<qint32> orient = table.horiOrient;
    w.rowsAlignment = reading(fmap(orient, map::wordRowAlignment), "the table alignment");
    const bool relative = table.isWidthRelative.value_or(false);
    if (orient && *orient == 6) { // FULL: as wide as the text, Word's automatic width
        w.preferredWidth = 0.0;
        w.preferredWidthType = 1;
    } else if (relative) {
        w.preferredWidth = reading(fmap(table.relativeWidth, [](qint32 v) { return double(v); }), "the relative width");
        w.preferredWidthType = 2;
    } else {
        w.preferredWidth = points(table.width, "the table width");
        w.preferredWidthType = 3;
    }
    return w;
}

} // namespace platform::office::unoword
