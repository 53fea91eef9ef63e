#include "platform/process/QuitOnSignal.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include <csignal>
#include <gtest/gtest.h>

namespace {

// A window that asks before it closes, as the exam window does during an
// exam: here it refuses.
class AskingWindow : public QWidget
{
public:
    int asked = 0;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        ++asked;
        event->ignore();
    }
};

// Raised from inside a nested loop (a modal box, say) while a window that
// would refuse to close is shown: every loop ends without the window being
// asked, and the application says it is quitting, which is where what must
// not outlive it is stopped.
class QuitOnSignal : public ::testing::TestWithParam<int>
{};

TEST_P(QuitOnSignal, EndsEveryLoopAndTellsTheApplicationItQuits)
{
    platform::process::quitOnTerminationSignals();
    AskingWindow window;
    window.show();
    bool quitting = false;
    const QMetaObject::Connection told =
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [&quitting] { quitting = true; });
    bool nestedEnded = false;
    QTimer::singleShot(0, [&nestedEnded] {
        QEventLoop nested;
        QTimer::singleShot(0, [] { ::raise(GetParam()); });
        nested.exec();
        nestedEnded = true;
    });
    // A watchdog, never reached when the signal is served.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(7); });
    watchdog.start(30000);
    const int status = QCoreApplication::exec();
    QObject::disconnect(told);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(nestedEnded);
    EXPECT_TRUE(quitting);
    EXPECT_EQ(window.asked, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Signals, QuitOnSignal, ::testing::Values(SIGTERM, SIGHUP, SIGINT), [](const ::testing::TestParamInfo<int> &info) {
        return std::string(info.param == SIGTERM ? "term" : info.param == SIGHUP ? "hangUp" : "interrupt");
    });

} // namespace
