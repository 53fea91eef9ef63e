#include "exampad/home/UnitResults.h"

#include "exampad/home/HomeData.h"
#include "platform/text/TextFile.h"
#include "platform/vb/VbText.h"

#include <algorithm>

namespace exampad {

namespace vb = platform::vb;

namespace {
const QChar NotDone = QLatin1Char('F');
constexpr int UnreadLetters = 20;
constexpr int PadLetters = 80;

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}
} // namespace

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

bool isResultFileNo(const QString &fileNo)
{
    return fileNo.size() == 2 && isAsciiDigit(fileNo.at(0)) && isAsciiDigit(fileNo.at(1));
}

QString resultFilePath(const QString &programFolder, const QString &fileNo)
{
    return programFolder + QStringLiteral("/ksdata/2888") + fileNo + QStringLiteral(".rar");
}

QString normaliseResults(const std::optional<QString> &storedLine, int itemCount)
{
    const QString letters = storedLine ? *storedLine : QString(UnreadLetters, NotDone);
    return vb::left(vb::trim(letters) + QString(PadLetters, NotDone), std::max(0, itemCount));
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
    const QStringList lines = platform::text::readLines(dataPath + QLatin1String(UnitListFile)).lines;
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
        const QString path = resultFilePath(programFolder, unit.fileNo);
        // An empty file keeps the twenty "F" like a missing one.
        units(row, Results) = normaliseResults(firstLine(path), count);
        platform::text::writeLines(path, {units(row, Results)});
    }
}

qint16 clampUnit(qint16 unit, qint16 unitCount)
{
    const int last = std::max(0, std::min<int>(unitCount, UnitTabCount) - 1);
    return qint16(std::clamp<int>(unit, 0, last));
}

} // namespace exampad
