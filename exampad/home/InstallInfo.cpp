/*
 * Fills the program-wide installation state from the version file in the program folder and the
 * product information in the data folder, then records the first-run registry values once.
 * readInfo copies version lines into ProInfo from entry 1, derives the edition, module name, data
 * folder and unit kinds from them, then overwrites entries from the product file starting at 0 and
 * builds the title. writeFirstRunValues reads its marker through the data folder, so DataPath must
 * be set before it runs.
 */
#include "exampad/home/InstallInfo.h"

#include "exampad/shared/DataFiles.h"
#include "exampad/shared/GlobalState.h"
#include "exampad/shared/Logging.h"
#include "exampad/shared/RegistryHelpers.h"
#include "platform/paths/DataPath.h"
#include "platform/text/CodedLine.h"
#include "platform/text/TextFile.h"
#include "platform/vb/VbText.h"

namespace exampad {

namespace vb = platform::vb;

namespace {
// The unit kinds of UnitInfo rows 0 to 20 come from ProInfo entries 5 to 25.
constexpr int FirstUnitKindEntry = 5;
constexpr int UnitKindRows = 21;

bool isDataFolderName(const QString &name)
{
    // A blank name, or one containedJoin finds outside the program folder, is refused.
    const QString trimmed = vb::trim(name);
    return !trimmed.isEmpty() && platform::paths::containedJoin(ProgramFolder, trimmed).has_value();
}

// The data folder below the program folder. A name that would leave the
// program folder counts as no name, as a missing "ver.txt" does.
QString dataFolder(const QString &name)
{
    const QString trimmed = vb::trim(name);
    const bool inside = platform::paths::containedJoin(ProgramFolder, trimmed).has_value();
    // For "data" this gives ProgramFolder + "/" + the converted name + "/"; a refused name leaves
    // only the program folder between the slashes.
    return ProgramFolder + QLatin1Char('/') + (inside ? platform::paths::fromData(trimmed) : QString()) +
           QLatin1Char('/');
}

QString broken(const QString &what)
{
    return QString::fromUtf8("考试练习系统的安装已损坏：%1。请重新安装考试练习系统，或者请老师检查。").arg(what);
}
} // namespace

QString firstRunValueName(const QString &prefix, qint16 edition)
{
    return prefix + vb::twoDigits(edition);
}

QString readInfo()
{
    // Entry 0 is not cleared here; only the product file sets it.
    for (int k = 1; k < ProInfoEntries; ++k)
        ProInfo[k].clear();

    const QString versionFile = ProgramFolder + QLatin1Char('/') + QLatin1String(files::VersionFile);
    // Capped like every list: a huge file is a broken one, not a long wait.
    const platform::text::ReadResult read = platform::text::coded::readCoded(versionFile, programFolderRules());
    const QStringList version = read.lines;
    QString problem;
    if (!read.ok) {
        qCWarning(lcHome).noquote() << QStringLiteral("installation:") << read.error;
        problem = broken(
            QString::fromUtf8("无法读取文件“%1”（%2）").arg(versionFile, platform::errors::reasonText(read.kind)));
    } else if (version.isEmpty() || vb::trim(version.first()).isEmpty()) {
        problem = broken(QString::fromUtf8("文件“%1”是空的").arg(versionFile));
    } else if (!isDataFolderName(version.value(2))) {
        problem = broken(QString::fromUtf8("文件“%1”第3行的数据文件夹“%2”不在程序文件夹里")
                             .arg(versionFile, vb::trim(version.value(2))));
    }
    for (int k = 1; k < ProInfoEntries && k - 1 < version.size(); ++k)
        ProInfo[k] = version.at(k - 1);

    // EditionNo keeps its earlier value when entry 4 is not a whole number.
    if (const auto edition = vb::cInt(ProInfo[4]))
        EditionNo = *edition;
    ModuleName = vb::trim(ProInfo[1]);
    DataPath = dataFolder(ProInfo[3]);
    for (int row = 0; row < UnitKindRows; ++row)
        UnitInfo(row, UnitKind) = vb::trim(ProInfo[FirstUnitKindEntry + row]);

    // Product entries replace version entries with the same index, but ModuleName, DataPath,
    // EditionNo and the unit kinds were taken before, so they keep the version file's values.
    const QStringList product = platform::text::coded::readCodedLines(dataFile(files::ProductInfo), dataFolderRules());
    for (int k = 0; k < ProInfoEntries && k < product.size(); ++k)
        ProInfo[k] = product.at(k);

    // ModuleName and the unit kinds were trimmed on their own; this trims the rest, including
    // entries 0 and 9 used in the title.
    for (QString &entry : ProInfo)
        entry = vb::trim(entry);

    AppTitle = ProInfo[0] + ProInfo[9] + QStringLiteral("——") + ModuleName;
    // Runs even when a problem was found, as long as the marker in the data folder reads "0".
    writeFirstRunValues();
    return problem;
}

void writeFirstRunValues()
{
    const QString marker = dataFile(files::FirstRunMarker);
    // Any first line other than exactly "0" skips both writes.
    if (platform::text::firstLine(marker, dataFolderRules()) != QStringLiteral("0"))
        return;

    const QString key = QStringLiteral("Software\\") + ProInfo[15];
    QVariant path = ProgramFolder + QString(72, QLatin1Char('*'));
    QVariant name = ProgramName + QString(36, QLatin1Char('*'));
    qint32 size = 0;
    const qint32 pathWritten =
        RegWriteValue(HKEY_CURRENT_USER, key, firstRunValueName(QStringLiteral("ProPath"), EditionNo), 1, path, size);
    // Reset so the second write starts from the same size as the first.
    size = 0;
    const qint32 nameWritten =
        RegWriteValue(HKEY_CURRENT_USER, key, firstRunValueName(QStringLiteral("ProName"), EditionNo), 1, name, size);
    // A failed write is tried again at the next start rather than marked done.
    if (pathWritten == 0 && nameWritten == 0)
        platform::text::writeLines(marker, {QStringLiteral("1")});
}

} // namespace exampad
