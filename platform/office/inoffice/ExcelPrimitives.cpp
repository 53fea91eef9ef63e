#include "platform/office/inoffice/ExcelPrimitives.h"

#include "platform/office/inoffice/AnyValues.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <com/sun/star/awt/FontDescriptor.hpp>
#include <com/sun/star/awt/XDevice.hpp>
#include <com/sun/star/awt/XFont.hpp>
#include <com/sun/star/beans/PropertyState.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/UnknownPropertyException.hpp>
#include <com/sun/star/beans/XMultiPropertySet.hpp>
#include <com/sun/star/beans/XPropertyAccess.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/beans/XPropertyState.hpp>
#include <com/sun/star/chart2/ScaleData.hpp>
#include <com/sun/star/chart2/XAxis.hpp>
#include <com/sun/star/chart2/XChartDocument.hpp>
#include <com/sun/star/chart2/XChartTypeContainer.hpp>
#include <com/sun/star/chart2/XCoordinateSystemContainer.hpp>
#include <com/sun/star/chart2/XDataSeries.hpp>
#include <com/sun/star/chart2/XDataSeriesContainer.hpp>
#include <com/sun/star/chart2/XDiagram.hpp>
#include <com/sun/star/chart2/XFormattedString.hpp>
#include <com/sun/star/chart2/XTitle.hpp>
#include <com/sun/star/chart2/XTitled.hpp>
#include <com/sun/star/chart2/data/XDataSource.hpp>
#include <com/sun/star/chart2/data/XLabeledDataSequence.hpp>
#include <com/sun/star/chart2/data/XTextualDataSequence.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/document/XEmbeddedObjectSupplier.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/lang/IndexOutOfBoundsException.hpp>
#include <com/sun/star/lang/Locale.hpp>
#include <com/sun/star/lang/WrappedTargetException.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/sheet/CellFlags.hpp>
#include <com/sun/star/sheet/FormulaResult.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/sheet/XCellRangeData.hpp>
#include <com/sun/star/sheet/XCellRangesQuery.hpp>
#include <com/sun/star/sheet/XHeaderFooterContent.hpp>
#include <com/sun/star/sheet/XSheetCellCursor.hpp>
#include <com/sun/star/sheet/XSheetCellRange.hpp>
#include <com/sun/star/sheet/XSheetCellRanges.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>
#include <com/sun/star/table/CellContentType.hpp>
#include <com/sun/star/table/XCell.hpp>
#include <com/sun/star/table/XColumnRowRange.hpp>
#include <com/sun/star/table/XTableChartsSupplier.hpp>
#include <com/sun/star/table/XTableColumns.hpp>
#include <com/sun/star/table/XTableRows.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextCursor.hpp>
#include <com/sun/star/text/XTextField.hpp>
#include <com/sun/star/text/XTextRange.hpp>
#include <com/sun/star/util/XNumberFormats.hpp>
#include <com/sun/star/util/XNumberFormatsSupplier.hpp>

namespace platform::office::inoffice {

namespace {

using css::uno::Sequence;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;

// A property's value; nothing when the object is missing or lacks it.
std::optional<Any> propertyValue(const Reference<css::beans::XPropertySet> &object, const OUString &name)
{
    if (!object.is())
        return std::nullopt;
    try {
        return object->getPropertyValue(name);
    } catch (const css::beans::UnknownPropertyException &) {
        return std::nullopt;
    } catch (const css::lang::WrappedTargetException &) {
        return std::nullopt;
    }
}

std::optional<Any> propertyOf(const Reference<XInterface> &object, const char *name)
{
    return propertyValue(Reference<css::beans::XPropertySet>(object, UNO_QUERY), OUString::createFromAscii(name));
}

template <typename T> std::optional<T> propertyAs(const Reference<XInterface> &object, const char *name)
{
    const std::optional<Any> a = propertyOf(object, name);
    T v{};
    if (a && (*a >>= v))
        return v;
    return std::nullopt;
}

std::vector<OUString> namesOf(std::initializer_list<const char *> names)
{
    std::vector<OUString> out;
    for (const char *n : names)
        out.push_back(OUString::createFromAscii(n));
    return out;
}

// The value of `name` among values read over `names`; void when not there.
Any valueOf(const std::vector<OUString> &names, const std::vector<Any> &values, const char *name)
{
    for (size_t i = 0; i < names.size() && i < values.size(); ++i) {
        if (names[i].equalsAscii(name))
            return values[i];
    }
    return Any();
}

// All of an object's properties in one call where it offers them so; else
// the names asked for as excelPropertyValues() reads them.
std::vector<Any> allPropertyValues(const Reference<XInterface> &object, const std::vector<OUString> &names)
{
    const Reference<css::beans::XPropertyAccess> access(object, UNO_QUERY);
    if (!access.is())
        return excelPropertyValues(object, names);
    std::vector<Any> out(names.size());
    for (const css::beans::PropertyValue &v : access->getPropertyValues()) {
        for (size_t i = 0; i < names.size(); ++i) {
            if (v.Name == names[i])
                out[i] = v.Value;
        }
    }
    return out;
}

// ---- a cell ----------------------------------------------------------------

ExcelCell::Format formatOf(const Reference<XInterface> &document, sal_Int32 key)
{
    ExcelCell::Format f;
    f.read = true;
    const Reference<css::util::XNumberFormatsSupplier> supplier(document, UNO_QUERY);
    const Reference<css::util::XNumberFormats> formats = supplier.is() ? supplier->getNumberFormats() : nullptr;
    if (!formats.is())
        return f;
    std::vector<Any> values;
    try {
        values = allPropertyValues(formats->getByKey(key), namesOf({"Type", "FormatString", "Locale"}));
    } catch (const css::uno::RuntimeException &) {
        return f;
    }
    f.type = values[0];
    f.code = values[1];
    f.locale = values[2];
    OUString code;
    if (!(f.code >>= code))
        return f;
    f.englishCode = code;
    css::lang::Locale locale;
    if (!(f.locale >>= locale) || (locale.Language == "en" && (locale.Country == "US" || locale.Country.isEmpty())))
        return f;
    css::lang::Locale english;
    english.Language = "en";
    english.Country = "US";
    try {
        const sal_Int32 converted = formats->addNewConverted(code, locale, english);
        OUString spelt;
        const std::optional<Any> got = propertyOf(formats->getByKey(converted), "FormatString");
        if (got && (*got >>= spelt))
            f.englishCode = spelt;
    } catch (const css::uno::Exception &) {
        // the code as it is
    }
    return f;
}

// The cell at a place of the sheet; none beyond the office's own columns
// and rows.
Reference<css::table::XCell> cellAt(const Reference<css::sheet::XSpreadsheet> &sheet, sal_Int32 column, sal_Int32 row)
{
    try {
        return sheet->getCellByPosition(column, row);
    } catch (const css::lang::IndexOutOfBoundsException &) {
        return {};
    }
}

} // namespace

std::vector<Any> excelPropertyValues(const Reference<XInterface> &object, const std::vector<OUString> &names)
{
    // Asked in the order of their names, as some sets require.
    std::vector<size_t> order(names.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return names[a].compareTo(names[b]) < 0; });
    std::vector<Any> out(names.size());
    const Reference<css::beans::XMultiPropertySet> multi(object, UNO_QUERY);
    if (multi.is()) {
        Sequence<OUString> sorted(sal_Int32(names.size()));
        for (size_t i = 0; i < order.size(); ++i)
            sorted.getArray()[i] = names[order[i]];
        try {
            const Sequence<Any> values = multi->getPropertyValues(sorted);
            if (size_t(values.getLength()) == names.size()) {
                for (size_t i = 0; i < order.size(); ++i)
                    out[order[i]] = values[sal_Int32(i)];
                return out;
            }
        } catch (const css::uno::RuntimeException &) {
            // An unknown name: one by one below.
        }
    }
    const Reference<css::beans::XPropertySet> single(object, UNO_QUERY);
    for (size_t i : order)
        out[i] = propertyValue(single, names[i]).value_or(Any());
    return out;
}

ExcelBook::Answer ExcelBook::run(const Arguments &a)
{
    Answer out;
    const Reference<css::sheet::XSpreadsheetDocument> document(a.document, UNO_QUERY_THROW);
    const Reference<css::container::XIndexAccess> sheets(document->getSheets(), UNO_QUERY_THROW);
    out.sheets <<= sheets;
    out.sheetCount = sheets->getCount();
    const Reference<css::frame::XModel> model(a.document, UNO_QUERY);
    if (model.is()) {
        bool urlFound = false;
        bool filterFound = false;
        for (const css::beans::PropertyValue &p : model->getArgs()) {
            if (!urlFound && p.Name == "URL") {
                urlFound = true;
                out.url = p.Value;
            } else if (!filterFound && p.Name == "FilterName") {
                filterFound = true;
                out.filterName = p.Value;
            }
        }
    }
    return out;
}

ExcelChartCount::Answer ExcelChartCount::run(const Arguments &a)
{
    Answer out;
    const Reference<css::table::XTableChartsSupplier> supplier(a.sheet, UNO_QUERY);
    const Reference<css::container::XIndexAccess> charts(supplier.is() ? supplier->getCharts() : nullptr, UNO_QUERY);
    out.listed = charts.is();
    out.count = charts.is() ? charts->getCount() : 0;
    return out;
}

ExcelCell::Answer ExcelCell::run(const Arguments &a)
{
    Answer out;
    const Reference<css::sheet::XSpreadsheet> sheet(a.sheet, UNO_QUERY_THROW);
    const Reference<css::table::XCell> cell = cellAt(sheet, a.column, a.row);
    if (!cell.is())
        return out;
    out.exists = true;
    out.properties = excelPropertyValues(cell, a.cellNames);
    // The type of what the cell shows: a formula's result type.
    const std::optional<sal_Int32> type = intOf(valueOf(a.cellNames, out.properties, "CellContentType"));
    out.type = type ? *type : sal_Int32(cell->getType());
    const bool error =
        intOf(valueOf(a.cellNames, out.properties, "FormulaResultType2")) == css::sheet::FormulaResult::ERROR;
    const bool text = out.type == sal_Int32(css::table::CellContentType_TEXT);
    if (error || text) {
        const Reference<css::text::XTextRange> range(cell, UNO_QUERY);
        if (range.is())
            out.text = range->getString();
    } else if (out.type != sal_Int32(css::table::CellContentType_EMPTY)) {
        out.number = cell->getValue();
    }
    const std::optional<sal_Int32> key = intOf(valueOf(a.cellNames, out.properties, "NumberFormat"));
    if (key && std::find(a.knownFormats.begin(), a.knownFormats.end(), *key) == a.knownFormats.end())
        out.format = formatOf(a.document, *key);
    if (text) {
        const Reference<css::text::XText> cellText(cell, UNO_QUERY);
        const Reference<css::text::XTextCursor> cursor = cellText.is() ? cellText->createTextCursor() : nullptr;
        if (cursor.is()) {
            out.textCursor = true;
            cursor->gotoEnd(true);
            out.cursorText = cursor->getString();
            out.fontValues = excelPropertyValues(cursor, a.fontNames);
            const Reference<css::beans::XPropertyState> states(cursor, UNO_QUERY);
            if (states.is()) {
                const Sequence<css::beans::PropertyState> found =
                    states->getPropertyStates(Sequence<OUString>(a.fontNames.data(), sal_Int32(a.fontNames.size())));
                for (const css::beans::PropertyState s : found)
                    out.fontStates.push_back(sal_Int32(s));
            }
        }
    }
    return out;
}

ExcelMergeArea::Answer ExcelMergeArea::run(const Arguments &a)
{
    Answer out;
    const Reference<css::sheet::XSpreadsheet> sheet(a.sheet, UNO_QUERY_THROW);
    const Reference<css::table::XCell> cell = cellAt(sheet, a.column, a.row);
    if (!cell.is())
        return out;
    const Reference<css::sheet::XSheetCellRange> range(cell, UNO_QUERY_THROW);
    const Reference<css::sheet::XSheetCellCursor> cursor = sheet->createCursorByRange(range);
    cursor->collapseToMergedArea();
    out.area = Reference<css::sheet::XCellRangeAddressable>(cursor, UNO_QUERY_THROW)->getRangeAddress();
    out.exists = true;
    return out;
}

ExcelSheetValues::Answer ExcelSheetValues::run(const Arguments &a)
{
    Answer out;
    const Reference<css::sheet::XSpreadsheet> sheet(a.sheet, UNO_QUERY_THROW);
    const Reference<css::table::XCellRange> area = sheet->getCellRangeByPosition(0, 0, a.lastColumn, a.lastRow);
    const Reference<css::sheet::XCellRangeData> data(area, UNO_QUERY);
    const Reference<css::sheet::XCellRangesQuery> query(area, UNO_QUERY);
    if (!data.is() || !query.is())
        return out;
    out.data = data->getDataArray();
    const Reference<css::sheet::XSheetCellRanges> dates = query->queryContentCells(css::sheet::CellFlags::DATETIME);
    if (dates.is()) {
        for (const css::table::CellRangeAddress &address : dates->getRangeAddresses())
            out.dates.push_back(address);
    }
    out.ok = true;
    return out;
}

// ---- a chart ---------------------------------------------------------------

namespace {

ExcelChartParts::Title titleOf(const Reference<XInterface> &object)
{
    ExcelChartParts::Title t;
    const Reference<css::chart2::XTitled> titled(object, UNO_QUERY);
    const Reference<css::chart2::XTitle> title = titled.is() ? titled->getTitleObject() : nullptr;
    if (!title.is())
        return t;
    t.has = true;
    for (const Reference<css::chart2::XFormattedString> &piece : title->getText())
        t.text += piece->getString();
    return t;
}

OUString firstText(const Reference<css::chart2::data::XDataSequence> &sequence)
{
    const Reference<css::chart2::data::XTextualDataSequence> textual(sequence, UNO_QUERY);
    if (textual.is()) {
        const Sequence<OUString> texts = textual->getTextualData();
        if (texts.getLength() > 0)
            return texts[0];
    }
    return OUString();
}

Reference<css::chart2::XAxis> axisOf(const Reference<css::chart2::XCoordinateSystem> &system, sal_Int32 dimension)
{
    if (!system.is())
        return {};
    try {
        return system->getAxisByDimension(dimension, 0);
    } catch (const css::lang::IndexOutOfBoundsException &) {
        return {};
    }
}

// The properties each kind of chart is asked, over the four a series
// answers with.
const char *const SeriesNames[] = {"StackingDirection", "Symbol", "LineStyle", "Offset"};

ExcelChartParts::Series seriesOf(const Reference<css::chart2::XDataSeries> &series, const OUString &service)
{
    ExcelChartParts::Series s;
    s.present = series.is();
    if (!series.is())
        return s;
    std::vector<OUString> names;
    if (service.endsWith("PieChartType"))
        names = namesOf({"Offset"});
    else if (service.endsWith("ScatterChartType"))
        names = namesOf({"Symbol", "LineStyle"});
    else
        names = namesOf({"StackingDirection", "Symbol"});
    const std::vector<Any> values = excelPropertyValues(series, names);
    for (const char *name : SeriesNames)
        s.kindValues.push_back(valueOf(names, values, name));

    const Reference<css::chart2::data::XDataSource> source(series, UNO_QUERY);
    const Sequence<Reference<css::chart2::data::XLabeledDataSequence>> sequences =
        source.is() ? source->getDataSequences() : Sequence<Reference<css::chart2::data::XLabeledDataSequence>>();
    for (const Reference<css::chart2::data::XLabeledDataSequence> &labeled : sequences) {
        ExcelChartParts::Labelled l;
        const Reference<css::chart2::data::XDataSequence> values = labeled->getValues();
        l.hasValues = values.is();
        if (values.is()) {
            // Of several sequences (x and y values, bubble sizes) the y values.
            l.matched =
                sequences.getLength() <= 1 || propertyAs<OUString>(values, "Role").value_or(OUString()) == "values-y";
        }
        if (l.matched) {
            l.valuesRange = values->getSourceRangeRepresentation();
            l.valuesFirstText = firstText(values);
            const Sequence<Any> data = values->getData();
            l.valuesData.assign(data.begin(), data.end());
            const Reference<css::chart2::data::XDataSequence> label = labeled->getLabel();
            l.hasLabel = label.is();
            if (label.is()) {
                l.labelRange = label->getSourceRangeRepresentation();
                // A name typed into the chart is no range to read.
                const bool typed =
                    l.labelRange.getLength() >= 2 && l.labelRange.startsWith("\"") && l.labelRange.endsWith("\"");
                if (!typed) {
                    const Sequence<Any> labelData = label->getData();
                    l.labelData = labelData.getLength() > 0;
                    if (l.labelData)
                        l.labelFirst = labelData[0];
                }
            }
        }
        s.sequences.push_back(l);
    }

    // The first point's label, where the series has one.
    try {
        const Reference<css::beans::XPropertySet> point = series->getDataPointByIndex(0);
        const Reference<XInterface> labelled =
            point.is() ? Reference<XInterface>(point) : Reference<XInterface>(series, UNO_QUERY);
        s.label = propertyOf(labelled, "Label").value_or(Any());
        s.labelSeparator = propertyOf(labelled, "LabelSeparator").value_or(Any());
    } catch (const css::lang::IndexOutOfBoundsException &) {
        s.pointMissing = true;
    }
    return s;
}

} // namespace

ExcelChartParts::Answer ExcelChartParts::run(const Arguments &a)
{
    Answer out;
    const Reference<css::table::XTableChartsSupplier> supplier(a.sheet, UNO_QUERY);
    const Reference<css::container::XIndexAccess> charts(supplier.is() ? supplier->getCharts() : nullptr, UNO_QUERY);
    out.charts = charts.is();
    if (!charts.is())
        return out;
    out.count = charts->getCount();
    if (a.index < 0 || a.index >= out.count)
        return out;
    const Reference<css::document::XEmbeddedObjectSupplier> embedded(charts->getByIndex(a.index), UNO_QUERY);
    const Reference<css::chart2::XChartDocument> doc(embedded.is() ? embedded->getEmbeddedObject() : nullptr,
                                                     UNO_QUERY);
    out.document = doc.is();
    if (!doc.is())
        return out;
    out.title = titleOf(doc);

    const Reference<css::chart2::XDiagram> diagram = doc->getFirstDiagram();
    const Reference<css::beans::XPropertySet> legend(diagram.is() ? diagram->getLegend() : nullptr, UNO_QUERY);
    out.legend = legend.is();
    out.legendValues = excelPropertyValues(legend, namesOf({"Show", "AnchorPosition"}));

    const Reference<css::chart2::XCoordinateSystemContainer> systems(diagram, UNO_QUERY);
    const Sequence<Reference<css::chart2::XCoordinateSystem>> systemList =
        systems.is() ? systems->getCoordinateSystems() : Sequence<Reference<css::chart2::XCoordinateSystem>>();
    if (systemList.getLength() == 0)
        return out;
    const Reference<css::chart2::XCoordinateSystem> system = systemList[0];
    out.system = system.is();
    if (!system.is())
        return out;
    out.dimension = system->getDimension();

    const Reference<css::chart2::XChartTypeContainer> types(system, UNO_QUERY);
    const Sequence<Reference<css::chart2::XChartType>> typeList =
        types.is() ? types->getChartTypes() : Sequence<Reference<css::chart2::XChartType>>();
    const Reference<css::chart2::XChartType> type = typeList.getLength() > 0 ? typeList[0] : nullptr;
    out.type = type.is();
    if (type.is()) {
        out.service = type->getChartType();
        // Asked only where the kind has the property.
        if (out.service.endsWith("ColumnChartType"))
            out.swapXAndY = propertyAs<bool>(system, "SwapXAndYAxis").value_or(false);
        if (out.service.endsWith("PieChartType"))
            out.useRings = propertyAs<bool>(type, "UseRings").value_or(false);
        if (out.service.endsWith("LineChartType") || out.service.endsWith("ScatterChartType"))
            out.curveStyle = intOf(propertyOf(type, "CurveStyle").value_or(Any())).value_or(0);
        const Reference<css::chart2::XDataSeriesContainer> container(type, UNO_QUERY);
        const Sequence<Reference<css::chart2::XDataSeries>> seriesList =
            container.is() ? container->getDataSeries() : Sequence<Reference<css::chart2::XDataSeries>>();
        if (seriesList.getLength() > 0) {
            out.first = seriesOf(seriesList[0], out.service);
            if (a.reversedAreaSeries && seriesList.getLength() > 1 && out.service.endsWith("AreaChartType")) {
                out.firstStacking = propertyOf(seriesList[0], "StackingDirection").value_or(Any());
                out.last = seriesOf(seriesList[seriesList.getLength() - 1], out.service);
                out.lastListed = true;
            }
        }
    }

    const Reference<css::chart2::XAxis> categoryAxis = axisOf(system, 0);
    out.hasCategoryAxis = categoryAxis.is();
    if (categoryAxis.is()) {
        out.categoryTitle = titleOf(categoryAxis);
        const Reference<css::chart2::data::XLabeledDataSequence> labeled = categoryAxis->getScaleData().Categories;
        const Reference<css::chart2::data::XDataSequence> categories = labeled.is() ? labeled->getValues() : nullptr;
        out.hasCategories = categories.is();
        if (categories.is()) {
            out.categoriesRange = categories->getSourceRangeRepresentation();
            out.categoriesFirstText = firstText(categories);
        }
    }
    if (!out.service.endsWith("PieChartType")) {
        const Reference<css::chart2::XAxis> valueAxis = axisOf(system, 1);
        out.hasValueAxis = valueAxis.is();
        if (valueAxis.is()) {
            out.valueTitle = titleOf(valueAxis);
            out.valueAxisType = valueAxis->getScaleData().AxisType;
        }
    }
    return out;
}

// ---- a page style ----------------------------------------------------------

namespace {

ExcelPageStyle::Text headerText(const Reference<css::text::XText> &text)
{
    ExcelPageStyle::Text t;
    t.present = text.is();
    if (!text.is())
        return t;
    const Reference<css::container::XEnumerationAccess> paragraphs(text, UNO_QUERY);
    if (!paragraphs.is()) {
        t.whole = text->getString();
        return t;
    }
    t.paragraphs = true;
    const Reference<css::container::XEnumeration> ps = paragraphs->createEnumeration();
    while (ps->hasMoreElements()) {
        const Reference<css::container::XEnumerationAccess> portions(ps->nextElement(), UNO_QUERY);
        if (!portions.is())
            continue;
        ExcelPageStyle::Paragraph line;
        const Reference<css::container::XEnumeration> rs = portions->createEnumeration();
        while (rs->hasMoreElements()) {
            const Reference<XInterface> run(rs->nextElement(), UNO_QUERY);
            const OUString kind = propertyAs<OUString>(run, "TextPortionType").value_or("Text");
            ExcelPageStyle::Piece piece;
            if (kind == "TextField") {
                piece.field = true;
                const Reference<css::lang::XServiceInfo> field(
                    propertyAs<Reference<css::text::XTextField>>(run, "TextField").value_or(nullptr), UNO_QUERY);
                if (field.is()) {
                    const Sequence<OUString> services = field->getSupportedServiceNames();
                    piece.services.assign(services.begin(), services.end());
                }
            } else {
                const Reference<css::text::XTextRange> range(run, UNO_QUERY);
                if (!range.is())
                    continue;
                piece.text = range->getString();
            }
            line.pieces.push_back(piece);
        }
        t.lines.push_back(line);
    }
    return t;
}

ExcelPageStyle::Regions regionsOf(const Any &content)
{
    ExcelPageStyle::Regions r;
    Reference<css::sheet::XHeaderFooterContent> regions;
    if (!(content >>= regions) || !regions.is())
        return r;
    r.content = true;
    r.left = headerText(regions->getLeftText());
    r.center = headerText(regions->getCenterText());
    r.right = headerText(regions->getRightText());
    return r;
}

} // namespace

ExcelPageStyle::Answer ExcelPageStyle::run(const Arguments &a)
{
    Answer out;
    const std::optional<OUString> styleName = propertyAs<OUString>(a.sheet, "PageStyle");
    const Reference<css::style::XStyleFamiliesSupplier> families(a.document, UNO_QUERY_THROW);
    const Reference<css::container::XNameAccess> pageStyles(families->getStyleFamilies()->getByName("PageStyles"),
                                                            UNO_QUERY_THROW);
    Reference<XInterface> style;
    if (styleName && pageStyles->hasByName(*styleName))
        style.set(pageStyles->getByName(*styleName), UNO_QUERY);
    out.values = excelPropertyValues(style, a.names);
    out.header = regionsOf(valueOf(a.names, out.values, "RightPageHeaderContent"));
    out.footer = regionsOf(valueOf(a.names, out.values, "RightPageFooterContent"));
    return out;
}

ExcelLine::Answer ExcelLine::run(const Arguments &a)
{
    Answer out;
    const Reference<css::table::XColumnRowRange> lines(a.sheet, UNO_QUERY_THROW);
    const Reference<css::container::XIndexAccess> ranges(
        a.row ? Reference<XInterface>(lines->getRows()) : Reference<XInterface>(lines->getColumns()), UNO_QUERY);
    const sal_Int32 count = ranges.is() ? ranges->getCount() : 0;
    if (a.lastWidth && count > 0)
        out.lastWidth =
            propertyOf(Reference<XInterface>(ranges->getByIndex(count - 1), UNO_QUERY), "Width").value_or(Any());
    if (a.number < 1 || a.number > count)
        return out;
    const Reference<XInterface> line(ranges->getByIndex(a.number - 1), UNO_QUERY);
    if (!Reference<css::beans::XPropertySet>(line, UNO_QUERY).is())
        return out;
    out.exists = true;
    out.values = excelPropertyValues(line, a.names);
    return out;
}

ExcelDigitWidth::Answer ExcelDigitWidth::run(const Arguments &a)
{
    Answer out;
    const Reference<css::style::XStyleFamiliesSupplier> families(a.document, UNO_QUERY);
    if (!families.is())
        return out;
    const Reference<css::container::XNameAccess> cellStyles(families->getStyleFamilies()->getByName("CellStyles"),
                                                            UNO_QUERY);
    if (!cellStyles.is() || !cellStyles->hasByName("Default"))
        return out;
    const Reference<XInterface> standard(cellStyles->getByName("Default"), UNO_QUERY);
    const std::optional<OUString> name = propertyAs<OUString>(standard, "CharFontName");
    const std::optional<double> size = propertyAs<double>(standard, "CharHeight");
    const Reference<css::awt::XDevice> device(
        propertyAs<Reference<css::awt::XDevice>>(a.document, "ReferenceDevice").value_or(nullptr));
    if (!name || !size || !device.is())
        return out;
    css::awt::FontDescriptor descriptor;
    descriptor.Name = *name;
    descriptor.Height = sal_Int16(std::lround(*size * 20));
    const Reference<css::awt::XFont> font = device->getFont(descriptor);
    if (!font.is())
        return out;
    sal_Int16 widest = 0;
    for (sal_Unicode digit = u'0'; digit <= u'9'; ++digit)
        widest = std::max(widest, font->getCharWidth(digit));
    if (widest <= 0)
        return out;
    out.measured = true;
    out.fontName = *name;
    out.fontSize = *size;
    out.widest = widest;
    return out;
}

std::span<const Primitive> excelPrimitives()
{
    static constexpr Primitive Primitives[] = {
        primitiveRow<ExcelBook>(),      primitiveRow<ExcelChartCount>(),  primitiveRow<ExcelCell>(),
        primitiveRow<ExcelMergeArea>(), primitiveRow<ExcelSheetValues>(), primitiveRow<ExcelChartParts>(),
        primitiveRow<ExcelPageStyle>(), primitiveRow<ExcelLine>(),        primitiveRow<ExcelDigitWidth>(),
    };
    return Primitives;
}

} // namespace platform::office::inoffice
