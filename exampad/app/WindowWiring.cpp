#include "exampad/app/WindowWiring.h"

#include "exampad/exam/FrmMain.h"
#include "exampad/exam/FrmOper.h"
#include "exampad/exam/FrmSelect.h"
#include "exampad/exam/FrmType.h"
#include "exampad/grading/GradingOffice.h"
#include "exampad/grading/QuestionGraders.h"
#include "exampad/home/FrmAbout.h"
#include "exampad/home/FrmFengHB.h"
#include "exampad/home/FrmUpdata.h"
#include "exampad/shared/GlobalState.h"
#include "exampad/shared/Logging.h"
#include "exampad/shared/ProcessEnding.h"
#include "exampad/shared/Windows.h"
#include "platform/office/OfficeProcess.h"
#include "platform/shellwindows/ShellWindows.h"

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

ExamServices programExamServices()
{
    ExamServices services;
    services.grade = [](grading::QuestionRow &row, const grading::GradingContext &context) {
        return grading::gradeQuestion(row, context);
    };
    // The grading office is the program's own: the student's office goes,
    // it stays.
    services.endProcesses = [](const QString &image) {
        KillProcessByNameSparing(image, platform::office::liveProcessGroups());
    };
    services.closeFolderWindow = [](const QString &folderName) {
        return platform::shellwindows::closeFirstWindowShowing(folderName);
    };
    return services;
}

void installWindowOpeners(const QString &versionFolder, const ExamServices &services)
{
    using windows::Window;
    windows::setOpener(Window::Exam, [services](const windows::Opening &) {
        const FrmMain *before = examWindow();
        FrmMain *exam = showExamWindow(services);
        if (exam != nullptr && exam != before)
            QObject::connect(exam, &FrmMain::loggedIn, exam, startOfficeForPaper);
    });
    windows::setOpener(Window::Select, [](const windows::Opening &opening) {
        FrmSelect *window = showSelectWindow(opening.caption);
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
    windows::setOpener(Window::Type, [](const windows::Opening &opening) {
        // Modal over the exam window, which stays shown; on its own in practice.
        const TypingQuestion question{opening.question, currentPracticeItem()};
        if (question.practice)
            showTypeWindow(question, opening.caption);
        else
            execTypeWindow(question, opening.caption, examWindow());
    });
    windows::setOpener(Window::Oper, [services](const windows::Opening &opening) {
        FrmOper *window = showOperWindow(currentOperQuestion(opening.question), opening.caption, services);
        // The exam window hidden behind it may hand the paper in.
        if (FrmMain *exam = examWindow(); exam && !window->question().practice)
            QObject::connect(exam, &FrmMain::paperHandedIn, window, &FrmOper::setGraded);
        // After the window is up: the start is only queued for the office's
        // own thread.
        if (opening.question >= 1 && opening.question < ShiTiRows)
            grading::startOfficeFor(ShiTi(opening.question, Kind));
    });
    // A practice or exam window that closes comes back here: the home window
    // is built anew and its timer reopens the page the student came from.
    windows::setOpener(Window::Home, [](const windows::Opening &) {
        if (FrmFengHB *home = showHomeWindow())
            home->Timer1.start();
        else
            QCoreApplication::exit(1);
    });
    windows::setOpener(Window::About, [](const windows::Opening &) { showAboutBox(AboutShow::Modeless); });
    windows::setOpener(Window::AboutModal, [](const windows::Opening &) { showAboutBox(AboutShow::Modal); });
    windows::setOpener(Window::Update, [versionFolder](const windows::Opening &) {
        showUpdateWindow(versionFolder, UpdateShow::Shown);
    });
    windows::setOpener(Window::UpdateCheck, [versionFolder](const windows::Opening &) {
        showUpdateWindow(versionFolder, UpdateShow::Hidden);
    });
}

} // namespace exampad
