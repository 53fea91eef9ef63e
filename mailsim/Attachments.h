#pragma once

#include "mailsim/Moddata.h"

#include <QString>

#include <optional>

// Opening a mail's attachment with the desktop, as a double click on the
// attachment line does.
namespace mailsim {

// The attachment's file: its folder and a plain file name. Nothing when the
// slot has no attachment, the folder is not absolute or the name could lead
// elsewhere (a path, "." or "..").
std::optional<QString> attachmentFile(const MailSlot &mail);

// Opens the attachment of the slot CurMail names. Only an existing regular
// file that is not runnable is handed to the desktop; anything else does
// nothing, without a message. True when it was handed over.
bool openAttachment(const Moddata &store);

} // namespace mailsim
