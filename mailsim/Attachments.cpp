#include "mailsim/Attachments.h"

#include "platform/shell/Shell.h"

#include <QDir>
#include <QFileInfo>

namespace mailsim {

namespace {
bool isPlainFileName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1StringView(".") && name != QLatin1StringView("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}
} // namespace

std::optional<QString> attachmentFile(const MailSlot &mail)
{
    if (isNone(mail.AttachName) || !isPlainFileName(mail.AttachName) || !QDir::isAbsolutePath(mail.AttachDir))
        return std::nullopt;
    return QDir(mail.AttachDir).filePath(mail.AttachName);
}

bool openAttachment(const Moddata &store)
{
    const MailSlot *mail = store.current();
    if (!mail)
        return false;
    const std::optional<QString> file = attachmentFile(*mail);
    // The shell also opens folders; an attachment is always a file.
    if (!file || !QFileInfo(*file).isFile())
        return false;
    return platform::shell::openLocal(*file);
}

} // namespace mailsim
