// How long one sample Word question takes to grade: once from a cold office
// (started, with a new profile, by the grading itself) and then from the
// warm office the first grading left running. Not a test: it prints times.
//
//   word_grading_bench [rounds]

#include "BenchQuestion.h"
#include "exampad/grading/GradingOffice.h"
#include "exampad/grading/PingWord.h"
#include "exampad/shared/GlobalState.h"
#include "platform/office/OfficeSession.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace exampad;

namespace {

double gradeOnce()
{
    QElapsedTimer timer;
    timer.start();
    PingWord(1);
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const int rounds = bench::roundsArgument(argc, argv, 10);
    QTemporaryDir root;
    auto office = bench::gradingOffice(root.path());
    if (!office)
        return 1;
    QString error;
    const QStringList points = bench::stageQuestion(
        root.path(),
        {QStringLiteral("W"), QStringLiteral(DATA_SOURCE_DIR "/office/3201.fodt"), QStringLiteral("odt"),
         QStringLiteral("jisuanji.odt"), QStringLiteral(DATA_SOURCE_DIR "/exdata/320101.txt"), QStringLiteral("3201"),
         QStringLiteral("CF@jisuanji.odt#office\\3201.odt")},
        &error);
    if (points.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }

    std::printf("sample question 320101: %lld scoring points\n", qlonglong(points.size()));
    const double cold = gradeOnce();
    std::printf("cold office (new profile, office start included): %8.1f ms  score %s  (office start %lld ms)\n", cold,
                qPrintable(ShiTi(1, Score)), qlonglong(office->lastStartTime().count()));
    std::vector<double> warm;
    for (int i = 0; i < rounds; ++i)
        warm.push_back(gradeOnce());
    std::sort(warm.begin(), warm.end());
    std::printf("warm office, %d gradings: min %.1f ms  median %.1f ms  max %.1f ms\n", rounds, warm.front(),
                warm[warm.size() / 2], warm.back());

    office->stopOffice();
    const double restarted = gradeOnce();
    std::printf("office restarted on its seeded profile: %8.1f ms  (office start %lld ms)\n", restarted,
                qlonglong(office->lastStartTime().count()));

    grading::setOfficeApp(nullptr);
    office.reset();
    return 0;
}
