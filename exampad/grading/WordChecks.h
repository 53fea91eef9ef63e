#pragma once

#include "exampad/grading/GradingContract.h"
#include "platform/office/WordDocument.h"

#include <QString>

#include <optional>

// The Word grader's line fields and its character and paragraph checks: one
// property of the range a point chose, compared with the point's expected
// text or number.
namespace exampad::grading {

// A Word scoring-point line after the common head.
struct WordPoint
{
    QString selector;  // characters 3-4: which text, or which family
    QString checkCode; // characters 5-6
    QString expected;  // from character 7 up to the first "|" after it
    double expectedValue = 0;
    QString extraText; // after that "|"; may hold another "|"
};

WordPoint wordPoint(const QString &line);

// The range a text-target point inspects. Only a point that found its text
// ("99", "97") has neighbour characters; a neighbour that does not exist
// (the text starts the document) is left out.
struct WordTarget
{
    platform::office::WordRange range;
    std::optional<platform::office::WordRange> before;
    std::optional<platform::office::WordRange> after;
};

// " 考生编辑有误": the text a point names is not in the document.
QString editedWrongly();

// The ranges whose font or paragraph formatting the check of `point` reads
// on `target` (its neighbours' too where it looks at them), for a grader to
// read ahead; none for a check of the text or the columns.
QList<platform::office::WordRange> formattingReadBy(const WordPoint &point, const WordTarget &target);

// The check `point.checkCode` names, on `target`. A property the document
// no longer has fails the point; one the office cannot report passes and
// says so in detail mode.
PointResult checkWordText(platform::office::WordDocument &doc, const WordPoint &point, const WordTarget &target);

} // namespace exampad::grading
