#pragma once

// Inside the bridge only: the Word reader's model of a loaded document and
// the reads its files share. UnoWordStory.cpp builds the stories Word
// counts in, UnoWordFormat.cpp reads a range's formatting, UnoWordPage.cpp
// the page style with its header and footer, UnoWordTables.cpp tables and
// cells, UnoWordShapes.cpp shapes; UnoWordDocument.cpp answers as Word.

#include "platform/office/WordDocument.h"
#include "platform/office/WordMapping.h"
#include "platform/office/uno/UnoDocument.h"
#include "platform/office/uno/UnoValues.h"

#include <QString>

#include <map>
#include <optional>
#include <set>
#include <span>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <com/sun/star/drawing/XShape.hpp>
#include <com/sun/star/text/TableColumnSeparator.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextContent.hpp>
#include <com/sun/star/text/XTextRange.hpp>
#include <com/sun/star/text/XTextTable.hpp>

namespace platform::office::unoword {

using css::uno::Any;
using css::uno::Sequence;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;
namespace map = mapping;

// A property's value as the type asked for; nothing when it is void or of
// another type. Integers also read enums and flags.
template <typename T> std::optional<T> anyAs(const Any &value)
{
    if constexpr (std::is_same_v<T, qint32>)
        return asInt(value);
    else if constexpr (std::is_same_v<T, bool>)
        return asBool(value);
    else if constexpr (std::is_same_v<T, QString>)
        return asString(value);
    else if constexpr (std::is_same_v<T, Any>)
        return value.hasValue() ? std::optional<Any>(value) : std::nullopt;
    else {
        T v{};
        if (value >>= v)
            return v;
        return std::nullopt;
    }
}

// One property the reader asks the office for, beside where its value goes
// in the reading `R` made of it. `text` is a text value's whole string
// where the office sends one with it, else empty.
template <typename R> struct PropertyRow
{
    const char *name;
    void (*read)(const Any &value, const rtl::OUString &text, R &into);
};

template <typename M> struct OptionalMember;
template <typename R, typename T> struct OptionalMember<std::optional<T> R::*>
{
    using Record = R;
    using Value = T;
};

// The row of property `name`, its value read into `Member` (a
// std::optional) as the member's type.
template <auto Member>
constexpr PropertyRow<typename OptionalMember<decltype(Member)>::Record> propertyRow(const char *name)
{
    using M = OptionalMember<decltype(Member)>;
    return {name, [](const Any &value, const rtl::OUString &, typename M::Record &into) {
                into.*Member = anyAs<typename M::Value>(value);
            }};
}

// The rows' names, in their order, as the office takes them.
template <typename R> std::vector<rtl::OUString> rowNames(std::span<const PropertyRow<R>> rows)
{
    std::vector<rtl::OUString> names;
    for (const PropertyRow<R> &row : rows)
        names.push_back(ou(row.name));
    return names;
}

// `values`, over the rows' names, each read by its row; `texts` over them
// too where there are any.
template <typename R>
R readRows(std::span<const PropertyRow<R>> rows, const std::vector<Any> &values,
           const std::vector<rtl::OUString> &texts = {})
{
    R into;
    for (size_t i = 0; i < rows.size() && i < values.size(); ++i)
        rows[i].read(values[i], i < texts.size() ? texts[i] : rtl::OUString(), into);
    return into;
}

// One paragraph of a story, or a table row's end mark (no paragraph).
struct Entry
{
    int start = 0;
    int lead = 0;                               // Word's page-break character before the office's text
    int length = 0;                             // the office's text, without the mark
    int markLength = 1;                         // CR, or CR + chr(7) at a cell's or row's end
    Reference<css::text::XTextRange> paragraph; // fetched when first needed
    Reference<css::text::XTextContent> content; // the body's paragraph as listed, until `paragraph` is fetched
    int bodyIndex = -1;                         // a body paragraph's place among the body's elements
    int textId = -1;                            // the office text (body, one cell) it lies in
    bool unoBreakAfter = false;                 // the office has a paragraph break after it in the same text
    bool onlyParagraph = false;                 // its text holds nothing else

    int textStart() const { return start + lead; }
    int textEnd() const { return start + lead + length; }
    int end() const { return textEnd() + markLength; }
};

struct Story
{
    bool built = false;
    QString text;
    std::vector<Entry> entries;
};

struct CellInfo
{
    int row = 0;
    int column = 0;
    int rowPosition = 0; // 0-based office row
    int boxPosition = 0; // 0-based place in that row, covered cells counted
    int textId = -1;     // the cell's office text
    int start = 0;
    int end = 0;
};

// What a row tells of its cells, read once.
struct RowInfo
{
    std::optional<Sequence<css::text::TableColumnSeparator>> separators;
    std::optional<qint32> sizeType;
    std::optional<qint32> height;
};

// The properties of a table the reader asks for.
struct TableProperties
{
    std::optional<qint32> width;
    std::optional<qint32> relativeSum; // of its columns
    std::optional<qint32> horiOrient;
    std::optional<bool> isWidthRelative;
    std::optional<qint32> relativeWidth;
};

struct TableInfo
{
    Reference<css::text::XTextTable> table;
    std::vector<CellInfo> cells;
    int rowCount = 0;
    int columnCount = 0;
    std::optional<TableProperties> properties; // once read
    std::map<int, RowInfo> rows;               // by office row
};

struct ShapeInfo
{
    int id = 0;
    Reference<css::drawing::XShape> shape;
    // Its place in the drawing order; a frame the layout has not drawn yet
    // comes last.
    qint32 zOrder = 0;
    int textPosition = -1; // an inline shape's place in the main story, once known
};

// Document.InlineShapes in text order and Document.Shapes: the objects of
// the body, not those of headers, footers or text frames.
struct ShapeLists
{
    bool built = false;
    std::vector<ShapeInfo> inlineShapes;
    std::vector<ShapeInfo> floating;
};

// The character and the paragraph formatting of a range, read together:
// a check of one rarely comes without one of the other on the same range,
// and the round trips are the cursor's, not the properties'.
struct RangeReading
{
    WordFont font;
    WordParagraphFormat format;
};

// The properties of the page style in force that the reader asks for.
struct PageStyleValues
{
    std::optional<qint32> bottomMargin;
    std::optional<qint32> footerHeight;
    std::optional<bool> footerIsOn;
    std::optional<Reference<css::text::XText>> footerText;
    QString footerString; // the footer's whole text
    std::optional<qint32> headerHeight;
    std::optional<bool> headerIsOn;
    std::optional<Reference<css::text::XText>> headerText;
    QString headerString;
    std::optional<qint32> height;
    std::optional<bool> isLandscape;
    std::optional<qint32> leftMargin;
    std::optional<qint32> rightMargin;
    std::optional<Any> textColumns;
    std::optional<qint32> topMargin;
    std::optional<qint32> width;
};

struct DocModel : UnoDocumentModel
{
    int nextTextId = 0;
    Story main;
    // The body's text id, and the main story's entry of each of the body's
    // elements (-1: a table) with whether the office has sent it: a body
    // paragraph comes from the office only when it is read.
    int bodyTextId = -1;
    std::vector<int> bodyEntries;
    std::vector<bool> bodyFetched;
    // The body is listed from its start as far as readings need it (the
    // main story's `built` once it is all): how many tables the document
    // holds (-1: not known) and how many of them were met in the cells
    // listed.
    int documentTables = -1;
    int tablesInCells = 0;
    // Every office text a story was made of, by text id, and those of the
    // main story (the body, every cell).
    std::map<int, Reference<css::text::XText>> texts;
    std::set<int> mainTexts;
    // Cells whose text came with their table's and that are fetched only
    // when their formatting is read: their table and name, by text id.
    std::map<int, std::pair<Reference<css::text::XTextTable>, rtl::OUString>> unfetchedCells;
    std::vector<TableInfo> tables;
    Story header;
    Story footer;
    std::map<int, Story> shapeStories;
    ShapeLists shapes;
    int nextShapeId = 1;

    // What was read once. Nothing changes the document but the floating of
    // an inline shape, which only a shape's own reading sees.
    using RangeKey = std::tuple<int, int, int, int>;
    std::map<RangeKey, RangeReading> ranges;
    std::optional<PageStyleValues> pageStyle;
    std::optional<WordPageSetup> pageSetup;
    std::map<int, WordTable> tableReadings;
    struct CellReading
    {
        WordCell cell;
        WordCellParts read; // the members read so far
    };
    std::map<std::tuple<int, int, int>, CellReading> cellReadings;
    std::map<int, WordShape> shapeReadings; // by shape id
};

inline DocModel::RangeKey rangeKey(const WordRange &r)
{
    return {int(r.story), r.storyId, r.start, r.end};
}

// ---- stories (UnoWordStory.cpp) ---------------------------------------------

// The office text of a text id, a cell's fetched when first needed.
const Reference<css::text::XText> &textOf(DocModel &m, int textId);
// The identity the bridge knows a remote object by.
rtl::OUString identityOf(const Reference<css::uno::XInterface> &object);
// The body's paragraphs among its elements [first, end) not sent yet.
void fetchBodyParagraphs(DocModel &m, size_t first, size_t end);
// The body paragraph of entry k as listed; null for any other entry.
const Reference<css::text::XTextContent> &bodyContentOf(DocModel &m, Story &story, size_t k);
// A text (a cell, a header, a shape's) appended to `story`; its text id.
int appendWholeText(DocModel &m, Story &story, const Reference<css::text::XText> &text, bool emptyHasParagraph = true,
                    const std::optional<QString> &known = std::nullopt);
// The office's paragraph of entry k.
Reference<css::text::XTextRange> paragraphOf(DocModel &m, Story &story, size_t k);
// The main story listed whole; its first `count` entries (all it has when
// fewer); every table of the body.
void ensureMain(DocModel &m);
void ensureMainEntries(DocModel &m, size_t count);
void ensureMainTables(DocModel &m);
Story *storyOf(DocModel &m, const WordRange &r);
bool validSpan(const Story &story, const WordRange &r);
// Index of the entry whose text or mark holds `position`.
int entryAt(const Story &story, int position);
// The office object a primitive reads a main-story text through.
std::pair<Reference<css::uno::XInterface>, rtl::OUString> textSource(DocModel &m, int textId);
// The properties `names` of an office object (see ObjectValues in the
// primitives), void where it lacks one.
std::vector<Any> objectValues(DocModel &m, const Reference<css::uno::XInterface> &source, const rtl::OUString &cell,
                              sal_Int32 row, const std::vector<rtl::OUString> &names);

// ---- formatting (UnoWordFormat.cpp) -----------------------------------------

WordFont absentFont(const QString &note);
WordParagraphFormat absentParagraphFormat(const QString &note);
RangeReading readRange(DocModel &m, const WordRange &r);
// The readings of `ranges` not yet in m.ranges put there, in one request.
void readRanges(DocModel &m, const std::vector<WordRange> &ranges);

// ---- the page (UnoWordPage.cpp) ---------------------------------------------

// The properties of the page style in force, read once together.
const PageStyleValues &pageStyleValues(DocModel &m);
void ensureHeaderFooter(DocModel &m);
WordTextColumns readTextColumns(DocModel &m, const WordRange &r);
WordPageSetup readPageSetup(DocModel &m);

// ---- tables (UnoWordTables.cpp) ---------------------------------------------

// The members of `parts` read into `cell`, the others left as they are.
void readCell(DocModel &m, TableInfo &t, const CellInfo &c, WordCellParts parts, WordCell &cell);
WordTable readTable(DocModel &m, TableInfo &t);

// ---- shapes (UnoWordShapes.cpp) ---------------------------------------------

// Document.InlineShapes and Document.Shapes, built once.
ShapeLists &listShapes(DocModel &m);
WordShape readShape(DocModel &m, const ShapeInfo &info);

} // namespace platform::office::unoword
