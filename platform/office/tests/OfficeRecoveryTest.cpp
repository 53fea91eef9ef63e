/*
 * Tests that forgetRecoveryBelow drops recovery entries for documents under given folders, and
 * where desktopProfileFolder points. Each Recovery test writes registrymodifications.xcu into the
 * profile under a fresh temporary home, built from Head, one or more entry() lines and Tail. It
 * then calls forgetRecoveryBelow with a list of folders. Finally it checks the returned ok and
 * removed values, the file's exact bytes and which backup files remain. The last test changes
 * XDG_CONFIG_HOME and sets it back to its saved value afterwards.
 */
#include "platform/office/OfficeRecovery.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <gtest/gtest.h>

using namespace platform::office;

namespace {

// Head and Tail frame every settings file, and tests compare Head + kept + Tail, so neither may be
// touched. Tail's SessionData item sits under Recovery but outside RecoveryList.
const char *const Head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<oor:items "
                         "xmlns:oor=\"http://openoffice.org/2001/registry\">\n"
                         "<item oor:path=\"/org.openoffice.Setup/Product\"><prop oor:name=\"ooSetupLastVersion\" "
                         "oor:op=\"fuse\"><value>7.4</value></prop></item>\n";
const char *const Tail = "<item oor:path=\"/org.openoffice.Office.Recovery/RecoveryInfo\"><prop "
                         "oor:name=\"SessionData\" oor:op=\"fuse\"><value>false</value></prop></item>\n</oor:items>\n";

// One recovery entry as the office writes it, one to a line.
QByteArray entry(const QString &node, const QString &original, const QString &temp = {})
{
    // An empty path gives an empty value, so item 5 has no OriginalURL. Other paths become
    // percent-encoded file URLs, so names such as 作业 1.odt appear encoded in the XML.
    const auto url = [](const QString &path) {
        return path.isEmpty() ? QString() : QString::fromUtf8(QUrl::fromLocalFile(path).toEncoded());
    };
    // The arguments go in as node, original, temp, but TempURL (%3) is written before OriginalURL
    // (%2).
    return QStringLiteral("<item oor:path=\"/org.openoffice.Office.Recovery/RecoveryList\"><node oor:name=\"%1\" "
                          "oor:op=\"replace\"><prop oor:name=\"Title\" oor:op=\"fuse\"><value>t</value></prop><prop "
                          "oor:name=\"TempURL\" oor:op=\"fuse\"><value>%3</value></prop><prop oor:name=\"OriginalURL\" "
                          "oor:op=\"fuse\"><value>%2</value></prop><prop oor:name=\"DocumentState\" "
                          "oor:op=\"fuse\"><value>0</value></prop></node></item>\n")
        .arg(node, url(original), url(temp))
        .toUtf8();
}

// Each test gets a new m_home, so profile() and answer() always lie inside a folder of its own.
class Recovery : public ::testing::Test
{
protected:
    QString profile() const { return m_home.file(u("config/libreoffice/4/user")); }
    QString settings() const { return profile() + u("/registrymodifications.xcu"); }
    QString answer() const { return m_home.file(u("Answer")); }
    // EXPECT rather than ASSERT, because the function returns a value; if the file cannot be
    // opened, the failure is recorded and an empty array comes back.
    QByteArray read() const
    {
        QFile file(settings());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }
    TempFolder m_home;
};

} // namespace

TEST_F(Recovery, DocumentsOfTheFolderGoOthersStayByteForByte)
{
    const QString backup = m_home.write(u("config/libreoffice/4/user/backup/作业_0.odt"), "backup");
    const QString otherBackup = m_home.write(u("config/libreoffice/4/user/backup/note_0.odt"), "backup");
    // Built with the same entry() calls as text, so kept matches the surviving lines byte for
    // byte.
    const QByteArray kept = entry(u("recovery_item_1"), m_home.file(u("other/note.odt")), otherBackup) +
                            entry(u("recovery_item_3"), m_home.file(u("Answer2/x.odt"))) +
                            entry(u("recovery_item_5"), QString());
    // Items 2 and 4 lie under Answer, including a nested path. Item 3's Answer2 only shares a
    // prefix with it and must stay.
    const QByteArray text =
        QByteArray(Head) + entry(u("recovery_item_1"), m_home.file(u("other/note.odt")), otherBackup) +
        entry(u("recovery_item_2"), answer() + u("/作业 1.odt"), backup) +
        entry(u("recovery_item_3"), m_home.file(u("Answer2/x.odt"))) +
        entry(u("recovery_item_4"), answer() + u("/WINST/深处/a.odt")) + entry(u("recovery_item_5"), QString()) + Tail;
    m_home.write(u("config/libreoffice/4/user/registrymodifications.xcu"), text);

    const RecoveryForgotten forgotten = forgetRecoveryBelow(profile(), {answer()});
    EXPECT_TRUE(forgotten.ok) << forgotten.error.toStdString();
    // Two removed: item 2 and item 4; items 1, 3 and 5 stay.
    EXPECT_EQ(forgotten.removed, 2);
    EXPECT_EQ(read(), QByteArray(Head) + kept + Tail);
    // Item 2's TempURL backup is deleted along with its entry, while item 1's backup stays.
    EXPECT_FALSE(QFileInfo::exists(backup));
    EXPECT_TRUE(QFileInfo::exists(otherBackup));
}

TEST_F(Recovery, TheFolderByItsOtherNameCounts)
{
    m_home.makeDir(u("real"));
    m_home.write(u("config/libreoffice/4/user/registrymodifications.xcu"),
                 QByteArray(Head) + entry(u("recovery_item_1"), m_home.file(u("real/a.odt"))) + Tail);
    // Several folders may be given, and real/ with a trailing slash still matches real/a.odt.
    const RecoveryForgotten forgotten = forgetRecoveryBelow(profile(), {answer(), m_home.file(u("real/"))});
    EXPECT_EQ(forgotten.removed, 1);
    EXPECT_EQ(read(), QByteArray(Head) + Tail);
}

TEST_F(Recovery, NothingToForgetLeavesTheFileAlone)
{
    const QByteArray text = QByteArray(Head) + entry(u("recovery_item_1"), m_home.file(u("other/a.odt"))) + Tail;
    m_home.write(u("config/libreoffice/4/user/registrymodifications.xcu"), text);
    const QDateTime before = QFileInfo(settings()).lastModified();
    EXPECT_EQ(forgetRecoveryBelow(profile(), {answer()}).removed, 0);
    EXPECT_EQ(read(), text);
    // An unchanged modification time shows the file was not rewritten, not just rewritten with the
    // same bytes.
    EXPECT_EQ(QFileInfo(settings()).lastModified(), before);
    // A profile folder that does not exist is not an error.
    EXPECT_TRUE(forgetRecoveryBelow(m_home.file(u("no-profile")), {answer()}).ok);
}

TEST_F(Recovery, ALinkForTheSettingsIsNotFollowed)
{
    const QByteArray text = QByteArray(Head) + entry(u("recovery_item_1"), answer() + u("/a.odt")) + Tail;
    const QString target = m_home.write(u("elsewhere.xcu"), text);
    QDir().mkpath(profile());
    // settings() becomes a symbolic link to a file outside the profile that holds a matching
    // entry.
    ASSERT_TRUE(QFile::link(target, settings()));
    const RecoveryForgotten forgotten = forgetRecoveryBelow(profile(), {answer()});
    EXPECT_FALSE(forgotten.ok);
    EXPECT_EQ(m_home.read(u("elsewhere.xcu")), text);
    // The call fails instead of writing through the link, so both the target and the link survive.
    EXPECT_TRUE(QFileInfo(settings()).isSymLink());
}

TEST(DesktopProfile, FollowsTheConfigFolderWhenItExists)
{
    TempFolder config;
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    EXPECT_EQ(desktopProfileFolder(), config.path() + u("/libreoffice/4/user"));
    // A config folder that does not exist is ignored, and the home .config is used, just as when
    // the variable is unset.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.file(u("not-there"))));
    EXPECT_EQ(desktopProfileFolder(), QDir::homePath() + u("/.config/libreoffice/4/user"));
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(desktopProfileFolder(), QDir::homePath() + u("/.config/libreoffice/4/user"));
    qputenv("XDG_CONFIG_HOME", saved);
}
