#pragma once

// Inside the bridge only: UNO types. Everything here is touched on the
// worker thread, except where marked.

#include "platform/office/OfficeProcess.h"
#include "platform/office/OfficeSession.h"
#include "platform/office/OfficeWorker.h"
#include "platform/office/uno/OfficePrimitives.h"
#include "platform/office/uno/UnoValues.h"

#include <QString>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <memory>

#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/document/XTypeDetection.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>

namespace platform::office {

// The connection to our office and the process behind it.
class OfficeLink
{
public:
    explicit OfficeLink(OfficeOptions options);
    ~OfficeLink();

    // Starts and connects when no working office is there.
    bool ensureRunning(QString *error);
    // After the office died or was killed: forget it.
    void markGone();
    void stop();

    bool isConnected() const { return m_connected; }
    // Documents are loaded from here: the one folder outside the office's
    // own that it can read.
    QString documentFolder() const;

    const OfficeOptions &options() const { return m_options; }
    void setCallTimeLimit(std::chrono::milliseconds limit) { m_options.callTimeLimit = limit; }
    // killGroup() from any thread.
    OfficeProcess &process() { return m_process; }
    // Grows at every start and loss; a document opened under another
    // generation is gone. Read from any thread.
    int generation() const { return m_generation.load(); }
    // Our office was killed: everything opened in it reads absent.
    void dropDocuments() { ++m_generation; }
    // How long the latest start took, from spawn to a working connection.
    qint64 startMillis() const { return m_startMillis.load(); }

    const Reference<css::frame::XComponentLoader> &loader() const { return m_loader; }
    // The reader primitives of the office connected now; null while none is.
    OfficePrimitives *primitives() { return m_primitives.get(); }
    const Reference<css::document::XTypeDetection> &detection() const { return m_detection; }

private:
    bool start(QString *error);

    OfficeOptions m_options;
    QString m_profileFolder;
    std::unique_ptr<QTemporaryDir> m_temporaryProfile;
    OfficeProcess m_process;
    std::atomic<int> m_generation{0};
    std::atomic<qint64> m_startMillis{0};
    bool m_connected = false;
    bool m_readerLoaded = false; // our reader component was offered to the office
    Reference<css::uno::XComponentContext> m_remote;
    Reference<css::frame::XComponentLoader> m_loader;
    Reference<css::document::XTypeDetection> m_detection;
    std::unique_ptr<OfficePrimitives> m_primitives;
};

// Waits, `limit` at most, until every bridge to an office is disposed: its
// office was killed, and the bridge's own threads end their connection.
void waitForBridgesToEnd(std::chrono::milliseconds limit);

// What sessions and documents share. Tasks hold only the link; a warm-up
// step holds it for the step alone, and should the session go meanwhile and
// leave it the last owner, the worker it ends does not wait for itself.
struct OfficeSession::Core
{
    explicit Core(OfficeOptions options)
        : link(std::make_shared<OfficeLink>(std::move(options)))
        , worker(link->options().warmUpPause)
    {}
    ~Core()
    {
        // At the program's exit the UNO runtime may already be gone: the
        // link and its references are left as they are (our office was
        // killed by then).
        if (exitInProgress())
            new std::shared_ptr<OfficeLink>(std::move(link));
    }

    // Runs `task` on the worker within `limit`. Past the limit our office is
    // killed and false returned.
    bool run(std::function<void()> task, std::chrono::milliseconds limit);
    bool run(std::function<void()> task) { return run(std::move(task), link->options().callTimeLimit); }

    std::shared_ptr<OfficeLink> link;
    OfficeWorker worker;
    // The office generation the latest warm-up is for, and its steps taken.
    std::atomic<int> warmUpGeneration{-1};
    std::atomic<int> warmUpSteps{0};
};

// Runs a read on the worker: the office's exceptions become `onFailure`, and
// a lost office is noted so that everything of it reads absent. `fn` gets the
// link and returns R.
template <typename R, typename F> R callOffice(OfficeSession::Core &core, R onFailure, F fn)
{
    auto result = std::make_shared<R>(onFailure);
    auto link = core.link;
    const bool inTime = core.run([result, link, fn]() mutable {
        try {
            *result = fn(*link);
        } catch (const css::lang::DisposedException &) {
            link->markGone();
        } catch (const css::uno::Exception &) {
            if (!link->process().hasLiveOffice())
                link->markGone();
        }
    });
    // Past the limit the task may still write its result: never read it then.
    return inTime ? *result : onFailure;
}

} // namespace platform::office
