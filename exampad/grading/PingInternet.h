#pragma once

#include "exampad/grading/GradingContract.h"

#include <QString>

// The grader of web-browser questions (kind "N"): it looks at the pages,
// texts, pictures and linked files the student saved from the browser into
// the answer folder, and at the browser settings and Favorites.
namespace exampad {

namespace grading {

// A browser scoring-point line: a three-letter check code, then fields split
// on the line's own "|". A field the line does not have is empty; nothing is
// trimmed.
struct BrowserLine
{
    QString code;   // characters 1 to 3
    QString field1; // from character 5, as many characters as lie between the 1st and 2nd "|"
    QString field2; // between the 2nd and 3rd "|" (to the end without a 3rd)
    QString field3;
    QString field4;
    QString rest; // everything after the 5th "|"
};

BrowserLine browserLine(const QString &line);

// Every browser point weighs 1, costs nothing when it fails and has no
// sub-question label.
PointHead browserPointHead(int number, const QString &line);

// Grades the row against its scoring-point file in its answer folder, with
// reference files in the context's data folder.
void gradeInternetRow(QuestionRow &row, const GradingContext &context);

} // namespace grading
} // namespace exampad
