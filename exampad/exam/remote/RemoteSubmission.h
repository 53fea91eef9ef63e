#pragma once

#include "exampad/shared/GlobalState.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

// What one upload sends to the grading table: the student's work document,
// an optional second file and the question's scoring points, under a key
// made of the clock and two random numbers.
namespace exampad::remote {

inline constexpr const char *ClientIdFileName = "ksdata/288898.rar";
// The identifier of an installation that has none of its own.
QString anonymousClientId();

// Line 1 of the identifier file, as read (not trimmed); 23 zeros when the
// line is "none" exactly, empty or blanks only, or the file cannot be read.
QString readClientId(const QString &programFolder);

// Where the key's time and its two numbers (each 0 to 9999) come from.
struct KeySource
{
    std::function<QDateTime()> now;
    std::function<int()> draw;
};
// The local clock and the system's random source: keys of two students
// made in the same second should not meet by chance.
KeySource systemKeySource();

// "yyyyMMddHHmmss" and the last six characters of "000000" & a & b.
QString submitKey(const QDateTime &now, int a, int b);
QString submitKey(const KeySource &source);

// Files travel in pieces: first the remainder of the length divided by
// 32768 (possibly empty), then pieces of 32768 bytes, in file order.
inline constexpr qint64 PieceSize = 32768;

struct PieceRead
{
    bool ok = false;
    QByteArray bytes;
    QString error;
};
// `onPiece` is told the size of each piece after it was read. A file above
// `maxBytes` is not read at all.
PieceRead readInPieces(const QString &path, qint64 maxBytes, const std::function<void(qint64)> &onPiece = {});

struct Submission
{
    QString clientId;                     // kzcm
    QString kind;                         // kclass: "W", "E" or "P"
    QString workName;                     // kfname1
    QString answerName;                   // kaname
    qint16 points = 0;                    // kfenzhi
    QString key;                          // ksuiji
    QByteArray workFile;                  // kfile1, empty when the document is missing
    QString secondName;                   // kfname2, "NONO" without a second file
    std::optional<QByteArray> secondFile; // kfile2, none without a second file
    std::optional<QByteArray> answerFile; // kanswer, none when unreadable
};

// Kinds that a remote grader scores.
bool isRemoteKind(const QString &kind);

// The cells of a question row the upload reads, copied so the files can be
// read away from the window's thread.
struct QuestionCells
{
    QString kind;
    QString points;
    QString answer; // the scoring-point file
    QString given;  // the folder-preparation script
    QString folder; // the question's answer folder
};
QuestionCells questionCells(const QuestionTable &table, int q);

// The names the upload takes from the question; none when the script does
// not name the work document (no "#" after its "@") or a name would lead
// out of the answer folder: such an upload ends without a word.
struct UploadFiles
{
    QString workName;
    QString workPath;
    QString secondName; // "NONO" when none
    QString secondPath; // empty when none
    QString answerName;
};
std::optional<UploadFiles> uploadFiles(const QuestionCells &cells);

struct SubmissionBuild
{
    enum class Status { Ready, Stopped, Failed };
    Status status = Status::Failed;
    Submission submission;
    QString error; // why it failed; for the log
};

// Reads the files of a question that passed the kind check, in pieces;
// `clientId` and `key` are those of this upload. A file above the size cap
// fails the whole upload: a partial document is never sent.
SubmissionBuild buildSubmission(const QuestionCells &cells, const QString &clientId, const QString &key,
                                qint64 maxFileBytes);

} // namespace exampad::remote
