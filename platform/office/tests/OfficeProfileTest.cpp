#include "platform/office/OfficeProfile.h"
#include "platform/office/OfficeWorker.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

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
