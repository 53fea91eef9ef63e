#pragma once

#include "exampad/grading/GradingContract.h"
#include "platform/office/OfficeReading.h"

#include <QString>
#include <QStringView>

// What the Excel checks share when they turn a reading into a point's
// result (inside the Excel grader only).
namespace exampad::grading::excel {

// Where a value is missing from a detail text.
QString unreadable(const QString &note);
// Why a point passed unchecked: our office cannot tell.
QString platformGap(const QString &note);
// The detail text of a failed point: coordinates & "U" & actual & "A" & expected.
QString detailText(const QString &coordinates, const QString &actual, const QString &expected);
QString numberText(double value);

// A reading the office cannot make passes, and says so in detail mode; one
// that is not in the workbook fails with `message`; a value passes when
// `passes` says so. `detailOf` makes the detail text from the actual value
// as text.
template <typename T, typename Pass, typename Show, typename Detail>
PointResult judge(const platform::office::OfficeReading<T> &reading, Pass passes, Show show, QStringView message,
                  Detail detailOf)
{
    if (reading.isUnsupported())
        return PointResult::notCheckable(platformGap(reading.note()));
    if (reading.isAbsent())
        return PointResult::failed(message.toString(), detailOf(unreadable(reading.note())));
    if (passes(reading.value()))
        return PointResult::passed();
    return PointResult::failed(message.toString(), detailOf(show(reading.value())));
}

} // namespace exampad::grading::excel
