/*
 * Tests the main window's send/receive button from end to end through MailWindowTest. from.eml and
 * its attachment file are written before the window starts. Clicking hotspot LblZHU 16 opens the
 * FrmDoing password dialog as a modal, and its answer decides whether the mail reaches the store's
 * ReceivedSlot and the inbox rows. Because the modal blocks the click, the answer is queued with
 * actOnModal before clicking, and expectModalSeen checks that the dialog did appear. m_session,
 * m_program and m_launcher come from the fixture.
 */
#include "MailWindowFixture.h"

#include "mailsim/FrmDoing.h"
#include "mailsim/FrmMain.h"
#include "mailsim/Hotspot.h"
#include "platform/text/TextFile.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

using namespace mailsim;

namespace {

// "网络安全教育周活动安排" from deyuchu@qczx.example.org with 活动安排.txt.
const QStringList IncomingLines{u("网络安全教育周活动安排"), u("2026-04-07 09:15:00"),
                                u("各位班主任：具体安排见附件。"), u("deyuchu@qczx.example.org"),
                                u("1活动安排.txt(1KB)")};

class SendReceive : public MailWindowTest
{
protected:
    void SetUp() override
    {
        // The lines go through the same text writer that the program reads with, so the Chinese
        // lines keep their encoding.
        ASSERT_TRUE(platform::text::writeLines(m_program.file(u("from.eml")), IncomingLines).ok);
        // 64 bytes, so a measured size is easy to tell from the "1KB" written in the line.
        m_program.write(u("活动安排.txt"), QByteArray(64, 'a'));
        m_window = startMain(0);
    }

    PictureBox *box(const char *name) const { return find<PictureBox>(m_window, u(name)); }
    PictureBox *row(int i) const { return m_window->PicShouJian[std::size_t(i)]; }
    // The progress picture's hotspots are named LblP2 plus an index.
    Hotspot *progressHotspot(int i) const { return find<Hotspot>(m_window, indexed("LblP2", i)); }
    // Send/receive from the toolbar; `answer` works in the password dialog.
    void sendReceive(std::function<void(FrmDoing *)> answer)
    {
        actOnModal([this, answer](QWidget *modal) {
            auto *dialog = qobject_cast<FrmDoing *>(modal);
            ASSERT_NE(dialog, nullptr);
            m_coveredWhileAsked = box("Picture2")->isVisible() && !box("Picture1")->isEnabled();
            answer(dialog);
            if (dialog->isVisible())
                dialog->close();
        });
        click(find<Hotspot>(m_window, indexed("LblZHU", 16)));
        expectModalSeen();
    }
    static void typeAndConfirm(FrmDoing *dialog, const char *password)
    {
        QTest::keyClicks(dialog->Text1, u(password));
        click(dialog->Label1);
    }
    // Delivery is judged only by NewMailState becoming ReceivedUnread.
    bool received() const { return m_session.store.NewMailState == ReceivedUnread; }

    FrmMain *m_window = nullptr;
    bool m_coveredWhileAsked = false;
};

// ---- the password dialog ----

TEST_F(SendReceive, TheDialogTellsThePasswordAndTakesItMasked)
{
    // The title shows the expected password, the dialog is top-level with no parent, and it opens
    // with an empty masked field that holds the focus.
    sendReceive([](FrmDoing *dialog) {
        EXPECT_EQ(dialog->windowTitle(), u("输入网络密码【密码为：846】"));
        EXPECT_EQ(dialog->size(), QSize(397, 190));
        EXPECT_EQ(dialog->Picture1->pictureName(), u("001002"));
        EXPECT_EQ(dialog->Text1->geometry(), QRect(146, 101, 209, 16));
        EXPECT_EQ(dialog->Label1->geometry(), QRect(200, 151, 76, 23));
        EXPECT_EQ(dialog->Label2->geometry(), QRect(289, 151, 76, 23));
        EXPECT_EQ(dialog->Text1->echoMode(), QLineEdit::Password);
        EXPECT_EQ(dialog->Text1->text(), u(""));
        EXPECT_EQ(dialog->focusWidget(), dialog->Text1);
        EXPECT_EQ(dialog->parentWidget(), nullptr);
        // Neither key answers the dialog.
        QTest::keyClicks(dialog->Text1, u("846"));
        QTest::keyClick(dialog->Text1, Qt::Key_Return);
        QTest::keyClick(dialog->Text1, Qt::Key_Escape);
        EXPECT_TRUE(dialog->isVisible());
        // Label2 acts as Cancel; Return and Escape are ignored, so only the labels or the title
        // bar end the dialog.
        click(dialog->Label2);
    });
    EXPECT_TRUE(m_coveredWhileAsked);
    EXPECT_FALSE(received());
}

struct PasswordCase
{
    std::string name;
    const char *typed; // nullptr: Cancel
    bool titleBar;     // closed by its title bar instead
    bool delivered;
    bool progressShown;
    const char *progressPicture;
};

class Passwords : public SendReceive, public ::testing::WithParamInterface<PasswordCase>
{};

// The password is compared exactly, so " 846" fails. A wrong or empty entry leaves Picture2 up
// with 001006, while Cancel or the title bar leave it up with 001001. Only the right one hides it,
// adds row 0 at height 39 and shows the unread mark imgWeiDu[1].
TEST_P(Passwords, OnlyTheRightOneDeliversTheMail)
{
    const PasswordCase &c = GetParam();
    sendReceive([&c](FrmDoing *dialog) {
        if (c.titleBar)
            dialog->close();
        else if (c.typed)
            typeAndConfirm(dialog, c.typed);
        else
            click(dialog->Label2);
    });
    EXPECT_EQ(received(), c.delivered);
    EXPECT_EQ(box("Picture2")->isVisible(), c.progressShown);
    EXPECT_EQ(box("Picture2")->pictureName(), u(c.progressPicture));
    EXPECT_TRUE(box("Picture1")->isEnabled()) << "the window reacts again";
    EXPECT_EQ(row(0)->height(), c.delivered ? 39 : 0);
    EXPECT_EQ(m_window->imgWeiDu[1]->isVisible(), c.delivered);
    // Nothing of the mail is taken before the right password.
    EXPECT_EQ(m_session.store.slot(ReceivedSlot)->MailSubject.isEmpty(), !c.delivered);
    EXPECT_EQ(m_session.store.slot(ReceivedSlot)->MailFrom.isEmpty(), !c.delivered);
}

INSTANTIATE_TEST_SUITE_P(Cases, Passwords,
                         ::testing::Values(PasswordCase{"right", "846", false, true, false, "001001"},
                                           PasswordCase{"wrong", "847", false, false, true, "001006"},
                                           PasswordCase{"empty", "", false, false, true, "001006"},
                                           PasswordCase{"leadingBlank", " 846", false, false, true, "001006"},
                                           PasswordCase{"cancel", nullptr, false, false, true, "001001"},
                                           PasswordCase{"titleBar", nullptr, true, false, true, "001001"}),
                         CaseName());

TEST_F(SendReceive, ThePasswordComesFromTheSettings)
{
    // The settings value replaces the default, so 846 is then refused and only qp7 delivers.
    m_session.settings.NetworkPassword = u("qp7");
    sendReceive([](FrmDoing *dialog) {
        EXPECT_EQ(dialog->windowTitle(), u("输入网络密码【密码为：qp7】"));
        typeAndConfirm(dialog, "846");
    });
    EXPECT_FALSE(received());
    sendReceive([](FrmDoing *dialog) { typeAndConfirm(dialog, "qp7"); });
    EXPECT_TRUE(received());
}

TEST_F(SendReceive, TheRightPasswordPutsTheMailAtTheTopOfTheInbox)
{
    sendReceive([](FrmDoing *dialog) { typeAndConfirm(dialog, "846"); });
    // The new mail takes row 0 and pushes the rest down: row 1 to y 73, the "yesterday" divider to
    // 111, row 2 to 133 and row 5 to 250; row 6 also shows the mail.
    EXPECT_EQ(row(0)->geometry(), QRect(0, 35, 278, 39));
    EXPECT_EQ(row(0)->pictureName(), u("002003"));
    EXPECT_EQ(row(1)->y(), 73);
    EXPECT_EQ(m_window->PicShouZuoTian->y(), 111);
    EXPECT_EQ(row(2)->y(), 133);
    EXPECT_EQ(row(5)->y(), 250);
    EXPECT_EQ(row(6)->height(), 39);
    for (int r : {0, 6}) {
        EXPECT_EQ(m_window->blSJFjr[std::size_t(r)]->text(), u("deyuchu@qczx.example.org")) << r;
        // The list shows only hour and minute of the receive time.
        EXPECT_EQ(m_window->blSJSJ[std::size_t(r)]->text(), u("15:00")) << r;
        EXPECT_EQ(m_window->blSJZT[std::size_t(r)]->text(), u("网络安全教育周活动安排")) << r;
    }
    for (PictureBox *mark : m_window->imgWeiDu)
        EXPECT_TRUE(mark->isVisible());
    const MailSlot &mail = *m_session.store.slot(ReceivedSlot);
    // MailTime is the receive time plus the weekday digit, not the time line from the file.
    EXPECT_EQ(mail.MailTime, u("2026-03-11 15:00:004")) << "the time of the receive, not line 2";
    EXPECT_EQ(mail.AttachName, u("活动安排.txt"));
    EXPECT_EQ(mail.AttachSize, u("64"));
    EXPECT_EQ(m_session.store.CurMail, 1) << "the selection stays";

    click(row(0));
    EXPECT_EQ(find<QLineEdit>(m_window, u("TxtZhuTi"))->text(), u("网络安全教育周活动安排"));
    // The attachment box shows the name with the measured byte count, here 64.
    EXPECT_EQ(find<QLineEdit>(m_window, u("TxtFuJian"))->text(), u("活动安排.txt (64 B)"));
    EXPECT_EQ(find<QPlainTextEdit>(m_window, u("TxtNR"))->toPlainText(), u("各位班主任：具体安排见附件。"));
}

TEST_F(SendReceive, TheWindowKeepsItsLookWhileItRests)
{
    QWidget *pane = find(m_window, u("PicMingXI"));
    // The pane is captured once before and once while the dialog is open; a change would mean it
    // was greyed.
    const QImage before = pane->grab().toImage();
    QImage resting;
    sendReceive([&](FrmDoing *dialog) {
        resting = pane->grab().toImage();
        click(dialog->Label2);
    });
    EXPECT_TRUE(m_coveredWhileAsked);
    EXPECT_EQ(resting, before) << "the reading pane greyed while the password was asked";
}

// The file is read again once the password is right: the mail delivered is
// the one the folder holds then.
struct ChangedFileCase
{
    std::string name;
    // An empty list makes the callback delete from.eml instead of rewriting it.
    QStringList linesThen; // empty: the file removed
    bool delivered;
};

// Gives gtest the case name to print, since QStringList has no printer of its own.
void PrintTo(const ChangedFileCase &c, std::ostream *os)
{
    *os << c.name;
}

class ChangedWhileAsked : public SendReceive, public ::testing::WithParamInterface<ChangedFileCase>
{};

TEST_P(ChangedWhileAsked, TheRightPasswordTakesTheFileAsItIsThen)
{
    const ChangedFileCase &c = GetParam();
    sendReceive([this, &c](FrmDoing *dialog) {
        // The file is changed while the dialog waits, before the right password is typed, to show
        // it is read again only at confirmation.
        if (c.linesThen.isEmpty())
            QFile::remove(m_program.file(u("from.eml")));
        else
            ASSERT_TRUE(platform::text::writeLines(m_program.file(u("from.eml")), c.linesThen).ok);
        typeAndConfirm(dialog, "846");
    });
    EXPECT_EQ(received(), c.delivered);
    EXPECT_FALSE(box("Picture2")->isVisible());
    EXPECT_TRUE(box("Picture1")->isEnabled());
    EXPECT_EQ(row(0)->height(), c.delivered ? 39 : 0);
    const MailSlot &mail = *m_session.store.slot(ReceivedSlot);
    EXPECT_EQ(mail.MailSubject, c.delivered ? c.linesThen.at(0) : QString());
    if (c.delivered) {
        // The replacement mail's "0" attachment line leaves AttachName "0".
        EXPECT_EQ(mail.AttachName, u("0"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChangedWhileAsked,
    ::testing::Values(ChangedFileCase{"anotherMail",
                                      {u("科技节报名通知"), u("t"), u("请报名。"), u("kjj@qczx.example.org"), u("0")},
                                      true},
                      ChangedFileCase{"nothingToReceive", {u("0"), u("t"), u("b"), u("f@x.y"), u("0")}, false},
                      ChangedFileCase{"removed", {}, false}),
    CaseName());

TEST_F(SendReceive, AMailIsReceivedOnce)
{
    sendReceive([](FrmDoing *dialog) { typeAndConfirm(dialog, "846"); });
    ASSERT_TRUE(received());
    bool asked = false;
    // A zero-delay timer closes any modal that opens, so the test cannot hang and can tell that
    // one was shown.
    QTimer::singleShot(0, qApp, [&asked] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            asked = true;
            modal->close();
        }
    });
    click(find<Hotspot>(m_window, indexed("LblZHU", 16)));
    QCoreApplication::processEvents();
    EXPECT_FALSE(asked);
    EXPECT_FALSE(box("Picture2")->isVisible());
    // Row 1 still at 73 shows the inbox was not shifted a second time.
    EXPECT_EQ(row(1)->y(), 73);
}

TEST_F(SendReceive, AnAttachmentNamedInAnotherLetterCaseIsMeasuredAndOpened)
{
    ASSERT_TRUE(
        platform::text::writeLines(m_program.file(u("from.eml")),
                                   {u("试卷"), u("t"), u("见附件。"), u("jwc@qczx.example.org"), u("5Paper.RAR(2KB)")})
            .ok);
    m_program.write(u("paper.rar"), QByteArray(2048, 'p'));
    sendReceive([](FrmDoing *dialog) { typeAndConfirm(dialog, "846"); });
    click(row(0));
    // The display keeps the spelling from the mail line, but the size, 2048 bytes, comes from the
    // file found without regard to case.
    EXPECT_EQ(find<QLineEdit>(m_window, u("TxtFuJian"))->text(), u("Paper.RAR (2048 B)"));
    doubleClick(find<QLineEdit>(m_window, u("TxtFuJian")));
    ASSERT_EQ(m_launcher.opened.size(), 1);
    // The file opened is the one on disk in its own spelling, paper.rar.
    EXPECT_EQ(m_launcher.opened.first().toLocalFile(), m_program.file(u("paper.rar")));
}

TEST_F(SendReceive, AfterCancelTheNextTryAsksAgainWithAnEmptyField)
{
    sendReceive([](FrmDoing *dialog) {
        QTest::keyClicks(dialog->Text1, u("84"));
        click(dialog->Label2);
    });
    sendReceive([](FrmDoing *dialog) {
        // The 84 typed before Cancel is gone, so each ask starts with an empty field.
        EXPECT_EQ(dialog->Text1->text(), u(""));
        typeAndConfirm(dialog, "846");
    });
    EXPECT_TRUE(received());
    EXPECT_FALSE(box("Picture2")->isVisible());
}

TEST_F(SendReceive, TheProgressPicturesDetailsSwitchAndItsButtonsCloseIt)
{
    // A wrong password leaves the progress picture up with 001006, which the hotspot tests start
    // from.
    sendReceive([](FrmDoing *dialog) { typeAndConfirm(dialog, "000"); });
    ASSERT_EQ(box("Picture2")->pictureName(), u("001006"));
    // Hotspot 2 switches between 001006 and 001007 without hiding the picture.
    click(progressHotspot(2));
    EXPECT_EQ(box("Picture2")->pictureName(), u("001007"));
    click(progressHotspot(2));
    EXPECT_EQ(box("Picture2")->pictureName(), u("001006"));
    EXPECT_TRUE(box("Picture2")->isVisible());
    for (int i : {0, 1}) {
        // The picture is shown again each pass because the last click hid it.
        box("Picture2")->show();
        click(progressHotspot(i));
        EXPECT_FALSE(box("Picture2")->isVisible()) << i;
        EXPECT_TRUE(box("Picture1")->isEnabled()) << i;
    }
}

// ---- nothing to receive ----

struct NothingCase
{
    std::string name;
    // A null array writes no file, as in the noFile case.
    QByteArray fromEml; // null: no file
};

class NothingToReceive : public MailWindowTest, public ::testing::WithParamInterface<NothingCase>
{};

// Without a valid mail, no dialog opens, the progress picture is hidden once events are processed,
// the window stays enabled, and the state becomes NothingReceived with slot 0 empty.
TEST_P(NothingToReceive, OnlyFlashesTheProgressPicture)
{
    if (!GetParam().fromEml.isNull())
        m_program.write(u("from.eml"), GetParam().fromEml);
    FrmMain *window = startMain(0);
    bool asked = false;
    QTimer::singleShot(0, qApp, [&asked] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            asked = true;
            modal->close();
        }
    });
    click(find<Hotspot>(window, indexed("LblZHU", 16)));
    QCoreApplication::processEvents();
    EXPECT_FALSE(asked);
    EXPECT_FALSE(window->Picture2->isVisible());
    EXPECT_TRUE(window->Picture1->isEnabled());
    EXPECT_EQ(m_session.store.NewMailState, NothingReceived);
    EXPECT_EQ(m_session.store.slot(ReceivedSlot)->MailSubject, u(""));
}

INSTANTIATE_TEST_SUITE_P(Cases, NothingToReceive,
                         ::testing::Values(NothingCase{"noFile", QByteArray()},
                                           NothingCase{"subjectZero", "0\r\nt\r\nb\r\nf@x.y\r\n0\r\n"},
                                           NothingCase{"fourLines", "s\r\nt\r\nb\r\nf@x.y\r\n"}),
                         CaseName());

} // namespace
