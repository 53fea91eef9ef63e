#pragma once

// Inside the bridge only: what every reader of a loaded document does alike.
// A reader derives from UnoDocument<its interface, its model>; its reads go
// through call() and read(), which run on the worker against a live
// document and answer absent once it is closed or its office is gone.

#include "platform/office/OfficeDocument.h"
#include "platform/office/OfficeReading.h"
#include "platform/office/uno/OfficeLink.h"

#include <memory>

#include <com/sun/star/lang/XComponent.hpp>

namespace platform::office {

// The loaded component and the office generation it lives in. A reader's
// model derives from it and adds what the reader keeps between reads.
struct UnoDocumentModel
{
    Reference<css::lang::XComponent> component;
    int generation = 0;
    bool closed = false;
    // The office's reader primitives (null: run here) and its process, set
    // by call() on the worker for the read in hand.
    OfficePrimitives *primitives = nullptr;
    const OfficeProcess *process = nullptr;
    OfficeLink *link = nullptr;
};

// The Asian font name the office gives text of a new document made by
// `factory` ("private:factory/swriter"): what text reads when its file
// names no Asian font. `source` is where that document keeps it: a defaults
// service ("com.sun.star.text.Defaults") or a style ("graphics/standard").
// Learnt once per office from a hidden empty document; empty when it cannot
// be told. On the worker.
QString officeDefaultAsianFont(OfficeLink &link, const char *factory, const char *source);

// Closes a loaded component without saving. On the worker only.
void closeWithoutSaving(const Reference<css::lang::XComponent> &component);

template <typename Interface, typename Model> class UnoDocument : public Interface
{
public:
    UnoDocument(std::shared_ptr<OfficeSession::Core> core, Reference<css::lang::XComponent> component, int generation)
        : m_core(std::move(core))
        , m_model(std::make_shared<Model>())
    {
        m_model->component = std::move(component);
        m_model->generation = generation;
    }

    ~UnoDocument() override
    {
        if (exitInProgress()) {
            // Past the UNO runtime's end: keep what the document holds.
            new std::shared_ptr<Model>(std::move(m_model));
            return;
        }
        close();
    }

    bool isOpen() const override
    {
        return !m_closed && !exitInProgress() && m_core->link->generation() == m_model->generation;
    }

    void close() override
    {
        if (m_closed)
            return;
        m_closed = true;
        if (m_core->link->generation() != m_model->generation)
            return; // its office is gone, and the document with it
        auto model = m_model;
        callOffice<bool>(*m_core, false, [model](OfficeLink &link) {
            if (link.generation() != model->generation || !link.isConnected())
                return false;
            model->closed = true;
            closeWithoutSaving(model->component);
            // Every reference goes now, on the worker.
            *model = Model();
            return true;
        });
    }

protected:
    static QString goneNote() { return QStringLiteral("the document is no longer open"); }

    // Runs `fn` on the worker against a live document, else answers `gone`.
    template <typename R, typename F> R call(R gone, F fn)
    {
        if (!isOpen())
            return gone;
        auto model = m_model;
        return callOffice<R>(*m_core, gone, [model, fn, gone](OfficeLink &link) -> R {
            if (model->closed || !link.isConnected() || link.generation() != model->generation)
                return gone;
            model->primitives = link.primitives();
            model->process = &link.process();
            model->link = &link;
            return fn(*model);
        });
    }

    template <typename T, typename F> OfficeReading<T> read(F fn)
    {
        return call<OfficeReading<T>>(OfficeReading<T>::absent(goneNote()), fn);
    }

private:
    std::shared_ptr<OfficeSession::Core> m_core;
    std::shared_ptr<Model> m_model;
    bool m_closed = false;
};

// A loaded document of a kind that has no reader yet: it tells its kind and
// can be closed.
std::unique_ptr<OfficeDocument> makeUnoPlainDocument(std::shared_ptr<OfficeSession::Core> core,
                                                     Reference<css::lang::XComponent> component, int generation,
                                                     DocumentKind kind);

} // namespace platform::office
