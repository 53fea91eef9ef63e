#include "platform/office/uno/UnoWordModel.h"

#include "platform/office/inoffice/WordPrimitives.h"
#include "platform/office/uno/OfficeFetchCounters.h"
#include "platform/office/uno/OfficePrimitives.h"

#include <algorithm>
#include <limits>

#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <uno/environment.h>
#include <uno/lbnames.h>

// The stories Word counts in, built from the office's texts: the main
// story (the body, its tables' cells), the primary header and footer,
// and each shape's text. Paragraphs and cells are fetched from the office
// only when a reading needs them.

namespace platform::office::unoword {

namespace {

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

// The paragraphs of office text `textId`, tables inside it included, from
// its elements; the entry of its last paragraph (-1: none).
int appendElements(DocModel &m, Story &story, int textId, const std::vector<Element> &elements,
                   std::vector<TableInfo> *tables)
{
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
    return lastParagraph;
}

// The paragraphs of one office text, tables inside it included.
void appendText(DocModel &m, Story &story, const Reference<css::text::XText> &text, std::vector<TableInfo> *tables)
{
    const int textId = newText(m, story, text);
    const int lastParagraph = appendElements(m, story, textId, elementsOf(text), tables);
    if (lastParagraph >= 0)
        story.entries[size_t(lastParagraph)].unoBreakAfter = false;
}

// The body's next `count` elements (fewer at its end) appended to the main
// story, every paragraph's text and page break in one primitive; the
// paragraphs themselves come when they are read (bodyContentOf). What is
// listed never changes as more is: a reading of its start is the same
// whether the rest is listed or not.
void listBody(DocModel &m, size_t count)
{
    const size_t first = m.bodyEntries.size();
    const inoffice::BodyText::Answer read = callRecord<inoffice::BodyText>(
        m.primitives, {m.component, sal_Int32(first),
                       sal_Int32(std::min<size_t>(count, size_t(std::numeric_limits<sal_Int32>::max())))});
    const std::vector<bool> &isParagraph = read.isParagraph;
    if (!read.body.is() || read.tables.size() != isParagraph.size() || read.texts.size() != isParagraph.size() ||
        read.breaks.size() != isParagraph.size() || (isParagraph.empty() && !read.complete))
        throw css::uno::RuntimeException(ou("the body was not read"));
    if (m.bodyTextId < 0)
        m.bodyTextId = newText(m, m.main, read.body);
    m.bodyEntries.resize(first + isParagraph.size(), -1);
    m.bodyFetched.resize(first + isParagraph.size(), false);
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
        element.bodyIndex = int(first + i);
        element.text = toQString(read.texts[i]);
        element.pageBreakBefore = read.breaks[i];
        elements.push_back(element);
    }
    appendElements(m, m.main, m.bodyTextId, elements, &m.tables);
    m.documentTables = read.documentTables;
    if (!read.complete)
        return;
    // The body's last paragraph has no break after it.
    for (auto entry = m.main.entries.rbegin(); entry != m.main.entries.rend(); ++entry) {
        if (entry->textId == m.bodyTextId) {
            entry->unoBreakAfter = false;
            break;
        }
    }
    m.main.built = true;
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
    else if (&story == &m.main)
        ++m.tablesInCells;
}

} // namespace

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

// A text (a cell, a header, a shape's) in one request; a line end in it
// means more paragraphs, a line break or a table, and the text is read
// paragraph by paragraph. So is an empty text that may hold no paragraph
// at all (a drawing shape's).
int appendWholeText(DocModel &m, Story &story, const Reference<css::text::XText> &text, bool emptyHasParagraph,
                    const std::optional<QString> &known)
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

// The body is listed from its start as far as a reading needs, in parts
// that grow as it goes on: the points of a question mostly read the first
// paragraphs and the tables, and a long body's rest costs its length.
constexpr size_t FirstBodyPart = 16;

size_t nextBodyPart(const DocModel &m, size_t atLeast = 0)
{
    return std::max({FirstBodyPart, m.bodyEntries.size(), atLeast});
}

void ensureMain(DocModel &m)
{
    // The first listing lists it all at once, where that is asked first.
    while (!m.main.built)
        listBody(m, std::numeric_limits<size_t>::max());
}

void ensureMainEntries(DocModel &m, size_t count)
{
    // Each element is one entry at least.
    while (!m.main.built && m.main.entries.size() < count)
        listBody(m, nextBodyPart(m, count - m.main.entries.size()));
}

// Until every table of the document is met, in the body or its cells; a
// document with a table elsewhere (a header, a frame) is listed whole.
void ensureMainTables(DocModel &m)
{
    // Before the first part the document's tables are not known (-1).
    while (!m.main.built && (m.documentTables < 0 || int(m.tables.size()) + m.tablesInCells < m.documentTables))
        listBody(m, nextBodyPart(m));
}

Story *storyOf(DocModel &m, const WordRange &r)
{
    switch (r.story) {
    case WordStory::Main:
        // The entry after the range listed too: a reading may look at where
        // the range ends.
        while (!m.main.built && m.main.text.size() <= std::max(r.end, 0))
            listBody(m, nextBodyPart(m));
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

std::vector<Any> objectValues(DocModel &m, const Reference<css::uno::XInterface> &source, const rtl::OUString &cell,
                              sal_Int32 row, const std::vector<rtl::OUString> &names)
{
    return callRecord<inoffice::ObjectValues>(m.primitives, {source, cell, row, names}).values;
}

} // namespace platform::office::unoword
