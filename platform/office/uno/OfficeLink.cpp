#include "platform/office/uno/OfficeLink.h"

#include "platform/office/OfficeProfile.h"
#include "platform/office/inoffice/ReaderPrimitives.h"
#include "platform/office/uno/OfficeExit.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QThread>
#include <QUrl>
#include <QUuid>

#include <csignal>
#include <cstdlib>
#include <mutex>
#include <optional>

#include <com/sun/star/bridge/BridgeFactory.hpp>
#include <com/sun/star/bridge/UnoUrlResolver.hpp>
#include <com/sun/star/bridge/XUnoUrlResolver.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/lang/XMultiComponentFactory.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <rtl/ustring.hxx>

namespace platform::office {

namespace {

const QString BootstrapVariable = QStringLiteral("URE_BOOTSTRAP");

// The client's own UNO environment, made once for the whole program and kept
// to its end (its libraries must outlive every reference).
std::mutex localContextMutex;
Reference<css::uno::XComponentContext> *keptContext = nullptr;

Reference<css::uno::XComponentContext> localContext(const QString &programFolder, QString *error)
{
    std::lock_guard lock(localContextMutex);
    if (keptContext != nullptr)
        return *keptContext;
    // The bridge writes from its own threads: a killed office must not end
    // us with SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    const QByteArray value =
        "vnd.sun.star.pathname:" + QFile::encodeName(QDir(programFolder).filePath(QStringLiteral("fundamentalrc")));
    ::setenv(BootstrapVariable.toLatin1().constData(), value.constData(), 1);
    try {
        keptContext = new Reference<css::uno::XComponentContext>(cppu::defaultBootstrap_InitialComponentContext());
        return *keptContext;
    } catch (const css::uno::Exception &e) {
        *error = QStringLiteral("UNO bootstrap failed: ") + toQString(e.Message);
    } catch (...) {
        *error = QStringLiteral("UNO bootstrap failed");
    }
    return {};
}

// The office's services plus our reader component, as the bootstrap
// variable that names the services beyond the office's own (extensions
// would add theirs there; our office has none): nothing when the component
// is not there. The component is registered in a file in the profile.
std::optional<QString> readerServices(const OfficeOptions &options, const QString &profileFolder)
{
    if (options.readerComponent.isEmpty() || !QFileInfo(options.readerComponent).isFile())
        return std::nullopt;
    const QString registration = QDir(profileFolder).filePath(QStringLiteral("examsuite-reader.components"));
    const QByteArray library = QUrl::fromLocalFile(QFileInfo(options.readerComponent).absoluteFilePath()).toEncoded();
    const QByteArray name = inoffice::ComponentName;
    QSaveFile file(registration);
    if (!file.open(QIODevice::WriteOnly))
        return std::nullopt;
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<components xmlns=\"http://openoffice.org/2010/uno-components\">\n"
               "  <component loader=\"com.sun.star.loader.SharedLibrary\" environment=\"gcc3\" uri=\"" +
               QString::fromLatin1(library).toHtmlEscaped().toUtf8() +
               "\">\n"
               "    <implementation name=\"" +
               name +
               "\">\n"
               "      <service name=\"" +
               name +
               "\"/>\n"
               "    </implementation>\n"
               "  </component>\n"
               "</components>\n");
    if (!file.commit())
        return std::nullopt;
    const QString own = QString::fromLatin1(
        QUrl::fromLocalFile(QDir(options.programFolder).absoluteFilePath(QStringLiteral("services"))).toEncoded());
    return QStringLiteral("-env:URE_MORE_SERVICES=<%1>* %2")
        .arg(own, QString::fromLatin1(QUrl::fromLocalFile(QFileInfo(registration).absoluteFilePath()).toEncoded()));
}

// What the office needs to read of the system to run at all: its programs
// and libraries, fonts, the few files of /etc it reads at start, and the
// process and device folders. Nothing of a user's files.
const char *const SystemReadable[] = {
    "/usr",
    "/lib",
    "/lib32",
    "/lib64",
    "/bin",
    "/sbin",
    "/opt",
    "/proc",
    "/sys",
    "/dev",
    "/var/cache/fontconfig",
    "/var/spool/libreoffice",
    "/etc/fonts",
    "/etc/libreoffice",
    "/etc/ld.so.cache",
    "/etc/passwd",
    "/etc/group",
    "/etc/nsswitch.conf",
    "/etc/localtime",
    "/etc/locale.alias",
    "/etc/mime.types",
};

} // namespace

QString OfficeLink::documentFolder() const
{
    return QDir(m_profileFolder).filePath(QStringLiteral("documents"));
}

QString defaultReaderComponent()
{
    const QString name = QStringLiteral(READER_COMPONENT_NAME);
    if (QCoreApplication::instance() != nullptr) {
        const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(name);
        if (QFileInfo(beside).isFile())
            return beside;
    }
    return QStringLiteral(READER_COMPONENT_BUILT);
}

OfficeLink::OfficeLink(OfficeOptions options)
    : m_options(std::move(options))
{
    m_profileFolder = m_options.profileFolder;
    if (m_profileFolder.isEmpty()) {
        m_temporaryProfile =
            std::make_unique<QTemporaryDir>(QDir::temp().filePath(QStringLiteral("office-profile-XXXXXX")));
        m_profileFolder = m_temporaryProfile->path();
    }
}

OfficeLink::~OfficeLink()
{
    stop();
}

void OfficeLink::markGone()
{
    if (m_connected || m_remote.is())
        ++m_generation;
    m_connected = false;
    if (exitInProgress())
        return; // the UNO runtime may be gone: release nothing into it
    m_primitives.reset();
    m_remote.clear();
    m_loader.clear();
    m_detection.clear();
}

void OfficeLink::stop()
{
    m_process.killGroup();
    markGone();
    if (!exitInProgress())
        m_process.stop();
}

bool OfficeLink::ensureRunning(QString *error)
{
    if (m_connected && m_process.hasLiveOffice())
        return true;
    stop();
    if (start(error))
        return true;
    if (!m_options.remakeBrokenProfile || exitInProgress())
        return false;
    // Whatever in the kept profile stops the office, a new one does not hold.
    stop();
    if (!remakeProfile(m_profileFolder))
        return false;
    return start(error);
}

bool OfficeLink::start(QString *error)
{
    const Reference<css::uno::XComponentContext> local = localContext(m_options.programFolder, error);
    if (!local.is())
        return false;
    endOfficeWorkAtExit();
    const QString url = profileUrl(m_profileFolder);
    killOfficesOfProfile(url);
    if (!seedProfile(m_profileFolder, officeVersion(m_options.programFolder))) {
        *error = QStringLiteral("cannot write the office profile in ") + m_profileFolder;
        return false;
    }
    static std::atomic<int> counter{0};
    const QString pipe = QStringLiteral("examsuite_%1_%2_%3")
                             .arg(QCoreApplication::applicationPid())
                             .arg(++counter)
                             .arg(QUuid::createUuid().toString(QUuid::Id128).left(8));
    QStringList arguments = {
        QStringLiteral("-env:UserInstallation=") + url,
        QStringLiteral("--headless"),
        QStringLiteral("--invisible"),
        QStringLiteral("--nologo"),
        QStringLiteral("--norestore"),
        QStringLiteral("--nodefault"),
        QStringLiteral("--nolockcheck"),
        QStringLiteral("--nofirststartwizard"),
        QStringLiteral("--accept=pipe,name=%1;urp;StarOffice.ComponentContext").arg(pipe),
    };
    m_readerLoaded = false;
    if (const std::optional<QString> services = readerServices(m_options, m_profileFolder)) {
        arguments.prepend(*services);
        m_readerLoaded = true;
    }
    // The office reaches no network, reads only the system, its profile
    // and the documents placed for it, within a memory limit.
    Confinement confinement;
    confinement.localSocketsOnly = true;
    confinement.addressSpaceLimit = m_options.addressSpaceLimit;
    confinement.temporaryFolder = QDir(m_profileFolder).filePath(QStringLiteral("tmp"));
    if (!QDir().mkpath(confinement.temporaryFolder) || !QDir().mkpath(documentFolder())) {
        *error = QStringLiteral("cannot write the office profile in ") + m_profileFolder;
        return false;
    }
    for (const char *path : SystemReadable)
        confinement.readable << QString::fromLatin1(path);
    confinement.readable << m_profileFolder << m_options.programFolder;
    if (m_readerLoaded)
        confinement.readable << m_options.readerComponent;
    QElapsedTimer timer;
    timer.start();
    const StartResult started = m_process.start(QDir(m_options.programFolder).filePath(QStringLiteral("soffice")),
                                                arguments, {BootstrapVariable}, confinement);
    if (!started.ok) {
        *error = started.error;
        return false;
    }

    const Reference<css::bridge::XUnoUrlResolver> resolver = css::bridge::UnoUrlResolver::create(local);
    const rtl::OUString connect =
        toOUString(QStringLiteral("uno:pipe,name=%1;urp;StarOffice.ComponentContext").arg(pipe));
    for (;;) {
        try {
            m_remote.set(resolver->resolve(connect), css::uno::UNO_QUERY_THROW);
            break;
        } catch (const css::connection::NoConnectException &) {
        } catch (const css::lang::DisposedException &) {
        } catch (const css::uno::RuntimeException &) {
        }
        if (!m_process.isRunning()) {
            *error = QStringLiteral("the office ended while starting");
            m_process.stop();
            return false;
        }
        if (timer.elapsed() > m_options.startTimeLimit.count()) {
            *error = QStringLiteral("the office did not accept a connection in time");
            m_process.stop();
            return false;
        }
        QThread::msleep(25);
    }
    try {
        // An office of the same profile that we did not start would have
        // taken our arguments; it must be ours.
        if (!m_process.hasLiveOffice()) {
            *error = QStringLiteral("connected to an office that is not ours");
            m_remote.clear();
            m_process.stop();
            return false;
        }
        const Reference<css::frame::XDesktop2> desktop = css::frame::Desktop::create(m_remote);
        m_loader.set(desktop, css::uno::UNO_QUERY_THROW);
        m_detection.set(m_remote->getServiceManager()->createInstanceWithContext(
                            toOUString(QStringLiteral("com.sun.star.document.TypeDetection")), m_remote),
                        css::uno::UNO_QUERY_THROW);
    } catch (const css::uno::Exception &e) {
        *error = QStringLiteral("the office did not answer: ") + toQString(e.Message);
        stop();
        return false;
    }
    m_primitives = std::make_unique<OfficePrimitives>(m_readerLoaded ? m_remote : nullptr);
    m_connected = true;
    ++m_generation;
    m_startMillis = timer.elapsed();
    return true;
}

void waitForBridgesToEnd(std::chrono::milliseconds limit)
{
    Reference<css::uno::XComponentContext> local;
    {
        std::lock_guard lock(localContextMutex);
        if (keptContext == nullptr)
            return; // no bridge was ever made
        local = *keptContext;
    }
    const auto deadline = std::chrono::steady_clock::now() + limit;
    try {
        const Reference<css::bridge::XBridgeFactory2> factory = css::bridge::BridgeFactory::create(local);
        // A bridge leaves the list at the end of its disposal, when its
        // threads are through with the runtime.
        while (factory->getExistingBridges().hasElements() && std::chrono::steady_clock::now() < deadline)
            QThread::msleep(2);
    } catch (const css::uno::Exception &) {
    }
}

bool OfficeSession::Core::run(std::function<void()> task, std::chrono::milliseconds limit)
{
    if (worker.run(std::move(task), limit))
        return true;
    // The office hangs: end it. The call in hand then fails in the worker,
    // and everything of this office reads absent.
    link->process().killGroup();
    link->dropDocuments();
    return false;
}

} // namespace platform::office
