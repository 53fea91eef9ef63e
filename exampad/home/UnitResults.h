#pragma once

#include "exampad/shared/GlobalState.h"
#include "exampad/shared/UnitResultFiles.h"

#include <QChar>
#include <QString>

// The unit list, the unit table rows built from it and the unit result
// files (exampad/shared/UnitResultFiles.h), kept in step with the list at
// every load of the home window.
namespace exampad {

inline constexpr int UnitTabCount = 8;
// The page shows at most this many item buttons; counts above it are cut.
inline constexpr int ItemButtonCount = 30;

// Result letters of a practice item and their text colours (&HBBGGRR).
inline constexpr quint32 RightColour = 0x85AC17;
inline constexpr quint32 PartlyColour = 0xEAD885;
inline constexpr quint32 NotDoneColour = 0x666666;

struct UnitLine
{
    QString kind;
    QString itemCount;
    QString perItem;
    QString fileNo;
    QString title;

    bool operator==(const UnitLine &) const = default;
};

// The line trimmed, then cut by position: kind (1), item count (2-4),
// questions per item (5-7), result file number (8-9), title (10 on).
UnitLine parseUnitLine(const QString &line);

// The number an item-count field begins with, kept within 0..30.
int itemCountOf(const QString &itemCount);

// "R" green, "B" light blue; "F" and every other character grey.
quint32 resultColour(QChar letter);

// Rows 0 to 7 of `units` from the unit list of the data folder; every row
// with a result file number gets its letters normalised and written back as
// one line. Other rows write nothing.
void loadUnits(const QString &dataPath, const QString &programFolder, UnitTable &units);

// A selected unit the page can show: 0 to the last visible tab.
qint16 clampUnit(qint16 unit, qint16 unitCount);

} // namespace exampad
