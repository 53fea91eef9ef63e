#pragma once

#include "platform/text/TextFile.h"

#include <QByteArray>
#include <QStringList>

namespace grading_fixtures {

// Scoring and given files as the data ships them: code page 936, CR LF.
inline QByteArray gbkLines(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += platform::text::encode(line) + "\r\n";
    return bytes;
}

} // namespace grading_fixtures
