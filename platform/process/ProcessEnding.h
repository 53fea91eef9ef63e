#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Ending the programs a question opened, named by their Windows image name
// ("winword.exe"), among the processes of the current user.
namespace platform::process {

// The Linux process names that stand for a Windows image name: the office
// for the three Office images, the desktop text editors for "notepad.exe",
// nothing for "webbrowser.exe", otherwise the name itself without ".exe".
// Lower case; the argument's case does not matter.
QStringList processNamesFor(const QString &imageName);

struct EndedProcess
{
    qint32 pid = 0;
    // The executable's file name, lower case.
    QString name;
};

// Sends SIGKILL to every process of the current user whose executable's
// file name, lower-cased, equals one of processNamesFor(imageName) exactly,
// and returns once they are gone (a bounded wait). This process is never
// ended. Failures are skipped silently. The processes ended, in the order
// they were ended.
QList<EndedProcess> endByImageName(const QString &imageName);

} // namespace platform::process
