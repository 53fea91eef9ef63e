/*
 * Text and number helpers that follow the runtime's rules: positions are 1-based, out-of-range
 * positions and lengths give empty text or 0 instead of failing, and trimming removes only the
 * space character. val reads as much of a number as it can and falls back to 0, while cInt and
 * cLng accept only a text that is wholly a number and give nullopt otherwise. Integers round half
 * to even, and formatting starts from the value as 15 significant digits show it.
 */
#include "platform/vb/VbText.h"

#include <cmath>
#include <limits>

namespace platform::vb {

namespace {
constexpr QChar Space = QLatin1Char(' ');

// What the runtime's number reading skips wherever it stands.
bool isBlank(QChar c)
{
    return c == Space || c == QLatin1Char('\t') || c == QLatin1Char('\n');
}

bool isDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// The value of one digit in the radix, -1 when it is none.
int digitValue(QChar c, int radix)
{
    // Letters A to F in either case give 10 to 15; a value not below the radix gives -1, so '8' is
    // no digit in radix 8.
    const int v = isDigit(c)                                                         ? c.unicode() - u'0'
                  : (c.toUpper().unicode() >= u'A' && c.toUpper().unicode() <= u'F') ? c.toUpper().unicode() - u'A' + 10
                                                                                     : -1;
    return v < radix ? v : -1;
}

// A whole text as a number, the way the runtime's conversions read it:
// surrounding spaces, a sign, digits with one point, an optional exponent.
std::optional<double> strictNumber(QStringView text)
{
    // Only spaces are trimmed. "-.5" passes, while "." has no digits, "1e" has no exponent digits
    // and "1.5x" has a character left over, so all three give nullopt.
    const QString t = trim(text);
    qsizetype i = 0;
    const qsizetype n = t.size();
    if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        ++i;
    bool digits = false;
    bool point = false;
    for (; i < n; ++i) {
        if (isDigit(t[i]))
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
        while (j < n && isDigit(t[j]))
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

// Rounds half to even before the range check: for qint16, 32767.5 becomes 32768 and fails, while
// -32768.5 becomes -32768 and fits.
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

// A start below 1 counts as 1, and a negative length means the rest. For "abcdef", mid(3, 2) gives
// "cd", mid(0, -1) the whole text and mid(7, 1) nothing.
QString mid(QStringView text, qsizetype start, qsizetype length)
{
    const qsizetype from = std::max<qsizetype>(start, 1) - 1;
    if (from >= text.size() || length == 0)
        return {};
    const qsizetype available = text.size() - from;
    return text.mid(from, length < 0 ? available : std::min(length, available)).toString();
}

// A length of 0 or less gives empty text, and a length past the end gives the whole text; right
// below works the same way.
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

// Gives the 1-based position, or 0 when nothing is found. The start may be one past the end, and
// an empty needle is found at the start itself: in "abab", "ab" from 2 gives 3, "" from 2 gives 2,
// and any start of 6 gives 0.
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

// Blanks are removed anywhere first, so " 1 2.5" reads as 12.5; then the longest leading number is
// taken, and text without digits gives 0.
double val(QStringView text)
{
    QString t;
    for (QChar c : text) {
        if (!isBlank(c))
            t += c;
    }

    if (t.size() >= 2 && t[0] == QLatin1Char('&')) {
        const QChar letter = t[1].toUpper();
        const int radix = letter == QLatin1Char('H') ? 16 : letter == QLatin1Char('O') ? 8 : 0;
        if (radix == 0)
            return 0.0;
        quint64 value = 0;
        // Stops once the value passes 32 bits, so at most one more digit is taken in and quint64
        // cannot overflow.
        for (qsizetype i = 2; i < t.size() && value <= 0xFFFFFFFFull; ++i) {
            const int digit = digitValue(t[i], radix);
            if (digit < 0)
                break;
            value = value * quint64(radix) + quint64(digit);
        }
        // Short literals are 16-bit and long ones 32-bit integers, both signed.
        if (value <= 0xFFFF)
            return double(qint16(quint16(value)));
        if (value <= 0xFFFFFFFFull)
            return double(qint32(quint32(value)));
        return double(value);
    }

    QString number;
    qsizetype i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        number += t[i++];
    bool point = false;
    bool digits = false;
    for (; i < t.size(); ++i) {
        if (isDigit(t[i])) {
            number += t[i];
            digits = true;
        } else if (t[i] == QLatin1Char('.') && !point) {
            number += t[i];
            point = true;
        } else {
            break;
        }
    }
    if (!digits)
        return 0.0;
    if (i < t.size() && (t[i].toUpper() == QLatin1Char('E') || t[i].toUpper() == QLatin1Char('D'))) {
        QString exponent = QStringLiteral("e");
        qsizetype j = i + 1;
        if (j < t.size() && (t[j] == QLatin1Char('+') || t[j] == QLatin1Char('-')))
            exponent += t[j++];
        const qsizetype first = j;
        while (j < t.size() && isDigit(t[j]))
            exponent += t[j++];
        if (j > first)
            number += exponent;
    }
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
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

// The whole text must be a number before rounding: " 2.5 " gives 2 and "2.5x" gives nullopt.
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

// ToEven sends a half tenth to even, while the other branch rounds it away from zero: 0.25 gives
// "0.2" and "0.3". A minus zero shows as "0.0".
QString format0_0(double value, Halves halves)
{
    if (halves == Halves::ToEven) {
        // The tenths as 15 digits show them too, so that 0.35 is a half.
        const double tenths = roundHalfEven(atFifteenDigits(atFifteenDigits(value) * 10.0));
        QString text = QString::number(tenths / 10.0, 'f', 1);
        return text == QLatin1String("-0.0") ? QStringLiteral("0.0") : text;
    }
    const double tenths = std::round(atFifteenDigits(value) * 10.0);
    QString text = QString::number(tenths / 10.0, 'f', 1);
    if (text == QLatin1String("-0.0"))
        text = QStringLiteral("0.0");
    return text;
}

// Upper-cased so that an exponent shows as E; Drop turns "0.5" into ".5" and "-0.5" into "-.5".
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

// Keeps the last two characters after a leading 0: 7 gives "07", 123 gives "23".
QString twoDigits(int number)
{
    return right(QString(QLatin1Char('0') + QString::number(number)), 2);
}

// Pads with spaces on the left up to width and cuts longer text to its last width characters:
// "abc" at width 2 gives "bc".
QString padLeft(QStringView text, qsizetype width)
{
    return right(QString(QString(width, Space) + text.toString()), width);
}

} // namespace platform::vb
