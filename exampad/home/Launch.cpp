/*
 * Starts a mock paper or a practice item by filling the program-wide running-set state and loading
 * each question row through InitShiTi. A mock paper reads the paper list, takes or draws its paper
 * line, splits it into one slot per kind character and loads them; a practice item loads TiCount
 * consecutive bank numbers of the current unit's kind. The answer folder guard runs before any
 * state is set, so a refusal leaves everything as it was. The returned Launch names the window and
 * caption and lists unloaded questions as a notice.
 */
#include "exampad/home/Launch.h"

#include "exampad/home/QuestionLoader.h"
#include "exampad/shared/AnswerFolderGuard.h"
#include "exampad/shared/AnswerFolderScript.h"
#include "exampad/shared/DataFiles.h"
#include "exampad/shared/GlobalState.h"
#include "exampad/shared/Logging.h"
#include "exampad/shared/Points.h"
#include "platform/text/TextFile.h"
#include "platform/text/Utf8.h"
#include "platform/vb/VbText.h"

#include <QDateTime>
#include <QRandomGenerator>

#include <algorithm>
#include <memory>

namespace exampad {

namespace vb = platform::vb;

namespace {
constexpr qint16 RandomPaperIndex = 32;
constexpr int DigitsPerPosition = 3;
constexpr int DrawRange = 1000;

qint16 toInt16(double value)
{
    // A value cInt cannot return becomes 0.
    return vb::cInt(value).value_or(0);
}

// The question table holds rows 1 to 100.
qint16 questionCount(double count)
{
    // A negative count becomes 0 and a larger one the last row index.
    return qint16(std::clamp<double>(count, 0, ShiTiRows - 1));
}

Launch refused(const QString &message)
{
    Launch launch;
    launch.message = message;
    return launch;
}

// Empties and marks the answer folder; the guard's own words on refusal.
std::optional<QString> prepareAnswerFolder()
{
    // The guard works on the answer folder KsPath.
    const GuardResult prepared = AnswerFolderGuard().prepare(KsPath);
    if (prepared.ok())
        return std::nullopt;
    return prepared.message;
}

// What the student is told of questions that could not be loaded (their
// numbers in the set); empty when every one loaded.
QString unloadedNotice(const QStringList &numbers)
{
    if (numbers.isEmpty())
        return {};
    QStringList named;
    for (const QString &number : numbers)
        named.append(u("第%1题").arg(number));
    return u("以下试题无法载入，将显示为空白：%1。请老师检查题库文件。").arg(named.join(u("、")));
}

// The numbers of the questions that could not be loaded.
QStringList loadSlots(const QList<QuestionSlot> &questions)
{
    QStringList unloaded;
    for (qsizetype i = 0; i < questions.size(); ++i) {
        const QuestionSlot &slot = questions.at(i);
        // A question that cannot be loaded leaves its row empty; the window
        // still opens, as with every failing step of a load.
        if (!InitShiTi(qint16(i + 1), slot.runningNumber, slot.kind, slot.bankNumber, slot.points, slot.subFolder).ok)
            unloaded.append(QString::number(i + 1));
    }
    return unloaded;
}
} // namespace

std::optional<PaperList> readPaperList(const QString &path)
{
    const platform::text::ReadResult read = platform::text::readLines(path, dataFolderRules());
    // A file with only the kinds and points lines still reads, with no papers.
    if (!read.ok || read.lines.size() < 2)
        return std::nullopt;
    PaperList list;
    list.kinds = vb::trim(read.lines.at(0));
    list.points = read.lines.at(1);
    list.papers = read.lines.mid(2);
    return list;
}

QList<QuestionSlot> paperSlots(const QString &kinds, const QString &points, const QString &paperLine)
{
    QList<QuestionSlot> questions;
    QString previousKind;
    qint16 running = 0;
    // Counts from 1 because vb::mid does; positions beyond the points line get an empty points
    // symbol from mid.
    for (qsizetype i = 1; i <= kinds.size(); ++i) {
        QuestionSlot slot;
        slot.kind = vb::mid(kinds, i, 1);
        slot.points = vb::mid(points, i, 1);
        // Position i takes characters 3i-2 to 3i, so for "012045" position 2 reads "045", bank
        // number 45.
        slot.bankNumber = toInt16(vb::val(vb::mid(paperLine, DigitsPerPosition * i - 2, DigitsPerPosition)));
        // For kinds "AAB" the running numbers are 1, 2, 1.
        running = slot.kind == previousKind ? qint16(running + 1) : qint16(1);
        previousKind = slot.kind;
        slot.runningNumber = running;
        slot.subFolder = answerSubFolder(slot.kind);
        questions.append(slot);
    }
    return questions;
}

QString randomPaperLine(const QStringList &papers, int positions, const std::function<int()> &draw)
{
    QString line;
    if (papers.isEmpty())
        return line;
    for (int j = 1; j <= positions; ++j) {
        // With 3 papers, a draw of 500 picks paper index 2 (500 modulo 3).
        const int paper = draw() % int(papers.size());
        line += vb::mid(papers.at(paper), DigitsPerPosition * j - 2, DigitsPerPosition);
    }
    return line;
}

std::function<int()> clockSeededDraw()
{
    const auto generator =
        std::make_shared<QRandomGenerator>(quint32(QDateTime::currentMSecsSinceEpoch() & 0xFFFFFFFF));
    // The generator is shared, so copies of the returned function draw from one sequence.
    return [generator] { return int(generator->bounded(DrawRange)); };
}

QString answerSubFolder(const QString &kind)
{
    return kind == QLatin1String("X") ? QStringLiteral("WINST") : QString();
}

QString practicePoints(const QString &kind)
{
    if (kind == QLatin1String("E") || kind == QLatin1String("P") || kind == QLatin1String("Z"))
        return QStringLiteral("A");
    if (kind == QLatin1String("N") || kind == QLatin1String("O"))
        return QStringLiteral("5");
    return QStringLiteral("K");
}

Launch launchMockPaper(qint16 index, qint16 paperCount, const std::function<int()> &draw)
{
    const std::optional<PaperList> list = readPaperList(DataPath + QLatin1String(files::PaperList));
    const int number = index + 1;
    // The question count is the number of kinds, clamped to the table's rows.
    const qint16 count = list ? questionCount(double(list->kinds.size())) : 0;
    QString paperLine;
    if (index == RandomPaperIndex) {
        // Only papers that the count names and the list holds.
        const QStringList papers = list ? list->papers.mid(0, std::max<int>(paperCount, 0)) : QStringList();
        if (papers.isEmpty())
            return refused(u("试卷列表中没有可以抽取的试卷，不能开始随机试卷。"));
        // Without a draw function the clock-seeded one is used.
        paperLine = randomPaperLine(papers, count, draw ? draw : clockSeededDraw());
    } else {
        // Another paper's line, or the points line, is no stand-in.
        if (!list || index < 0 || index >= list->papers.size())
            return refused(u("试卷列表中没有第%1套试卷，不能开始这套试卷。").arg(number));
        paperLine = list->papers.at(index);
    }
    // Checked only after the paper line is settled, so a paper that cannot start leaves the answer
    // folder untouched.
    if (const auto refusal = prepareAnswerFolder())
        return refused(*refusal);

    CurPaper = index;
    TiCount = count;
    // The list is present here, since both branches return without one; kinds are cut to the
    // clamped count while points are passed whole.
    const QStringList unloaded = loadSlots(paperSlots(list->kinds.left(count), list->points, paperLine));
    PaperName = u("模拟考场_") + QString::number(number);
    PracticeMode = MockExamMode;
    YiPing = false;
    KanDaAn = false;
    SelRange = QStringLiteral("020001");
    DaziTime = 0;
    CurTi = 1;

    Launch launch;
    launch.ok = true;
    launch.window = windows::Window::Exam;
    launch.notice = unloadedNotice(unloaded);
    return launch;
}

Launch launchPracticeItem(qint16 index)
{
    // Checked before the guard so an invalid unit index never reaches UnitInfo.
    if (CurUnit < 0 || CurUnit >= UnitInfoRows)
        return refused(u("没有选中练习单元。"));
    if (const auto refusal = prepareAnswerFolder())
        return refused(*refusal);

    CurPaper = index;
    const QString kind = UnitInfo(CurUnit, UnitKind);
    // PerItem is read as a number and rounded half to even: "2.5" gives 2 questions.
    TiCount = questionCount(vb::roundHalfEven(vb::val(UnitInfo(CurUnit, PerItem))));
    const QString points = practicePoints(kind);
    const QString subFolder = answerSubFolder(kind);
    PaperName = subFolder + QLatin1Char('_') + QString::number(index + 1);
    QStringList unloaded;
    for (int j = 1; j <= TiCount; ++j) {
        // Item index 1 of a unit with 5 per item loads bank numbers 6 to 10 into rows 1 to 5, with
        // running numbers 1 to 5.
        if (!InitShiTi(qint16(j), qint16(j), kind, qint16(index * TiCount + j), points, subFolder).ok)
            unloaded.append(QString::number(j));
    }
    PracticeMode = UnitPracticeMode;
    CurTi = 1;
    YiPing = false;
    KanDaAn = false;

    Launch launch;
    launch.ok = true;
    launch.notice = unloadedNotice(unloaded);
    launch.question = CurTi;
    const QString caption =
        UnitInfo(CurUnit, UnitTitle) + QLatin1Char('[') + QString::number(index + 1) + QLatin1Char(']');
    if (kind == QLatin1String("A") || kind == QLatin1String("C")) {
        // The count as three digits then "001": 5 questions give "005001".
        SelRange = vb::right(QStringLiteral("000") + QString::number(TiCount), 3) + QStringLiteral("001");
        launch.window = windows::Window::Select;
        launch.caption = caption;
    } else if (kind == QLatin1String("Z")) {
        DaziTime = 0;
        launch.window = windows::Window::Type;
        launch.caption = caption;
    } else {
        // Only operation kinds prepare row 1's folder here; skipped entries are logged and do not
        // refuse the launch.
        const PrepareReport report = PrepareAnswerFolder(ShiTi(1, Given), ShiTi(1, Folder));
        for (const QString &skipped : report.skipped)
            qCWarning(lcHome).noquote() << QStringLiteral("practice item preparation:") << skipped;
        launch.window = windows::Window::Oper;
        launch.caption = caption + u(" 本题满分") + QString::number(FenZhi(ShiTi(1, Points))) + u("分");
    }
    return launch;
}

} // namespace exampad
