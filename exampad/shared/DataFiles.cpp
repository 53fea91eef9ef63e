#include "exampad/shared/DataFiles.h"

#include "exampad/shared/GlobalState.h"
#include "platform/vb/VbText.h"

namespace exampad {

QString dataFile(const char *name)
{
    return DataPath + QLatin1String(name);
}

QString stateFile(const QString &programFolder, const QString &name)
{
    return programFolder + QLatin1Char('/') + QLatin1String(files::StateFolder) + QLatin1Char('/') + name;
}

QString scoreHistoryPath(const QString &programFolder, int paper)
{
    return stateFile(programFolder, QLatin1String(files::ScoreHistoryPrefix) + platform::vb::twoDigits(paper) +
                                        QStringLiteral(".rar"));
}

} // namespace exampad
