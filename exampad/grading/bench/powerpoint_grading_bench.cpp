// How long one sample PowerPoint question takes to grade on a warm office,
// against the bare load of its presentation: opening the work copy and
// closing it, which every grading does anyway. Not a test: it prints times,
// the last line "grading/load ratio: R".
//
//   powerpoint_grading_bench [rounds]

#include "BenchQuestion.h"
#include "exampad/grading/GradingOffice.h"
#include "exampad/grading/PingPowerPoint.h"
#include "exampad/shared/GlobalState.h"
#include "platform/office/OfficeSession.h"
#include "platform/office/PowerPointDocument.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace exampad;

namespace {

double milliseconds(const std::function<void()> &run)
{
    QElapsedTimer timer;
    timer.start();
    run();
    return double(timer.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const int rounds = bench::roundsArgument(argc, argv, 30);
    QTemporaryDir root;
    auto office = bench::gradingOffice(root.path());
    if (!office)
        return 1;
    // The question worked as its text asks: every point is read to its end.
    QString error;
    const QStringList points = bench::stageQuestion(
        root.path(),
        {QStringLiteral("P"), QStringLiteral(SAMPLE_FIXTURE_DIR "/3401-done.fodp"), QStringLiteral("odp"),
         QStringLiteral("anquan.odp"), QStringLiteral(DATA_SOURCE_DIR "/exdata/340101.txt"), QStringLiteral("3401"),
         QStringLiteral("CF@anquan.odp#office\\3401.odp")},
        &error);
    if (points.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }

    std::printf("sample question 340101: %lld scoring points\n", qlonglong(points.size()));
    const double cold = milliseconds([] { PingPowerPoint(1); });
    std::printf("cold office (new profile, office start included): %8.1f ms  score %s  (office start %lld ms)\n", cold,
                qPrintable(ShiTi(1, Score)), qlonglong(office->lastStartTime().count()));

    // The bare load: the work copy the grading made, opened and closed.
    const QString copy = ProgramFolder + QStringLiteral("/mvptstu.rar");
    std::vector<double> loads;
    std::vector<double> gradings;
    bool loaded = true;
    for (int i = 0; i < rounds; ++i) {
        loads.push_back(milliseconds([&] {
            platform::office::PowerPointOpenResult r =
                platform::office::openAs<platform::office::PowerPointDocument>(*office, copy);
            loaded = loaded && r.ok();
            if (r.ok())
                r.document->close();
        }));
        gradings.push_back(milliseconds([] { PingPowerPoint(1); }));
    }
    if (!loaded || ShiTi(1, Score) != QStringLiteral("20")) {
        std::fprintf(stderr, "the presentation did not load or grade: score %s\n", qPrintable(ShiTi(1, Score)));
        return 1;
    }
    const double load = median(loads);
    const double grading = median(gradings);
    std::printf("warm office, %d rounds: bare load median %.1f ms (min %.1f), grading median %.1f ms (min %.1f)\n",
                rounds, load, *std::min_element(loads.begin(), loads.end()), grading,
                *std::min_element(gradings.begin(), gradings.end()));
    // The fastest rounds show the ratio with the least of what a busy machine
    // adds to every call into the office.
    std::printf("fastest rounds: grading/load %.2f\n",
                *std::min_element(gradings.begin(), gradings.end()) / *std::min_element(loads.begin(), loads.end()));
    std::printf("grading/load ratio: %.2f\n", grading / load);

    grading::setOfficeApp(nullptr);
    office.reset();
    return 0;
}
