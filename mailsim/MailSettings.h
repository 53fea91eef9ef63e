#pragma once

#include <QString>

#include <array>

// The installation's settings of the mail client, read from "mailsim.ini"
// beside the program: one "key=value" a line, UTF-8. The program never
// writes the file; a missing file, key or line gives the default.
namespace mailsim {

inline constexpr const char *SettingsFileName = "mailsim.ini";
inline constexpr int SampleCount = 6;

struct MailSettings
{
    // The send/receive password; the dialog's title tells it to the student.
    QString NetworkPassword = QStringLiteral("846");
    // The student's own address: the reading window's To line and the
    // quoted block of a reply or forward.
    QString StudentAddress = QStringLiteral("kaosheng@xiao.example");
    // The student's account as the main window's reading pane shows it.
    QString AccountName = QString::fromUtf8("考生");
    QString AccountAddress = QStringLiteral("kaosheng@xiao.example");
    // Senders of the six sample mails, SampleSender0 to SampleSender5.
    // Short enough for a list row beside its weekday.
    std::array<QString, SampleCount> SampleSenders{
        QStringLiteral("liming@xiao.example"),  QStringLiteral("tianwen@kepu.example"),
        QStringLiteral("tuanwei@xiao.example"), QStringLiteral("huanbao@xiao.example"),
        QStringLiteral("pengyou@you.example"),  QStringLiteral("tiyu@jiaoyu.example"),
    };
};

// Keys and values are trimmed of blanks; an empty value keeps the default;
// lines starting with "#" or ";",
// section headers, unknown keys and lines without "=" are ignored; a later
// line wins over an earlier one with the same key.
MailSettings parseMailSettings(const QString &text);
MailSettings readMailSettings(const QString &path);

} // namespace mailsim
