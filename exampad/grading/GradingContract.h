#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <optional>
#include <span>

// What every grader does alike: read the scoring-point file, take the common
// head of each line, turn each check's outcome into points and Detail lines,
// report progress, and write Score and Detail into the question's row. A
// grader adds only its line fields and its table of checks.
namespace exampad::grading {

constexpr int MaxScoringPoints = 200;

struct ScoringPoints
{
    bool ok = false;
    QStringList lines; // trimmed, at most 200, ended by "", "****" or the end
    QString error;
};

// Reads the file in code page 936.
ScoringPoints readScoringPoints(const QString &path);

// The common head: character 1 is the sub-question, character 2 the weight.
struct PointHead
{
    int number = 0;  // 1-based
    QString line;    // the trimmed line
    QString label;   // "第" & sub-question & "小题"
    int weight = 0;  // leading number of character 2
    int penalty = 0; // -1 for weight 0, else 0
};

PointHead pointHead(int number, const QString &line);

enum class Outcome {
    Passed,
    Failed,               // penalty and message
    FailedWithoutPenalty, // message only
    Lost,                 // nothing at all
};

struct PointResult
{
    Outcome outcome = Outcome::Passed;
    QString message;
    // Shown in detail mode only: after the message of a failed point (the
    // Office checks), before the tail of a passed one (how it was read).
    QString detail;
    // Why a point passed without being checked (a reading our platform
    // cannot make); shown in detail mode only.
    QString platformGap;

    static PointResult passed(const QString &detail = {}) { return {Outcome::Passed, {}, detail, {}}; }
    static PointResult failed(const QString &message, const QString &detail = {})
    {
        return {Outcome::Failed, message, detail, {}};
    }
    static PointResult failedWithoutPenalty(const QString &message, const QString &detail = {})
    {
        return {Outcome::FailedWithoutPenalty, message, detail, {}};
    }
    static PointResult lost() { return {Outcome::Lost, {}, {}, {}}; }
    static PointResult notCheckable(const QString &why) { return {Outcome::Passed, {}, {}, why}; }
};

// "正在评" & kind word & "第" & point & "个得分点".
QString progressText(const QString &kindWord, int point);

// The score as text: max(obtained, 0) / total * full marks to one decimal,
// halves to even, in integers; "0" for a total of 0.
QString scoreText(int obtained, int total, int fullMarks);

// The running state of one grading: the Detail text and the points.
class PointTally
{
public:
    explicit PointTally(bool detailMode);

    void add(const PointHead &head, const PointResult &result);
    QString score(int fullMarks) const { return scoreText(m_obtained, m_total, fullMarks); }

    int obtained() const { return m_obtained; }
    int total() const { return m_total; }
    const QString &detail() const { return m_detail; }

private:
    bool m_detailMode;
    int m_obtained = 0;
    int m_total = 0;
    QString m_detail;
};

using PointGrader = std::function<PointResult(const PointHead &)>;

struct Grader
{
    QString kindWord; // "WindowsXP", "Word", "Excel", ...
    PointGrader grade;
};

// Grades row `slot` of ShiTi: reads the file named by Answer, runs each
// point and writes Score and Detail. An unreadable file gives Score "0" and
// a Detail saying so. A slot outside 1..100 is left alone.
void gradeRow(int slot, const Grader &grader);

// Gives row `slot` the score "0" and one Detail line that says why.
void failRow(int slot, const QString &reason);

// The work document named in the first line of a preparation script: the
// text between the first "@" and the first "#" (all before the "#" when there
// is no "@"). Nothing unless that "#" comes after the "@".
std::optional<QString> workDocumentName(QStringView scriptFirstLine);

// A table of checks by code; a grader looks its code up in it.
template <typename Point> struct Check
{
    const char16_t *code;
    PointResult (*run)(const Point &);
};

template <typename Point>
PointResult runCheck(std::span<const Check<Point>> table, QStringView code, const Point &point,
                     const PointResult &unknownCode)
{
    for (const Check<Point> &check : table) {
        if (code == QStringView(check.code))
            return check.run(point);
    }
    return unknownCode;
}

} // namespace exampad::grading
