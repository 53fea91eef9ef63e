#pragma once

#include "platform/text/TextFile.h"

#include <QString>
#include <optional>

// The result letters of a unit's practice items, one letter per item, kept
// as the only line of the unit's result file "ksdata/2888NN.rar" (NN the
// unit's FileNo). The home window reads them at every load; the practice
// windows write them when an item is left or graded.
namespace exampad {

// Only a two-digit number names a result file, and only one whose name no
// other state file of "ksdata" has.
bool isResultFileNo(const QString &fileNo);
QString resultFilePath(const QString &programFolder, const QString &fileNo);

// The stored letters (twenty "F" when there is no line) trimmed, completed
// with "F" and cut to `itemCount`.
QString normaliseResults(const std::optional<QString> &storedLine, int itemCount);

// The file's first line; nothing when it is missing, unreadable or empty,
// lies outside the program folder or the number names no result file.
std::optional<QString> readResultLine(const QString &programFolder, const QString &fileNo);
// Writes `letters` as the file's only line; "ksdata" must exist. A number
// that names no result file writes nothing.
platform::text::WriteResult writeResultLine(const QString &programFolder, const QString &fileNo,
                                            const QString &letters);

} // namespace exampad
