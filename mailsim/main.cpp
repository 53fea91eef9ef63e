#include "mailsim/MailClient.h"
#include "mailsim/MailSettings.h"
#include "mailsim/SampleMails.h"
#include "platform/layout/Fonts.h"
#include "platform/translations/QtTranslations.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QRandomGenerator>

// The simulated mail client. It comes with the e-mail questions: the
// practice program starts it from the program folder and grades the mail
// it leaves there.
int main(int argc, char **argv)
{
    // Placed windows behave the same on X11 as on the platform the
    // pictures were measured on; a Wayland session cannot place them.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");

    QApplication app(argc, argv);
    platform::layout::installFontSubstitutions();
    platform::translations::installQtChinese();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/mailsim/mailsim.png")));

    mailsim::MailSession session;
    session.programFolder = QCoreApplication::applicationDirPath();
    session.settings =
        mailsim::readMailSettings(QDir(session.programFolder).filePath(QLatin1StringView(mailsim::SettingsFileName)));
    mailsim::startMailClient(session, mailsim::orderIndex(QRandomGenerator::global()->generateDouble()));
    return app.exec();
}
