#include "browsim/ExamState.h"

#include "platform/paths/DataPath.h"
#include "platform/text/TextFile.h"
#include "platform/vb/VbText.h"

#include <QFileInfo>

namespace browsim {

ExamState parseExamState(const QStringList &lines)
{
    ExamState state;
    state.PageDir = platform::paths::fromData(platform::vb::trim(lines.value(0)));
    state.StartPage = lines.value(1);
    state.SiteAddress = lines.value(2).toLower();
    return state;
}

std::optional<ExamState> readExamState(const QString &programFolder)
{
    const QString path = programFolder + QLatin1Char('/') + QString::fromLatin1(ExamStateFileName);
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    return parseExamState(platform::text::readLines(path, {programFolder}).lines);
}

} // namespace browsim
