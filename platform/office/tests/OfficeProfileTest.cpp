#include "platform/office/OfficeProfile.h"
#include "platform/office/OfficeWorker.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include <sys/stat.h>

using namespace platform::office;

TEST(OfficeProfile, SeedRecordsTheVersionOnce)
{
    TempFolder dir;
    ASSERT_TRUE(seedProfile(dir.path(), u("7.4")));
    const QByteArray seeded = dir.read(u("user/registrymodifications.xcu"));
    EXPECT_TRUE(seeded.contains("<prop oor:name=\"ooSetupLastVersion\" oor:op=\"fuse\"><value>7.4</value>"));
    ASSERT_TRUE(seedProfile(dir.path(), u("7.4")));
    EXPECT_EQ(dir.read(u("user/registrymodifications.xcu")), seeded);
}

TEST(OfficeProfile, SeedKeepsWhatTheOfficeWrote)
{
    TempFolder dir;
    dir.write(u("user/registrymodifications.xcu"),
              "<?xml version=\"1.0\"?>\n<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\">\n"
              "<item oor:path=\"/x\"><prop oor:name=\"Kept\"><value>1</value></prop></item>\n</oor:items>\n");
    ASSERT_TRUE(seedProfile(dir.path(), u("7.4")));
    const QByteArray seeded = dir.read(u("user/registrymodifications.xcu"));
    EXPECT_TRUE(seeded.contains("Kept"));
    EXPECT_TRUE(seeded.contains("ooSetupLastVersion"));
    EXPECT_TRUE(seeded.trimmed().endsWith("</oor:items>"));
}

// A value the office (or anyone) left in the profile never outlives the
// next start: every locked-down setting is written with our value, once.
TEST(OfficeProfile, SeedLocksDownWhatTheProfileSaidBefore)
{
    TempFolder dir;
    dir.write(u("user/registrymodifications.xcu"),
              "<?xml version=\"1.0\"?>\n<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\">\n"
              "<item oor:path=\"/org.openoffice.Office.Calc/Content/Update\"><prop oor:name=\"Link\" "
              "oor:op=\"fuse\"><value>0</value></prop></item>\n"
              "<item oor:path=\"/org.openoffice.Office.Common/Security/Scripting\"><prop "
              "oor:name=\"MacroSecurityLevel\" oor:op=\"fuse\"><value>0</value></prop></item>\n</oor:items>\n");
    ASSERT_TRUE(seedProfile(dir.path(), u("7.4")));
    const QByteArray seeded = dir.read(u("user/registrymodifications.xcu"));
    for (const ProfileSetting &s : lockedDownSettings()) {
        const QByteArray item = "<item oor:path=\"" + QByteArray(s.path) + "\"><prop oor:name=\"" + s.name +
                                "\" oor:op=\"fuse\"><value>" + s.value + "</value></prop></item>";
        EXPECT_EQ(seeded.count(item), 1) << s.path << " " << s.name;
        EXPECT_EQ(seeded.count("<item oor:path=\"" + QByteArray(s.path) + "\"><prop oor:name=\"" + s.name + "\""), 1)
            << s.name << " is set twice";
    }
    EXPECT_TRUE(seeded.trimmed().endsWith("</oor:items>"));
    ASSERT_TRUE(seedProfile(dir.path(), u("7.4")));
    EXPECT_EQ(dir.read(u("user/registrymodifications.xcu")), seeded);
}

TEST(OfficeProfile, VersionFromTheProgramFolder)
{
    TempFolder dir;
    dir.write(u("bootstraprc"), "[Bootstrap]\nInstallMode=<installmode>\nProductKey=LibreOffice 7.4\n");
    EXPECT_EQ(officeVersion(dir.path()), u("7.4"));
    EXPECT_EQ(officeVersion(dir.file(u("nowhere"))), QString());
}

TEST(OfficeProfile, UrlIsPercentEncoded)
{
    EXPECT_EQ(profileUrl(u("/tmp/prof 中文")), u("file:///tmp/prof%20%E4%B8%AD%E6%96%87"));
}

namespace {
// A gate a task waits at until the test opens it.
struct Gate
{
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;

    void wait()
    {
        std::unique_lock lock(mutex);
        opened.wait(lock, [&] { return open; });
    }
    void release()
    {
        std::lock_guard lock(mutex);
        open = true;
        opened.notify_all();
    }
};
} // namespace

TEST(OfficeWorker, RunsTasksOnItsOwnThread)
{
    OfficeWorker worker;
    std::thread::id ran;
    ASSERT_TRUE(worker.run([&] { ran = std::this_thread::get_id(); }, std::chrono::seconds(10)));
    EXPECT_TRUE(ran != std::this_thread::get_id());
}

TEST(OfficeWorker, GivesUpAtTheLimitAndSkipsWhatHadNotBegun)
{
    OfficeWorker worker;
    auto gate = std::make_shared<Gate>();
    auto skipped = std::make_shared<std::atomic<bool>>(true);
    auto began = std::make_shared<std::atomic<bool>>(false);
    // The first task hangs past its limit; the second waits behind it and
    // is given up before it begins. The first limit leaves a loaded machine
    // time to start the hanging task, or the test would prove nothing.
    EXPECT_FALSE(worker.run(
        [gate, began] {
            *began = true;
            gate->wait();
        },
        std::chrono::seconds(1)));
    ASSERT_TRUE(*began);
    EXPECT_FALSE(worker.run([skipped] { *skipped = false; }, std::chrono::milliseconds(20)));
    gate->release();
    EXPECT_TRUE(worker.run([] {}, std::chrono::seconds(10)));
    EXPECT_TRUE(*skipped);
}

// A posted task runs on the worker while the poster goes on: posting
// behind a task that hangs returns at once, and a later run waits for both.
TEST(OfficeWorker, PostReturnsWhileTheWorkerIsBusy)
{
    OfficeWorker worker;
    auto gate = std::make_shared<Gate>();
    auto order = std::make_shared<std::vector<int>>();
    ASSERT_TRUE(worker.post([gate, order] {
        gate->wait();
        order->push_back(1);
    }));
    ASSERT_TRUE(worker.post([order] { order->push_back(2); }));
    EXPECT_TRUE(order->empty());
    gate->release();
    ASSERT_TRUE(worker.run([order] { order->push_back(3); }, std::chrono::seconds(10)));
    EXPECT_EQ(*order, (std::vector<int>{1, 2, 3}));
}

// Idle tasks yield to every task queued before or after them: a posted
// task behind a busy worker goes first, and the idle tasks keep their order.
TEST(OfficeWorker, IdleTasksGoAfterEveryOtherQueuedTask)
{
    OfficeWorker worker(std::chrono::milliseconds(0));
    auto gate = std::make_shared<Gate>();
    auto order = std::make_shared<std::vector<int>>();
    auto last = std::make_shared<std::promise<void>>();
    std::future<void> lastRan = last->get_future();
    ASSERT_TRUE(worker.post([gate, order] {
        gate->wait();
        order->push_back(1);
    }));
    ASSERT_TRUE(worker.postWhenIdle([order] { order->push_back(2); }));
    ASSERT_TRUE(worker.postWhenIdle([order, last] {
        order->push_back(3);
        last->set_value();
    }));
    ASSERT_TRUE(worker.post([order] { order->push_back(4); }));
    gate->release();
    ASSERT_EQ(lastRan.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_EQ(*order, (std::vector<int>{1, 4, 2, 3}));
}

// Within the idle pause after a run() an idle task waits, so that calls one
// after another never wait behind it; one still waiting when the worker
// ends never runs.
TEST(OfficeWorker, IdleTasksWaitOutThePauseAfterARun)
{
    auto ran = std::make_shared<std::atomic<bool>>(false);
    {
        OfficeWorker worker(std::chrono::hours(1));
        ASSERT_TRUE(worker.run([] {}, std::chrono::seconds(10)));
        ASSERT_TRUE(worker.postWhenIdle([ran] { *ran = true; }));
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(worker.run([] {}, std::chrono::seconds(10)));
        EXPECT_FALSE(*ran);
    }
    EXPECT_FALSE(*ran);
}

// A task on the worker that asks for a run() of its own gets it at once:
// queued, it would wait for itself until the limit.
TEST(OfficeWorker, ARunAskedOnTheWorkerRunsAtOnce)
{
    OfficeWorker worker;
    bool inner = false;
    bool innerInTime = false;
    std::thread::id outerThread;
    std::thread::id innerThread;
    ASSERT_TRUE(worker.run(
        [&] {
            outerThread = std::this_thread::get_id();
            innerInTime = worker.run(
                [&] {
                    inner = true;
                    innerThread = std::this_thread::get_id();
                },
                std::chrono::seconds(30));
        },
        std::chrono::seconds(10)));
    EXPECT_TRUE(inner);
    EXPECT_TRUE(innerInTime);
    EXPECT_EQ(innerThread, outerThread);
}

TEST(OfficeProfile, CacheFolderFromTheEnvironment)
{
    struct Case
    {
        const char *xdg;
        const char *expected;
    };
    for (const Case &c : {Case{"/var/cache/u", "/var/cache/u"}, Case{"/var/cache/u/", "/var/cache/u"},
                          Case{"", "/home/u/.cache"}, Case{"relative/cache", "/home/u/.cache"}}) {
        SCOPED_TRACE(c.xdg);
        EXPECT_EQ(userCacheFolder(QString::fromUtf8(c.xdg), u("/home/u")), QString::fromUtf8(c.expected));
    }
    EXPECT_EQ(cachedProfileFolder(u("/home/u/.cache")), u("/home/u/.cache/exampad/office-profile"));
}

namespace {
int modeOf(const QString &path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode) ? int(st.st_mode & 07777) : -1;
}
} // namespace

// Whatever stands where the profile belongs, the claim leaves a private
// folder of ours there; what the office wrote in a good one stays, what
// documents an earlier run placed go.
TEST(OfficeProfile, ClaimMakesThePrivateFolderAgain)
{
    struct Case
    {
        const char *name;
        std::function<void(const TempFolder &, const QString &)> make;
        bool keepsSettings;
    };
    const Case cases[] = {
        {"missing", [](const TempFolder &, const QString &) {}, false},
        {"a file", [](const TempFolder &dir, const QString &) { dir.write(u("exampad/office-profile"), "x"); }, false},
        {"a link elsewhere",
         [](const TempFolder &dir, const QString &profile) {
             dir.makeDir(u("exampad"));
             dir.makeDir(u("elsewhere"));
             ASSERT_TRUE(QFile::link(dir.file(u("elsewhere")), profile));
         },
         false},
        {"open to others",
         [](const TempFolder &dir, const QString &profile) {
             dir.write(u("exampad/office-profile/user/registrymodifications.xcu"), "kept");
             dir.write(u("exampad/office-profile/documents/old.docx"), "old");
             ::chmod(QFile::encodeName(profile).constData(), 0755);
             ::chmod(QFile::encodeName(dir.file(u("exampad"))).constData(), 0777);
         },
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const QString profile = cachedProfileFolder(dir.path());
        c.make(dir, profile);
        QString error;
        const auto claimed = claimProfile(profile, &error);
        ASSERT_TRUE(claimed) << qPrintable(error);
        EXPECT_EQ(claimed->folder(), profile);
        EXPECT_EQ(modeOf(profile), 0700);
        EXPECT_EQ(modeOf(dir.file(u("exampad"))), 0700);
        EXPECT_EQ(QFileInfo::exists(profile + u("/user/registrymodifications.xcu")), c.keepsSettings);
        EXPECT_FALSE(QFileInfo::exists(profile + u("/documents/old.docx")));
        EXPECT_TRUE(QFileInfo(dir.file(u("elsewhere"))).isDir() || !QFileInfo::exists(dir.file(u("elsewhere"))));
    }
}

// Two runs never share one profile: the second is refused until the first
// lets it go.
TEST(OfficeProfile, OneRunHoldsTheProfileAtATime)
{
    TempFolder dir;
    const QString profile = cachedProfileFolder(dir.path());
    QString error;
    auto first = claimProfile(profile, &error);
    ASSERT_TRUE(first) << qPrintable(error);
    EXPECT_FALSE(claimProfile(profile, &error));
    EXPECT_FALSE(error.isEmpty());
    first.reset();
    EXPECT_TRUE(claimProfile(profile, &error)) << qPrintable(error);
}

// What the office could not start on goes, the documents placed for it
// stay.
TEST(OfficeProfile, RemakeKeepsOnlyThePlacedDocuments)
{
    TempFolder dir;
    dir.write(u("p/user/registrymodifications.xcu"), "broken");
    dir.write(u("p/documents/work.docx"), "doc");
    dir.write(u("p/stray"), "x");
    ASSERT_TRUE(remakeProfile(dir.file(u("p"))));
    EXPECT_EQ(QDir(dir.file(u("p"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{u("documents")});
    EXPECT_EQ(dir.read(u("p/documents/work.docx")), QByteArray("doc"));
}

// At the program's end a worker takes nothing more: what waits behind the
// task in hand never runs, a run() waiting for it gives up at once whatever
// its limit, and end() tells whether the task in hand has ended within its
// limit.
TEST(OfficeWorker, EndDropsWhatWaitsAndWaitsForTheTaskInHand)
{
    OfficeWorker worker(std::chrono::milliseconds(0));
    auto gate = std::make_shared<Gate>();
    auto began = std::make_shared<std::promise<void>>();
    std::future<void> inHand = began->get_future();
    auto inHandEnded = std::make_shared<std::atomic<bool>>(false);
    auto ran = std::make_shared<std::atomic<int>>(0);
    ASSERT_TRUE(worker.post([gate, began, inHandEnded] {
        began->set_value();
        gate->wait();
        *inHandEnded = true;
    }));
    ASSERT_EQ(inHand.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    ASSERT_TRUE(worker.post([ran] { ++*ran; }));
    ASSERT_TRUE(worker.postWhenIdle([ran] { ++*ran; }));
    std::future<bool> waiting =
        std::async(std::launch::async, [&worker, ran] { return worker.run([ran] { ++*ran; }, std::chrono::hours(1)); });

    EXPECT_FALSE(worker.end(std::chrono::milliseconds(20)));
    EXPECT_FALSE(waiting.get());
    EXPECT_FALSE(worker.post([ran] { ++*ran; }));
    EXPECT_FALSE(worker.run([ran] { ++*ran; }, std::chrono::seconds(10)));
    EXPECT_FALSE(*inHandEnded);
    gate->release();
    EXPECT_TRUE(worker.end(std::chrono::seconds(30)));
    EXPECT_TRUE(*inHandEnded);
    EXPECT_EQ(*ran, 0);
}
