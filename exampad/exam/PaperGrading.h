#pragma once

#include "exampad/exam/HandInReport.h"
#include "exampad/grading/GradingContract.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <thread>

// Grading while the window stays live, a whole paper at the hand-in or one
// question in the operation window: the graders run one row after the other
// on a thread of their own, and the progress texts and the graded rows come
// back to the window's thread as signals.
namespace exampad::exam {

// Grades one operation row in place.
using RowGrading = std::function<void(grading::QuestionRow &row, const grading::GradingContext &context)>;
// Grades the row with the grader of its kind; false, the row unchanged, when
// the kind has none.
using KindGrading = std::function<bool(grading::QuestionRow &row, const grading::GradingContext &context)>;

// The grader of the row's kind. A kind without a grader, and a grader that
// fails by an exception, leave the row at 0 with the reason as its detail:
// the paper is always graded to its end.
void gradeByKind(grading::QuestionRow &row, const grading::GradingContext &context);

// The Detail reason of a row whose kind has no grader.
inline constexpr const char *NoGraderReason = "本题型暂不能评分，本题记0分";
// The Detail reason of a grader that failed.
inline constexpr const char *GraderFailedReason = "评分出错，本题记0分";

// `grade` as a row grading: a kind without a grader (and an empty `grade`)
// leaves the row at 0 with `reason` as its detail.
RowGrading gradingWithReason(KindGrading grade, const QString &reason);

class PaperGrading : public QObject
{
    Q_OBJECT
public:
    // A paper announces each row ("正在评第q题") and grades only the kinds a
    // paper grades; one question is graded whatever its kind, with the
    // grader's own texts only.
    enum class Scope { Paper, Question };

    struct Setup
    {
        PaperRows rows;
        // Its progress is replaced by the signal.
        grading::GradingContext context;
        RowGrading grade = gradeByKind;
        // Rows of these kinds keep their Score and Detail.
        KeepsScore keeps;
        Scope scope = Scope::Paper;
    };

    // A grading still running when the application quits is waited for
    // while the application lives: its grader never runs into the
    // program's exit.
    explicit PaperGrading(QObject *parent = nullptr);
    // Waits for a grading still running: the rows it works on are its own.
    ~PaperGrading() override;

    // False, nothing started, while a grading runs.
    bool start(Setup setup);
    bool isRunning() const { return m_running; }

signals:
    // For a paper "正在评第q题" before each row; the grader's own texts.
    void progress(const QString &text);
    void finished(const exampad::exam::PaperRows &rows);

private:
    void post(std::function<void()> call);
    void join();

    std::thread m_thread;
    bool m_running = false;
};

// Row `row` of ShiTi graded as the operation window grades it: alone, in
// the program's context, by `grade` whatever its kind.
PaperGrading::Setup questionGrading(int row, RowGrading grade);

} // namespace exampad::exam
