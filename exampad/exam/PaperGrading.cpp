#include "exampad/exam/PaperGrading.h"

#include "exampad/grading/QuestionGraders.h"
#include "exampad/shared/Logging.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <exception>

namespace exampad::exam {

void gradeByKind(grading::QuestionRow &row, const grading::GradingContext &context)
{
    if (!grading::gradeQuestion(row, context))
        grading::failRow(row, context, QString::fromUtf8(NoGraderReason));
}

RowGrading gradingWithReason(KindGrading grade, const QString &reason)
{
    return [grade = std::move(grade), reason](grading::QuestionRow &row, const grading::GradingContext &context) {
        if (!grade || !grade(row, context))
            grading::failRow(row, context, reason);
    };
}

namespace {
// A grader that fails costs its own question, never the hand-in.
void gradeGuarded(const RowGrading &grade, grading::QuestionRow &row, const grading::GradingContext &context)
{
    QString why;
    try {
        grade(row, context);
        return;
    } catch (const std::exception &error) {
        why = QString::fromLocal8Bit(error.what());
    } catch (...) {
        why = QStringLiteral("unknown error");
    }
    qCWarning(lcExam).noquote() << QStringLiteral("hand-in: the grader of kind") << row.kind
                                << QStringLiteral("failed:") << why;
    grading::failRow(row, context, QString::fromUtf8(GraderFailedReason));
}
} // namespace

PaperGrading::PaperGrading(QObject *parent)
    : QObject(parent)
{
    if (QCoreApplication *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, [this] { join(); });
}

PaperGrading::~PaperGrading()
{
    join();
}

void PaperGrading::join()
{
    if (m_thread.joinable())
        m_thread.join();
}

void PaperGrading::post(std::function<void()> call)
{
    // Queued to this object's thread; this object outlives the worker,
    // which its destructor joins.
    QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
}

bool PaperGrading::start(Setup setup)
{
    if (m_running)
        return false;
    join();
    m_running = true;
    setup.context.progress = [this](const QString &text) { post([this, text] { emit progress(text); }); };
    m_thread = std::thread([this, setup = std::move(setup)]() mutable {
        const bool paper = setup.scope == Scope::Paper;
        for (qsizetype i = 0; i < setup.rows.size(); ++i) {
            grading::QuestionRow &row = setup.rows[i];
            if (paper)
                setup.context.progress(gradingRowText(int(i + 1)));
            if ((!paper || isGradedKind(row.kind)) && !(setup.keeps && setup.keeps(row.kind)))
                gradeGuarded(setup.grade, row, setup.context);
        }
        post([this, rows = std::move(setup.rows)] {
            m_running = false;
            emit finished(rows);
        });
    });
    return true;
}

PaperGrading::Setup questionGrading(int row, RowGrading grade)
{
    PaperGrading::Setup setup;
    setup.rows = {grading::questionRow(row)};
    setup.context = grading::programContext();
    setup.grade = std::move(grade);
    setup.scope = PaperGrading::Scope::Question;
    return setup;
}

} // namespace exampad::exam
