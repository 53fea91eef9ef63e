/*
 * Names, reads and writes the one-line result files of practice units, each file named by a
 * two-digit number. Every read and write first checks the number with isResultFileNo, which also
 * rejects numbers whose file name is taken by another state file. normaliseResults turns whatever
 * was stored into at most itemCount letters, padding with 'F'.
 */
#include "exampad/shared/UnitResultFiles.h"

#include "exampad/shared/DataFiles.h"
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

QString resultFileName(const QString &fileNo)
{
    return QLatin1String(files::UnitResultPrefix) + fileNo + QStringLiteral(".rar");
}
} // namespace

bool isResultFileNo(const QString &fileNo)
{
    if (fileNo.size() != 2 || !isAsciiDigit(fileNo.at(0)) || !isAsciiDigit(fileNo.at(1)))
        return false;
    // "91" would name the answer-folder setting, "98" the client identifier.
    const QString name = resultFileName(fileNo);
    for (const char *other : files::OtherStateFiles) {
        // The match ignores case, so a name that differs only in case still counts as taken.
        if (name.compare(QLatin1String(other), Qt::CaseInsensitive) == 0)
            return false;
    }
    return true;
}

QString resultFilePath(const QString &programFolder, const QString &fileNo)
{
    return stateFile(programFolder, resultFileName(fileNo));
}

QString normaliseResults(const std::optional<QString> &storedLine, int itemCount)
{
    const QString letters = storedLine ? *storedLine : QString(UnreadLetters, NotDone);
    // Only 80 pad letters are added: stored "TFT" with itemCount 5 gives "TFTFF", and a negative
    // count gives an empty string.
    return vb::left(vb::trim(letters) + QString(PadLetters, NotDone), std::max(0, itemCount));
}

std::optional<QString> readResultLine(const QString &programFolder, const QString &fileNo)
{
    if (!isResultFileNo(fileNo))
        return std::nullopt;
    return platform::text::firstLine(resultFilePath(programFolder, fileNo), {programFolder});
}

platform::text::WriteResult writeResultLine(const QString &programFolder, const QString &fileNo, const QString &letters)
{
    if (!isResultFileNo(fileNo))
        return {false, QStringLiteral("%1 names no unit result file").arg(fileNo)};
    return platform::text::writeLines(resultFilePath(programFolder, fileNo), {letters});
}

} // namespace exampad
