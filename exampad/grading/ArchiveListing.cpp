#include "exampad/grading/ArchiveListing.h"

#include "exampad/grading/StudentFiles.h"

#include <QFile>

#include <archive.h>
#include <archive_entry.h>

#include <memory>

namespace exampad::grading {

namespace {
struct ArchiveFree
{
    void operator()(archive *reader) const { archive_read_free(reader); }
};

QString lastError(archive *reader)
{
    const char *message = archive_error_string(reader);
    return message ? QString::fromLocal8Bit(message) : QStringLiteral("not an archive");
}

QString entryName(archive_entry *entry)
{
    if (const char *utf8 = archive_entry_pathname_utf8(entry))
        return QString::fromUtf8(utf8);
    // No conversion to UTF-8 was possible: take the stored bytes as the
    // student's tools may have written them.
    if (const char *raw = archive_entry_pathname(entry))
        return decodeStudentText(QByteArray(raw));
    return {};
}
} // namespace

ArchiveListing listArchive(const QString &path)
{
    std::unique_ptr<archive, ArchiveFree> reader(archive_read_new());
    if (!reader)
        return {false, {}, QStringLiteral("out of memory")};
    archive_read_support_filter_all(reader.get());
    archive_read_support_format_all(reader.get());
    // Only zips consult this, and only for names without the UTF-8 flag.
    archive_read_set_options(reader.get(), "zip:hdrcharset=CP936");
    const QByteArray fileName = QFile::encodeName(path);
    if (archive_read_open_filename(reader.get(), fileName.constData(), 64 * 1024) != ARCHIVE_OK)
        return {false, {}, lastError(reader.get())};
    ArchiveListing listing{true, {}, {}};
    archive_entry *entry = nullptr;
    for (;;) {
        const int status = archive_read_next_header(reader.get(), &entry);
        if (status == ARCHIVE_EOF)
            break;
        if (status == ARCHIVE_FATAL || status == ARCHIVE_RETRY) {
            // Entries read before the damage still count; none at all is no archive.
            if (listing.entries.isEmpty())
                return {false, {}, lastError(reader.get())};
            break;
        }
        listing.entries.append(entryName(entry));
        archive_read_data_skip(reader.get());
    }
    return listing;
}

} // namespace exampad::grading
