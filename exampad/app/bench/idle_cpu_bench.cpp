// What the program costs while a student only looks at it: exampad started
// as main() starts it, on a private X server, its home window shown and the
// pointer resting over a picture button from the moment the window is made.
// Not a test: it prints
//
//   idle cpu percent: P
//
// the process's CPU time over the measured seconds (default 10) against
// the wall time.
//
//   idle_cpu_bench [seconds]

#include "exampad/app/WindowWiring.h"
#include "exampad/home/FrmFengHB.h"
#include "exampad/home/FrmStart.h"
#include "exampad/shared/GlobalState.h"
#include "exampad/shared/MessageBox.h"
#include "exampad/shared/Windows.h"
#include "exampad/shared/mavoButton.h"
#include "platform/layout/Fonts.h"
#include "platform/prompt/Prompt.h"
#include "testing/XvfbServer.h"

#include <QApplication>
#include <QCursor>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <optional>
#include <sys/resource.h>

namespace {

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void runEvents(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// The staged program folder, copied: the program writes its state beside
// itself.
bool copyFolder(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + path.mid(from.size());
        if (it.fileInfo().isDir()) {
            if (!QDir().mkpath(target))
                return false;
        } else if (!QFile::copy(path, target)) {
            return false;
        }
    }
    return true;
}

// The first picture button, or the one under `at` when it is given.
exampad::mavoButton *pictureButton(QWidget *window, std::optional<QPoint> at)
{
    for (exampad::mavoButton *button : window->findChildren<exampad::mavoButton *>()) {
        if (button->isVisible() && button->isEnabled() && !button->Picture().isNull() &&
            (!at || button->rect().contains(button->mapFromGlobal(*at))))
            return button;
    }
    return nullptr;
}

// Such a picture button of the shown home window, once there is one.
exampad::mavoButton *homeButton(std::optional<QPoint> at = std::nullopt)
{
    const QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired()) {
        runEvents(100);
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && qobject_cast<exampad::FrmFengHB *>(window)) {
                if (exampad::mavoButton *button = pictureButton(window, at))
                    return button;
            }
        }
    }
    return nullptr;
}

} // namespace

int main(int argc, char **argv)
{
    const int seconds = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
    if (XvfbServer::program().isEmpty()) {
        std::fprintf(stderr, "Xvfb is not installed\n");
        return 2;
    }
    XvfbServer display(XvfbServer::program());
    if (!display.isRunning()) {
        std::fprintf(stderr, "Xvfb did not start: %s\n", qPrintable(display.error()));
        return 2;
    }
    QTemporaryDir root;
    const QString program = root.path() + QStringLiteral("/app");
    if (!copyFolder(QStringLiteral(STAGED_APP_DIR), program)) {
        std::fprintf(stderr, "cannot copy the staged program folder %s\n", STAGED_APP_DIR);
        return 2;
    }
    for (const char *name : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"}) {
        const QString folder = root.path() + QLatin1Char('/') + QLatin1String(name);
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv(name, QFile::encodeName(folder));
    }
    qputenv("DISPLAY", display.display().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");

    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    platform::layout::installFontSubstitutions();
    exampad::ProgramFolder = program;
    exampad::ProgramName = QStringLiteral("exampad");
    exampad::OwnPrompt prompt;
    platform::prompt::install(&prompt);
    // No update check: it would reach for the network.
    exampad::installWindowOpeners(QString());

    const QString lockPath = root.path() + QStringLiteral("/XDG_RUNTIME_DIR/exampad.lock");
    QLockFile lock(lockPath);
    // The splash ends itself once it has handed over, as in the program.
    auto *splash = new exampad::FrmStart([] { exampad::showHomeWindow(); });
    if (!splash->Form_Load(lock, lockPath)) {
        std::fprintf(stderr, "the program refused to start\n");
        return 2;
    }
    splash->show();

    // The home window made anew, as on coming back from another window,
    // once to find where a button of it lies, and once more with the
    // pointer already resting there: that button is made under it.
    std::optional<QPoint> pointer;
    exampad::mavoButton *button = nullptr;
    for (int round = 0; round < 3; ++round) {
        if (button) {
            delete button->window();
            exampad::windows::open(exampad::windows::Window::Home);
        }
        button = homeButton(pointer);
        if (!button) {
            std::fprintf(stderr, "no home window with a picture button %s appeared\n",
                         pointer ? "under the pointer" : "");
            return 2;
        }
        if (round == 1) {
            pointer = button->mapToGlobal(button->rect().center());
            QCursor::setPos(*pointer);
        }
    }
    runEvents(1000);
    std::printf("pointer %s \"%s\", frame %d\n", button->IsMouseOver() ? "over" : "NOT over",
                qPrintable(button->Caption()), button->frame());
    std::fflush(stdout);

    const double cpuBefore = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    runEvents(seconds * 1000);
    const double cpu = cpuSeconds() - cpuBefore;
    const double elapsed = wall.nsecsElapsed() / 1e9;
    std::printf("idle cpu percent: %.3f\n", 100.0 * cpu / elapsed);
    std::fflush(stdout);
    // The windows go before the application does.
    qDeleteAll(QApplication::topLevelWidgets());
    platform::prompt::install(nullptr);
    return 0;
}
