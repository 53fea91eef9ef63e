#pragma once

#include "exampad/grading/GradingContract.h"
#include "exampad/grading/WordChecks.h"
#include "platform/office/WordDocument.h"

// The Word grader's page-setup points (selector "PA"): margins, paper size,
// page width and height and orientation of the document, in Word's units.
namespace exampad::grading {

PointResult checkWordPage(platform::office::WordDocument &doc, const WordPoint &point);

} // namespace exampad::grading
