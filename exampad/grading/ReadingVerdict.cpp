#include "exampad/grading/WordVerdict.h"

#include "platform/vb/VbText.h"

namespace exampad::grading {

QString platformGap(const QString &note)
{
    return QStringLiteral("LibreOffice 报不出此项，未检查") +
           (note.isEmpty() ? QString() : QStringLiteral("：") + note);
}

QString unreadable(const QString &note)
{
    return QStringLiteral("（读不到") + (note.isEmpty() ? QString() : QStringLiteral("：") + note) +
           QStringLiteral("）");
}

QString valueText(const QString &value)
{
    return value;
}

QString valueText(double value)
{
    return platform::vb::shortestDecimal(value);
}

} // namespace exampad::grading
