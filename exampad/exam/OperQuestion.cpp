#include "exampad/exam/OperQuestion.h"

#include "exampad/shared/GlobalState.h"

namespace exampad {

OperQuestion currentOperQuestion(int row)
{
    OperQuestion question;
    question.row = row;
    question.practice = currentPracticeItem();
    question.graded = YiPing;
    return question;
}

} // namespace exampad
