// How long one sample PowerPoint question takes to grade on a warm office,
// against the bare load of its presentation: opening the work copy and
// closing it, which every grading does anyway. Not a test: it prints times,
// the last line "grading/load ratio: R".
//
//   powerpoint_grading_bench [rounds]

#include "BenchQuestion.h"
#include "exampad/grading/PingPowerPoint.h"
#include "platform/office/PowerPointDocument.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    // The question worked as its text asks: every point is read to its end.
    return bench::gradingAgainstLoad<platform::office::PowerPointDocument>(
        argc, argv,
        {QStringLiteral("P"), QStringLiteral(SAMPLE_FIXTURE_DIR "/3401-done.fodp"), QStringLiteral("odp"),
         QStringLiteral("anquan.odp"), QStringLiteral(DATA_SOURCE_DIR "/exdata/340101.txt"), QStringLiteral("3401"),
         QStringLiteral("CF@anquan.odp#office\\3401.odp")},
        exampad::PingPowerPoint, QStringLiteral("mvptstu.rar"), "presentation");
}
