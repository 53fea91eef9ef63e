/*
 * Bounds-checked slot access for the mail store, plus text helpers the windows share for
 * attachment fields and mail bodies.
 */
#include "mailsim/Moddata.h"

#include "platform/vb/VbText.h"

namespace mailsim {

MailSlot *Moddata::slot(int index)
{
    // CurMail holding NoMail (-1) ends here and yields nullptr.
    if (index < 0 || index >= SlotCount)
        return nullptr;
    return &mails[std::size_t(index)];
}

const MailSlot *Moddata::slot(int index) const
{
    if (index < 0 || index >= SlotCount)
        return nullptr;
    return &mails[std::size_t(index)];
}

bool isNone(const QString &field)
{
    return platform::vb::trim(field) == QLatin1StringView(NoAttachment);
}

QString attachmentLine(const MailSlot &mail)
{
    return mail.AttachName + QLatin1StringView(" (") + mail.AttachSize + QLatin1StringView(" B)");
}

QString bodyText(const QString &body)
{
    QString text = body;
    // CR LF is replaced first so that "a\r\nb" becomes "a\nb". Replacing lone CR first would turn
    // it into "a\n\nb".
    text.replace(QLatin1StringView("\r\n"), QLatin1StringView("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace mailsim
