#pragma once

#include "exampad/exam/remote/RemoteConfig.h"

#include <QList>
#include <QProcess>
#include <QString>
#include <QVariant>

#include <memory>

// The remote grading table for tests: a SQLite file in the program folder,
// or database "ks1" on the throw-away PostgreSQL server with a table owner,
// a client role that may add rows and read the grading columns, and a
// grader role. Writes the program's settings file for the client and one
// for the stand-in grader, and starts that grader.
class RemoteTestDatabase
{
public:
    enum class Kind { Sqlite, Postgres };

    // Passwords of the server's roles; no output may ever show them.
    static constexpr const char *ClientPassword = "Cl1ent-Pw-7Yq";
    static constexpr const char *GraderPassword = "Gr4der-Pw-3Kx";
    static constexpr const char *OwnerPassword = "Own3r-Pw-9Lm";
    static constexpr const char *WrongPassword = "Wr0ng-Pw-5Zt";

    // An empty table and both settings files below `programFolder`; empty
    // when ready, otherwise why not (for a skip or, where PostgreSQL is
    // required, a failure).
    QString setUp(Kind kind, const QString &programFolder);

    // Runs a statement with the table owner's rights; the rows of a SELECT.
    QList<QVariantList> ownerExec(const QString &sql, const QVariantList &values = {}) const;

    // The stand-in grader over this table, scoring every 20 ms for at most
    // a minute.
    std::unique_ptr<QProcess> startGrader() const;
    static void stopGrader(QProcess &grader);

    exampad::remote::RemoteConfig client;
    exampad::remote::RemoteConfig owner;
    exampad::remote::RemoteConfig grader;

private:
    QString m_programFolder;
    Kind m_kind = Kind::Sqlite;
};
