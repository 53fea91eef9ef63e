// How long the first grading of a program run takes against a warm one:
// what a student waits at the first "评分". Each measure is a program run
// of its own (this program again) with the user's cache folder in a
// temporary folder:
//
// 1. the cache folder empty: the operation window of a Word question opens
//    through the wiring main installs, the student works for 10 s, then the
//    question is graded as that window grades it, and graded again warm;
// 2. the cache kept from run 1, the office not started beforehand: graded,
//    and graded again warm (for the record).
//
// Not a test: it prints both, the goal's line being
//
//   first grading/warm ratio: R
//
//   first_grading_bench [working seconds] [warm rounds]

#include "exampad/app/WindowWiring.h"
#include "exampad/grading/bench/BenchQuestion.h"
#include "exampad/shared/GlobalState.h"
#include "exampad/shared/Windows.h"
#include "platform/office/OfficeSession.h"

#include <QApplication>
#include <QEventLoop>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <vector>

using namespace exampad;

namespace {

const char *const ChildFlag = "--run";

bench::BenchQuestion wordQuestion()
{
    return {QStringLiteral("W"),
            QStringLiteral(SAMPLE_FIXTURE_DIR "/3201-done.fodt"),
            QStringLiteral("odt"),
            QStringLiteral("jisuanji.odt"),
            QStringLiteral(DATA_SOURCE_DIR "/exdata/320101.txt"),
            QStringLiteral("3201"),
            QStringLiteral("CF@jisuanji.odt#office")};
}

void runEvents(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// One program run: `opensWindow` says whether the operation window opens
// and the student works `workSeconds` before the first grading.
int child(bool opensWindow, int workSeconds, int rounds)
{
    QTemporaryDir root;
    QString error;
    if (bench::stageQuestion(root.path(), wordQuestion(), &error).isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    TiCount = 1;
    CurTi = 1;
    PracticeMode = MockExamMode;
    if (opensWindow) {
        installWindowOpeners();
        if (!windows::open(windows::Window::Oper, {QStringLiteral("文字处理（20分）[3201]"), 1})) {
            std::fprintf(stderr, "the operation window did not open\n");
            return 1;
        }
        runEvents(workSeconds * 1000);
    }
    const double first = bench::milliseconds([] { bench::gradeAsTheOperationWindow(); });
    const QString score = ShiTi(1, Score);
    std::vector<double> warm;
    for (int i = 0; i < rounds; ++i)
        warm.push_back(bench::milliseconds([] { bench::gradeAsTheOperationWindow(); }));
    if (score != ShiTi(1, Score) || score.isEmpty()) {
        std::fprintf(stderr, "the gradings disagree: %s, %s\n", qPrintable(score), qPrintable(ShiTi(1, Score)));
        return 1;
    }
    const double median = bench::median(warm);
    std::printf("  first grading %.1f ms, warm median %.1f ms (%d rounds), score %s\n", first, median, rounds,
                qPrintable(score));
    std::printf("ratio: %.2f\n", first / median);
    return 0;
}

// Runs this program as a child in `cache`; its output, or empty.
QString runChild(const QString &self, const QString &cache, bool opensWindow, int workSeconds, int rounds)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CACHE_HOME"), cache);
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(self,
                  {QString::fromLatin1(ChildFlag), opensWindow ? QStringLiteral("window") : QStringLiteral("none"),
                   QString::number(workSeconds), QString::number(rounds)});
    if (!process.waitForFinished(300000) || process.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// The child's ratio line, printed under `label`.
bool report(const QString &output, const char *label)
{
    static const QRegularExpression ratio(QStringLiteral("^ratio: (\\S+)$"), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = ratio.match(output);
    if (!m.hasMatch())
        return false;
    std::printf("%s", qPrintable(output.left(m.capturedStart())));
    std::printf("first grading/warm ratio%s: %s\n", label, qPrintable(m.captured(1)));
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], ChildFlag) == 0) {
        QApplication application(argc, argv);
        return child(argc > 2 && qstrcmp(argv[2], "window") == 0, argc > 3 ? QByteArray(argv[3]).toInt() : 10,
                     argc > 4 ? std::max(1, QByteArray(argv[4]).toInt()) : 5);
    }
    QCoreApplication application(argc, argv);
    if (!platform::office::OfficeSession::isInstalled()) {
        std::fprintf(stderr, "LibreOffice is not installed\n");
        return 1;
    }
    const int workSeconds = argc > 1 ? std::max(0, QString::fromLocal8Bit(argv[1]).toInt()) : 10;
    const int rounds = argc > 2 ? std::max(1, QString::fromLocal8Bit(argv[2]).toInt()) : 5;
    QTemporaryDir cache;
    const QString self = QCoreApplication::applicationFilePath();

    std::printf("run 1: empty cache folder, the operation window open %d s before the grading\n", workSeconds);
    const QString first = runChild(self, cache.path(), true, workSeconds, rounds);
    std::printf("run 2 (for the record): the cache kept, the office not started beforehand\n");
    const QString second = runChild(self, cache.path(), false, 0, rounds);
    if (!report(second, " (cache kept, not pre-started)") || !report(first, "")) {
        std::fprintf(stderr, "a run failed\n");
        return 1;
    }
    return 0;
}
