#include "exampad/grading/GradingHelpers.h"

#include "exampad/shared/GlobalState.h"
#include "platform/text/TextFile.h"

#include <QFile>
#include <QFileInfo>

#ifndef EXAMPAD_DETAIL_MARKER
#error "EXAMPAD_DETAIL_MARKER is a build setting"
#endif

namespace exampad {

namespace {
bool ownerMayWrite(const QFileInfo &info)
{
    return info.permissions().testFlag(QFileDevice::WriteOwner);
}
} // namespace

bool IsFileWritable(const QString &path)
{
    const QFileInfo info(path);
    if (info.exists() && (!info.isFile() || !ownerMayWrite(info)))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray line = platform::text::encode(QStringLiteral("判断可写")) + QByteArray("\r\n");
    const bool written = file.write(line) == line.size();
    file.close();
    return written && file.error() == QFileDevice::NoError;
}

QString detailMarker()
{
    return QString::fromUtf8(EXAMPAD_DETAIL_MARKER);
}

bool isDetailMode()
{
    return DebugMark == detailMarker();
}

QString DebugDetail(const QString &text)
{
    return isDetailMode() ? text : QString();
}

} // namespace exampad
