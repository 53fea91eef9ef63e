// How long one sample PowerPoint question takes to grade on a warm office,
// as the operation window grades it, against the bare load of its
// presentation: opening the work copy and closing it, which every grading
// does anyway. Not a test: it prints times, the line
// "grading/load ratio: R". Then the same question on a deck of 4
// slides and on one of 200 (its own 4 and copies of its last), the
// points on slides 1-4 only: the last line "slides 200/4 ratio: R", the
// cost beyond the bare load of the large deck against the small.
//
//   powerpoint_grading_bench [rounds]

#include "BenchQuestion.h"
#include "LargeDocuments.h"
#include "platform/office/PowerPointDocument.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    // The question worked as its text asks: every point is read to its end.
    const bench::BenchQuestion question{QStringLiteral("P"),
                                        QStringLiteral(SAMPLE_FIXTURE_DIR "/3401-done.fodp"),
                                        QStringLiteral("odp"),
                                        QStringLiteral("anquan.odp"),
                                        QStringLiteral(DATA_SOURCE_DIR "/exdata/340101.txt"),
                                        QStringLiteral("3401"),
                                        QStringLiteral("CF@anquan.odp#office\\3401.odp")};
    const QString workCopy = QStringLiteral("mvptstu.rar");
    if (const int failed = bench::gradingAgainstLoad<platform::office::PowerPointDocument>(argc, argv, question,
                                                                                           workCopy, "presentation"))
        return failed;
    // The slide count is the one point on the whole deck.
    return bench::growthRatio<platform::office::PowerPointDocument>(
        bench::roundsArgument(argc, argv, bench::GrowthRounds), question, platform::office::makeDeck, 4, 200, workCopy,
        [](const QString &point) { return point.contains(QLatin1String("SCNT")); }, "slides", "deck");
}
