#pragma once

// One Office question set up for a benchmark: its folders in a temporary
// folder, the student's document made by the office from our flat source,
// the question's scoring points and script, and row 1 of ShiTi pointing at
// them. It is graded as the operation window grades it.

#include "exampad/exam/PaperGrading.h"
#include "exampad/grading/GradingOffice.h"
#include "exampad/shared/GlobalState.h"
#include "platform/office/OfficeSession.h"
#include "platform/text/TextFile.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace bench {

struct BenchQuestion
{
    QString kind;           // "W", "E"
    QString flatSource;     // the document the student saved, as flat ODF
    QString format;         // what it is saved as: "odt"
    QString documentName;   // its name in the answer folder: "jisuanji.odt"
    QString questionSource; // the question's source text in data/exdata
    QString number;         // its split files: "<number>03.rar", "<number>04.rar"
    QString scriptLine;     // the script's first line
};

// The scoring points of a question source: its third section.
inline QStringList scoringSection(const QString &source)
{
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList section;
    int part = 0;
    for (const QString &line : platform::text::splitLines(QString::fromUtf8(file.readAll()))) {
        if (line.startsWith(QLatin1String("****")))
            ++part;
        else if (part == 2)
            section.append(line);
    }
    return section;
}

// Sets the question up in `folder` as row `row` of ShiTi; returns its
// scoring points, or why it could not in `error`.
inline QStringList stageQuestion(const QString &folder, const BenchQuestion &q, QString *error, int row = 1)
{
    using namespace exampad;
    const QDir dir(folder);
    for (const char *sub : {"program", "data", "Answer"})
        dir.mkpath(QString::fromLatin1(sub));
    const platform::office::ConvertResult converted =
        platform::office::convertDocuments({q.flatSource}, dir.filePath(QStringLiteral("Answer")), q.format,
                                           dir.filePath(QStringLiteral("convert-profile")));
    if (!converted.ok) {
        *error = QStringLiteral("cannot make the document: ") + converted.error;
        return {};
    }
    QFile::rename(converted.outputPaths.first(), dir.filePath(QStringLiteral("Answer/") + q.documentName));
    const QStringList points = scoringSection(q.questionSource);
    const QString answer = dir.filePath(QStringLiteral("data/") + q.number + QStringLiteral("03.rar"));
    const QString given = dir.filePath(QStringLiteral("data/") + q.number + QStringLiteral("04.rar"));
    platform::text::writeLines(answer, QStringList(points) << QString());
    platform::text::writeLines(given, {q.scriptLine, QString()});

    ProgramFolder = dir.filePath(QStringLiteral("program"));
    DataPath = dir.filePath(QStringLiteral("data")) + QLatin1Char('/');
    KsPath = dir.filePath(QStringLiteral("Answer"));
    SepChar = QStringLiteral("◎");
    ShiTi(row, Kind) = q.kind;
    ShiTi(row, Points) = QStringLiteral("K");
    ShiTi(row, Answer) = answer;
    ShiTi(row, Given) = given;
    ShiTi(row, Folder) = KsPath;
    return points;
}

// The number of rounds the command line asks for, else `fallback`.
inline int roundsArgument(int argc, char **argv, int fallback)
{
    return argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : fallback;
}

// Our own office with its profile in `folder`, as the graders' office;
// null, said on stderr, when no office is installed.
inline std::unique_ptr<platform::office::OfficeSession> gradingOffice(const QString &folder)
{
    if (!platform::office::OfficeSession::isInstalled()) {
        std::fprintf(stderr, "LibreOffice is not installed\n");
        return nullptr;
    }
    platform::office::OfficeOptions options;
    options.profileFolder = QDir(folder).filePath(QStringLiteral("profile"));
    auto office = std::make_unique<platform::office::OfficeSession>(options);
    exampad::grading::setOfficeApp(office.get());
    return office;
}

// Grades row `row` of ShiTi as the operation window does: on a grading
// thread of its own, waited for in an event loop, its Score and Detail
// stored when it is over. Needs a QCoreApplication.
inline void gradeAsTheOperationWindow(int row = 1)
{
    using namespace exampad::exam;
    PaperGrading grading;
    QEventLoop loop;
    PaperRows graded;
    QObject::connect(&grading, &PaperGrading::finished, &loop, [&](const PaperRows &rows) {
        graded = rows;
        loop.quit();
    });
    if (!grading.start(questionGrading(row, gradeByKind)))
        return;
    loop.exec();
    if (graded.size() == 1)
        exampad::grading::storeGrading(row, graded.first());
}

inline double milliseconds(const std::function<void()> &run)
{
    QElapsedTimer timer;
    timer.start();
    run();
    return double(timer.nsecsElapsed()) / 1e6;
}

inline double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Rounds of a bare load (`loadCopy`: the work copy opened and closed; false
// when it did not open) and a grading (`grade`, of row 1, which must give
// `fullScore`), printed as medians, each line after `indent`. The ratio of
// the medians; nothing, said on stderr, when a round failed.
inline std::optional<double> loadRatio(int rounds, const std::function<bool()> &loadCopy,
                                       const std::function<void()> &grade, const QString &fullScore, const char *what,
                                       const char *indent = "")
{
    std::vector<double> loads;
    std::vector<double> gradings;
    bool loaded = true;
    for (int i = 0; i < rounds; ++i) {
        loads.push_back(milliseconds([&] { loaded = loadCopy() && loaded; }));
        gradings.push_back(milliseconds(grade));
    }
    if (!loaded || exampad::ShiTi(1, exampad::Score) != fullScore) {
        std::fprintf(stderr, "the %s did not load or grade: score %s\n", what,
                     qPrintable(exampad::ShiTi(1, exampad::Score)));
        return std::nullopt;
    }
    const double load = median(loads);
    const double grading = median(gradings);
    std::printf("%swarm office, %d rounds: bare load median %.1f ms (min %.1f), grading median %.1f ms (min %.1f)\n",
                indent, rounds, load, *std::min_element(loads.begin(), loads.end()), grading,
                *std::min_element(gradings.begin(), gradings.end()));
    // The fastest rounds show the ratio with the least of what a busy machine
    // adds to every call into the office.
    std::printf("%sfastest rounds: grading/load %.2f\n", indent,
                *std::min_element(gradings.begin(), gradings.end()) / *std::min_element(loads.begin(), loads.end()));
    return grading / load;
}

// loadRatio(), then the last line "grading/load ratio: R". The exit code: 1
// when a round failed.
inline int printLoadRatio(int rounds, const std::function<bool()> &loadCopy, const std::function<void()> &grade,
                          const QString &fullScore, const char *what)
{
    const std::optional<double> ratio = loadRatio(rounds, loadCopy, grade, fullScore, what);
    if (!ratio)
        return 1;
    std::printf("grading/load ratio: %.2f\n", *ratio);
    return 0;
}

// The bare load of a document: opened as `Reader` and closed again.
template <typename Reader> bool openAndClose(platform::office::OfficeApp &office, const QString &path)
{
    platform::office::OpenResult<Reader> r = platform::office::openAs<Reader>(office, path);
    if (r.ok())
        r.document->close();
    return r.ok();
}

// A whole benchmark of a document grader: the question staged, one grading
// on a cold office, then printLoadRatio() with `Reader` opening the work
// copy `workName` for the bare load. The exit code.
template <typename Reader>
int gradingAgainstLoad(int argc, char **argv, const BenchQuestion &question, const QString &workName, const char *what)
{
    using namespace exampad;
    const int rounds = roundsArgument(argc, argv, 30);
    QTemporaryDir root;
    auto office = gradingOffice(root.path());
    if (!office)
        return 1;
    QString error;
    const QStringList points = stageQuestion(root.path(), question, &error);
    if (points.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    std::printf("sample question %s01: %lld scoring points\n", qPrintable(question.number), qlonglong(points.size()));
    const double cold = milliseconds([] { gradeAsTheOperationWindow(); });
    std::printf("cold office (new profile, office start included): %8.1f ms  score %s  (office start %lld ms)\n", cold,
                qPrintable(ShiTi(1, Score)), qlonglong(office->lastStartTime().count()));

    // The bare load: the work copy the grading made, opened and closed.
    const QString copy = ProgramFolder + QLatin1Char('/') + workName;
    const int failed = printLoadRatio(
        rounds, [&] { return openAndClose<Reader>(*office, copy); }, [] { gradeAsTheOperationWindow(); },
        QStringLiteral("20"), what);
    grading::setOfficeApp(nullptr);
    return failed;
}

} // namespace bench
