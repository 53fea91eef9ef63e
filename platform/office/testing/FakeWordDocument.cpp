/*
 * Builds a Word document's text and structure in memory and answers WordDocument reads from it.
 * The main story is one string: a paragraph adds its text and a carriage return, a table cell adds
 * its text, a carriage return and character 7, and each table row ends with those two marks alone.
 * Paragraph records hold start, length and mark length within that string, and fonts and paragraph
 * formats are lists of range and value pairs searched by formatOf. Header, footer and each shape's
 * frame text are separate stories ending in a carriage return. Once the document is closed or the
 * office lost, readings are absent and plain values default.
 */
#include "platform/office/testing/FakeWordDocument.h"

#include <QFile>

#include <algorithm>

namespace platform::office {

namespace {
const QString GoneNote = QStringLiteral("the document is no longer open");
const QString UnsetNote = QStringLiteral("not set in the fake");
// Follows a carriage return to end a cell or a row, so those marks are two characters long.
const QChar CellMark(7);

// Equal ranges hold each other, and a range in another story, or in another shape's frame, never
// holds.
bool holds(const WordRange &outer, const WordRange &inner)
{
    return outer.story == inner.story && outer.storyId == inner.storyId && outer.start <= inner.start &&
           inner.end <= outer.end;
}
} // namespace

QString FakeWordDocument::noCell()
{
    // A single NUL character; addTable adds no text, paragraph or cell for a place given this
    // text.
    return QString(QChar(0));
}

WordRange FakeWordDocument::addParagraph(const QString &text, const WordFont &font, const WordParagraphFormat &format)
{
    Paragraph p;
    // With "Title" already added the main text is "Title\r" (6 characters), so adding "Body" gives
    // start 6 and length 4, and the returned range 6 to 11 includes the mark.
    p.start = int(m_main.size());
    p.length = int(text.size());
    m_main += text + QLatin1Char('\r');
    m_paragraphs.push_back(p);
    const WordRange range{WordStory::Main, 0, p.start, p.start + p.length + 1};
    // The passed font and format are recorded over the paragraph's range; a later setFont on that
    // same range wins the tie in formatOf.
    m_fonts.push_back({range, font});
    m_formats.push_back({range, format});
    return range;
}

int FakeWordDocument::addTable(const QList<QStringList> &rows)
{
    Table table;
    int columns = 0;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const QStringList &texts = rows.at(r);
        // The column count is the longest row, noCell places included, so merged-away places do
        // not lower it.
        columns = std::max(columns, int(texts.size()));
        for (qsizetype c = 0; c < texts.size(); ++c) {
            if (texts.at(c) == noCell())
                continue;
            Paragraph p;
            p.start = int(m_main.size());
            p.length = int(texts.at(c).size());
            p.markLength = 2;
            m_main += texts.at(c) + QLatin1Char('\r') + CellMark;
            m_paragraphs.push_back(p);
            WordCell cell;
            cell.rowIndex = int(r) + 1;
            cell.columnIndex = int(c) + 1;
            // The cell's range includes both marks: a first cell "A" at position 0 spans 0 to 3.
            cell.range = WordRange{WordStory::Main, 0, p.start, int(m_main.size())};
            table.cells.push_back(cell);
        }
        // Each row adds a paragraph of length 0 holding just the two marks, so a 2 by 2 table adds
        // six paragraphs.
        Paragraph rowEnd;
        rowEnd.start = int(m_main.size());
        rowEnd.markLength = 2;
        m_main += QLatin1Char('\r') + CellMark;
        m_paragraphs.push_back(rowEnd);
    }
    table.info.rowCount = int(rows.size());
    table.info.columnCount = columns;
    m_tables.push_back(table);
    return int(m_tables.size());
}

void FakeWordDocument::setCell(int table, int row, int column, const WordCell &cell)
{
    // An unknown table, or a place with no cell, changes nothing.
    if (table < 1 || table > int(m_tables.size()))
        return;
    for (WordCell &c : m_tables[size_t(table) - 1].cells) {
        if (c.rowIndex == row && c.columnIndex == column) {
            // The range and indexes are put back after the copy, so the cell stays at its place in
            // the text whatever the given cell holds.
            const WordRange range = c.range;
            c = cell;
            c.rowIndex = row;
            c.columnIndex = column;
            c.range = range;
        }
    }
}

void FakeWordDocument::setTable(int table, const WordTable &info)
{
    if (table >= 1 && table <= int(m_tables.size()))
        m_tables[size_t(table) - 1].info = info;
}

void FakeWordDocument::setHeader(const QString &text)
{
    m_header = text + QLatin1Char('\r');
}

void FakeWordDocument::setFooter(const QString &text)
{
    m_footer = text + QLatin1Char('\r');
}

int FakeWordDocument::addShape(const WordShape &shape, bool inlineShape, const QString *frameText)
{
    Shape s;
    s.shape = shape;
    // Ids come from a counter starting at 1, replacing any id in the given shape; the id also
    // names the shape's frame story.
    s.shape.id = m_nextShapeId++;
    s.inlineShape = inlineShape;
    if (frameText != nullptr) {
        m_frames.insert(s.shape.id, *frameText + QLatin1Char('\r'));
        // The frame range covers the text and its mark: frame text "Hi" gives 0 to 3 in that
        // shape's story.
        s.shape.textFrameRange = WordRange{WordStory::ShapeText, s.shape.id, 0, int(frameText->size()) + 1};
    }
    m_shapes.push_back(s);
    return s.shape.id;
}

void FakeWordDocument::setFont(const WordRange &range, const WordFont &font)
{
    // Formatting is appended, never replaced; reads pick among all entries with formatOf.
    m_fonts.push_back({range, font});
}

void FakeWordDocument::setParagraphFormat(const WordRange &range, const WordParagraphFormat &format)
{
    m_formats.push_back({range, format});
}

const QString *FakeWordDocument::storyText(const WordRange &range) const
{
    switch (range.story) {
    case WordStory::Main:
        return &m_main;
    case WordStory::PrimaryHeader:
        return &m_header;
    case WordStory::PrimaryFooter:
        return &m_footer;
    case WordStory::ShapeText: {
        const auto it = m_frames.constFind(range.storyId);
        // An id with no frame text gives no story, so every read of that range fails valid.
        return it == m_frames.cend() ? nullptr : &it.value();
    }
    }
    // A story not handled above has no text.
    return nullptr;
}

bool FakeWordDocument::valid(const WordRange &range) const
{
    const QString *text = storyText(range);
    // end may equal the story's length, so a range ending after the last mark is valid, and so is
    // an empty range.
    return isOpen() && text != nullptr && range.start >= 0 && range.start <= range.end && range.end <= text->size();
}

// The formatting set on the smallest range that holds `range`; the later one
// of two equal ranges.
template <typename T>
const T *FakeWordDocument::formatOf(const std::vector<Formatted<T>> &all, const WordRange &range) const
{
    const T *best = nullptr;
    int bestLength = 0;
    for (const Formatted<T> &f : all) {
        if (!holds(f.range, range))
            continue;
        const int length = f.range.end - f.range.start;
        // The "<=" lets the later of two equal-length ranges win. Example: fonts set on 0 to 11
        // and then on 6 to 11; a read of 6 to 8 is held by both, and the second, of length 5,
        // beats the first of 11.
        if (best == nullptr || length <= bestLength) {
            best = &f.value;
            bestLength = length;
        }
    }
    return best;
}

OfficeReading<int> FakeWordDocument::paragraphCount()
{
    if (!isOpen())
        return OfficeReading<int>::absent(GoneNote);
    return int(m_paragraphs.size());
}

OfficeReading<WordRange> FakeWordDocument::paragraph(int n)
{
    if (!isOpen() || n < 1 || n > int(m_paragraphs.size()))
        return OfficeReading<WordRange>::absent(QStringLiteral("no paragraph %1").arg(n));
    const Paragraph &p = m_paragraphs[size_t(n) - 1];
    // For a table cell the mark length is 2, so the range includes the cell mark as well as the
    // carriage return.
    return WordRange{WordStory::Main, 0, p.start, p.start + p.length + p.markLength};
}

OfficeReading<WordRange> FakeWordDocument::content()
{
    if (!isOpen())
        return OfficeReading<WordRange>::absent(GoneNote);
    return WordRange{WordStory::Main, 0, 0, int(m_main.size())};
}

OfficeReading<WordRange> FakeWordDocument::range(int start, int end)
{
    if (!isOpen() || start < 0 || start > end || start > m_main.size())
        return OfficeReading<WordRange>::absent(QStringLiteral("no range %1 to %2").arg(start).arg(end));
    // An end past the text is cut to its length: with 11 characters, range(3, 50) gives 3 to 11,
    // while a start past 11 reads absent.
    return WordRange{WordStory::Main, 0, start, std::min(end, int(m_main.size()))};
}

OfficeReading<WordRange> FakeWordDocument::primaryHeader()
{
    if (!isOpen())
        return OfficeReading<WordRange>::absent(GoneNote);
    return WordRange{WordStory::PrimaryHeader, 0, 0, int(m_header.size())};
}

OfficeReading<WordRange> FakeWordDocument::primaryFooter()
{
    if (!isOpen())
        return OfficeReading<WordRange>::absent(GoneNote);
    return WordRange{WordStory::PrimaryFooter, 0, 0, int(m_footer.size())};
}

OfficeReading<QString> FakeWordDocument::text(const WordRange &range)
{
    if (!valid(range))
        return OfficeReading<QString>::absent(QStringLiteral("no such range"));
    return storyText(range)->mid(range.start, range.end - range.start);
}

WordFont FakeWordDocument::font(const WordRange &range)
{
    // An invalid range, or one no entry holds, reads a default font, since this read has no absent
    // form.
    if (!valid(range))
        return WordFont{};
    const WordFont *f = formatOf(m_fonts, range);
    return f != nullptr ? *f : WordFont{};
}

WordParagraphFormat FakeWordDocument::paragraphFormat(const WordRange &range)
{
    if (!valid(range))
        return WordParagraphFormat{};
    const WordParagraphFormat *f = formatOf(m_formats, range);
    return f != nullptr ? *f : WordParagraphFormat{};
}

WordTextColumns FakeWordDocument::textColumns(const WordRange &range)
{
    // One column setting holds for the whole document and is returned for any valid range.
    return valid(range) ? m_columns : WordTextColumns{};
}

WordPageSetup FakeWordDocument::pageSetup()
{
    return isOpen() ? m_pageSetup : WordPageSetup{};
}

OfficeReading<int> FakeWordDocument::tableCount()
{
    if (!isOpen())
        return OfficeReading<int>::absent(GoneNote);
    return int(m_tables.size());
}

OfficeReading<WordTable> FakeWordDocument::table(int n)
{
    if (!isOpen() || n < 1 || n > int(m_tables.size()))
        return OfficeReading<WordTable>::absent(QStringLiteral("no table %1").arg(n));
    return m_tables[size_t(n) - 1].info;
}

OfficeReading<WordTableSize> FakeWordDocument::tableSize(int n)
{
    const OfficeReading<WordTable> t = table(n);
    // withoutValue carries the absent note of the table read on to the size.
    if (!t.hasValue())
        return t.withoutValue<WordTableSize>();
    // The size comes from the table info, so setTable can change it apart from the cells added.
    return WordTableSize{t.value().rowCount, t.value().columnCount};
}

OfficeReading<QList<WordCellRef>> FakeWordDocument::tableCells(int n)
{
    if (!isOpen() || n < 1 || n > int(m_tables.size()))
        return OfficeReading<QList<WordCellRef>>::absent(QStringLiteral("no table %1").arg(n));
    QList<WordCellRef> cells;
    for (const WordCell &c : m_tables[size_t(n) - 1].cells)
        cells.append(WordCellRef{c.rowIndex, c.columnIndex, c.range});
    return cells;
}

OfficeReading<WordCell> FakeWordDocument::cell(int n, int row, int column, WordCellParts parts)
{
    if (!isOpen() || n < 1 || n > int(m_tables.size()))
        return OfficeReading<WordCell>::absent(QStringLiteral("no table %1").arg(n));
    for (const WordCell &c : m_tables[size_t(n) - 1].cells) {
        // Cells are matched by their indexes; a merged-away place has no cell and reads absent.
        if (c.rowIndex == row && c.columnIndex == column)
            return cellParts(c, parts);
    }
    return OfficeReading<WordCell>::absent(QStringLiteral("no cell (%1, %2)").arg(row).arg(column));
}

OfficeReading<WordRange> FakeWordDocument::cellRange(int n, int row, int column)
{
    // Asks for no parts, since only the range is kept.
    const OfficeReading<WordCell> c = cell(n, row, column, {});
    return c.hasValue() ? OfficeReading<WordRange>(c.value().range) : c.withoutValue<WordRange>();
}

OfficeReading<int> FakeWordDocument::inlineShapeCount()
{
    if (!isOpen())
        return OfficeReading<int>::absent(GoneNote);
    // Inline and floating shapes share one list, told apart by the flag.
    return int(std::count_if(m_shapes.begin(), m_shapes.end(), [](const Shape &s) { return s.inlineShape; }));
}

OfficeReading<bool> FakeWordDocument::convertFirstInlineShape()
{
    if (!isOpen())
        return OfficeReading<bool>::absent(GoneNote);
    const auto it = std::find_if(m_shapes.begin(), m_shapes.end(), [](const Shape &s) { return s.inlineShape; });
    if (it == m_shapes.end())
        return OfficeReading<bool>::absent(QStringLiteral("no inline shape"));
    // A converted shape comes out on top of the others.
    Shape converted = *it;
    converted.inlineShape = false;
    // Erasing and appending puts it last, so shape(shapeCount()) now returns it; m_conversions
    // lets tests count the calls.
    m_shapes.erase(it);
    m_shapes.push_back(converted);
    ++m_conversions;
    return true;
}

OfficeReading<int> FakeWordDocument::shapeCount()
{
    if (!isOpen())
        return OfficeReading<int>::absent(GoneNote);
    return int(std::count_if(m_shapes.begin(), m_shapes.end(), [](const Shape &s) { return !s.inlineShape; }));
}

OfficeReading<WordShape> FakeWordDocument::shape(int n)
{
    if (!isOpen())
        return OfficeReading<WordShape>::absent(GoneNote);
    int index = 0;
    for (const Shape &s : m_shapes) {
        // n counts floating shapes only, from 1 in list order; 0 or a negative never matches.
        if (!s.inlineShape && ++index == n)
            return s.shape;
    }
    return OfficeReading<WordShape>::absent(QStringLiteral("no shape %1").arg(n));
}

} // namespace platform::office
