/*
 * Drives the mail client's main window in tests and checks the modal windows it opens. The
 * constructor gives each test a program folder that links to the test pictures, a fixed clock and
 * the scripted file dialogs. Those are all set before `startMain` builds the window from the
 * session. The modal helpers count what they expect and what they see, and `TearDown` compares the
 * two counts before it deletes every top-level window.
 */
#include "MailWindowFixture.h"

#include "mailsim/FrmMain.h"
#include "mailsim/SampleMails.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

using namespace mailsim;

MailWindowTest::MailWindowTest()
{
    // The pictures are linked into the temporary program folder as its `servdata`, not copied, so
    // every test sees the same files.
    EXPECT_TRUE(QFile::link(QStringLiteral(MAIL_TEST_PICTURES), m_program.file(u("servdata"))));
    m_session.programFolder = m_program.path();
    m_session.now = [] { return QDateTime(QDate(2026, 3, 11), QTime(15, 0, 0)); };
    m_session.fileDialogs = &m_dialogs;
}

void MailWindowTest::TearDown()
{
    if (m_modalsExpected > 0)
        expectModalSeen();
    // Deleting every top-level widget also removes compose windows or dialogs a test left open, so
    // they cannot receive the next test's events.
    for (QWidget *widget : QApplication::topLevelWidgets())
        delete widget;
}

FrmMain *MailWindowTest::startMain(int order)
{
    // The store is filled before the window is built, so the window starts out showing these
    // samples.
    loadSampleMails(m_session.store, m_session.settings, order, m_session.now(), m_session.programFolder);
    auto *window = new FrmMain(m_session);
    window->show();
    return window;
}

void MailWindowTest::loadSamplesAndANotice()
{
    loadSampleMails(m_session.store, m_session.settings, 0, m_session.now(), m_session.programFolder);
    MailSlot &received = *m_session.store.slot(ReceivedSlot);
    received.MailSubject = u("通知");
    received.MailFrom = u("banzhuren@xiao.example");
    received.MailBody = u("明天八点集合。");
    received.MailTime = u("2026-03-11 14:58:004");
    received.AttachName = u("0");
}

int MailWindowTest::placedSlots(QWidget *root, const char *family, int count)
{
    int placed = 0;
    for (int i = 1; i <= count; ++i) {
        const QWidget *item = find(root, indexed(family, i));
        // A slot with zero width or height counts as parked; for example, if slots 1 to 3 are
        // sized, 4 is zero and 5 is sized, slot 5 fails the check because `placed` is 3 and not 4.
        if (item && item->width() > 0 && item->height() > 0) {
            EXPECT_EQ(placed, i - 1) << family << " " << i << " is placed after a parked one";
            ++placed;
        }
    }
    return placed;
}

void MailWindowTest::click(QWidget *widget, QPoint at, Qt::MouseButton button)
{
    QTest::mousePress(widget, button, {}, at);
    QTest::mouseRelease(widget, button, {}, at);
}

void MailWindowTest::doubleClick(QWidget *widget, QPoint at)
{
    click(widget, at);
    // Follows Qt's own sequence of press, release, double-click and release, so the widget sees
    // two releases but only one press.
    QMouseEvent press(QEvent::MouseButtonDblClick, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

void MailWindowTest::hover(QWidget *widget, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // Sent straight to `widget`, so the move reaches it even where another control lies on top at
    // that point.
    QApplication::sendEvent(widget, &move);
}

void MailWindowTest::whenModal(std::function<void(QWidget *)> inspect)
{
    actOnModal([inspect](QWidget *modal) {
        inspect(modal);
        // As the title bar's close button does.
        modal->close();
    });
}

void MailWindowTest::actOnModal(std::function<void(QWidget *)> act)
{
    ++m_modalsExpected;
    // A modal window that is already open when the action starts is ignored, so only a new one
    // counts as seen.
    QWidget *before = QApplication::activeModalWidget();
    // A zero-time timer still fires inside the modal window's own event loop, because the action
    // blocks there until the window closes.
    QTimer::singleShot(0, qApp, [this, act, before] {
        QWidget *modal = QApplication::activeModalWidget();
        // With no new modal window the timer does nothing, and the unmatched `m_modalsExpected`
        // then fails `expectModalSeen`.
        if (!modal || modal == before)
            return;
        ++m_modalsSeen;
        act(modal);
    });
}

void MailWindowTest::expectModalSeen()
{
    // A timer left waiting would act on a later test's windows.
    QCoreApplication::processEvents();
    EXPECT_EQ(m_modalsSeen, m_modalsExpected) << "a modal window did not open";
    m_modalsExpected = 0;
    m_modalsSeen = 0;
}
