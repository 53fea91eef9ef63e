#include "exampad/home/InstallInfo.h"

#include "exampad/home/CodedLine.h"
#include "exampad/shared/GlobalState.h"
#include "exampad/shared/RegistryHelpers.h"
#include "platform/paths/DataPath.h"
#include "platform/text/TextFile.h"
#include "platform/vb/VbText.h"

namespace exampad {

namespace vb = platform::vb;

namespace {
const QString VersionFile = QStringLiteral("ver.txt");
const QString ProductFile = QStringLiteral("288901.rar");
const QString FirstRunMarker = QStringLiteral("288892.rar");
constexpr int FirstUnitKindEntry = 5;
constexpr int UnitKindRows = 21;

// Decoded lines of a coded file; nothing when it cannot be read.
QStringList readCodedLines(const QString &path)
{
    QStringList lines;
    for (const QString &line : platform::text::readLines(path).lines)
        lines.append(coded::decodeLine(line));
    return lines;
}

// The data folder below the program folder. A name that would leave the
// program folder counts as no name, as a missing "ver.txt" does.
QString dataFolder(const QString &name)
{
    const QString trimmed = vb::trim(name);
    const bool inside = platform::paths::containedJoin(ProgramFolder, trimmed).has_value();
    return ProgramFolder + QLatin1Char('/') + (inside ? platform::paths::fromData(trimmed) : QString()) +
           QLatin1Char('/');
}
} // namespace

QString firstRunValueName(const QString &prefix, qint16 edition)
{
    return prefix + vb::twoDigits(edition);
}

void readInfo()
{
    for (int k = 1; k < ProInfoEntries; ++k)
        ProInfo[k].clear();

    const QStringList version = readCodedLines(ProgramFolder + QLatin1Char('/') + VersionFile);
    for (int k = 1; k < ProInfoEntries && k - 1 < version.size(); ++k)
        ProInfo[k] = version.at(k - 1);

    if (const auto edition = vb::cInt(ProInfo[4]))
        EditionNo = *edition;
    ModuleName = vb::trim(ProInfo[1]);
    DataPath = dataFolder(ProInfo[3]);
    for (int row = 0; row < UnitKindRows; ++row)
        UnitInfo(row, UnitKind) = vb::trim(ProInfo[FirstUnitKindEntry + row]);

    const QStringList product = readCodedLines(DataPath + ProductFile);
    for (int k = 0; k < ProInfoEntries && k < product.size(); ++k)
        ProInfo[k] = product.at(k);

    for (QString &entry : ProInfo)
        entry = vb::trim(entry);

    AppTitle = ProInfo[0] + ProInfo[9] + QStringLiteral("——") + ModuleName;
    writeFirstRunValues();
}

void writeFirstRunValues()
{
    const QString marker = DataPath + FirstRunMarker;
    const platform::text::ReadResult read = platform::text::readLines(marker);
    if (!read.ok || read.lines.isEmpty() || read.lines.first() != QStringLiteral("0"))
        return;

    const QString key = QStringLiteral("Software\\") + ProInfo[15];
    QVariant path = ProgramFolder + QString(72, QLatin1Char('*'));
    QVariant name = ProgramName + QString(36, QLatin1Char('*'));
    qint32 size = 0;
    const qint32 pathWritten =
        RegWriteValue(HKEY_CURRENT_USER, key, firstRunValueName(QStringLiteral("ProPath"), EditionNo), 1, path, size);
    size = 0;
    const qint32 nameWritten =
        RegWriteValue(HKEY_CURRENT_USER, key, firstRunValueName(QStringLiteral("ProName"), EditionNo), 1, name, size);
    // A failed write is tried again at the next start rather than marked done.
    if (pathWritten == 0 && nameWritten == 0)
        platform::text::writeLines(marker, {QStringLiteral("1")});
}

} // namespace exampad
