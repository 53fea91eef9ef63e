/*
 * Builds the hand-in of a mock paper from its question rows. paperRows copies the table's rows;
 * buildReport scores the single-choice rows and writes the report, one section per operation or
 * typing row, with the total in front. storeHandIn writes the scores back, leaving any rows the
 * caller says keep their score. The remaining functions make the confirmation question, the clock
 * label and the history line, and append that line to the paper's history file.
 */
#include "exampad/exam/HandInReport.h"

#include "exampad/exam/ChoiceRules.h"
#include "exampad/exam/ExamClock.h"
#include "exampad/shared/DataFiles.h"
#include "exampad/shared/Points.h"
#include "platform/vb/VbText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>

namespace exampad::exam {

namespace {
namespace vb = platform::vb;

const QString CrLf = QStringLiteral("\r\n");

// The section name of every kind that reports one, in the order of the
// paper's standard rows; single choice and the other kinds have none.
struct KindSection
{
    const char16_t *kind;
    const char *name;
    bool graded; // through its grader
};

// Order matters only for lookup speed; the report follows row order, not this table.
constexpr KindSection Sections[] = {
    {u"W", "Word操作题", true},    {u"E", "Excel操作题", true},    {u"P", "PowerPoint操作题", true},
    {u"X", "Windows操作题", true}, {u"N", "IE浏览器操作题", true}, {u"O", "邮件操作题", true},
    {u"Z", "打字题", false},
};

// A linear search; "A" and any unlisted kind give nullptr and so get no report section.
const KindSection *sectionOf(QStringView kind)
{
    for (const KindSection &section : Sections) {
        if (kind == QStringView(section.kind))
            return &section;
    }
    return nullptr;
}

const QString ChoiceKind = QStringLiteral("A");
const QString WordKind = QStringLiteral("W");

// A wrong answer is one that is not exactly the row's letter: an answer
// cell that names no letter makes every choice wrong.
bool choiceIsRight(const grading::QuestionRow &row)
{
    // An answer cell that names no letter is checked first, so such a row is wrong even when the
    // given answer matches it.
    return practice::answerIndex(row.answer) >= 0 && practice::isAnsweredRight(row.answer, row.given);
}
} // namespace

PaperRows paperRows(const QuestionTable &table, int count)
{
    PaperRows rows;
    // Stops at count or before the table's end, whichever comes first: with count 30 and a table
    // of 25 rows, questions 1 to 24 are taken.
    for (int q = 1; q <= count && q < QuestionTable::rows(); ++q) {
        rows.append({table(q, Kind), table(q, Points), table(q, Answer), table(q, Given), table(q, Folder),
                     table(q, Score), table(q, Detail)});
    }
    return rows;
}

std::optional<QString> handInQuestion(int remainTime)
{
    // With 600 seconds or less left, the hand-in goes ahead without asking.
    if (remainTime <= AskedAbove)
        return std::nullopt;
    // Whole minutes, by integer division: 125 seconds used gives 2.
    const int used = (ExamSeconds - remainTime) / 60;
    return QString::fromUtf8("考试仅进行了%1分钟，确实要交卷吗？").arg(used);
}

QString gradingRowText(int q)
{
    return QString::fromUtf8("正在评第%1题").arg(q);
}

bool isGradedKind(QStringView kind)
{
    const KindSection *section = sectionOf(kind);
    return section != nullptr && section->graded;
}

QString reportNumber(double value)
{
    return vb::format0_0(value, vb::Halves::ToEven);
}

QString sToPrint(const QString &sYuan, const QString &separator)
{
    // An empty separator leaves the detail as it is.
    if (separator.isEmpty())
        return sYuan;
    return QString(sYuan).replace(separator, CrLf);
}

HandInReport buildReport(const PaperRows &rows, const QString &separator)
{
    HandInReport report;
    report.rows = rows;
    double choiceScore = 0;
    QString text = QString::fromUtf8("【选择题部分情况】");
    for (qsizetype i = 0; i < report.rows.size(); ++i) {
        // Scores are written into the report's own copy of the rows, not the caller's.
        grading::QuestionRow &row = report.rows[i];
        const int q = int(i + 1);
        if (row.kind == ChoiceKind) {
            if (choiceIsRight(row)) {
                const int points = FenZhi(row.points);
                row.score = QString::number(points);
                choiceScore += points;
            } else {
                row.score = QStringLiteral("0");
                // Only wrong choices are listed, each with its question number, the right letter
                // and the student's letter.
                text += CrLf + QString::fromUtf8("第%1题 答案应为：").arg(q) + practice::referenceLetter(row.answer) +
                        QString::fromUtf8(" 考生答案为") + practice::studentLetter(row.given);
            }
        } else if (const KindSection *section = sectionOf(row.kind)) {
            // The choice score is printed at each Word row, just before its section; a paper
            // without a Word row gets no choice-score line.
            if (row.kind == WordKind)
                text += CrLf + QString::fromUtf8("选择题得分是：") + reportNumber(choiceScore);
            const QString name = QString::fromUtf8(section->name);
            text += CrLf + CrLf + QString::fromUtf8("【") + name + QString::fromUtf8("情况】");
            text += CrLf + sToPrint(row.detail, separator);
            text += CrLf + name + QString::fromUtf8("得分是：") + reportNumber(vb::val(row.score));
        }
        // Every row adds its Score to the total, including rows of kinds without a section.
        report.total += vb::val(row.score);
    }
    text += CrLf + CrLf + CrLf;
    report.text = QString::fromUtf8("考生总得分是：") + reportNumber(report.total) + CrLf + CrLf + text;
    return report;
}

void storeHandIn(QuestionTable &table, const PaperRows &rows, const KeepsScore &keeps)
{
    // Same bound as paperRows, so no row past the table's last is written.
    for (qsizetype i = 0; i < rows.size() && i + 1 < QuestionTable::rows(); ++i) {
        const grading::QuestionRow &row = rows.at(i);
        const int q = int(i + 1);
        if (row.kind == ChoiceKind) {
            table(q, Score) = row.score;
        } else if (isGradedKind(row.kind) && !(keeps && keeps(row.kind))) {
            table(q, Score) = row.score;
            table(q, Detail) = row.detail;
        }
    }
}

QString scoreLabel(const QString &before, double total)
{
    const QString scored = QString::fromUtf8("得分");
    // A label already holding earlier totals gets this one appended: "得分 85.0" becomes "得分 85.0，
    // 92.5"; any other label becomes "得分 92.5".
    if (before.startsWith(scored))
        return before + QString::fromUtf8("， ") + reportNumber(total);
    return scored + QLatin1Char(' ') + reportNumber(total);
}

QString plainNumber(double total)
{
    return vb::shortestDecimal(total);
}

platform::text::WriteResult appendScoreHistory(const QString &programFolder, int paper, double total)
{
    const QString path = scoreHistoryPath(programFolder, paper);
    // The state folder ships with the program, but a missing one must not
    // cost the student the record of the exam.
    const QString folder = QFileInfo(path).path();
    if (!QDir().mkpath(folder)) {
        // Once more by hand for the system's reason; a file in the folder's
        // place means the folder is not there.
        const int error = ::mkdir(QFile::encodeName(folder).constData(), 0777) == 0 ? 0 : errno;
        const platform::errors::ErrorKind kind =
            error == EEXIST ? platform::errors::ErrorKind::NotFound : platform::errors::kindOfErrno(error);
        return {false, QStringLiteral("cannot make the folder ") + folder, kind};
    }
    // Appends the total in its plainest form, such as 92.5.
    return platform::text::appendLine(path, plainNumber(total));
}

QString unsavedScoreLine(platform::errors::ErrorKind kind)
{
    return QStringLiteral("本次成绩未能保存：") + platform::errors::reasonText(kind);
}

} // namespace exampad::exam
