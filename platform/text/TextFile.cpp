#include "platform/text/TextFile.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace platform::text {

namespace {
constexpr const char *CodecName = "GB18030";
const QByteArray LineEnd("\r\n");

QByteArray encodeLines(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes += encode(line);
        bytes += LineEnd;
    }
    return bytes;
}
} // namespace

QString decode(const QByteArray &bytes)
{
    // The decoder keeps a character cut off by the end of the bytes as its
    // state and never gives it. One line feed more ends such a character (it
    // reads as a replacement character, as inside the text) and is dropped
    // again, so nothing at the end of a file vanishes unseen.
    QStringDecoder decoder(CodecName);
    QString text = decoder.decode(bytes + '\n');
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

QByteArray encode(const QString &text)
{
    QStringEncoder encoder(CodecName);
    return encoder.encode(text);
}

qsizetype byteLength(const QString &text)
{
    qsizetype total = 0;
    for (char32_t c : text.toUcs4())
        total += isDoubleByte(c) ? 2 : 1;
    return total;
}

bool isDoubleByte(char32_t character)
{
    if (character < 0x80)
        return false;
    const QString one = QString::fromUcs4(&character, 1);
    // GB18030 writes what code page 936 lacks as four bytes; only the
    // two-byte form exists in the old code page.
    return encode(one).size() == 2;
}

QStringList splitLines(const QString &text)
{
    QStringList lines;
    QString current;
    bool pending = false; // text seen since the last line end
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines.append(current);
            current.clear();
            pending = false;
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else {
            current.append(c);
            pending = true;
        }
    }
    if (pending)
        lines.append(current);
    return lines;
}

ReadResult readLines(const QString &path, const ReadRules &rules)
{
    const BytesRead read = readBytes(path, rules);
    if (!read.ok)
        return {false, {}, read.error, read.kind};
    return {true, splitLines(decode(read.bytes)), {}};
}

std::optional<QString> firstLine(const QString &path, const ReadRules &rules)
{
    const ReadResult read = readLines(path, rules);
    if (!read.ok || read.lines.isEmpty())
        return std::nullopt;
    return read.lines.first();
}

WriteResult writeLines(const QString &path, const QStringList &lines, Durability durability)
{
    const FileWritten written = writeBytes(path, encodeLines(lines), durability);
    return {written.ok, written.error, written.kind};
}

WriteResult writeScratchLines(const QString &path, const QStringList &lines, ScratchWrite how)
{
    const FileWritten written = writeScratchFile(path, encodeLines(lines), how);
    return {written.ok, written.error, written.kind};
}

WriteResult appendLine(const QString &path, const QString &line, std::chrono::milliseconds lockWait)
{
    const OpenedFile opened = openForAppending(path, lockWait);
    if (!opened.file)
        return {false, opened.error, opened.kind};
    const int fd = int(opened.file->handle());
    const auto systemFailure = [&path] {
        const int error = errno;
        return WriteResult{
            false, QStringLiteral("cannot append to %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(error))),
            platform::errors::kindOfErrno(error)};
    };
    QByteArray bytes;
    // A last line left without its line end would run into the new one. A
    // lone LF or CR already ends it for every reader, so it gets nothing.
    if (opened.size > 0) {
        char tail = 0;
        ssize_t got = 0;
        do
            got = ::pread(fd, &tail, 1, opened.size - 1);
        while (got < 0 && errno == EINTR);
        if (got < 0)
            return systemFailure();
        if (got == 1 && tail != '\n' && tail != '\r')
            bytes = LineEnd;
    }
    bytes += encodeLines({line});
    // Straight to the descriptor, so a full disk is told by its own error.
    const char *data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            // Part of a line would read as a line of its own: the file is
            // cut back to what it held, and the failure is the write's.
            const WriteResult failed = systemFailure();
            int cut = 0;
            do
                cut = ::ftruncate(fd, opened.size);
            while (cut != 0 && errno == EINTR);
            return failed;
        }
        data += written;
        left -= written;
    }
    return {true, {}};
}

} // namespace platform::text
