/*
 * Finds a student's files below a question folder the way Windows would resolve their names,
 * decodes their text under every encoding that could have written it, and answers read-only and
 * hidden questions in their Linux form. findInFolder walks a data path one name at a time. It
 * takes the exact name when it exists, otherwise the single entry whose windowsNameKey matches,
 * and then checks that the result stays inside the base folder. textReadings yields the candidate
 * decodings in order, and matchText tries them until one matches. matchTextFile, decodeStudentText
 * and readStudentLines all read bytes through readStudentBytes first. isHidden reuses
 * readStudentLines on the folder's ".hidden" list.
 */
#include "exampad/grading/StudentFiles.h"

#include "platform/paths/DataPath.h"
#include "platform/text/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace exampad::grading {

namespace {
QString joinName(const QString &folder, const QString &name)
{
    // Plain concatenation with no normalising; the names it joins come from a split on '/' or from
    // a directory listing.
    return folder + QLatin1Char('/') + name;
}

// The one entry of `folder` that Windows would take for `name`.
QString windowsMatch(const QString &folder, const QString &name)
{
    const QString key = windowsNameKey(name);
    // Hidden and system entries are listed too, so a dot-named file can still be matched by its
    // letter case.
    const QStringList entries =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    QString found;
    for (const QString &entry : entries) {
        if (windowsNameKey(entry) != key)
            continue;
        if (!found.isEmpty())
            return {}; // two candidates: Windows could never have had both
        found = entry;
    }
    return found;
}

// QFileInfo::exists follows links, so a dangling link reports false; isSymLink keeps such a name
// exact instead of searching for a case-insensitive substitute.
bool existsOrLinks(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}
} // namespace

QString windowsNameKey(const QString &name)
{
    // Example: "Notes. ." loses its trailing dots and blanks to become "Notes", then case-folds to
    // "notes".
    qsizetype end = name.size();
    while (end > 0 && (name.at(end - 1) == QLatin1Char(' ') || name.at(end - 1) == QLatin1Char('.')))
        --end;
    return name.left(end).toCaseFolded();
}

bool StudentPath::isFile() const
{
    // A path that was not contained is never touched on disk, whatever it holds; QFileInfo follows
    // links here.
    return contained && QFileInfo(path).isFile();
}

bool StudentPath::isFolder() const
{
    return contained && QFileInfo(path).isDir();
}

StudentPath findInFolder(const QString &folder, QStringView dataPath)
{
    if (folder.isEmpty())
        return {};
    const QString base = QDir(folder).absolutePath();
    // A data path that containedJoin rejects is never looked up at all.
    if (!platform::paths::containedJoin(base, dataPath))
        return {};
    QString current = base;
    // Once one name has no match, its folder does not exist, so every later name is joined exactly
    // without listing anything.
    bool found = true;
    const QStringList names = platform::paths::fromData(dataPath).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &name : names) {
        if (name == QLatin1String("."))
            continue;
        const QString exact = joinName(current, name);
        // Example: for "Docs\a.txt" where only "DOCS" exists, "Docs" resolves to DOCS and "a.txt"
        // is then tried in it; had nothing matched, the result would be base/Docs/a.txt with found
        // false.
        if (!found || existsOrLinks(exact)) {
            current = exact;
            continue;
        }
        const QString match = windowsMatch(current, name);
        found = !match.isEmpty();
        current = found ? joinName(current, match) : exact;
    }
    // A name found by its letter case may still be a link that leads out.
    if (!platform::paths::isInside(base, current))
        return {};
    // The path is contained but need not exist; callers ask isFile, isFolder or exists.
    return {true, current};
}

namespace {
// The label for both the suite's decoding and the GB18030 decoder's reading.
const QString Gbk = QStringLiteral("GBK");
// The note matchTextFile gives when the bytes could not be read.
const QString Unreadable = QStringLiteral("（文件无法读取）");

constexpr auto Stateless = QStringDecoder::Flag::Stateless;

struct Decoded
{
    TextReading reading;
    bool valid = false;
};

// Stateless decoders: bytes cut off at the end count as an error, not as
// nothing.
Decoded decodeWith(QStringDecoder decoder, const QString &encoding, const QByteArray &bytes)
{
    // The decoder is taken by value, so each reading starts from fresh state.
    TextReading reading{encoding, decoder.decode(bytes)};
    return {reading, !decoder.hasError()};
}

struct ByteOrderMark
{
    const char *bytes;
    QStringDecoder::Encoding encoding;
    const char16_t *name;
};

constexpr ByteOrderMark ByteOrderMarks[] = {
    {"\xEF\xBB\xBF", QStringDecoder::Utf8, u"UTF-8"},
    {"\xFF\xFE", QStringDecoder::Utf16LE, u"UTF-16LE"},
    {"\xFE\xFF", QStringDecoder::Utf16BE, u"UTF-16BE"},
};

QString readingNote(const QStringList &encodings)
{
    return QStringLiteral("（按") + encodings.join(QStringLiteral("、")) + QStringLiteral("读取）");
}
} // namespace

QList<TextReading> textReadings(const QByteArray &bytes, TextOrigin origin)
{
    if (origin == TextOrigin::Suite)
        return {{Gbk, platform::text::decode(bytes)}};
    for (const ByteOrderMark &mark : ByteOrderMarks) {
        if (bytes.startsWith(mark.bytes)) {
            // The mark is dropped before decoding, so the text does not begin with it.
            const QByteArray rest = bytes.mid(qstrlen(mark.bytes));
            // A marked file yields only this reading, whether or not the decode reported an error.
            return {decodeWith(QStringDecoder(mark.encoding, Stateless), QString::fromUtf16(mark.name), rest).reading};
        }
    }
    const Decoded utf8 = decodeWith(QStringDecoder(QStringDecoder::Utf8, Stateless), QStringLiteral("UTF-8"), bytes);
    const Decoded gbk = decodeWith(QStringDecoder("GB18030", Stateless), Gbk, bytes);
    // Pure ASCII decodes the same both ways, so it gives one reading.
    if (utf8.valid && gbk.valid && utf8.reading.text != gbk.reading.text)
        return {utf8.reading, gbk.reading};
    // When UTF-8 fails, the GB18030 reading is returned even if it failed as well; every branch
    // therefore returns at least one reading.
    return {utf8.valid ? utf8.reading : gbk.reading};
}

platform::text::BytesRead readStudentBytes(const QString &path)
{
    // The size is compared before a byte is read, and the read goes in
    // chunks: a huge file costs nothing, a FIFO or device is never opened
    // for a blocking or endless read.
    return platform::text::readBytes(path, {{}, StudentTextLimit});
}

TextMatch matchText(const QByteArray &bytes, TextOrigin origin, const std::function<bool(const QString &)> &matches)
{
    const QList<TextReading> readings = textReadings(bytes, origin);
    QStringList compared;
    for (const TextReading &reading : readings) {
        if (matches(reading.text))
            return {true, readings.size() > 1 ? readingNote({reading.encoding}) : QString()};
        compared.append(reading.encoding);
    }
    // A miss lists every encoding compared, even when there was only one.
    return {false, readingNote(compared)};
}

TextMatch matchTextFile(const QString &path, TextOrigin origin, const std::function<bool(const QString &)> &matches)
{
    const platform::text::BytesRead read = readStudentBytes(path);
    // Bytes that are unreadable or past the limit are never decoded.
    if (!read.ok)
        return {false, Unreadable};
    return matchText(read.bytes, origin, matches);
}

QString decodeStudentText(const QByteArray &bytes)
{
    // constFirst always has an element, because textReadings returns at least one reading in every
    // branch.
    return textReadings(bytes, TextOrigin::Student).constFirst().text;
}

QStringList readStudentLines(const QString &path)
{
    const platform::text::BytesRead read = readStudentBytes(path);
    if (!read.ok)
        return {};
    return platform::text::splitLines(decodeStudentText(read.bytes));
}

bool isReadOnly(const QString &path)
{
    const QFileInfo info(path);
    // A missing path is not read-only; group and other write bits are not consulted.
    return info.exists() && !info.permissions().testFlag(QFileDevice::WriteOwner);
}

bool isHidden(const QString &path)
{
    const QFileInfo info(path);
    if (info.fileName().startsWith(QLatin1Char('.')))
        return true;
    // The folder's ".hidden" file is read as student text. A missing or unreadable list gives no
    // lines, so nothing is hidden by it; a name must match a whole line exactly, letter case
    // included.
    const QStringList names = readStudentLines(joinName(info.absolutePath(), QStringLiteral(".hidden")));
    return names.contains(info.fileName());
}

} // namespace exampad::grading
