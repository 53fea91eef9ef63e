#pragma once

#include "platform/text/FileAccess.h"

#include <QByteArray>
#include <QString>

// Writing the files laid out afresh for an exercise, where nothing older
// needs keeping and thousands are written in a row. Replacing through a
// temporary file and a rename makes a new inode and frees the old one every
// time, which on a disk that discards freed blocks costs a millisecond or more
// per file; these writes cost a few system calls.
namespace platform::text {

enum class ScratchWrite {
    // A missing file is made directly (never through a link); an existing
    // one, which the caller did not make, is replaced whole as writeBytes()
    // replaces it.
    CreateOrReplace,
    // A file the caller made earlier in the same run is written over in
    // place and cut to its new length; a missing one is made as above.
    OverwriteOwn,
};

// Unsynced: such files are made again for the next exercise anyway. A new
// file whose bytes could not all be written is removed again.
FileWritten writeScratchFile(const QString &path, const QByteArray &bytes, ScratchWrite how);

} // namespace platform::text
