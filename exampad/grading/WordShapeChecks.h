#pragma once

#include "exampad/grading/GradingContract.h"
#include "exampad/grading/WordChecks.h"
#include "platform/office/WordDocument.h"

// The Word grader's shape points (selector "PC"): the first floating shape
// of the document, its wrapping, distances, position, size, WordArt and
// text-box text, text-box font, line and fill.
namespace exampad::grading {

// Each point first floats the first inline shape, as Word's conversion
// does, in memory only: a question's points float one more each while any
// are left.
PointResult checkWordShape(platform::office::WordDocument &doc, const WordPoint &point);

} // namespace exampad::grading
