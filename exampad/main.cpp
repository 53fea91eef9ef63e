#include "exampad/shared/GlobalState.h"
#include "platform/layout/Fonts.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Windows hand control to each other by closing and showing; the program
    // ends when its own logic says so.
    QApplication::setQuitOnLastWindowClosed(false);
    platform::layout::installFontSubstitutions();
    exampad::ProgramFolder = QCoreApplication::applicationDirPath();
    return 0;
}
