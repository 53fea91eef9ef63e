#pragma once

#include <QString>

// Why something could not be read, written or opened, as one of a few kinds.
// Every error value keeps its English detail for the log; what a student or
// teacher reads is the kind's short Chinese phrase.
namespace platform::errors {

enum class ErrorKind {
    None,
    NotFound,
    NoPermission,
    DiskFull,
    Folder,
    NotRegularFile,
    TooLarge,
    LinkRefused,
    // Another program holds the file locked for longer than a write waits.
    InUse,
    OfficeGone,
    // A file the office cannot open as a document of the kind asked for.
    NotADocument,
    // A system failure none of the others names (an I/O error and the like).
    Other,
};

// The kind of a system error number; 0 is None, an unlisted one Other.
ErrorKind kindOfErrno(int error);

// The short Chinese phrase for the kind, fit to stand in brackets after the
// file it concerns. None reads as Other: a failure without a kind still
// gets a reason.
QString reasonText(ErrorKind kind);

} // namespace platform::errors
