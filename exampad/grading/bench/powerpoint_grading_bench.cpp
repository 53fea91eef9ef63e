// How long a sample PowerPoint question takes to grade on a warm office,
// against the bare load of its document (open and close, nothing read).
// Not a test: it prints times, the last line "grading/load ratio: R".
//
//   powerpoint_grading_bench [rounds]

#include "exampad/grading/GradingOffice.h"
#include "exampad/grading/PingPowerPoint.h"
#include "exampad/shared/GlobalState.h"
#include "platform/office/OfficeSession.h"
#include "platform/office/PowerPointDocument.h"
#include "platform/text/TextFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace exampad;

namespace {

// The scoring points of the question source: its third section.
QStringList scoringSection(const QString &source)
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

double millisecondsOf(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const int rounds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 10;
    if (!platform::office::OfficeSession::isInstalled()) {
        std::fprintf(stderr, "LibreOffice is not installed\n");
        return 1;
    }
    QTemporaryDir root;
    const QDir dir(root.path());
    dir.mkpath(QStringLiteral("program"));
    dir.mkpath(QStringLiteral("data"));
    dir.mkpath(QStringLiteral("Answer"));

    // The student's finished work, as the office saves it.
    const platform::office::ConvertResult converted = platform::office::convertDocuments(
        {QStringLiteral(SAMPLE_FIXTURE_DIR "/3401-done.fodp")}, dir.filePath(QStringLiteral("Answer")),
        QStringLiteral("odp"), dir.filePath(QStringLiteral("convert-profile")));
    if (!converted.ok) {
        std::fprintf(stderr, "cannot make the work document: %s\n", qPrintable(converted.error));
        return 1;
    }
    const QString document = dir.filePath(QStringLiteral("Answer/anquan.odp"));
    QFile::rename(converted.outputPaths.first(), document);
    const QStringList points = scoringSection(QStringLiteral(DATA_SOURCE_DIR "/exdata/340101.txt"));
    platform::text::writeLines(dir.filePath(QStringLiteral("data/340103.rar")), QStringList(points) << QString());
    platform::text::writeLines(dir.filePath(QStringLiteral("data/340104.rar")),
                               {QStringLiteral("CF@anquan.odp#office\\3401.odp"), QString()});

    ProgramFolder = dir.filePath(QStringLiteral("program"));
    DataPath = dir.filePath(QStringLiteral("data")) + QLatin1Char('/');
    KsPath = dir.filePath(QStringLiteral("Answer"));
    SepChar = QStringLiteral("◎");
    ShiTi(1, Kind) = QStringLiteral("P");
    ShiTi(1, Points) = QStringLiteral("A");
    ShiTi(1, Answer) = dir.filePath(QStringLiteral("data/340103.rar"));
    ShiTi(1, Given) = dir.filePath(QStringLiteral("data/340104.rar"));
    ShiTi(1, Folder) = KsPath;

    platform::office::OfficeOptions options;
    options.profileFolder = dir.filePath(QStringLiteral("profile"));
    auto office = std::make_unique<platform::office::OfficeSession>(options);
    grading::setOfficeApp(office.get());

    const auto grade = [] { PingPowerPoint(1); };
    // The same file opened and closed with nothing read.
    const QString loadCopy = dir.filePath(QStringLiteral("program/load.rar"));
    QFile::copy(document, loadCopy);
    const auto load = [&office, &loadCopy] {
        platform::office::PowerPointOpenResult r =
            platform::office::openAs<platform::office::PowerPointDocument>(*office, loadCopy);
        if (r.ok())
            r.document->close();
    };

    std::printf("sample question 340101: %lld scoring points\n", qlonglong(points.size()));
    const double cold = millisecondsOf(grade);
    std::printf("cold office (office start included): %8.1f ms  score %s\n", cold, qPrintable(ShiTi(1, Score)));
    std::vector<double> gradings;
    std::vector<double> loads;
    for (int i = 0; i < rounds; ++i) {
        loads.push_back(millisecondsOf(load));
        gradings.push_back(millisecondsOf(grade));
    }
    const double grading = median(gradings);
    const double loading = median(loads);
    std::printf("warm office, %d rounds: grading median %.1f ms (min %.1f, max %.1f)\n", rounds, grading,
                *std::min_element(gradings.begin(), gradings.end()),
                *std::max_element(gradings.begin(), gradings.end()));
    std::printf("warm office, %d rounds: bare load median %.1f ms (min %.1f, max %.1f)\n", rounds, loading,
                *std::min_element(loads.begin(), loads.end()), *std::max_element(loads.begin(), loads.end()));
    std::printf("score %s\n", qPrintable(ShiTi(1, Score)));
    std::printf("grading/load ratio: %.2f\n", grading / loading);

    grading::setOfficeApp(nullptr);
    office.reset();
    return 0;
}
