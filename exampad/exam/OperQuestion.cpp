#include "exampad/exam/OperQuestion.h"

#include "exampad/shared/GlobalState.h"

namespace exampad {

OperQuestion currentOperQuestion(int row)
{
    OperQuestion question;
    question.row = row;
    if (PracticeMode == UnitPracticeMode)
        question.practice = PracticeItem{CurUnit, CurPaper};
    question.graded = YiPing;
    return question;
}

} // namespace exampad
