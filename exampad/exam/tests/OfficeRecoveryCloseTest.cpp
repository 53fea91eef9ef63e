#include "exampad/exam/FrmMain.h"
#include "exampad/shared/AnswerFolderGuard.h"
#include "exampad/shared/GlobalState.h"
#include "platform/office/OfficeRecovery.h"
#include "testing/ProgramFixture.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"
#include "testing/XvfbServer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include <memory>

#include <signal.h>
#include <unistd.h>

// The student's own LibreOffice, on a display of the test's own, has the
// Word question's document open with typing not saved, and another document
// of the student's. Leaving the paper ends the office and deletes the answer
// folder: the office's next start must not offer the deleted document for
// recovery, and still offers the other.
using namespace exampad;

namespace {

// A text document of one paragraph in flat ODF, which the office opens as
// it is.
QByteArray flatText(const char *text)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                      "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" office:version=\"1.2\" "
                      "office:mimetype=\"application/vnd.oasis.opendocument.text\">"
                      "<office:body><office:text><text:p>") +
           text + "</text:p></office:text></office:body></office:document>\n";
}

class OfficeRecoveryClose : public ProgramFixture
{
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        m_soffice = QStandardPaths::findExecutable(u("soffice"));
        if (m_soffice.isEmpty())
            GTEST_SKIP() << "LibreOffice is not installed";
        if (XvfbServer::program().isEmpty())
            GTEST_SKIP() << "Xvfb is not installed";
        m_display = std::make_unique<XvfbServer>(XvfbServer::program());
        ASSERT_TRUE(m_display->isRunning()) << m_display->error().toStdString();
        m_savedConfig = qgetenv("XDG_CONFIG_HOME");
        m_home.makeDir(u("config"));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config()));
        ASSERT_TRUE(AnswerFolderGuard().prepare(KsPath).ok());
    }

    void TearDown() override
    {
        endOffice();
        delete m_window.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qputenv("XDG_CONFIG_HOME", m_savedConfig);
        m_display.reset();
        ProgramFixture::TearDown();
    }

    QString config() const { return m_home.file(u("config")); }
    QString settings() const { return platform::office::desktopProfileFolder() + u("/registrymodifications.xcu"); }
    QByteArray settingsText() const
    {
        QFile file(settings());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static QByteArray urlOf(const QString &path) { return QUrl::fromLocalFile(path).toEncoded(); }
    // The items of the recovery list alone: the office's recent-documents
    // list names the same files and is no business of ours.
    QByteArray recoveryList() const
    {
        QByteArray items;
        for (const QByteArray &line : settingsText().split('\n')) {
            if (line.contains("oor:path=\"/org.openoffice.Office.Recovery/RecoveryList"))
                items += line + '\n';
        }
        return items;
    }

    // The desktop's office as the student starts it: its own session (so
    // the test can end all of it), the test's display and profile.
    void startOffice(const QStringList &documents)
    {
        m_office = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u("HOME"), m_home.path());
        environment.insert(u("XDG_CONFIG_HOME"), config());
        environment.insert(u("DISPLAY"), m_display->display());
        environment.insert(u("SAL_USE_VCLPLUGIN"), u("gen"));
        environment.remove(u("QT_QPA_PLATFORM"));
        m_office->setProcessEnvironment(environment);
        m_office->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_office->setStandardOutputFile(QProcess::nullDevice());
        m_office->setChildProcessModifier([] { ::setsid(); });
        m_office->start(m_soffice, QStringList{u("--nologo")} + documents);
        ASSERT_TRUE(m_office->waitForStarted(10000));
    }

    // Ends the office as closing does: politely, then by force.
    void endOffice()
    {
        if (!m_office || m_office->state() == QProcess::NotRunning)
            return;
        const pid_t group = pid_t(m_office->processId());
        ::kill(-group, SIGTERM);
        QElapsedTimer clock;
        clock.start();
        // The launcher script ends with the office; its session may keep a
        // helper a little longer.
        while (::kill(-group, 0) == 0 && clock.elapsed() < 20000)
            QTest::qWait(100);
        ::kill(-group, SIGKILL);
        m_office->waitForFinished(5000);
    }

    TempFolder m_home;
    QString m_soffice;
    std::unique_ptr<XvfbServer> m_display;
    std::unique_ptr<QProcess> m_office;
    QByteArray m_savedConfig;
    QPointer<FrmMain> m_window;
};

} // namespace

TEST_F(OfficeRecoveryClose, TheDeletedFoldersDocumentIsNotOfferedAgain)
{
    const QString answerDocument = m_answers.write(u("Answer/计算机.fodt"), flatText("学生的答案"));
    const QString otherDocument = m_home.write(u("文档/note.fodt"), flatText("another"));
    startOffice({answerDocument, otherDocument});
    // The office lists a document for recovery as soon as it has it open.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QByteArray list = recoveryList();
            return list.contains(urlOf(answerDocument)) && list.contains(urlOf(otherDocument));
        },
        120000))
        << "the office never listed both documents:\n"
        << settingsText().toStdString();

    ExamServices services;
    services.closeFolderWindow = [](const QString &) { return false; };
    services.endProcesses = [this](const QString &image) {
        if (image == u("winword.exe"))
            endOffice();
    };
    m_window = new FrmMain(services);
    m_window->show();
    m_window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(QFileInfo::exists(KsPath));

    QByteArray list = recoveryList();
    EXPECT_FALSE(list.contains(urlOf(answerDocument))) << list.toStdString();
    EXPECT_TRUE(list.contains(urlOf(otherDocument))) << list.toStdString();

    // The office's next start reads the list back: the other document is
    // still there to recover; the deleted one stays gone.
    startOffice({});
    QTest::qWait(8000);
    endOffice();
    list = recoveryList();
    EXPECT_FALSE(list.contains(urlOf(answerDocument))) << list.toStdString();
    EXPECT_TRUE(list.contains(urlOf(otherDocument))) << list.toStdString();
}
