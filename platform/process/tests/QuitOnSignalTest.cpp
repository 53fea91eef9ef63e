#include "platform/process/QuitOnSignal.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <csignal>
#include <gtest/gtest.h>

namespace {

// Raised from inside a nested loop (a modal box, say): every loop ends,
// and the application says it is quitting, which is where what must not
// outlive it is stopped.
class QuitOnSignal : public ::testing::TestWithParam<int>
{};

TEST_P(QuitOnSignal, EndsEveryLoopAndTellsTheApplicationItQuits)
{
    platform::process::quitOnTerminationSignals();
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
}

INSTANTIATE_TEST_SUITE_P(
    Signals, QuitOnSignal, ::testing::Values(SIGTERM, SIGHUP, SIGINT), [](const ::testing::TestParamInfo<int> &info) {
        return std::string(info.param == SIGTERM ? "term" : info.param == SIGHUP ? "hangUp" : "interrupt");
    });

} // namespace
