#pragma once

#include "exampad/exam/remote/RemoteConfig.h"
#include "exampad/exam/remote/RemoteSubmission.h"

#include <QString>
#include <QStringList>
#include <QVariant>

class QSqlDatabase;

// The grading table through Qt SQL. Every call opens a connection of its
// own, in the calling thread, and closes it before it returns; it blocks
// for as long as the server takes, so windows call it from a worker.
namespace exampad::remote {

struct StoreOutcome
{
    bool ok = false;
    // For the log only: driver messages with the password taken out.
    QString error;
};

// What a poll found for a key.
struct PollResult
{
    enum class Status {
        NoRow,   // nothing stored under the key
        Pending, // stored, not graded yet (kscore negative or empty)
        Graded,  // kscore 0 or more
        Failed,  // no connection or the query failed: poll again
        // kscore is no finite number within the question's points: a
        // failed result, never a score; polling stops.
        Rejected,
    };
    Status status = Status::Failed;
    float score = 0;
    QString detail; // kerror, "" when empty
    QString error;  // Failed: for the log; Rejected: why, in Chinese, for the student

    static PollResult noRow() { return {Status::NoRow, 0, {}, {}}; }
    static PollResult pending() { return {Status::Pending, 0, {}, {}}; }
    static PollResult graded(float score, const QString &detail) { return {Status::Graded, score, detail, {}}; }
    static PollResult failed(const QString &error) { return {Status::Failed, 0, {}, error}; }
    static PollResult rejected(const QString &why) { return {Status::Rejected, 0, {}, why}; }
};

// Adds the submission as one row: a single INSERT with every value bound,
// committed as a whole, so the grader never sees half a row.
StoreOutcome insertSubmission(const RemoteConfig &config, const QString &programFolder, const Submission &submission);

// A kscore as the table gives it: no value or below 0 is pending; text that
// is no number, infinity, NaN or more than a single-precision number holds
// is rejected; 0 or more is graded (the question's points are checked by
// the poll, which knows them).
PollResult scoreResult(const QVariant &kscore, const QVariant &kerror);

// The newest row stored under the client identifier and key.
PollResult fetchResult(const RemoteConfig &config, const QString &programFolder, const QString &clientId,
                       const QString &key);

// The table's definition for a driver, as shipped ("" for one without).
QString schemaScript(const QString &driver);
// The statements of a script: "--" comments dropped, split at ";" outside
// quotes, blank ones left out.
QStringList scriptStatements(const QString &script);
// Runs every statement of the script on an open database.
StoreOutcome runScript(QSqlDatabase &db, const QString &script);

// Opens a connection with the settings: the driver's options, the time-outs
// and, for SQLite, the table when the file has none yet. The database must
// have been added under the settings' driver. The error text never holds
// the password.
StoreOutcome openDatabase(QSqlDatabase &db, const RemoteConfig &config, const QString &programFolder);

} // namespace exampad::remote
