#pragma once

#include "exampad/grading/GradingContract.h"
#include "platform/office/OfficeReading.h"

#include <QString>
#include <QStringView>

// How the document graders turn one office reading into a point's result: a
// value the office cannot report passes and says why in detail mode; a value
// the document does not have fails; otherwise the check's test decides.
namespace exampad::grading {

// A value as the detail texts write it: text as it is, numbers in their
// shortest form.
QString valueText(const QString &value);
QString valueText(double value);

// `show(value)` writes the value read for the detail text, and
// `detailOf(value text)` builds the detail text of a failed point.
template <typename T, typename Passes, typename Show, typename DetailOf>
PointResult verdict(const platform::office::OfficeReading<T> &reading, Passes passes, Show show, QStringView message,
                    DetailOf detailOf)
{
    if (reading.isUnsupported())
        return PointResult::notCheckable(platformGapNote(reading.note()));
    if (reading.isAbsent())
        return PointResult::failed(message.toString(), detailOf(unreadableValue(reading.note())));
    if (passes(reading.value()))
        return PointResult::passed();
    return PointResult::failed(message.toString(), detailOf(show(reading.value())));
}

// The same with the value written by valueText().
template <typename T, typename Passes, typename DetailOf>
PointResult verdict(const platform::office::OfficeReading<T> &reading, Passes passes, QStringView message,
                    DetailOf detailOf)
{
    return verdict(
        reading, passes, [](const T &value) { return valueText(value); }, message, detailOf);
}

// A reading of any number type as a double.
template <typename T> platform::office::OfficeReading<double> asNumber(const platform::office::OfficeReading<T> &r)
{
    return r.hasValue() ? platform::office::OfficeReading<double>(double(r.value()))
                        : r.template withoutValue<double>();
}

} // namespace exampad::grading
