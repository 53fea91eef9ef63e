#pragma once

// How grading grows with its document: a question graded on a small and a
// large copy of its document (platform/office/testing/LargerDocuments.h).

#include "BenchQuestion.h"
#include "platform/office/testing/LargerDocuments.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

namespace bench {

// What a grading costs beyond the bare load of its document.
struct GradingCost
{
    double load = 0;       // median of the bare loads, ms
    double grading = 0;    // median of the gradings, ms
    double beyondLoad = 0; // median of each round's grading less its load, ms
    // The fastest grading less the fastest load, ms: the least of what a busy
    // machine adds to either.
    double fastestBeyondLoad = 0;
    QString score;
};

// Rounds of a bare load and a grading of row 1, as loadRatio(); nothing,
// said on stderr, when the document did not load. A round's load and
// grading run back to back, so their difference sees the same machine;
// which goes first alternates, so that neither always starts right after
// the office closed the other's document.
inline std::optional<GradingCost> gradingCost(int rounds, const std::function<bool()> &loadCopy,
                                              const std::function<void()> &grade, const char *what)
{
    std::vector<double> loads;
    std::vector<double> gradings;
    std::vector<double> differences;
    bool loaded = true;
    const auto timeLoad = [&] { loads.push_back(milliseconds([&] { loaded = loadCopy() && loaded; })); };
    const auto timeGrading = [&] { gradings.push_back(milliseconds(grade)); };
    for (int i = 0; i < rounds; ++i) {
        if (i % 2 == 0) {
            timeLoad();
            timeGrading();
        } else {
            timeGrading();
            timeLoad();
        }
        differences.push_back(gradings.back() - loads.back());
    }
    if (!loaded) {
        std::fprintf(stderr, "the %s did not load\n", what);
        return std::nullopt;
    }
    return GradingCost{median(loads), median(gradings), median(differences),
                       *std::min_element(gradings.begin(), gradings.end()) -
                           *std::min_element(loads.begin(), loads.end()),
                       exampad::ShiTi(1, exampad::Score)};
}

// Rewrites row 1's scoring points without those `drop` says.
inline void dropPoints(const std::function<bool(const QString &)> &drop)
{
    const QString answer = exampad::ShiTi(1, exampad::Answer);
    QStringList kept;
    for (const QString &point : platform::text::readLines(answer).lines)
        if (!point.isEmpty() && !drop(point))
            kept << point;
    platform::text::writeLines(answer, kept << QString());
}

// The cost beyond the bare load of grading `question` made `small` and
// `large` by `make` (source, size, target), printed, then the last line
// "<label> <large>/<small> ratio: R". Points `drop` says are left out (those
// that read the whole document). The exit code: 1 when a round failed or
// the two gradings scored differently.
//
// A large document's load varies by tens of milliseconds from round to
// round, against a cost beyond it of a few: the median needs many rounds
// (GrowthRounds unless the command line says).
inline constexpr int GrowthRounds = 61;

template <typename Reader>
int growthRatio(int rounds, BenchQuestion question,
                const std::function<bool(const QString &, int, const QString &)> &make, int small, int large,
                const QString &workName, const std::function<bool(const QString &)> &drop, const char *label,
                const char *what)
{
    QTemporaryDir root;
    auto office = gradingOffice(root.path());
    if (!office)
        return 1;
    const QDir dir(root.path());
    std::vector<GradingCost> costs;
    for (const int size : {small, large}) {
        const QString flat = dir.filePath(QStringLiteral("%1-%2.%3")
                                              .arg(QString::fromLatin1(label))
                                              .arg(size)
                                              .arg(QFileInfo(question.flatSource).suffix()));
        if (!make(question.flatSource, size, flat)) {
            std::fprintf(stderr, "cannot make the %s of %d %s\n", what, size, label);
            return 1;
        }
        BenchQuestion q = question;
        q.flatSource = flat;
        QString error;
        if (stageQuestion(dir.filePath(QString::number(size)), q, &error).isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        dropPoints(drop);
        gradeAsTheOperationWindow(); // the office started, the work copy made
        const QString copy = exampad::ProgramFolder + QLatin1Char('/') + workName;
        const std::optional<GradingCost> cost = gradingCost(
            rounds, [&] { return openAndClose<Reader>(*office, copy); }, [] { gradeAsTheOperationWindow(); }, what);
        if (!cost)
            return 1;
        std::printf("%s of %d %s, %d rounds: bare load median %.1f ms, grading median %.1f ms, beyond the load "
                    "%.1f ms (fastest rounds %.1f ms), score %s\n",
                    what, size, label, rounds, cost->load, cost->grading, cost->beyondLoad, cost->fastestBeyondLoad,
                    qPrintable(cost->score));
        costs.push_back(*cost);
    }
    exampad::grading::setOfficeApp(nullptr);
    if (costs[0].score != costs[1].score) {
        std::fprintf(stderr, "the two %ss scored differently\n", what);
        return 1;
    }
    // Where the small document costs next to nothing beyond its load the
    // ratio is mostly noise; the growth itself in milliseconds says more.
    std::printf("%s %d/%d growth beyond the load: %+.1f ms\n", label, large, small,
                costs[1].beyondLoad - costs[0].beyondLoad);
    std::printf("fastest rounds: %s %d/%d growth %+.1f ms, ratio %.2f\n", label, large, small,
                costs[1].fastestBeyondLoad - costs[0].fastestBeyondLoad,
                costs[1].fastestBeyondLoad / costs[0].fastestBeyondLoad);
    std::printf("%s %d/%d ratio: %.2f\n", label, large, small, costs[1].beyondLoad / costs[0].beyondLoad);
    return 0;
}

} // namespace bench
