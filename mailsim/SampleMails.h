#pragma once

#include "mailsim/MailSettings.h"
#include "mailsim/Moddata.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <span>

// The six sample mails the inbox starts with, five of them in one of ten
// fixed orders, and the start-up that puts them into the store.
namespace mailsim {

struct SampleMail
{
    // The sender comes from the settings (SampleSender0 to 5).
    const char *subject;
    const char *body;
    const char *attachName;
    // One line; the file holds it and CR LF in code page 936.
    const char *attachText;
};

std::span<const SampleMail> sampleMails();

// The k-th digit (1 to 5) of an order is the sample in mail slot k.
inline constexpr std::array<const char *, 10> MailOrders{"01234", "03421", "23501", "24013", "34521",
                                                         "35012", "13420", "14502", "43205", "54213"};

// The order drawn from r in [0, 1): the whole part of r x 1000, modulo 10.
int orderIndex(double r);

// The program folder as a slot's AttachDir: one "/" at its end.
QString attachmentFolder(const QString &programFolder);

// Fills slots 1 to 5 with the samples of order `order` (0 to 9; any other
// number is taken modulo 10), their received times counted back from
// `now`, and writes each one's attachment file into the program folder,
// replacing a file of that name; AttachSize is the file's length, or empty
// when no file could be written. Slots 0, 6 and 7 get AttachKind "0". The
// receive state starts at nothing received and CurMail at slot 1.
void loadSampleMails(Moddata &store, const MailSettings &settings, int order, const QDateTime &now,
                     const QString &programFolder);

} // namespace mailsim
