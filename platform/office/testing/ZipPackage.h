#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Tests only: Office Open XML packages written part by part, for documents
// the office would not write itself (links it would resolve or drop while
// saving, a document that expands without end).
namespace platform::office::zip {

struct Part
{
    QString name; // inside the package, "xl/workbook.xml"
    QByteArray bytes;
    // Then `fillBytes` times `fill`, written a piece at a time, then `tail`:
    // a part far larger than the test's memory.
    qint64 fillBytes = 0;
    char fill = 'a';
    QByteArray tail;
};

// A zip of the parts, deflated; false when it could not be written.
bool writePackage(const QString &path, const QList<Part> &parts);

} // namespace platform::office::zip
