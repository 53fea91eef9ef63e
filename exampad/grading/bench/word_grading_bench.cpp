// How long the sample Word questions take to grade on a warm office, as
// the operation window grades them (on a grading thread of their own), each
// against the bare load of the same document through the same office:
// opening the work copy and closing it, which every grading does anyway.
// The first grading starts the office with a new profile. Not a test: it
// prints times, the line "grading/load ratio: R", the largest ratio. Then
// the first question on a document of 10 body paragraphs and on one of
// 1000 (its own, then plain ones), its points on the first paragraphs: the
// last line "paragraphs 1000/10 ratio: R", the cost beyond the bare load of
// the large document against the small.
//
//   word_grading_bench [rounds]

#include "BenchQuestion.h"
#include "LargeDocuments.h"
#include "exampad/grading/GradingOffice.h"
#include "exampad/shared/GlobalState.h"
#include "platform/office/OfficeSession.h"
#include "platform/office/WordDocument.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <tuple>

using namespace exampad;

namespace {

// The sample questions worked as their texts ask (page setup, a table and
// a shape each): every point is read to its end.
bench::BenchQuestion question(const char *number, const char *done, const char *document)
{
    const QString name = QString::fromUtf8(document);
    return {QStringLiteral("W"),
            QStringLiteral(SAMPLE_FIXTURE_DIR "/") + QString::fromLatin1(done) + QStringLiteral(".fodt"),
            QStringLiteral("odt"),
            name,
            QStringLiteral(DATA_SOURCE_DIR "/exdata/") + QString::fromLatin1(number) + QStringLiteral(".txt"),
            QString::fromLatin1(number).left(4),
            QStringLiteral("CF@") + name + QStringLiteral("#office")};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const int rounds = bench::roundsArgument(argc, argv, 15);
    QTemporaryDir root;
    auto office = bench::gradingOffice(root.path());
    if (!office)
        return 1;

    double largest = 0;
    bool cold = true;
    for (const auto &[number, done, document] :
         {std::tuple{"320101", "3201-done", "jisuanji.odt"}, std::tuple{"320201", "3202-done", "xiaoyuanwang.odt"}}) {
        QString error;
        const QStringList points = bench::stageQuestion(QDir(root.path()).filePath(QString::fromLatin1(number)),
                                                        question(number, done, document), &error);
        if (points.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        std::printf("sample question %s: %lld scoring points\n", number, qlonglong(points.size()));
        if (cold) {
            const double first = bench::milliseconds([] { bench::gradeAsTheOperationWindow(); });
            std::printf("  cold office (new profile, office start included): %8.1f ms  (office start %lld ms)\n", first,
                        qlonglong(office->lastStartTime().count()));
            cold = false;
        }

        // The bare load: the work copy the grading made, opened and closed.
        bench::gradeAsTheOperationWindow();
        const QString copy = ProgramFolder + QStringLiteral("/mvwostu.rar");
        const std::optional<double> ratio = bench::loadRatio(
            rounds, [&] { return bench::openAndClose<platform::office::WordDocument>(*office, copy); },
            [] { bench::gradeAsTheOperationWindow(); }, QStringLiteral("20"), "document", "  ");
        if (!ratio)
            return 1;
        std::printf("  grading/load: %.2f\n", *ratio);
        largest = std::max(largest, *ratio);
    }

    office->stopOffice();
    const double restarted = bench::milliseconds([] { bench::gradeAsTheOperationWindow(); });
    std::printf("office restarted on its seeded profile: %8.1f ms  (office start %lld ms)\n", restarted,
                qlonglong(office->lastStartTime().count()));

    grading::setOfficeApp(nullptr);
    office.reset();
    std::printf("grading/load ratio: %.2f\n", largest);
    return bench::growthRatio<platform::office::WordDocument>(
        bench::roundsArgument(argc, argv, bench::GrowthRounds), question("320101", "3201-done", "jisuanji.odt"),
        platform::office::makeText, 10, 1000, QStringLiteral("mvwostu.rar"), [](const QString &) { return false; },
        "paragraphs", "document");
}
