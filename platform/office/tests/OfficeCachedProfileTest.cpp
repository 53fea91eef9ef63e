#include "platform/office/OfficeProfile.h"
#include "platform/office/OfficeSession.h"
#include "platform/office/WordDocument.h"
#include "platform/office/testing/OfficeProcesses.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <functional>

using namespace platform::office;

// The profile kept in the user's cache folder from run to run, through the
// real office.
namespace {

const QString Letter = QStringLiteral(OFFICE_FIXTURE_DIR "/kinds/letter.fodt");

// One program run: claims the kept profile, starts the office in the
// background as a window would, then opens the letter.
void runOnce(const QString &profile)
{
    QString error;
    const auto claimed = claimProfile(profile, &error);
    ASSERT_TRUE(claimed) << qPrintable(error);
    OfficeOptions options;
    options.profileFolder = claimed->folder();
    options.remakeBrokenProfile = true;
    OfficeSession session(options);
    session.startInBackground(DocumentKind::TextDocument);

    OfficeOpenResult opened = session.openDocument(Letter, DocumentKind::TextDocument);
    ASSERT_TRUE(opened.ok()) << qPrintable(opened.error);
    opened.document->close();
    const qint64 group = session.officeProcessGroup();
    EXPECT_GT(group, 0);
    // Asked again while it runs: the same office serves the next open.
    session.startInBackground(DocumentKind::TextDocument);
    opened = session.openDocument(Letter, DocumentKind::TextDocument);
    ASSERT_TRUE(opened.ok()) << qPrintable(opened.error);
    opened.document->close();
    EXPECT_EQ(session.officeProcessGroup(), group);
}

} // namespace

TEST(CachedProfile, ASecondRunStartsOnTheProfileTheFirstLeft)
{
    if (!OfficeSession::isInstalled())
        GTEST_SKIP() << "LibreOffice is not installed";
    TempFolder cache;
    const QString profile = cachedProfileFolder(cache.path());
    ASSERT_NO_FATAL_FAILURE(runOnce(profile));
    QFile settings(profile + u("/user/registrymodifications.xcu"));
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_TRUE(settings.readAll().contains("ooSetupLastVersion"));
    settings.close();
    ASSERT_NO_FATAL_FAILURE(runOnce(profile));
}

// A profile broken between runs, whatever broke it, is made again and the
// office starts on it.
TEST(CachedProfile, ABrokenProfileIsMadeAgain)
{
    if (!OfficeSession::isInstalled())
        GTEST_SKIP() << "LibreOffice is not installed";
    struct Case
    {
        const char *name;
        std::function<void(const TempFolder &)> breakIt;
    };
    const Case cases[] = {
        {"the profile a file",
         [](const TempFolder &cache) {
             QDir(cache.file(u("exampad/office-profile"))).removeRecursively();
             cache.write(u("exampad/office-profile"), "x");
         }},
        {"its user folder a file",
         [](const TempFolder &cache) {
             QDir(cache.file(u("exampad/office-profile/user"))).removeRecursively();
             cache.write(u("exampad/office-profile/user"), "x");
         }},
        {"its settings garbage",
         [](const TempFolder &cache) {
             cache.write(u("exampad/office-profile/user/registrymodifications.xcu"), "\x01\x02not xml");
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder cache;
        const QString profile = cachedProfileFolder(cache.path());
        ASSERT_NO_FATAL_FAILURE(runOnce(profile));
        c.breakIt(cache);
        ASSERT_NO_FATAL_FAILURE(runOnce(profile));
        EXPECT_TRUE(QFileInfo(profile + u("/user")).isDir());
    }
}

// Stopped right after the background start was asked, as at the program's
// end: no office is left running and the next open starts one.
TEST(CachedProfile, AStopRightAfterTheBackgroundStartLeavesNoOffice)
{
    if (!OfficeSession::isInstalled())
        GTEST_SKIP() << "LibreOffice is not installed";
    TempFolder cache;
    QString error;
    const auto claimed = claimProfile(cachedProfileFolder(cache.path()), &error);
    ASSERT_TRUE(claimed) << qPrintable(error);
    OfficeOptions options;
    options.profileFolder = claimed->folder();
    OfficeSession session(options);
    session.startInBackground(DocumentKind::TextDocument);
    session.stopOffice();
    EXPECT_EQ(session.officeProcessGroup(), 0);
    OfficeOpenResult opened = session.openDocument(Letter, DocumentKind::TextDocument);
    ASSERT_TRUE(opened.ok()) << qPrintable(opened.error);
    opened.document->close();
}

namespace {
// The session's warm-up has taken all its steps, looked at for at most
// `seconds` (a loaded machine takes several).
bool warmUpEnds(const OfficeSession &session, int seconds)
{
    QElapsedTimer waited;
    waited.start();
    while (session.warmUpStepsTaken() < OfficeSession::warmUpStepCount()) {
        if (waited.elapsed() > seconds * 1000)
            return false;
        QThread::msleep(50);
    }
    return true;
}
} // namespace

// A grading asked right after the background start is served as soon as the
// office runs: no step of the warm-up comes before it or between its calls.
TEST(CachedProfile, AGradingAskedDuringTheWarmUpGoesFirst)
{
    if (!OfficeSession::isInstalled())
        GTEST_SKIP() << "LibreOffice is not installed";
    TempFolder cache;
    QString error;
    const auto claimed = claimProfile(cachedProfileFolder(cache.path()), &error);
    ASSERT_TRUE(claimed) << qPrintable(error);
    OfficeOptions options;
    options.profileFolder = claimed->folder();
    // Longer than the test: after the grading's first call no step begins.
    options.warmUpPause = std::chrono::hours(1);
    OfficeSession session(options);
    session.startInBackground(DocumentKind::TextDocument);
    OfficeOpenResult opened = session.openDocument(Letter, DocumentKind::TextDocument);
    ASSERT_TRUE(opened.ok()) << qPrintable(opened.error);
    auto *letter = dynamic_cast<WordDocument *>(opened.document.get());
    ASSERT_NE(letter, nullptr);
    const OfficeReading<int> paragraphs = letter->paragraphCount();
    ASSERT_TRUE(paragraphs.hasValue());
    for (int n = 1; n <= paragraphs.value(); ++n) {
        const OfficeReading<WordRange> paragraph = letter->paragraph(n);
        ASSERT_TRUE(paragraph.hasValue());
        EXPECT_TRUE(letter->font(paragraph.value()).size.hasValue());
    }
    letter->close();
    EXPECT_EQ(session.warmUpStepsTaken(), 0);
}

// Left alone, the warm-up takes every step (its reads through the readers
// included) and leaves none of its documents behind; a later background
// start of the same office warms nothing again.
TEST(CachedProfile, TheWarmUpRunsToItsEndWhenNothingElseIsAsked)
{
    if (!OfficeSession::isInstalled())
        GTEST_SKIP() << "LibreOffice is not installed";
    TempFolder cache;
    QString error;
    const auto claimed = claimProfile(cachedProfileFolder(cache.path()), &error);
    ASSERT_TRUE(claimed) << qPrintable(error);
    OfficeOptions options;
    options.profileFolder = claimed->folder();
    options.warmUpPause = std::chrono::milliseconds(0);
    OfficeSession session(options);
    session.startInBackground(DocumentKind::TextDocument);
    ASSERT_TRUE(warmUpEnds(session, 180)) << session.warmUpStepsTaken() << " of " << OfficeSession::warmUpStepCount();
    const qint64 group = session.officeProcessGroup();
    EXPECT_GT(group, 0);
    EXPECT_TRUE(QDir(claimed->folder() + u("/documents")).entryList(QDir::Files).isEmpty());

    session.startInBackground(DocumentKind::TextDocument);
    OfficeOpenResult opened = session.openDocument(Letter, DocumentKind::TextDocument);
    ASSERT_TRUE(opened.ok()) << qPrintable(opened.error);
    opened.document->close();
    EXPECT_EQ(session.officeProcessGroup(), group);
    EXPECT_EQ(session.warmUpStepsTaken(), OfficeSession::warmUpStepCount());
}

namespace {
const char *const EndingChild = "OFFICE_WARM_UP_ENDING_CHILD";
} // namespace

// A program that ends in the middle of the warm-up, a document of it still
// open in the office, ends at once and cleanly: it touches nothing of the
// UNO runtime its end takes down, and leaves no office behind. The program
// is this test again, in a process of its own.
TEST(CachedProfile, AProgramEndingDuringTheWarmUpEndsCleanly)
{
    if (!OfficeSession::isInstalled())
        GTEST_SKIP() << "LibreOffice is not installed";
    if (qEnvironmentVariableIsSet(EndingChild)) {
        OfficeOptions options;
        options.profileFolder = qEnvironmentVariable(EndingChild);
        options.warmUpPause = std::chrono::milliseconds(0);
        // Kept to the program's end, as the program's own session is.
        static OfficeSession session(options);
        session.startInBackground(DocumentKind::TextDocument);
        QElapsedTimer waited;
        waited.start();
        // The flat document is open from the second step on.
        while (session.warmUpStepsTaken() < 3 && waited.elapsed() < 120000)
            QThread::msleep(5);
        std::printf("group %lld steps %d\n", static_cast<long long>(session.officeProcessGroup()),
                    session.warmUpStepsTaken());
        std::fflush(stdout);
        std::exit(0);
    }
    TempFolder profile;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(EndingChild), profile.path());
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QFileInfo(u("/proc/self/exe")).canonicalFilePath(),
                {u("--gtest_filter=CachedProfile.AProgramEndingDuringTheWarmUpEndsCleanly")});
    ASSERT_TRUE(child.waitForFinished(180000));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0);
    const QString said = QString::fromLatin1(child.readAllStandardOutput());
    const qsizetype at = said.indexOf(u("group "));
    ASSERT_GE(at, 0) << qPrintable(said);
    const QStringList words = said.mid(at).split(QLatin1Char(' '));
    ASSERT_GE(words.size(), 4);
    const qint64 group = words[1].toLongLong();
    EXPECT_GT(group, 0);
    EXPECT_GE(words[3].toInt(), 3) << "ended before the warm-up reached a document";
    EXPECT_LT(words[3].toInt(), OfficeSession::warmUpStepCount()) << "ended after the warm-up";
    EXPECT_FALSE(groups::groupRuns(pid_t(group)));
}
