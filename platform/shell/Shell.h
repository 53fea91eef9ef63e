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

// What came of asking the desktop to open something.
enum class Opening {
    Opened,
    // A local path that is not there.
    Missing,
    // Not something we open: not a web link, a relative path, a program.
    Refused,
    // Allowed, but the desktop has no program for it (or none ran).
    NoProgram,
};

// Opens an http or https link with a host; anything else is refused.
Opening openLinkChecked(const QString &link);
// Opens an existing folder, or an existing regular file that nobody may
// execute and that is no desktop entry. The path must be absolute.
Opening openLocalChecked(const QString &path);
// The same, true when opened.
bool openLink(const QString &link);
bool openLocal(const QString &path);
// Starts the executable `name` from the program folder, detached, without
// arguments, in that folder. `name` is a plain file name.
bool startProgram(const QString &programFolder, const QString &name);

} // namespace platform::shell
