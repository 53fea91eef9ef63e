#include "platform/vb/VbText.h"

#include <cmath>
#include <limits>

namespace platform::vb {

namespace {
constexpr QChar Space = QLatin1Char(' ');

bool isBlank(QChar c)
{
    return c == Space || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// A whole text as a number, the way the runtime's conversions read it:
// surrounding spaces, a sign, digits with one point, an optional exponent.
std::optional<double> strictNumber(QStringView text)
{
    const QString t = trim(text);
    qsizetype i = 0;
    const qsizetype n = t.size();
    if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        ++i;
    bool digits = false;
    bool point = false;
    for (; i < n; ++i) {
        if (t[i].isDigit() && t[i].unicode() < 0x80)
            digits = true;
        else if (t[i] == QLatin1Char('.') && !point)
            point = true;
        else
            break;
    }
    if (!digits)
        return std::nullopt;
    if (i < n && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        if (j < n && (t[j] == QLatin1Char('+') || t[j] == QLatin1Char('-')))
            ++j;
        const qsizetype expStart = j;
        while (j < n && t[j].isDigit() && t[j].unicode() < 0x80)
            ++j;
        if (j == expStart)
            return std::nullopt;
        i = j;
    }
    if (i != n)
        return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

template <typename Int> std::optional<Int> toInteger(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double r = roundHalfEven(value);
    if (r < double(std::numeric_limits<Int>::min()) || r > double(std::numeric_limits<Int>::max()))
        return std::nullopt;
    return Int(r);
}

// The value as 15 significant digits show it, which is what the old
// runtime formats from.
double atFifteenDigits(double value)
{
    return QString::number(value, 'g', 15).toDouble();
}
} // namespace

QString ltrim(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == Space)
        ++i;
    return text.mid(i).toString();
}

QString rtrim(QStringView text)
{
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == Space)
        --n;
    return text.left(n).toString();
}

QString trim(QStringView text)
{
    return ltrim(rtrim(text));
}

QString mid(QStringView text, qsizetype start, qsizetype length)
{
    const qsizetype from = std::max<qsizetype>(start, 1) - 1;
    if (from >= text.size() || length == 0)
        return {};
    const qsizetype available = text.size() - from;
    return text.mid(from, length < 0 ? available : std::min(length, available)).toString();
}

QString left(QStringView text, qsizetype length)
{
    if (length <= 0)
        return {};
    return text.left(std::min(length, text.size())).toString();
}

QString right(QStringView text, qsizetype length)
{
    if (length <= 0)
        return {};
    return text.right(std::min(length, text.size())).toString();
}

qsizetype inStr(QStringView haystack, QStringView needle)
{
    return inStr(1, haystack, needle);
}

qsizetype inStr(qsizetype start, QStringView haystack, QStringView needle)
{
    start = std::max<qsizetype>(start, 1);
    if (start > haystack.size() + 1)
        return 0;
    if (needle.isEmpty())
        return start;
    const qsizetype at = haystack.indexOf(needle, start - 1);
    return at < 0 ? 0 : at + 1;
}

double val(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && isBlank(text[i]))
        ++i;
    QString number;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        number += text[i++];
    bool point = false;
    bool digits = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c.unicode() >= u'0' && c.unicode() <= u'9') {
            number += c;
            digits = true;
        } else if (c == QLatin1Char('.') && !point) {
            number += c;
            point = true;
        } else {
            break;
        }
    }
    if (!digits)
        return 0.0;
    return number.toDouble();
}

double roundHalfEven(double value)
{
    // The default floating-point rounding mode sends ties to even.
    return std::nearbyint(value);
}

std::optional<qint16> cInt(double value)
{
    return toInteger<qint16>(value);
}

std::optional<qint16> cInt(QStringView text)
{
    const auto v = strictNumber(text);
    return v ? cInt(*v) : std::nullopt;
}

std::optional<qint32> cLng(double value)
{
    return toInteger<qint32>(value);
}

std::optional<qint32> cLng(QStringView text)
{
    const auto v = strictNumber(text);
    return v ? cLng(*v) : std::nullopt;
}

QString format0_0(double value)
{
    const double tenths = std::round(atFifteenDigits(value) * 10.0);
    QString text = QString::number(tenths / 10.0, 'f', 1);
    if (text == QLatin1String("-0.0"))
        text = QStringLiteral("0.0");
    return text;
}

QString shortestDecimal(double value, LeadingZero zero)
{
    QString text = QString::number(value, 'g', 15).toUpper();
    if (zero == LeadingZero::Drop) {
        if (text.startsWith(QLatin1String("0.")))
            text.remove(0, 1);
        else if (text.startsWith(QLatin1String("-0.")))
            text.remove(1, 1);
    }
    return text;
}

QString twoDigits(int number)
{
    return right(QString(QLatin1Char('0') + QString::number(number)), 2);
}

QString padLeft(QStringView text, qsizetype width)
{
    return right(QString(QString(width, Space) + text.toString()), width);
}

} // namespace platform::vb
