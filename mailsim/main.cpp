#include "platform/layout/Fonts.h"

#include <QApplication>
#include <QIcon>

// The simulated mail client. Its window comes with the e-mail questions.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    platform::layout::installFontSubstitutions();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/mailsim/mailsim.png")));
    return 0;
}
