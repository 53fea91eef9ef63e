/*
 * Reads the prepared incoming mail file from the program folder, parses its five lines and its
 * attachment line, and writes the mail into the store's received slot and its unread copy.
 * readIncomingMail and parseIncomingMail give nothing when there is no mail to take. Otherwise
 * deliverIncomingMail fills slot 0, measures an attachment only through attachmentFile, stamps the
 * receive time and copies the slot into slot 6.
 */
#include "mailsim/ReceiveMail.h"

#include "mailsim/Attachments.h"
#include "mailsim/MailTime.h"
#include "mailsim/SampleMails.h"
#include "platform/text/TextFile.h"
#include "platform/vb/VbText.h"

#include <QDir>
#include <QFileInfo>

namespace mailsim {

namespace {
constexpr int IncomingLines = 5;

QString validKind(QChar c)
{
    // Any first character outside '0' to '5' becomes the none kind "0".
    return c >= QLatin1Char('0') && c <= QLatin1Char('5') ? QString(c) : QLatin1StringView(NoAttachment).toString();
}
} // namespace

std::optional<IncomingMail> parseIncomingMail(const QStringList &lines)
{
    // Lines after the fifth are ignored. Only the attachment line is trimmed; the other fields are
    // kept exactly as read.
    if (lines.size() < IncomingLines || lines.at(0) == QLatin1StringView(NothingToReceive))
        return std::nullopt;
    return IncomingMail{lines.at(0), lines.at(1), lines.at(2), lines.at(3), platform::vb::trim(lines.at(4))};
}

std::optional<IncomingMail> readIncomingMail(const QString &programFolder)
{
    const platform::text::ReadResult read =
        platform::text::readLines(QDir(programFolder).filePath(QLatin1StringView(IncomingMailName)));
    // A file that is missing or cannot be read counts the same as having nothing to receive.
    if (!read.ok)
        return std::nullopt;
    return parseIncomingMail(read.lines);
}

std::optional<IncomingAttachment> parseAttachmentLine(const QString &line)
{
    const QString a = platform::vb::trim(line);
    if (a.isEmpty() || a == QLatin1StringView(NoAttachment))
        return std::nullopt;
    const qsizetype bracket = platform::vb::inStr(a, u"(");
    const QString name = bracket >= 3 ? platform::vb::mid(a, 2, bracket - 2) : platform::vb::mid(a, 2);
    // The name is trimmed, so blanks between the kind, the name and the bracket drop out.
    return IncomingAttachment{validKind(a.at(0)), platform::vb::trim(name)};
}

void deliverIncomingMail(Moddata &store, const IncomingMail &mail, const QString &programFolder, const QDateTime &now)
{
    // ReceivedSlot lies within 0 to 7, so slot() cannot return null here.
    MailSlot &received = *store.slot(ReceivedSlot);
    received.MailSubject = mail.subject;
    received.MailBody = mail.body;
    received.MailFrom = mail.from;
    if (const std::optional<IncomingAttachment> attachment = parseAttachmentLine(mail.attachment)) {
        received.AttachName = attachment->name;
        received.AttachKind = attachment->kind;
        received.AttachDir = attachmentFolder(programFolder);
        // A name that is no plain file name stays for the reader to see,
        // but nothing outside the program folder is measured or opened.
        if (const std::optional<QString> file = attachmentFile(received)) {
            const QFileInfo info(*file);
            if (info.isFile())
                received.AttachSize = QString::number(info.size());
        }
    } else {
        // Without an attachment, AttachName takes the none marker.
        received.AttachName = QLatin1StringView(NoAttachment);
    }
    // The mail gets the time it was received, not the time line from the file.
    received.MailTime = formatMailTime(now);

    MailSlot &copy = *store.slot(UnreadCopySlot);
    const QString keptText = copy.AttachText;
    copy = received;
    // Slot 6 takes every field of slot 0 except AttachText, which keeps the value slot 6 already
    // had.
    copy.AttachText = keptText;
    // From now on canAnswer accepts slots 0 and 6.
    store.NewMailState = ReceivedUnread;
}

} // namespace mailsim
