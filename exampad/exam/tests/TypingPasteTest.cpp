/*
 * Keeps one QApplication for the whole suite, running on Xvfb's display through the xcb platform
 * when that server starts. Each case opens the typing window on a single question whose text is
 * Model and starts typing. It types a prefix with plain key events, then either fills the
 * clipboard and the selection with the model text or empties them. It pastes by one path and
 * checks that the box text, the typed counter and further typing are unchanged.
 */
#include "exampad/exam/FrmType.h"
#include "exampad/shared/GlobalState.h"
#include "testing/ProgramFixture.h"
#include "testing/TestText.h"
#include "testing/XvfbServer.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>

// Every way a desktop pastes into a text box, tried on the typing box of a
// real X11 display (where the clipboard and the selection belong to the
// display server) when Xvfb is there, else on the offscreen platform. The
// box takes nothing from the clipboard, and the program stays up: the copy
// guard empties the clipboard, and that must never free what a paste is
// still reading.
using namespace exampad;

namespace {

// The typing question's text, and what every paste tries to bring in.
const char *const Model = "一二三四五六七八九十";

enum class PastePath { CtrlV, ShiftInsert, ContextMenu, MiddleClick, Drop };

struct PasteCase
{
    std::string name;
    PastePath path;
    const char *typedBefore;
    // What the clipboard holds: the model text, or nothing once the copy
    // guard has emptied it.
    bool modelOnClipboard;
};

class TypingPaste : public ProgramFixture, public ::testing::WithParamInterface<PasteCase>
{
protected:
    static void SetUpTestSuite()
    {
        // The display and platform must be set before QApplication is built, because it picks its
        // platform then. Without a running server the environment is left unchanged.
        const QString program = XvfbServer::program();
        if (!program.isEmpty()) {
            server = std::make_unique<XvfbServer>(program);
            if (server->isRunning()) {
                qputenv("DISPLAY", server->display().toLocal8Bit());
                qputenv("QT_QPA_PLATFORM", "xcb");
            }
        }
        app = std::make_unique<QApplication>(argc, argv);
    }

    static void TearDownTestSuite()
    {
        // The application goes before the server, so its display connection closes while the
        // server still runs.
        app.reset();
        server.reset();
    }

    void SetUp() override
    {
        ProgramFixture::SetUp();
        // A single question, number 1, of kind Z holds the model text, and practice runs in unit
        // mode.
        CurTi = 1;
        ShiTi(1, Kind) = u("Z");
        ShiTi(1, Points) = u("A");
        ShiTi(1, Text) = u(Model);
        PracticeMode = UnitPracticeMode;
        m_window = showTypeWindow({CurTi, currentPracticeItem()}, u("汉字录入[1]"));
        // The window must be exposed before keys and clicks can reach it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.data()));
        // Button 0 starts typing and enables the box, which every case needs.
        m_window->LlbSel_Click(0);
        ASSERT_TRUE(box()->isEnabled());
    }

    void TearDown() override
    {
        // Emptying the clipboard keeps the next case from seeing this one's text.
        QGuiApplication::clipboard()->clear();
        // Deleting through the QPointer does nothing if the window is already gone.
        delete m_window.data();
        ProgramFixture::TearDown();
    }

    QPlainTextEdit *box() const { return m_window->findChild<QPlainTextEdit *>(u("TxtKsZI")); }
    QString typedCount() const { return m_window->findChild<QLabel *>(u("LblInfo_3"))->text(); }

    void type(const QString &text) const
    {
        for (const QChar c : text) {
            // Key code 0 with the character as its text inserts only that text, so no shortcut
            // tied to a key code can fire.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box(), &press);
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box(), &release);
        }
    }

    void paste(PastePath path) const
    {
        switch (path) {
        case PastePath::CtrlV:
            QTest::keyClick(box(), Qt::Key_V, Qt::ControlModifier);
            break;
        case PastePath::ShiftInsert:
            QTest::keyClick(box(), Qt::Key_Insert, Qt::ShiftModifier);
            break;
        case PastePath::ContextMenu: {
            // The menu the right button shows, its paste entry clicked.
            std::unique_ptr<QMenu> menu(box()->createStandardContextMenu());
            // edit-paste is the object name Qt gives the standard menu's paste action. ASSERT_NE
            // here ends only this helper, not the test.
            QAction *entry = menu->findChild<QAction *>(u("edit-paste"));
            ASSERT_NE(entry, nullptr);
            entry->trigger();
            break;
        }
        case PastePath::MiddleClick:
            QTest::mouseClick(box()->viewport(), Qt::MiddleButton, {}, QPoint(5, 5));
            break;
        case PastePath::Drop: {
            // A drop carries its own data, so the clipboard plays no part in this path.
            QMimeData data;
            data.setText(u(Model));
            const QPoint at(5, 5);
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(box()->viewport(), &enter);
            QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(box()->viewport(), &drop);
            break;
        }
        }
    }

    QPointer<FrmType> m_window;

    static inline std::unique_ptr<XvfbServer> server;
    static inline std::unique_ptr<QApplication> app;
    // QApplication keeps references to argc and argv, so both live as long as the suite does.
    static inline int argc = 1;
    static inline char programName[] = "typing_paste_tests";
    static inline char *argv[] = {programName, nullptr};
};

TEST_P(TypingPaste, TakesNothingAndStaysUp)
{
    const PasteCase &c = GetParam();
    QClipboard *clipboard = QGuiApplication::clipboard();
    // A middle click pastes the selection, so without selection support this case cannot run.
    if (c.path == PastePath::MiddleClick && !clipboard->supportsSelection())
        GTEST_SKIP() << "this platform has no selection to paste: " << QGuiApplication::platformName().toStdString();
    const QString before = u(c.typedBefore);
    type(before);
    // Both the clipboard and, where the platform has one, the selection are filled or emptied, so
    // whichever one a path reads is covered.
    for (const QClipboard::Mode mode : {QClipboard::Clipboard, QClipboard::Selection}) {
        if (mode == QClipboard::Selection && !clipboard->supportsSelection())
            continue;
        if (c.modelOnClipboard)
            clipboard->setText(u(Model), mode);
        else
            clipboard->clear(mode);
    }

    paste(c.path);
    // Lets any events the paste posted run before the box is checked.
    QCoreApplication::processEvents();

    ASSERT_FALSE(m_window.isNull()) << "the window is gone";
    EXPECT_EQ(box()->toPlainText(), before);
    // The counter shows the length in UTF-16 units, so 一二 shows 2.
    EXPECT_EQ(typedCount(), u("已打：") + QString::number(before.size()));
    // A click may have moved the cursor; typing goes on at the end.
    QTest::keyClick(box(), Qt::Key_End, Qt::ControlModifier);
    type(u("十"));
    EXPECT_EQ(box()->toPlainText(), before + u("十")) << "typing goes on";
}

// Every path is tried on an empty box and on a typed one. The four clipboard paths are also tried
// with both an empty and a filled clipboard.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypingPaste,
    ::testing::Values(PasteCase{"ctrlVEmptyClipboard", PastePath::CtrlV, "", false},
                      PasteCase{"ctrlVEmptyClipboardTyped", PastePath::CtrlV, "一二", false},
                      PasteCase{"ctrlVModelText", PastePath::CtrlV, "", true},
                      PasteCase{"ctrlVModelTextTyped", PastePath::CtrlV, "一二", true},
                      PasteCase{"shiftInsertEmptyClipboard", PastePath::ShiftInsert, "", false},
                      PasteCase{"shiftInsertEmptyClipboardTyped", PastePath::ShiftInsert, "一二", false},
                      PasteCase{"shiftInsertModelText", PastePath::ShiftInsert, "", true},
                      PasteCase{"shiftInsertModelTextTyped", PastePath::ShiftInsert, "一二", true},
                      PasteCase{"contextMenuEmptyClipboard", PastePath::ContextMenu, "", false},
                      PasteCase{"contextMenuEmptyClipboardTyped", PastePath::ContextMenu, "一二", false},
                      PasteCase{"contextMenuModelText", PastePath::ContextMenu, "", true},
                      PasteCase{"contextMenuModelTextTyped", PastePath::ContextMenu, "一二", true},
                      PasteCase{"middleClickEmptyClipboard", PastePath::MiddleClick, "", false},
                      PasteCase{"middleClickEmptyClipboardTyped", PastePath::MiddleClick, "一二", false},
                      PasteCase{"middleClickModelText", PastePath::MiddleClick, "", true},
                      PasteCase{"middleClickModelTextTyped", PastePath::MiddleClick, "一二", true},
                      PasteCase{"dropOnEmptyBox", PastePath::Drop, "", true},
                      PasteCase{"dropOnTypedBox", PastePath::Drop, "一二", true}),
    CaseName());

} // namespace
