/*
 * Starts the mail client by loading the sample mails into the store first, then building the main
 * window on them, centring it and showing it.
 */
#include "mailsim/MailClient.h"

#include "mailsim/FrmMain.h"
#include "mailsim/SampleMails.h"

#include <QGuiApplication>
#include <QScreen>

namespace mailsim {

FrmMain *startMailClient(MailSession &session, int order)
{
    loadSampleMails(session.store, session.settings, order, session.now(), session.programFolder);
    auto *window = new FrmMain(session);
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Without a primary screen, the window is shown where it was created.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
    window->show();
    return window;
}

} // namespace mailsim
