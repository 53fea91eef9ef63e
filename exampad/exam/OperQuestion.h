#pragma once

#include "exampad/exam/PracticeItem.h"

#include <optional>

namespace exampad {

// What an operation window opens with.
struct OperQuestion
{
    // The question's row of ShiTi.
    int row = 0;
    // Unit practice; none in the mock exam.
    std::optional<PracticeItem> practice;
    // Graded already (in the exam: the paper has been handed in): decides
    // the cover and whether grading asks before it grades again.
    bool graded = false;
};

// Row `row` as the running set stands now: its practice item
// (currentPracticeItem), graded from YiPing. For the openers, which keep the
// running set in the program-wide state.
OperQuestion currentOperQuestion(int row);

} // namespace exampad
