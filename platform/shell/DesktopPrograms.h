#pragma once

#include <QString>
#include <QStringList>

// Desktop programs started by their command name, where any one of several
// will do (a calculator), through the launcher of Shell.h.
namespace platform::shell {

// Starts the first of `names` (plain command names, in order of preference)
// that is installed on the search path and starts, detached, without
// arguments; one that is found but will not start gives way to the next.
// The path of the program started; empty when none is installed or none
// started.
QString startFirstInstalled(const QStringList &names);

} // namespace platform::shell
