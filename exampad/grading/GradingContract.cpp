#include "exampad/grading/GradingContract.h"

#include "exampad/grading/GradingHelpers.h"
#include "exampad/grading/GradingProgress.h"
#include "exampad/shared/GlobalState.h"
#include "exampad/shared/Logging.h"
#include "platform/office/ReadingReason.h"
#include "platform/text/TextFile.h"
#include "platform/vb/VbText.h"

#include <QFileInfo>

namespace exampad::grading {

namespace {
const QString EndMark = QStringLiteral("****");
} // namespace

QuestionRow questionRow(int slot)
{
    return {ShiTi(slot, Kind),   ShiTi(slot, Points), ShiTi(slot, Answer), ShiTi(slot, Given),
            ShiTi(slot, Folder), ShiTi(slot, Score),  ShiTi(slot, Detail)};
}

void storeGrading(int slot, const QuestionRow &row)
{
    ShiTi(slot, Score) = row.score;
    ShiTi(slot, Detail) = row.detail;
}

GradingContext programContext()
{
    return {ProgramFolder, DataPath, SepChar, isDetailMode(), reportGradingProgress, nullptr, KillProcessByName};
}

QString noSuchRequirement()
{
    return QStringLiteral(" ☆☆☆☆◇◇◇◇◇◇◇◇◇◇无此要求！");
}

ScoringPoints readScoringPoints(const QString &path)
{
    if (path.isEmpty())
        return {false, {}, QStringLiteral("no scoring-point file")};
    const platform::text::ReadResult read = platform::text::readLines(path, {QFileInfo(path).absolutePath()});
    if (!read.ok)
        return {false, {}, read.error};
    ScoringPoints points{true, {}, {}};
    for (const QString &raw : read.lines) {
        const QString line = platform::vb::trim(raw);
        if (points.lines.size() >= MaxScoringPoints || line.isEmpty() || line.startsWith(EndMark))
            break;
        points.lines.append(line);
    }
    return points;
}

PointHead pointHead(int number, const QString &line)
{
    PointHead head;
    head.number = number;
    head.line = line;
    head.label = QStringLiteral("第") + platform::vb::mid(line, 1, 1) + QStringLiteral("小题");
    // Val of one character is 0 to 9 for a digit and 0 for anything else.
    head.weight = int(platform::vb::val(platform::vb::mid(line, 2, 1)));
    head.penalty = head.weight == 0 ? -1 : 0;
    return head;
}

QString unreadableValue(const QString &note)
{
    if (note.isEmpty())
        return QStringLiteral("（读不到）");
    qCInfo(lcGrading).noquote() << QStringLiteral("grading: a value could not be read:") << note;
    return QStringLiteral("（读不到：") + platform::errors::reasonText(platform::office::absenceKind(note)) +
           QStringLiteral("）");
}

QString platformGapNote(const QString &note)
{
    return QStringLiteral("LibreOffice 报不出此项，未检查") +
           (note.isEmpty() ? QString() : QStringLiteral("：") + note);
}

QString progressText(const QString &kindWord, int point)
{
    return QStringLiteral("正在评") + kindWord + QStringLiteral("第") + QString::number(point) +
           QStringLiteral("个得分点");
}

QString scoreText(int obtained, int total, int fullMarks)
{
    if (total <= 0)
        return QStringLiteral("0");
    // Tenths of a point, rounded half to even in integers so that exact
    // halves such as 12.25 never drift.
    const qint64 numerator = qint64(std::max(obtained, 0)) * fullMarks * 10;
    qint64 tenths = numerator / total;
    const qint64 twiceRemainder = 2 * (numerator % total);
    if (twiceRemainder > total || (twiceRemainder == total && tenths % 2 != 0))
        ++tenths;
    return platform::vb::shortestDecimal(double(tenths) / 10.0);
}

PointTally::PointTally(bool detailMode, QString separator)
    : m_detailMode(detailMode)
    , m_separator(std::move(separator))
{}

PointTally::PointTally(bool detailMode)
    : PointTally(detailMode, SepChar)
{}

void PointTally::add(const PointHead &head, const PointResult &result)
{
    const auto appendMessage = [&] {
        m_detail += m_separator + head.label + result.message;
        if (m_detailMode)
            m_detail += result.detail;
    };
    switch (result.outcome) {
    case Outcome::Passed:
        m_obtained += head.weight;
        if (m_detailMode)
            m_detail += result.detail;
        break;
    case Outcome::Failed:
        m_obtained += head.penalty;
        appendMessage();
        break;
    case Outcome::FailedWithoutPenalty:
        appendMessage();
        break;
    case Outcome::Lost:
        break;
    }
    if (m_detailMode) {
        if (!result.platformGap.isEmpty())
            m_detail += QStringLiteral("（") + result.platformGap + QStringLiteral("）");
        m_detail += QStringLiteral("[%1] %2*").arg(head.number).arg(m_obtained);
    }
    m_total += head.weight;
}

void gradeRow(QuestionRow &row, const GradingContext &context, const Grader &grader)
{
    const ScoringPoints points = readScoringPoints(row.answer);
    if (!points.ok) {
        failRow(row, context, QStringLiteral("评分文件缺失"));
        return;
    }
    row.detail.clear();
    PointTally tally(context.detailMode, context.separator);
    for (int i = 1; i <= MaxScoringPoints; ++i) {
        // Reported before the end test, so the last text names one past the
        // last point, as the exam window has always shown.
        if (context.progress)
            context.progress(progressText(grader.kindWord, i));
        if (i > points.lines.size())
            break;
        const PointHead head = grader.head(i, points.lines.at(i - 1));
        tally.add(head, grader.grade(head));
    }
    row.detail = tally.detail();
    row.score = tally.score(FenZhi(row.points));
}

void failRow(QuestionRow &row, const GradingContext &context, const QString &reason)
{
    row.score = QStringLiteral("0");
    row.detail = context.separator + reason;
}

std::optional<QString> workDocumentName(QStringView scriptFirstLine)
{
    const qsizetype at = platform::vb::inStr(scriptFirstLine, u"@");
    const qsizetype hash = platform::vb::inStr(scriptFirstLine, u"#");
    if (hash <= at)
        return std::nullopt;
    return platform::vb::mid(scriptFirstLine, at + 1, hash - at - 1);
}

bool gradedInOffice(QStringView kind)
{
    return kind == u"W" || kind == u"E" || kind == u"P";
}

} // namespace exampad::grading
