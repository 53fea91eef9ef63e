#pragma once

#include "platform/text/FileAccess.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

// The student's files as the Windows graders saw them: names looked up
// without regard to letter case, read-only and hidden in their Linux form,
// text in whatever encoding the student's editor wrote.
namespace exampad::grading {

// A path that scoring-point fields name below the question folder.
struct StudentPath
{
    bool contained = false; // false: it would leave the folder, never look at it
    QString path;

    bool isFile() const;
    bool isFolder() const;
    bool exists() const { return isFile() || isFolder(); }
};

// `dataPath` uses '\' or '/'. Absolute paths, drive letters, ".." and links
// that lead out are refused. Each name is taken exactly when it exists,
// else by its one match ignoring letter case and trailing blanks and dots,
// as Windows finds names.
StudentPath findInFolder(const QString &folder, QStringView dataPath);

// A name as Windows compares it: letter case and trailing blanks and dots
// do not count.
QString windowsNameKey(const QString &name);

// Who wrote a text file decides how its bytes are read.
enum class TextOrigin {
    Suite,   // the suite's programs or its data folder: code page 936
    Student, // perhaps a desktop editor, in either encoding
};

// One way of decoding a text file.
struct TextReading
{
    QString encoding; // as the detail line names it: "UTF-8", "GBK", "UTF-16LE", "UTF-16BE"
    QString text;
};

// The readings of a file's bytes, in the order they are tried. The suite's
// text is code page 936 (GB18030). A student's: the byte-order mark's
// encoding alone when there is one; else UTF-8 and code page 936 each where
// the bytes decode without error (UTF-8 first; one reading when both give
// the same text); else code page 936. Short code page 936 texts are often
// valid UTF-8 too, so neither reading can be ruled out.
QList<TextReading> textReadings(const QByteArray &bytes, TextOrigin origin);

struct TextMatch
{
    bool matched = false;
    // For the detail line: the reading that matched, or every reading
    // compared when none did; empty for a match under the only reading.
    QString note;
};

// A student's text files are what a student types: larger ones, FIFOs and
// devices are not read at all.
inline constexpr qint64 StudentTextLimit = platform::text::TextFileLimit;

// The bytes of a student's text file, a regular one within the limit.
platform::text::BytesRead readStudentBytes(const QString &path);

// Compares each reading in turn; the first that `matches` wins.
TextMatch matchText(const QByteArray &bytes, TextOrigin origin, const std::function<bool(const QString &)> &matches);
// The same for a file; one that cannot be read or is past the limit
// matches nothing.
TextMatch matchTextFile(const QString &path, TextOrigin origin, const std::function<bool(const QString &)> &matches);

// The first reading of a student's text.
QString decodeStudentText(const QByteArray &bytes);

// Lines of the file, decoded as above; nothing for a file that cannot be read.
QStringList readStudentLines(const QString &path);

// Read-only here: the owner's write bit is clear (whoever runs the grader).
bool isReadOnly(const QString &path);

// Hidden here: the name starts with "." or is listed in the folder's
// ".hidden" file, as the desktop file managers show it.
bool isHidden(const QString &path);

} // namespace exampad::grading
