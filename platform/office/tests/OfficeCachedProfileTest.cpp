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
#include <memory>
#include <vector>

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
const char *const EndingAfter = "OFFICE_WARM_UP_ENDING_AFTER";

// Where in the warm-up a program ends: the steps taken by then, the one in
// hand being a call into the office.
struct Ending
{
    const char *name;
    int stepsTaken;
};

const Ending Endings[] = {
    {"loading the flat document", 1},
    {"storing a copy of it", 2},
    {"loading the copy", 3},
    {"reading the copy", 4},
    {"loading a copy of another format", 6},
};
} // namespace

// A program that ends in the middle of the warm-up, a call of it still in
// the office, ends at once and cleanly: it touches nothing of the UNO
// runtime its end takes down, and leaves no office behind. The program is
// this test again, in a process of its own; the programs of every row run
// at once, as on a loaded machine, where the worker takes longest to get
// back from the killed office.
TEST(CachedProfile, AProgramEndingDuringTheWarmUpEndsCleanly)
{
    if (!OfficeSession::isInstalled())
        GTEST_SKIP() << "LibreOffice is not installed";
    if (qEnvironmentVariableIsSet(EndingChild)) {
        OfficeOptions options;
        options.profileFolder = qEnvironmentVariable(EndingChild);
        options.warmUpPause = std::chrono::milliseconds(0);
        const int endAfter = qEnvironmentVariableIntValue(EndingAfter);
        // Kept to the program's end, as the program's own session is.
        static OfficeSession session(options);
        session.startInBackground(DocumentKind::TextDocument);
        QElapsedTimer waited;
        waited.start();
        while (session.warmUpStepsTaken() < endAfter && waited.elapsed() < 120000)
            QThread::msleep(5);
        std::printf("group %lld steps %d\n", static_cast<long long>(session.officeProcessGroup()),
                    session.warmUpStepsTaken());
        std::fflush(stdout);
        std::exit(0);
    }
    std::vector<std::unique_ptr<TempFolder>> profiles;
    std::vector<std::unique_ptr<QProcess>> children;
    for (const Ending &ending : Endings) {
        profiles.push_back(std::make_unique<TempFolder>());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(EndingChild), profiles.back()->path());
        env.insert(QString::fromLatin1(EndingAfter), QString::number(ending.stepsTaken));
        auto child = std::make_unique<QProcess>();
        child->setProcessEnvironment(env);
        child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child->start(QFileInfo(u("/proc/self/exe")).canonicalFilePath(),
                     {u("--gtest_filter=CachedProfile.AProgramEndingDuringTheWarmUpEndsCleanly")});
        children.push_back(std::move(child));
    }
    for (size_t i = 0; i < children.size(); ++i) {
        SCOPED_TRACE(Endings[i].name);
        QProcess &child = *children[i];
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
        EXPECT_GE(words[3].toInt(), Endings[i].stepsTaken) << "ended before the warm-up reached that step";
        EXPECT_LT(words[3].toInt(), OfficeSession::warmUpStepCount()) << "ended after the warm-up";
        EXPECT_FALSE(groups::groupRuns(pid_t(group)));
    }
}
