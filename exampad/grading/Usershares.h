#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <functional>

// Shared folders here are Samba usershares, the kind the file manager's
// "Sharing Options" make. Their definitions are read with
// `net usershare info <name>`, started without a shell.
namespace exampad::grading {

enum class ShareAccess { None, ReadOnly, Full };

struct Usershare
{
    QString name;
    QString path;
    ShareAccess everyone = ShareAccess::None; // what the ACL grants Everyone
};

struct UsershareQuery
{
    enum Status {
        Found,
        NotFound,
        Unavailable, // no Samba usershares on this machine: nothing can be shared
    };
    Status status = NotFound;
    Usershare share;
    QString error;
};

// Letters, digits, '_', '.' and '-', not first: nothing a command line or a
// wildcard could read differently.
bool isPlainShareName(QStringView name);

// What Everyone may do by an ACL such as "Everyone:R" or "S-1-1-0:F"
// (entries separated by ','; a deny entry wins).
ShareAccess everyoneAccess(QStringView acl);

// The definition of `name` in the output of `net usershare info`.
UsershareQuery parseUsershareInfo(const QString &name, const QByteArray &output);

// Runs `program usershare info name` and parses its output. A program that
// cannot start or that fails counts as no usershares on this machine.
UsershareQuery queryUsershare(const QString &name, const QString &program = QStringLiteral("net"));

// The lookup the share checks use: queryUsershare unless a test replaced it
// (an empty function restores it).
using UsershareLookup = std::function<UsershareQuery(const QString &name)>;
UsershareQuery lookUpUsershare(const QString &name);
void setUsershareLookup(UsershareLookup lookup);

} // namespace exampad::grading
