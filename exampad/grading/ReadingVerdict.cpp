#include "exampad/grading/ReadingVerdict.h"

#include "platform/vb/VbText.h"

namespace exampad::grading {

QString valueText(const QString &value)
{
    return value;
}

QString valueText(double value)
{
    return platform::vb::shortestDecimal(value);
}

} // namespace exampad::grading
