#include "platform/layout/Fonts.h"

#include <QApplication>

// The simulated browser. Its window comes with the browser questions.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    platform::layout::installFontSubstitutions();
    return 0;
}
