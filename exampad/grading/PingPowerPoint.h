#pragma once

#include "exampad/grading/GradingContract.h"
#include "exampad/grading/PowerPointChecks.h"

#include <QtGlobal>

// The grader of PowerPoint questions (kind "P"): it reads a copy of the
// presentation the student saved, through our own office, against the
// question's scoring points.
namespace exampad {

namespace grading {

// One scoring point: its slide and shape, then its check. A slide past the
// last says so in every mode and costs nothing; a shape past the slide's
// last loses the point silently.
PointResult gradePowerPointPoint(PowerPointRun &run, const PointHead &head);

// Grades the row on the work copy "mvptstu.rar" of the student's document,
// made in the program folder; the student's own office is never touched. A
// document that cannot be opened is named in the first Detail line, and its
// points are graded against nothing: they fail, while the checks of files
// the student saved beside it still count.
void gradePowerPointRow(QuestionRow &row, const GradingContext &context);

} // namespace grading
} // namespace exampad
