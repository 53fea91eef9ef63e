/*
 * Keeps a global grid of table-1 cell texts and fills it from a Word document. readTableCells
 * walks the cells that table 1 reports, stores each cell inside the 100 by 30 grid as its compact
 * entry, and then records the table's size. The dump writer turns that size into one line per row.
 * readWordTableCells opens the copy, reads and dumps it, then closes it. The global wrappers bind
 * all of this to WordCellText and to the fixed copy and dump paths. Reading never clears the grid,
 * so clearing first decides what missing cells hold.
 */
#include "exampad/grading/WordTableCells.h"

#include "exampad/grading/GradingOffice.h"
#include "exampad/shared/DataFiles.h"
#include "platform/paths/DataPath.h"
#include "platform/text/TextFile.h"

namespace exampad {

WordCellGrid WordCellText;

namespace {
const QString NoCell = QStringLiteral("NONE");
const QString BlankCell = QStringLiteral("SP");

bool inGrid(int row, int column)
{
    // Row and column indexes are 1-based; index 0 of each falls outside the grid.
    return row >= 1 && row <= WordCellRows && column >= 1 && column <= WordCellColumns;
}
} // namespace

void clearWordCellText()
{
    grading::clearWordCells(WordCellText);
}

void ReadWordTableCells()
{
    grading::readWordTableCells(
        grading::officeApp(), platform::paths::join(ProgramFolder, QString::fromLatin1(files::WordTableCopy)),
        platform::paths::join(DataPath, QString::fromLatin1(files::WordTableDump)), WordCellText);
}

namespace grading {

void clearWordCells(WordCellGrid &grid)
{
    for (int r = 1; r <= WordCellRows; ++r) {
        for (int c = 1; c <= WordCellColumns; ++c)
            grid(r, c) = NoCell;
    }
}

QString cellEntry(QStringView cellText)
{
    QString kept;
    kept.reserve(cellText.size());
    for (const QChar c : cellText) {
        // For example, " A 1\t" becomes "A1". Only codes up to 32 are dropped, so a non-ASCII
        // space such as U+3000 stays in the entry.
        if (c.unicode() > 32)
            kept.append(c);
    }
    return kept.isEmpty() ? BlankCell : kept;
}

TableCellsRead readTableCells(platform::office::WordDocument &document, WordCellGrid &grid)
{
    TableCellsRead read;
    // This is recorded before any reading, so it holds even when the cells cannot be read.
    read.opened = document.isOpen();
    const auto cells = document.tableCells(1);
    // On failure the grid is left as it was and rows and columns stay 0, so the dump written after
    // this has no row lines.
    if (!cells.hasValue()) {
        read.error = cells.note();
        return read;
    }
    for (const platform::office::WordCellRef &cell : cells.value()) {
        // A cell outside the grid is skipped and is not counted in `stored`.
        if (!inGrid(cell.rowIndex, cell.columnIndex))
            continue;
        const auto text = document.text(cell.range);
        if (!text.hasValue())
            continue; // keeps "NONE"
        grid(cell.rowIndex, cell.columnIndex) = cellEntry(text.value());
        ++read.stored;
    }
    const auto table = document.tableSize(1);
    if (table.hasValue()) {
        // A size that cannot be read counts as 0, which leaves the dump with no lines for that
        // dimension.
        read.rows = table.value().rowCount.valueOr(0);
        read.columns = table.value().columnCount.valueOr(0);
    }
    return read;
}

QStringList tableDumpLines(const WordCellGrid &grid, int rows, int columns)
{
    QStringList lines;
    for (int r = 1; r <= rows; ++r) {
        QString line;
        for (int c = 1; c <= columns; ++c) {
            // For row 2 with entries "A" and "SP" in columns 1 and 2, the line is "21A,22SP,".
            // Rows past 100 still give a line, but it is empty.
            if (inGrid(r, c))
                line += QString::number(r) + QString::number(c) + grid(r, c) + QLatin1Char(',');
        }
        lines.append(line);
    }
    return lines;
}

namespace {
// The final empty line gives the file its closing CR LF.
void writeDump(const QString &dumpPath, const WordCellGrid &grid, const TableCellsRead &read)
{
    platform::text::writeLines(dumpPath, tableDumpLines(grid, read.rows, read.columns) << QString());
}
} // namespace

TableCellsRead dumpTableCells(platform::office::WordDocument &document, const QString &dumpPath, WordCellGrid &grid)
{
    const TableCellsRead read = readTableCells(document, grid);
    writeDump(dumpPath, grid, read);
    return read;
}

TableCellsRead readWordTableCells(platform::office::OfficeApp &app, const QString &copyPath, const QString &dumpPath,
                                  WordCellGrid &grid)
{
    platform::office::WordOpenResult opened = platform::office::openAs<platform::office::WordDocument>(app, copyPath);
    if (!opened.ok()) {
        TableCellsRead read;
        read.error = opened.error;
        // The dump is rewritten even here, so it never keeps an earlier reading.
        writeDump(dumpPath, grid, read);
        return read;
    }
    const TableCellsRead read = dumpTableCells(*opened.document, dumpPath, grid);
    // The document is closed only after the dump has been written.
    opened.document->close();
    return read;
}

} // namespace grading
} // namespace exampad
