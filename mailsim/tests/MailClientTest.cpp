#include "MailWindowFixture.h"

#include "mailsim/FrmMain.h"
#include "mailsim/FrmOpen.h"
#include "mailsim/Hotspot.h"
#include "mailsim/MailClient.h"
#include "mailsim/PictureMenus.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>

using namespace mailsim;

namespace {

// The windows as main starts and wires them.
class MailClient : public MailWindowTest
{
protected:
    void SetUp() override { m_window = startMailClient(m_session, 0); } // "01234"

    Hotspot *hotspot(const char *family, int i) const { return find<Hotspot>(m_window, indexed(family, i)); }
    // What the reading window showed when it opened.
    void expectReading(const char *subject)
    {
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
    click(m_window->PicShouJian[2], {100, 20}, Qt::RightButton);
    expectReading("来自太空的信号");
    click(hotspot("Lbl1J", 1));
    checkReading();
    EXPECT_FALSE(m_window->menus().Pic1J->isVisible());
}

TEST_F(MailClient, FileOpenSelectedOpensTheCurrentMail)
{
    click(m_window->PicShouJian[5]);
    click(hotspot("LblZHU", 1));
    click(hotspot("Lbl1J", 2));
    expectReading("你好");
    click(hotspot("Lbl2J", 1));
    checkReading();
}

} // namespace
