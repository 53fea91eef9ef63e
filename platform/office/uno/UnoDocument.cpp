#include "platform/office/uno/UnoDocument.h"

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
