#pragma once

#include "exampad/grading/ReadingVerdict.h"

#include <QString>

// What the Excel checks share when they write a point's detail text
// (inside the Excel grader only); the verdict on a reading is the one every
// document grader gives (ReadingVerdict.h).
namespace exampad::grading::excel {

// The detail text of a failed point: coordinates & "U" & actual & "A" & expected.
QString detailText(const QString &coordinates, const QString &actual, const QString &expected);

} // namespace exampad::grading::excel
