#pragma once

#include "mailsim/Moddata.h"
#include "platform/errors/ErrorKind.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// Send: the address checks, the sent mail in slot 7, and the sent-mail
// record the e-mail grader reads from the program folder.
namespace mailsim {

inline constexpr const char *SentMailRecordName = "local.eml";
inline constexpr const char *SentMailBodyName = "fjnr.rar";

// The compose window's boxes as the student left them; the body's line
// ends are CR LF.
struct OutgoingMail
{
    QString to;
    QString cc;
    QString subject;
    QString body;
    QString attachmentLine;
};

// A trimmed address line fails when it has no "@" or no ".", or begins or
// ends with either. The line is one text: several addresses are not split.
bool failsAddressTest(const QString &line);

enum class RecipientCheck { Ok, NoRecipient, BadTo, BadCc };
// To and CC trimmed: at least one of them, and each one given must pass.
RecipientCheck checkRecipients(const OutgoingMail &mail);

// The boxes that say why a mail was not sent.
inline constexpr const char *NoRecipientTitle = "邮件";
inline constexpr const char *BadAddressTitle = "检查姓名";
QString noRecipientText();
QString badAddressText(const QString &trimmedLine);
// The reason is the error kind's Chinese phrase; the English detail goes to
// the log, not into the box.
QString writeFailedText(const QString &fileName, platform::errors::ErrorKind kind);

// The subject the record carries: trimmed, one leading "转发:" or "答复:"
// taken off, trimmed again.
QString recordSubject(const QString &subject);
// The six lines of "local.eml": To, subject, time, "内容另附", CC and the
// attachment line, trimmed.
QStringList sentMailRecord(const OutgoingMail &mail, const QDateTime &now);

struct SendWrite
{
    bool ok = false;
    QString fileName; // the file that could not be written
    QString error;
    platform::errors::ErrorKind kind = platform::errors::ErrorKind::None;
};
// Writes "fjnr.rar" (the body and CR LF), then "local.eml", each replaced
// whole or not at all, in code page 936. The record is written only after
// its body, so a record never stands beside an older body of this Send.
SendWrite writeSentMail(const QString &programFolder, const OutgoingMail &mail, const QDateTime &now);

// Slot 7 becomes the sent mail: CurMail 7, the body, subject and CC as
// typed, the time with its weekday, the recipient line between
// apostrophes; an empty attachment line leaves slot 7 without attachment.
void fileSentMail(Moddata &store, const OutgoingMail &mail, const QDateTime &now);

} // namespace mailsim
