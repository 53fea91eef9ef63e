#include "exampad/grading/QuestionGraders.h"

#include "exampad/grading/PingEmail.h"
#include "exampad/grading/PingExcel.h"
#include "exampad/grading/PingInternet.h"
#include "exampad/grading/PingPowerPoint.h"
#include "exampad/grading/PingWindows.h"
#include "exampad/grading/PingWord.h"

#include <mutex>

namespace exampad::grading {

namespace {

struct KindGrader
{
    const char16_t *kind;
    RowGrader grade;
};

constexpr KindGrader KindGraders[] = {
    {u"X", gradeWindowsRow},  {u"W", gradeWordRow},  {u"E", gradeExcelRow},
    {u"N", gradeInternetRow}, {u"O", gradeEmailRow}, {u"P", gradePowerPointRow},
};

// One grading at a time: the hand-in and an operation window each grade on
// a worker of their own (an exam's hand-in can start behind an operation
// window that grades), and gradings share the work copies in the program
// folder. No grader grades another row, so the lock is never taken twice
// on one thread.
std::mutex &gradingLock()
{
    static std::mutex lock;
    return lock;
}

} // namespace

RowGrader graderOfKind(QStringView kind)
{
    for (const KindGrader &entry : KindGraders) {
        if (kind == QStringView(entry.kind))
            return entry.grade;
    }
    return nullptr;
}

bool gradeQuestion(QuestionRow &row, const GradingContext &context)
{
    const RowGrader grader = graderOfKind(row.kind);
    if (grader == nullptr)
        return false;
    const std::scoped_lock lock(gradingLock());
    grader(row, context);
    return true;
}

} // namespace exampad::grading
