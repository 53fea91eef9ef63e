#pragma once

#include "mailsim/MailSettings.h"
#include "mailsim/Moddata.h"

#include <QDateTime>
#include <QString>

#include <functional>

namespace mailsim {

// What every window of the mail client works with: the mail store, the
// installation's settings, the program folder (pictures, sample
// attachments, the hand-over files) and the clock that stamps received and
// sent mails. Tests give their own folder and clock.
struct MailSession
{
    Moddata store;
    MailSettings settings;
    QString programFolder;
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
};

} // namespace mailsim
