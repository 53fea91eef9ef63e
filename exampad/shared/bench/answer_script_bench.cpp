// How long a question's folder-preparation script takes as it grows: every
// script makes new files in one folder, as the long scripts of file
// questions do. Not a test: it prints times, and exits non-zero only when
// the largest script passes a generous bound.
//
//   answer_script_bench [lines] [bound in seconds]
//
// Ends with "lines per second: N" for 20 000 lines of new files and for
// 100 000 rewrites of one file.

#include "exampad/shared/AnswerFolderScript.h"
#include "exampad/shared/GlobalState.h"
#include "platform/text/TextFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace exampad;

namespace {
// All in one folder: the case where listing the folder for every new name
// cost most.
constexpr int Folders = 1;

// `lines` lines: the folders, then new text files spread over them, with a
// copied data file every hundred lines; or, for `rewrites`, the same text
// file written again and again.
QStringList script(int lines, bool rewrites)
{
    if (rewrites) {
        QStringList text{QStringLiteral("MD@folder0")};
        for (int n = 1; n < lines; ++n)
            text.append(QStringLiteral("MFfolder0@same.txt#%1").arg(n));
        return text;
    }
    QStringList text;
    for (int f = 0; f < Folders && int(text.size()) < lines; ++f)
        text.append(QStringLiteral("MD@folder%1").arg(f));
    for (int n = 0; int(text.size()) < lines; ++n) {
        const QString folder = QStringLiteral("folder%1").arg(n % Folders);
        if (n % 100 == 99)
            text.append(QStringLiteral("CF%1@copy%2.txt#source.rar").arg(folder).arg(n));
        else
            text.append(QStringLiteral("MF%1@file%2.txt#line %2|second line").arg(folder).arg(n));
    }
    return text;
}

// Seconds for one fresh run; -1 when a line was skipped.
double runOnce(const QString &root, int lines, bool rewrites = false)
{
    QDir(root + QStringLiteral("/answer")).removeRecursively();
    const QString scriptFile = DataPath + QStringLiteral("310104.rar");
    platform::text::writeLines(scriptFile, script(lines, rewrites));
    QElapsedTimer timer;
    timer.start();
    const PrepareReport report = PrepareAnswerFolder(scriptFile, root + QStringLiteral("/answer"));
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    if (report.linesRun != lines) {
        std::fprintf(stderr, "%d of %d lines ran: %s\n", report.linesRun, lines, qPrintable(report.skipped.value(0)));
        return -1;
    }
    return seconds;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const int largest = argc > 1 ? std::max(100, QString::fromLocal8Bit(argv[1]).toInt()) : 20000;
    const double bound = argc > 2 ? QString::fromLocal8Bit(argv[2]).toDouble() : 60.0;

    QTemporaryDir root;
    resetGlobalState();
    ProgramFolder = root.path() + QStringLiteral("/prog");
    DataPath = ProgramFolder + QStringLiteral("/exdata/");
    QDir().mkpath(DataPath);
    platform::text::writeLines(DataPath + QStringLiteral("source.rar"), {QStringLiteral("copied")});
    CurTi = 1;
    ShiTi(1, Kind) = QStringLiteral("X");

    std::printf("%10s %10s %14s\n", "lines", "seconds", "microseconds/line");
    double last = 0;
    for (const int lines : {largest / 20, largest / 4, largest / 2, largest}) {
        last = runOnce(root.path(), lines);
        if (last < 0)
            return 2;
        std::printf("%10d %10.3f %14.1f\n", lines, last, last * 1e6 / lines);
    }
    // The figures the speed goal is stated in.
    const double newFiles = runOnce(root.path(), 20000);
    const double rewrites = runOnce(root.path(), 100000, true);
    if (newFiles < 0 || rewrites < 0)
        return 2;
    std::printf("lines per second: %.0f (20000 lines of new files)\n", 20000 / newFiles);
    std::printf("lines per second: %.0f (100000 rewrites of one file, %.2f s)\n", 100000 / rewrites, rewrites);
    if (last > bound) {
        std::printf("%d lines took longer than %.0f s\n", largest, bound);
        return 1;
    }
    return 0;
}
