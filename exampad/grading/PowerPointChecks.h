#pragma once

#include "exampad/grading/GradingContract.h"
#include "platform/office/PowerPointDocument.h"

#include <QString>

#include <map>
#include <optional>
#include <utility>

// The PowerPoint grader's scoring-point line and its 82 checks: each code
// reads one member of the presentation, a slide, a shape, its text, its
// WordArt or an effect, and holds it against the point's expected value.
namespace exampad::grading {

// A PowerPoint scoring-point line after the common head.
struct PowerPointPoint
{
    int slide = 0;      // character 3: 1 to 9 a slide, 0 none
    int shape = 0;      // characters 4-5: a shape, or for animation codes an effect
    QString shapeField; // characters 4-5 as they stand
    QString code;       // characters 6-9
    QString expected;   // from character 10 to the first "|"
    QString second;     // after the first "|"; "" without one
    double expectedReal = 0;
    bool expectedFlag = false; // the expected value reads as a number other than 0
};

PowerPointPoint powerPointPoint(const QString &line);

// What one grading keeps from point to point.
struct PowerPointRun
{
    // Null when the student's document could not be opened: every read of
    // it is absent.
    platform::office::PowerPointDocument *document = nullptr;
    int slideCount = 0;    // read once after opening
    int selectedSlide = 0; // 0: none selected yet
    // Numbers of the expected and second values; a value out of range keeps
    // the one before.
    qint32 expectedNumber = 0;
    qint32 secondNumber = 0;
    // The last values read, shown by the points that read nothing.
    qint32 actualNumber = 0;
    QString actualText;
    // Bytes of the copy of the student's document; none without a copy.
    std::optional<qint64> workCopySize;
    QString answerFolder; // where the file checks look
    // What the frame asks at every point, kept per slide and shape: the
    // presentation does not change while it is graded.
    std::map<int, int> shapeCounts;
    std::map<std::pair<int, int>, platform::office::OfficeReading<int>> shapeTypes;
};

// One point, with the frame's choices made.
struct PowerPointCheck
{
    PowerPointRun &run;
    const PowerPointPoint &point;
    bool textCapable = false; // the shape's type is 1, 14 or 17
};

// "☆☆☆☆◇◇◇◇◇◇◇◇◇◇无此要求！": a check code the PowerPoint grader does not know.
QString unknownPowerPointCode();

// Runs the check `check.point.code` names; an unknown code asks for
// nothing known. A member the presentation does not have fails the point;
// one the office cannot report passes and says so in detail mode.
PointResult checkPowerPoint(PowerPointCheck &check);

} // namespace exampad::grading
