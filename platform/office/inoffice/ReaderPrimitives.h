#pragma once

// Reads that take the office many requests when made from our process, each
// as one function of UNO values. The same code runs in two places: loaded
// into our office as a component (one request for the whole read, since a
// request costs far more in round trip than the office spends answering),
// and in our process over the bridge, where the office cannot load it.
//
// Plain UNO only (no Qt): the component lives in the office's process.

#include <com/sun/star/uno/Any.hxx>
#include <com/sun/star/uno/Sequence.hxx>

#include <span>

namespace platform::office::inoffice {

using Arguments = css::uno::Sequence<css::uno::Any>;

// Every primitive by name. A wrong number or type of arguments throws
// css::lang::IllegalArgumentException.
struct Primitive
{
    const char *name;
    css::uno::Any (*run)(const Arguments &arguments);
};

// The primitives of each document kind, each kind in a file of its own.
std::span<const Primitive> wordPrimitives();
std::span<const Primitive> excelPrimitives();
std::span<const Primitive> powerPointPrimitives();

// The one lookup both places dispatch through; null when there is no such
// name.
const Primitive *findPrimitive(const char *name);

// The implementation and service name of the component.
inline constexpr const char *ComponentName = "org.examsuite.office.ReaderPrimitives";

} // namespace platform::office::inoffice
