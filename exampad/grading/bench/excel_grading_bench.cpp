// How long one sample Excel question takes to grade on a warm office,
// against the bare load of its workbook: opening the work copy and closing
// it, which every grading does anyway. Not a test: it prints times, the
// last line "grading/load ratio: R".
//
//   excel_grading_bench [rounds]

#include "exampad/grading/GradingOffice.h"
#include "exampad/grading/PingExcel.h"
#include "exampad/shared/GlobalState.h"
#include "platform/office/ExcelWorkbook.h"
#include "platform/office/OfficeSession.h"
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
    const int rounds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 30;
    if (!platform::office::OfficeSession::isInstalled()) {
        std::fprintf(stderr, "LibreOffice is not installed\n");
        return 1;
    }
    QTemporaryDir root;
    const QDir dir(root.path());
    dir.mkpath(QStringLiteral("program"));
    dir.mkpath(QStringLiteral("data"));
    dir.mkpath(QStringLiteral("Answer"));

    // The question worked as its text asks: every point is read to its end.
    const platform::office::ConvertResult converted = platform::office::convertDocuments(
        {QStringLiteral(SAMPLE_FIXTURE_DIR "/3301-done.fods")}, dir.filePath(QStringLiteral("Answer")),
        QStringLiteral("ods"), dir.filePath(QStringLiteral("convert-profile")));
    if (!converted.ok) {
        std::fprintf(stderr, "cannot make the workbook: %s\n", qPrintable(converted.error));
        return 1;
    }
    QFile::rename(converted.outputPaths.first(), dir.filePath(QStringLiteral("Answer/chengji.ods")));
    const QStringList points = scoringSection(QStringLiteral(DATA_SOURCE_DIR "/exdata/330101.txt"));
    platform::text::writeLines(dir.filePath(QStringLiteral("data/330103.rar")), QStringList(points) << QString());
    platform::text::writeLines(dir.filePath(QStringLiteral("data/330104.rar")),
                               {QStringLiteral("CF@chengji.ods#office\\3301.ods"), QString()});

    ProgramFolder = dir.filePath(QStringLiteral("program"));
    DataPath = dir.filePath(QStringLiteral("data")) + QLatin1Char('/');
    KsPath = dir.filePath(QStringLiteral("Answer"));
    SepChar = QStringLiteral("◎");
    ShiTi(1, Kind) = QStringLiteral("E");
    ShiTi(1, Points) = QStringLiteral("K");
    ShiTi(1, Answer) = dir.filePath(QStringLiteral("data/330103.rar"));
    ShiTi(1, Given) = dir.filePath(QStringLiteral("data/330104.rar"));
    ShiTi(1, Folder) = KsPath;

    platform::office::OfficeOptions options;
    options.profileFolder = dir.filePath(QStringLiteral("profile"));
    auto office = std::make_unique<platform::office::OfficeSession>(options);
    grading::setOfficeApp(office.get());

    std::printf("sample question 330101: %lld scoring points\n", qlonglong(points.size()));
    const double cold = milliseconds([] { PingExcel(1); });
    std::printf("cold office (new profile, office start included): %8.1f ms  score %s  (office start %lld ms)\n", cold,
                qPrintable(ShiTi(1, Score)), qlonglong(office->lastStartTime().count()));

    // The bare load: the work copy the grading made, opened and closed.
    const QString copy = dir.filePath(QStringLiteral("program/mvexstu.rar"));
    std::vector<double> loads;
    std::vector<double> gradings;
    bool loaded = true;
    for (int i = 0; i < rounds; ++i) {
        loads.push_back(milliseconds([&] {
            platform::office::ExcelOpenResult r =
                platform::office::openAs<platform::office::ExcelWorkbook>(*office, copy);
            loaded = loaded && r.ok();
            if (r.ok())
                r.document->close();
        }));
        gradings.push_back(milliseconds([] { PingExcel(1); }));
    }
    if (!loaded || ShiTi(1, Score) != QStringLiteral("20")) {
        std::fprintf(stderr, "the workbook did not load or grade: score %s\n", qPrintable(ShiTi(1, Score)));
        return 1;
    }
    const double load = median(loads);
    const double grading = median(gradings);
    std::printf("warm office, %d rounds: bare load median %.1f ms (min %.1f), grading median %.1f ms (min %.1f)\n",
                rounds, load, *std::min_element(loads.begin(), loads.end()), grading,
                *std::min_element(gradings.begin(), gradings.end()));
    std::printf("grading/load ratio: %.2f\n", grading / load);

    grading::setOfficeApp(nullptr);
    office.reset();
    return 0;
}
