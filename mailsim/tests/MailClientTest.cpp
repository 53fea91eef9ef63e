/*
 * Runs the whole client as startMailClient wires it, with sample order 0, and checks the flows
 * that cross windows: opening a mail in the modal reading window, sending from the toolbar or from
 * a reply, and delivery through send and receive. Each secondary window runs modally and blocks
 * the test, so a callback is registered with whenModal or actOnModal before the click that opens
 * it, and expectModalSeen afterwards proves that one opened. The fixture copies what the reading
 * window showed while it was open, so the checks run after it has closed.
 */
#include "MailWindowFixture.h"

#include "mailsim/FrmDoing.h"
#include "mailsim/FrmMain.h"
#include "mailsim/FrmNew.h"
#include "mailsim/FrmOpen.h"
#include "mailsim/Hotspot.h"
#include "mailsim/MailClient.h"
#include "mailsim/PictureMenus.h"
#include "platform/text/TextFile.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

using namespace mailsim;

namespace {

// The windows as main starts and wires them.
class MailClient : public MailWindowTest
{
protected:
    // Order 0 places samples 0 to 4 into slots 1 to 5.
    void SetUp() override { m_window = startMailClient(m_session, 0); } // "01234"

    Hotspot *hotspot(const char *family, int i) const { return find<Hotspot>(m_window, indexed(family, i)); }
    // What the reading window showed when it opened.
    void expectReading(const char *subject)
    {
        // The callback runs inside the reading window's modal loop, so it copies the subject and
        // title out while that window still exists.
        whenModal([this, subject](QWidget *modal) {
            auto *reading = qobject_cast<FrmOpen *>(modal);
            ASSERT_NE(reading, nullptr);
            m_seenSubject = reading->findChild<QLineEdit *>(u("TxtSub"))->text();
            m_seenTitle = reading->windowTitle();
            EXPECT_TRUE(reading->isModal());
        });
        m_expectedSubject = u(subject);
    }
    void checkReading()
    {
        expectModalSeen();
        EXPECT_EQ(m_seenSubject, m_expectedSubject);
        EXPECT_EQ(m_seenTitle, m_expectedSubject + u(" - 邮件"));
        // Closed means gone: the next opening loads a fresh window.
        for (QWidget *widget : QApplication::topLevelWidgets())
            EXPECT_EQ(qobject_cast<FrmOpen *>(widget), nullptr);
        EXPECT_TRUE(m_window->isVisible());
    }

    // Fills the compose window's boxes and presses Send.
    static void sendFrom(QWidget *modal, const char *to, const char *subject)
    {
        auto *compose = qobject_cast<FrmNew *>(modal);
        ASSERT_NE(compose, nullptr);
        compose->TxtTo->setText(u(to));
        compose->TxtSub->setText(u(subject));
        QTest::keyClicks(compose->TxtBody, u("OK"));
        // LblZHU[10] is Send.
        click(compose->LblZHU[10]);
        EXPECT_FALSE(compose->isVisible());
    }
    QString line(const char *name) const { return find<QLineEdit>(m_window, u(name))->text(); }

    FrmMain *m_window = nullptr;
    QString m_seenSubject;
    QString m_seenTitle;
    QString m_expectedSubject;
};

TEST_F(MailClient, StartsWithTheSamplesAndTheFirstMailSelected)
{
    EXPECT_TRUE(m_window->isVisible());
    EXPECT_TRUE(m_window->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_EQ(m_window->windowTitle(), u("收件箱 - 邮件"));
    EXPECT_EQ(m_session.store.CurMail, 1);
    EXPECT_EQ(m_window->PicShouJian[1]->pictureName(), u("002002"));
    EXPECT_EQ(m_window->blSJSJ[1]->text(), u("13:19")) << "times come from the session's clock";
    for (const char *file : {"biji.txt", "信号简介.txt", "好消息.txt", "cys.txt", "book.txt"})
        EXPECT_TRUE(QFileInfo::exists(m_program.file(u(file)))) << file;
    EXPECT_FALSE(QFileInfo::exists(m_program.file(u("congratulate.txt"))));
}

TEST_F(MailClient, ADoubleClickOnARowOpensItInTheReadingWindow)
{
    expectReading("喜报");
    doubleClick(m_window->PicShouJian[3], {100, 20});
    checkReading();
    EXPECT_EQ(m_session.store.CurMail, 3);
    EXPECT_EQ(m_window->PicShouJian[3]->pictureName(), u("002002"));

    expectReading("changyishu");
    doubleClick(m_window->blSJWeek[4]);
    checkReading();
}

TEST_F(MailClient, TheContextMenusFirstItemOpensTheRow)
{
    // A right click only opens the context menu, not a modal, so the expectation is set after it.
    click(m_window->PicShouJian[2], {100, 20}, Qt::RightButton);
    expectReading("来自太空的信号");
    click(hotspot("Lbl1J", 1));
    checkReading();
    EXPECT_FALSE(m_window->menus().Pic1J->isVisible());
}

TEST_F(MailClient, FileOpenSelectedOpensTheCurrentMail)
{
    // Selecting row 5 first gives the File menu's open item a current mail to act on.
    click(m_window->PicShouJian[5]);
    click(hotspot("LblZHU", 1));
    click(hotspot("Lbl1J", 2));
    expectReading("你好");
    click(hotspot("Lbl2J", 1));
    checkReading();
}

TEST_F(MailClient, AMailSentFromTheToolbarShowsInSentItems)
{
    actOnModal([](QWidget *modal) { sendFrom(modal, "kjj@qczx.example.org", "科技节报名"); });
    click(hotspot("LblZHU", 8));
    expectModalSeen();
    // The sent mail fills row 7, its time taken from the session's clock, while the inbox
    // selection returns to row 1.
    EXPECT_EQ(m_window->PicShouJian[7]->height(), 39);
    EXPECT_EQ(m_window->blSJFjr[7]->text(), u("'kjj@qczx.example.org'"));
    EXPECT_EQ(m_window->blSJSJ[7]->text(), u("15:00"));
    EXPECT_EQ(m_window->blSJZT[7]->text(), u("科技节报名"));
    EXPECT_EQ(m_session.store.CurMail, 1) << "the list's selection comes back";
    EXPECT_TRUE(QFileInfo::exists(m_program.file(u("local.eml"))));

    // Hotspot 23 shows the sent items and selects row 7.
    click(hotspot("LblZHU", 23));
    EXPECT_TRUE(m_window->PicShouJian[7]->isVisible());
    EXPECT_EQ(m_session.store.CurMail, 7);
    EXPECT_EQ(line("TxtZhuTi"), u("科技节报名"));
    EXPECT_EQ(line("TxtSJR"), u("'kjj@qczx.example.org'"));
    EXPECT_EQ(find<QPlainTextEdit>(m_window, u("TxtNR"))->toPlainText(), u("OK"));
}

TEST_F(MailClient, AReplySentFromTheReadingWindowReachesTheMainList)
{
    actOnModal([this](QWidget *modal) {
        auto *reading = qobject_cast<FrmOpen *>(modal);
        ASSERT_NE(reading, nullptr);
        // Queued before the reply click, so the compose window is handled while the reading
        // window's loop is still running.
        actOnModal([](QWidget *compose) { sendFrom(compose, "tuanwei@xiao.example", "答复:喜报"); });
        click(reading->LblZHU[31]);
        EXPECT_TRUE(reading->isVisible()) << "the reading window stays open under the compose window";
        EXPECT_EQ(m_session.store.CurMail, 3) << "it still acts on the mail it shows";
        reading->close();
    });
    doubleClick(m_window->PicShouJian[3], {100, 20});
    expectModalSeen();
    EXPECT_EQ(m_window->PicShouJian[7]->height(), 39);
    EXPECT_EQ(m_window->blSJFjr[7]->text(), u("'tuanwei@xiao.example'"));
    EXPECT_EQ(m_window->blSJZT[7]->text(), u("答复:喜报"));
    const QStringList record = platform::text::readLines(m_program.file(u("local.eml"))).lines;
    ASSERT_EQ(record.size(), 6);
    EXPECT_EQ(record[1], u("喜报"));
    EXPECT_EQ(record[5], u("好消息.txt")) << "the reading window carries the attachment by its name";
}

TEST_F(MailClient, SendReceiveDeliversThePreparedMailAfterThePassword)
{
    // The prepared incoming mail has five lines: subject, time, body, sender and an attachment of
    // "0".
    ASSERT_TRUE(
        platform::text::writeLines(m_program.file(u("from.eml")), {u("学校科技节活动通知"), u("2026-03-02 08:30:00"),
                                                                   u("欢迎报名。"), u("kjj@qczx.example.org"), u("0")})
            .ok);
    actOnModal([](QWidget *modal) {
        auto *dialog = qobject_cast<FrmDoing *>(modal);
        ASSERT_NE(dialog, nullptr);
        // The default network password, as the settings tests show.
        QTest::keyClicks(dialog->Text1, u("846"));
        click(dialog->Label1);
    });
    click(hotspot("LblZHU", 16));
    expectModalSeen();
    // The delivered mail lands in row 0, the top of the list.
    EXPECT_EQ(m_window->PicShouJian[0]->height(), 39);
    EXPECT_EQ(m_window->blSJZT[0]->text(), u("学校科技节活动通知"));

    // Read, then answered from the toolbar.
    click(m_window->PicShouJian[0]);
    QString to;
    // Replying from the toolbar fills To with the delivered mail's sender.
    whenModal([&to](QWidget *modal) { to = qobject_cast<FrmNew *>(modal)->TxtTo->text(); });
    click(hotspot("LblZHU", 13));
    expectModalSeen();
    EXPECT_EQ(to, u("kjj@qczx.example.org"));
}

} // namespace
