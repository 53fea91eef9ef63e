/*
 * Tests the start-up splash window FrmStart. Each test lays out a small installation in the
 * program folder with install(). It then builds a FrmStart whose callback counts hand-overs to the
 * home window, and calls Form_Load with a QLockFile and its path in a separate runtime folder. A
 * lock already held, or any broken part of the installation, must make Form_Load return false
 * after exactly one recorded prompt, with no hand-over. A good start sizes and titles the splash
 * from the installation and then hands over once through a timer, whose interval the tests set to
 * zero.
 */
#include "exampad/home/FrmStart.h"
#include "exampad/shared/GlobalState.h"
#include "platform/net/ConnectedState.h"
#include "platform/registry/RegStore.h"
#include "platform/text/CodedLine.h"
#include "platform/text/TextFile.h"
#include "testing/HostileFiles.h"
#include "testing/ProgramFixture.h"
#include "testing/ScriptedPrompt.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QLockFile>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

using namespace exampad;
namespace coded = platform::text::coded;
namespace reg = platform::registry;
namespace net = platform::net;

namespace {
// Names every entry in folder, hidden ones included but not . and .., in the order QDir returns
// them. Comparing two listings shows whether anything was created or removed in between.
QStringList listing(const QString &folder)
{
    QStringList all;
    QDir dir(folder);
    for (const QFileInfo &info : dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        all.append(info.fileName());
    return all;
}

// Adds a runtime folder that keeps the lock file out of the program folder, and a scripted prompt
// that records each question instead of showing a box.
class FrmStartTest : public ProgramFixture
{
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        // Set after ProgramFixture::SetUp so the value holds for the whole test.
        ProgramName = u("exampad");
        // Every network query during a test answers connected over LAN, so the hand-over can turn
        // NetOnline true without a real network. TearDown removes the query by installing an empty
        // one.
        net::installQuery([] { return net::ConnectedState{true, net::Flags::Lan, u("fake0")}; });
    }
    void TearDown() override
    {
        net::installQuery({});
        // A splash that is still alive, or a box that is really shown, would leave a top-level
        // widget and fail every test here.
        EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
        ProgramFixture::TearDown();
    }

    void install()
    {
        QStringList version;
        for (const QString &line : {u("综合练习"), u(""), u("exdata"), u("12"), u("A")})
            version.append(*coded::encodeLine(line));
        platform::text::writeLines(m_program.file(u("ver.txt")), version);
        m_program.makeDir(u("exdata"));
        // Every one of the 41 lines holds a coded dash, so any line FrmStart reads besides 0 and 9
        // is present.
        QStringList product(41, *coded::encodeLine(u("-")));
        product[0] = *coded::encodeLine(u("晴川中学"));
        product[9] = *coded::encodeLine(u("信息技术考试练习系统"));
        platform::text::writeLines(m_program.file(u("exdata/288901.rar")), product);
        m_program.write(u("exdata/288892.rar"), "1\r\n");
        // The splash takes its size and picture from this image; the load test expects a 440x99
        // window with a red pixel at 10,10.
        QImage splash(440, 99, QImage::Format_RGB32);
        splash.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        splash.save(&buffer, "PNG");
        m_program.write(u("exdata/9l0059.rar"), png);
    }

    TempFolder m_runtime;
    ScriptedPrompt m_prompt;
};
} // namespace

// A lock held by another QLockFile stands for a running copy, and Form_Load must refuse before the
// installation is read.
TEST_F(FrmStartTest, SecondInstanceIsRefusedAndWritesNothing)
{
    install();
    // Differs from install's value, so the final byte check can tell this content apart from what
    // install() wrote.
    m_program.write(u("exdata/288892.rar"), "0\r\n");
    const QStringList before = listing(m_program.path());
    QLockFile first(m_runtime.file(u("exampad.lock")));
    // tryLock(0) returns at once; first must hold the lock for second to fail.
    ASSERT_TRUE(first.tryLock(0));

    ScopedPrompt scoped(m_prompt);
    int homes = 0;
    auto *splash = new FrmStart([&] { ++homes; });
    QLockFile second(m_runtime.file(u("exampad.lock")));
    EXPECT_FALSE(splash->Form_Load(second, m_runtime.file(u("exampad.lock"))));
    // After a refusal the splash is still alive, so the test deletes it; otherwise TearDown's
    // empty top-level check would fail.
    delete splash;

    ASSERT_EQ(m_prompt.asked.size(), 1);
    const auto &q = m_prompt.asked.first();
    EXPECT_TRUE(q.ownBox);
    EXPECT_EQ(q.style, 3);
    EXPECT_EQ(q.title, u("系统提示"));
    EXPECT_EQ(q.text, u("考试练习系统已在运行。如果你没有找到，请关闭其它窗口和程序，或者注销或重启。"));
    EXPECT_EQ(homes, 0);
    EXPECT_EQ(listing(m_program.path()), before);
    EXPECT_EQ(m_program.read(u("exdata/288892.rar")), QByteArray("0\r\n"));
    EXPECT_FALSE(QFile::exists(m_config.file(u("registry.json"))));
    EXPECT_TRUE(AppTitle.isEmpty()) << "the installation is not even read";
}

// CurPaper is set to 5 beforehand to show that Form_Load resets it to 0. NetOnline stays false
// until the hand-over turns it true.
TEST_F(FrmStartTest, SplashHandsOverToTheHomeWindow)
{
    install();
    ScopedPrompt scoped(m_prompt);
    int homes = 0;
    // QPointer turns null when the splash deletes itself after handing over.
    QPointer<FrmStart> splash = new FrmStart([&] { ++homes; });
    QLockFile lock(m_runtime.file(u("exampad.lock")));
    CurPaper = 5;
    ASSERT_TRUE(splash->Form_Load(lock, m_runtime.file(u("exampad.lock"))));

    EXPECT_EQ(splash->size(), QSize(440, 99));
    EXPECT_EQ(splash->windowTitle(), u("晴川中学信息技术考试练习系统——综合练习"));
    EXPECT_EQ(CurPaper, 0);
    EXPECT_EQ(DataPath, m_program.path() + u("/exdata/"));
    splash->show();
    const QImage shown = splash->grab().toImage();
    EXPECT_EQ(shown.pixelColor(10, 10), QColor(Qt::red)) << "the splash picture is drawn";
    EXPECT_FALSE(NetOnline);

    // With interval 0 the hand-over timer fires on the next event-loop pass instead of after its
    // usual delay.
    splash->setHandOverInterval(0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return homes == 1; }, 5000));
    // Runs pending deleteLater calls so the splash's self-deletion shows in the QPointer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(splash.isNull()) << "the splash is gone once it handed over";
    EXPECT_TRUE(NetOnline);
    EXPECT_TRUE(m_prompt.asked.isEmpty());

    // One more event pass; a repeating timer would call the callback again here and fail the
    // count.
    QCoreApplication::processEvents();
    EXPECT_EQ(homes, 1) << "the timer fires once";
}

namespace {
// One way to break a start: breakIt damages the folders and returns the lock path to use, and said
// must appear in the single prompt.
struct BrokenCase
{
    const char *name;
    // Breaks the installed program folder; returns the lock path to use.
    QString (*breakIt)(TempFolder &program, TempFolder &runtime);
    const char *said; // a part of what the student is told
};

// Runs SaysWhatFailedAndEnds once for each BrokenCase below.
class BrokenStart : public FrmStartTest, public ::testing::WithParamInterface<BrokenCase>
{};

// The usual lock path, for cases that break the installation rather than the lock.
QString lockIn(TempFolder &runtime)
{
    return runtime.file(u("exampad.lock"));
}
} // namespace

// A start that cannot go on says what failed, and opens nothing.
TEST_P(BrokenStart, SaysWhatFailedAndEnds)
{
    // install() runs first, so each case breaks just one thing in an otherwise good installation.
    install();
    const QString lockPath = GetParam().breakIt(m_program, m_runtime);
    ScopedPrompt scoped(m_prompt);
    int homes = 0;
    auto *splash = new FrmStart([&] { ++homes; });
    QLockFile lock(lockPath);
    const bool loaded = splash->Form_Load(lock, lockPath);
    delete splash;

    EXPECT_FALSE(loaded);
    ASSERT_EQ(m_prompt.asked.size(), 1);
    EXPECT_EQ(m_prompt.asked.first().style, 3);
    EXPECT_TRUE(m_prompt.asked.first().text.contains(u(GetParam().said))) << m_prompt.asked.first().text.toStdString();
    // No broken start may be reported as a second running copy.
    EXPECT_FALSE(m_prompt.asked.first().text.contains(u("已在运行")));
    // The reason is Chinese: outside the quoted paths no Latin letter is left.
    QString reason = m_prompt.asked.first().text;
    // Quoted paths are cut out first because they hold Latin letters, such as exampad.lock or
    // ver.txt.
    reason.remove(QRegularExpression(u("“[^”]*”")));
    EXPECT_FALSE(reason.contains(QRegularExpression(u("[A-Za-z]")))) << m_prompt.asked.first().text.toStdString();
    EXPECT_EQ(homes, 0);
}

// Most expected fragments end with the closing quote and the reason after it, so both the path and
// the reason are checked.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenStart,
    ::testing::Values(BrokenCase{"lockFolderMissing",
                                 [](TempFolder &, TempFolder &runtime) { return runtime.file(u("gone/exampad.lock")); },
                                 "gone/exampad.lock”（不存在）"},
                      BrokenCase{"lockPathIsAFolder",
                                 [](TempFolder &, TempFolder &runtime) { return runtime.makeDir(u("exampad.lock")); },
                                 "exampad.lock”（这是一个文件夹）"},
                      BrokenCase{"versionFileMissing",
                                 [](TempFolder &program, TempFolder &runtime) {
                                     QFile::remove(program.file(u("ver.txt")));
                                     return lockIn(runtime);
                                 },
                                 "ver.txt”（不存在）"},
                      BrokenCase{"versionFileIsAFolder",
                                 [](TempFolder &program, TempFolder &runtime) {
                                     QFile::remove(program.file(u("ver.txt")));
                                     // The file is removed first so a folder can take its name.
                                     program.makeDir(u("ver.txt"));
                                     return lockIn(runtime);
                                 },
                                 "ver.txt”（这是一个文件夹）"},
                      BrokenCase{"versionFileEmpty",
                                 [](TempFolder &program, TempFolder &runtime) {
                                     // A zero-byte file that exists is reported differently from a
                                     // missing one.
                                     program.write(u("ver.txt"), "");
                                     return lockIn(runtime);
                                 },
                                 "ver.txt”是空的"},
                      BrokenCase{"versionFileHuge",
                                 [](TempFolder &program, TempFolder &runtime) {
                                     QFile file(program.file(u("ver.txt")));
                                     EXPECT_TRUE(file.open(QIODevice::Append));
                                     // The file becomes one byte larger than TextFileLimit; resize
                                     // pads it with zero bytes, so only the size matters.
                                     EXPECT_TRUE(file.resize(platform::text::TextFileLimit + 1));
                                     return lockIn(runtime);
                                 },
                                 "ver.txt”（文件太大）"},
                      BrokenCase{"versionFileFifo",
                                 [](TempFolder &program, TempFolder &runtime) {
                                     QFile::remove(program.file(u("ver.txt")));
                                     // Opening a FIFO for reading blocks until a writer appears,
                                     // so it must be refused as not an ordinary file.
                                     hostile::makeFifo(program.file(u("ver.txt")));
                                     return lockIn(runtime);
                                 },
                                 "ver.txt”（不是普通文件）"},
                      BrokenCase{
                          "dataFolderOutside",
                          [](TempFolder &program, TempFolder &runtime) {
                              QStringList version;
                              for (const QString &line : {u("综合练习"), u(""), u("..\\exdata"), u("12"), u("A")})
                                  version.append(*coded::encodeLine(line));
                              platform::text::writeLines(program.file(u("ver.txt")), version);
                              return lockIn(runtime);
                          },
                          "数据文件夹“..\\exdata”不在程序文件夹里"}),
    CaseName());

// A program folder that takes no files is told once, and the start goes on.
TEST_F(FrmStartTest, ReadOnlyProgramFolderIsToldOnce)
{
    install();
    // A writable folder gives an empty notice, so any notice below comes from the folder being
    // read-only.
    EXPECT_TRUE(readOnlyFolderNotice(m_program.path()).isEmpty());
    // Where no folder can be denied writes, the test is skipped instead of failing.
    if (!hostile::makeFolderTakeNoFiles(m_program.path()))
        GTEST_SKIP() << "no folder here can be made read-only";
    ScopedPrompt scoped(m_prompt);
    int homes = 0;
    QPointer<FrmStart> splash = new FrmStart([&] { ++homes; });
    QLockFile lock(m_runtime.file(u("exampad.lock")));
    const bool loaded = splash->Form_Load(lock, m_runtime.file(u("exampad.lock")));
    // Write permission is restored right after the load, before any assertion can end the test
    // early.
    hostile::makeFolderTakeFiles(m_program.path());

    EXPECT_TRUE(loaded);
    ASSERT_EQ(m_prompt.asked.size(), 1);
    EXPECT_TRUE(m_prompt.asked.first().text.contains(m_program.path()));
    EXPECT_TRUE(m_prompt.asked.first().text.contains(u("不能写入")));
    // The hand-over that follows must not show the notice a second time.
    splash->setHandOverInterval(0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return homes == 1; }, 5000));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(m_prompt.asked.size(), 1) << "told once";
}
