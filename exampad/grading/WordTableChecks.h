#pragma once

#include "exampad/grading/GradingContract.h"
#include "exampad/grading/WordChecks.h"
#include "exampad/grading/WordTableCells.h"
#include "platform/office/WordDocument.h"

#include <QChar>

#include <optional>

// The Word grader's table points (selectors "TA" to "TZ" and "T2"): the
// first table's alignment, cells, sizes, shading, borders and cell fonts,
// the table count, a numbered table's rows, columns and width, and a cell
// of the second table.
namespace exampad::grading {

// Where the table points look.
struct WordTables
{
    int countAtOpen = 0;                 // tables when the document was opened
    const WordCellGrid *cells = nullptr; // table 1's cell texts
};

// A character's number in the address alphabet "1"-"9", "A"-"Z", "a"-"z"
// and the printable punctuation without the double quote (1 to 92); 0 for
// any other character.
int addressNumber(QChar c);

// The cell of table 1 whose text formatting the cell check of `point` reads,
// for a grader to read ahead; none for any other check.
std::optional<platform::office::WordRange> cellFormattingReadBy(platform::office::WordDocument &doc,
                                                                const WordPoint &point);

// `CheckCode` addresses the cell: its first character the row, its second
// the column; "TR", "TV" and "TK" take a table number from it instead.
PointResult checkWordTable(platform::office::WordDocument &doc, const WordPoint &point, const WordTables &tables);

} // namespace exampad::grading
