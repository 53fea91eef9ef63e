#pragma once

// A primitive's arguments and its answer as two structs, read and written
// by the same code on both sides of the bridge. Each struct names its
// members once, in order, in `fields()`; a member added, moved or retyped
// changes the caller and the component together.
//
//   struct SheetCells
//   {
//       static constexpr const char *name = "sheetCells";
//       struct Arguments
//       {
//           Reference<XInterface> sheet;
//           sal_Int32 row = 0;
//           auto fields() { return std::tie(sheet, row); }
//       };
//       struct Answer { ... };
//       static Answer run(const Arguments &arguments); // compiled into both sides
//   };
//
// A member is any UNO value, an Any (sent as it is), another such struct,
// or a std::vector of them (a vector of structs or Anys goes as a sequence
// of Anys, any other as a typed sequence, which the bridge sends faster).
//
// Plain UNO only (no Qt): the component lives in the office's process.

#include "platform/office/inoffice/ReaderPrimitives.h"

#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <com/sun/star/lang/IllegalArgumentException.hpp>
#include <com/sun/star/uno/RuntimeException.hpp>
#include <com/sun/star/uno/XInterface.hpp>

namespace platform::office::inoffice {

// The names every primitive's structs are written in.
using css::uno::Any;
using css::uno::Reference;
using css::uno::XInterface;
using rtl::OUString;

template <typename T>
concept Record = requires(T &record)
{
    record.fields();
};

namespace protocol {

template <typename T> struct VectorOf : std::false_type
{};
template <typename T> struct VectorOf<std::vector<T>> : std::true_type
{
    using Item = T;
};

template <typename T> css::uno::Any toAny(const T &value);
template <typename T> bool fromAny(const css::uno::Any &any, T &value);

template <Record R> css::uno::Sequence<css::uno::Any> toAnys(const R &record)
{
    auto fields = const_cast<R &>(record).fields();
    css::uno::Sequence<css::uno::Any> out(sal_Int32(std::tuple_size_v<decltype(fields)>));
    css::uno::Any *next = out.getArray();
    std::apply([&](auto &...field) { ((*next++ = protocol::toAny(field)), ...); }, fields);
    return out;
}

template <Record R> bool fromAnys(const css::uno::Sequence<css::uno::Any> &in, R &record)
{
    auto fields = record.fields();
    if (size_t(in.getLength()) != std::tuple_size_v<decltype(fields)>)
        return false;
    const css::uno::Any *next = in.getConstArray();
    return std::apply([&](auto &...field) { return (protocol::fromAny(*next++, field) && ...); }, fields);
}

// Items sent one Any each: records and Anys.
template <typename T> constexpr bool sentAsAnys = Record<T> || std::is_same_v<T, css::uno::Any>;

template <typename T> css::uno::Any toAny(const T &value)
{
    if constexpr (Record<T>) {
        return css::uno::Any(toAnys(value));
    } else if constexpr (VectorOf<T>::value) {
        using Item = typename VectorOf<T>::Item;
        if constexpr (sentAsAnys<Item>) {
            css::uno::Sequence<css::uno::Any> items(sal_Int32(value.size()));
            css::uno::Any *next = items.getArray();
            for (const Item &item : value)
                *next++ = protocol::toAny(item);
            return css::uno::Any(items);
        } else if constexpr (std::is_same_v<Item, bool>) {
            css::uno::Sequence<sal_Bool> items(sal_Int32(value.size()));
            for (size_t i = 0; i < value.size(); ++i)
                items.getArray()[i] = value[i];
            return css::uno::Any(items);
        } else {
            return css::uno::Any(css::uno::Sequence<Item>(value.data(), sal_Int32(value.size())));
        }
    } else if constexpr (std::is_same_v<T, css::uno::Any>) {
        return value;
    } else {
        return css::uno::Any(value);
    }
}

template <typename T> bool fromAny(const css::uno::Any &any, T &value)
{
    if constexpr (Record<T>) {
        css::uno::Sequence<css::uno::Any> fields;
        return (any >>= fields) && fromAnys(fields, value);
    } else if constexpr (VectorOf<T>::value) {
        using Item = typename VectorOf<T>::Item;
        if constexpr (sentAsAnys<Item>) {
            css::uno::Sequence<css::uno::Any> items;
            if (!(any >>= items))
                return false;
            value.assign(size_t(items.getLength()), Item{});
            for (sal_Int32 i = 0; i < items.getLength(); ++i) {
                if (!protocol::fromAny(items[i], value[size_t(i)]))
                    return false;
            }
            return true;
        } else if constexpr (std::is_same_v<Item, bool>) {
            css::uno::Sequence<sal_Bool> items;
            if (!(any >>= items))
                return false;
            value.assign(items.begin(), items.end());
            return true;
        } else {
            css::uno::Sequence<Item> items;
            if (!(any >>= items))
                return false;
            value.assign(items.begin(), items.end());
            return true;
        }
    } else if constexpr (std::is_same_v<T, css::uno::Any>) {
        value = any;
        return true;
    } else {
        // A null reference arrives as a void Any: it stays null.
        if constexpr (requires { value.is(); }) {
            if (!any.hasValue()) {
                value.clear();
                return true;
            }
        }
        return any >>= value;
    }
}

// Runs `Call::run` on arguments as they come over the bridge.
template <typename Call> css::uno::Any runRecord(const Arguments &arguments)
{
    typename Call::Arguments in;
    if (!fromAnys(arguments, in))
        throw css::lang::IllegalArgumentException(rtl::OUString::createFromAscii(Call::name) + " got wrong arguments",
                                                  css::uno::Reference<css::uno::XInterface>(), 0);
    return protocol::toAny(Call::run(in));
}

} // namespace protocol

// The table row of a primitive written as a `Call` struct.
template <typename Call> constexpr Primitive primitiveRow()
{
    return Primitive{Call::name, &protocol::runRecord<Call>};
}

// Reads a primitive's answer as its `Answer` struct; throws a
// RuntimeException naming the primitive when it does not read as one.
template <typename Call> typename Call::Answer answerOf(const css::uno::Any &answer)
{
    typename Call::Answer out;
    if (!protocol::fromAny(answer, out))
        throw css::uno::RuntimeException(rtl::OUString::createFromAscii(Call::name) + " answered in another form");
    return out;
}

} // namespace platform::office::inoffice
