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

struct StartOptions
{
    QString programFolder;
    // Not owned.
    platform::dialogs::FileDialogs *dialogs = nullptr;
    std::function<void()> quit;
    // Empty: the start page the system's browser settings name.
    std::optional<QString> startPageSetting;
    int clearAddressMs = 100;
};

// The program's start: without the exam-state file a box says that browsim
// runs only in an exam and nothing else happens (null). Otherwise the
// browser window, shown on the blank page.
std::unique_ptr<FrmIE> startBrowser(const StartOptions &options);

} // namespace browsim
