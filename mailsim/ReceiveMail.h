#pragma once

#include "mailsim/Moddata.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

// Send/receive: the one prepared incoming mail, "from.eml" in the program
// folder, and its delivery into the inbox once the network password was
// right.
namespace mailsim {

inline constexpr const char *IncomingMailName = "from.eml";
// Line 1 of an incoming mail that says there is nothing to receive.
inline constexpr const char *NothingToReceive = "0";

// Its five lines, in code page 936: subject, a time (not used: the mail
// gets the time of the receive), the body, the sender and the attachment
// line, which is trimmed: "0", or a kind character, the file's name and an
// optional "(" with a size that is not read.
struct IncomingMail
{
    QString subject;
    QString time;
    QString body;
    QString from;
    QString attachment;
};

// Nothing when the file is missing or unreadable, has fewer than five
// lines, or its subject is "0".
std::optional<IncomingMail> parseIncomingMail(const QStringList &lines);
std::optional<IncomingMail> readIncomingMail(const QString &programFolder);

// The attachment of an attachment line: the kind (a character "0" to "5";
// any other counts as "0", as the kind names a picture) and the name, cut
// before its first "(" when that follows at least one character of the
// name. Nothing for "0" or an empty line.
struct IncomingAttachment
{
    QString kind;
    QString name;
};
std::optional<IncomingAttachment> parseAttachmentLine(const QString &line);

// Puts the mail into slot 0 and its copy into slot 6 with the receive time
// `now`; an attachment lies in the program folder, and its size is the
// file's length when it is a plain name of a file there. The mail counts
// as received and not yet read.
void deliverIncomingMail(Moddata &store, const IncomingMail &mail, const QString &programFolder, const QDateTime &now);

} // namespace mailsim
