/*
 * Reads the settings file into a MailSettings. Each line holding a key and a value is matched
 * against a fixed table of names, and each name is bound to an accessor that returns its field by
 * reference. A match therefore writes straight into the result, which starts out with every
 * default.
 */
#include "mailsim/MailSettings.h"

#include "platform/text/FileAccess.h"

#include <QFile>
#include <QStringList>

#include <functional>

namespace mailsim {

namespace {
struct Key
{
    const char *name;
    std::function<QString &(MailSettings &)> field;
};

// Four account keys, then one SampleSender key per sender, numbered as the array is.
const std::array<Key, 4 + SampleCount> &keys()
{
    static const std::array<Key, 4 + SampleCount> table{{
        {"NetworkPassword", [](MailSettings &s) -> QString & { return s.NetworkPassword; }},
        {"StudentAddress", [](MailSettings &s) -> QString & { return s.StudentAddress; }},
        {"AccountName", [](MailSettings &s) -> QString & { return s.AccountName; }},
        {"AccountAddress", [](MailSettings &s) -> QString & { return s.AccountAddress; }},
        {"SampleSender0", [](MailSettings &s) -> QString & { return s.SampleSenders[0]; }},
        {"SampleSender1", [](MailSettings &s) -> QString & { return s.SampleSenders[1]; }},
        {"SampleSender2", [](MailSettings &s) -> QString & { return s.SampleSenders[2]; }},
        {"SampleSender3", [](MailSettings &s) -> QString & { return s.SampleSenders[3]; }},
        {"SampleSender4", [](MailSettings &s) -> QString & { return s.SampleSenders[4]; }},
        {"SampleSender5", [](MailSettings &s) -> QString & { return s.SampleSenders[5]; }},
    }};
    return table;
}
} // namespace

MailSettings parseMailSettings(const QString &text)
{
    MailSettings settings;
    // Windows line ends become plain newlines before splitting, so each line is split once and no
    // carriage return is left on a value.
    const QStringList lines =
        QString(text).replace(QLatin1StringView("\r\n"), QLatin1StringView("\n")).split(QLatin1Char('\n'));
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char(';')) ||
            line.startsWith(QLatin1Char('[')))
            continue;
        // Only the first equals sign splits the line, so a value may itself hold one.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        const QString name = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        if (value.isEmpty())
            continue;
        // Names match exactly, case included; each match overwrites the field, so a later line
        // wins.
        for (const Key &key : keys())
            if (name == QLatin1StringView(key.name))
                key.field(settings) = value;
    }
    return settings;
}

MailSettings readMailSettings(const QString &path)
{
    const platform::text::BytesRead read = platform::text::readBytes(path);
    // A missing or unreadable file gives all defaults, just as an empty one would.
    if (!read.ok)
        return {};
    return parseMailSettings(QString::fromUtf8(read.bytes));
}

} // namespace mailsim
