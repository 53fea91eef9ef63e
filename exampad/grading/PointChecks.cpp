#include "exampad/grading/PointChecks.h"

#include <cmath>

namespace exampad::grading {

BarSplit splitAtFirstBar(const QString &text)
{
    const qsizetype bar = text.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return {text, QString()};
    return {text.left(bar), text.mid(bar + 1)};
}

bool NumberTest::passes(double value, double expected) const
{
    switch (kind) {
    case Kind::Equal:
        return value == expected;
    case Kind::Within:
        return std::abs(value - expected) < tolerance;
    case Kind::AtMost:
        return value <= expected;
    case Kind::AtLeast:
        return value >= expected;
    }
    return false;
}

} // namespace exampad::grading
