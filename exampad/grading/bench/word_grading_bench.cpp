// How long one sample Word question takes to grade: once from a cold office
// (started, with a new profile, by the grading itself) and then from the
// warm office the first grading left running. Not a test: it prints times.
//
//   word_grading_bench [rounds]

#include "exampad/grading/GradingOffice.h"
#include "exampad/grading/PingWord.h"
#include "exampad/shared/GlobalState.h"
#include "platform/office/OfficeSession.h"
#include "platform/text/TextFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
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

    const platform::office::ConvertResult converted = platform::office::convertDocuments(
        {QStringLiteral(DATA_SOURCE_DIR "/office/3201.fodt")}, dir.filePath(QStringLiteral("Answer")),
        QStringLiteral("odt"), dir.filePath(QStringLiteral("convert-profile")));
    if (!converted.ok) {
        std::fprintf(stderr, "cannot make the work document: %s\n", qPrintable(converted.error));
        return 1;
    }
    QFile::rename(converted.outputPaths.first(), dir.filePath(QStringLiteral("Answer/jisuanji.odt")));
    const QStringList points = scoringSection(QStringLiteral(DATA_SOURCE_DIR "/exdata/320101.txt"));
    platform::text::writeLines(dir.filePath(QStringLiteral("data/320103.rar")), QStringList(points) << QString());
    platform::text::writeLines(dir.filePath(QStringLiteral("data/320104.rar")),
                               {QStringLiteral("CF@jisuanji.odt#office\\3201.odt"), QString()});

    ProgramFolder = dir.filePath(QStringLiteral("program"));
    DataPath = dir.filePath(QStringLiteral("data")) + QLatin1Char('/');
    KsPath = dir.filePath(QStringLiteral("Answer"));
    SepChar = QStringLiteral("◎");
    ShiTi(1, Kind) = QStringLiteral("W");
    ShiTi(1, Points) = QStringLiteral("K");
    ShiTi(1, Answer) = dir.filePath(QStringLiteral("data/320103.rar"));
    ShiTi(1, Given) = dir.filePath(QStringLiteral("data/320104.rar"));
    ShiTi(1, Folder) = KsPath;

    platform::office::OfficeOptions options;
    options.profileFolder = dir.filePath(QStringLiteral("profile"));
    auto office = std::make_unique<platform::office::OfficeSession>(options);
    grading::setOfficeApp(office.get());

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
