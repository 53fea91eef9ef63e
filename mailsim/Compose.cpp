/*
 * Builds what the compose window starts with (caption, recipient, subject, quoted body and
 * attachment line) for a new mail, a reply or a forward, taken from the mail CurMail names in the
 * shared store. setUpComposeAttachment copies that mail's attachment fields into the sent slot,
 * and composeFill derives the visible fields from the same mail.
 */
#include "mailsim/Compose.h"

#include "mailsim/MenuActions.h"
#include "platform/vb/VbText.h"

#include <QStringList>

namespace mailsim {

namespace {
QString utf8(const char *text)
{
    return QString::fromUtf8(text);
}
const QString CaptionSuffix = QString::fromUtf8(" - 邮件");
} // namespace

QString quotedBlock(const MailSlot &mail, const QString &studentAddress)
{
    const QStringList lines{
        QString(),
        QString(),
        utf8("-----邮件原件-----"),
        utf8("发件人:") + mail.MailFrom + QLatin1StringView(" [mailto:") + mail.MailFrom + QLatin1Char(']'),
        utf8("发送时间:") + mail.MailTime,
        utf8("收件人: ") + studentAddress,
        utf8("主题: ") + mail.MailSubject,
        QString(),
        mail.MailBody,
    };
    // The two leading empty entries make the text start with two CR LF pairs before the heading.
    return lines.join(QLatin1StringView("\r\n"));
}

std::optional<QString> setUpComposeAttachment(Moddata &store)
{
    MailSlot &composed = *store.slot(SentSlot);
    const MailSlot *source = store.CurMail == SentSlot ? nullptr : store.current();
    // When CurMail names the sent slot itself or nothing, only the name and kind are reset; the
    // folder and size keep their earlier values.
    if (!source) {
        composed.AttachName = QLatin1StringView(NoAttachment);
        composed.AttachKind = QLatin1StringView(NoAttachment);
        return std::nullopt;
    }
    composed.AttachName = source->AttachName;
    composed.AttachDir = source->AttachDir;
    composed.AttachKind = source->AttachKind;
    composed.AttachSize = source->AttachSize;
    return source->AttachKind;
}

ComposeFill composeFill(Moddata &store, int newClass, ComposeOrigin origin, const QString &studentAddress)
{
    ComposeFill fill;
    if (newClass == NewMessage) {
        if (origin == ComposeOrigin::MainWindow)
            store.CurMail = NoMail;
        fill.caption = utf8(NewMailCaption);
        return fill;
    }
    const MailSlot *source = store.current();
    if (!source || (newClass != ForwardMessage && newClass != ReplyMessage))
        return fill;
    fill.subject = utf8(newClass == ReplyMessage ? ReplyPrefix : ForwardPrefix) + source->MailSubject;
    if (!isNone(source->AttachKind)) {
        fill.attachmentRow = true;
        fill.attachmentLine = origin == ComposeOrigin::MainWindow ? attachmentLine(*source) : source->AttachName;
    }
    fill.body = quotedBlock(*source, studentAddress);
    if (newClass == ReplyMessage)
        fill.to = source->MailFrom;
    // A reply to "Hi" gets subject "答复:Hi" and caption "答复:Hi - 邮件"; a forward leaves the
    // recipient empty.
    fill.caption = fill.subject + CaptionSuffix;
    return fill;
}

} // namespace mailsim
