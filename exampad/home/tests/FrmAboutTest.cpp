#include "exampad/home/FrmAbout.h"
#include "exampad/shared/GlobalState.h"
#include "exampad/shared/mavoButton.h"
#include "testing/ProgramFixture.h"
#include "testing/RecordingLauncher.h"
#include "testing/TestPictures.h"
#include "testing/TestText.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

using namespace exampad;

namespace {
class AboutBox : public ProgramFixture
{
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        AppTitle = u("晴川中学信息技术考试练习系统——综合练习");
        ProInfo[0] = u("晴川中学");
        ProInfo[9] = u("信息技术考试练习系统");
        ProInfo[7] = u("晴川中学信息技术教研组");
        ProInfo[22] = u("初中");
        writeData("288895.rar", "  2026.0.0.1  ");
    }

    void TearDown() override
    {
        delete m_box.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
        ProgramFixture::TearDown();
    }

    FrmAbout *open(AboutShow how = AboutShow::Modeless)
    {
        m_box = showAboutBox(how);
        return m_box;
    }
    QLabel *label(int index) const { return m_box->findChild<QLabel *>(u("Label1_") + QString::number(index)); }
    mavoButton *button(int index) const
    {
        return m_box->findChild<mavoButton *>(u("lblClick_") + QString::number(index));
    }
    static void click(QWidget *widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(3, 3)); }

    QPointer<FrmAbout> m_box;
};
} // namespace

TEST_F(AboutBox, ShowsTheInstallation)
{
    open();
    EXPECT_TRUE(m_box->isVisible());
    EXPECT_EQ(m_box->size(), QSize(420, 280));
    EXPECT_EQ(m_box->windowTitle(), AppTitle);
    EXPECT_TRUE(m_box->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(m_box->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(m_box->isModal());

    EXPECT_EQ(label(1)->text(), u("晴川中学信息技术考试练习系统"));
    EXPECT_EQ(label(2)->text(), label(1)->text());
    EXPECT_EQ(label(4)->text(), u("──(初中)"));
    EXPECT_EQ(label(0)->text(), u("题库版本：2026.0.0.1")) << "the version without its blanks";
    EXPECT_EQ(label(3)->text(), u("系统工作目录: ") + ProgramFolder);
    EXPECT_EQ(label(6)->text(), u("晴川中学信息技术教研组"));
    for (int index : {0, 1, 3, 4, 6}) {
        EXPECT_EQ(label(index)->x(), 32) << index;
        EXPECT_EQ(label(index)->textFormat(), Qt::PlainText) << index;
    }
    EXPECT_EQ(label(2)->pos(), QPoint(40, 12));
    EXPECT_EQ(label(4)->y(), 72);
    EXPECT_EQ(label(6)->y(), 240);
}

TEST_F(AboutBox, ButtonsSitWhereTheFormPutsThem)
{
    open();
    EXPECT_EQ(button(0)->geometry(), QRect(420 - 28, 6, 22, 22)) << "420 twips left of the right edge";
    EXPECT_EQ(button(1)->geometry(), QRect(312, 232, 90, 30));
}

TEST_F(AboutBox, AMissingVersionLeavesTheCaptionAlone)
{
    QFile::remove(DataPath + u("288895.rar"));
    open();
    EXPECT_EQ(label(0)->text(), u("题库版本："));
    EXPECT_TRUE(m_box->isPlain()) << "no pictures either: the plain look";
}

TEST_F(AboutBox, DrawsItsPicturesAndTheEtchedLine)
{
    m_program.write(u("exdata/l20070.rar"), solidPng(QSize(420, 280), QColor(0xE0, 0xE8, 0xF0)));
    m_program.write(u("exdata/l20001.rar"), solidPng(QSize(360, 30), Qt::darkBlue));
    open();
    ASSERT_FALSE(m_box->isPlain());
    const QImage shown = m_box->grab().toImage();
    EXPECT_EQ(shown.pixelColor(200, 100), QColor(0xE0, 0xE8, 0xF0));
    EXPECT_EQ(shown.pixelColor(200, 159), QColor(0x80, 0x80, 0x80)) << "the grey line at 2385 twips";
    EXPECT_EQ(shown.pixelColor(200, 160), QColor(Qt::white)) << "the white line one pixel lower";
    EXPECT_EQ(shown.pixelColor(330, 245), QColor(Qt::darkBlue)) << "the OK face";
    EXPECT_TRUE(button(1)->Caption().isEmpty()) << "the face carries the text";
}

TEST_F(AboutBox, TheFolderLineOpensTheProgramFolder)
{
    RecordingLauncher launcher;
    ScopedLauncher scoped(launcher);
    open();
    click(label(1));
    EXPECT_TRUE(launcher.opened.isEmpty()) << "only the folder line opens anything";
    click(label(3));
    EXPECT_EQ(launcher.opened, QList<QUrl>{QUrl::fromLocalFile(ProgramFolder)});
    EXPECT_TRUE(m_box->isVisible());
}

struct LeaveCase
{
    std::string name;
    int button; // -1: Escape
};

class LeavingAboutBox : public AboutBox, public ::testing::WithParamInterface<LeaveCase>
{};

TEST_P(LeavingAboutBox, Closes)
{
    open();
    if (GetParam().button < 0)
        QTest::keyClick(m_box, Qt::Key_Escape);
    else
        click(button(GetParam().button));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(m_box.isNull()) << "unloaded";
}

INSTANTIATE_TEST_SUITE_P(Ways, LeavingAboutBox,
                         ::testing::Values(LeaveCase{"closeButton", 0}, LeaveCase{"okButton", 1},
                                           LeaveCase{"escape", -1}),
                         CaseName());

TEST_F(AboutBox, OneBoxAtATime)
{
    FrmAbout *first = open();
    EXPECT_EQ(showAboutBox(AboutShow::Modeless), first);
    EXPECT_FALSE(first->isModal());
    // Opened modeless from the home window, then asked for by the exam window.
    EXPECT_EQ(showAboutBox(AboutShow::Modal), first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), first);
    click(button(1));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // A new box once the old one is gone.
    open();
    EXPECT_NE(m_box.data(), nullptr);
    EXPECT_FALSE(m_box->isModal());
}

TEST_F(AboutBox, ModalBlocksTheWindowBehind)
{
    QWidget behind;
    behind.setObjectName(u("behind"));
    behind.resize(200, 100);
    behind.show();
    open(AboutShow::Modal);
    EXPECT_TRUE(m_box->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), m_box.data());
    click(button(1));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the window behind takes input again";
}
