#pragma once

// Reading UNO values the one way both sides of the bridge read them: the
// reader in our process and the primitives the office runs must agree.
//
// Plain UNO only (no Qt): the component lives in the office's process.

#include <optional>

#include <com/sun/star/uno/Any.hxx>

namespace platform::office::inoffice {

// An integer: enums and flags (true 1, false 0) count too.
inline std::optional<sal_Int32> intOf(const css::uno::Any &a)
{
    if (a.getValueTypeClass() == css::uno::TypeClass_ENUM)
        return *static_cast<const sal_Int32 *>(a.getValue());
    sal_Int32 v = 0;
    if (a >>= v)
        return v;
    bool b = false;
    if (a >>= b)
        return b ? 1 : 0;
    return std::nullopt;
}

} // namespace platform::office::inoffice
