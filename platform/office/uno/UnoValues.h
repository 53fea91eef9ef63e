#pragma once

// Inside the bridge only: turning UNO values into ours. Every reader of a
// document kind (text, spreadsheet, presentation) reads its properties
// through these, so a property the office lacks reads the same everywhere.

#include "platform/office/OfficeReading.h"

#include <QString>

#include <optional>
#include <type_traits>

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/uno/Any.hxx>
#include <com/sun/star/uno/Reference.hxx>
#include <rtl/ustring.hxx>

namespace platform::office {

namespace css = com::sun::star;
using css::uno::Reference;

QString toQString(const rtl::OUString &text);
rtl::OUString toOUString(const QString &text);
rtl::OUString ou(const char *ascii);

// A value of the type asked for, else nothing. Integers also read enums and
// flags (true 1, false 0).
std::optional<qint32> asInt(const css::uno::Any &a);
std::optional<double> asDouble(const css::uno::Any &a);
std::optional<bool> asBool(const css::uno::Any &a);
std::optional<QString> asString(const css::uno::Any &a);

// A property's value; nothing when the object is missing or does not have
// the property.
std::optional<css::uno::Any> property(const Reference<css::beans::XPropertySet> &object, const char *name);

// std::optional::transform arrives with C++23.
template <typename T, typename F>
auto fmap(const std::optional<T> &o, F f) -> std::optional<std::decay_t<decltype(f(*o))>>
{
    if (!o)
        return std::nullopt;
    return f(*o);
}

template <typename T> std::optional<T> propertyAs(const Reference<css::beans::XPropertySet> &object, const char *name)
{
    const std::optional<css::uno::Any> a = property(object, name);
    if (!a)
        return std::nullopt;
    if constexpr (std::is_same_v<T, qint32>)
        return asInt(*a);
    else if constexpr (std::is_same_v<T, double>)
        return asDouble(*a);
    else if constexpr (std::is_same_v<T, bool>)
        return asBool(*a);
    else if constexpr (std::is_same_v<T, QString>)
        return asString(*a);
    else {
        T v{};
        if (*a >>= v)
            return v;
        return std::nullopt;
    }
}

// A value read, or unsupported: the office could not tell `what`.
template <typename T> OfficeReading<T> reading(const std::optional<T> &v, const char *what)
{
    if (v)
        return *v;
    return OfficeReading<T>::unsupported(QString::fromLatin1(what) + QStringLiteral(" cannot be read"));
}

// One of several values read together over a range of text: unsupported
// when the range does not know the property or its value does not convert,
// `mixed` when it differs within the range. `values` offers has(name),
// isMixed(name) and value(name).
template <typename T, typename Values, typename F>
OfficeReading<T> rangeValue(const Values &values, const char *name, T mixed, F convert)
{
    if (!values.has(name))
        return OfficeReading<T>::unsupported(QString::fromLatin1(name) + QStringLiteral(" is not known here"));
    if (values.isMixed(name))
        return mixed;
    const std::optional<T> v = convert(values.value(name));
    if (!v)
        return OfficeReading<T>::unsupported(QString::fromLatin1(name) + QStringLiteral(" cannot be read"));
    return *v;
}

// A length in 1/100 mm as points on the twip grid, or unsupported.
OfficeReading<double> points(const std::optional<qint32> &hundredthMm, const char *what);

} // namespace platform::office
