#pragma once

// The Excel reads that take the office many requests from our process, each
// a `Call` struct (PrimitiveProtocol.h) listed in excelPrimitives().
//
// They answer the office's own values (properties as Anys, texts, states);
// what Excel would say of them is worked out in our process, the same
// whichever place ran the read.
//
// Plain UNO only (no Qt): the component lives in the office's process.

#include "platform/office/inoffice/PrimitiveProtocol.h"

#include <com/sun/star/table/CellRangeAddress.hpp>
#include <com/sun/star/uno/XInterface.hpp>

namespace platform::office::inoffice {

// The properties `names` of an object, in that order; void where it lacks
// one. Asked in one call where the object takes one, else one by one.
std::vector<Any> excelPropertyValues(const Reference<XInterface> &object, const std::vector<OUString> &names);

// What a workbook tells of itself: its sheets, the load arguments "URL"
// and "FilterName" (void without them) and the program that wrote it.
struct ExcelBook
{
    static constexpr const char *name = "excelBook";
    struct Arguments
    {
        Reference<XInterface> document;
        auto fields() { return std::tie(document); }
    };
    struct Answer
    {
        Any sheets; // the XIndexAccess of its sheets
        sal_Int32 sheetCount = 0;
        Any url;
        Any filterName;
        auto fields() { return std::tie(sheets, sheetCount, url, filterName); }
    };
    static Answer run(const Arguments &arguments);
};

// How many charts a sheet has; `listed` false when it lists none at all.
struct ExcelChartCount
{
    static constexpr const char *name = "excelChartCount";
    struct Arguments
    {
        Reference<XInterface> sheet;
        auto fields() { return std::tie(sheet); }
    };
    struct Answer
    {
        bool listed = false;
        sal_Int32 count = 0;
        auto fields() { return std::tie(listed, count); }
    };
    static Answer run(const Arguments &arguments);
};

// One cell with everything a check may ask of it: its properties, what it
// holds, its number format and, for a text, the font over the whole text.
struct ExcelCell
{
    static constexpr const char *name = "excelCell";
    struct Arguments
    {
        Reference<XInterface> sheet;
        sal_Int32 column = 0; // from 0
        sal_Int32 row = 0;
        std::vector<OUString> cellNames;     // the cell's properties to read
        std::vector<OUString> fontNames;     // those of a cursor over its text
        Reference<XInterface> document;      // for its number formats
        std::vector<sal_Int32> knownFormats; // format keys the caller has read already
        auto fields() { return std::tie(sheet, column, row, cellNames, fontNames, document, knownFormats); }
    };
    struct Format
    {
        bool read = false; // false: none, or one of knownFormats
        Any type;          // "Type", "FormatString", "Locale", void when missing
        Any code;
        Any locale;
        OUString englishCode; // the code in the office's English spelling; empty without one
        auto fields() { return std::tie(read, type, code, locale, englishCode); }
    };
    struct Answer
    {
        bool exists = false;         // false: beyond the office's columns
        std::vector<Any> properties; // over cellNames
        sal_Int32 type = 0;          // CellContentType: the property, else the cell's own
        double number = 0;           // of a cell that is no text
        OUString text;               // what a text or an error shows
        Format format;
        bool textCursor = false; // for a text: whether a cursor over it could be made
        OUString cursorText;
        std::vector<Any> fontValues;       // over fontNames
        std::vector<sal_Int32> fontStates; // over fontNames; -1 without states
        auto fields()
        {
            return std::tie(exists, properties, type, number, text, format, textCursor, cursorText, fontValues,
                            fontStates);
        }
    };
    static Answer run(const Arguments &arguments);
};

// The merged area a cell lies in.
struct ExcelMergeArea
{
    static constexpr const char *name = "excelMergeArea";
    struct Arguments
    {
        Reference<XInterface> sheet;
        sal_Int32 column = 0; // from 0
        sal_Int32 row = 0;
        auto fields() { return std::tie(sheet, column, row); }
    };
    struct Answer
    {
        bool exists = false;
        css::table::CellRangeAddress area;
        auto fields() { return std::tie(exists, area); }
    };
    static Answer run(const Arguments &arguments);
};

// The values of a sheet's block from A1 and where it holds dates or times.
struct ExcelSheetValues
{
    static constexpr const char *name = "excelSheetValues";
    struct Arguments
    {
        Reference<XInterface> sheet;
        sal_Int32 lastColumn = 0; // from 0
        sal_Int32 lastRow = 0;
        auto fields() { return std::tie(sheet, lastColumn, lastRow); }
    };
    struct Answer
    {
        bool ok = false;
        css::uno::Sequence<css::uno::Sequence<Any>> data;
        std::vector<css::table::CellRangeAddress> dates;
        auto fields() { return std::tie(ok, data, dates); }
    };
    static Answer run(const Arguments &arguments);
};

// One chart of a sheet, every part of it.
struct ExcelChartParts
{
    static constexpr const char *name = "excelChartParts";
    struct Arguments
    {
        Reference<XInterface> sheet;
        sal_Int32 index = 0;             // from 0
        bool reversedAreaSeries = false; // the import lists an area chart's series in reverse
        auto fields() { return std::tie(sheet, index, reversedAreaSeries); }
    };
    struct Title
    {
        bool has = false;
        OUString text;
        auto fields() { return std::tie(has, text); }
    };
    // One labelled sequence of the series.
    struct Labelled
    {
        bool hasValues = false;
        bool matched = false; // the one values are read from: the only one, or the y values
        OUString valuesRange;
        OUString valuesFirstText; // of a matched one
        std::vector<Any> valuesData;
        bool hasLabel = false;
        OUString labelRange;
        bool labelData = false; // the label's data was read and is not empty
        Any labelFirst;         // its first datum
        auto fields()
        {
            return std::tie(hasValues, matched, valuesRange, valuesFirstText, valuesData, hasLabel, labelRange,
                            labelData, labelFirst);
        }
    };
    struct Series
    {
        bool present = false;
        std::vector<Any> kindValues; // over the kind's names: StackingDirection, Symbol, LineStyle, Offset
        std::vector<Labelled> sequences;
        Any label; // the first point's, or the series' own
        Any labelSeparator;
        bool pointMissing = false; // the series has no first point to ask
        auto fields() { return std::tie(present, kindValues, sequences, label, labelSeparator, pointMissing); }
    };
    struct Answer
    {
        bool charts = false; // whether the sheet lists charts
        sal_Int32 count = 0;
        bool document = false; // whether the chart reads as a chart document
        bool system = false;   // a coordinate system
        bool type = false;     // and a chart type in it
        OUString service;      // the chart type's
        sal_Int32 dimension = 0;
        bool swapXAndY = false;
        bool useRings = false;
        sal_Int32 curveStyle = 0;
        // The series Excel counts first; its stacking direction decides
        // whether the last is taken instead.
        Series first;
        Series last;
        bool lastListed = false; // whether `last` was read
        Any firstStacking;
        bool hasCategoryAxis = false;
        Title categoryTitle;
        bool hasCategories = false;
        OUString categoriesRange;
        OUString categoriesFirstText;
        bool hasValueAxis = false;
        Title valueTitle;
        sal_Int32 valueAxisType = 0;
        Title title;
        bool legend = false;
        std::vector<Any> legendValues; // Show, AnchorPosition
        auto fields()
        {
            return std::tie(charts, count, document, system, type, service, dimension, swapXAndY, useRings, curveStyle,
                            first, last, lastListed, firstStacking, hasCategoryAxis, categoryTitle, hasCategories,
                            categoriesRange, categoriesFirstText, hasValueAxis, valueTitle, valueAxisType, title,
                            legend, legendValues);
        }
    };
    static Answer run(const Arguments &arguments);
};

// A sheet's page style with its headers and footers.
struct ExcelPageStyle
{
    static constexpr const char *name = "excelPageStyle";
    struct Arguments
    {
        Reference<XInterface> document;
        Reference<XInterface> sheet;
        std::vector<OUString> names; // the style's properties to read
        auto fields() { return std::tie(document, sheet, names); }
    };
    // A piece of a header line: a text, or a field with its services.
    struct Piece
    {
        bool field = false;
        OUString text;
        std::vector<OUString> services;
        auto fields() { return std::tie(field, text, services); }
    };
    struct Paragraph
    {
        std::vector<Piece> pieces;
        auto fields() { return std::tie(pieces); }
    };
    struct Text
    {
        bool present = false;
        bool paragraphs = false; // false: only `whole` could be read
        OUString whole;
        std::vector<Paragraph> lines;
        auto fields() { return std::tie(present, paragraphs, whole, lines); }
    };
    struct Regions
    {
        bool content = false;
        Text left;
        Text center;
        Text right;
        auto fields() { return std::tie(content, left, center, right); }
    };
    struct Answer
    {
        std::vector<Any> values; // over names; void without a style
        Regions header;
        Regions footer;
        auto fields() { return std::tie(values, header, footer); }
    };
    static Answer run(const Arguments &arguments);
};

// A row or a column of a sheet: its properties, and for a column the width
// of the sheet's last one, which no workbook Excel writes reaches.
struct ExcelLine
{
    static constexpr const char *name = "excelLine";
    struct Arguments
    {
        Reference<XInterface> sheet;
        bool row = false;
        sal_Int32 number = 0; // from 1
        std::vector<OUString> names;
        bool lastWidth = false; // whether to read the last column's width
        auto fields() { return std::tie(sheet, row, number, names, lastWidth); }
    };
    struct Answer
    {
        bool exists = false;
        std::vector<Any> values; // over names
        Any lastWidth;           // void when not asked or not there
        auto fields() { return std::tie(exists, values, lastWidth); }
    };
    static Answer run(const Arguments &arguments);
};

// The standard font's widest digit, measured on the document's reference
// device in twips as the office measures its own imports.
struct ExcelDigitWidth
{
    static constexpr const char *name = "excelDigitWidth";
    struct Arguments
    {
        Reference<XInterface> document;
        auto fields() { return std::tie(document); }
    };
    struct Answer
    {
        bool measured = false;
        OUString fontName;
        double fontSize = 0; // points
        sal_Int16 widest = 0;
        auto fields() { return std::tie(measured, fontName, fontSize, widest); }
    };
    static Answer run(const Arguments &arguments);
};

} // namespace platform::office::inoffice
