#include "exampad/shared/DataFiles.h"

#include "exampad/shared/GlobalState.h"

namespace exampad {

QString dataFile(const char *name)
{
    return DataPath + QLatin1String(name);
}

QString stateFile(const QString &programFolder, const QString &name)
{
    return programFolder + QLatin1Char('/') + QLatin1String(files::StateFolder) + QLatin1Char('/') + name;
}

} // namespace exampad
