#pragma once

#include "exampad/shared/Points.h"
#include "exampad/shared/ProcessEnding.h"

#include <QString>

// The small procedures every grader shares. Points symbols (FenZhi) and
// ending processes (KillProcessByName) belong to the whole program and live
// in exampad/shared; they are included here for the graders.
namespace exampad {

// Opens the path for writing (creating it or emptying it), writes the line
// "判断可写" and closes it. False, with the file untouched, for a file whose
// owner write bit is clear (read-only here, also for root), a folder, a
// symbolic link, or a path whose folder is missing.
bool IsFileWritable(const QString &path);

// The detail marker this build was configured with.
QString detailMarker();
// DebugMark equals the marker exactly.
bool isDetailMode();
// The text in detail mode, else "".
QString DebugDetail(const QString &text);

} // namespace exampad
