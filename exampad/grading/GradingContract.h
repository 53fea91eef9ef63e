#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <optional>
#include <span>

namespace platform::office {
class OfficeApp;
}

// What every grader does alike: read the scoring-point file, take the common
// head of each line, turn each check's outcome into points and Detail lines,
// report progress, and write Score and Detail into the question's row. A
// grader adds only its line fields and its table of checks.
//
// A grader works on a QuestionRow in a GradingContext: the program copies
// a question's row out of ShiTi (questionRow), grades it in the program's
// context (programContext) and stores its Score and Detail back
// (storeGrading).
//
// Where a grader runs: in the program, on a grading worker thread
// (exam::PaperGrading), never on the windows' thread; the hand-in and the
// operation window grade the same way. The context's progress is called on
// that worker (PaperGrading carries it to the window as a signal). The
// office is reached only through its own worker thread
// (platform/office/OfficeWorker), which the grading worker waits for
// without serving any events. One grading runs at a time: gradeQuestion
// holds the grading lock for the whole row, and nothing a grader calls takes
// it again.
namespace exampad::grading {

constexpr int MaxScoringPoints = 200;

// The columns of one question's row that graders read, and the two they
// write.
struct QuestionRow
{
    QString kind;   // the kind letter: "X", "W", ...
    QString points; // the full-marks symbol (FenZhi)
    QString answer; // path of the scoring-point file
    QString given;  // path of the preparation script
    QString folder; // the answer folder, as the data writes it
    QString score;
    QString detail;
};

// What a grading needs besides its row.
struct GradingContext
{
    QString programFolder; // work copies are made here
    QString dataFolder;    // the dumps for the question-bank keepers go here
    QString separator;     // begins every Detail line
    bool detailMode = false;
    // The progress text; empty: shown nowhere.
    std::function<void(const QString &)> progress;
    // Where documents are opened; null: the program's own office.
    platform::office::OfficeApp *office = nullptr;
    // Ends every process of a Windows image name ("browsim.exe"); empty:
    // nothing is ended.
    std::function<void(const QString &image)> endProcesses;
};

// Row `slot` of ShiTi; `slot` must be 1..100.
QuestionRow questionRow(int slot);
// Writes the row's Score and Detail back to row `slot` of ShiTi.
void storeGrading(int slot, const QuestionRow &row);
// The program-wide values: ProgramFolder, DataPath, SepChar, the detail
// marker and the exam window's progress sink.
GradingContext programContext();

using RowGrader = void (*)(QuestionRow &row, const GradingContext &context);

// " ☆☆☆☆◇◇◇◇◇◇◇◇◇◇无此要求！": a check code no grader knows.
QString noSuchRequirement();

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

// What a document grader shows in place of a value it could not read, and
// why a point passed unchecked when the office cannot report the value. An
// unreadable value's English note goes to the log; the text shows its kind
// in Chinese.
QString unreadableValue(const QString &note);
QString platformGapNote(const QString &note);

// "正在评" & kind word & "第" & point & "个得分点".
QString progressText(const QString &kindWord, int point);

// The score as text: max(obtained, 0) / total * full marks to one decimal,
// halves to even, in integers; "0" for a total of 0.
QString scoreText(int obtained, int total, int fullMarks);

// The running state of one grading: the Detail text and the points.
class PointTally
{
public:
    PointTally(bool detailMode, QString separator);
    // Lines begin with SepChar.
    explicit PointTally(bool detailMode);

    void add(const PointHead &head, const PointResult &result);
    QString score(int fullMarks) const { return scoreText(m_obtained, m_total, fullMarks); }

    int obtained() const { return m_obtained; }
    int total() const { return m_total; }
    const QString &detail() const { return m_detail; }

private:
    bool m_detailMode;
    QString m_separator;
    int m_obtained = 0;
    int m_total = 0;
    QString m_detail;
};

using PointGrader = std::function<PointResult(const PointHead &)>;

struct Grader
{
    QString kindWord; // "WindowsXP", "Word", "Excel", ...
    PointGrader grade;
    // How a line's head is read; graders whose lines carry no sub-question
    // and weight give their own.
    PointHead (*head)(int number, const QString &line) = pointHead;
};

// Grades the row: reads the file named by Answer, runs each point and
// writes Score and Detail. An unreadable file gives Score "0" and a Detail
// saying so.
void gradeRow(QuestionRow &row, const GradingContext &context, const Grader &grader);

// Gives the row the score "0" and one Detail line that says why.
void failRow(QuestionRow &row, const GradingContext &context, const QString &reason);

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

// Whether `code` is one of `codes`: a list of check codes that share a trait.
inline bool listedCode(std::span<const char16_t *const> codes, QStringView code)
{
    for (const char16_t *listed : codes) {
        if (code == QStringView(listed))
            return true;
    }
    return false;
}

// Whether questions of kind letter `kind` ("W", ...) are graded from a
// document read in the office: Word, Excel and PowerPoint.
bool gradedInOffice(QStringView kind);

} // namespace exampad::grading
