#pragma once

#include "mailsim/Moddata.h"

#include <QString>

#include <optional>

// What the compose window holds when it opens: a new mail, or a reply or
// forward of the mail CurMail names, from the main or the reading window.
namespace mailsim {

// Which window asked: the reading window keeps CurMail for a new mail and
// shows a carried-over attachment by its name alone.
enum class ComposeOrigin { MainWindow, ReadingWindow };

inline constexpr const char *NewMailCaption = "未命名的邮件";
inline constexpr const char *ForwardPrefix = "转发:";
inline constexpr const char *ReplyPrefix = "答复:";
// The caption once the student has edited the subject: subject & this.
inline constexpr const char *EditedCaptionSuffix = " - 邮件(纯文本)";

struct ComposeFill
{
    QString to;
    QString subject;
    QString body;
    QString attachmentLine;
    // The attachment row shows (the lower panel lower down) or lies hidden
    // under the upper panel.
    bool attachmentRow = false;
    QString caption;
};

// The quoted block under a reply or forward, lines joined by CR LF: two
// empty lines, the heading, sender, time as stored, the student as
// recipient, the subject, an empty line and the body as stored.
QString quotedBlock(const MailSlot &mail, const QString &studentAddress);

// The compose window's load: slot 7's attachment fields become a copy of
// those of the mail CurMail names when that is one of slots 0 to 6; else
// slot 7 has no attachment. Returns the copied kind, for the icon.
std::optional<QString> setUpComposeAttachment(Moddata &store);

// The fields for newClass 0 (new), 1 (forward) or 2 (reply). A new mail
// from the main window sets CurMail to none. A forward or reply of no mail
// leaves every field empty.
ComposeFill composeFill(Moddata &store, int newClass, ComposeOrigin origin, const QString &studentAddress);

} // namespace mailsim
