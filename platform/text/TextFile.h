#pragma once

#include "platform/text/FileAccess.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// Text files in the data formats are code page 936 with CR LF line ends.
// GB18030 is a superset of that code page: it reads every GBK byte sequence
// unchanged and can write any character without loss.
namespace platform::text {

QString decode(const QByteArray &bytes);
QByteArray encode(const QString &text);

// Bytes the text takes in code page 936.
qsizetype byteLength(const QString &text);

// A character that takes two bytes in code page 936. One the code page
// cannot hold counts as single-byte, as the old runtime's "?" did.
bool isDoubleByte(char32_t character);

// Splits decoded text into lines: CR LF, LF and a lone CR each end a line;
// a final line end does not start another line.
QStringList splitLines(const QString &text);

// `error` is the English detail for the log; `kind` names the reason a
// person reads (platform/errors).
struct ReadResult
{
    bool ok = false;
    QStringList lines;
    QString error;
    ErrorKind kind = ErrorKind::None;
};

struct WriteResult
{
    bool ok = false;
    QString error;
    ErrorKind kind = ErrorKind::None;
};

// Only a regular file within the rules is read (FileAccess.h).
ReadResult readLines(const QString &path, const ReadRules &rules = {});
// The first line of a text file; nothing when the file is missing, cannot be
// read or has no line at all.
std::optional<QString> firstLine(const QString &path, const ReadRules &rules = {});
// Replaces the file with the lines, each ended by CR LF, as writeBytes()
// does: never through a link, never over anything but a regular file.
WriteResult writeLines(const QString &path, const QStringList &lines, Durability durability = Durability::Synced);
// The same lines written as writeScratchFile() writes (FileAccess.h): for
// files laid out afresh, thousands in a row.
WriteResult writeScratchLines(const QString &path, const QStringList &lines, ScratchWrite how);
// Adds one line ended by CR LF, creating the file when missing; a link (a
// symbolic one or another name of the file) or anything but a regular file
// is refused. A file whose last line lacks CR LF gets one first, so the two
// lines never merge. An append that fails (a full disk) leaves the file as
// it was, without part of the line; appends at once take turns
// (openForAppending(), FileAccess.h), so none cuts away another's line.
WriteResult appendLine(const QString &path, const QString &line, std::chrono::milliseconds lockWait = AppendLockWait);

} // namespace platform::text
