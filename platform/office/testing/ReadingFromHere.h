#pragma once

// Tests only: an office that makes every read from our process, request by
// request, as it does where the office cannot load our component. Readings
// made there and inside our usual office must be the same.

#include "platform/office/OfficeSession.h"

#include <QString>

namespace platform::office {

// Options for an office on `profileFolder` without our component.
OfficeOptions optionsReadingFromHere(const QString &profileFolder);

// One such office for the whole test program, on a profile of its own.
OfficeSession &officeReadingFromHere();

} // namespace platform::office
