#pragma once

#include "mailsim/Moddata.h"

#include <QString>

#include <optional>

// A mail's attachment: opening it with the desktop, as a double click on
// the attachment line does, and the file the compose window attaches.
namespace mailsim {

// The attachment's file: its folder and a plain file name, the exact name
// when present, else one differing only in letter case. Nothing when the
// slot has no attachment, the folder is not absolute, the name could lead
// elsewhere (a path, "." or "..") or the file found is a link.
std::optional<QString> attachmentFile(const MailSlot &mail);

// Opens the attachment of the slot CurMail names. Only an existing regular
// file that is not runnable is handed to the desktop; anything else does
// nothing, without a message. True when it was handed over.
bool openAttachment(const Moddata &store);

// The kind of a file by the last four characters of its name, lower-cased:
// ".txt" 1, ".doc" 2, ".jpg" 3, ".bmp" 4, ".rar" and ".zip" 5, else 0.
QString attachmentKind(const QString &path);

// A file the student picked to attach: its folder (ending with "/"), its
// name, kind and size; no size when it is not a readable regular file.
struct PickedFile
{
    QString dir;
    QString name;
    QString kind;
    std::optional<QString> size;
};
PickedFile pickedFile(const QString &path);

// Slot 7 takes the picked file; a size that cannot be read keeps the old.
void attach(MailSlot &composed, const PickedFile &file);
// The attachment line emptied: name, kind and folder "0".
void detach(MailSlot &composed);

} // namespace mailsim
