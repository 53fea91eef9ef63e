#pragma once

#include "mailsim/MailSettings.h"
#include "mailsim/Moddata.h"

#include <QDateTime>
#include <QString>

#include <functional>

namespace platform::dialogs {
class FileDialogs;
}

namespace mailsim {

// What every window of the mail client works with: the mail store, the
// installation's settings, the program folder (pictures, sample
// attachments, the hand-over files), the clock that stamps received and
// sent mails and the file dialogs. Tests give their own folder, clock and
// dialogs.
struct MailSession
{
    Moddata store;
    MailSettings settings;
    QString programFolder;
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    // Not owned; none: the system's dialogs.
    platform::dialogs::FileDialogs *fileDialogs = nullptr;
};

} // namespace mailsim
