#pragma once

#include "exampad/grading/GradingContract.h"
#include "platform/office/OfficeReading.h"

#include <QString>

// How every Word check turns one reading into a point's result: a value the
// office cannot report passes and says why in detail mode; a value the
// document does not have fails; otherwise the check's test decides.
namespace exampad::grading {

// "LibreOffice 报不出此项，未检查" and why.
QString platformGap(const QString &note);
// Stands for a value that could not be read in a detail text.
QString unreadable(const QString &note);

// A value as the detail texts write it: text as it is, numbers in their
// shortest form.
QString valueText(const QString &value);
QString valueText(double value);

// `detailOf(value text)` builds the detail text of a failed point.
template <typename T, typename Passes, typename DetailOf>
PointResult verdict(const platform::office::OfficeReading<T> &reading, Passes passes, const QString &message,
                    DetailOf detailOf)
{
    if (reading.isUnsupported())
        return PointResult::notCheckable(platformGap(reading.note()));
    if (reading.isAbsent())
        return PointResult::failed(message, detailOf(unreadable(reading.note())));
    if (passes(reading.value()))
        return PointResult::passed();
    return PointResult::failed(message, detailOf(valueText(reading.value())));
}

// A reading of any number type as a double.
template <typename T> platform::office::OfficeReading<double> asNumber(const platform::office::OfficeReading<T> &r)
{
    return r.hasValue() ? platform::office::OfficeReading<double>(double(r.value()))
                        : r.template withoutValue<double>();
}

} // namespace exampad::grading
