/*
 * Checks the To and CC lines of a Send, builds the texts of the boxes that refuse a Send, writes
 * the body file and then the six-line record into the program folder, and files the mail into the
 * sent slot. These steps pass nothing to each other except through their arguments, so the caller
 * decides their order.
 */
#include "mailsim/SendMail.h"

#include "mailsim/MailTime.h"
#include "platform/text/TextFile.h"
#include "platform/vb/VbText.h"

#include <QDir>

namespace mailsim {

namespace {
using platform::vb::trim;

bool beginsOrEndsWith(const QString &line, QChar c)
{
    return line.startsWith(c) || line.endsWith(c);
}
} // namespace

bool failsAddressTest(const QString &line)
{
    for (const QChar c : {QLatin1Char('@'), QLatin1Char('.')}) {
        if (!line.contains(c) || beginsOrEndsWith(line, c))
            return true;
    }
    return false;
}

RecipientCheck checkRecipients(const OutgoingMail &mail)
{
    const QString to = trim(mail.to);
    const QString cc = trim(mail.cc);
    // There is no recipient only when both lines are blank. Otherwise To is judged before CC, so a
    // bad To is reported even when CC is bad too.
    if (to.isEmpty() && cc.isEmpty())
        return RecipientCheck::NoRecipient;
    if (!to.isEmpty() && failsAddressTest(to))
        return RecipientCheck::BadTo;
    if (!cc.isEmpty() && failsAddressTest(cc))
        return RecipientCheck::BadCc;
    return RecipientCheck::Ok;
}

QString noRecipientText()
{
    return QString::fromUtf8("在“收件人”、“抄送”或“密件抄送”框中，必须至少有一个名称或者通讯组列表。");
}

QString badAddressText(const QString &trimmedLine)
{
    // The unrecognised address is followed by five CR LF pairs.
    return QString::fromUtf8("邮件程序不可识别") + trimmedLine + QLatin1StringView("\r\n").toString().repeated(5);
}

QString writeFailedText(const QString &fileName, platform::errors::ErrorKind kind)
{
    return QString::fromUtf8("邮件没有发送：无法写入“") + fileName + QString::fromUtf8("”（") +
           platform::errors::reasonText(kind) + QString::fromUtf8("）。请检查程序文件夹能否写入，然后再发送一次。");
}

QString recordSubject(const QString &subject)
{
    QString s = trim(subject);
    // Only the first prefix found is removed, and a second one after it stays. Each prefix is
    // three characters long, hence mid(3).
    for (const char *prefix : {"转发:", "答复:"}) {
        if (s.startsWith(QString::fromUtf8(prefix))) {
            s = s.mid(3);
            break;
        }
    }
    return trim(s);
}

QStringList sentMailRecord(const OutgoingMail &mail, const QDateTime &now)
{
    return {trim(mail.to), recordSubject(mail.subject), formatPlainTime(now), QString::fromUtf8("内容另附"),
            trim(mail.cc), trim(mail.attachmentLine)};
}

SendWrite writeSentMail(const QString &programFolder, const OutgoingMail &mail, const QDateTime &now)
{
    const QDir folder(programFolder);
    const struct
    {
        const char *name;
        QStringList lines;
    } files[] = {
        {SentMailBodyName, {mail.body}},
        {SentMailRecordName, sentMailRecord(mail, now)},
    };
    for (const auto &file : files) {
        const QString name = QLatin1StringView(file.name).toString();
        const platform::text::WriteResult written = platform::text::writeLines(folder.filePath(name), file.lines);
        // The loop stops at the first failure, so when the body file cannot be written the record
        // is not written at all. The result names the file that failed.
        if (!written.ok)
            return {false, name, written.error, written.kind};
    }
    return {true, {}, {}};
}

void fileSentMail(Moddata &store, const OutgoingMail &mail, const QDateTime &now)
{
    store.CurMail = SentSlot;
    MailSlot &sent = *store.slot(SentSlot);
    sent.MailBody = mail.body;
    sent.MailSubject = mail.subject;
    sent.MailTime = formatMailTime(now);
    sent.MailFrom = QLatin1Char('\'') + mail.to + QLatin1Char('\'');
    store.SentCC = mail.cc;
    // A non-empty attachment line leaves the sent slot's AttachName and AttachKind as they already
    // were.
    if (trim(mail.attachmentLine).isEmpty()) {
        sent.AttachName = QLatin1StringView(NoAttachment);
        sent.AttachKind = QLatin1StringView(NoAttachment);
    }
}

} // namespace mailsim
