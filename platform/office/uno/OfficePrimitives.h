#pragma once

// Inside the bridge only: runs the reader primitives (inoffice/
// ReaderPrimitives.h) inside our office, where it loaded them as a
// component, else here over the bridge. On the worker thread.

#include "platform/office/inoffice/PrimitiveProtocol.h"
#include "platform/office/uno/UnoValues.h"

#include <vector>

#include <com/sun/star/script/XInvocation.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>

namespace platform::office {

class OfficePrimitives
{
public:
    // `remote`: the office's context, or null to run every primitive here.
    explicit OfficePrimitives(Reference<css::uno::XComponentContext> remote);

    // The answer of primitive `name`; throws what it throws.
    css::uno::Any call(const char *name, const css::uno::Sequence<css::uno::Any> &arguments);
    // Whether the office runs them (found at the first call).
    bool inOffice();

private:
    Reference<css::uno::XComponentContext> m_remote;
    bool m_looked = false;
    Reference<css::script::XInvocation> m_component;
};

// Runs a primitive through `primitives`, or here when that is null.
css::uno::Any callPrimitive(OfficePrimitives *primitives, const char *name,
                            const css::uno::Sequence<css::uno::Any> &arguments);

// Runs the primitive `Call` (inoffice/PrimitiveProtocol.h) and reads its
// answer; throws what it throws.
template <typename Call>
typename Call::Answer callRecord(OfficePrimitives *primitives, const typename Call::Arguments &arguments)
{
    return inoffice::answerOf<Call>(callPrimitive(primitives, Call::name, inoffice::protocol::toAnys(arguments)));
}

// The elements of a sequence of any element type, each as an Any; nothing
// for any other value.
std::vector<css::uno::Any> sequenceItems(const css::uno::Any &value);

} // namespace platform::office
