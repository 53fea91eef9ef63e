#include "browsim/BrowserStart.h"
#include "browsim/FrmIE.h"
#include "platform/dialogs/FileDialogs.h"
#include "platform/layout/Fonts.h"
#include "platform/translations/QtTranslations.h"

#include <QApplication>

// The simulated browser of the browser questions: started by exampad from
// the program folder, without arguments, and ended by it.
int main(int argc, char **argv)
{
    // Our windows are placed by the program itself, which the X11 platform
    // allows and a Wayland session does not.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    // The web view shares its graphics context with the window.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);

    QApplication app(argc, argv);
    platform::layout::installFontSubstitutions();
    // Qt's dialogs and the web view's own menus.
    platform::translations::installQtChinese({QStringLiteral("qtbase"), QStringLiteral("qtwebengine")});

    platform::dialogs::SystemFileDialogs dialogs;
    browsim::StartOptions options;
    options.programFolder = QCoreApplication::applicationDirPath();
    options.dialogs = &dialogs;
    options.quit = [] { QCoreApplication::quit(); };
    options.account = browsim::engineAccountOfThisProcess();
    const std::unique_ptr<browsim::FrmIE> window = browsim::startBrowser(options);
    if (!window)
        return 0;
    return app.exec();
}
