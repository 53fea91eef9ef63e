#pragma once

#include <QString>
#include <QtGlobal>

#include <array>

// The mail store every window of the mail client reads and writes: eight
// mail slots with fixed roles, the receive state, the selection and the CC
// line of the sent mail. Nothing of it is saved; every start builds it anew.
namespace mailsim {

// Slot roles.
inline constexpr int ReceivedSlot = 0;    // the prepared incoming mail
inline constexpr int FirstSampleSlot = 1; // received today
inline constexpr int LastSampleSlot = 5;  // 2 to 5 received the day before
inline constexpr int UnreadCopySlot = 6;  // the received mail in the unread-mail view
inline constexpr int SentSlot = 7;        // the mail being composed, then sent
inline constexpr int SlotCount = 8;
inline constexpr int NoMail = -1;

// AttachName "0" and AttachKind "0" mean no attachment.
inline constexpr const char *NoAttachment = "0";

struct MailSlot
{
    QString MailBody;
    QString MailSubject;
    // "yyyy-mm-dd hh:mm:ss" and the weekday digit, 1 = Sunday.
    QString MailTime;
    // The sender; for the sent mail the recipient line between apostrophes.
    QString MailFrom;
    QString AttachName;
    // The attachment's folder, ending with "/".
    QString AttachDir;
    // What a sample attachment file holds; used only to write it.
    QString AttachText;
    // "0" none, "1" text, "2" document, "3" JPEG, "4" bitmap, "5" archive.
    QString AttachKind;
    // Bytes, as decimal digits.
    QString AttachSize;
};

// NewMailState values.
inline constexpr qint16 NothingReceived = 0;
inline constexpr qint16 ReceivedUnread = 1;
inline constexpr qint16 ReceivedRead = 2;

struct Moddata
{
    // Layout factors: twips per pixel over 15. Qt lays out in logical
    // pixels, so they stay 1; the layout arithmetic takes them anyway.
    double ScaleX = 1;
    double ScaleY = 1;
    std::array<MailSlot, SlotCount> mails;
    qint16 NewMailState = NothingReceived;
    qint16 CurMail = FirstSampleSlot;
    QString SentCC;

    // Every access by number goes through here: a number outside 0 to 7
    // (no mail selected) gives nothing and the caller skips its step.
    MailSlot *slot(int index);
    const MailSlot *slot(int index) const;
    // The slot CurMail names, if any.
    MailSlot *current() { return slot(CurMail); }
    const MailSlot *current() const { return slot(CurMail); }
};

// Whether a slot's attachment field says "none" once blanks are trimmed.
bool isNone(const QString &field);
// The attachment line the windows show: name & " (" & size & " B)".
QString attachmentLine(const MailSlot &mail);
// A body as a text box shows it: its CR LF (or lone CR) line ends as
// line breaks.
QString bodyText(const QString &body);

} // namespace mailsim
