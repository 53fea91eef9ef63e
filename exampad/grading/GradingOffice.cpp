#include "exampad/grading/GradingOffice.h"

#include "exampad/shared/Logging.h"
#include "platform/office/OfficeProfile.h"
#include "platform/office/OfficeSession.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringView>

#include <memory>

namespace exampad::grading {

namespace {
platform::office::OfficeApp *installedApp = nullptr;

// The session of the program: on the profile kept in the user's cache
// folder, which spares every run after the first the slow start of a new
// profile; on a temporary one while another run holds it.
std::unique_ptr<platform::office::OfficeSession> programSession()
{
    using namespace platform::office;
    static std::unique_ptr<ClaimedProfile> claimed;
    OfficeOptions options;
    const QString folder =
        cachedProfileFolder(userCacheFolder(qEnvironmentVariable("XDG_CACHE_HOME"), QDir::homePath()));
    QString error;
    claimed = claimProfile(folder, &error);
    if (claimed) {
        options.profileFolder = claimed->folder();
        options.remakeBrokenProfile = true;
    } else {
        qCWarning(lcGrading).noquote()
            << QStringLiteral("office: a temporary profile instead of %1: %2").arg(folder, error);
    }
    return std::make_unique<OfficeSession>(options);
}

// The document each kind graded in the office reads (gradedInOffice()).
struct OfficeKind
{
    QStringView letter;
    platform::office::DocumentKind document;
};

const OfficeKind OfficeKinds[] = {
    {u"W", platform::office::DocumentKind::TextDocument},
    {u"E", platform::office::DocumentKind::Spreadsheet},
    {u"P", platform::office::DocumentKind::Presentation},
};

platform::office::DocumentKind documentKindOf(QStringView kind)
{
    for (const OfficeKind &entry : OfficeKinds) {
        if (entry.letter == kind)
            return entry.document;
    }
    return platform::office::DocumentKind::TextDocument;
}
} // namespace

platform::office::OfficeApp &officeApp()
{
    if (installedApp != nullptr)
        return *installedApp;
    // Made on first use and kept to the end: starting the office costs far
    // more than a grading.
    static const std::unique_ptr<platform::office::OfficeSession> session = programSession();
    return *session;
}

void setOfficeApp(platform::office::OfficeApp *app)
{
    installedApp = app;
}

platform::office::OfficeApp &officeOf(const GradingContext &context)
{
    return context.office != nullptr ? *context.office : officeApp();
}

void startOfficeFor(QStringView kind)
{
    if (!gradedInOffice(kind))
        return;
    // A start still under way when the program ends is stopped while the
    // application lives, not left to the static destructors.
    static bool stopsAtQuit = false;
    if (!stopsAtQuit && QCoreApplication::instance() != nullptr) {
        stopsAtQuit = true;
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                         [] { officeApp().stopOffice(); });
    }
    officeApp().startInBackground(documentKindOf(kind));
}

} // namespace exampad::grading
