#pragma once

#include "exampad/grading/GradingContract.h"
#include "exampad/grading/WordChecks.h"
#include "exampad/grading/WordNewFile.h"
#include "exampad/grading/WordTableCells.h"
#include "platform/office/WordDocument.h"

#include <QString>
#include <QStringView>

// The grader of Word questions (kind "W"): it reads a copy of the document
// the student saved, through our own office, against the question's
// scoring points.
namespace exampad {

namespace grading {

// Which kind of check a selector leads to, in the order they are told apart.
enum class WordFamily {
    TextTarget, // "01" to "99", "FT", "HD", "WB"
    PageSetup,  // "PA"
    Table,      // "TA" to "TZ", "T2"
    Shape,      // "PC"
    NewFile,    // "NF"
    None,
};
WordFamily wordFamily(QStringView selector);

// A text-target point's range, or the result the point gets without one.
struct TargetChoice
{
    std::optional<WordTarget> target;
    PointResult noTarget;
};

// Paragraph n of the selector (80 and above: the last), then "99" (text
// anywhere), "98" (from one text to another), "97" (text in paragraph k),
// "FT", "HD" (footer, header of section 1) or "WB" (the first shape's text
// frame). A paragraph past the end or a text that is not there gives
// " 考生编辑有误".
TargetChoice chooseWordTarget(platform::office::WordDocument &doc, const WordPoint &point);

// What one grading holds between its points.
struct WordRun
{
    platform::office::WordDocument *document = nullptr;
    int tableCountAtOpen = 0;
    const WordCellGrid *cells = nullptr; // table 1's cell texts
    NewFilePlace newFile;
};

// One scoring point: its family, its target and its check.
PointResult gradeWordPoint(WordRun &run, const PointHead &head);

// Grades the row on the work copy "mvwostu.rar" of the student's document,
// made in the program folder (the student's own office is never touched);
// a document with a table is also copied to "mvwostubg.rar" and its table 1
// read into `cells` (cleared first at every grading).
void gradeWordRow(QuestionRow &row, const GradingContext &context, WordCellGrid &cells);
// The same, with the table cells in WordCellText.
void gradeWordRow(QuestionRow &row, const GradingContext &context);

} // namespace grading
} // namespace exampad
