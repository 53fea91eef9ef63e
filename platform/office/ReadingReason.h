#pragma once

#include "platform/errors/ErrorKind.h"
#include "platform/office/OfficeDocument.h"

#include <QString>

// Why a reading has no value, as a kind of error: the office readers note
// the reason in English for the log, and the graders show the kind.
namespace platform::office {

// The note of every reading of a document that was closed or whose office
// was lost (killed, frozen past its time limit, crashed).
inline QString documentGoneNote()
{
    return QStringLiteral("the document is no longer open");
}

// An absent reading: the office gone, or the object not in the document.
inline errors::ErrorKind absenceKind(const QString &note)
{
    return note == documentGoneNote() ? errors::ErrorKind::OfficeGone : errors::ErrorKind::NotFound;
}

// Why a document could not be opened, as the kind a person reads.
inline errors::ErrorKind openFailureKind(OpenFailure failure)
{
    switch (failure) {
    case OpenFailure::None:
        return errors::ErrorKind::None;
    case OpenFailure::FileMissing:
        return errors::ErrorKind::NotFound;
    case OpenFailure::OfficeUnavailable:
    case OpenFailure::TimedOut:
        return errors::ErrorKind::OfficeGone;
    case OpenFailure::NotADocument:
    case OpenFailure::WrongKind:
    case OpenFailure::LoadFailed:
        break;
    }
    return errors::ErrorKind::NotADocument;
}

} // namespace platform::office
