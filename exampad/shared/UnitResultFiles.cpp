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
} // namespace

bool isResultFileNo(const QString &fileNo)
{
    return fileNo.size() == 2 && isAsciiDigit(fileNo.at(0)) && isAsciiDigit(fileNo.at(1));
}

QString resultFilePath(const QString &programFolder, const QString &fileNo)
{
    return stateFile(programFolder, QLatin1String(files::UnitResultPrefix) + fileNo + QStringLiteral(".rar"));
}

QString normaliseResults(const std::optional<QString> &storedLine, int itemCount)
{
    const QString letters = storedLine ? *storedLine : QString(UnreadLetters, NotDone);
    return vb::left(vb::trim(letters) + QString(PadLetters, NotDone), std::max(0, itemCount));
}

std::optional<QString> readResultLine(const QString &programFolder, const QString &fileNo)
{
    return platform::text::firstLine(resultFilePath(programFolder, fileNo));
}

platform::text::WriteResult writeResultLine(const QString &programFolder, const QString &fileNo, const QString &letters)
{
    return platform::text::writeLines(resultFilePath(programFolder, fileNo), {letters});
}

} // namespace exampad
