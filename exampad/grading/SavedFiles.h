#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

// Files that the simulators or the student saved and a grader reads: a
// page, a text export, a picture, a linked file, the sent-mail record. Only
// a regular file is read, never a link, a FIFO or a device, and never more
// than its first 64 MB.
namespace exampad::grading {

constexpr qint64 SavedFileReadLimit = qint64(64) * 1024 * 1024;

struct SavedFile
{
    enum Status {
        Read,
        Missing,    // nothing of that name
        Refused,    // a link, a folder, a FIFO, a device
        Unreadable, // a regular file that cannot be opened or read
    };
    Status status = Missing;
    qint64 length = 0; // the whole file's length in bytes
    QByteArray bytes;  // its first SavedFileReadLimit bytes; empty for LengthOnly

    bool isRead() const { return status == Read; }
};

enum class SavedRead { Contents, LengthOnly };

SavedFile readSavedFile(const QString &path, SavedRead what = SavedRead::Contents);

// The lines of a file the suite wrote (code page 936); nothing unless read.
QStringList suiteLines(const SavedFile &file);

// The graders' "contains": `sought` occurs in `text`; an empty `sought` is
// found in every text that is not empty.
bool containsText(const QString &text, const QString &sought);

// The pixel size of a picture that decodes whole, in any format Qt reads;
// nothing for bytes that are no picture or are cut off.
std::optional<QSize> pictureSize(const QByteArray &bytes);

} // namespace exampad::grading
