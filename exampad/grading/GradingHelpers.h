#pragma once

#include <QString>
#include <QStringList>

// The small procedures every grader and the exam windows share.
namespace exampad {

// Full marks of a points symbol: its position in
// "123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ" found as a case-sensitive substring
// ("" at 1, "12" at 1, absent 0), or 100 for "100".
qint16 FenZhi(const QString &fc);

// Pid and lower-case process name of the last process KillProcessByName
// ended.
extern qint32 KillPid;
extern QString KillExeName;

// The Linux process names that stand for a Windows image name: the office
// for the three Office images, the desktop text editors for "notepad.exe",
// nothing for "webbrowser.exe", otherwise the name itself without ".exe".
// Lower case; the argument's case does not matter.
QStringList processNamesFor(const QString &exeName);

// Sends SIGKILL to every process of the current user whose executable's
// file name, lower-cased, equals one of processNamesFor(exeName) exactly,
// and returns once they are gone (a bounded wait). This process is never
// ended. Failures are skipped silently.
void KillProcessByName(const QString &exeName);

// Opens the path for writing (creating it or emptying it), writes the line
// "判断可写" and closes it. False, with the file untouched, for a file whose
// owner write bit is clear (read-only here, also for root), a folder, or a
// path whose folder is missing.
bool IsFileWritable(const QString &path);

// The detail marker this build was configured with.
QString detailMarker();
// DebugMark equals the marker exactly.
bool isDetailMode();
// The text in detail mode, else "".
QString DebugDetail(const QString &text);

} // namespace exampad
