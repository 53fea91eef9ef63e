#include "platform/office/ExcelSheetKinds.h"

#include <QFile>
#include <QHash>
#include <QXmlStreamReader>

#include <archive.h>
#include <archive_entry.h>

#include <memory>

namespace platform::office {

namespace {

// Far more than any workbook part or stream we read needs; a file that
// claims more is not read.
constexpr qint64 MaxFileBytes = 256 * 1024 * 1024;
constexpr qint64 MaxPartBytes = 32 * 1024 * 1024;

quint32 u32(const QByteArray &b, qint64 at)
{
    if (at < 0 || at + 4 > b.size())
        return 0xFFFFFFFF;
    const auto *p = reinterpret_cast<const uchar *>(b.constData() + at);
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

quint16 u16(const QByteArray &b, qint64 at)
{
    if (at < 0 || at + 2 > b.size())
        return 0xFFFF;
    const auto *p = reinterpret_cast<const uchar *>(b.constData() + at);
    return quint16(p[0] | p[1] << 8);
}

constexpr quint32 EndOfChain = 0xFFFFFFFE;

// Follows a sector chain through `fat`; nothing on a loop or a bad sector.
std::optional<QList<quint32>> chain(const QList<quint32> &fat, quint32 first)
{
    QList<quint32> sectors;
    for (quint32 s = first; s != EndOfChain; s = fat[qsizetype(s)]) {
        if (s >= quint32(fat.size()) || sectors.size() > fat.size())
            return std::nullopt;
        sectors << s;
    }
    return sectors;
}

QByteArray gather(const QByteArray &source, const QList<quint32> &sectors, qint64 sectorSize, qint64 offset)
{
    QByteArray out;
    for (const quint32 s : sectors)
        out += source.mid(offset + qint64(s) * sectorSize, sectorSize);
    return out;
}

struct ZipFree
{
    void operator()(archive *a) const { archive_read_free(a); }
};

// The entries `names` of a zip file; an entry it lacks stays empty.
std::optional<QHash<QString, QByteArray>> zipEntries(const QByteArray &zip, const QStringList &names)
{
    std::unique_ptr<archive, ZipFree> reader(archive_read_new());
    archive_read_support_format_zip(reader.get());
    if (archive_read_open_memory(reader.get(), zip.constData(), size_t(zip.size())) != ARCHIVE_OK)
        return std::nullopt;
    QHash<QString, QByteArray> found;
    archive_entry *entry = nullptr;
    while (archive_read_next_header(reader.get(), &entry) == ARCHIVE_OK) {
        const QString name = QString::fromUtf8(archive_entry_pathname(entry));
        if (!names.contains(name))
            continue;
        QByteArray data;
        char buffer[65536];
        la_ssize_t n = 0;
        while ((n = archive_read_data(reader.get(), buffer, sizeof buffer)) > 0) {
            data.append(buffer, qsizetype(n));
            if (data.size() > MaxPartBytes)
                return std::nullopt;
        }
        if (n < 0)
            return std::nullopt;
        found.insert(name, data);
    }
    return found;
}

} // namespace

std::optional<QByteArray> compoundFileStream(const QByteArray &file, const QString &name)
{
    if (!file.startsWith(QByteArray::fromHex("d0cf11e0a1b11ae1")) || file.size() < 512)
        return std::nullopt;
    const quint16 shift = u16(file, 0x1E);
    if (shift != 9 && shift != 12)
        return std::nullopt;
    const qint64 sectorSize = qint64(1) << shift;
    const qint64 base = sectorSize; // sector 0 follows the header's sector
    const qint64 perSector = sectorSize / 4;
    // The FAT's own sectors: 109 in the header, the rest in the DIFAT chain.
    QList<quint32> fatSectors;
    for (int i = 0; i < 109; ++i)
        fatSectors << u32(file, 0x4C + 4 * i);
    quint32 difat = u32(file, 0x44);
    for (int guard = 0; difat < 0xFFFFFFFA && guard < 100000; ++guard) {
        const qint64 at = base + qint64(difat) * sectorSize;
        if (at + sectorSize > file.size())
            return std::nullopt;
        for (qint64 i = 0; i < perSector - 1; ++i)
            fatSectors << u32(file, at + 4 * i);
        difat = u32(file, at + 4 * (perSector - 1));
    }
    const quint32 fatCount = u32(file, 0x2C);
    QList<quint32> fat;
    for (quint32 i = 0; i < fatCount && i < quint32(fatSectors.size()); ++i) {
        const qint64 at = base + qint64(fatSectors[i]) * sectorSize;
        if (at + sectorSize > file.size())
            return std::nullopt;
        for (qint64 k = 0; k < perSector; ++k)
            fat << u32(file, at + 4 * k);
    }
    const auto dirSectors = chain(fat, u32(file, 0x30));
    if (!dirSectors)
        return std::nullopt;
    const QByteArray directory = gather(file, *dirSectors, sectorSize, base);
    quint32 miniStart = EndOfChain;
    qint64 miniSize = 0;
    for (qint64 at = 0; at + 128 <= directory.size(); at += 128) {
        const int bytes = u16(directory, at + 0x40);
        const int type = uchar(directory[at + 0x42]);
        const quint32 start = u32(directory, at + 0x74);
        const qint64 size = u32(directory, at + 0x78);
        if (type == 5) {
            miniStart = start;
            miniSize = size;
        }
        if (type != 2 || bytes < 2 || bytes > 64)
            continue;
        const QString entryName =
            QString::fromUtf16(reinterpret_cast<const char16_t *>(directory.constData() + at), bytes / 2 - 1);
        if (entryName != name || size > MaxFileBytes)
            continue;
        if (size >= u32(file, 0x38)) {
            const auto sectors = chain(fat, start);
            if (!sectors)
                return std::nullopt;
            return gather(file, *sectors, sectorSize, base).left(size);
        }
        // A small stream lives in the mini stream, in 64-byte sectors.
        const auto miniStream = chain(fat, miniStart);
        const auto miniFatSectors = chain(fat, u32(file, 0x3C));
        if (!miniStream || !miniFatSectors)
            return std::nullopt;
        const QByteArray mini = gather(file, *miniStream, sectorSize, base).left(miniSize);
        const QByteArray miniFatBytes = gather(file, *miniFatSectors, sectorSize, base);
        QList<quint32> miniFat;
        for (qint64 k = 0; k + 4 <= miniFatBytes.size(); k += 4)
            miniFat << u32(miniFatBytes, k);
        const auto sectors = chain(miniFat, start);
        if (!sectors)
            return std::nullopt;
        return gather(mini, *sectors, 64, 0).left(size);
    }
    return std::nullopt;
}

std::optional<QList<ExcelSheetKind>> xlsSheetKinds(const QByteArray &stream)
{
    // The globals' BOUNDSHEET records (0x0085), up to their EOF (0x000A):
    // a type byte of 2 is a chart sheet, 6 a Visual Basic module.
    QList<ExcelSheetKind> kinds;
    qint64 at = 0;
    bool first = true;
    while (at + 4 <= stream.size()) {
        const quint16 type = u16(stream, at);
        const quint16 length = u16(stream, at + 2);
        if (first && type != 0x0809 && type != 0x0209 && type != 0x0409)
            return std::nullopt; // not a BIFF workbook stream
        first = false;
        if (type == 0x000A)
            return kinds;
        if (at + 4 + length > stream.size())
            return std::nullopt; // a record cut short
        if (type == 0x0085 && length >= 6) {
            const int sheetType = uchar(stream[at + 4 + 5]);
            if (sheetType == 2)
                kinds << ExcelSheetKind::Chart;
            else if (sheetType != 6)
                kinds << ExcelSheetKind::Worksheet;
        }
        at += 4 + length;
    }
    return std::nullopt;
}

std::optional<QList<ExcelSheetKind>> xlsxSheetKinds(const QByteArray &workbookXml, const QByteArray &workbookRels)
{
    QHash<QString, QString> relationType;
    QXmlStreamReader rels(workbookRels);
    while (!rels.atEnd()) {
        rels.readNext();
        if (rels.isStartElement() && rels.name() == u"Relationship")
            relationType.insert(rels.attributes().value(QStringLiteral("Id")).toString(),
                                rels.attributes().value(QStringLiteral("Type")).toString());
    }
    if (rels.hasError())
        return std::nullopt;
    QList<ExcelSheetKind> kinds;
    QXmlStreamReader book(workbookXml);
    while (!book.atEnd()) {
        book.readNext();
        if (!book.isStartElement() || book.name() != u"sheet")
            continue;
        QString id;
        for (const QXmlStreamAttribute &a : book.attributes()) {
            if (a.name() == u"id")
                id = a.value().toString(); // r:id, whatever the prefix
        }
        const QString type = relationType.value(id);
        if (type.isEmpty())
            return std::nullopt;
        kinds << (type.endsWith(u"/chartsheet") ? ExcelSheetKind::Chart : ExcelSheetKind::Worksheet);
    }
    if (book.hasError())
        return std::nullopt;
    return kinds;
}

std::optional<QList<ExcelSheetKind>> excelSheetKinds(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxFileBytes)
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (const auto workbook = compoundFileStream(bytes, QStringLiteral("Workbook")))
        return xlsSheetKinds(*workbook);
    if (const auto book = compoundFileStream(bytes, QStringLiteral("Book")))
        return xlsSheetKinds(*book);
    const QString workbookPart = QStringLiteral("xl/workbook.xml");
    const QString relsPart = QStringLiteral("xl/_rels/workbook.xml.rels");
    if (!bytes.startsWith("PK"))
        return std::nullopt;
    const auto parts = zipEntries(bytes, {workbookPart, relsPart});
    if (!parts || !parts->contains(workbookPart) || !parts->contains(relsPart))
        return std::nullopt;
    return xlsxSheetKinds(parts->value(workbookPart), parts->value(relsPart));
}

QList<int> worksheetNumbers(const QList<ExcelSheetKind> &kinds)
{
    QList<int> numbers;
    for (qsizetype i = 0; i < kinds.size(); ++i) {
        if (kinds[i] == ExcelSheetKind::Worksheet)
            numbers << int(i + 1);
    }
    return numbers;
}

} // namespace platform::office
