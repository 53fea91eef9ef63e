/*
 * Runs reader primitives by name, either inside the office through the component it loaded
 * (reached by XInvocation) or in this process from the local primitive table. OfficePrimitives
 * decides which at its first inOffice() call and keeps that choice. callPrimitive runs a primitive
 * locally when it is given no OfficePrimitives.
 */
#include "platform/office/uno/OfficePrimitives.h"

#include "platform/office/inoffice/ReaderPrimitives.h"

#include <cppuhelper/exc_hlp.hxx>

#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/lang/IllegalArgumentException.hpp>
#include <com/sun/star/lang/XMultiComponentFactory.hpp>
#include <com/sun/star/reflection/InvocationTargetException.hpp>
#include <typelib/typedescription.hxx>

namespace platform::office {

namespace {

// An unknown name throws IllegalArgumentException instead of returning an empty Any.
css::uno::Any runHere(const char *name, const css::uno::Sequence<css::uno::Any> &arguments)
{
    const inoffice::Primitive *primitive = inoffice::findPrimitive(name);
    if (primitive == nullptr)
        throw css::lang::IllegalArgumentException(ou("no such primitive: ") + ou(name), {}, 0);
    return primitive->run(arguments);
}

} // namespace

OfficePrimitives::OfficePrimitives(Reference<css::uno::XComponentContext> remote)
    : m_remote(std::move(remote))
{}

bool OfficePrimitives::inOffice()
{
    if (!m_looked) {
        // Set before trying, so a failed creation is not tried again for this office.
        m_looked = true;
        if (m_remote.is()) {
            try {
                m_component.set(
                    m_remote->getServiceManager()->createInstanceWithContext(ou(inoffice::ComponentName), m_remote),
                    css::uno::UNO_QUERY);
            } catch (const css::lang::DisposedException &) {
                // A disposed bridge means the office is gone: rethrown so the caller marks the
                // link gone rather than running here.
                throw;
            } catch (const css::uno::Exception &) {
                m_component.clear(); // not loaded: everything runs here
            }
        }
    }
    return m_component.is();
}

css::uno::Any OfficePrimitives::call(const char *name, const css::uno::Sequence<css::uno::Any> &arguments)
{
    if (!inOffice())
        return runHere(name, arguments);
    css::uno::Sequence<sal_Int16> outIndex;
    css::uno::Sequence<css::uno::Any> out;
    try {
        return m_component->invoke(ou(name), arguments, outIndex, out);
    } catch (const css::reflection::InvocationTargetException &e) {
        // What the primitive threw there, thrown here as itself.
        cppu::throwException(e.TargetException);
    }
    return {};
}

css::uno::Any callPrimitive(OfficePrimitives *primitives, const char *name,
                            const css::uno::Sequence<css::uno::Any> &arguments)
{
    return primitives != nullptr ? primitives->call(name, arguments) : runHere(name, arguments);
}

std::vector<css::uno::Any> sequenceItems(const css::uno::Any &value)
{
    std::vector<css::uno::Any> items;
    if (value.getValueTypeClass() != css::uno::TypeClass_SEQUENCE)
        return items;
    const css::uno::TypeDescription sequenceType(value.getValueType());
    if (!sequenceType.is())
        return items;
    // The sequence's indirect type description names its element type in pType.
    typelib_TypeDescriptionReference *const elementRef =
        reinterpret_cast<typelib_IndirectTypeDescription *>(sequenceType.get())->pType;
    const css::uno::TypeDescription elementType(elementRef);
    if (!elementType.is())
        return items;
    const uno_Sequence *sequence = *static_cast<uno_Sequence *const *>(value.getValue());
    const css::uno::Type type(elementRef);
    items.reserve(size_t(sequence->nElements));
    // Elements lie nSize bytes apart; with 4-byte elements, element 2 starts at byte 8. Each Any
    // is built from that address with the element type.
    for (sal_Int32 i = 0; i < sequence->nElements; ++i)
        items.emplace_back(sequence->elements + sal_Int64(i) * elementType.get()->nSize, type);
    return items;
}

} // namespace platform::office
