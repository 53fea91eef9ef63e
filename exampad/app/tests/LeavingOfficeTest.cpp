#include "HandOverFixture.h"
#include "exampad/shared/Windows.h"
#include "platform/office/OfficeRecovery.h"
#include "platform/process/ProcessEnding.h"
#include "platform/shell/Shell.h"
#include "testing/CapturedLog.h"
#include "testing/TempFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>
#include <QUuid>
#include <gtest/gtest.h>

#include <optional>

// Where no desktop is recognised, the desktop's opener runs the office in
// the foreground and waits for it. The student leaves or redoes the office
// question, the program ends the office, and the opener gives up: no box
// may blame the opening for it. The office, ended, kept the answer folder's
// documents for recovery: its next start may offer none of them.
using namespace exampad;

namespace {

// Environment variables set or unset for a scope, put back afterwards.
class ScopedEnvironment
{
public:
    ScopedEnvironment() = default;
    ScopedEnvironment(const ScopedEnvironment &) = delete;
    ScopedEnvironment &operator=(const ScopedEnvironment &) = delete;
    ~ScopedEnvironment()
    {
        for (auto it = m_saved.crbegin(); it != m_saved.crend(); ++it) {
            if (it->second)
                qputenv(it->first.constData(), *it->second);
            else
                qunsetenv(it->first.constData());
        }
    }
    void set(const char *name, const QString &value)
    {
        save(name);
        qputenv(name, QFile::encodeName(value));
    }
    void unset(const char *name)
    {
        save(name);
        qunsetenv(name);
    }

private:
    void save(const char *name)
    {
        m_saved.emplace_back(QByteArray(name),
                             qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
    }
    std::vector<std::pair<QByteArray, std::optional<QByteArray>>> m_saved;
};

// One recovery entry of the student's office, as it writes them.
QByteArray recoveryEntry(const char *node, const QString &document)
{
    return QStringLiteral("<item oor:path=\"/org.openoffice.Office.Recovery/RecoveryList\"><node oor:name=\"%1\" "
                          "oor:op=\"replace\"><prop oor:name=\"Title\" oor:op=\"fuse\"><value>t</value></prop><prop "
                          "oor:name=\"TempURL\" oor:op=\"fuse\"><value></value></prop><prop oor:name=\"OriginalURL\" "
                          "oor:op=\"fuse\"><value>%2</value></prop><prop oor:name=\"DocumentState\" "
                          "oor:op=\"fuse\"><value>0</value></prop></node></item>\n")
        .arg(QLatin1String(node), QString::fromUtf8(QUrl::fromLocalFile(document).toEncoded()))
        .toUtf8();
}

// Whether a process of the user runs the program of this file name.
bool runs(const QString &name)
{
    const platform::process::ProcessTable &table = platform::process::systemProcesses();
    for (const qint32 pid : table.processes()) {
        if (table.executableName(pid) == name && !table.hasEnded(pid))
            return true;
    }
    return false;
}

const char *const FailedBox = "无法打开文件：\r\n%1\r\n打开这类文件的程序没能打开它。";
const char *const OpenerGaveUp = "the opener exited with 4";
// The desktop's opener is a shell script that asks several programs; on a
// machine loaded with other tests' offices it has taken over 20 seconds.
constexpr int OpenerWaitMs = 90000;

// How the student leaves the question whose document is open.
enum class Leaving {
    Return,    // 返回主页
    Redo,      // 重做本题
    CloseExam, // 返回主页, then 交卷 › 直接退出
    Stay,      // nothing: the opener fails on its own
};

struct LeaveCase
{
    const char *name;
    // In the exam the question window opens the document once the paper
    // is handed in.
    bool exam;
    Leaving leaving;
    // The questions asked on the way (the redo's), each answered 确定.
    int questions;
};

class LeavingOffice : public HandOverFixture
{
protected:
    void SetUp() override
    {
        HandOverFixture::SetUp();
        m_environment.set("XDG_CONFIG_HOME", m_desktop.makeDir(u("config")));
    }

    void TearDown() override
    {
        // No opener of the test waits beyond it.
        m_desktop.write(u("go"), "");
        HandOverFixture::TearDown();
    }

    // Opens the Word question, in unit practice or in the exam after the
    // hand-in, and returns its window; `document` is its work document.
    FrmOper *openWordQuestion(const LeaveCase &c, QString &document)
    {
        if (!c.exam) {
            QPointer<FrmFengHB> home;
            openFirstWordPracticeItem(home);
            document = KsPath + u("/jisuanji.odt");
            return shown<FrmOper>();
        }
        holdStandardPaper();
        if (!windows::open(windows::Window::Exam) || !examWindow())
            return nullptr;
        FrmMain *exam = examWindow();
        logIn(exam);
        m_prompt.setNextAnswer(platform::prompt::Answer::Yes);
        exam->findChild<QAction *>(u("mJiao"))->trigger();
        if (!QTest::qWaitFor([] { return examWindow() && !examWindow()->isHandingIn() && YiPing; }, 10000))
            return nullptr;
        exam->findChild<QAction *>(u("mWord"))->trigger();
        document = KsPath + u("/work.odt");
        return shown<FrmOper>();
    }

    // The student's office lists the question's document for recovery, and
    // one of the student's own elsewhere.
    void listForRecovery(const QString &document)
    {
        m_desktop.write(u("config/libreoffice/4/user/registrymodifications.xcu"),
                        QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<oor:items "
                                   "xmlns:oor=\"http://openoffice.org/2001/registry\">\n") +
                            recoveryEntry("recovery_item_1", document) +
                            recoveryEntry("recovery_item_2", otherDocument()) + "</oor:items>\n");
    }
    QByteArray recoveryList() const { return m_desktop.read(u("config/libreoffice/4/user/registrymodifications.xcu")); }
    QString otherDocument() const { return m_desktop.file(u("文档/note.odt")); }
    static QByteArray urlOf(const QString &path) { return QUrl::fromLocalFile(path).toEncoded(); }

    void leave(FrmOper *oper, Leaving leaving)
    {
        switch (leaving) {
        case Leaving::Return:
            click(button(oper, "LlbSel", FrmOper::ReturnButton));
            break;
        case Leaving::Redo:
            click(button(oper, "LlbSel", FrmOper::RedoButton));
            break;
        case Leaving::CloseExam:
            click(button(oper, "LlbSel", FrmOper::ReturnButton));
            flushDeletes();
            if (FrmMain *exam = examWindow())
                exam->findChild<QAction *>(u("mJExit"))->trigger();
            break;
        case Leaving::Stay:
            m_desktop.write(u("go"), "");
            break;
        }
        flushDeletes();
    }

    // The boxes shown that say an opening failed.
    QStringList failureBoxes() const
    {
        QStringList boxes;
        for (const auto &question : m_prompt.asked) {
            if (question.text.startsWith(u("无法打开")))
                boxes.append(question.text);
        }
        return boxes;
    }

    // A stand-in for the desktop's opener that runs the office in the
    // foreground: it waits until the program ends the office (the file "go"
    // appears), then gives up as the real one does. Bounded, so none
    // outlives a failed test for long.
    QString waitingOpener() const
    {
        const QString opener =
            m_desktop.write(u("opener"), "#!/bin/sh\n"
                                         "dir=$(dirname \"$0\")\n"
                                         "n=0\n"
                                         "while [ ! -e \"$dir/go\" ] && [ $n -lt 600 ]; do sleep 0.05; n=$((n+1)); "
                                         "done\n"
                                         "exit 4\n");
        QFile::setPermissions(opener, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return opener;
    }

    // Waits until the opener's answer has been heard.
    bool openerAnswered(const CapturedLog &log) const
    {
        return QTest::qWaitFor([&] { return log.text().contains(QLatin1String(OpenerGaveUp)); }, OpenerWaitMs);
    }

    TempFolder m_desktop;
    ScopedEnvironment m_environment;
};

class LeavingOfficeTable : public LeavingOffice, public ::testing::WithParamInterface<LeaveCase>
{};

TEST_P(LeavingOfficeTable, NoBoxAndNothingToRecoverAfterTheProgramEndedTheOffice)
{
    const LeaveCase &c = GetParam();
    platform::shell::OpenerLauncher launcher(waitingOpener());
    ScopedLauncher scope(launcher);
    m_onEnd = [this](const QString &image) {
        if (image == u("winword.exe"))
            m_desktop.write(u("go"), "");
    };
    CapturedLog log;

    QString document;
    QPointer<FrmOper> oper = openWordQuestion(c, document);
    ASSERT_TRUE(oper);
    ASSERT_TRUE(QFileInfo(document).isFile()) << document.toStdString();
    listForRecovery(document);
    const qsizetype askedBefore = m_prompt.asked.size();

    click(button(oper, "LlbSel", FrmOper::OpenButton));
    leave(oper, c.leaving);
    ASSERT_TRUE(openerAnswered(log)) << log.text().toStdString();

    const bool ended = c.leaving != Leaving::Stay;
    EXPECT_EQ(m_ended.contains(u("winword.exe")), ended);
    if (ended) {
        EXPECT_EQ(failureBoxes(), QStringList());
    } else {
        EXPECT_EQ(failureBoxes(), QStringList{u(FailedBox).arg(document)});
    }
    EXPECT_EQ(m_prompt.asked.size() - askedBefore, c.questions + (ended ? 0 : 1))
        << "only the questions on the way were asked";

    const QByteArray list = recoveryList();
    EXPECT_EQ(list.contains(urlOf(document)), !ended) << list.toStdString();
    EXPECT_TRUE(list.contains(urlOf(otherDocument()))) << list.toStdString();

    // A question window still open goes back where it came from.
    if (oper) {
        click(button(oper, "LlbSel", FrmOper::ReturnButton));
        flushDeletes();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LeavingOfficeTable,
                         ::testing::Values(LeaveCase{"practiceReturn", false, Leaving::Return, 0},
                                           LeaveCase{"practiceRedo", false, Leaving::Redo, 1},
                                           LeaveCase{"examRedoAfterHandIn", true, Leaving::Redo, 1},
                                           LeaveCase{"examCloseAfterHandIn", true, Leaving::CloseExam, 0},
                                           LeaveCase{"openerFailsOnItsOwn", false, Leaving::Stay, 0}),
                         CaseName());

// The desktop's own opener where it recognises no desktop: it runs the
// program set for the document in the foreground and, once the program
// ends it, exits 4. A program of a name of its own stands for the office,
// so no office of anyone else is touched.
TEST_F(LeavingOffice, TheDesktopsOwnOpenerEndedWithTheOfficeShowsNoBox)
{
    const QString xdgOpen = QStandardPaths::findExecutable(u("xdg-open"));
    const QString tail = QStandardPaths::findExecutable(u("tail"));
    if (xdgOpen.isEmpty() || tail.isEmpty())
        GTEST_SKIP() << "xdg-open or tail is not installed";
    const QString office = u("zzoffice") + QUuid::createUuid().toString(QUuid::Id128).left(6);
    const QString program = m_desktop.file(office);
    ASSERT_TRUE(QFile::copy(tail, program));
    ASSERT_TRUE(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // Follows the document until it is ended, as the office keeps it open.
    m_desktop.write(u("data/applications/examoffice.desktop"),
                    (u("[Desktop Entry]\nType=Application\nName=Office\nExec=") + program + u(" -f %f\n")).toUtf8());
    QByteArray defaults("[Default Applications]\n");
    for (const char *type : {"text/plain", "application/octet-stream", "application/vnd.oasis.opendocument.text"})
        defaults += QByteArray(type) + "=examoffice.desktop\n";
    m_desktop.write(u("config/mimeapps.list"), defaults);
    m_environment.set("XDG_DATA_HOME", m_desktop.file(u("data")));
    m_environment.set("XDG_DATA_DIRS", m_desktop.makeDir(u("shared")));
    m_environment.set("XDG_CONFIG_DIRS", m_desktop.makeDir(u("configs")));
    // A display, but no desktop on it.
    m_environment.set("DISPLAY", u(":8761"));
    for (const char *name : {"WAYLAND_DISPLAY", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "XDG_SESSION_DESKTOP",
                             "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID", "MATE_DESKTOP_SESSION_ID",
                             "LXQT_SESSION_CONFIG", "DESKTOP", "BROWSER", "DBUS_SESSION_BUS_ADDRESS"})
        m_environment.unset(name);

    platform::shell::OpenerLauncher launcher(xdgOpen);
    ScopedLauncher scope(launcher);
    m_onEnd = [&office](const QString &image) {
        if (image == u("winword.exe"))
            platform::process::endByImageName(office + u(".exe"));
    };
    CapturedLog log;

    QPointer<FrmFengHB> home;
    ASSERT_NO_FATAL_FAILURE(openFirstWordPracticeItem(home));
    FrmOper *oper = shown<FrmOper>();
    ASSERT_NE(oper, nullptr);
    click(button(oper, "LlbSel", FrmOper::OpenButton));
    // The opener has started the office and waits for it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return runs(office); }, OpenerWaitMs)) << log.text().toStdString();

    click(button(oper, "LlbSel", FrmOper::ReturnButton));
    flushDeletes();
    ASSERT_TRUE(openerAnswered(log)) << log.text().toStdString();
    EXPECT_FALSE(runs(office));
    EXPECT_EQ(failureBoxes(), QStringList());
    EXPECT_TRUE(m_prompt.asked.isEmpty());
    EXPECT_NE(shown<FrmFengHB>(), nullptr);
}

} // namespace
