#pragma once

#include "exampad/shared/GlobalState.h"
#include "platform/office/WordDocument.h"

#include <QString>
#include <QStringList>
#include <QStringView>

// The cell texts of table 1 of the student's Word document, read once per
// grading into a grid that the table checks compare against, and dumped to
// a file in the data folder for whoever looks after the question bank.
namespace exampad {

constexpr int WordCellRows = 100;
constexpr int WordCellColumns = 30;

// Rows 1 to 100, columns 1 to 30 (row and column 0 unused). "NONE": table 1
// has no cell there; "SP": the cell is blank; else the cell's text without
// blanks, tabs, line ends and cell marks.
using WordCellGrid = TextTable<WordCellRows + 1, WordCellColumns + 1>;
extern WordCellGrid WordCellText;

// Every entry of rows 1-100, columns 1-30 of WordCellText becomes "NONE".
void clearWordCellText();

// Reads table 1 of the table copy "mvwostubg.rar" in the program folder
// into WordCellText and writes the dump "329999.rar" in the data folder.
// Entries of cells that do not exist keep what they held.
void ReadWordTableCells();

namespace grading {

// Every entry of rows 1-100, columns 1-30 becomes "NONE".
void clearWordCells(WordCellGrid &grid);

// Characters of code 32 and below go (blanks, tabs, line ends, cell marks);
// every other character stays. Nothing left: "SP".
QString cellEntry(QStringView cellText);

struct TableCellsRead
{
    bool opened = false;
    int rows = 0;    // of table 1; 0 when it could not be read
    int columns = 0; // likewise
    int stored = 0;  // entries written into the grid
    QString error;
};

// Reads table 1 of `document` into `grid` (cells beyond row 100 or column
// 30 are left out).
TableCellsRead readTableCells(platform::office::WordDocument &document, WordCellGrid &grid);

// The dump's lines: per row r of 1..rows, for c of 1..columns within the
// grid, r, c, the entry and "," run together. The file holds each line with
// CR LF and one more CR LF.
QStringList tableDumpLines(const WordCellGrid &grid, int rows, int columns);

// Reads table 1 of the open `document` into `grid` and writes the dump to
// `dumpPath`.
TableCellsRead dumpTableCells(platform::office::WordDocument &document, const QString &dumpPath, WordCellGrid &grid);

// Opens `copyPath` in `app`, reads its table 1 into `grid`, writes the dump
// to `dumpPath` and closes the document. A copy that cannot be opened
// stores nothing and leaves a dump of one line end.
TableCellsRead readWordTableCells(platform::office::OfficeApp &app, const QString &copyPath, const QString &dumpPath,
                                  WordCellGrid &grid);

} // namespace grading
} // namespace exampad
