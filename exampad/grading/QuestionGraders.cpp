#include "exampad/grading/QuestionGraders.h"

#include "exampad/grading/PingEmail.h"
#include "exampad/grading/PingExcel.h"
#include "exampad/grading/PingInternet.h"
#include "exampad/grading/PingPowerPoint.h"
#include "exampad/grading/PingWindows.h"
#include "exampad/grading/PingWord.h"
#include "exampad/shared/GlobalState.h"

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
    grader(row, context);
    return true;
}

bool gradeQuestion(int slot)
{
    if (slot < 1 || slot >= ShiTiRows)
        return false;
    const RowGrader grader = graderOfKind(ShiTi(slot, Kind));
    if (grader == nullptr)
        return false;
    gradeSlot(slot, grader);
    return true;
}

} // namespace exampad::grading
