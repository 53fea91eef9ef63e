#pragma once

// Tests only: an office that makes every read from our process, request by
// request, as it does where the office cannot load our component. Readings
// made there and inside our usual office must be the same.

#include "platform/office/OfficeReading.h"
#include "platform/office/OfficeSession.h"

#include <QString>

#include <optional>
#include <type_traits>

namespace platform::office {

// Options for an office on `profileFolder` without our component.
OfficeOptions optionsReadingFromHere(const QString &profileFolder);

// One such office for the whole test program, on a profile of its own.
OfficeSession &officeReadingFromHere();

// A reading as the same-reading tests print it, where every kind prints it
// alike: absent or unsupported with its note, a text in quotes. Nothing
// for the other values, which each kind prints its own way.
template <typename T> std::optional<QString> saidAlike(const OfficeReading<T> &r)
{
    if (r.isAbsent())
        return QStringLiteral("absent: ") + r.note();
    if (r.isUnsupported())
        return QStringLiteral("unsupported: ") + r.note();
    if constexpr (std::is_same_v<T, QString>)
        return QStringLiteral("\"") + r.value() + QStringLiteral("\"");
    return std::nullopt;
}

} // namespace platform::office
