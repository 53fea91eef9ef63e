/*
 * Answers WordDocument questions from a Writer component loaded in the office. Each method hands
 * the base class's read or call a lambda that works on a DocModel. The ensure and list helpers
 * fill the DocModel lazily with main, header and footer text, tables and shape lists, and several
 * readings are kept in its caches. A kept reading is returned only after confirmAlive checks the
 * office process, so it fails as a live read would. convertFirstInlineShape changes the document
 * itself and edits the cached shape lists to match.
 */
#include "platform/office/uno/UnoWordDocument.h"

#include "platform/office/uno/UnoWordModel.h"

#include <algorithm>

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/text/TextContentAnchorType.hpp>

namespace platform::office {

namespace unoword {

namespace {

// A reading kept from before is the document's only while its office is
// still there: a gone office fails it as it fails every read. Looking at
// the office's process costs far less than a request to it.
void confirmAlive(const DocModel &m)
{
    // DisposedException is what a UNO call on a disposed object raises, so a cached answer fails
    // the same way a live request would.
    if (m.process == nullptr || !m.process->hasLiveOffice())
        throw css::lang::DisposedException(ou("the office is gone"), {});
}

// The reading kept in `cache` under `key`, made by `read` the first time.
template <typename Map, typename Key, typename Read> auto remembered(DocModel &m, Map &cache, const Key &key, Read read)
{
    // The first call stores read()'s result. read() runs before emplace, so a read that throws
    // leaves nothing stored and the next call tries again.
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.emplace(key, read()).first;
    else
        confirmAlive(m);
    // The auto return type makes this a copy, so callers cannot change the cached entry.
    return it->second;
}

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
            // Asks for at least n entries. Negative n is clamped to 0 so the size_t conversion
            // cannot wrap to a huge count.
            ensureMainEntries(m, size_t(std::max(n, 0)));
            if (n < 1 || n > int(m.main.entries.size()))
                return OfficeReading<WordRange>::absent(QStringLiteral("no paragraph %1").arg(n));
            // n is 1-based, so paragraph 3 is entries[2].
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
            // start must lie in [0, length] and not pass end, while an end past the text is cut to
            // length. For example, with length 10, range(4, 50) gives 4..10, and range(11, 12) and
            // range(5, 3) are absent.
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
            // mid takes a count, so the span [start, end) becomes end - start characters.
            return story->text.mid(r.start, r.end - r.start);
        });
    }

    WordFont font(const WordRange &r) override
    {
        return call<WordFont>(absentFont(goneNote()), [r](DocModel &m) {
            // Font and paragraph format share one cached entry per rangeKey, built by readRange.
            // Asking for both for the same range reads it only once.
            return remembered(m, m.ranges, rangeKey(r), [&] { return readRange(m, r); }).font;
        });
    }

    WordParagraphFormat paragraphFormat(const WordRange &r) override
    {
        return call<WordParagraphFormat>(absentParagraphFormat(goneNote()), [r](DocModel &m) {
            return remembered(m, m.ranges, rangeKey(r), [&] { return readRange(m, r); }).format;
        });
    }

    void readAhead(const QList<WordRange> &ranges) override
    {
        // Failed, it leaves each range to be read, and to fail, on its own.
        call<bool>(false, [wanted = std::vector<WordRange>(ranges.begin(), ranges.end())](DocModel &m) {
            // The lambda captures its own vector copy of the ranges. The true result only fills
            // call<bool> and is discarded.
            readRanges(m, wanted);
            return true;
        });
    }

    WordTextColumns textColumns(const WordRange &r) override
    {
        // The reading given to call has each member absent with goneNote().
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
            // Page setup is read once into m.pageSetup. Later calls only check that the office is
            // still there.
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
            ensureMainTables(m);
            return int(m.tables.size());
        });
    }

    OfficeReading<WordTable> table(int n) override
    {
        return read<WordTable>([n](DocModel &m) -> OfficeReading<WordTable> {
            ensureMainTables(m);
            if (n < 1 || n > int(m.tables.size()))
                return OfficeReading<WordTable>::absent(QStringLiteral("no table %1").arg(n));
            // Table readings are cached under their 1-based table number.
            return remembered(m, m.tableReadings, n, [&] { return readTable(m, m.tables[size_t(n) - 1]); });
        });
    }

    OfficeReading<WordTableSize> tableSize(int n) override
    {
        return read<WordTableSize>([n](DocModel &m) -> OfficeReading<WordTableSize> {
            ensureMainTables(m);
            if (n < 1 || n > int(m.tables.size()))
                return OfficeReading<WordTableSize>::absent(QStringLiteral("no table %1").arg(n));
            const TableInfo &t = m.tables[size_t(n) - 1];
            // Size comes from the table info already listed, without reading any cells.
            return WordTableSize{t.rowCount, t.columnCount};
        });
    }

    OfficeReading<QList<WordCellRef>> tableCells(int n) override
    {
        return read<QList<WordCellRef>>([n](DocModel &m) -> OfficeReading<QList<WordCellRef>> {
            ensureMainTables(m);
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
            ensureMainTables(m);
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
                // The flags are set only after readCell returns, so parts whose read threw are
                // asked for again next time.
                known.read |= missing;
                // Position and range come from CellInfo on every call, whichever parts were read.
                known.cell.rowIndex = c.row;
                known.cell.columnIndex = c.column;
                known.cell.range = WordRange{WordStory::Main, 0, c.start, c.end};
                // Only the parts asked for are returned, even when the cache holds more.
                return cellParts(known.cell, parts);
            }
            // No listed cell has this row and column.
            return OfficeReading<WordCell>::absent(QStringLiteral("no cell (%1, %2)").arg(row).arg(column));
        });
    }

    OfficeReading<WordRange> cellRange(int n, int row, int column) override
    {
        return read<WordRange>([n, row, column](DocModel &m) -> OfficeReading<WordRange> {
            ensureMainTables(m);
            if (n < 1 || n > int(m.tables.size()))
                return OfficeReading<WordRange>::absent(QStringLiteral("no table %1").arg(n));
            for (const CellInfo &c : m.tables[size_t(n) - 1].cells) {
                // A linear scan over the table's listed cells.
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
            // A copy is taken because the front element is erased below.
            ShapeInfo converted = lists.inlineShapes.front();
            const Reference<css::beans::XPropertySet> p(converted.shape, UNO_QUERY_THROW);
            // Anchoring at a character moves the shape out of the inline list and into the
            // floating one.
            p->setPropertyValue(ou("AnchorType"), Any(css::text::TextContentAnchorType_AT_CHARACTER));
            lists.inlineShapes.erase(lists.inlineShapes.begin());
            // Its cached reading was taken while it was inline, so it is dropped.
            m.shapeReadings.erase(converted.id);
            // Keeps the listed z-order when the new one cannot be read.
            converted.zOrder = propertyAs<qint32>(p, "ZOrder").value_or(converted.zOrder);
            // upper_bound keeps floating in ascending zOrder and places the shape after any with
            // an equal value. For example, with z-orders 1, 3, 3 and 5, a converted 3 goes in at
            // index 3, and shapes after it shift up by one number.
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
            // Readings are keyed by shape id rather than n, so they stay with their shape when a
            // conversion shifts positions.
            return remembered(m, m.shapeReadings, info.id, [&] { return readShape(m, info); });
        });
    }
};

} // namespace

} // namespace unoword

std::unique_ptr<WordDocument> makeUnoWordDocument(std::shared_ptr<OfficeSession::Core> core,
                                                  Reference<css::lang::XComponent> component, int generation)
{
    // Returns the implementation as the WordDocument interface, moving in the session core and the
    // component.
    return std::make_unique<unoword::UnoWordDocument>(std::move(core), std::move(component), generation);
}

} // namespace platform::office
