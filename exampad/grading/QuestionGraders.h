#pragma once

#include "exampad/grading/GradingContract.h"

#include <QStringView>

// Which grader grades a question of each kind: the operation window's grade
// button and the hand-in look the question's kind letter up here.
namespace exampad::grading {

// The grader of kind letter `kind` ("X", "W", ...); null for a kind that
// has none (the letters are compared exactly).
RowGrader graderOfKind(QStringView kind);

// Grades the row with the grader of its kind; false, the row unchanged,
// when its kind has none.
bool gradeQuestion(QuestionRow &row, const GradingContext &context);

} // namespace exampad::grading
