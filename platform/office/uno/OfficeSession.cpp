#include "platform/office/OfficeSession.h"

#include "platform/office/OfficeProfile.h"
#include "platform/office/OfficeWarmUp.h"
#include "platform/office/uno/OfficeExit.h"
#include "platform/office/uno/OfficeLink.h"
#include "platform/office/uno/UnoDocument.h"
#include "platform/office/uno/UnoExcelWorkbook.h"
#include "platform/office/uno/UnoPowerPointDocument.h"
#include "platform/office/uno/UnoWordDocument.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include <utility>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/document/MacroExecMode.hpp>
#include <com/sun/star/document/UpdateDocMode.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>

namespace platform::office {

namespace {

using Core = OfficeSession::Core;
using MakeDocument = std::unique_ptr<OfficeDocument> (*)(std::shared_ptr<Core>, Reference<css::lang::XComponent>, int);

// Each kind: the types deep detection gives its documents (those of Office
// and of the office's own formats; anything else, plain text and CSV above
// all, is not a document for a grader), the service its loaded documents
// offer, and the reader that answers for them.
struct KindEntry
{
    DocumentKind kind;
    const char *service;
    QStringList types;
    MakeDocument make;
};

const KindEntry Kinds[] = {
    {DocumentKind::TextDocument,
     "com.sun.star.text.TextDocument",
     {
         QStringLiteral("writer_MS_Word_97"),
         QStringLiteral("writer_MS_Word_97_Vorlage"),
         QStringLiteral("writer_MS_Word_95"),
         QStringLiteral("writer_MS_Word_95_Vorlage"),
         QStringLiteral("writer_MS_Word_2007"),
         QStringLiteral("writer_MS_Word_2007_Template"),
         QStringLiteral("writer_MS_Word_2007_VBA"),
         QStringLiteral("writer_MS_Word_2003_XML"),
         QStringLiteral("writer_OOXML"),
         QStringLiteral("writer_OOXML_Text_Template"),
         QStringLiteral("writer_Rich_Text_Format"),
         QStringLiteral("writer8"),
         QStringLiteral("writer8_template"),
         QStringLiteral("writer_ODT_FlatXML"),
         QStringLiteral("writer_StarOffice_XML_Writer"),
     },
     [](std::shared_ptr<Core> core, Reference<css::lang::XComponent> component,
        int generation) -> std::unique_ptr<OfficeDocument> {
         return makeUnoWordDocument(std::move(core), std::move(component), generation);
     }},
    {DocumentKind::Spreadsheet,
     "com.sun.star.sheet.SpreadsheetDocument",
     {
         QStringLiteral("calc_MS_Excel_97"),
         QStringLiteral("calc_MS_Excel_97_VorlageTemplate"),
         QStringLiteral("calc_MS_Excel_95"),
         QStringLiteral("calc_MS_Excel_95_VorlageTemplate"),
         QStringLiteral("calc_MS_Excel_5095"),
         QStringLiteral("calc_MS_Excel_5095_VorlageTemplate"),
         QStringLiteral("calc_MS_Excel_40"),
         QStringLiteral("calc_MS_Excel_40_VorlageTemplate"),
         QStringLiteral("MS Excel 2007 XML"),
         QStringLiteral("MS Excel 2007 XML Template"),
         QStringLiteral("MS Excel 2007 VBA XML"),
         QStringLiteral("MS Excel 2007 Binary"),
         QStringLiteral("calc_MS_Excel_2003_XML"),
         QStringLiteral("Office Open XML Spreadsheet"),
         QStringLiteral("Office Open XML Spreadsheet Template"),
         QStringLiteral("calc8"),
         QStringLiteral("calc8_template"),
         QStringLiteral("calc_ODS_FlatXML"),
         QStringLiteral("calc_StarOffice_XML_Calc"),
         QStringLiteral("calc_StarOffice_XML_Calc_Template"),
     },
     [](std::shared_ptr<Core> core, Reference<css::lang::XComponent> component,
        int generation) -> std::unique_ptr<OfficeDocument> {
         return makeUnoExcelWorkbook(std::move(core), std::move(component), generation);
     }},
    {DocumentKind::Presentation,
     "com.sun.star.presentation.PresentationDocument",
     {
         QStringLiteral("impress_MS_PowerPoint_97"),
         QStringLiteral("impress_MS_PowerPoint_97_AutoPlay"),
         QStringLiteral("impress_MS_PowerPoint_97_Vorlage"),
         QStringLiteral("MS PowerPoint 2007 XML"),
         QStringLiteral("MS PowerPoint 2007 XML AutoPlay"),
         QStringLiteral("MS PowerPoint 2007 XML Template"),
         QStringLiteral("MS PowerPoint 2007 XML VBA"),
         QStringLiteral("Office Open XML Presentation"),
         QStringLiteral("Office Open XML Presentation Template"),
         QStringLiteral("Office Open XML Presentation AutoPlay"),
         QStringLiteral("impress8"),
         QStringLiteral("impress8_template"),
         QStringLiteral("impress_ODP_FlatXML"),
         QStringLiteral("impress_StarOffice_XML_Impress"),
         QStringLiteral("impress_StarOffice_XML_Impress_Template"),
     },
     [](std::shared_ptr<Core> core, Reference<css::lang::XComponent> component,
        int generation) -> std::unique_ptr<OfficeDocument> {
         return makeUnoPowerPointDocument(std::move(core), std::move(component), generation);
     }},
};

const KindEntry *kindOfType(const QString &type)
{
    for (const KindEntry &entry : Kinds) {
        if (entry.types.contains(type))
            return &entry;
    }
    return nullptr;
}

const KindEntry &entryOf(DocumentKind kind)
{
    for (const KindEntry &entry : Kinds) {
        if (entry.kind == kind)
            return entry;
    }
    return Kinds[0];
}

css::beans::PropertyValue argument(const char *name, const css::uno::Any &value)
{
    css::beans::PropertyValue p;
    p.Name = rtl::OUString::createFromAscii(name);
    p.Value = value;
    return p;
}

struct Loaded
{
    Reference<css::lang::XComponent> component;
    int generation = 0;
    std::optional<DocumentKind> found;
    OpenFailure failure = OpenFailure::LoadFailed;
    QString error;
};

// Detects the type first, then loads with that type's filter: the work
// copies end in ".rar", and the extension must not decide. A document of
// another kind is not loaded at all.
Loaded load(OfficeLink &link, const QString &path, DocumentKind expected)
{
    Loaded r;
    QString error;
    if (!link.ensureRunning(&error)) {
        r.failure = OpenFailure::OfficeUnavailable;
        r.error = error;
        return r;
    }
    const rtl::OUString url = toOUString(QString::fromLatin1(QUrl::fromLocalFile(path).toEncoded()));
    css::beans::PropertyValue url1[] = {argument("URL", css::uno::Any(url))};
    css::uno::Sequence<css::beans::PropertyValue> descriptor(url1, 1);
    const QString type = toQString(link.detection()->queryTypeByDescriptor(descriptor, true));
    const KindEntry *kind = kindOfType(type);
    if (kind == nullptr) {
        r.failure = OpenFailure::NotADocument;
        r.error = type.isEmpty() ? QStringLiteral("not a document") : QStringLiteral("not an office document: ") + type;
        return r;
    }
    r.found = kind->kind;
    if (kind->kind != expected) {
        r.failure = OpenFailure::WrongKind;
        r.error =
            QStringLiteral("a %1, not a %2 (%3)").arg(documentKindName(kind->kind), documentKindName(expected), type);
        return r;
    }
    Reference<css::container::XNameAccess> types(link.detection(), css::uno::UNO_QUERY_THROW);
    css::uno::Sequence<css::beans::PropertyValue> typeProperties;
    types->getByName(toOUString(type)) >>= typeProperties;
    rtl::OUString filter;
    for (const css::beans::PropertyValue &p : typeProperties) {
        if (p.Name == "PreferredFilter")
            p.Value >>= filter;
    }
    if (filter.isEmpty()) {
        r.error = QStringLiteral("no import filter for ") + type;
        return r;
    }
    // Student documents are untrusted: read-only, macros never run, links
    // never updated.
    const css::beans::PropertyValue argumentList[] = {
        argument("Hidden", css::uno::Any(true)),
        argument("ReadOnly", css::uno::Any(true)),
        argument("MacroExecutionMode", css::uno::Any(css::document::MacroExecMode::NEVER_EXECUTE)),
        argument("UpdateDocMode", css::uno::Any(css::document::UpdateDocMode::NO_UPDATE)),
        argument("FilterName", css::uno::Any(filter)),
    };
    const css::uno::Sequence<css::beans::PropertyValue> arguments(argumentList, std::size(argumentList));
    const Reference<css::lang::XComponent> component =
        link.loader()->loadComponentFromURL(url, toOUString(QStringLiteral("_blank")), 0, arguments);
    if (!component.is()) {
        r.error = QStringLiteral("the office could not load the file");
        return r;
    }
    const Reference<css::lang::XServiceInfo> services(component, css::uno::UNO_QUERY);
    if (!services.is() || !services->supportsService(ou(kind->service))) {
        closeWithoutSaving(component);
        r.found.reset();
        r.failure = OpenFailure::NotADocument;
        r.error = QStringLiteral("the office did not load it as a ") + documentKindName(expected);
        return r;
    }
    r.component = component;
    r.generation = link.generation();
    r.failure = OpenFailure::None;
    return r;
}

// A link to the file (a copy across file systems) under its own name in
// `folder`, replacing what an earlier open left there; empty on failure.
QString placeDocument(const QString &path, const QString &folder)
{
    if (!QDir().mkpath(folder))
        return QString();
    const QString placed = QDir(folder).filePath(QFileInfo(path).fileName());
    if (QFileInfo(placed).canonicalFilePath() == QFileInfo(path).canonicalFilePath())
        return placed; // already there: never remove the one to open
    QFile::remove(placed);
    // A symbolic link is followed: a link placed there would lead the office
    // back out, where it reads nothing.
    if (::linkat(AT_FDCWD, QFile::encodeName(path).constData(), AT_FDCWD, QFile::encodeName(placed).constData(),
                 AT_SYMLINK_FOLLOW) == 0 ||
        QFile::copy(path, placed))
        return placed;
    return QString();
}

// The warm-up after a start (OfficeWarmUp.h), step by step: each step is a
// task of its own on the worker, queued when the one before ends and begun
// only while no caller waits for the worker (OfficeWorker::postWhenIdle), so
// that a grading asked meanwhile waits at most for the step in hand. Each
// kind: its flat document loaded, stored in each format students hand in
// under a work copy's name, each of those loaded and read through the
// kind's reader, and the flat document closed.
enum class StepKind { Component, LoadSource, Store, CloseSource, Load, Read };

struct WarmUpStep
{
    StepKind what;
    int document = 0;
    int format = 0;
};

// The steps with the document of kind `first` before the others.
std::vector<WarmUpStep> warmUpSteps(DocumentKind first)
{
    std::vector<int> order;
    const int documents = int(warmUpDocuments().size());
    for (int d = 0; d < documents; ++d)
        order.insert(warmUpDocuments()[size_t(d)].kind == first ? order.begin() : order.end(), d);
    std::vector<WarmUpStep> list{{StepKind::Component}};
    for (const int d : order) {
        const int formats = int(warmUpDocuments()[size_t(d)].formats.size());
        list.push_back({StepKind::LoadSource, d});
        // Each format read before the next is made: the reader is warm
        // after the first.
        for (int f = 0; f < formats; ++f) {
            list.push_back({StepKind::Store, d, f});
            list.push_back({StepKind::Load, d, f});
            list.push_back({StepKind::Read, d, f});
        }
        list.push_back({StepKind::CloseSource, d});
    }
    return list;
}

// What the steps of one warm-up share; touched on the worker only.
struct WarmUp
{
    std::shared_ptr<OfficeLink> link;
    // Never kept alive by the warm-up: the session may go meanwhile.
    std::weak_ptr<Core> core;
    int generation = 0;
    std::vector<WarmUpStep> steps;
    size_t next = 0;
    struct Documents
    {
        Reference<css::lang::XComponent> source; // the flat document in hand
        Reference<css::lang::XComponent> loaded; // loaded, to be read next
    };
    std::unique_ptr<Documents> documents = std::make_unique<Documents>();

    ~WarmUp()
    {
        // At the program's exit the UNO runtime may be gone: touch nothing
        // of it, not even a reference count.
        if (exitInProgress())
            (void)documents.release();
    }
};

QString storedName(const WarmUpDocument &document, int format)
{
    // Named as the work copies are: the type is told from the content.
    return QStringLiteral("warm-up-%1.rar").arg(QString::fromLatin1(document.formats[size_t(format)].first));
}

void takeStep(WarmUp &w, const std::shared_ptr<Core> &core, const WarmUpStep &step)
{
    OfficeLink &link = *w.link;
    const QDir folder(link.documentFolder());
    const WarmUpDocument &document = warmUpDocuments()[size_t(step.document)];
    switch (step.what) {
    case StepKind::Component:
        if (link.primitives() != nullptr)
            link.primitives()->inOffice();
        return;
    case StepKind::LoadSource: {
        const QString path = folder.filePath(QString::fromLatin1(document.name));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return;
        file.write(document.body);
        file.close();
        w.documents->source = load(link, path, document.kind).component;
        QFile::remove(path);
        return;
    }
    case StepKind::Store: {
        const Reference<css::frame::XStorable> storable(w.documents->source, css::uno::UNO_QUERY);
        if (!storable.is())
            return;
        const css::beans::PropertyValue store[] = {
            argument("FilterName",
                     css::uno::Any(rtl::OUString::createFromAscii(document.formats[size_t(step.format)].second))),
            argument("Overwrite", css::uno::Any(true)),
        };
        storable->storeToURL(toOUString(QString::fromLatin1(
                                 QUrl::fromLocalFile(folder.filePath(storedName(document, step.format))).toEncoded())),
                             css::uno::Sequence<css::beans::PropertyValue>(store, std::size(store)));
        return;
    }
    case StepKind::CloseSource:
        if (w.documents->source.is())
            closeWithoutSaving(w.documents->source);
        w.documents->source.clear();
        return;
    case StepKind::Load: {
        const QString path = folder.filePath(storedName(document, step.format));
        if (QFileInfo::exists(path))
            w.documents->loaded = load(link, path, document.kind).component;
        QFile::remove(path);
        return;
    }
    case StepKind::Read: {
        if (!w.documents->loaded.is())
            return;
        // Through the reader the graders use, so that its first reads of
        // each part are made here; its calls run at once on this thread.
        const std::unique_ptr<OfficeDocument> reader =
            entryOf(document.kind).make(core, w.documents->loaded, w.generation);
        w.documents->loaded.clear();
        readEveryPart(*reader);
        reader->close();
        return;
    }
    }
}

// Takes the next step and queues the one after. Ends when the office is
// stopped or lost meanwhile (the generation moves on), so that a program
// ending waits for none of it.
void continueWarmUp(const std::shared_ptr<WarmUp> &w)
{
    const std::shared_ptr<Core> core = w->core.lock();
    if (!core || exitInProgress() || w->link->generation() != w->generation || !w->link->isConnected())
        return;
    try {
        takeStep(*w, core, w->steps[w->next]);
    } catch (const css::lang::DisposedException &) {
        w->link->markGone();
        return;
    } catch (const css::uno::Exception &) {
        // A step the office refused is skipped; a lost office ends it all.
        if (!w->link->process().hasLiveOffice()) {
            w->link->markGone();
            return;
        }
    }
    ++w->next;
    core->warmUpSteps = int(w->next);
    if (w->next < w->steps.size())
        core->worker.postWhenIdle([w] { continueWarmUp(w); });
}

} // namespace

OfficeSession::OfficeSession(OfficeOptions options)
    : m_core(std::make_shared<Core>(std::move(options)))
{
    endOfficeWorkWithTheProgram();
}

OfficeSession::~OfficeSession()
{
    stopOffice();
}

OfficeOpenResult OfficeSession::openDocument(const QString &path, DocumentKind expected)
{
    endOfficeWorkWithTheProgram();
    OfficeOpenResult result;
    const QFileInfo info(path);
    if (!info.isFile()) {
        result.failure = OpenFailure::FileMissing;
        result.error = QStringLiteral("no such file: ") + path;
        return result;
    }
    if (info.size() == 0) {
        result.failure = OpenFailure::NotADocument;
        result.error = QStringLiteral("empty file: ") + path;
        return result;
    }
    // The office reads nothing outside its own folders: the document is
    // placed there, and a link in it to a file beside the original leads
    // nowhere.
    const QString absolute = placeDocument(info.absoluteFilePath(), m_core->link->documentFolder());
    if (absolute.isEmpty()) {
        result.failure = OpenFailure::LoadFailed;
        result.error = QStringLiteral("cannot place the document for the office: ") + path;
        return result;
    }
    Loaded failed;
    failed.failure = OpenFailure::TimedOut;
    failed.error = QStringLiteral("the office did not answer in time and was stopped");
    const auto limit = m_core->link->options().startTimeLimit + m_core->link->options().callTimeLimit;
    auto loaded = std::make_shared<Loaded>(failed);
    auto link = m_core->link;
    const bool inTime = m_core->run(
        [loaded, link, absolute, expected] {
            try {
                *loaded = load(*link, absolute, expected);
            } catch (const css::lang::DisposedException &e) {
                link->markGone();
                loaded->failure = OpenFailure::OfficeUnavailable;
                loaded->error = QStringLiteral("the office stopped: ") + toQString(e.Message);
            } catch (const css::uno::Exception &e) {
                if (!link->process().hasLiveOffice())
                    link->markGone();
                loaded->failure = OpenFailure::LoadFailed;
                loaded->error = QStringLiteral("the office could not load the file: ") + toQString(e.Message);
            }
        },
        limit);
    const Loaded outcome = inTime ? *loaded : failed;
    result.found = outcome.found;
    if (outcome.failure != OpenFailure::None || !outcome.component.is()) {
        result.failure = outcome.failure == OpenFailure::None ? OpenFailure::LoadFailed : outcome.failure;
        result.error = outcome.error;
        return result;
    }
    result.document = entryOf(expected).make(m_core, outcome.component, outcome.generation);
    return result;
}

void OfficeSession::stopOffice()
{
    endOfficeWorkWithTheProgram();
    auto link = m_core->link;
    link->process().killGroup();
    link->dropDocuments();
    if (exitInProgress())
        return; // the worker must not touch UNO any more
    m_core->run([link] { link->stop(); }, std::chrono::seconds(10));
}

void OfficeSession::startInBackground(DocumentKind first)
{
    endOfficeWorkWithTheProgram();
    if (exitInProgress())
        return;
    auto link = m_core->link;
    // A start that fails here is tried again, and reported, by the next open.
    m_core->worker.post([link, weakCore = std::weak_ptr<Core>(m_core), asked = link->generation(), first] {
        // Stopped before the start began: the program may be ending.
        if (link->generation() != asked)
            return;
        try {
            QString error;
            if (!link->ensureRunning(&error))
                return;
        } catch (const css::uno::Exception &) {
            link->markGone();
            return;
        }
        const std::shared_ptr<Core> core = weakCore.lock();
        // One warm-up for each office that runs.
        if (!core || core->warmUpGeneration.exchange(link->generation()) == link->generation())
            return;
        auto w = std::make_shared<WarmUp>();
        w->link = link;
        w->core = core;
        w->generation = link->generation();
        w->steps = warmUpSteps(first);
        core->warmUpSteps = 0;
        core->worker.postWhenIdle([w] { continueWarmUp(w); });
    });
}

void OfficeSession::setCallTimeLimit(std::chrono::milliseconds limit)
{
    m_core->link->setCallTimeLimit(limit);
}

qint64 OfficeSession::officeProcessGroup() const
{
    return m_core->link->process().processGroup();
}

std::chrono::milliseconds OfficeSession::lastStartTime() const
{
    return std::chrono::milliseconds(m_core->link->startMillis());
}

int OfficeSession::warmUpStepsTaken() const
{
    return m_core->warmUpSteps.load();
}

int OfficeSession::warmUpStepCount()
{
    return int(warmUpSteps(DocumentKind::TextDocument).size());
}

bool OfficeSession::isInstalled(const QString &programFolder)
{
    const QDir dir(programFolder);
    return QFileInfo(dir.filePath(QStringLiteral("soffice"))).isExecutable() &&
           QFileInfo::exists(dir.filePath(QStringLiteral("fundamentalrc")));
}

ConvertResult convertDocuments(const QStringList &sources, const QString &outputFolder, const QString &format,
                               const QString &profileFolder, const OfficeOptions &options)
{
    ConvertResult r;
    const QString url = profileUrl(profileFolder);
    killOfficesOfProfile(url);
    if (!seedProfile(profileFolder, officeVersion(options.programFolder))) {
        r.error = QStringLiteral("cannot write the office profile in ") + profileFolder;
        return r;
    }
    QStringList arguments = {QStringLiteral("-env:UserInstallation=") + url,
                             QStringLiteral("--headless"),
                             QStringLiteral("--norestore"),
                             QStringLiteral("--nolockcheck"),
                             QStringLiteral("--convert-to"),
                             format,
                             QStringLiteral("--outdir"),
                             outputFolder};
    for (const QString &source : sources)
        arguments << QFileInfo(source).absoluteFilePath();
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("URE_BOOTSTRAP"));
    process.setProcessEnvironment(env);
    process.start(QDir(options.programFolder).filePath(QStringLiteral("soffice")), arguments);
    const int limit = int((options.startTimeLimit + options.callTimeLimit * sources.size()).count());
    if (!process.waitForFinished(limit)) {
        process.kill();
        process.waitForFinished(5000);
        killOfficesOfProfile(url);
        r.error = QStringLiteral("the conversion did not end in time");
        return r;
    }
    const QString extension = format.section(QLatin1Char(':'), 0, 0);
    for (const QString &source : sources) {
        const QString output =
            QDir(outputFolder).filePath(QFileInfo(source).completeBaseName() + QLatin1Char('.') + extension);
        if (!QFileInfo::exists(output)) {
            r.error = QStringLiteral("no %1 made from %2: %3")
                          .arg(extension, source, QString::fromUtf8(process.readAllStandardError()));
            return r;
        }
        r.outputPaths << output;
    }
    r.ok = true;
    return r;
}

} // namespace platform::office
