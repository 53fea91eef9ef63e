/*
 * Builds small archives for tests in two ways. zipOf assembles a whole zip in memory: for each
 * name it appends a local file header with no data to one buffer and a matching central directory
 * record to another, noting where the header starts, then joins the two buffers and ends with the
 * end-of-central-directory record. writeArchive has libarchive write either a gzip-compressed
 * restricted pax tar or a 7-Zip file at a path, with one empty regular file per name. Every entry
 * is empty, so all sizes and CRCs are zero.
 */
#include "ArchiveFixtures.h"

#include <QFile>

#include <archive.h>
#include <archive_entry.h>

namespace archive_fixtures {

namespace {
// Little-endian, as zip requires: 0x1234 appends 0x34, then 0x12.
void put16(QByteArray &out, quint16 value)
{
    out.append(char(value & 0xff));
    out.append(char(value >> 8));
}

void put32(QByteArray &out, quint32 value)
{
    put16(out, quint16(value & 0xffff));
    put16(out, quint16(value >> 16));
}

// General purpose bit 11, put on both headers of a name when utf8Flag is set, so a test can store
// the same bytes with or without it.
constexpr quint16 Utf8NameFlag = 0x0800;
// DOS date with day 1, month 1 (1 << 5) and year offset 0, that is, 1 January 1980.
constexpr quint16 DosDate1980 = 0x0021;
} // namespace

QByteArray zipOf(const QList<ZipName> &names)
{
    QByteArray local;
    QByteArray central;
    for (const ZipName &name : names) {
        // Read before this entry's header is appended, so the central record points at the
        // header's first byte.
        const quint32 offset = quint32(local.size());
        const quint16 flags = name.utf8Flag ? Utf8NameFlag : 0;
        put32(local, 0x04034b50);
        put16(local, 20);
        put16(local, flags);
        put16(local, 0); // stored
        put16(local, 0);
        put16(local, DosDate1980);
        put32(local, 0); // CRC of nothing
        put32(local, 0);
        put32(local, 0);
        put16(local, quint16(name.bytes.size()));
        put16(local, 0);
        local.append(name.bytes);

        put32(central, 0x02014b50);
        put16(central, 20);
        put16(central, 20);
        put16(central, flags);
        put16(central, 0);
        put16(central, 0);
        put16(central, DosDate1980);
        put32(central, 0);
        put32(central, 0);
        put32(central, 0);
        put16(central, quint16(name.bytes.size()));
        put16(central, 0);
        put16(central, 0);
        put16(central, 0);
        put16(central, 0);
        put32(central, 0);
        put32(central, offset);
        central.append(name.bytes);
    }
    // Local headers come first, so the central directory starts at local.size(). The end record
    // stores that offset, the directory's size and the entry count, both for this disk and in
    // total.
    QByteArray zip = local + central;
    put32(zip, 0x06054b50);
    put16(zip, 0);
    put16(zip, 0);
    put16(zip, quint16(names.size()));
    put16(zip, quint16(names.size()));
    put32(zip, quint32(central.size()));
    put32(zip, quint32(local.size()));
    put16(zip, 0);
    return zip;
}

bool writeArchive(const QString &path, Format format, const QList<QString> &names)
{
    archive *writer = archive_write_new();
    if (format == Format::TarGz) {
        archive_write_set_format_pax_restricted(writer);
        archive_write_add_filter_gzip(writer);
    } else {
        archive_write_set_format_7zip(writer);
    }
    bool ok = archive_write_open_filename(writer, QFile::encodeName(path).constData()) == ARCHIVE_OK;
    for (const QString &name : names) {
        if (!ok)
            break;
        archive_entry *entry = archive_entry_new();
        archive_entry_set_pathname_utf8(entry, name.toUtf8().constData());
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_perm(entry, 0644);
        archive_entry_set_size(entry, 0);
        ok = archive_write_header(writer, entry) == ARCHIVE_OK;
        archive_entry_free(entry);
    }
    // Close is called before ok is tested, so the writer is finished even after a failed open or
    // header. The result is false if any step failed.
    ok = archive_write_close(writer) == ARCHIVE_OK && ok;
    archive_write_free(writer);
    return ok;
}

} // namespace archive_fixtures
