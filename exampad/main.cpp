#include "exampad/app/WindowWiring.h"
#include "exampad/home/FrmFengHB.h"
#include "exampad/home/FrmStart.h"
#include "exampad/shared/GlobalState.h"
#include "exampad/shared/MessageBox.h"
#include "platform/layout/Fonts.h"
#include "platform/process/QuitOnSignal.h"
#include "platform/prompt/Prompt.h"
#include "platform/translations/QtTranslations.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

namespace {
// One lock per user: a second start while the first runs is refused.
QString instanceLockFile()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + QStringLiteral("/exampad.lock");
}
} // namespace

int main(int argc, char **argv)
{
    // Our windows are placed and dragged by the program itself, which the
    // X11 platform allows and a Wayland session does not.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");

    QApplication app(argc, argv);
    // Windows hand control to each other by closing and showing; the program
    // ends when its own logic says so.
    QApplication::setQuitOnLastWindowClosed(false);
    // Ended from outside, it still stops what it started (its office).
    platform::process::quitOnTerminationSignals();
    platform::layout::installFontSubstitutions();
    platform::translations::installQtChinese();

    exampad::ProgramFolder = QCoreApplication::applicationDirPath();
    exampad::ProgramName = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();

    exampad::OwnPrompt prompt;
    platform::prompt::install(&prompt);

    exampad::installWindowOpeners();

    const QString lockPath = instanceLockFile();
    QLockFile instanceLock(lockPath);
    // A data folder of another edition ends the program once the box has said so.
    auto *splash = new exampad::FrmStart([] {
        if (!exampad::showHomeWindow())
            QCoreApplication::exit(1);
    });
    if (!splash->Form_Load(instanceLock, lockPath)) {
        delete splash;
        platform::prompt::install(nullptr);
        return 0;
    }
    splash->show();
    const int status = app.exec();
    platform::prompt::install(nullptr);
    return status;
}
