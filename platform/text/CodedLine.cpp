#include "platform/text/CodedLine.h"

#include "platform/text/TextFile.h"
#include "platform/vb/VbText.h"

namespace platform::text::coded {

QString decodeLine(QStringView line)
{
    QByteArray bytes;
    for (qsizetype at = 0; at < line.size(); at += GroupWidth) {
        const double value = platform::vb::val(line.mid(at, GroupWidth));
        // A group like "1e+300" is a number far past every code; turning it
        // into an integer would be undefined.
        if (!(value > 0 && value < double(DoubleByteOffset + 0x10000)))
            continue;
        const qint64 code = qint64(value) - (value < Threshold ? SingleByteOffset : DoubleByteOffset);
        if (code <= 0 || code > 0xFFFF)
            continue;
        if (code > 0xFF) {
            // Only a lead and a trail byte of the code page make a
            // double-byte code; any other pair would read as two stray
            // characters, a NUL among them.
            const int lead = int(code >> 8);
            const int trail = int(code & 0xFF);
            if (lead < 0x81 || lead > 0xFE || trail < 0x40 || trail > 0xFE || trail == 0x7F)
                continue;
            bytes += char(lead);
        }
        bytes += char(code & 0xFF);
    }
    return decode(bytes);
}

std::optional<QString> encodeLine(const QString &text)
{
    const QByteArray bytes = encode(text);
    QString line;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto lead = quint8(bytes[i]);
        qint64 value = 0;
        if (lead < 0x80) {
            value = SingleByteOffset + lead;
        } else {
            // Four-byte GB18030 sequences have an ASCII digit second: the
            // character is not in code page 936.
            if (i + 1 >= bytes.size() || quint8(bytes[i + 1]) < 0x40)
                return std::nullopt;
            value = DoubleByteOffset + lead * 256 + quint8(bytes[++i]);
        }
        line += QString::number(value).rightJustified(GroupWidth, QLatin1Char('0'));
    }
    return line;
}

ReadResult readCoded(const QString &path, const ReadRules &rules)
{
    ReadResult read = readLines(path, rules);
    for (QString &line : read.lines)
        line = decodeLine(line);
    return read;
}

QStringList readCodedLines(const QString &path, const ReadRules &rules)
{
    return readCoded(path, rules).lines;
}

} // namespace platform::text::coded
