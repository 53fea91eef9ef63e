#include "exampad/home/UnitResults.h"

#include "exampad/shared/DataFiles.h"
#include "platform/text/TextFile.h"
#include "platform/vb/VbText.h"

#include <algorithm>

namespace exampad {

namespace vb = platform::vb;

UnitLine parseUnitLine(const QString &line)
{
    const QString t = vb::trim(line);
    return {vb::mid(t, 1, 1), vb::mid(t, 2, 3), vb::mid(t, 5, 3), vb::mid(t, 8, 2), vb::mid(t, 10)};
}

int itemCountOf(const QString &itemCount)
{
    const double count = vb::roundHalfEven(vb::val(itemCount));
    return int(std::clamp(count, 0.0, double(ItemButtonCount)));
}

quint32 resultColour(QChar letter)
{
    if (letter == QLatin1Char('R'))
        return RightColour;
    if (letter == QLatin1Char('B'))
        return PartlyColour;
    return NotDoneColour;
}

void loadUnits(const QString &dataPath, const QString &programFolder, UnitTable &units)
{
    // A list that cannot be read gives no lines: every row is then empty.
    const QStringList lines = platform::text::readLines(dataPath + QLatin1String(files::UnitList), {dataPath}).lines;
    for (int row = 0; row < UnitTabCount; ++row) {
        const UnitLine unit = parseUnitLine(row < lines.size() ? lines.at(row) : QString());
        units(row, UnitKind) = unit.kind;
        units(row, ItemCount) = unit.itemCount;
        units(row, PerItem) = unit.perItem;
        units(row, FileNo) = unit.fileNo;
        units(row, UnitTitle) = unit.title;

        const int count = itemCountOf(unit.itemCount);
        if (!isResultFileNo(unit.fileNo)) {
            units(row, Results) = normaliseResults(std::nullopt, count);
            continue;
        }
        // An empty file keeps the twenty "F" like a missing one.
        units(row, Results) = normaliseResults(readResultLine(programFolder, unit.fileNo), count);
        writeResultLine(programFolder, unit.fileNo, units(row, Results));
    }
}

qint16 clampUnit(qint16 unit, qint16 unitCount)
{
    const int last = std::max(0, std::min<int>(unitCount, UnitTabCount) - 1);
    return qint16(std::clamp<int>(unit, 0, last));
}

} // namespace exampad
