/*
 * Turns a points symbol into full marks: its one-based substring position in PointsAlphabet, 0
 * when absent, except "100", which gives 100.
 */
#include "exampad/shared/Points.h"

#include "platform/vb/VbText.h"

namespace exampad {

namespace {
const QString PointsAlphabet = QStringLiteral("123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
} // namespace

qint16 FenZhi(const QString &fc)
{
    const qsizetype position = platform::vb::inStr(PointsAlphabet, fc);
    if (fc == QLatin1String("100"))
        return 100;
    return qint16(position);
}

} // namespace exampad
