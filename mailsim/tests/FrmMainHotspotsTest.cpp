#include "MailWindowFixture.h"

#include "mailsim/FrmMain.h"
#include "mailsim/FrmNew.h"
#include "mailsim/Hotspot.h"
#include "mailsim/PictureMenus.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

using namespace mailsim;

namespace {

class MainHotspots : public MailWindowTest
{
protected:
    void SetUp() override { m_window = startMain(0); } // "01234"

    PictureBox *box(const QString &name) const { return find<PictureBox>(m_window, name); }
    PictureBox *row(int i) const { return m_window->PicShouJian[std::size_t(i)]; }
    Hotspot *hotspot(int i) const { return find<Hotspot>(m_window, indexed("LblZHU", i)); }
    QString mark(int i) const { return box(indexed("imgWeiDu", i))->pictureName(); }
    bool markShown(int i) const { return box(indexed("imgWeiDu", i))->isVisible(); }
    // A click where the student sees the hotspot, delivered as the window
    // system does: whatever lies on top there takes it.
    void clickOver(int i)
    {
        const QPoint at = hotspot(i)->mapTo(m_window, hotspot(i)->rect().center());
        QWidget *top = m_window->childAt(at);
        ASSERT_NE(top, nullptr);
        click(top, top->mapFrom(m_window, at));
    }
    // The prepared mail as send/receive delivers it: slots 0 and 6, rows 0
    // and 6 shown, the marks up, not yet read.
    void receive()
    {
        for (int slot : {0, 6}) {
            MailSlot &mail = *m_session.store.slot(slot);
            mail.MailSubject = u("通知");
            mail.MailFrom = u("banzhuren@xiao.example");
            mail.MailBody = u("明天八点集合。");
            mail.MailTime = u("2026-03-11 14:58:004");
            mail.AttachName = u("0");
            row(slot)->resize(278, 39);
            m_window->setRowLabels(slot, false);
        }
        m_window->stackList();
        row(0)->setPicture(u("002003"));
        m_session.store.NewMailState = ReceivedUnread;
        for (PictureBox *m : m_window->imgWeiDu)
            m->show();
    }
    // The caption of the compose window the next action opens, closed again.
    void expectCompose(const char *caption)
    {
        m_composeCaption.clear();
        whenModal([this](QWidget *modal) {
            EXPECT_NE(qobject_cast<FrmNew *>(modal), nullptr);
            m_composeCaption = modal->windowTitle();
        });
        m_expectedCaption = u(caption);
    }
    void checkCompose()
    {
        expectModalSeen();
        EXPECT_EQ(m_composeCaption, m_expectedCaption);
    }
    // Whether `action` opens a modal window; one that opens is closed.
    static bool opensAModal(const std::function<void()> &action)
    {
        bool opened = false;
        QTimer::singleShot(0, qApp, [&opened] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                opened = true;
                modal->close();
            }
        });
        action();
        QCoreApplication::processEvents();
        return opened;
    }

    FrmMain *m_window = nullptr;
    QString m_composeCaption;
    QString m_expectedCaption;
};

// ---- views ----

enum class Panes { Inbox, Unread, Sent, PictureOnly };

struct ViewCase
{
    std::string name;
    int hotspot;
    const char *caption;
    bool cover;
    Panes panes;
};

class Views : public MainHotspots, public ::testing::WithParamInterface<ViewCase>
{};

TEST_P(Views, SwitchCaptionPictureCoverAndPanes)
{
    const ViewCase &c = GetParam();
    click(hotspot(c.hotspot));
    EXPECT_EQ(m_window->windowTitle(), u(c.caption));
    EXPECT_EQ(box(u("ImgBack"))->pictureName(), u("11") + QString::number(c.hotspot) + u("00"));
    EXPECT_EQ(box(u("LblFuGai"))->isVisible(), c.cover);
    EXPECT_EQ(row(6)->isVisible(), c.panes == Panes::Unread);
    EXPECT_EQ(row(7)->isVisible(), c.panes == Panes::Sent);
    EXPECT_EQ(box(u("PicSHOUJBOX"))->isVisible(), c.panes == Panes::Inbox);
    EXPECT_EQ(box(u("PicMingXI"))->isVisible(), c.panes != Panes::PictureOnly);
    switch (c.panes) {
    case Panes::Inbox:
        EXPECT_EQ(m_session.store.CurMail, 2) << "the inbox selects row 2, not row 1";
        EXPECT_EQ(row(2)->pictureName(), u("002002"));
        break;
    case Panes::Unread:
    case Panes::Sent:
        // Nothing received or sent yet: an empty row, a collapsed pane.
        EXPECT_EQ(m_session.store.CurMail, NoMail);
        EXPECT_EQ(box(u("PicMingXI"))->height(), 0);
        break;
    case Panes::PictureOnly:
        EXPECT_EQ(m_session.store.CurMail, 1);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Folders, Views,
                         ::testing::Values(ViewCase{"inbox", 20, "收件箱 - 邮件", false, Panes::Inbox},
                                           ViewCase{"unread", 21, "未读邮件 - 邮件", false, Panes::Unread},
                                           ViewCase{"flagged", 22, "标有后续标志的邮件 - 邮件", false,
                                                    Panes::PictureOnly},
                                           ViewCase{"sent", 23, "已发送邮件 - 邮件", false, Panes::Sent},
                                           ViewCase{"today", 24, "邮件 今日 - 邮件", false, Panes::PictureOnly},
                                           ViewCase{"drafts", 25, "草稿 - 邮件", false, Panes::PictureOnly},
                                           ViewCase{"outbox", 26, "发件箱 - 邮件", false, Panes::PictureOnly},
                                           ViewCase{"junk", 27, "垃圾邮件 - 邮件", false, Panes::PictureOnly},
                                           ViewCase{"secondInbox", 28, "收件箱 - 邮件", false, Panes::Inbox},
                                           ViewCase{"secondSent", 29, "已发送邮件 - 邮件", false, Panes::Sent},
                                           ViewCase{"deleted", 30, "已删除邮件 - 邮件", false, Panes::PictureOnly},
                                           ViewCase{"shortcuts", 31, "快捷方式 - 邮件", true, Panes::PictureOnly},
                                           ViewCase{"mail", 32, "邮件 - 邮件", false, Panes::PictureOnly},
                                           ViewCase{"calendar", 33, "日历 - 邮件", true, Panes::PictureOnly},
                                           ViewCase{"contacts", 34, "联系人 - 邮件", true, Panes::PictureOnly},
                                           ViewCase{"tasks", 35, "任务 - 邮件", true, Panes::PictureOnly},
                                           ViewCase{"notes", 36, "便签 - 邮件", true, Panes::PictureOnly},
                                           ViewCase{"folderList", 37, "文件夹列表 - 邮件", true, Panes::PictureOnly}),
                         CaseName());

TEST_F(MainHotspots, TheCoverTakesClicksOnTheFoldersUntilTheMailButton)
{
    clickOver(33);
    ASSERT_TRUE(box(u("LblFuGai"))->isVisible());
    clickOver(20);
    EXPECT_EQ(m_window->windowTitle(), u("日历 - 邮件"));
    clickOver(34); // another navigation button: the cover stays
    clickOver(23);
    EXPECT_EQ(m_window->windowTitle(), u("联系人 - 邮件"));
    clickOver(32);
    EXPECT_FALSE(box(u("LblFuGai"))->isVisible());
    clickOver(23);
    EXPECT_EQ(m_window->windowTitle(), u("已发送邮件 - 邮件"));
}

TEST_F(MainHotspots, ViewItemsOfMenuFourSwitchLikeTheirHotspots)
{
    click(hotspot(4));
    click(find<Hotspot>(m_window, indexed("Lbl1J", 4))); // 0404: tasks
    EXPECT_EQ(m_window->windowTitle(), u("任务 - 邮件"));
    EXPECT_TRUE(box(u("LblFuGai"))->isVisible());
    click(hotspot(4));
    click(find<Hotspot>(m_window, indexed("Lbl1J", 1))); // 0401: mail today
    EXPECT_EQ(m_window->windowTitle(), u("邮件 今日 - 邮件"));
    EXPECT_FALSE(box(u("LblFuGai"))->isVisible());
}

TEST_F(MainHotspots, AnyButtonSwitchesOnRelease)
{
    QTest::mousePress(hotspot(23), Qt::RightButton, {}, {2, 2});
    EXPECT_EQ(m_window->windowTitle(), u("收件箱 - 邮件"));
    QTest::mouseRelease(hotspot(23), Qt::RightButton, {}, {2, 2});
    EXPECT_EQ(m_window->windowTitle(), u("已发送邮件 - 邮件"));
    click(hotspot(28), {2, 2}, Qt::MiddleButton);
    EXPECT_EQ(m_window->windowTitle(), u("收件箱 - 邮件"));
}

struct MarkCase
{
    std::string name;
    int hotspot;
    const char *marks[3];
};

class UnreadMarks : public MainHotspots, public ::testing::WithParamInterface<MarkCase>
{};

TEST_P(UnreadMarks, ShowTheSelectedPictureBesideTheInboxShown)
{
    const MarkCase &c = GetParam();
    receive();
    click(hotspot(c.hotspot));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(mark(i), u(c.marks[i])) << i;
        EXPECT_TRUE(markShown(i)) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Views, UnreadMarks,
                         ::testing::Values(MarkCase{"inbox", 20, {"002012", "002013", "002011"}},
                                           MarkCase{"secondInbox", 28, {"002012", "002011", "002013"}},
                                           MarkCase{"other", 24, {"002012", "002011", "002011"}}),
                         CaseName());

TEST_F(MainHotspots, MarksKeepTheirPicturesOnceTheMailWasRead)
{
    receive();
    click(row(0));
    click(hotspot(28));
    EXPECT_EQ(mark(2), u("002011"));
    EXPECT_FALSE(markShown(2));
}

// ---- the unread-mail view and the closing steps ----

TEST_F(MainHotspots, AReadMailLeavesTheUnreadViewAtTheNextOtherHotspot)
{
    receive();
    click(hotspot(21));
    EXPECT_EQ(m_session.store.CurMail, UnreadCopySlot);
    EXPECT_EQ(m_session.store.NewMailState, ReceivedRead);
    EXPECT_EQ(row(6)->pictureName(), u("002004"));
    EXPECT_FALSE(markShown(0)) << "the release's closing step ends the unread look";
    EXPECT_EQ(row(6)->height(), 39);
    click(hotspot(21));
    EXPECT_EQ(row(6)->height(), 39) << "the unread-mail view keeps it";
    click(hotspot(1)); // a menu title
    EXPECT_EQ(row(6)->height(), 0);
    click(hotspot(21));
    EXPECT_EQ(m_session.store.CurMail, NoMail);
    EXPECT_EQ(box(u("PicMingXI"))->height(), 0);
}

TEST_F(MainHotspots, InertHotspotsChangeNothingNotEvenTheUnreadLook)
{
    receive();
    click(row(0)); // read, the look not yet ended
    for (int i : {0, 10, 11, 12, 18, 19}) {
        EXPECT_FALSE(opensAModal([&] { click(hotspot(i)); })) << i;
        EXPECT_EQ(m_window->windowTitle(), u("收件箱 - 邮件")) << i;
        EXPECT_FALSE(box(u("ImgBack"))->hasPicture()) << i;
        EXPECT_FALSE(m_window->menus().isOpen()) << i;
        EXPECT_EQ(m_session.store.CurMail, 0) << i;
        EXPECT_TRUE(markShown(1)) << i;
        EXPECT_TRUE(m_window->blSJFjr[0]->font().bold()) << i;
    }
}

// ---- the toolbar ----

TEST_F(MainHotspots, NewMailReplyAndForwardOpenTheComposeWindowAndGiveBackTheSelection)
{
    click(row(3));
    expectCompose("未命名的邮件");
    click(hotspot(8));
    checkCompose();
    EXPECT_EQ(m_session.store.CurMail, 3);
    for (int reply : {13, 14}) {
        expectCompose("答复:喜报 - 邮件");
        click(hotspot(reply));
        checkCompose();
    }
    expectCompose("转发:喜报 - 邮件");
    click(hotspot(15));
    checkCompose();
    EXPECT_EQ(m_session.store.CurMail, 3);
}

TEST_F(MainHotspots, ReplyAndForwardNeedAMail)
{
    m_window->PicShouJian_MouseUp(SentSlot, Qt::LeftButton, {2, 2}); // empty: nothing selected
    for (int i : {13, 14, 15})
        EXPECT_FALSE(opensAModal([&] { click(hotspot(i)); })) << i;
    // The received mail's slot before anything arrived.
    m_session.store.CurMail = ReceivedSlot;
    for (int i : {13, 14, 15})
        EXPECT_FALSE(opensAModal([&] { click(hotspot(i)); })) << i;
    m_session.store.CurMail = SentSlot;
    EXPECT_FALSE(opensAModal([&] { click(hotspot(13)); }));
}

TEST_F(MainHotspots, APictureOnlyViewKeepsTheMailToAnswer)
{
    click(row(5));
    click(hotspot(33));
    expectCompose("答复:你好 - 邮件");
    click(hotspot(13));
    checkCompose();
}

TEST_F(MainHotspots, SendReceiveWithNothingToReceiveOnlyFlashesTheProgress)
{
    EXPECT_FALSE(opensAModal([&] { click(hotspot(16)); }));
    EXPECT_FALSE(box(u("Picture2"))->isVisible());
    EXPECT_TRUE(box(u("Picture1"))->isEnabled());
}

TEST_F(MainHotspots, DropArrowsOpenTheirMenusUnderTheirButtons)
{
    click(hotspot(17));
    EXPECT_EQ(box(u("ImgMove"))->pos(), hotspot(16)->pos());
    EXPECT_EQ(box(u("ImgMove"))->pictureName(), u("111799"));
    EXPECT_EQ(box(u("Pic1J"))->pos(), QPoint(hotspot(16)->x(), hotspot(17)->geometry().bottom() + 1));
}

} // namespace
