#include "platform/office/uno/UnoDocument.h"

#include "platform/office/uno/UnoValues.h"

#include <map>
#include <mutex>
#include <string>
#include <utility>

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>
#include <com/sun/star/uno/Exception.hpp>
#include <com/sun/star/util/CloseVetoException.hpp>
#include <com/sun/star/util/XCloseable.hpp>

namespace platform::office {

void closeWithoutSaving(const Reference<css::lang::XComponent> &component)
{
    const Reference<css::util::XCloseable> closeable(component, css::uno::UNO_QUERY);
    try {
        if (closeable.is())
            closeable->close(true);
    } catch (const css::util::CloseVetoException &) {
        // The office keeps it until its own end; we never save it.
    }
}

QString officeDefaultAsianFont(OfficeLink &link, const char *factory, const char *source)
{
    // Per factory, the office generation it was learnt from and the name;
    // each session's worker may ask.
    static std::mutex lock;
    static std::map<std::string, std::pair<int, QString>> learnt;
    const std::lock_guard<std::mutex> guard(lock);
    std::pair<int, QString> &known = learnt[factory];
    if (known.first == link.generation() && link.generation() != 0)
        return known.second;
    QString name;
    try {
        css::beans::PropertyValue hidden;
        hidden.Name = ou("Hidden");
        hidden.Value <<= true;
        const Reference<css::lang::XComponent> blank = link.loader()->loadComponentFromURL(
            ou(factory), ou("_blank"), 0, css::uno::Sequence<css::beans::PropertyValue>(&hidden, 1));
        const QString where = QString::fromLatin1(source);
        Reference<css::beans::XPropertySet> holder;
        if (where.contains(QLatin1Char('/'))) {
            const Reference<css::style::XStyleFamiliesSupplier> families(blank, css::uno::UNO_QUERY);
            const Reference<css::container::XNameAccess> family(
                families.is() ? families->getStyleFamilies()->getByName(toOUString(where.section(u'/', 0, 0)))
                              : css::uno::Any(),
                css::uno::UNO_QUERY);
            if (family.is())
                holder.set(family->getByName(toOUString(where.section(u'/', 1))), css::uno::UNO_QUERY);
        } else {
            const Reference<css::lang::XMultiServiceFactory> services(blank, css::uno::UNO_QUERY);
            if (services.is())
                holder.set(services->createInstance(ou(source)), css::uno::UNO_QUERY);
        }
        name = propertyAs<QString>(holder, "CharFontNameAsian").value_or(QString());
        closeWithoutSaving(blank);
    } catch (const css::uno::RuntimeException &) {
        throw; // the office is gone: the caller's read fails as every read does
    } catch (const css::uno::Exception &) {
        name.clear(); // no empty document: every Asian name counts as given
    }
    known = {link.generation(), name};
    return name;
}

namespace {

class KindOnly : public OfficeDocument
{
public:
    DocumentKind kind() const final { return m_kind; }

protected:
    DocumentKind m_kind = DocumentKind::TextDocument;
};

class UnoPlainDocument : public UnoDocument<KindOnly, UnoDocumentModel>
{
public:
    UnoPlainDocument(std::shared_ptr<OfficeSession::Core> core, Reference<css::lang::XComponent> component,
                     int generation, DocumentKind kind)
        : UnoDocument(std::move(core), std::move(component), generation)
    {
        m_kind = kind;
    }
};

} // namespace

std::unique_ptr<OfficeDocument> makeUnoPlainDocument(std::shared_ptr<OfficeSession::Core> core,
                                                     Reference<css::lang::XComponent> component, int generation,
                                                     DocumentKind kind)
{
    return std::make_unique<UnoPlainDocument>(std::move(core), std::move(component), generation, kind);
}

} // namespace platform::office
