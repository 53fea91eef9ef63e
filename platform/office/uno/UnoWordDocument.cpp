#include "platform/office/uno/UnoWordDocument.h"

#include "platform/office/WordMapping.h"
#include "platform/office/inoffice/WordPrimitives.h"
#include "platform/office/uno/OfficeFetchCounters.h"
#include "platform/office/uno/OfficePrimitives.h"
#include "platform/office/uno/UnoDocument.h"
#include "platform/office/uno/UnoValues.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <tuple>
#include <type_traits>
#include <vector>

#include <com/sun/star/awt/FontSlant.hpp>
#include <com/sun/star/awt/FontWeight.hpp>
#include <com/sun/star/awt/Size.hpp>
#include <com/sun/star/beans/PropertyState.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/UnknownPropertyException.hpp>
#include <com/sun/star/beans/XMultiPropertySet.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/beans/XPropertySetInfo.hpp>
#include <com/sun/star/beans/XPropertyState.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/drawing/FillStyle.hpp>
#include <com/sun/star/drawing/LineDash.hpp>
#include <com/sun/star/drawing/XDrawPageSupplier.hpp>
#include <com/sun/star/drawing/XShape.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/sheet/XCellRangeData.hpp>
#include <com/sun/star/style/BreakType.hpp>
#include <com/sun/star/style/LineSpacing.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>
#include <com/sun/star/table/BorderLine2.hpp>
#include <com/sun/star/table/XCell.hpp>
#include <com/sun/star/table/XTableRows.hpp>
#include <com/sun/star/text/SizeType.hpp>
#include <com/sun/star/text/TableColumnSeparator.hpp>
#include <com/sun/star/text/TextColumn.hpp>
#include <com/sun/star/text/TextContentAnchorType.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextColumns.hpp>
#include <com/sun/star/text/XTextContent.hpp>
#include <com/sun/star/text/XTextCursor.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/text/XTextEmbeddedObjectsSupplier.hpp>
#include <com/sun/star/text/XTextFramesSupplier.hpp>
#include <com/sun/star/text/XTextGraphicObjectsSupplier.hpp>
#include <com/sun/star/text/XTextRange.hpp>
#include <com/sun/star/text/XTextRangeCompare.hpp>
#include <com/sun/star/text/XTextTable.hpp>
#include <com/sun/star/text/XTextTablesSupplier.hpp>
#include <com/sun/star/util/CloseVetoException.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <uno/environment.h>
#include <uno/lbnames.h>

namespace platform::office {

namespace {

using css::uno::Any;
using css::uno::Sequence;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;
namespace map = mapping;

const QString CrossingNote = QStringLiteral("the range crosses into another text");
const QString NoTextNote = QStringLiteral("the range has no text to format");

// ---- the text model ------------------------------------------------------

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

struct TableInfo
{
    Reference<css::text::XTextTable> table;
    std::vector<CellInfo> cells;
    int rowCount = 0;
    int columnCount = 0;
    std::map<QString, Any> properties; // the table's own, once read
    std::map<int, RowInfo> rows;       // by office row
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
    std::optional<std::map<QString, Any>> pageStyleValues;
    QHash<QString, QString> pageTextStrings; // the header's and footer's text, by property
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

DocModel::RangeKey keyOf(const WordRange &r)
{
    return {int(r.story), r.storyId, r.start, r.end};
}

// A reading kept from before is the document's only while its office is
// still there: a gone office fails it as it fails every read. Looking at
// the office's process costs far less than a request to it.
void confirmAlive(const DocModel &m)
{
    if (m.process == nullptr || !m.process->hasLiveOffice())
        throw css::lang::DisposedException(ou("the office is gone"), {});
}

// The reading kept in `cache` under `key`, made by `read` the first time.
template <typename Map, typename Key, typename Read> auto remembered(DocModel &m, Map &cache, const Key &key, Read read)
{
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.emplace(key, read()).first;
    else
        confirmAlive(m);
    return it->second;
}

// Property names as the office takes them.
std::vector<rtl::OUString> unoNames(std::span<const char *const> names)
{
    std::vector<rtl::OUString> asked;
    for (const char *name : names)
        asked.push_back(ou(name));
    return asked;
}

// The values a primitive read for `names`, those the object has.
std::map<QString, Any> presentValues(std::span<const char *const> names, const std::vector<Any> &values)
{
    std::map<QString, Any> read;
    for (size_t i = 0; i < names.size() && i < values.size(); ++i) {
        if (values[i].hasValue())
            read[QLatin1String(names[i])] = values[i];
    }
    return read;
}

template <typename T> std::optional<T> valueAs(const std::map<QString, Any> &values, const char *name)
{
    const auto it = values.find(QLatin1String(name));
    if (it == values.end())
        return std::nullopt;
    if constexpr (std::is_same_v<T, qint32>)
        return asInt(it->second);
    else if constexpr (std::is_same_v<T, bool>)
        return asBool(it->second);
    else if constexpr (std::is_same_v<T, QString>)
        return asString(it->second);
    else {
        T v{};
        if (it->second >>= v)
            return v;
        return std::nullopt;
    }
}

void appendTable(DocModel &m, Story &story, const Reference<css::text::XTextTable> &table,
                 std::vector<TableInfo> *tables);

int newText(DocModel &m, Story &story, const Reference<css::text::XText> &text)
{
    const int textId = m.nextTextId++;
    m.texts[textId] = text;
    if (&story == &m.main)
        m.mainTexts.insert(textId);
    return textId;
}

// The office text of a text id, a cell's fetched when first needed.
const Reference<css::text::XText> &textOf(DocModel &m, int textId)
{
    Reference<css::text::XText> &text = m.texts[textId];
    if (!text.is()) {
        const auto cell = m.unfetchedCells.find(textId);
        if (cell != m.unfetchedCells.end()) {
            text.set(cell->second.first->getCellByName(cell->second.second), UNO_QUERY_THROW);
            m.unfetchedCells.erase(cell);
        }
    }
    return text;
}

// The identity the bridge knows a remote object by, asked of our side of
// the bridge only: two references to one object of the office, through
// whatever interfaces, have the same.
rtl::OUString identityOf(const Reference<css::uno::XInterface> &object)
{
    static uno_Environment *const environment = [] {
        uno_Environment *e = nullptr;
        uno_getEnvironment(&e, rtl::OUString(CPPU_CURRENT_LANGUAGE_BINDING_NAME).pData, nullptr);
        return e; // kept for the program's life, as the bridge keeps it
    }();
    rtl_uString *id = nullptr;
    if (environment != nullptr && environment->pExtEnv != nullptr && object.is())
        (*environment->pExtEnv->getObjectIdentifier)(environment->pExtEnv, &id, object.get());
    return id == nullptr ? rtl::OUString() : rtl::OUString(id, SAL_NO_ACQUIRE);
}

// One element of an office text: a paragraph, or a table. A body
// paragraph comes with its text and page break; any other is asked.
struct Element
{
    Reference<css::text::XTextContent> content; // a body paragraph
    Reference<css::text::XTextRange> paragraph;
    Reference<css::text::XTextTable> table;
    std::optional<QString> text;
    bool pageBreakBefore = false;
    int bodyIndex = -1; // a body paragraph: its place among the body's elements
};

// The elements of an office text (not the body) in order.
std::vector<Element> elementsOf(const Reference<css::text::XText> &text)
{
    std::vector<Element> elements;
    const Reference<css::container::XEnumerationAccess> access(text, UNO_QUERY);
    if (!access.is())
        return elements;
    const Reference<css::container::XEnumeration> all = access->createEnumeration();
    for (;;) {
        Any any;
        try {
            any = all->nextElement();
        } catch (const css::container::NoSuchElementException &) {
            break;
        }
        Element element;
        element.paragraph.set(any, UNO_QUERY);
        if (!element.paragraph.is())
            element.table.set(any, UNO_QUERY);
        elements.push_back(element);
    }
    return elements;
}

// The paragraphs of one office text, tables inside it included, from its
// elements.
void appendElements(DocModel &m, Story &story, const Reference<css::text::XText> &text,
                    const std::vector<Element> &elements, std::vector<TableInfo> *tables)
{
    const int textId = newText(m, story, text);
    int lastParagraph = -1;
    for (const Element &element : elements) {
        if (element.table.is()) {
            appendTable(m, story, element.table, tables);
            continue;
        }
        Entry entry;
        entry.paragraph = element.paragraph;
        entry.content = element.content;
        entry.bodyIndex = element.bodyIndex;
        QString t;
        if (element.text) {
            t = *element.text;
        } else {
            if (!entry.paragraph.is())
                entry.paragraph.set(entry.content, UNO_QUERY_THROW);
            t = toQString(entry.paragraph->getString());
        }
        t.replace(QLatin1Char('\n'), QChar(11)); // a line break reads as Word's vertical tab
        entry.start = int(story.text.size());
        if (element.pageBreakBefore) {
            entry.lead = 1;
            story.text += QChar(12);
        }
        entry.length = int(t.size());
        entry.textId = textId;
        entry.unoBreakAfter = true;
        story.text += t;
        story.text += QLatin1Char('\r');
        story.entries.push_back(entry);
        lastParagraph = int(story.entries.size()) - 1;
        if (entry.bodyIndex >= 0)
            m.bodyEntries[size_t(entry.bodyIndex)] = lastParagraph;
    }
    if (lastParagraph >= 0)
        story.entries[size_t(lastParagraph)].unoBreakAfter = false;
}

// The paragraphs of one office text, tables inside it included.
void appendText(DocModel &m, Story &story, const Reference<css::text::XText> &text, std::vector<TableInfo> *tables)
{
    appendElements(m, story, text, elementsOf(text), tables);
}

// The body, every paragraph's text and page break, in one primitive; the
// paragraphs themselves come when they are read (bodyContentOf).
void appendBody(DocModel &m, Story &story, std::vector<TableInfo> &tables)
{
    const inoffice::BodyText::Answer read = callRecord<inoffice::BodyText>(m.primitives, {m.component});
    const std::vector<bool> &isParagraph = read.isParagraph;
    if (!read.body.is() || read.tables.size() != isParagraph.size() || read.texts.size() != isParagraph.size() ||
        read.breaks.size() != isParagraph.size())
        throw css::uno::RuntimeException(ou("the body was not read"));
    m.bodyTextId = m.nextTextId;
    m.bodyEntries.assign(isParagraph.size(), -1);
    m.bodyFetched.assign(isParagraph.size(), false);
    std::vector<Element> elements;
    for (size_t i = 0; i < isParagraph.size(); ++i) {
        Element element;
        if (read.tables[i].is()) {
            element.table = read.tables[i];
            elements.push_back(element);
            continue;
        }
        if (!isParagraph[i])
            continue;
        element.bodyIndex = int(i);
        element.text = toQString(read.texts[i]);
        element.pageBreakBefore = read.breaks[i];
        elements.push_back(element);
    }
    appendElements(m, story, read.body, elements, &tables);
}

// The body's paragraphs among its elements [first, end) that the office
// has not sent yet, in one request.
void fetchBodyParagraphs(DocModel &m, size_t first, size_t end)
{
    end = std::min(end, m.bodyFetched.size());
    while (first < end && m.bodyFetched[first])
        ++first;
    while (end > first && m.bodyFetched[end - 1])
        --end;
    if (first >= end)
        return;
    const std::vector<Reference<css::text::XTextContent>> fetched =
        callRecord<inoffice::BodyParagraphs>(m.primitives, {m.component, sal_Int32(first), sal_Int32(end - first)})
            .paragraphs;
    quint64 paragraphs = 0;
    for (size_t i = 0; i < fetched.size() && first + i < end; ++i) {
        const int at = m.bodyEntries[first + i];
        if (at < 0 || m.bodyFetched[first + i])
            continue;
        Entry &listed = m.main.entries[size_t(at)];
        listed.content = fetched[i];
        if (listed.content.is())
            ++paragraphs;
    }
    countFetchedBodyParagraphs(paragraphs);
    // The document is read-only: what did not come now would not come later.
    std::fill(m.bodyFetched.begin() + std::ptrdiff_t(first), m.bodyFetched.begin() + std::ptrdiff_t(end), true);
}

// The body paragraph of entry k as listed, fetched with its neighbours in
// a block of the body's elements: reads go on from paragraph to paragraph
// and a request costs more than a few paragraphs. Null for any other entry.
const Reference<css::text::XTextContent> &bodyContentOf(DocModel &m, Story &story, size_t k)
{
    constexpr size_t Block = 16;
    Entry &entry = story.entries[k];
    if (&story == &m.main && !entry.content.is() && !entry.paragraph.is() && entry.bodyIndex >= 0 &&
        !m.bodyFetched[size_t(entry.bodyIndex)]) {
        const size_t first = size_t(entry.bodyIndex) / Block * Block;
        fetchBodyParagraphs(m, first, first + Block);
    }
    return entry.content;
}

// A text of one paragraph (by far the most common) whose text is known:
// its entry, the paragraph itself fetched only when its formatting is read.
int appendSimpleText(DocModel &m, Story &story, const Reference<css::text::XText> &text, const QString &whole)
{
    Entry entry;
    entry.start = int(story.text.size());
    entry.length = int(whole.size());
    entry.textId = newText(m, story, text);
    entry.onlyParagraph = true;
    story.text += whole;
    story.text += QLatin1Char('\r');
    story.entries.push_back(entry);
    return entry.textId;
}

// A text (a cell, a header, a shape's) in one request; a line end in it
// means more paragraphs, a line break or a table, and the text is read
// paragraph by paragraph. So is an empty text that may hold no paragraph
// at all (a drawing shape's).
int appendWholeText(DocModel &m, Story &story, const Reference<css::text::XText> &text, bool emptyHasParagraph = true,
                    const std::optional<QString> &known = std::nullopt)
{
    const QString whole = known ? *known : toQString(text->getString());
    if (!whole.contains(QLatin1Char('\n')) && !whole.contains(QLatin1Char('\r')) &&
        (emptyHasParagraph || !whole.isEmpty()))
        return appendSimpleText(m, story, text, whole);
    const int textId = m.nextTextId;
    appendText(m, story, text, nullptr);
    return textId;
}

// The office's paragraph of entry k.
Reference<css::text::XTextRange> paragraphOf(DocModel &m, Story &story, size_t k)
{
    Entry &entry = story.entries[k];
    if (!entry.paragraph.is() && bodyContentOf(m, story, k).is())
        entry.paragraph.set(entry.content, UNO_QUERY);
    if (!entry.paragraph.is() && entry.onlyParagraph) {
        const Reference<css::container::XEnumerationAccess> access(textOf(m, entry.textId), UNO_QUERY_THROW);
        entry.paragraph.set(access->createEnumeration()->nextElement(), UNO_QUERY);
    }
    return entry.paragraph;
}

// A cell's place from its name: the letters number the box in its row
// (A-Z, a-z, then AA...), covered boxes counted, which is Word's column;
// the digits are the row. "B12.1.2" (a split cell) is its box's.
struct CellPlace
{
    int row = 0;
    int column = 0;
};

CellPlace placeOfCellName(const QString &name)
{
    CellPlace place;
    qsizetype i = 0;
    for (; i < name.size(); ++i) {
        const QChar c = name.at(i);
        int digit = 0;
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            digit = c.unicode() - 'A' + 1;
        else if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            digit = c.unicode() - 'a' + 27;
        else
            break;
        place.column = place.column * 52 + digit;
    }
    qsizetype j = i;
    while (j < name.size() && name.at(j).isDigit())
        ++j;
    place.row = name.mid(i, j - i).toInt();
    return place;
}

// The texts of a table whose rows all have the same cells, by row and
// column, from the office's data array of it; nothing for any other table
// or an array of another shape.
std::optional<Sequence<Sequence<Any>>> textsOfPlainTable(const inoffice::TableCells::Answer &read,
                                                         const std::map<int, std::map<int, rtl::OUString>> &rows,
                                                         int rowCount)
{
    if (rows.empty() || int(rows.size()) != rowCount)
        return std::nullopt;
    const size_t columns = rows.begin()->second.size();
    for (const auto &[row, cells] : rows) {
        if (cells.size() != columns || cells.rbegin()->first != int(columns))
            return std::nullopt;
    }
    const Sequence<Sequence<Any>> &texts = read.texts;
    if (!read.hasTexts || texts.getLength() != rowCount)
        return std::nullopt;
    for (const Sequence<Any> &row : texts) {
        if (size_t(row.getLength()) != columns)
            return std::nullopt;
    }
    return texts;
}

// Cells row by row in Word's order; each cell's last paragraph ends with
// CR + chr(7) and every row with one more CR + chr(7). The office names only
// the cells Word has: one merged over from the row above is none.
void appendTable(DocModel &m, Story &story, const Reference<css::text::XTextTable> &table,
                 std::vector<TableInfo> *tables)
{
    if (!table.is())
        return;
    TableInfo info;
    info.table = table;
    const inoffice::TableCells::Answer read = callRecord<inoffice::TableCells>(m.primitives, {table});
    const std::set<rtl::OUString> holdingTables(read.nesting.begin(), read.nesting.end());
    std::map<int, std::map<int, rtl::OUString>> rows;
    for (const rtl::OUString &name : read.names) {
        const CellPlace place = placeOfCellName(toQString(name));
        if (place.row >= 1 && place.column >= 1)
            rows[place.row].emplace(place.column, name);
    }
    info.rowCount = std::max<int>(read.rows, rows.empty() ? 0 : rows.rbegin()->first);
    // A body table's one-paragraph cells come with the table; a nested
    // table's are read cell by cell.
    const std::optional<Sequence<Sequence<Any>>> texts =
        tables != nullptr ? textsOfPlainTable(read, rows, info.rowCount) : std::nullopt;
    for (int row = 1; row <= info.rowCount; ++row) {
        for (const auto &[column, name] : rows[row]) {
            CellInfo c;
            c.row = row;
            c.column = column;
            c.rowPosition = row - 1;
            c.boxPosition = column - 1;
            c.start = int(story.text.size());
            const size_t before = story.entries.size();
            const std::optional<QString> known =
                texts ? asString((*texts)[row - 1][column - 1]) : std::optional<QString>();
            if (holdingTables.count(name) != 0) {
                // Its text leaves the inner table out: read element by
                // element, the inner table's cells in Word's order.
                c.textId = m.nextTextId;
                appendText(m, story, Reference<css::text::XText>(table->getCellByName(name), UNO_QUERY_THROW), nullptr);
                // Word keeps a paragraph after a cell's last table; a cell of
                // the office may end with the table.
                if (story.entries.size() > before && story.entries.back().textId != c.textId) {
                    Entry mark;
                    mark.start = int(story.text.size());
                    story.text += QLatin1Char('\r');
                    story.entries.push_back(mark);
                }
            } else if (known && !known->contains(QLatin1Char('\n'))) {
                c.textId = appendSimpleText(m, story, Reference<css::text::XText>(), *known);
                m.unfetchedCells[c.textId] = {table, name};
            } else {
                c.textId =
                    appendWholeText(m, story, Reference<css::text::XText>(table->getCellByName(name), UNO_QUERY_THROW));
            }
            if (story.entries.size() == before) {
                Entry empty;
                empty.start = int(story.text.size());
                empty.textId = -1;
                story.text += QLatin1Char('\r');
                story.entries.push_back(empty);
            }
            story.text += QChar(7);
            story.entries.back().markLength = 2;
            c.end = int(story.text.size());
            info.cells.push_back(c);
            info.columnCount = std::max(info.columnCount, column);
        }
        Entry rowEnd;
        rowEnd.start = int(story.text.size());
        rowEnd.markLength = 2;
        story.text += QLatin1Char('\r');
        story.text += QChar(7);
        story.entries.push_back(rowEnd);
    }
    if (tables != nullptr)
        tables->push_back(info);
}

void ensureMain(DocModel &m)
{
    if (m.main.built)
        return;
    m.main = Story();
    m.mainTexts.clear();
    m.bodyEntries.clear();
    m.bodyFetched.clear();
    m.tables.clear();
    appendBody(m, m.main, m.tables);
    m.main.built = true;
}

// The properties of the page style in force at the first paragraph that
// any reading of the page asks for, read once together.
const std::map<QString, Any> &pageStyleValues(DocModel &m)
{
    if (m.pageStyleValues)
        return *m.pageStyleValues;
    ensureMain(m);
    Reference<css::uno::XInterface> paragraph;
    for (size_t k = 0; k < m.main.entries.size(); ++k) {
        const Entry &entry = m.main.entries[k];
        if (entry.textId < 0)
            continue;
        // A body paragraph as listed has the property itself: no need to
        // fetch its text range for it.
        if (!entry.paragraph.is() && bodyContentOf(m, m.main, k).is())
            paragraph = entry.content;
        else
            paragraph = paragraphOf(m, m.main, k);
        break;
    }
    static const char *const Names[] = {"BottomMargin", "FooterHeight", "FooterIsOn", "FooterText",  "HeaderHeight",
                                        "HeaderIsOn",   "HeaderText",   "Height",     "IsLandscape", "LeftMargin",
                                        "RightMargin",  "TextColumns",  "TopMargin",  "Width"};
    const inoffice::PageStyle::Answer read =
        callRecord<inoffice::PageStyle>(m.primitives, {m.component, paragraph, unoNames(Names)});
    if (read.values.size() != std::size(Names) || read.strings.size() != std::size(Names))
        throw css::uno::RuntimeException(ou("the page style was not read"));
    for (size_t i = 0; i < std::size(Names); ++i)
        m.pageTextStrings.insert(QLatin1String(Names[i]), toQString(read.strings[i]));
    m.pageStyleValues = presentValues(Names, read.values);
    return *m.pageStyleValues;
}

// Word's primary header always exists: a page style without one gives a
// story of one empty paragraph.
void ensureHeaderFooter(DocModel &m)
{
    if (m.header.built && m.footer.built)
        return;
    m.header = Story();
    m.footer = Story();
    const std::map<QString, Any> &style = pageStyleValues(m);
    const auto known = [&](const char *name) -> std::optional<QString> {
        const auto it = m.pageTextStrings.constFind(QLatin1String(name));
        return it == m.pageTextStrings.cend() ? std::nullopt : std::optional<QString>(*it);
    };
    if (valueAs<bool>(style, "HeaderIsOn").value_or(false)) {
        if (const auto text = valueAs<Reference<css::text::XText>>(style, "HeaderText"))
            appendWholeText(m, m.header, *text, true, known("HeaderText"));
    }
    if (valueAs<bool>(style, "FooterIsOn").value_or(false)) {
        if (const auto text = valueAs<Reference<css::text::XText>>(style, "FooterText"))
            appendWholeText(m, m.footer, *text, true, known("FooterText"));
    }
    // An empty story still has the one paragraph mark Word keeps in it.
    for (Story *story : {&m.header, &m.footer}) {
        if (story->entries.empty()) {
            Entry mark;
            story->text += QLatin1Char('\r');
            story->entries.push_back(mark);
        }
    }
    m.header.built = true;
    m.footer.built = true;
}

Story *storyOf(DocModel &m, const WordRange &r)
{
    switch (r.story) {
    case WordStory::Main:
        ensureMain(m);
        return &m.main;
    case WordStory::PrimaryHeader:
        ensureHeaderFooter(m);
        return &m.header;
    case WordStory::PrimaryFooter:
        ensureHeaderFooter(m);
        return &m.footer;
    case WordStory::ShapeText: {
        const auto it = m.shapeStories.find(r.storyId);
        return it == m.shapeStories.end() ? nullptr : &it->second;
    }
    }
    return nullptr;
}

bool validSpan(const Story &story, const WordRange &r)
{
    return r.start >= 0 && r.start <= r.end && r.end <= story.text.size();
}

// Index of the entry whose text or mark holds `position`.
int entryAt(const Story &story, int position)
{
    const auto it = std::upper_bound(story.entries.begin(), story.entries.end(), position,
                                     [](int p, const Entry &e) { return p < e.start; });
    return int(it - story.entries.begin()) - 1;
}

// The characters of [start, end) a range's formatting is read over. A
// trailing paragraph mark is left out: its own formatting is not the
// student's to see. The office's cursor over them starts at entry `first`
// of the story and, unless it holds that paragraph whole, is moved
// `offset` characters in and then over `steps` characters.
struct Span
{
    QString text; // the characters it formats, marks left out
    bool wholeParagraphs = false;
    QString why; // set when there is nothing to read
    int textId = -1;
    size_t first = 0;
    bool move = false;
    int offset = 0;
    int steps = 0;
};

Span spanOf(const Story &story, const WordRange &r)
{
    Span span;
    if (story.entries.empty()) {
        span.why = NoTextNote;
        return span;
    }
    const int s = r.start;
    int e = r.end;
    while (e > s) {
        const int k = entryAt(story, e - 1);
        if (k < 0)
            break;
        const Entry &entry = story.entries[size_t(k)];
        const int textEnd = entry.textEnd();
        if (e - 1 < textEnd)
            break;
        e = std::max(s, textEnd);
    }
    const int first = std::max(0, entryAt(story, std::min(s, int(story.text.size()) - 1)));
    const int last = e > s ? entryAt(story, e - 1) : first;
    const int textId = story.entries[size_t(first)].textId;
    for (int k = first; k <= last; ++k) {
        const Entry &entry = story.entries[size_t(k)];
        if (entry.textId < 0 || entry.textId != textId) {
            span.why = first == last ? NoTextNote : CrossingNote;
            return span;
        }
    }
    int steps = 0;
    for (int k = first; k <= last; ++k) {
        const Entry &entry = story.entries[size_t(k)];
        const int textStart = entry.textStart();
        const int textEnd = entry.textEnd();
        steps += std::max(0, std::min(e, textEnd) - std::max(s, textStart));
        const int markEnd = textEnd + entry.markLength;
        if (entry.unoBreakAfter && s < markEnd && e > textEnd)
            steps += 1;
    }
    const Entry &firstEntry = story.entries[size_t(first)];
    const Entry &lastEntry = story.entries[size_t(last)];
    span.wholeParagraphs = s <= firstEntry.textStart() && e >= lastEntry.textEnd();
    span.text = story.text.mid(s, e - s);
    span.textId = textId;
    span.first = size_t(first);
    span.offset = std::clamp(s - firstEntry.textStart(), 0, firstEntry.length);
    span.steps = steps;
    // One paragraph whole: a cursor over the paragraph already holds it.
    span.move = !(first == last && span.offset == 0 && steps == firstEntry.length);
    return span;
}

// The office object a primitive reads a main-story text through: the text
// itself, or for a cell whose text came with its table's, that table and
// the cell's name (the primitive fetches the cell there).
std::pair<Reference<css::uno::XInterface>, rtl::OUString> textSource(DocModel &m, int textId)
{
    const auto known = m.texts.find(textId);
    const auto unfetched = m.unfetchedCells.find(textId);
    if ((known == m.texts.end() || !known->second.is()) && unfetched != m.unfetchedCells.end())
        return {unfetched->second.first, unfetched->second.second};
    return {textOf(m, textId), rtl::OUString()};
}

// The properties `names` of an office object (see objectValues in the
// primitives), those it has.
std::map<QString, Any> objectValues(DocModel &m, const Reference<css::uno::XInterface> &source,
                                    const rtl::OUString &cell, sal_Int32 row, const std::vector<const char *> &names)
{
    return presentValues(names,
                         callRecord<inoffice::ObjectValues>(m.primitives, {source, cell, row, unoNames(names)}).values);
}

// Values of several properties of a span, with their mixed state.
struct Batch
{
    QHash<QString, Any> values;
    QSet<QString> mixed;

    bool has(const char *name) const { return values.contains(QLatin1String(name)); }
    bool isMixed(const char *name) const { return mixed.contains(QLatin1String(name)); }
    const Any &value(const char *name) const
    {
        static const Any none;
        const auto it = values.constFind(QLatin1String(name));
        return it == values.cend() ? none : it.value();
    }
};

// The properties `names` of a span in one primitive (inside the office, one
// request): its cursor placed and every value with its state.
Batch readBatch(DocModel &m, Story &story, const Span &span, const std::vector<const char *> &names)
{
    const Entry &firstEntry = story.entries[span.first];
    const auto [source, cell] = textSource(m, span.textId);
    // A cell's only paragraph is its whole text: no need to fetch it.
    Reference<css::uno::XInterface> start = source;
    if (!firstEntry.onlyParagraph) {
        if (firstEntry.paragraph.is())
            start = firstEntry.paragraph;
        else if (bodyContentOf(m, story, span.first).is())
            start = firstEntry.content;
        else
            start = paragraphOf(m, story, span.first);
    }
    // Some property sets expect the names of a multiple request sorted.
    std::vector<rtl::OUString> asked;
    for (const char *name : names)
        asked.push_back(ou(name));
    std::sort(asked.begin(), asked.end());
    const inoffice::RangeValues::Answer read = callRecord<inoffice::RangeValues>(
        m.primitives, {source, cell, start, firstEntry.onlyParagraph, sal_Int32(span.offset), sal_Int32(span.steps),
                       span.move, asked});
    const std::vector<sal_Int32> &states = read.states;
    const std::vector<Any> &values = read.values;
    Batch batch;
    for (size_t i = 0; i < asked.size() && i < states.size() && i < values.size(); ++i) {
        const sal_Int32 state = states[i];
        if (state < 0)
            continue; // not a property of this text
        const QString name = toQString(asked[i]);
        if (state == int(css::beans::PropertyState_AMBIGUOUS_VALUE)) {
            batch.mixed.insert(name);
            batch.values.insert(name, Any());
        } else {
            batch.values.insert(name, values[i]);
        }
    }
    return batch;
}

QString fontName(const QString &name)
{
    // An import may keep "Name;AltName".
    return name.section(QLatin1Char(';'), 0, 0);
}

int flag(bool on)
{
    return on ? -1 : 0;
}

WordFont absentFont(const QString &note)
{
    WordFont f;
    for (OfficeReading<QString> *r : {&f.name, &f.nameAscii, &f.nameFarEast})
        *r = OfficeReading<QString>::absent(note);
    for (OfficeReading<double> *r : {&f.size, &f.spacing, &f.position})
        *r = OfficeReading<double>::absent(note);
    for (OfficeReading<int> *r : {&f.color, &f.bold, &f.italic, &f.underline, &f.underlineColor, &f.scaling,
                                  &f.emphasisMark, &f.strikethrough, &f.doubleStrikethrough, &f.superscript,
                                  &f.subscript, &f.shadow, &f.outline, &f.emboss, &f.engrave, &f.shading})
        *r = OfficeReading<int>::absent(note);
    return f;
}

WordParagraphFormat absentParagraphFormat(const QString &note)
{
    WordParagraphFormat p;
    p.alignment = p.lineSpacingRule = OfficeReading<int>::absent(note);
    p.style = p.listString = OfficeReading<QString>::absent(note);
    for (OfficeReading<double> *r :
         {&p.firstLineIndent, &p.leftIndent, &p.rightIndent, &p.spaceBefore, &p.spaceAfter, &p.lineSpacing})
        *r = OfficeReading<double>::absent(note);
    return p;
}

// A range's formatting as it is turned into Word's: its properties' values
// and the range they were read over.
struct RangeSource
{
    const Batch &b;
    const Span &span;
    // Word has one size and one weight for all scripts; the office keeps the
    // Chinese text's in its Asian set.
    bool asian = false;
    QString officeAsian; // the office's default Asian font, for a range of Asian text
    DocModel &m;
    Story &story;
    const WordRange &r;

    const char *height() const { return asian ? "CharHeightAsian" : "CharHeight"; }
};

// One part of a range's formatting: the office properties it is read from
// and how it turns them into Word's. The properties of every row are read
// together, in one request.
struct RangeRow
{
    std::array<const char *, 4> names; // the rest null
    void (*read)(const RangeSource &s, RangeReading &out);
};

// A flag as Word gives it.
std::optional<int> asFlag(const Any &a)
{
    return fmap(asBool(a), flag);
}

// A length in 1/100 mm as points.
std::optional<double> asPoints(const Any &a)
{
    return fmap(asInt(a), [](qint32 v) { return map::pointsFromHundredthMm(v); });
}

const RangeRow RangeRows[] = {
    {{"CharFontName", "CharFontNameAsian"},
     [](const RangeSource &s, RangeReading &out) {
         WordFont &f = out.font;
         const auto text = [](const Any &a) { return fmap(asString(a), fontName); };
         f.nameAscii = rangeValue<QString>(s.b, "CharFontName", QString(), text);
         f.nameFarEast = rangeValue<QString>(s.b, "CharFontNameAsian", QString(), text);
         f.name = s.asian ? f.nameFarEast : f.nameAscii;
         if (s.asian && f.nameFarEast.hasValue() && !s.b.isMixed("CharFontNameAsian") &&
             map::asianFontNotGiven(f.nameFarEast.value(), s.officeAsian))
             f.name = f.nameAscii; // no Asian font of the file's: the Western one, mixed or not
     }},
    {{"CharHeight", "CharHeightAsian"},
     [](const RangeSource &s, RangeReading &out) {
         out.font.size = rangeValue<double>(s.b, s.height(), WdUndefined, [](const Any &a) {
             return fmap(asDouble(a), [](double v) { return std::round(v * 100.0) / 100.0; });
         });
     }},
    {{"CharColor"},
     [](const RangeSource &s, RangeReading &out) {
         out.font.color = rangeValue<int>(s.b, "CharColor", WdUndefined,
                                          [](const Any &a) { return fmap(asInt(a), map::wordColor); });
     }},
    {{"CharKerning"},
     [](const RangeSource &s, RangeReading &out) {
         out.font.spacing = rangeValue<double>(s.b, "CharKerning", WdUndefined, asPoints);
     }},
    {{"CharWeight", "CharWeightAsian"},
     [](const RangeSource &s, RangeReading &out) {
         out.font.bold =
             rangeValue<int>(s.b, s.asian ? "CharWeightAsian" : "CharWeight", WdUndefined, [](const Any &a) {
                 return fmap(asDouble(a), [](double w) { return flag(w > css::awt::FontWeight::NORMAL); });
             });
     }},
    {{"CharPosture", "CharPostureAsian"},
     [](const RangeSource &s, RangeReading &out) {
         out.font.italic =
             rangeValue<int>(s.b, s.asian ? "CharPostureAsian" : "CharPosture", WdUndefined, [](const Any &a) {
                 return fmap(asInt(a), [](qint32 v) { return flag(v != int(css::awt::FontSlant_NONE)); });
             });
     }},
    {{"CharUnderline", "CharWordMode"},
     [](const RangeSource &s, RangeReading &out) {
         if (s.b.isMixed("CharUnderline") || s.b.isMixed("CharWordMode")) {
             out.font.underline = WdUndefined;
             return;
         }
         const bool words = asBool(s.b.value("CharWordMode")).value_or(false);
         out.font.underline = rangeValue<int>(s.b, "CharUnderline", WdUndefined, [words](const Any &a) {
             return fmap(asInt(a), [words](qint32 u) { return map::wordUnderline(u, words); });
         });
     }},
    {{"CharUnderlineColor", "CharUnderlineHasColor"},
     [](const RangeSource &s, RangeReading &out) {
         if (s.b.isMixed("CharUnderlineColor") || s.b.isMixed("CharUnderlineHasColor")) {
             out.font.underlineColor = WdUndefined;
             return;
         }
         const bool has = asBool(s.b.value("CharUnderlineHasColor")).value_or(true);
         out.font.underlineColor = rangeValue<int>(s.b, "CharUnderlineColor", WdUndefined, [has](const Any &a) {
             return fmap(asInt(a), [has](qint32 c) { return has ? map::wordColor(c) : WdColorAutomatic; });
         });
     }},
    {{"CharScaleWidth"},
     [](const RangeSource &s, RangeReading &out) {
         out.font.scaling = rangeValue<int>(s.b, "CharScaleWidth", WdUndefined, asInt);
     }},
    {{"CharEmphasis"},
     [](const RangeSource &s, RangeReading &out) {
         out.font.emphasisMark = rangeValue<int>(s.b, "CharEmphasis", WdUndefined,
                                                 [](const Any &a) { return fmap(asInt(a), map::wordEmphasisMark); });
     }},
    {{"CharStrikeout"},
     [](const RangeSource &s, RangeReading &out) {
         out.font.strikethrough = rangeValue<int>(s.b, "CharStrikeout", WdUndefined, [](const Any &a) {
             return fmap(asInt(a), [](qint32 v) { return flag(v == 1 || v == 4 || v == 5 || v == 6); });
         });
         out.font.doubleStrikethrough = rangeValue<int>(s.b, "CharStrikeout", WdUndefined, [](const Any &a) {
             return fmap(asInt(a), [](qint32 v) { return flag(v == 2); });
         });
     }},
    {{"CharEscapement", "CharEscapementHeight", "CharHeight", "CharHeightAsian"},
     [](const RangeSource &s, RangeReading &out) {
         WordFont &f = out.font;
         const std::optional<qint32> escapement = asInt(s.b.value("CharEscapement"));
         const std::optional<qint32> escapementHeight = asInt(s.b.value("CharEscapementHeight"));
         const std::optional<double> height = asDouble(s.b.value(s.height()));
         if (s.b.isMixed("CharEscapement") || s.b.isMixed("CharEscapementHeight")) {
             f.superscript = f.subscript = WdUndefined;
             f.position = WdUndefined;
         } else if (!escapement || !escapementHeight) {
             f.superscript = f.subscript = OfficeReading<int>::unsupported(QStringLiteral("escapement cannot be read"));
             f.position = OfficeReading<double>::unsupported(QStringLiteral("escapement cannot be read"));
         } else {
             const bool raisedSmall = *escapementHeight < 100;
             f.superscript = flag(raisedSmall && *escapement > 0);
             f.subscript = flag(raisedSmall && *escapement < 0);
             if (raisedSmall || *escapement == 0)
                 f.position = 0.0;
             else if (!height || s.b.isMixed(s.height()))
                 f.position = WdUndefined;
             else
                 f.position = std::round(*escapement * *height / 100.0 * 2.0) / 2.0;
         }
     }},
    {{"CharShadowed"},
     [](const RangeSource &s, RangeReading &out) {
         out.font.shadow = rangeValue<int>(s.b, "CharShadowed", WdUndefined, asFlag);
     }},
    {{"CharContoured"},
     [](const RangeSource &s, RangeReading &out) {
         out.font.outline = rangeValue<int>(s.b, "CharContoured", WdUndefined, asFlag);
     }},
    {{"CharRelief"},
     [](const RangeSource &s, RangeReading &out) {
         out.font.emboss = rangeValue<int>(s.b, "CharRelief", WdUndefined, [](const Any &a) {
             return fmap(asInt(a), [](qint32 v) { return flag(v == 1); });
         });
         out.font.engrave = rangeValue<int>(s.b, "CharRelief", WdUndefined, [](const Any &a) {
             return fmap(asInt(a), [](qint32 v) { return flag(v == 2); });
         });
     }},
    // Character shading first; a whole paragraph without it shows the
    // paragraph's background.
    {{"CharBackColor", "CharBackTransparent", "ParaBackColor", "ParaBackTransparent"},
     [](const RangeSource &s, RangeReading &out) {
         WordFont &f = out.font;
         const Batch &b = s.b;
         if (b.isMixed("CharBackColor") || b.isMixed("CharBackTransparent")) {
             f.shading = WdUndefined;
             return;
         }
         const std::optional<qint32> back = asInt(b.value("CharBackColor"));
         const bool transparent = asBool(b.value("CharBackTransparent")).value_or(false) || !back || *back == -1;
         if (!transparent) {
             f.shading = map::wordColor(*back);
         } else if (s.span.wholeParagraphs && b.has("ParaBackColor")) {
             if (b.isMixed("ParaBackColor"))
                 f.shading = WdUndefined;
             else {
                 const std::optional<qint32> para = asInt(b.value("ParaBackColor"));
                 const bool paraTransparent = asBool(b.value("ParaBackTransparent")).value_or(false) || !para;
                 f.shading = paraTransparent ? WdColorAutomatic : map::wordColor(*para);
             }
         } else {
             f.shading = WdColorAutomatic;
         }
     }},
    {{"ParaAdjust", "ParaLastLineAdjust"},
     [](const RangeSource &s, RangeReading &out) {
         if (s.b.isMixed("ParaAdjust") || s.b.isMixed("ParaLastLineAdjust")) {
             out.format.alignment = WdUndefined;
             return;
         }
         const qint32 last = asInt(s.b.value("ParaLastLineAdjust")).value_or(0);
         out.format.alignment = rangeValue<int>(s.b, "ParaAdjust", WdUndefined, [last](const Any &a) {
             return fmap(asInt(a), [last](qint32 adjust) { return map::wordAlignment(adjust, last); });
         });
     }},
    {{"ParaStyleName"},
     [](const RangeSource &s, RangeReading &out) {
         out.format.style = rangeValue<QString>(s.b, "ParaStyleName", QString(), [](const Any &a) {
             return fmap(asString(a), [](const QString &v) { return map::wordStyleName(v); });
         });
     }},
    {{"ParaFirstLineIndent"},
     [](const RangeSource &s, RangeReading &out) {
         out.format.firstLineIndent = rangeValue<double>(s.b, "ParaFirstLineIndent", WdUndefined, asPoints);
     }},
    {{"ParaLeftMargin"},
     [](const RangeSource &s, RangeReading &out) {
         out.format.leftIndent = rangeValue<double>(s.b, "ParaLeftMargin", WdUndefined, asPoints);
     }},
    {{"ParaRightMargin"},
     [](const RangeSource &s, RangeReading &out) {
         out.format.rightIndent = rangeValue<double>(s.b, "ParaRightMargin", WdUndefined, asPoints);
     }},
    {{"ParaTopMargin"},
     [](const RangeSource &s, RangeReading &out) {
         out.format.spaceBefore = rangeValue<double>(s.b, "ParaTopMargin", WdUndefined, asPoints);
     }},
    {{"ParaBottomMargin"},
     [](const RangeSource &s, RangeReading &out) {
         out.format.spaceAfter = rangeValue<double>(s.b, "ParaBottomMargin", WdUndefined, asPoints);
     }},
    {{"ParaLineSpacing"},
     [](const RangeSource &s, RangeReading &out) {
         WordParagraphFormat &p = out.format;
         css::style::LineSpacing spacing;
         if (s.b.isMixed("ParaLineSpacing")) {
             p.lineSpacing = WdUndefined;
             p.lineSpacingRule = WdUndefined;
         } else if (!s.b.has("ParaLineSpacing") || !(s.b.value("ParaLineSpacing") >>= spacing)) {
             p.lineSpacing = OfficeReading<double>::unsupported(QStringLiteral("line spacing cannot be read"));
             p.lineSpacingRule = OfficeReading<int>::unsupported(QStringLiteral("line spacing cannot be read"));
         } else if (const map::LineSpacing word = map::wordLineSpacing(spacing.Mode, spacing.Height); word.supported) {
             p.lineSpacing = word.points;
             p.lineSpacingRule = word.rule;
         } else {
             p.lineSpacing = OfficeReading<double>::unsupported(QStringLiteral("leading spacing has no Word form"));
             p.lineSpacingRule = OfficeReading<int>::unsupported(QStringLiteral("leading spacing has no Word form"));
         }
     }},
    // The list label of the range's first paragraph: the cursor's, unless
    // its paragraphs differ.
    {{"ListLabelString"},
     [](const RangeSource &s, RangeReading &out) {
         if (s.b.has("ListLabelString") && !s.b.isMixed("ListLabelString")) {
             out.format.listString = reading(asString(s.b.value("ListLabelString")), "the list label");
             return;
         }
         const int first = std::max(0, entryAt(s.story, s.r.start));
         const Reference<css::beans::XPropertySet> paragraph(paragraphOf(s.m, s.story, size_t(first)), UNO_QUERY);
         out.format.listString = reading(propertyAs<QString>(paragraph, "ListLabelString"), "the list label");
     }},
};

// Every property the rows read, each once.
const std::vector<const char *> &rangePropertyNames()
{
    static const std::vector<const char *> names = [] {
        std::vector<const char *> all;
        for (const RangeRow &row : RangeRows) {
            for (const char *name : row.names) {
                if (name != nullptr &&
                    std::none_of(all.begin(), all.end(), [&](const char *n) { return std::strcmp(n, name) == 0; }))
                    all.push_back(name);
            }
        }
        return all;
    }();
    return names;
}

RangeReading readRange(DocModel &m, const WordRange &r)
{
    Story *story = storyOf(m, r);
    if (story == nullptr || !validSpan(*story, r))
        return {absentFont(QStringLiteral("no such range")), absentParagraphFormat(QStringLiteral("no such range"))};
    const Span span = spanOf(*story, r);
    if (!span.why.isEmpty())
        return {absentFont(span.why), absentParagraphFormat(span.why)};
    const Batch b = readBatch(m, *story, span, rangePropertyNames());
    const bool asian = map::hasAsianText(span.text);
    const QString officeAsian = asian && m.link != nullptr ? officeDefaultAsianFont(*m.link, "private:factory/swriter",
                                                                                    "com.sun.star.text.Defaults")
                                                           : QString();
    const RangeSource source{b, span, asian, officeAsian, m, *story, r};
    RangeReading reading;
    for (const RangeRow &row : RangeRows)
        row.read(source, reading);
    return reading;
}

OfficeReading<double> columnSpacing(const Reference<css::text::XTextColumns> &columns)
{
    const Reference<css::beans::XPropertySet> properties(columns, UNO_QUERY);
    const Sequence<css::text::TextColumn> each = columns->getColumns();
    if (propertyAs<bool>(properties, "IsAutomatic").value_or(true) || each.getLength() < 2)
        return points(propertyAs<qint32>(properties, "AutomaticDistance"), "the column distance");
    return map::pointsFromHundredthMm(each[0].RightMargin + each[1].LeftMargin);
}

WordTextColumns readTextColumns(DocModel &m, const WordRange &r)
{
    WordTextColumns c;
    Story *story = storyOf(m, r);
    if (story == nullptr || !validSpan(*story, r) || story->entries.empty()) {
        c.count = OfficeReading<int>::absent(QStringLiteral("no such range"));
        c.spacing = OfficeReading<double>::absent(QStringLiteral("no such range"));
        return c;
    }
    // A section's columns where the range starts in one, else the page's.
    Reference<css::text::XTextColumns> columns;
    const int first = std::max(0, entryAt(*story, r.start));
    const Reference<css::beans::XPropertySet> paragraph(paragraphOf(m, *story, size_t(first)), UNO_QUERY);
    if (const std::optional<Any> section = property(paragraph, "TextSection")) {
        const Reference<css::beans::XPropertySet> sectionProperties(*section, UNO_QUERY);
        if (const std::optional<Any> sectionColumns = property(sectionProperties, "TextColumns"))
            columns.set(*sectionColumns, UNO_QUERY);
    }
    if (!columns.is() && r.story == WordStory::Main) {
        const std::map<QString, Any> &style = pageStyleValues(m);
        if (const auto pageColumns = style.find(QStringLiteral("TextColumns")); pageColumns != style.end())
            columns.set(pageColumns->second, UNO_QUERY);
    }
    if (!columns.is()) {
        c.count = OfficeReading<int>::unsupported(QStringLiteral("no columns to read"));
        c.spacing = OfficeReading<double>::unsupported(QStringLiteral("no columns to read"));
        return c;
    }
    c.count = std::max<int>(1, columns->getColumnCount());
    c.spacing = columnSpacing(columns);
    return c;
}

WordPageSetup readPageSetup(DocModel &m)
{
    const std::map<QString, Any> &style = pageStyleValues(m);
    const auto length = [&](const char *name) { return points(valueAs<qint32>(style, name), name); };
    WordPageSetup p;
    // Word counts the header's room into the margin (the import moved it
    // out of there).
    const std::optional<qint32> top = valueAs<qint32>(style, "TopMargin");
    const std::optional<qint32> bottom = valueAs<qint32>(style, "BottomMargin");
    const qint32 headerRoom =
        valueAs<bool>(style, "HeaderIsOn").value_or(false) ? valueAs<qint32>(style, "HeaderHeight").value_or(0) : 0;
    const qint32 footerRoom =
        valueAs<bool>(style, "FooterIsOn").value_or(false) ? valueAs<qint32>(style, "FooterHeight").value_or(0) : 0;
    p.topMargin = points(fmap(top, [&](qint32 v) { return v + headerRoom; }), "the top margin");
    p.bottomMargin = points(fmap(bottom, [&](qint32 v) { return v + footerRoom; }), "the bottom margin");
    p.leftMargin = length("LeftMargin");
    p.rightMargin = length("RightMargin");
    p.pageWidth = length("Width");
    p.pageHeight = length("Height");
    const std::optional<qint32> width = valueAs<qint32>(style, "Width");
    const std::optional<qint32> height = valueAs<qint32>(style, "Height");
    if (width && height)
        p.paperSize = map::wordPaperSize(*width, *height);
    else
        p.paperSize = OfficeReading<int>::unsupported(QStringLiteral("the page size cannot be read"));
    p.orientation =
        reading(fmap(valueAs<bool>(style, "IsLandscape"), [](bool l) { return l ? 1 : 0; }), "the orientation");
    return p;
}

// ---- tables ---------------------------------------------------------------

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

// ---- shapes ---------------------------------------------------------------

// The id of `text` when it is the body or one of its cells.
std::optional<int> mainTextId(DocModel &m, const Reference<css::text::XText> &text)
{
    const rtl::OUString identity = identityOf(text);
    // The texts at hand first: most shapes lie in the body.
    for (const int id : m.mainTexts) {
        if (m.texts[id].is() && identityOf(m.texts[id]) == identity)
            return id;
    }
    for (const int id : m.mainTexts) {
        if (!m.texts[id].is() && identityOf(textOf(m, id)) == identity)
            return id;
    }
    return std::nullopt;
}

struct Anchored
{
    ShapeInfo info;
    int textId = 0;
    Reference<css::text::XTextRange> anchor;
};

// Where an anchor in main-story text `textId` lies in the main story: the
// last paragraph of that text starting at or before it, plus the
// characters before it there.
int mainPosition(DocModel &m, const Anchored &a)
{
    // Every paragraph of the text is compared: the body's come in one request.
    if (a.textId == m.bodyTextId)
        fetchBodyParagraphs(m, 0, m.bodyFetched.size());
    std::vector<size_t> paragraphs;
    for (size_t k = 0; k < m.main.entries.size(); ++k) {
        if (m.main.entries[k].textId == a.textId && paragraphOf(m, m.main, k).is())
            paragraphs.push_back(k);
    }
    if (paragraphs.empty())
        return std::numeric_limits<int>::max();
    const Reference<css::text::XText> &text = textOf(m, a.textId);
    const Reference<css::text::XTextRangeCompare> compare(text, UNO_QUERY_THROW);
    const Reference<css::text::XTextRange> at = a.anchor->getStart();
    size_t low = 0;
    size_t high = paragraphs.size();
    while (high - low > 1) {
        const size_t middle = (low + high) / 2;
        if (compare->compareRegionStarts(m.main.entries[paragraphs[middle]].paragraph, at) >= 0)
            low = middle;
        else
            high = middle;
    }
    const Entry &paragraph = m.main.entries[paragraphs[low]];
    const Reference<css::text::XTextCursor> cursor = text->createTextCursorByRange(paragraph.paragraph);
    cursor->collapseToStart();
    cursor->gotoRange(at, true);
    return paragraph.textStart() + int(cursor->getString().getLength());
}

// Document.InlineShapes and Document.Shapes, built once: every shape the
// body holds, with an id that stays with it. Objects of headers, footers
// and text frames belong to their own stories. Inline shapes come in text
// order, floating ones in drawing order; a frame the layout has not drawn
// yet comes after those it has.
ShapeLists &listShapes(DocModel &m)
{
    if (m.shapes.built)
        return m.shapes;
    ensureMain(m);
    ShapeLists lists;
    std::vector<Anchored> inlineShapes;
    for (const inoffice::DrawingShapes::Shape &shape :
         callRecord<inoffice::DrawingShapes>(m.primitives, {m.component}).shapes) {
        Anchored a;
        a.info.shape = shape.shape;
        if (!a.info.shape.is())
            continue;
        const std::optional<qint32> pageOrder = shape.pageOrder;
        const std::optional<qint32> anchorType = asInt(shape.anchorType);
        // A shape on the page is the body's: only the body has pages to hold it.
        if (anchorType != int(css::text::TextContentAnchorType_AT_PAGE)) {
            a.anchor = shape.anchor;
            const std::optional<int> textId =
                a.anchor.is() && shape.anchorText.is() ? mainTextId(m, shape.anchorText) : std::nullopt;
            if (!textId)
                continue;
            a.textId = *textId;
        }
        a.info.id = m.nextShapeId++;
        if (anchorType == int(css::text::TextContentAnchorType_AS_CHARACTER)) {
            inlineShapes.push_back(a);
            continue;
        }
        a.info.zOrder = pageOrder && *pageOrder >= 0 ? asInt(shape.zOrder).value_or(*pageOrder)
                                                     : std::numeric_limits<qint32>::max();
        lists.floating.push_back(a.info);
    }
    if (inlineShapes.size() > 1) {
        for (Anchored &a : inlineShapes)
            a.info.textPosition = mainPosition(m, a);
        std::stable_sort(inlineShapes.begin(), inlineShapes.end(), [](const Anchored &x, const Anchored &y) {
            return x.info.textPosition < y.info.textPosition;
        });
    }
    for (const Anchored &a : inlineShapes)
        lists.inlineShapes.push_back(a.info);
    if (lists.floating.size() > 1) {
        std::stable_sort(lists.floating.begin(), lists.floating.end(),
                         [](const ShapeInfo &x, const ShapeInfo &y) { return x.zOrder < y.zOrder; });
    }
    lists.built = true;
    m.shapes = std::move(lists);
    return m.shapes;
}

bool isFontwork(const std::map<QString, Any> &shape)
{
    const std::optional<Sequence<css::beans::PropertyValue>> geometry =
        valueAs<Sequence<css::beans::PropertyValue>>(shape, "CustomShapeGeometry");
    if (!geometry)
        return false;
    for (const css::beans::PropertyValue &p : *geometry) {
        if (p.Name != "TextPath")
            continue;
        Sequence<css::beans::PropertyValue> textPath;
        if (!(p.Value >>= textPath))
            continue;
        for (const css::beans::PropertyValue &q : textPath) {
            if (q.Name == "TextPath")
                return asBool(q.Value).value_or(false);
        }
    }
    return false;
}

WordShape readShape(DocModel &m, const ShapeInfo &info)
{
    WordShape s;
    s.id = info.id;
    // Frames and pictures have borders and a background; drawing shapes a
    // line and a fill: whichever the shape has is read.
    static const char *const Names[] = {"Surround",           "AnchorType",          "Opaque",
                                        "SurroundContour",    "ContourOutside",      "LeftMargin",
                                        "RightMargin",        "TopMargin",           "BottomMargin",
                                        "HoriOrient",         "HoriOrientPosition",  "VertOrient",
                                        "VertOrientPosition", "CustomShapeGeometry", "LineStyle",
                                        "LineDash",           "LineWidth",           "LineColor",
                                        "LeftBorder",         "FillStyle",           "FillColor",
                                        "BackColor",          "BackTransparent"};
    const inoffice::ShapeValues::Answer read =
        callRecord<inoffice::ShapeValues>(m.primitives, {info.shape, unoNames(Names)});
    if (read.values.size() != std::size(Names))
        throw css::uno::RuntimeException(ou("the shape was not read"));
    const std::map<QString, Any> p = presentValues(Names, read.values);
    const css::awt::Size &size = read.size;
    const Reference<css::text::XText> &text = read.text;
    const std::optional<QString> whole = toQString(read.string);
    const std::optional<qint32> surround = valueAs<qint32>(p, "Surround");
    const bool asCharacter = valueAs<qint32>(p, "AnchorType") == int(css::text::TextContentAnchorType_AS_CHARACTER);
    if (surround || asCharacter) {
        s.wrapType = map::wordWrapType(asCharacter, surround.value_or(0), valueAs<bool>(p, "Opaque").value_or(true),
                                       valueAs<bool>(p, "SurroundContour").value_or(false),
                                       valueAs<bool>(p, "ContourOutside").value_or(false));
        s.wrapSide = map::wordWrapSide(surround.value_or(0));
    } else {
        s.wrapType = s.wrapSide = OfficeReading<int>::unsupported(QStringLiteral("the wrapping cannot be read"));
    }
    s.distanceLeft = points(valueAs<qint32>(p, "LeftMargin"), "the distance");
    s.distanceRight = points(valueAs<qint32>(p, "RightMargin"), "the distance");
    s.distanceTop = points(valueAs<qint32>(p, "TopMargin"), "the distance");
    s.distanceBottom = points(valueAs<qint32>(p, "BottomMargin"), "the distance");
    const auto place = [&](const char *orient, const char *position, double (*constant)(int)) -> OfficeReading<double> {
        const std::optional<qint32> o = valueAs<qint32>(p, orient);
        if (o && *o != 0)
            return constant(*o) != 0 ? OfficeReading<double>(constant(*o))
                                     : OfficeReading<double>::unsupported(QStringLiteral("no Word form"));
        return points(valueAs<qint32>(p, position), position);
    };
    s.left = place("HoriOrient", "HoriOrientPosition", map::wordShapeHorizontal);
    s.top = place("VertOrient", "VertOrientPosition", map::wordShapeVertical);
    s.width = map::pointsFromHundredthMm(size.Width);
    s.height = map::pointsFromHundredthMm(size.Height);

    if (isFontwork(p)) {
        s.textEffectText = text.is() ? OfficeReading<QString>(whole.value_or(QString()))
                                     : OfficeReading<QString>::unsupported(QStringLiteral("no WordArt text"));
        s.presetTextEffect = OfficeReading<int>::unsupported(QStringLiteral("the office keeps no WordArt style"));
        s.textFrameRange = OfficeReading<WordRange>::absent(QStringLiteral("WordArt has no text frame"));
    } else {
        s.textEffectText = OfficeReading<QString>::absent(QStringLiteral("not WordArt"));
        s.presetTextEffect = OfficeReading<int>::absent(QStringLiteral("not WordArt"));
        if (text.is()) {
            Story &story = m.shapeStories[info.id];
            if (!story.built) {
                story = Story();
                appendWholeText(m, story, text, false, whole);
                story.built = true;
            }
            s.textFrameRange = WordRange{WordStory::ShapeText, info.id, 0, int(story.text.size())};
        } else {
            s.textFrameRange = OfficeReading<WordRange>::absent(QStringLiteral("the shape has no text frame"));
        }
    }

    // A frame has a border and no line of its own.
    const std::optional<css::table::BorderLine2> border = valueAs<css::table::BorderLine2>(p, "LeftBorder");
    const bool frame = border.has_value();
    const std::optional<qint32> lineStyle = frame ? std::nullopt : valueAs<qint32>(p, "LineStyle");
    if (lineStyle) {
        map::LineDash dash;
        if (const std::optional<css::drawing::LineDash> d = valueAs<css::drawing::LineDash>(p, "LineDash"))
            dash = {int(d->Style), d->Dots, int(d->DotLen), d->Dashes, int(d->DashLen), int(d->Distance)};
        const qint32 width = valueAs<qint32>(p, "LineWidth").value_or(0);
        s.lineStyle = 1;
        s.lineDashStyle = map::msoDashStyle(*lineStyle, dash, width);
        s.lineWeight = width == 0 ? 0.25 : map::pointsFromHundredthMm(width);
        s.lineForeColor = reading(fmap(valueAs<qint32>(p, "LineColor"), map::wordColor), "the line colour");
    } else if (border) {
        const int width = std::max<int>(border->LineWidth, border->OuterLineWidth + border->InnerLineWidth);
        s.lineStyle = map::msoFrameLineStyle(border->LineStyle);
        s.lineDashStyle = OfficeReading<int>::unsupported(QStringLiteral("a frame border has no dash style"));
        s.lineWeight = map::pointsFromHundredthMm(width);
        s.lineForeColor = map::wordColor(border->Color);
    } else {
        s.lineStyle = s.lineDashStyle = s.lineForeColor = OfficeReading<int>::unsupported(QStringLiteral("no line"));
        s.lineWeight = OfficeReading<double>::unsupported(QStringLiteral("no line"));
    }
    const std::optional<qint32> fillStyle = valueAs<qint32>(p, "FillStyle");
    const std::optional<qint32> fillColor = valueAs<qint32>(p, "FillColor");
    const std::optional<qint32> backColor = valueAs<qint32>(p, "BackColor");
    if (fillStyle && *fillStyle == int(css::drawing::FillStyle_SOLID) && fillColor)
        s.fillForeColor = map::wordColor(*fillColor);
    else if (frame && backColor && !valueAs<bool>(p, "BackTransparent").value_or(true))
        s.fillForeColor = map::wordColor(*backColor);
    else if (fillStyle && *fillStyle == int(css::drawing::FillStyle_NONE))
        s.fillForeColor = WdColorAutomatic; // no fill
    else
        s.fillForeColor = OfficeReading<int>::unsupported(QStringLiteral("the fill has no single colour"));
    return s;
}

// ---- the document -----------------------------------------------------------

class UnoWordDocument : public UnoDocument<WordDocument, DocModel>
{
public:
    using UnoDocument::UnoDocument;

    OfficeReading<int> paragraphCount() override
    {
        return read<int>([](DocModel &m) -> OfficeReading<int> {
            ensureMain(m);
            return int(m.main.entries.size());
        });
    }

    OfficeReading<WordRange> paragraph(int n) override
    {
        return read<WordRange>([n](DocModel &m) -> OfficeReading<WordRange> {
            ensureMain(m);
            if (n < 1 || n > int(m.main.entries.size()))
                return OfficeReading<WordRange>::absent(QStringLiteral("no paragraph %1").arg(n));
            const Entry &e = m.main.entries[size_t(n) - 1];
            return WordRange{WordStory::Main, 0, e.start, e.end()};
        });
    }

    OfficeReading<WordRange> content() override
    {
        return read<WordRange>([](DocModel &m) -> OfficeReading<WordRange> {
            ensureMain(m);
            return WordRange{WordStory::Main, 0, 0, int(m.main.text.size())};
        });
    }

    OfficeReading<WordRange> range(int start, int end) override
    {
        return read<WordRange>([start, end](DocModel &m) -> OfficeReading<WordRange> {
            ensureMain(m);
            const int length = int(m.main.text.size());
            if (start < 0 || start > end || start > length)
                return OfficeReading<WordRange>::absent(QStringLiteral("no range %1 to %2").arg(start).arg(end));
            return WordRange{WordStory::Main, 0, start, std::min(end, length)};
        });
    }

    OfficeReading<WordRange> primaryHeader() override
    {
        return read<WordRange>([](DocModel &m) -> OfficeReading<WordRange> {
            ensureHeaderFooter(m);
            return WordRange{WordStory::PrimaryHeader, 0, 0, int(m.header.text.size())};
        });
    }

    OfficeReading<WordRange> primaryFooter() override
    {
        return read<WordRange>([](DocModel &m) -> OfficeReading<WordRange> {
            ensureHeaderFooter(m);
            return WordRange{WordStory::PrimaryFooter, 0, 0, int(m.footer.text.size())};
        });
    }

    OfficeReading<QString> text(const WordRange &r) override
    {
        return read<QString>([r](DocModel &m) -> OfficeReading<QString> {
            const Story *story = storyOf(m, r);
            if (story == nullptr || !validSpan(*story, r))
                return OfficeReading<QString>::absent(QStringLiteral("no such range"));
            return story->text.mid(r.start, r.end - r.start);
        });
    }

    WordFont font(const WordRange &r) override
    {
        return call<WordFont>(absentFont(goneNote()), [r](DocModel &m) {
            return remembered(m, m.ranges, keyOf(r), [&] { return readRange(m, r); }).font;
        });
    }

    WordParagraphFormat paragraphFormat(const WordRange &r) override
    {
        return call<WordParagraphFormat>(absentParagraphFormat(goneNote()), [r](DocModel &m) {
            return remembered(m, m.ranges, keyOf(r), [&] { return readRange(m, r); }).format;
        });
    }

    WordTextColumns textColumns(const WordRange &r) override
    {
        WordTextColumns gone;
        gone.count = OfficeReading<int>::absent(goneNote());
        gone.spacing = OfficeReading<double>::absent(goneNote());
        return call<WordTextColumns>(gone, [r](DocModel &m) { return readTextColumns(m, r); });
    }

    WordPageSetup pageSetup() override
    {
        WordPageSetup gone;
        for (OfficeReading<double> *v : {&gone.topMargin, &gone.bottomMargin, &gone.leftMargin, &gone.rightMargin,
                                         &gone.pageWidth, &gone.pageHeight})
            *v = OfficeReading<double>::absent(goneNote());
        gone.paperSize = gone.orientation = OfficeReading<int>::absent(goneNote());
        return call<WordPageSetup>(gone, [](DocModel &m) {
            if (!m.pageSetup)
                m.pageSetup = readPageSetup(m);
            else
                confirmAlive(m);
            return *m.pageSetup;
        });
    }

    OfficeReading<int> tableCount() override
    {
        return read<int>([](DocModel &m) -> OfficeReading<int> {
            ensureMain(m);
            return int(m.tables.size());
        });
    }

    OfficeReading<WordTable> table(int n) override
    {
        return read<WordTable>([n](DocModel &m) -> OfficeReading<WordTable> {
            ensureMain(m);
            if (n < 1 || n > int(m.tables.size()))
                return OfficeReading<WordTable>::absent(QStringLiteral("no table %1").arg(n));
            return remembered(m, m.tableReadings, n, [&] { return readTable(m, m.tables[size_t(n) - 1]); });
        });
    }

    OfficeReading<WordTableSize> tableSize(int n) override
    {
        return read<WordTableSize>([n](DocModel &m) -> OfficeReading<WordTableSize> {
            ensureMain(m);
            if (n < 1 || n > int(m.tables.size()))
                return OfficeReading<WordTableSize>::absent(QStringLiteral("no table %1").arg(n));
            const TableInfo &t = m.tables[size_t(n) - 1];
            return WordTableSize{t.rowCount, t.columnCount};
        });
    }

    OfficeReading<QList<WordCellRef>> tableCells(int n) override
    {
        return read<QList<WordCellRef>>([n](DocModel &m) -> OfficeReading<QList<WordCellRef>> {
            ensureMain(m);
            if (n < 1 || n > int(m.tables.size()))
                return OfficeReading<QList<WordCellRef>>::absent(QStringLiteral("no table %1").arg(n));
            QList<WordCellRef> cells;
            for (const CellInfo &c : m.tables[size_t(n) - 1].cells)
                cells.append(WordCellRef{c.row, c.column, WordRange{WordStory::Main, 0, c.start, c.end}});
            return cells;
        });
    }

    using WordDocument::cell;
    OfficeReading<WordCell> cell(int n, int row, int column, WordCellParts parts) override
    {
        return read<WordCell>([n, row, column, parts](DocModel &m) -> OfficeReading<WordCell> {
            ensureMain(m);
            if (n < 1 || n > int(m.tables.size()))
                return OfficeReading<WordCell>::absent(QStringLiteral("no table %1").arg(n));
            TableInfo &t = m.tables[size_t(n) - 1];
            for (const CellInfo &c : t.cells) {
                if (c.row != row || c.column != column)
                    continue;
                // Members read before are kept; those asked for anew are read
                // on their own.
                DocModel::CellReading &known = m.cellReadings[std::tuple{n, row, column}];
                const WordCellParts missing = parts & ~known.read;
                if (missing.toInt() != 0)
                    readCell(m, t, c, missing, known.cell);
                else
                    confirmAlive(m);
                known.read |= missing;
                known.cell.rowIndex = c.row;
                known.cell.columnIndex = c.column;
                known.cell.range = WordRange{WordStory::Main, 0, c.start, c.end};
                return cellParts(known.cell, parts);
            }
            return OfficeReading<WordCell>::absent(QStringLiteral("no cell (%1, %2)").arg(row).arg(column));
        });
    }

    OfficeReading<WordRange> cellRange(int n, int row, int column) override
    {
        return read<WordRange>([n, row, column](DocModel &m) -> OfficeReading<WordRange> {
            ensureMain(m);
            if (n < 1 || n > int(m.tables.size()))
                return OfficeReading<WordRange>::absent(QStringLiteral("no table %1").arg(n));
            for (const CellInfo &c : m.tables[size_t(n) - 1].cells) {
                if (c.row == row && c.column == column)
                    return WordRange{WordStory::Main, 0, c.start, c.end};
            }
            return OfficeReading<WordRange>::absent(QStringLiteral("no cell (%1, %2)").arg(row).arg(column));
        });
    }

    OfficeReading<int> inlineShapeCount() override
    {
        return read<int>([](DocModel &m) -> OfficeReading<int> { return int(listShapes(m).inlineShapes.size()); });
    }

    OfficeReading<bool> convertFirstInlineShape() override
    {
        return read<bool>([](DocModel &m) -> OfficeReading<bool> {
            ShapeLists &lists = listShapes(m);
            if (lists.inlineShapes.empty())
                return OfficeReading<bool>::absent(QStringLiteral("no inline shape"));
            ShapeInfo converted = lists.inlineShapes.front();
            const Reference<css::beans::XPropertySet> p(converted.shape, UNO_QUERY_THROW);
            p->setPropertyValue(ou("AnchorType"), Any(css::text::TextContentAnchorType_AT_CHARACTER));
            lists.inlineShapes.erase(lists.inlineShapes.begin());
            m.shapeReadings.erase(converted.id);
            converted.zOrder = propertyAs<qint32>(p, "ZOrder").value_or(converted.zOrder);
            const auto place = std::upper_bound(lists.floating.begin(), lists.floating.end(), converted.zOrder,
                                                [](qint32 z, const ShapeInfo &s) { return z < s.zOrder; });
            lists.floating.insert(place, converted);
            return true;
        });
    }

    OfficeReading<int> shapeCount() override
    {
        return read<int>([](DocModel &m) -> OfficeReading<int> { return int(listShapes(m).floating.size()); });
    }

    OfficeReading<WordShape> shape(int n) override
    {
        return read<WordShape>([n](DocModel &m) -> OfficeReading<WordShape> {
            const ShapeLists &lists = listShapes(m);
            if (n < 1 || n > int(lists.floating.size()))
                return OfficeReading<WordShape>::absent(QStringLiteral("no shape %1").arg(n));
            const ShapeInfo &info = lists.floating[size_t(n) - 1];
            return remembered(m, m.shapeReadings, info.id, [&] { return readShape(m, info); });
        });
    }
};

} // namespace

std::unique_ptr<WordDocument> makeUnoWordDocument(std::shared_ptr<OfficeSession::Core> core,
                                                  Reference<css::lang::XComponent> component, int generation)
{
    return std::make_unique<UnoWordDocument>(std::move(core), std::move(component), generation);
}

} // namespace platform::office
