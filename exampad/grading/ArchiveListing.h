#pragma once

#include <QString>
#include <QStringList>

// The entry names of an archive the desktop's archive tool made (zip, tar
// with any compression, 7z, rar), read without unpacking anything.
namespace exampad::grading {

struct ArchiveListing
{
    bool ok = false;     // a readable archive
    QStringList entries; // '/'-separated paths
    QString error;
};

// Zip names stored without the UTF-8 flag are read as code page 936, as the
// Chinese Windows tools wrote them.
ArchiveListing listArchive(const QString &path);

} // namespace exampad::grading
