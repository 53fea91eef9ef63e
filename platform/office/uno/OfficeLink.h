#pragma once

// Inside the bridge only: UNO types. Everything here is touched on the
// worker thread, except where marked.

#include "platform/office/OfficeProcess.h"
#include "platform/office/OfficeSession.h"
#include "platform/office/OfficeWorker.h"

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

namespace css = com::sun::star;
using css::uno::Reference;

// The connection to our office and the process behind it.
struct OfficeLink
{
    explicit OfficeLink(OfficeOptions options);
    ~OfficeLink();

    // Starts and connects when no working office is there.
    bool ensureRunning(QString *error);
    // After the office died or was killed: forget it.
    void markGone();
    void stop();

    bool isConnected() const { return connected; }

    OfficeOptions options;
    QString profileFolder;
    std::unique_ptr<QTemporaryDir> temporaryProfile;
    OfficeProcess process;          // killGroup() from any thread
    std::atomic<int> generation{0}; // read from any thread; grows at every start and loss
    std::atomic<qint64> startMillis{0};
    bool connected = false;
    Reference<css::uno::XComponentContext> remote;
    Reference<css::frame::XComponentLoader> loader;
    Reference<css::document::XTypeDetection> detection;

private:
    bool start(QString *error);
};

// What sessions and documents share. Tasks never hold it (only the link), so
// it is never destroyed on the worker thread.
struct OfficeSession::Core
{
    explicit Core(OfficeOptions options)
        : link(std::make_shared<OfficeLink>(std::move(options)))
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
    bool run(std::function<void()> task) { return run(std::move(task), link->options.callTimeLimit); }

    std::shared_ptr<OfficeLink> link;
    OfficeWorker worker;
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
            if (!link->process.hasLiveOffice())
                link->markGone();
        }
    });
    // Past the limit the task may still write its result: never read it then.
    return inTime ? *result : onFailure;
}

QString toQString(const rtl::OUString &text);
rtl::OUString toOUString(const QString &text);

} // namespace platform::office
