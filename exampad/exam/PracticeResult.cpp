#include "exampad/exam/PracticeResult.h"

#include "exampad/shared/DataFiles.h"
#include "exampad/shared/GlobalState.h"
#include "exampad/shared/Logging.h"
#include "exampad/shared/UnitResultFiles.h"
#include "platform/text/TextFile.h"
#include "platform/vb/VbText.h"

#include <QDir>

namespace exampad::practice {

namespace vb = platform::vb;

QString resultLetter(const QString &old, int right, int total)
{
    if (total <= 0)
        return old;
    if (right == total)
        return QStringLiteral("R");
    if (old == QLatin1String("F") && right > 0 && right < total)
        return QStringLiteral("B");
    return old;
}

QString scoreResultLetter(const QString &old, double score, double points)
{
    if (score == points)
        return QStringLiteral("R");
    if (old == QLatin1String("F") && score != 0 && score < points)
        return QStringLiteral("B");
    return old;
}

QString withResultLetter(const QString &results, int item, const QString &letter)
{
    return vb::left(results, item) + letter + vb::mid(results, item + 2);
}

RecordResult recordResultLetter(int unit, int item, int right, int total)
{
    if (unit < 0 || unit >= UnitInfoRows || item < 0)
        return {false, QStringLiteral("no unit %1 item %2").arg(unit).arg(item)};
    const QString letter = resultLetter(vb::mid(UnitInfo(unit, Results), item + 1, 1), right, total);
    return storeResultLetter(UnitInfo, unit, item, letter, ProgramFolder);
}

RecordResult storeResultLetter(UnitTable &units, int unit, int item, const QString &letter,
                               const QString &programFolder)
{
    if (unit < 0 || unit >= UnitInfoRows || item < 0)
        return {false, QStringLiteral("no unit %1 item %2").arg(unit).arg(item)};
    QString &results = units(unit, Results);
    results = withResultLetter(results, item, letter);

    const QString &fileNo = units(unit, FileNo);
    RecordResult outcome{true, {}};
    if (!isResultFileNo(fileNo)) {
        outcome = {false, QStringLiteral("unit %1 names no result file (\"%2\")").arg(unit).arg(fileNo)};
    } else if (programFolder.isEmpty()) {
        outcome = {false, QStringLiteral("no program folder")};
    } else if (!QDir(programFolder).mkpath(QLatin1String(files::StateFolder))) {
        outcome = {false, QStringLiteral("cannot create the ksdata folder in %1").arg(programFolder)};
    } else {
        const platform::text::WriteResult written = writeResultLine(programFolder, fileNo, results);
        if (!written.ok)
            outcome = {false, written.error};
    }
    if (!outcome.ok)
        qCWarning(lcExam).noquote() << QStringLiteral("practice result not saved:") << outcome.error;
    return outcome;
}

} // namespace exampad::practice
