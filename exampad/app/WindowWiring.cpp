#include "exampad/app/WindowWiring.h"

#include "exampad/exam/FrmMain.h"
#include "exampad/exam/FrmOper.h"
#include "exampad/exam/FrmSelect.h"
#include "exampad/exam/FrmType.h"
#include "exampad/grading/GradingOffice.h"
#include "exampad/home/FrmAbout.h"
#include "exampad/home/FrmFengHB.h"
#include "exampad/home/FrmUpdata.h"
#include "exampad/shared/GlobalState.h"
#include "exampad/shared/Logging.h"
#include "exampad/shared/Windows.h"

#include <QCoreApplication>

namespace exampad {

namespace {
bool inPractice()
{
    return PracticeMode == UnitPracticeMode;
}

// The hand-in grades every question of the paper: the office is started
// as soon as the student is in, if any of them is graded there.
void startOfficeForPaper()
{
    for (int row = 1; row <= TiCount && row < ShiTiRows; ++row) {
        if (grading::gradedInOffice(ShiTi(row, Kind))) {
            grading::startOfficeFor(ShiTi(row, Kind));
            return;
        }
    }
}
} // namespace

void installWindowOpeners(const QString &versionFolder)
{
    using windows::Window;
    windows::setOpener(Window::Exam, [](const QString &) {
        const FrmMain *before = examWindow();
        FrmMain *exam = showExamWindow();
        if (exam != nullptr && exam != before)
            QObject::connect(exam, &FrmMain::loggedIn, exam, startOfficeForPaper);
    });
    windows::setOpener(Window::Select, [](const QString &caption) {
        FrmSelect *window = showSelectWindow(caption);
        if (inPractice())
            return;
        // In the exam the choice window hands its counts back to the hidden
        // exam window, which shows itself again.
        QObject::connect(window, &FrmSelect::examClosed, window, [](int answered) {
            if (FrmMain *exam = examWindow()) {
                exam->choiceWindowClosed(answered);
            } else {
                qCWarning(lcExam).noquote() << QStringLiteral("exam: no exam window to return to");
                windows::open(Window::Home);
            }
        });
    });
    windows::setOpener(Window::Type, [](const QString &caption) {
        // Modal over the exam window, which stays shown; on its own in practice.
        if (inPractice())
            showTypeWindow(caption);
        else
            execTypeWindow(caption, examWindow());
    });
    windows::setOpener(Window::Oper, [](const QString &caption) {
        showOperWindow(caption);
        // After the window is up: the start is only queued for the office's
        // own thread.
        if (CurTi >= 1 && CurTi < ShiTiRows)
            grading::startOfficeFor(ShiTi(CurTi, Kind));
    });
    // A practice or exam window that closes comes back here: the home window
    // is built anew and its timer reopens the page the student came from.
    windows::setOpener(Window::Home, [](const QString &) {
        if (FrmFengHB *home = showHomeWindow())
            home->Timer1.start();
        else
            QCoreApplication::exit(1);
    });
    windows::setOpener(Window::About, [](const QString &) { showAboutBox(AboutShow::Modeless); });
    windows::setOpener(Window::AboutModal, [](const QString &) { showAboutBox(AboutShow::Modal); });
    windows::setOpener(Window::Update,
                       [versionFolder](const QString &) { showUpdateWindow(versionFolder, UpdateShow::Shown); });
    windows::setOpener(Window::UpdateCheck,
                       [versionFolder](const QString &) { showUpdateWindow(versionFolder, UpdateShow::Hidden); });
}

} // namespace exampad
