/*
 * Converts UNO values and properties into Qt and standard types that return empty optionals
 * instead of throwing. Every reader goes through property(), and only its two caught exceptions
 * turn into "nothing". points() then turns a missing length into an unsupported reading.
 */
#include "platform/office/uno/UnoValues.h"

#include "platform/office/WordMapping.h"
#include "platform/office/inoffice/AnyValues.h"

#include <com/sun/star/beans/UnknownPropertyException.hpp>
#include <com/sun/star/lang/WrappedTargetException.hpp>

namespace platform::office {

QString toQString(const rtl::OUString &text)
{
    // Copies the UTF-16 code units as they are, with no re-encoding. The length is passed, so the
    // copy does not depend on a terminating null.
    return QString(reinterpret_cast<const QChar *>(text.getStr()), text.getLength());
}

rtl::OUString toOUString(const QString &text)
{
    return rtl::OUString(reinterpret_cast<const sal_Unicode *>(text.utf16()), text.size());
}

rtl::OUString ou(const char *ascii)
{
    return rtl::OUString::createFromAscii(ascii);
}

std::optional<qint32> asInt(const css::uno::Any &a)
{
    return inoffice::intOf(a);
}

std::optional<double> asDouble(const css::uno::Any &a)
{
    double v = 0;
    if (a >>= v)
        return v;
    return std::nullopt;
}

std::optional<bool> asBool(const css::uno::Any &a)
{
    bool v = false;
    if (a >>= v)
        return v;
    return std::nullopt;
}

std::optional<QString> asString(const css::uno::Any &a)
{
    rtl::OUString v;
    if (a >>= v)
        return toQString(v);
    return std::nullopt;
}

std::optional<css::uno::Any> property(const Reference<css::beans::XPropertySet> &object, const char *name)
{
    // A null reference reads as a missing property rather than failing on the call.
    if (!object.is())
        return std::nullopt;
    try {
        return object->getPropertyValue(ou(name));
    } catch (const css::beans::UnknownPropertyException &) {
        // Any other exception, such as one raised when the office is gone, is not caught and
        // reaches the caller.
        return std::nullopt;
    } catch (const css::lang::WrappedTargetException &) {
        return std::nullopt;
    }
}

OfficeReading<double> points(const std::optional<qint32> &hundredthMm, const char *what)
{
    if (!hundredthMm)
        return OfficeReading<double>::unsupported(QString::fromLatin1(what) + QStringLiteral(" cannot be read"));
    return mapping::pointsFromHundredthMm(*hundredthMm);
}

} // namespace platform::office
