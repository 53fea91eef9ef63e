/*
 * Writes a deflated zip one regular 0644 entry per part, each streamed as head, fill, then tail. A
 * single ok flag carries failure: once it is false no further part is started, but the archive is
 * still closed and freed.
 */
#include "platform/office/testing/ZipPackage.h"

#include <QFile>

#include <archive.h>
#include <archive_entry.h>

namespace platform::office::zip {

bool writePackage(const QString &path, const QList<Part> &parts)
{
    archive *writer = archive_write_new();
    archive_write_set_format_zip(writer);
    archive_write_set_options(writer, "zip:compression=deflate");
    bool ok = archive_write_open_filename(writer, QFile::encodeName(path).constData()) == ARCHIVE_OK;
    for (const Part &part : parts) {
        if (!ok)
            break;
        archive_entry *entry = archive_entry_new();
        archive_entry_set_pathname_utf8(entry, part.name.toUtf8().constData());
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_perm(entry, 0644);
        // The header declares the size before any data is written, so it counts all three pieces:
        // 10 head bytes, 3 fill and a 2-byte tail give 15.
        archive_entry_set_size(entry, part.bytes.size() + part.fillBytes + part.tail.size());
        const auto put = [&](const QByteArray &bytes) {
            return archive_write_data(writer, bytes.constData(), size_t(bytes.size())) == bytes.size();
        };
        ok = archive_write_header(writer, entry) == ARCHIVE_OK && put(part.bytes);
        // Fill goes out in 1 MiB pieces, so 2.5 MiB is two whole pieces and then half of one.
        // Memory stays at one piece whatever fillBytes is.
        const QByteArray piece(1 << 20, part.fill);
        for (qint64 left = part.fillBytes; ok && left > 0; left -= piece.size())
            ok = put(left >= piece.size() ? piece : piece.left(left));
        ok = ok && put(part.tail);
        archive_entry_free(entry);
    }
    // Close runs even after a failure, and its result is combined with the earlier ones.
    ok = archive_write_close(writer) == ARCHIVE_OK && ok;
    archive_write_free(writer);
    return ok;
}

} // namespace platform::office::zip
