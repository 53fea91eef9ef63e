#pragma once

#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

namespace platform::dialogs {
class FileDialogs;
}

namespace browsim {

class FrmIE;

// Who runs the program, as the web engine sees it: the engine will not start
// for the administrator while its sandbox is on, and ends the program.
struct EngineAccount
{
    bool administrator = false;
    // Switched off on purpose by whoever started us (the engine's own
    // variable or switch); never by us.
    bool sandboxOff = false;
};

// The account of this process and its environment.
EngineAccount engineAccountOfThisProcess();

struct StartOptions
{
    QString programFolder;
    // Not owned.
    platform::dialogs::FileDialogs *dialogs = nullptr;
    std::function<void()> quit;
    // Empty: the start page the system's browser settings name.
    std::optional<QString> startPageSetting;
    int clearAddressMs = 100;
    EngineAccount account;
};

// The program's start: without a usable exam-state file a box says that
// browsim runs only in an exam and nothing else happens (null); for the
// administrator with the engine's sandbox on, a box says to start it as the
// student (null). Otherwise the browser window, shown on the blank page.
std::unique_ptr<FrmIE> startBrowser(const StartOptions &options);

} // namespace browsim
