#pragma once

#include <QtGlobal>

#include <optional>

namespace exampad {

// The practice item an operation question belongs to: its result letter is
// kept there, and leaving the question returns to its unit.
struct PracticeItem
{
    qint16 unit = 0;
    // The item's place in the unit, which is its letter's place too.
    qint16 item = 0;
};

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

// Row `row` as the running set stands now: its practice item from
// PracticeMode, CurUnit and CurPaper, graded from YiPing. For the openers,
// which keep the running set in the program-wide state.
OperQuestion currentOperQuestion(int row);

} // namespace exampad
