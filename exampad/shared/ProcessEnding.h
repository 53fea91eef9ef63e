#pragma once

#include <QList>
#include <QString>

// The program's way of ending the tools a question opened; the work is
// platform::process::endByImageName.
namespace exampad {

// Pid and lower-case process name of the last process KillProcessByName
// ended.
extern qint32 KillPid;
extern QString KillExeName;

// Ends every process of the current user that stands for the Windows image
// name (platform::process::processNamesFor): asked to end first, killed only
// when still running a few seconds later. Returns once they are gone.
// Failures are skipped silently.
void KillProcessByName(const QString &exeName);
// The same, sparing every process of the process groups `sparedGroups`:
// the program's own office is called as the student's is, and is not the
// student's to end.
void KillProcessByNameSparing(const QString &exeName, const QList<qint32> &sparedGroups);

} // namespace exampad
