#pragma once

// The Word reads that take the office many requests from our process, each
// a `Call` struct (PrimitiveProtocol.h) listed in wordPrimitives().
//
// They answer the office's own values (properties as Anys, texts, states);
// what Word would say of them is worked out in our process, the same
// whichever place ran the read.
//
// Plain UNO only (no Qt): the component lives in the office's process.

#include "platform/office/inoffice/PrimitiveProtocol.h"

#include <com/sun/star/awt/Size.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/drawing/XShape.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextContent.hpp>
#include <com/sun/star/text/XTextRange.hpp>
#include <com/sun/star/text/XTextTable.hpp>
#include <com/sun/star/uno/XInterface.hpp>

namespace platform::office::inoffice {

// The properties `names` of a range of text and their states. The text is
// `source`, or its cell named `cell` when that is not empty. The range
// begins at the paragraph `start` of the text, or at the text itself when
// `whole`; when `move` it is the `steps` characters that begin `offset`
// characters in.
struct RangeValues
{
    static constexpr const char *name = "rangeValues";
    struct Arguments
    {
        Reference<XInterface> source;
        OUString cell;
        Reference<XInterface> start;
        bool whole = false;
        sal_Int32 offset = 0;
        sal_Int32 steps = 0;
        bool move = false;
        std::vector<OUString> names;
        auto fields() { return std::tie(source, cell, start, whole, offset, steps, move, names); }
    };
    struct Answer
    {
        // Over names: -1 for a property the range does not have, else its
        // PropertyState.
        std::vector<sal_Int32> states;
        // Over names: void where the state is -1 or mixed, or the property
        // could not be read.
        std::vector<Any> values;
        auto fields() { return std::tie(states, values); }
    };
    static Answer run(const Arguments &arguments);
};

// The formatting of several ranges, each as RangeValues reads it, in one
// request: a question's points name their paragraphs before they read them.
// A range the office fails to read is left unread, for its own request to
// fail as it would.
struct RangesValues
{
    static constexpr const char *name = "rangesValues";
    struct Arguments
    {
        std::vector<RangeValues::Arguments> ranges;
        auto fields() { return std::tie(ranges); }
    };
    struct Answer
    {
        std::vector<bool> read;                   // over ranges
        std::vector<RangeValues::Answer> answers; // empty where not read
        auto fields() { return std::tie(read, answers); }
    };
    static Answer run(const Arguments &arguments);
};

// The body of a text document, its elements `first` to `first + count`
// (fewer at its end): for each in order whether it is a paragraph, the
// table it is, the paragraph's text and whether it begins with a page break
// of its own. The paragraphs themselves stay there: sending one costs more
// than its text, and a long body's are rarely all read (BodyParagraphs
// gives them). A reader lists the body as far as it reads, so the answer
// says whether the body ends there and, when it does not, how many tables
// the document holds (in the body, its cells, frames, headers and footers;
// -1 when the office cannot tell): once the reader has met them all, every
// main-story text but the body's rest is known.
struct BodyText
{
    static constexpr const char *name = "bodyText";
    struct Arguments
    {
        Reference<XInterface> document;
        sal_Int32 first = 0;
        sal_Int32 count = 0;
        auto fields() { return std::tie(document, first, count); }
    };
    struct Answer
    {
        Reference<css::text::XText> body;
        // Over the elements asked for.
        std::vector<bool> isParagraph;
        std::vector<Reference<css::text::XTextTable>> tables; // null for a paragraph
        std::vector<OUString> texts;                          // empty for a table
        std::vector<bool> breaks;
        bool complete = false;         // the body ends with the last of them
        sal_Int32 documentTables = -1; // when not complete
        auto fields() { return std::tie(body, isParagraph, tables, texts, breaks, complete, documentTables); }
    };
    static Answer run(const Arguments &arguments);
};

// The body's elements `first` to `first + count` (fewer at its end) as
// BodyText counts them.
struct BodyParagraphs
{
    static constexpr const char *name = "bodyParagraphs";
    struct Arguments
    {
        Reference<XInterface> document;
        sal_Int32 first = 0;
        sal_Int32 count = 0;
        auto fields() { return std::tie(document, first, count); }
    };
    struct Answer
    {
        std::vector<Reference<css::text::XTextContent>> paragraphs; // null for a table
        auto fields() { return std::tie(paragraphs); }
    };
    static Answer run(const Arguments &arguments);
};

// What a table tells of its cells.
struct TableCells
{
    static constexpr const char *name = "tableCells";
    struct Arguments
    {
        Reference<XInterface> table;
        auto fields() { return std::tie(table); }
    };
    struct Answer
    {
        std::vector<OUString> names; // of the cells it has
        sal_Int32 rows = 0;
        // Its cells' texts by row and column, where the office can give
        // them all at once.
        bool hasTexts = false;
        css::uno::Sequence<css::uno::Sequence<Any>> texts;
        std::vector<OUString> nesting; // the cells that hold a table
        auto fields() { return std::tie(names, rows, hasTexts, texts, nesting); }
    };
    static Answer run(const Arguments &arguments);
};

// Every object of a text document that can be a shape, the document laid
// out first: the draw page's drawing shapes (in their order there), then
// text frames, pictures and embedded objects from the document's own
// collections, which hold them whether or not the layout has made their
// drawing objects yet. A frame the collections leave out is a drawing
// shape's text box, not a shape of its own.
struct DrawingShapes
{
    static constexpr const char *name = "drawingShapes";
    struct Arguments
    {
        Reference<XInterface> document;
        auto fields() { return std::tie(document); }
    };
    struct Shape
    {
        Reference<css::drawing::XShape> shape;
        sal_Int32 pageOrder = -1;                // -1: not on the draw page
        Any anchorType;                          // void: none
        Reference<css::text::XTextRange> anchor; // null: none, or on the page
        Reference<css::text::XText> anchorText;
        Any zOrder; // void: none
        auto fields() { return std::tie(shape, pageOrder, anchorType, anchor, anchorText, zOrder); }
    };
    struct Answer
    {
        std::vector<Shape> shapes;
        auto fields() { return std::tie(shapes); }
    };
    static Answer run(const Arguments &arguments);
};

// The page style in force at `paragraph` (null: the default one) and its
// properties `names`.
struct PageStyle
{
    static constexpr const char *name = "pageStyle";
    struct Arguments
    {
        Reference<XInterface> document;
        Reference<XInterface> paragraph;
        std::vector<OUString> names;
        auto fields() { return std::tie(document, paragraph, names); }
    };
    struct Answer
    {
        Reference<css::beans::XPropertySet> style;
        std::vector<Any> values; // over names; void where the style lacks one
        // Over names: a text value's (a header's, a footer's) whole string,
        // empty for any other.
        std::vector<OUString> strings;
        auto fields() { return std::tie(style, values, strings); }
    };
    static Answer run(const Arguments &arguments);
};

// A shape's properties `names`, its size and its text.
struct ShapeValues
{
    static constexpr const char *name = "shapeValues";
    struct Arguments
    {
        Reference<XInterface> shape;
        std::vector<OUString> names;
        auto fields() { return std::tie(shape, names); }
    };
    struct Answer
    {
        std::vector<Any> values; // over names; void where it lacks one
        css::awt::Size size;
        Reference<css::text::XText> text; // null for a shape without text
        OUString string;                  // the text's whole string
        auto fields() { return std::tie(values, size, text, string); }
    };
    static Answer run(const Arguments &arguments);
};

// The properties `names` of an object: `source` itself, or when `cell` is
// not empty that cell of the table `source`, or when `row` is not negative
// that row of it.
struct ObjectValues
{
    static constexpr const char *name = "objectValues";
    struct Arguments
    {
        Reference<XInterface> source;
        OUString cell;
        sal_Int32 row = -1;
        std::vector<OUString> names;
        auto fields() { return std::tie(source, cell, row, names); }
    };
    struct Answer
    {
        std::vector<Any> values; // over names; void where it lacks one
        auto fields() { return std::tie(values); }
    };
    static Answer run(const Arguments &arguments);
};

} // namespace platform::office::inoffice
