// How long the exam window's hand-in of a whole sample paper takes, against
// the bare loads of its three documents through the same office, and how
// long the window goes without painting meanwhile. Not a test: it prints
// times, the last lines "hand-in/load ratio: R" (warm office) and
// "longest unpainted: N ms".
//
//   handin_bench [rounds]
//
// Without a display it draws on the offscreen platform.

#include "exampad/exam/FrmMain.h"
#include "exampad/exam/PaperGrading.h"
#include "exampad/grading/bench/BenchQuestion.h"
#include "exampad/shared/GlobalState.h"
#include "platform/office/ExcelWorkbook.h"
#include "platform/office/PowerPointDocument.h"
#include "platform/office/WordDocument.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QMap>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace exampad;

namespace {

// The paper of the sample papers: 20 single choices, then Word, Excel,
// PowerPoint, Windows, browser, e-mail and typing.
constexpr int PaperRows = 27;
constexpr int WordRow = 21;
constexpr int ExcelRow = 22;
constexpr int PowerPointRow = 23;

// The three office questions worked as their texts ask.
const bench::BenchQuestion OfficeQuestions[] = {
    {QStringLiteral("W"), QStringLiteral(SAMPLE_FIXTURE_DIR "/3201-done.fodt"), QStringLiteral("odt"),
     QStringLiteral("jisuanji.odt"), QStringLiteral(DATA_SOURCE_DIR "/exdata/320101.txt"), QStringLiteral("3201"),
     QStringLiteral("CF@jisuanji.odt#office\\3201.odt")},
    {QStringLiteral("E"), QStringLiteral(SAMPLE_FIXTURE_DIR "/3301-done.fods"), QStringLiteral("ods"),
     QStringLiteral("chengji.ods"), QStringLiteral(DATA_SOURCE_DIR "/exdata/330101.txt"), QStringLiteral("3301"),
     QStringLiteral("CF@chengji.ods#office\\3301.ods")},
    {QStringLiteral("P"), QStringLiteral(SAMPLE_FIXTURE_DIR "/3401-done.fodp"), QStringLiteral("odp"),
     QStringLiteral("anquan.odp"), QStringLiteral(DATA_SOURCE_DIR "/exdata/340101.txt"), QStringLiteral("3401"),
     QStringLiteral("CF@anquan.odp#office\\3401.odp")},
};
constexpr int OfficeRows[] = {WordRow, ExcelRow, PowerPointRow};

// The Windows, browser and e-mail questions with their scoring points and
// nothing done: their graders read the answer folder and find it empty.
struct PlainQuestion
{
    int row;
    const char *kind;
    const char *source;
    const char *number;
};
const PlainQuestion PlainQuestions[] = {
    {24, "X", DATA_SOURCE_DIR "/exdata/310101.txt", "3101"},
    {25, "N", DATA_SOURCE_DIR "/exdata/360101.txt", "3601"},
    {26, "O", DATA_SOURCE_DIR "/exdata/390101.txt", "3901"},
};

bool stagePaper(const QString &root)
{
    for (int i = 0; i < 3; ++i) {
        QString error;
        if (bench::stageQuestion(root, OfficeQuestions[i], &error, OfficeRows[i]).isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return false;
        }
    }
    for (const PlainQuestion &q : PlainQuestions) {
        const QString answer = DataPath + QLatin1String(q.number) + QStringLiteral("03.rar");
        platform::text::writeLines(answer, bench::scoringSection(QString::fromUtf8(q.source)) << QString());
        ShiTi(q.row, Kind) = QLatin1String(q.kind);
        ShiTi(q.row, Points) = QStringLiteral("5");
        ShiTi(q.row, Answer) = answer;
        ShiTi(q.row, Folder) = KsPath;
    }
    for (int row = 1; row <= 20; ++row) {
        ShiTi(row, Kind) = QStringLiteral("A");
        ShiTi(row, Points) = QStringLiteral("2");
        ShiTi(row, Answer) = QStringLiteral("4");
        ShiTi(row, Given) = row % 4 == 0 ? QStringLiteral("8") : QStringLiteral("4");
    }
    ShiTi(27, Kind) = QStringLiteral("Z");
    ShiTi(27, Score) = QStringLiteral("8.5");
    TiCount = PaperRows;
    CurPaper = 0;
    return true;
}

// The times of the paints of one widget, and the longest stretch without
// one since the last reset.
class PaintWatch : public QObject
{
public:
    void reset()
    {
        m_clock.start();
        m_last = 0;
        m_longest = 0;
    }
    // The stretch from the last paint to now counts too.
    double longestUntilNow()
    {
        note(now());
        return m_longest;
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && m_clock.isValid())
            note(now());
        return false;
    }

private:
    double now() const { return double(m_clock.nsecsElapsed()) / 1e6; }
    void note(double at)
    {
        m_longest = std::max(m_longest, at - m_last);
        m_last = at;
    }

    QElapsedTimer m_clock;
    double m_last = 0;
    double m_longest = 0;
};

struct HandInTime
{
    double total = 0;
    double unpainted = 0;
};

HandInTime handIn(FrmMain &window, PaintWatch &watch)
{
    QElapsedTimer timer;
    watch.reset();
    timer.start();
    window.mJiao_Click();
    while (window.isHandingIn())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    return {double(timer.nsecsElapsed()) / 1e6, watch.longestUntilNow()};
}

// The bare loads of the work copies the last hand-in made: each opened and
// closed through the office. Negative when one did not open.
double bareLoads(platform::office::OfficeSession &office)
{
    using namespace platform::office;
    const QString folder = ProgramFolder + QLatin1Char('/');
    bool ok = true;
    const double time = bench::milliseconds([&] {
        auto load = [&](auto result) {
            ok = ok && result.ok();
            if (result.ok())
                result.document->close();
        };
        load(openAs<WordDocument>(office, folder + QStringLiteral("mvwostu.rar")));
        load(openAs<ExcelWorkbook>(office, folder + QStringLiteral("mvexstu.rar")));
        load(openAs<PowerPointDocument>(office, folder + QStringLiteral("mvptstu.rar")));
    });
    return ok ? time : -1;
}

QString officeScores()
{
    return ShiTi(WordRow, Score) + QLatin1Char('/') + ShiTi(ExcelRow, Score) + QLatin1Char('/') +
           ShiTi(PowerPointRow, Score);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int rounds = bench::roundsArgument(argc, argv, 10);
    QTemporaryDir root;
    auto office = bench::gradingOffice(root.path());
    if (!office || !stagePaper(root.path()))
        return 1;

    // The bench ends no one's programs: the browser and e-mail graders would
    // end the simulators of whoever runs them.
    // Each kind's grading time of the last hand-in, written on the grading
    // thread and read once the hand-in is over.
    QMap<QString, double> kindTimes;
    ExamServices services;
    services.grade = [&kindTimes](grading::QuestionRow &row, const grading::GradingContext &context) {
        grading::GradingContext own = context;
        own.endProcesses = nullptr;
        kindTimes[row.kind] = bench::milliseconds([&] { exam::gradeByKind(row, own); });
        return true;
    };
    FrmMain window(services);
    window.resize(1024, 768);
    window.show();
    PaintWatch watch;
    window.centralWidget()->installEventFilter(&watch);
    // The window asks to be painted all the time, as a moving progress would.
    QTimer repaint;
    repaint.setInterval(5);
    QObject::connect(&repaint, &QTimer::timeout, &window, [&window] { window.centralWidget()->update(); });
    repaint.start();
    RemainTime = 300; // nothing asked before the hand-in

    const HandInTime cold = handIn(window, watch);
    const QLabel *score = window.findChild<QLabel *>(QStringLiteral("LblTime"));
    std::printf("cold office (new profile, office start included): hand-in %.1f ms  office scores %s  %s  "
                "(office start %lld ms)  longest unpainted %.1f ms\n",
                cold.total, qPrintable(officeScores()), qPrintable(score ? score->text() : QString()),
                qlonglong(office->lastStartTime().count()), cold.unpainted);

    QMap<QString, std::vector<double>> kindRounds;
    std::vector<double> handIns;
    std::vector<double> loads;
    double unpainted = cold.unpainted;
    for (int i = 0; i < rounds; ++i) {
        const HandInTime warm = handIn(window, watch);
        handIns.push_back(warm.total);
        for (auto it = kindTimes.cbegin(); it != kindTimes.cend(); ++it)
            kindRounds[it.key()].push_back(it.value());
        unpainted = std::max(unpainted, warm.unpainted);
        loads.push_back(bareLoads(*office));
        if (loads.back() < 0) {
            std::fprintf(stderr, "a work copy did not load\n");
            return 1;
        }
    }
    const double warmHandIn = bench::median(handIns);
    const double warmLoad = bench::median(loads);
    std::printf("warm office, %d rounds: hand-in median %.1f ms (min %.1f), bare loads median %.1f ms (min %.1f)\n",
                rounds, warmHandIn, *std::min_element(handIns.begin(), handIns.end()), warmLoad,
                *std::min_element(loads.begin(), loads.end()));

    std::printf("warm grading medians by kind:");
    for (auto it = kindRounds.cbegin(); it != kindRounds.cend(); ++it)
        std::printf(" %s %.1f ms", qPrintable(it.key()), bench::median(it.value()));
    std::printf("\n");

    // A restarted office on its seeded profile: the bare loads and the
    // hand-in each with the office's start.
    office->stopOffice();
    const double coldLoad = bareLoads(*office);
    const qint64 loadStart = office->lastStartTime().count();
    office->stopOffice();
    const HandInTime restarted = handIn(window, watch);
    unpainted = std::max(unpainted, restarted.unpainted);
    std::printf("restarted office: hand-in %.1f ms, bare loads %.1f ms (office start %lld and %lld ms), "
                "hand-in/load ratio %.2f\n",
                restarted.total, coldLoad, qlonglong(loadStart), qlonglong(office->lastStartTime().count()),
                restarted.total / coldLoad);

    std::printf("hand-in/load ratio: %.2f\n", warmHandIn / warmLoad);
    std::printf("longest unpainted: %.0f ms\n", unpainted);
    grading::setOfficeApp(nullptr);
    return 0;
}
