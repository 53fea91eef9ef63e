#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

// Documents, folders and links opened through the desktop, and sibling
// programs started, all through one launcher that tests replace. The policy
// functions decide what may be opened at all.
namespace platform::shell {

class Launcher
{
public:
    virtual ~Launcher();
    virtual bool openUrl(const QUrl &url) = 0;
    // The program with its argument list, never through a shell.
    virtual bool startDetached(const QString &program, const QStringList &arguments, const QString &workingFolder) = 0;
};

// The launcher in use: QDesktopServices and QProcess unless one is installed.
Launcher &launcher();
// Not owned. nullptr restores the built-in launcher.
void install(Launcher *launcher);

// Opens an http or https link with a host; anything else is refused.
bool openLink(const QString &link);
// Opens an existing folder, or an existing regular file that nobody may
// execute and that is no desktop entry. The path must be absolute.
bool openLocal(const QString &path);
// Starts the executable `name` from the program folder, detached, without
// arguments, in that folder. `name` is a plain file name.
bool startProgram(const QString &programFolder, const QString &name);

} // namespace platform::shell
