#include "MailWindowFixture.h"

#include "mailsim/FrmMain.h"
#include "mailsim/Hotspot.h"
#include "mailsim/PictureMenus.h"
#include "platform/layout/Colours.h"

#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace mailsim;

namespace {

class MainWindow : public MailWindowTest
{
protected:
    void SetUp() override { m_window = startMain(0); } // "01234"

    PictureBox *box(const QString &name) const { return find<PictureBox>(m_window, name); }
    PictureBox *row(int i) const { return box(indexed("PicShouJian", i)); }
    MailLabel *label(const char *family, int i) const { return find<MailLabel>(m_window, indexed(family, i)); }
    QLineEdit *line(const char *name) const { return find<QLineEdit>(m_window, u(name)); }
    static quint32 colour(const QWidget *widget)
    {
        return platform::layout::toBgr(widget->palette().color(QPalette::WindowText));
    }
    // What receiving the prepared mail leaves, as the send/receive dialog
    // does it: slot 0 and its copy, rows 0 and 6 shown, the marks up.
    void receive()
    {
        for (int slot : {0, 6}) {
            MailSlot &mail = *m_session.store.slot(slot);
            mail.MailSubject = u("通知");
            mail.MailFrom = u("banzhuren@xiao.example");
            mail.MailBody = u("明天八点集合。");
            mail.MailTime = u("2026-03-11 14:58:004");
            mail.AttachName = u("0");
            m_window->PicShouJian[std::size_t(slot)]->resize(278, 39);
            m_window->setRowLabels(slot, false);
        }
        m_window->stackList();
        m_window->PicShouJian[0]->setPicture(u("002003"));
        m_session.store.NewMailState = ReceivedUnread;
        for (PictureBox *mark : m_window->imgWeiDu)
            mark->show();
    }

    FrmMain *m_window = nullptr;
};

// ---- layout ----

TEST_F(MainWindow, IsAFixedPictureUnderItsCaption)
{
    EXPECT_EQ(m_window->size(), QSize(1024, 553));
    EXPECT_EQ(m_window->minimumSize(), m_window->maximumSize());
    EXPECT_EQ(m_window->windowTitle(), u("收件箱 - 邮件"));
    EXPECT_EQ(box(u("Picture1"))->pictureName(), u("001000"));
    EXPECT_EQ(box(u("PicSHOUJBOX"))->pictureName(), u("002005"));
    EXPECT_EQ(box(u("PicShouZuoTian"))->pictureName(), u("002006"));
    EXPECT_EQ(box(u("Picture2"))->pictureName(), u("001001"));
    EXPECT_FALSE(box(u("Picture2"))->isVisible());
    EXPECT_FALSE(box(u("LblFuGai"))->isVisible());
    EXPECT_FALSE(row(6)->isVisible());
    EXPECT_FALSE(row(7)->isVisible());
    // The first selection resets every row's picture, row 6's too.
    EXPECT_EQ(row(6)->pictureName(), u("002001"));
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(box(indexed("imgWeiDu", i))->isVisible()) << i;
    EXPECT_EQ(box(u("imgWeiDu_0"))->pictureName(), u("002012"));
    EXPECT_EQ(box(u("imgWeiDu_1"))->pictureName(), u("002011"));
    EXPECT_EQ(box(u("imgWeiDu_2"))->pictureName(), u("002011"));
}

struct PlaceCase
{
    std::string name;
    const char *control;
    QRect rect;
    bool positionOnly = false;
};

class MainPlaces : public MainWindow, public ::testing::WithParamInterface<PlaceCase>
{};

TEST_P(MainPlaces, ControlsStandWhereTheirPicturesLeaveRoom)
{
    const PlaceCase &c = GetParam();
    const QWidget *control = find(m_window, u(c.control));
    ASSERT_NE(control, nullptr);
    if (c.positionOnly) {
        EXPECT_EQ(control->pos(), c.rect.topLeft());
    } else {
        EXPECT_EQ(control->geometry(), c.rect);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Controls, MainPlaces,
    ::testing::Values(
        PlaceCase{"picture", "Picture1", {0, 0, 1024, 553}}, PlaceCase{"menuFile", "LblZHU_1", {10, 2, 55, 23}},
        PlaceCase{"newMailArrow", "LblZHU_9", {80, 30, 12, 23}}, PlaceCase{"inbox", "LblZHU_20", {37, 104, 115, 16}},
        PlaceCase{"shortcuts", "LblZHU_31", {125, 482, 23, 32}},
        PlaceCase{"viewPicture", "ImgBack", {3, 59, 0, 0}, true}, PlaceCase{"cover", "LblFuGai", {0, 74, 169, 281}},
        PlaceCase{"unreadMark", "imgWeiDu_0", {37, 120, 0, 0}, true},
        PlaceCase{"inboxMark", "imgWeiDu_1", {37, 104, 0, 0}, true},
        PlaceCase{"secondInboxMark", "imgWeiDu_2", {54, 261, 0, 0}, true},
        PlaceCase{"listBox", "PicSHOUJBOX", {173, 106, 278, 401}},
        PlaceCase{"rowZero", "PicShouJian_0", {0, 35, 278, 0}}, PlaceCase{"rowOne", "PicShouJian_1", {0, 34, 278, 39}},
        PlaceCase{"yesterday", "PicShouZuoTian", {0, 72, 278, 22}},
        PlaceCase{"rowTwo", "PicShouJian_2", {0, 94, 278, 39}},
        PlaceCase{"rowThree", "PicShouJian_3", {0, 133, 278, 39}},
        PlaceCase{"rowFive", "PicShouJian_5", {0, 211, 278, 39}},
        PlaceCase{"unreadRow", "PicShouJian_6", {173, 106, 278, 0}},
        PlaceCase{"sentRow", "PicShouJian_7", {173, 106, 278, 0}},
        PlaceCase{"senderWithoutWeekday", "blSJFjr_1", {27, 5, 197, 16}},
        PlaceCase{"senderBesideWeekday", "blSJFjr_2", {27, 5, 143, 16}},
        PlaceCase{"time", "blSJSJ_2", {224, 5, 54, 16}}, PlaceCase{"subject", "blSJZT_2", {27, 22, 247, 16}},
        PlaceCase{"weekday", "blSJWeek_2", {170, 5, 54, 16}}, PlaceCase{"pane", "PicMingXI", {483, 66, 531, 441}},
        PlaceCase{"paneSubject", "TxtZhuTi", {14, 8, 505, 23}}, PlaceCase{"paneSender", "TxtFJR", {14, 33, 505, 23}},
        PlaceCase{"recipientCaption", "Label1", {15, 56, 0, 0}, true},
        PlaceCase{"recipient", "TxtSJR", {68, 56, 409, 17}}, PlaceCase{"ccStrip", "PicChaoSong", {264, 56, 265, 18}},
        PlaceCase{"ccText", "TxtChaoSong", {40, 0, 225, 15}},
        PlaceCase{"attachmentCaption", "LblFujian", {15, 78, 0, 0}, true},
        PlaceCase{"attachmentIcon", "ImgFJ", {60, 75, 0, 0}, true},
        PlaceCase{"attachmentLine", "TxtFuJian", {78, 78, 313, 17}}, PlaceCase{"separator", "Line1", {15, 96, 507, 1}},
        PlaceCase{"body", "TxtNR", {16, 104, 505, 329}}, PlaceCase{"progress", "Picture2", {0, 0, 495, 104}},
        PlaceCase{"progressClose", "LblP2_0", {462, 7, 33, 22}}, PlaceCase{"progressOk", "LblP2_1", {398, 36, 92, 22}},
        PlaceCase{"progressDetails", "LblP2_2", {398, 66, 92, 22}}),
    CaseName());

TEST_F(MainWindow, StackingKeepsHotspotsOverPicturesAndUnderTheCover)
{
    QWidget *picture = box(u("Picture1"));
    const QObjectList &children = picture->children();
    const auto at = [&](const QString &name) { return children.indexOf(find(m_window, name)); };
    EXPECT_LT(at(u("ImgBack")), at(u("LblZHU_0")));
    EXPECT_LT(at(u("imgWeiDu_0")), at(u("LblZHU_0")));
    EXPECT_LT(at(u("ImgMove")), at(u("LblZHU_0")));
    EXPECT_LT(at(u("LblZHU_37")), at(u("LblFuGai")));
    EXPECT_LT(at(u("LblFuGai")), at(u("PicSHOUJBOX")));
    EXPECT_LT(at(u("PicMingXI")), at(u("Pic1J")));
}

TEST_F(MainWindow, NavigationHotspotsShowTheHandPointer)
{
    for (int i = 31; i <= 37; ++i)
        EXPECT_EQ(find(m_window, indexed("LblZHU", i))->cursor().shape(), Qt::BitmapCursor) << i;
    EXPECT_EQ(find(m_window, indexed("LblZHU", 30))->cursor().shape(), Qt::ArrowCursor);
}

// ---- the list ----

struct RowCase
{
    std::string name;
    int row;
    const char *sender;
    const char *time;
    const char *subject;
    const char *weekday; // empty: the row has none
    const char *body;
    const char *attachment;
};

class Rows : public MainWindow, public ::testing::WithParamInterface<RowCase>
{};

// Order "01234" on Wednesday 2026-03-11 at 15:00.
INSTANTIATE_TEST_SUITE_P(
    OrderZero, Rows,
    ::testing::Values(RowCase{"today", 1, "liming@xiao.example", "13:19", "xuexi", "", "xxbj", "biji.txt (10 B)"},
                      RowCase{"second", 2, "tianwen@kepu.example", "12:12", "来自太空的信号", "(星期二)",
                              "三十五年过去了，“哇！”信号仍是个谜。", "信号简介.txt (283 B)"},
                      RowCase{"third", 3, "tuanwei@xiao.example", "12:07", "喜报", "(星期二)", "我校街舞队获奖了！",
                              "好消息.txt (38 B)"},
                      RowCase{"fourth", 4, "huanbao@xiao.example", "11:33", "changyishu", "(星期二)",
                              "这是倡议书，请阅读。", "cys.txt (22 B)"},
                      RowCase{"fifth", 5, "pengyou@you.example", "09:44", "你好", "(星期二)", "节日快乐",
                              "book.txt (17 B)"}),
    CaseName());

TEST_P(Rows, ShowTheirSlotsSenderTimeAndSubject)
{
    const RowCase &c = GetParam();
    EXPECT_EQ(label("blSJFjr", c.row)->text(), u(c.sender));
    EXPECT_EQ(label("blSJSJ", c.row)->text(), u(c.time));
    EXPECT_EQ(label("blSJZT", c.row)->text(), u(c.subject));
    if (*c.weekday) {
        EXPECT_EQ(label("blSJWeek", c.row)->text(), u(c.weekday));
    } else {
        EXPECT_EQ(m_window->findChild<MailLabel *>(indexed("blSJWeek", c.row)), nullptr);
    }
    for (const char *family : {"blSJFjr", "blSJSJ", "blSJZT"})
        EXPECT_EQ(label(family, c.row)->textFormat(), Qt::PlainText);
}

TEST_P(Rows, SelectingOneShowsItInThePaneAndMarksItAlone)
{
    const RowCase &c = GetParam();
    click(row(c.row), {150, 20});
    EXPECT_EQ(m_session.store.CurMail, c.row);
    EXPECT_EQ(line("TxtZhuTi")->text(), u(c.subject));
    EXPECT_EQ(line("TxtFJR")->text(), u(c.sender));
    EXPECT_EQ(line("TxtSJR")->text(), m_session.settings.AccountAddress);
    EXPECT_EQ(find<QPlainTextEdit>(m_window, u("TxtNR"))->toPlainText(), u(c.body));
    EXPECT_EQ(line("TxtFuJian")->text(), u(c.attachment));
    EXPECT_TRUE(line("TxtFuJian")->isVisible());
    EXPECT_EQ(box(u("ImgFJ"))->pictureName(), u("007001"));
    EXPECT_EQ(box(u("PicMingXI"))->height(), 441);
    for (int other = 0; other < 8; ++other) {
        const bool selected = other == c.row;
        EXPECT_EQ(row(other)->pictureName(), u(selected ? "002002" : "002001")) << other;
        EXPECT_EQ(colour(label("blSJFjr", other)), selected ? 0xFFFFFFu : 0u) << other;
        EXPECT_EQ(colour(label("blSJZT", other)), selected ? 0xFFFFFFu : 0x7B7B7Bu) << other;
        if (other >= 2) {
            EXPECT_EQ(colour(label("blSJWeek", other)), selected ? 0xFFFFFFu : 0u) << other;
        }
    }
}

TEST_F(MainWindow, StartUpSelectsTheFirstMail)
{
    EXPECT_EQ(m_session.store.CurMail, 1);
    EXPECT_EQ(row(1)->pictureName(), u("002002"));
    EXPECT_EQ(colour(label("blSJSJ", 1)), 0xFFFFFFu);
    EXPECT_EQ(line("TxtZhuTi")->text(), u("xuexi"));
    EXPECT_EQ(line("TxtFuJian")->text(), u("biji.txt (10 B)"));
    EXPECT_FALSE(find(m_window, u("PicChaoSong"))->isVisible());
    EXPECT_TRUE(label("blSJFjr", 0)->font().bold());
    EXPECT_TRUE(label("blSJSJ", 6)->font().bold());
    EXPECT_FALSE(label("blSJFjr", 1)->font().bold());
}

TEST_F(MainWindow, TheRowsLabelsSelectTheRowButTheWeekdayDoesNot)
{
    click(label("blSJZT", 3), {5, 5});
    EXPECT_EQ(m_session.store.CurMail, 3);
    click(label("blSJWeek", 4), {5, 5});
    EXPECT_EQ(m_session.store.CurMail, 3);
    EXPECT_EQ(row(4)->pictureName(), u("002001"));
}

TEST_F(MainWindow, AnEmptyRowCollapsesThePaneAndSelectsNothing)
{
    m_window->PicShouJian_MouseUp(7, Qt::LeftButton, {2, 2});
    EXPECT_EQ(m_session.store.CurMail, NoMail);
    EXPECT_EQ(box(u("PicMingXI"))->height(), 0);
    EXPECT_EQ(row(1)->pictureName(), u("002002")) << "the highlight stays";
    click(row(3));
    EXPECT_EQ(box(u("PicMingXI"))->height(), 441);
}

TEST_F(MainWindow, MailTextsShowAsTheyAre)
{
    m_session.store.slot(1)->MailSubject = u("<b>粗体</b>");
    m_window->setRowLabels(1, false);
    click(row(1));
    EXPECT_EQ(label("blSJZT", 1)->text(), u("<b>粗体</b>"));
    EXPECT_EQ(line("TxtZhuTi")->text(), u("<b>粗体</b>"));
}

// ---- the sent mail ----

struct SentCase
{
    std::string name;
    const char *attachName;
    const char *cc;
    bool ccShown;
    QPoint ccAt;
};

class SentMail : public MainWindow, public ::testing::WithParamInterface<SentCase>
{};

TEST_P(SentMail, ShowsTheAccountAsSenderAndTheCcBesideTheRecipientOrTheAttachment)
{
    const SentCase &c = GetParam();
    MailSlot &sent = *m_session.store.slot(SentSlot);
    sent.MailFrom = u("'tongxue@xiao.example'");
    sent.MailSubject = u("答复:喜报");
    sent.MailBody = u("收到");
    sent.AttachName = u(c.attachName);
    sent.AttachKind = u("1");
    sent.AttachSize = u("38");
    m_session.store.SentCC = u(c.cc);
    row(7)->resize(278, 39);
    m_window->PicShouJian_MouseUp(SentSlot, Qt::LeftButton, {2, 2});
    EXPECT_EQ(line("TxtFJR")->text(), u("考生 [kaosheng@xiao.example]"));
    EXPECT_EQ(line("TxtSJR")->text(), u("'tongxue@xiao.example'"));
    QWidget *strip = find(m_window, u("PicChaoSong"));
    EXPECT_EQ(strip->isVisible(), c.ccShown);
    if (c.ccShown) {
        EXPECT_EQ(strip->pos(), c.ccAt);
        EXPECT_EQ(line("TxtChaoSong")->text(), u("'banzhang@xiao.example'"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SentMail,
    ::testing::Values(SentCase{"ccBesideRecipient", "好消息.txt", " banzhang@xiao.example ", true, {264, 56}},
                      SentCase{"ccInTheAttachmentsPlace", "0", "banzhang@xiao.example", true, {15, 78}},
                      SentCase{"blankCcStaysHidden", "好消息.txt", "   ", false, {}}),
    CaseName());

// ---- the received mail ----

TEST_F(MainWindow, TheReceivedMailLooksUnreadUntilSelectedAndLeft)
{
    receive();
    click(row(0));
    EXPECT_EQ(row(0)->pictureName(), u("002004"));
    EXPECT_EQ(m_session.store.NewMailState, ReceivedRead);
    EXPECT_TRUE(box(u("imgWeiDu_0"))->isVisible()) << "still marked until the next click";
    EXPECT_TRUE(label("blSJFjr", 0)->font().bold());
    EXPECT_EQ(line("TxtZhuTi")->text(), u("通知"));

    click(row(2));
    EXPECT_EQ(row(0)->pictureName(), u("002001"));
    EXPECT_FALSE(label("blSJFjr", 0)->font().bold());
    EXPECT_FALSE(label("blSJSJ", 0)->font().bold());
    EXPECT_TRUE(label("blSJFjr", 6)->font().bold()) << "the unread view's copy keeps its look";
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(box(indexed("imgWeiDu", i))->isVisible()) << i;
    click(row(0));
    EXPECT_EQ(row(0)->pictureName(), u("002002"));
}

TEST_F(MainWindow, AClickInThePaneEndsTheUnreadLook)
{
    receive();
    EXPECT_EQ(row(0)->geometry(), QRect(0, 35, 278, 39));
    EXPECT_EQ(row(1)->y(), 73);
    click(row(0));
    click(line("TxtZhuTi"));
    EXPECT_FALSE(box(u("imgWeiDu_1"))->isVisible());
    EXPECT_EQ(row(0)->pictureName(), u("002002"));
}

TEST_F(MainWindow, UnreadAtAnotherRowsSelectionKeepsItsUnreadPicture)
{
    receive();
    click(row(3));
    EXPECT_EQ(row(0)->pictureName(), u("002003"));
    EXPECT_EQ(m_session.store.NewMailState, ReceivedUnread);
}

} // namespace
