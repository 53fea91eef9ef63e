#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Small archives for the tests, made byte by byte (zip) or with libarchive.
namespace archive_fixtures {

struct ZipName
{
    QByteArray bytes; // the stored name
    bool utf8Flag;
};

// A zip of empty stored entries.
QByteArray zipOf(const QList<ZipName> &names);

enum class Format { TarGz, SevenZip };

// Writes empty entries with UTF-8 names; false when libarchive refused.
bool writeArchive(const QString &path, Format format, const QList<QString> &names);

} // namespace archive_fixtures
