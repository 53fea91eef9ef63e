#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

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

// By byte-order mark (UTF-8, UTF-16 LE or BE), else UTF-8 when valid, else
// code page 936 (GB18030).
QString decodeStudentText(const QByteArray &bytes);

// Lines of the file, decoded as above; nothing for a file that cannot be read.
QStringList readStudentLines(const QString &path);

// Read-only here: the owner's write bit is clear (whoever runs the grader).
bool isReadOnly(const QString &path);

// Hidden here: the name starts with "." or is listed in the folder's
// ".hidden" file, as the desktop file managers show it.
bool isHidden(const QString &path);

} // namespace exampad::grading
