/*
 * Determines whether a Samba usershare exists, where it points and what Everyone may do with it by
 * running the net program and parsing its ini-style output. lookUpUsershare goes through a
 * replaceable function kept in a function-local static that setUsershareLookup swaps; an empty
 * function falls back to queryUsershare. queryUsershare refuses unusual names before starting any
 * process. It then runs the program with no input and bounded waits and hands standard output to
 * parseUsershareInfo, which reads the matching section's path and passes its ACL to
 * everyoneAccess.
 */
#include "exampad/grading/Usershares.h"

#include "platform/text/TextFile.h"

#include <QProcess>

namespace exampad::grading {

namespace {
// How long net may take to start and then to finish; after a kill, the same run time is allowed
// again for it to exit.
constexpr int StartMilliseconds = 5000;
constexpr int RunMilliseconds = 10000;

UsershareLookup &replacedLookup()
{
    // One instance for the whole process, empty until setUsershareLookup fills it.
    static UsershareLookup lookup;
    return lookup;
}

bool isEveryone(QStringView who)
{
    // A domain may stand before the name ("\Everyone").
    const qsizetype separator = std::max(who.lastIndexOf(QLatin1Char('\\')), who.lastIndexOf(QLatin1Char('/')));
    const QStringView name = who.mid(separator + 1).trimmed();
    return name.compare(QLatin1String("Everyone"), Qt::CaseInsensitive) == 0 ||
           name.compare(QLatin1String("S-1-1-0"), Qt::CaseInsensitive) == 0;
}
} // namespace

bool isPlainShareName(QStringView name)
{
    // A leading '-' would let net read the name as an option.
    if (name.isEmpty() || name.startsWith(QLatin1Char('-')))
        return false;
    for (const QChar c : name) {
        const bool plain = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                           (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                           (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_') ||
                           c == QLatin1Char('.') || c == QLatin1Char('-');
        if (!plain)
            return false;
    }
    return true;
}

ShareAccess everyoneAccess(QStringView acl)
{
    ShareAccess access = ShareAccess::None;
    for (const QStringView entry : acl.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // The last colon splits name from right, so the name part may itself contain colons.
        const qsizetype colon = entry.lastIndexOf(QLatin1Char(':'));
        if (colon < 0 || !isEveryone(entry.left(colon)))
            continue;
        const QString right = entry.mid(colon + 1).trimmed().toString().toUpper();
        // A deny for Everyone ends the scan at once, even after an earlier F.
        if (right == QLatin1String("D"))
            return ShareAccess::None;
        // Example: "Everyone:R,S-1-1-0:F" gives Full; a later R never lowers Full; unknown right
        // letters and other users' entries are ignored.
        if (right == QLatin1String("F"))
            access = ShareAccess::Full;
        else if (right == QLatin1String("R") && access == ShareAccess::None)
            access = ShareAccess::ReadOnly;
    }
    return access;
}

UsershareQuery parseUsershareInfo(const QString &name, const QByteArray &output)
{
    // Samba writes its unix charset, UTF-8 unless configured otherwise.
    const QStringList lines = platform::text::splitLines(QString::fromUtf8(output));
    bool inShare = false;
    UsershareQuery query;
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        // Only the first section whose name matches, ignoring case, is read; scanning stops at the
        // next header after it.
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            if (inShare)
                break;
            // Share names are stored in lower case.
            inShare = line.mid(1, line.size() - 2).compare(name, Qt::CaseInsensitive) == 0;
            if (inShare) {
                query.status = UsershareQuery::Found;
                query.share.name = line.mid(1, line.size() - 2);
            }
            continue;
        }
        if (!inShare)
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        const QString key = line.left(equals).trimmed();
        // The value is kept as it follows '='; only the whole line was trimmed.
        const QString value = line.mid(equals + 1);
        if (key == QLatin1String("path"))
            query.share.path = value;
        else if (key == QLatin1String("usershare_acl"))
            query.share.everyone = everyoneAccess(value);
    }
    // Without a matching section, the result stays NotFound with an empty share.
    return query;
}

UsershareQuery queryUsershare(const QString &name, const QString &program)
{
    if (!isPlainShareName(name))
        return {UsershareQuery::NotFound, {}, QStringLiteral("not a share name")};
    QProcess net;
    net.setProgram(program);
    net.setArguments({QStringLiteral("usershare"), QStringLiteral("info"), name});
    // With no input, net cannot block waiting for a reply on standard input.
    net.setStandardInputFile(QProcess::nullDevice());
    net.start(QIODevice::ReadOnly);
    if (!net.waitForStarted(StartMilliseconds))
        return {UsershareQuery::Unavailable, {}, net.errorString()};
    if (!net.waitForFinished(RunMilliseconds)) {
        net.kill();
        // Waiting after the kill lets the process be reaped before the QProcess is destroyed.
        net.waitForFinished(RunMilliseconds);
        return {UsershareQuery::Unavailable, {}, QStringLiteral("net did not answer")};
    }
    const QByteArray output = net.readAllStandardOutput();
    if (net.exitStatus() != QProcess::NormalExit || net.exitCode() != 0) {
        // Samba answers a share that does not exist with nothing, and fails
        // only when usershares are off or unreadable.
        return {UsershareQuery::Unavailable, {}, QString::fromLocal8Bit(net.readAllStandardError()).trimmed()};
    }
    return parseUsershareInfo(name, output);
}

UsershareQuery lookUpUsershare(const QString &name)
{
    if (const UsershareLookup &lookup = replacedLookup())
        return lookup(name);
    return queryUsershare(name);
}

void setUsershareLookup(UsershareLookup lookup)
{
    replacedLookup() = std::move(lookup);
}

} // namespace exampad::grading
