// The reader primitives as a component our office loads into its own
// process: one request runs a whole primitive there. Our process creates it
// by its service name and calls a primitive through XInvocation::invoke.

#include "platform/office/inoffice/ReaderPrimitives.h"

#include <cppuhelper/exc_hlp.hxx>
#include <cppuhelper/factory.hxx>
#include <cppuhelper/implbase2.hxx>
#include <cppuhelper/implementationentry.hxx>
#include <cppuhelper/supportsservice.hxx>

#include <com/sun/star/beans/XIntrospectionAccess.hpp>
#include <com/sun/star/lang/IllegalArgumentException.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/reflection/InvocationTargetException.hpp>
#include <com/sun/star/script/XInvocation.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>

namespace {

namespace css = com::sun::star;
using namespace platform::office::inoffice;
using css::uno::Any;
using css::uno::Reference;
using css::uno::Sequence;

// Exposes every primitive as a method of one XInvocation: invoke dispatches by name through
// findPrimitive, hasMethod asks the same lookup, and the object has no properties and no
// introspection.
class ReaderComponent : public cppu::WeakImplHelper2<css::script::XInvocation, css::lang::XServiceInfo>
{
public:
    // No introspection is offered; a caller that wants to check a name before invoking uses
    // hasMethod.
    Reference<css::beans::XIntrospectionAccess> SAL_CALL getIntrospection() override { return {}; }

    // A primitive's own failures reach the caller as the target of an
    // InvocationTargetException, the one kind invoke() may throw for them.
    Any SAL_CALL invoke(const rtl::OUString &name, const Sequence<Any> &arguments, Sequence<sal_Int16> &,
                        Sequence<Any> &) override
    {
        // The table's names are narrow strings compared byte for byte, so the UNO name is
        // converted to UTF-8 first.
        const Primitive *primitive = findPrimitive(rtl::OUStringToOString(name, RTL_TEXTENCODING_UTF8).getStr());
        if (primitive == nullptr)
            throw css::lang::IllegalArgumentException("no such primitive: " + name, getXWeak(), 0);
        try {
            // The out-parameter sequences are left untouched: a primitive returns everything in
            // its one answer.
            return primitive->run(arguments);
        } catch (const css::uno::RuntimeException &) {
            // invoke may let a RuntimeException through unwrapped, so its type reaches the caller
            // unchanged.
            throw; // IllegalArgumentException among them
        } catch (const css::uno::Exception &e) {
            // The original exception travels as the target, so its own type survives; the wrapper
            // only copies its message.
            throw css::reflection::InvocationTargetException(e.Message, getXWeak(), cppu::getCaughtException());
        }
    }

    // With no properties, setting one does nothing and reading one gives void.
    void SAL_CALL setValue(const rtl::OUString &, const Any &) override {}
    Any SAL_CALL getValue(const rtl::OUString &) override { return {}; }
    sal_Bool SAL_CALL hasMethod(const rtl::OUString &name) override
    {
        return findPrimitive(rtl::OUStringToOString(name, RTL_TEXTENCODING_UTF8).getStr()) != nullptr;
    }
    sal_Bool SAL_CALL hasProperty(const rtl::OUString &) override { return false; }

    rtl::OUString SAL_CALL getImplementationName() override { return rtl::OUString::createFromAscii(ComponentName); }
    sal_Bool SAL_CALL supportsService(const rtl::OUString &service) override
    {
        return cppu::supportsService(this, service);
    }
    Sequence<rtl::OUString> SAL_CALL getSupportedServiceNames() override { return names(); }

    // Static so the factory's serviceNames gives the same single name, equal to the implementation
    // name, without an instance.
    static Sequence<rtl::OUString> names()
    {
        const rtl::OUString name = rtl::OUString::createFromAscii(ComponentName);
        return Sequence<rtl::OUString>(&name, 1);
    }

private:
    // Cast through OWeakObject to pick one XInterface: the helper's several interface bases would
    // make a direct conversion ambiguous.
    Reference<css::uno::XInterface> getXWeak() { return static_cast<cppu::OWeakObject *>(this); }
};

// The context is unused; each call makes a fresh component whose lifetime the returned reference
// counts.
Reference<css::uno::XInterface> SAL_CALL create(const Reference<css::uno::XComponentContext> &)
{
    return static_cast<cppu::OWeakObject *>(new ReaderComponent);
}

rtl::OUString SAL_CALL implementationName()
{
    return rtl::OUString::createFromAscii(ComponentName);
}

Sequence<rtl::OUString> SAL_CALL serviceNames()
{
    return ReaderComponent::names();
}

// The all-null row ends the table for component_getFactoryHelper.
const cppu::ImplementationEntry Entries[] = {
    {create, implementationName, serviceNames, cppu::createSingleComponentFactory, nullptr, 0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};

} // namespace

// The office's loader calls this by name; it gets a factory only when the asked name matches the
// implementation name.
extern "C" SAL_DLLPUBLIC_EXPORT void *SAL_CALL component_getFactory(const char *name, void *serviceManager,
                                                                    void *registryKey)
{
    return cppu::component_getFactoryHelper(name, serviceManager, registryKey, Entries);
}
