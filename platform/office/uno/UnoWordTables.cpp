#include "platform/office/uno/UnoWordModel.h"

#include <com/sun/star/awt/Size.hpp>
#include <com/sun/star/table/BorderLine2.hpp>
#include <com/sun/star/text/SizeType.hpp>

// Tables and their cells.

namespace platform::office::unoword {

namespace {

const std::map<QString, Any> &tableProperties(DocModel &m, TableInfo &t)
{
    if (t.properties.empty())
        t.properties =
            objectValues(m, t.table, rtl::OUString(), -1,
                         {"Width", "TableColumnRelativeSum", "HoriOrient", "IsWidthRelative", "RelativeWidth"});
    return t.properties;
}

const RowInfo &rowInfo(DocModel &m, TableInfo &t, int position)
{
    const auto known = t.rows.find(position);
    if (known != t.rows.end())
        return known->second;
    const std::map<QString, Any> values =
        objectValues(m, t.table, rtl::OUString(), position, {"TableColumnSeparators", "SizeType", "Height"});
    RowInfo info{valueAs<Sequence<css::text::TableColumnSeparator>>(values, "TableColumnSeparators"),
                 valueAs<qint32>(values, "SizeType"), valueAs<qint32>(values, "Height")};
    return t.rows.emplace(position, info).first->second;
}

// A table's width in 1/100 mm. The office gives a table of a width
// relative to the text its Width in terms of its own; Word measures it
// from the text area.
std::optional<double> tableWidthOf(DocModel &m, TableInfo &t)
{
    const std::map<QString, Any> &table = tableProperties(m, t);
    const std::optional<qint32> relative = valueAs<qint32>(table, "RelativeWidth");
    if (valueAs<bool>(table, "IsWidthRelative").value_or(false) && relative && *relative > 0) {
        const std::map<QString, Any> &page = pageStyleValues(m);
        const std::optional<qint32> width = valueAs<qint32>(page, "Width");
        const std::optional<qint32> left = valueAs<qint32>(page, "LeftMargin");
        const std::optional<qint32> right = valueAs<qint32>(page, "RightMargin");
        if (!width || !left || !right)
            return std::nullopt;
        return double(*width - *left - *right) * *relative / 100.0;
    }
    return fmap(valueAs<qint32>(table, "Width"), [](qint32 v) { return double(v); });
}

OfficeReading<double> cellWidth(DocModel &m, TableInfo &t, const CellInfo &c)
{
    const std::optional<double> tableWidth = tableWidthOf(m, t);
    const std::optional<qint32> relativeSum = valueAs<qint32>(tableProperties(m, t), "TableColumnRelativeSum");
    const std::optional<Sequence<css::text::TableColumnSeparator>> &separators =
        rowInfo(m, t, c.rowPosition).separators;
    if (!tableWidth || !relativeSum || *relativeSum <= 0 || !separators)
        return OfficeReading<double>::unsupported(QStringLiteral("the cell width cannot be read"));
    std::vector<int> bounds{0};
    for (const css::text::TableColumnSeparator &s : *separators)
        bounds.push_back(s.Position);
    bounds.push_back(*relativeSum);
    if (c.boxPosition + 1 >= int(bounds.size()))
        return OfficeReading<double>::unsupported(QStringLiteral("the cell width cannot be read"));
    const double share = double(bounds[size_t(c.boxPosition) + 1] - bounds[size_t(c.boxPosition)]) / *relativeSum;
    return map::pointsFromHundredthMm(share * *tableWidth);
}

WordBorder borderOf(const std::map<QString, Any> &cell, const char *name)
{
    WordBorder b;
    const std::optional<css::table::BorderLine2> line = valueAs<css::table::BorderLine2>(cell, name);
    if (!line) {
        b.lineStyle = b.lineWidth = b.color = OfficeReading<int>::unsupported(QStringLiteral("no border to read"));
        return b;
    }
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
            cell.height = double(WdUndefined);
        }
    }
    struct Border
    {
        WordCellPart part;
        const char *name;
        WordBorder WordCell::*member;
    };
    static constexpr Border Borders[] = {
        {WordCellPart::TopBorder, "TopBorder", &WordCell::top},
        {WordCellPart::LeftBorder, "LeftBorder", &WordCell::left},
        {WordCellPart::BottomBorder, "BottomBorder", &WordCell::bottom},
        {WordCellPart::RightBorder, "RightBorder", &WordCell::right},
    };
    std::vector<const char *> names;
    if (parts.testFlag(WordCellPart::VerticalAlignment))
        names.push_back("VertOrient");
    if (parts.testFlag(WordCellPart::Shading)) {
        names.push_back("BackColor");
        names.push_back("BackTransparent");
    }
    for (const Border &b : Borders) {
        if (parts.testFlag(b.part))
            names.push_back(b.name);
    }
    if (names.empty())
        return;
    const auto [source, cellName] = textSource(m, c.textId);
    const std::map<QString, Any> values = objectValues(m, source, cellName, -1, names);
    if (parts.testFlag(WordCellPart::VerticalAlignment))
        cell.verticalAlignment =
            reading(fmap(valueAs<qint32>(values, "VertOrient"), map::wordCellVerticalAlignment), "the alignment");
    if (parts.testFlag(WordCellPart::Shading)) {
        const std::optional<qint32> back = valueAs<qint32>(values, "BackColor");
        const bool transparent = valueAs<bool>(values, "BackTransparent").value_or(false);
        if (!back)
            cell.shading = OfficeReading<int>::unsupported(QStringLiteral("the shading cannot be read"));
        else
            cell.shading = transparent ? WdColorAutomatic : map::wordColor(*back);
    }
    for (const Border &b : Borders) {
        if (parts.testFlag(b.part))
            cell.*b.member = borderOf(values, b.name);
    }
}

WordTable readTable(DocModel &m, TableInfo &t)
{
    WordTable w;
    w.rowCount = t.rowCount;
    w.columnCount = t.columnCount;
    const std::map<QString, Any> &table = tableProperties(m, t);
    const std::optional<qint32> orient = valueAs<qint32>(table, "HoriOrient");
    w.rowsAlignment = reading(fmap(orient, map::wordRowAlignment), "the table alignment");
    const bool relative = valueAs<bool>(table, "IsWidthRelative").value_or(false);
    if (orient && *orient == 6) { // FULL: as wide as the text, Word's automatic width
        w.preferredWidth = 0.0;
        w.preferredWidthType = 1;
    } else if (relative) {
        w.preferredWidth = reading(fmap(valueAs<qint32>(table, "RelativeWidth"), [](qint32 v) { return double(v); }),
                                   "the relative width");
        w.preferredWidthType = 2;
    } else {
        w.preferredWidth = points(valueAs<qint32>(table, "Width"), "the table width");
        w.preferredWidthType = 3;
    }
    return w;
}

} // namespace platform::office::unoword
