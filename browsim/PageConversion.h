#pragma once

#include <QString>
#include <QStringList>

// The text routines of Save As and of the caption, on decoded lines. Each
// converter returns the lines to write, the first one empty, as the saved
// files have always begun.
namespace browsim {

// The text between the first `strstart` (found without regard to case) and
// the next `strend` after it, in the case `strContent` has; empty when no
// `strend` follows. When `strstart` is missing the search starts at the
// position equal to its length, as the saved pages were always cut.
QString strCut(const QString &strContent, const QString &strstart, const QString &strend);

// The complete-page conversion: every line lower-cased, then `src="` and
// `background="` each followed by `prefix`.
QStringList HtmToPICH(const QStringList &lines, const QString &prefix);

// The page as text: from the last line holding "<body" on, tags and entities
// dropped, every cell, row and paragraph end starting a new line (several in
// a row give one), spaces and tabs removed, empty lines left out. A page
// without "<body" gives the first empty line only.
QStringList HtmToTxt(const QStringList &lines);

} // namespace browsim
