/*
 * Maps a mail slot's attachment fields to a file on disk and opens it with the desktop, and fills
 * or clears a compose slot's attachment fields from a picked path. attachmentFile guards the
 * lookup that openAttachment relies on. pickedFile feeds attach, which copies the folder, name,
 * kind and optional size into the slot, while detach resets the name, kind and folder but leaves
 * the size.
 */
#include "mailsim/Attachments.h"

#include "platform/paths/DataPath.h"
#include "platform/shell/Shell.h"

#include <QDir>
#include <QFileInfo>

namespace mailsim {

namespace {
// Rejects anything that would step out of AttachDir once joined to it: an empty name, a dot name,
// or a separator of either kind.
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
    // A mail names its attachment as Windows would, in any letter case.
    const QString file = platform::paths::resolveCaseInsensitive(mail.AttachDir, mail.AttachName);
    // A link could lead anywhere: the attachment is the file itself or
    // nothing. The exact name decides before any other spelling.
    if (QFileInfo(QDir(mail.AttachDir).filePath(mail.AttachName)).isSymLink() || QFileInfo(file).isSymLink())
        return std::nullopt;
    return file;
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

QString attachmentKind(const QString &path)
{
    struct Kind
    {
        const char *ending;
        const char *kind;
    };
    static constexpr Kind Kinds[] = {{".txt", "1"}, {".doc", "2"}, {".jpg", "3"},
                                     {".bmp", "4"}, {".rar", "5"}, {".zip", "5"}};
    // Only the last four characters count, so "Notes.TXT" gives ".txt" and kind "1", while
    // "a.jpeg" gives "jpeg", matches nothing and yields NoAttachment.
    const QString ending = path.right(4).toLower();
    for (const Kind &k : Kinds)
        if (ending == QLatin1StringView(k.ending))
            return QLatin1StringView(k.kind).toString();
    return QLatin1StringView(NoAttachment).toString();
}

PickedFile pickedFile(const QString &path)
{
    PickedFile file;
    // With no slash, lastIndexOf gives -1, so dir is empty and name is the whole path; for
    // "C:/x/a.txt", dir is "C:/x/" and name is "a.txt". Backslashes are not split.
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    file.dir = path.left(slash + 1);
    file.name = path.mid(slash + 1);
    file.kind = attachmentKind(path);
    const QFileInfo info(path);
    if (info.isFile() && info.isReadable())
        file.size = QString::number(info.size());
    return file;
}

void attach(MailSlot &composed, const PickedFile &file)
{
    composed.AttachKind = file.kind;
    composed.AttachDir = file.dir;
    composed.AttachName = file.name;
    if (file.size)
        composed.AttachSize = *file.size;
}

void detach(MailSlot &composed)
{
    const QString none = QLatin1StringView(NoAttachment).toString();
    composed.AttachName = none;
    composed.AttachKind = none;
    composed.AttachDir = none;
}

} // namespace mailsim
