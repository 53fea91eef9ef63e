#pragma once

#include "platform/errors/ErrorKind.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <chrono>
#include <memory>

// Opening the files the programs read and write, safely against what a
// shared program folder may hold instead of a plain file: a symbolic link
// leading elsewhere, a FIFO or device that would block or never end, a file
// far larger than anything the programs make. Every check is made on the
// file as opened, so nothing can be swapped in between a check and the use.
namespace platform::text {

using platform::errors::ErrorKind;

// The text files and lists the programs read are a few kilobytes; anything
// past this is not one of them.
inline constexpr qint64 TextFileLimit = 4 * 1024 * 1024;
// Office documents and pictures the programs copy: far above any the
// exercises use, far below what would stall a copy or fill the disk.
inline constexpr qint64 DocumentFileLimit = 64 * 1024 * 1024;

struct ReadRules
{
    // When set, the file must lie at or below this folder once every link
    // is resolved; a link inside the folder is followed, one out is refused.
    QString base;
    // Larger files are refused unread.
    qint64 maxBytes = TextFileLimit;
};

// A regular file open for reading; `file` is null when it was refused, and
// `error` says why (English, for the log) and `kind` what kind of why (for
// the reason a person reads).
struct OpenedFile
{
    std::unique_ptr<QFile> file;
    // The size when it was opened (opened for appending: once locked).
    qint64 size = 0;
    QString error;
    ErrorKind kind = ErrorKind::None;
};

// Opens without blocking on a FIFO and refuses anything but a regular file
// within the rules.
OpenedFile openForReading(const QString &path, const ReadRules &rules = {});

struct BytesRead
{
    bool ok = false;
    QByteArray bytes;
    QString error;
    ErrorKind kind = ErrorKind::None;
};

// The whole file, read under the rules; a file that grows past the limit
// while it is read is refused too.
BytesRead readBytes(const QString &path, const ReadRules &rules = {});

// Whether a write waits until its bytes are on the disk: the state the
// programs keep does; the files laid out afresh for every exercise need not,
// and a script of thousands of them would wait seconds.
enum class Durability { Synced, Unsynced };

// Who may read what is written: a file holding a secret is its owner's
// alone from the first byte on, whatever bits an older file had.
enum class Readers { AsBefore, OwnerOnly };

struct FileWritten
{
    bool ok = false;
    QString error;
    ErrorKind kind = ErrorKind::None;
};

// Replaces the file with `bytes`: a temporary file beside it, then a
// rename, so a failed write leaves the old file whole. A target that is a
// symbolic link or not a regular file is refused and left as it is. The new
// file keeps the old one's read and write bits; nothing written ever gets an
// execute bit. Where the folder takes no temporary file (no room, no free
// inode, no permission) the write fails and the old file stays untouched:
// rewriting it in place would lose it to the first short write.
FileWritten writeBytes(const QString &path, const QByteArray &bytes, Durability durability = Durability::Synced,
                       Readers readers = Readers::AsBefore);

// The same replacement with the bytes of `source`, read under the rules in
// bounded chunks.
FileWritten copyFile(const QString &source, const QString &target, const ReadRules &sourceRules,
                     Durability durability = Durability::Synced);

// What stands at `path` where a regular file belongs: Folder, NotRegularFile
// or LinkRefused (a symbolic link); NotFound when its folder is missing;
// None for a regular file or nothing at all.
ErrorKind irregularAt(const QString &path);

// How long an append waits for another one to finish with the file: such
// an append holds it for a few system calls; a program that holds it longer
// must not stop the one waiting for good.
inline constexpr std::chrono::milliseconds AppendLockWait{5000};

// Opens for appending, creating a missing file; a symbolic link, a file with
// other names (hard links, each of which the line would land in) or anything
// but a regular file is refused. The file is locked against other appends
// until it is closed, and `size` is its size under that lock: what a failed
// append cuts it back to holds every line the others added before. A lock
// not had within `lockWait` refuses the file as InUse.
OpenedFile openForAppending(const QString &path, std::chrono::milliseconds lockWait = AppendLockWait);

// Writing the files laid out afresh for an exercise, where nothing older
// needs keeping and thousands are written in a row. Replacing through a
// temporary file and a rename makes a new inode and frees the old one every
// time, which on a disk that discards freed blocks costs a millisecond or more
// per file; these writes cost a few system calls.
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
