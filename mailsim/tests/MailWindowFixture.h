#pragma once

#include "mailsim/MailSession.h"
#include "testing/RecordingLauncher.h"
#include "testing/ScriptedDialogs.h"
#include "testing/ScriptedPrompt.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QPoint>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace mailsim {
class FrmMain;
}

// The mail client's windows on a program folder of their own, with the
// pictures the generator drew for the tests, a fixed clock (Wednesday
// 2026-03-11 15:00:00) and no desktop, message box or file dialog reached.
class MailWindowTest : public ::testing::Test
{
public:
    // Press and release a button over a control, as the student does.
    static void click(QWidget *widget, QPoint at = {2, 2}, Qt::MouseButton button = Qt::LeftButton);
    static void doubleClick(QWidget *widget, QPoint at = {2, 2});
    // A move with no button held, delivered as the window system would: to
    // the control under the pointer when it follows the pointer.
    static void hover(QWidget *widget, QPoint at = {1, 1});

protected:
    MailWindowTest();
    void TearDown() override;

    // The start-up's store and the main window, shown.
    mailsim::FrmMain *startMain(int order = 0);
    // The samples of order 0, and in slot 0 a received notice "通知" from
    // banzhuren@xiao.example without attachment.
    void loadSamplesAndANotice();

    template <typename T = QWidget> static T *find(QWidget *root, const QString &name)
    {
        T *found = root->findChild<T *>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    static QString indexed(const char *family, int index) { return u(family) + u("_") + QString::number(index); }
    // How many of the item slots `family`_1 to _`count` can be pointed at,
    // after checking that they are the first ones.
    static int placedSlots(QWidget *root, const char *family, int count);

    // Runs `inspect` on the modal window the next action opens, then closes
    // it the way its title bar would; the test fails when none opens.
    void whenModal(std::function<void(QWidget *)> inspect);
    // Runs `act` on the modal window the next action opens; `act` works in
    // it and leaves it the way the student would. It may expect a further
    // modal window of its own.
    void actOnModal(std::function<void(QWidget *)> act);
    // Every modal window expected since the last check opened.
    void expectModalSeen();

    TempFolder m_program;
    mailsim::MailSession m_session;
    ScriptedPrompt m_prompt;
    ScopedPrompt m_scopedPrompt{m_prompt};
    RecordingLauncher m_launcher;
    ScopedLauncher m_scopedLauncher{m_launcher};
    ScriptedDialogs m_dialogs;

private:
    int m_modalsExpected = 0;
    int m_modalsSeen = 0;
};
