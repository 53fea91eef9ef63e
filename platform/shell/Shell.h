#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

// Documents, folders and links opened through the desktop, and sibling
// programs started, all through one launcher that tests replace. The policy
// functions decide what may be opened at all.
namespace platform::shell {

// What came of asking the desktop to open something.
enum class Opening {
    Opened,
    // A local path that is not there.
    Missing,
    // Not something we open: not a web link, a relative path, a program.
    Refused,
    // Allowed, but the desktop has no program for it (or none ran).
    NoProgram,
    // A program was found but could not open it.
    Failed,
};

// Gets the outcome of an opening on the thread that asked for it.
using OpeningDone = std::function<void(Opening)>;

class Launcher
{
public:
    virtual ~Launcher();
    virtual bool openUrl(const QUrl &url) = 0;
    // Asks the desktop to open `url` without waiting for it; `done` hears
    // what came of it once the desktop's opener has said so. This one tells
    // at once what openUrl() returned.
    virtual void openUrlThen(const QUrl &url, OpeningDone done);
    // The program with its argument list, never through a shell.
    virtual bool startDetached(const QString &program, const QStringList &arguments, const QString &workingFolder) = 0;
};

// The launcher in use: QDesktopServices and QProcess unless one is installed.
Launcher &launcher();
// Not owned. nullptr restores the built-in launcher.
void install(Launcher *launcher);

// The desktop's opener program ("xdg-open" unless another is given): its
// exit status is read through the process's signals, so nobody waits for
// it, and says what came of the opening. The built-in launcher is one.
class OpenerLauncher : public Launcher
{
public:
    explicit OpenerLauncher(QString opener = QStringLiteral("xdg-open"));
    bool openUrl(const QUrl &url) override;
    void openUrlThen(const QUrl &url, OpeningDone done) override;
    bool startDetached(const QString &program, const QStringList &arguments, const QString &workingFolder) override;

private:
    QString m_opener;
};

// The opener's exit status as an outcome: 0 opened, 2 the file is missing,
// 3 no program is set for it, anything else failed.
Opening openingFromExitStatus(int status);

// Opens an http or https link with a host; anything else is refused.
Opening openLinkChecked(const QString &link);
// Opens an existing folder, or an existing regular file that nobody may
// execute and that is no desktop entry. The path must be absolute.
Opening openLocalChecked(const QString &path);
// The same, the outcome going to `done` once the desktop has answered;
// a refused or missing target is told at once.
void openLinkThen(const QString &link, OpeningDone done);
void openLocalThen(const QString &path, OpeningDone done);
// The same, true when opened.
bool openLink(const QString &link);
bool openLocal(const QString &path);
// Starts the executable `name` from the program folder, detached, without
// arguments, in that folder. `name` is a plain file name.
bool startProgram(const QString &programFolder, const QString &name);

} // namespace platform::shell
