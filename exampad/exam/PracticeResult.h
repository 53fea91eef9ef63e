#pragma once

#include "exampad/shared/GlobalState.h"

#include <QString>

// The result letter of a practice item: "R" all right, "B" partly right,
// "F" not done; a letter only ever improves. Kept in the unit's letters and
// in its result file "ksdata/2888NN.rar".
namespace exampad::practice {

// `old` is the item's letter (empty when the letters are too short).
// All right gives "R"; part right turns only an "F" into "B"; anything else
// keeps the old letter. Nothing to count (`total` 0) keeps it too.
QString resultLetter(const QString &old, int right, int total);

// The same for a graded score out of `points`: "R" at full points, "B" in
// place of "F" for a part score, otherwise the old letter.
QString scoreResultLetter(const QString &old, double score, double points);

// The letters with position `item` + 1 replaced, every other one kept.
QString withResultLetter(const QString &results, int item, const QString &letter);

struct RecordResult
{
    bool ok = false;
    QString error;
};

// Sets the item's letter in Results of row `unit` of UnitInfo and writes the
// unit's result file under ProgramFolder (creating "ksdata" when missing).
// The letters are updated even when the file cannot be written.
RecordResult recordResultLetter(int unit, int item, int right, int total);

// The same for a letter already decided, on the given unit table and
// program folder.
RecordResult storeResultLetter(UnitTable &units, int unit, int item, const QString &letter,
                               const QString &programFolder);

} // namespace exampad::practice
