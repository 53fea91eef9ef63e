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
    // Never through a link, never into anything but a regular file.
    const QByteArray line = platform::text::encode(QStringLiteral("判断可写")) + QByteArray("\r\n");
    return platform::text::writeBytes(path, line).ok;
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
