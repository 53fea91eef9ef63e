#pragma once

#include "platform/errors/ErrorKind.h"

#include <QString>

// Why the student's document could not be copied to its work copy, and how
// the student is told.
namespace exampad::grading {

// Told in the student's words by platform::errors::reasonText().
using CopyProblem = platform::errors::ErrorKind;

// Looks again, after a copy failed, at why: the source as it is now (in
// `sourceFolder`, at most `limit` bytes) and a trial write of its size into
// the folder of `target`.
CopyProblem diagnoseCopy(const QString &source, const QString &sourceFolder, const QString &target, qint64 limit);

} // namespace exampad::grading
