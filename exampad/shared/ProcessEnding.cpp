/*
 * Ends processes by image name through the platform layer and records the last one ended in
 * KillPid and KillExeName, which stay unchanged when nothing was ended.
 */
#include "exampad/shared/ProcessEnding.h"

#include "platform/process/ProcessEnding.h"

namespace exampad {

qint32 KillPid = 0;
QString KillExeName;

void KillProcessByName(const QString &exeName)
{
    KillProcessByNameSparing(exeName, {});
}

void KillProcessByNameSparing(const QString &exeName, const QList<qint32> &sparedGroups)
{
    const QList<platform::process::EndedProcess> ended = platform::process::endByImageName(exeName, sparedGroups);
    if (ended.isEmpty())
        return;
    KillPid = ended.last().pid;
    KillExeName = ended.last().name;
}

} // namespace exampad
