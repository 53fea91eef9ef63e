/*
 * Drives the program's own message box end to end: each test first arms a zero-delay timer through
 * whenModal, then makes the blocking ShowMsg or prompt call. The timer callback finds the active
 * modal window, reads or clicks it, and must leave it closed. The OwnBox fixture installs the own
 * prompt for the whole test and checks in TearDown that no top-level window is left over.
 * Parameterised suites cover each style's symbol and captions, which button yields which MsgResult
 * and Answer, dismissal by Escape or window close, and dragging by a title handle. A scripted
 * prompt records the question ShowMsg asks without opening any window.
 */
#include "exampad/shared/MessageBox.h"
#include "exampad/shared/FrmMsgBox.h"
#include "exampad/shared/GlobalState.h"
#include "exampad/shared/mavoButton.h"
#include "testing/ProgramFixture.h"
#include "testing/ScriptedPrompt.h"
#include "testing/TempFolder.h"
#include "testing/TestPictures.h"
#include "testing/TestText.h"

#include <QApplication>
#include <QBuffer>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using exampad::FrmMsgBox;
using exampad::mavoButton;
using exampad::MsgResult;
using exampad::ShowMsg;
using platform::prompt::Answer;

namespace {
// Searches every descendant of the box by object name, so a button inside a nested frame is still
// found; gives null when no child of that type has the name.
mavoButton *buttonOf(QWidget *box, const char *name)
{
    return box->findChild<mavoButton *>(QLatin1String(name));
}

QLabel *labelOf(QWidget *box, const char *name)
{
    return box->findChild<QLabel *>(QLatin1String(name));
}

// Runs `act` on the modal window once its loop runs. A window the action
// leaves open is closed here, so a broken action fails instead of hanging.
void whenModal(std::function<void(QWidget *)> act, int triesLeft = 100)
{
    // The callback needs ShowMsg's modal loop to run, so arming the timer before the blocking call
    // is what lets the test act while ShowMsg waits; mutable lets the retry move act on.
    QTimer::singleShot(0, [act = std::move(act), triesLeft]() mutable {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal) {
            // Re-arms itself one event-loop turn at a time, 100 turns by default, in case the box
            // becomes modal after the loop starts; once the turns run out the test fails instead
            // of waiting forever.
            if (triesLeft > 0)
                whenModal(std::move(act), triesLeft - 1);
            else
                ADD_FAILURE() << "no modal window appeared";
            return;
        }
        // QPointer becomes null if the action deletes the window, so the visibility check below
        // never touches a freed widget.
        QPointer<QWidget> guard = modal;
        act(modal);
        if (guard && guard->isVisible()) {
            ADD_FAILURE() << "the box stayed open";
            if (auto *dialog = qobject_cast<QDialog *>(guard.data()))
                dialog->reject();
        }
    });
}

void whenModalClick(const char *button)
{
    whenModal([button](QWidget *box) {
        // A failing ASSERT here only returns from the lambda; the still-open box is then reported
        // and rejected by whenModal.
        ASSERT_NE(qobject_cast<FrmMsgBox *>(box), nullptr) << "not our own box";
        mavoButton *target = buttonOf(box, button);
        ASSERT_NE(target, nullptr) << button;
        ASSERT_TRUE(target->isVisible()) << button;
        // A real press and release reach the mavoButton, so its own mouse handling is exercised
        // rather than a slot being called directly.
        QTest::mouseClick(target, Qt::LeftButton);
    });
}

// The own box in use, pictures read from an empty data folder unless a test
// writes some.
class OwnBox : public ProgramFixture
{
protected:
    void TearDown() override
    {
        // Deletions that were posted for later are carried out first; otherwise a box that was
        // closed and queued for deletion would still count as a top-level window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
        ProgramFixture::TearDown();
    }

    void writePictures()
    {
        // The tests expect the plain look when none of these exist and the picture look once these
        // four are written, so any test that writes them changes how the box draws.
        m_program.write(QStringLiteral("exdata/l20069.rar"), solidPng(QSize(370, 250), QColor(0x10, 0x30, 0x60)));
        m_program.write(QStringLiteral("exdata/9l0103.rar"), solidPng(QSize(70 * 4, 24), QColor(0x20, 0x50, 0x90)));
        m_program.write(QStringLiteral("exdata/l20003.rar"), solidPng(QSize(22 * 4, 22), QColor(0x90, 0x20, 0x20)));
        m_program.write(QStringLiteral("exdata/9l0118.rar"), solidPng(QSize(42, 42), QColor(0xF0, 0xA0, 0x00)));
    }

    // installed is built from own, so own must stay declared first: members are constructed in
    // declaration order and destroyed in reverse.
    exampad::OwnPrompt own;
    ScopedPrompt installed{own};
};

// What the box shows, read while it is open.
struct Shown
{
    QString caption;
    QString symbol;
    QString prompt;
    bool leftVisible = false;
    QString left;
    QString right;
    // What FrmMsgBox::isPlain reports; true when the data folder holds no pictures.
    bool plain = false;
    QColor promptColour;
    QColor captionColour;
};

// Everything is read while the box is still visible, and the reject afterwards is what ends
// ShowMsg's modal loop. The casts assume the modal window is a FrmMsgBox.
Shown readAndClose(QWidget *box)
{
    Shown shown;
    shown.caption = labelOf(box, "LblCaption")->text();
    shown.symbol = labelOf(box, "LblFuHao")->text();
    QLabel *prompt = labelOf(box, "LblPrompt");
    shown.prompt = prompt->text();
    shown.promptColour = prompt->palette().color(QPalette::WindowText);
    shown.captionColour = labelOf(box, "LblCaption")->palette().color(QPalette::WindowText);
    shown.leftVisible = buttonOf(box, "LlbSel_0")->isVisible();
    shown.left = buttonOf(box, "LlbSel_0")->Caption();
    shown.right = buttonOf(box, "LlbSel_1")->Caption();
    shown.plain = static_cast<FrmMsgBox *>(box)->isPlain();
    static_cast<QDialog *>(box)->reject();
    return shown;
}

Shown showAndRead(const QString &prompt, qint16 style, const QString &caption)
{
    Shown shown;
    // The callback runs inside ShowMsg's modal loop, before ShowMsg returns, so the local it
    // writes by reference is still alive.
    whenModal([&shown](QWidget *box) { shown = readAndClose(box); });
    ShowMsg(prompt, style, caption);
    return shown;
}
} // namespace

struct StyleCase
{
    const char *name;
    qint16 style;
    const char *symbol;
    bool leftVisible;
    const char *left;
    const char *right;
};

void PrintTo(const StyleCase &c, std::ostream *os)
{
    *os << c.name;
}

class BoxStyle : public OwnBox, public ::testing::WithParamInterface<StyleCase>
{};

TEST_P(BoxStyle, ShowsSymbolAndButtons)
{
    const StyleCase &c = GetParam();
    const Shown shown = showAndRead(u("内容"), c.style, u("标题"));
    EXPECT_EQ(shown.caption, u("标题"));
    EXPECT_EQ(shown.prompt, u("内容"));
    EXPECT_EQ(shown.symbol, QLatin1String(c.symbol));
    EXPECT_EQ(shown.leftVisible, c.leftVisible);
    // The okOnly style hides the left button, so its caption is only compared when the button
    // shows.
    if (c.leftVisible) {
        EXPECT_EQ(shown.left, u(c.left));
    }
    EXPECT_EQ(shown.right, u(c.right));
}

// Styles 1, 2 and 3 each give their own symbol and captions. Styles 0 and 7 both expect the ?
// symbol with a visible left button and both captions empty.
INSTANTIATE_TEST_SUITE_P(Cases, BoxStyle,
                         ::testing::Values(StyleCase{"okCancel", 1, "!", true, "确定", "取消"},
                                           StyleCase{"yesNo", 2, "?", true, "是", "否"},
                                           StyleCase{"okOnly", 3, "i", false, "", "确定"},
                                           StyleCase{"zeroBlank", 0, "?", true, "", ""},
                                           StyleCase{"otherBlank", 7, "?", true, "", ""}),
                         CaseName());

struct ChoiceCase
{
    const char *name;
    qint16 style;
    const char *button;
    qint16 msgResult;
    Answer answer;
};

void PrintTo(const ChoiceCase &c, std::ostream *os)
{
    *os << c.name;
}

class BoxChoice : public OwnBox, public ::testing::WithParamInterface<ChoiceCase>
{};

TEST_P(BoxChoice, ShowMsgLeavesTheChoiceInMsgResult)
{
    const ChoiceCase &c = GetParam();
    // The opposite beforehand, so a value merely left alone shows up.
    MsgResult = qint16(1 - c.msgResult);
    whenModalClick(c.button);
    // ShowMsg both returns the choice and stores it in MsgResult; the next line checks the stored
    // copy.
    EXPECT_EQ(ShowMsg(u("继续吗?"), c.style, u("提示")), c.msgResult);
    EXPECT_EQ(MsgResult, c.msgResult);
}

TEST_P(BoxChoice, OwnPromptAnswersByStyle)
{
    const ChoiceCase &c = GetParam();
    // own.ask goes straight to the installed OwnPrompt, so this checks the Answer mapping apart
    // from ShowMsg's MsgResult.
    platform::prompt::Question q = platform::prompt::ownBoxQuestion(u("继续吗?"), c.style);
    whenModalClick(c.button);
    EXPECT_EQ(own.ask(q), c.answer);
}

// The left button gives 1 for styles 1 and 2. Style 3 shows only the right button, which also
// gives 1. Style 5 gives 0 and Cancel on either button. LblClose gives 0 and Closed in every style
// tried here.
INSTANTIATE_TEST_SUITE_P(Cases, BoxChoice,
                         ::testing::Values(ChoiceCase{"ok", 1, "LlbSel_0", 1, Answer::Ok},
                                           ChoiceCase{"cancel", 1, "LlbSel_1", 0, Answer::Cancel},
                                           ChoiceCase{"yes", 2, "LlbSel_0", 1, Answer::Yes},
                                           ChoiceCase{"no", 2, "LlbSel_1", 0, Answer::No},
                                           ChoiceCase{"okOnly", 3, "LlbSel_1", 1, Answer::Ok},
                                           ChoiceCase{"blankLeft", 5, "LlbSel_0", 0, Answer::Cancel},
                                           ChoiceCase{"blankRight", 5, "LlbSel_1", 0, Answer::Cancel},
                                           ChoiceCase{"closeOkCancel", 1, "LblClose", 0, Answer::Closed},
                                           ChoiceCase{"closeYesNo", 2, "LblClose", 0, Answer::Closed},
                                           ChoiceCase{"closeOkOnly", 3, "LblClose", 0, Answer::Closed}),
                         CaseName());

struct DismissCase
{
    const char *name;
    std::function<void(QWidget *)> dismiss;
};

void PrintTo(const DismissCase &c, std::ostream *os)
{
    *os << c.name;
}

class BoxDismissed : public OwnBox, public ::testing::WithParamInterface<DismissCase>
{};

TEST_P(BoxDismissed, AnswersZeroAfterAnEarlierYes)
{
    whenModalClick("LlbSel_0");
    // A first Yes sets MsgResult to 1, so the dismissal below must actively write 0 rather than
    // leave the old value.
    ShowMsg(u("第一个"), 2, u("提示"));
    ASSERT_EQ(MsgResult, 1);

    whenModal(GetParam().dismiss);
    ShowMsg(u("第二个"), 2, u("提示"));
    EXPECT_EQ(MsgResult, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, BoxDismissed,
                         ::testing::Values(DismissCase{"escape",
                                                       [](QWidget *box) { QTest::keyClick(box, Qt::Key_Escape); }},
                                           DismissCase{"windowClose", [](QWidget *box) { box->close(); }}),
                         CaseName());

TEST_F(OwnBox, LeftButtonReturnsAfterAnOkOnlyBox)
{
    // Hiding the left button for okOnly must not carry over to the next box, which shows it again
    // with its caption.
    EXPECT_FALSE(showAndRead(u("只有确定"), 3, u("提示")).leftVisible);
    const Shown next = showAndRead(u("确定或取消"), 1, u("提示"));
    EXPECT_TRUE(next.leftVisible);
    EXPECT_EQ(next.left, u("确定"));
}

TEST_F(OwnBox, PromptLinesBreakAndStayPlainText)
{
    // The \r\n pairs must come back as \n, and the <b> tags stay in the label's text.
    const Shown shown = showAndRead(u("第一行\r\n<b>第二行</b>\r\n第三行"), 3, u("提示"));
    EXPECT_EQ(shown.prompt, u("第一行\n<b>第二行</b>\n第三行"));
    EXPECT_FALSE(shown.prompt.contains(QLatin1Char('\r')));
}

TEST_F(OwnBox, PlainLookWithoutPicturesStaysReadable)
{
    const Shown shown = showAndRead(u("内容"), 1, u("标题"));
    EXPECT_TRUE(shown.plain);
    EXPECT_EQ(shown.left, u("确定"));
    EXPECT_EQ(shown.right, u("取消"));
    // QColor::lightness runs from 0 to 255, so a value under 100 means a dark prompt on the light
    // body.
    EXPECT_LT(shown.promptColour.lightness(), 100);
}

TEST_F(OwnBox, PictureLookHasWhiteTitleOverDarkPrompt)
{
    writePictures();
    const Shown shown = showAndRead(u("内容"), 1, u("标题"));
    EXPECT_FALSE(shown.plain);
    EXPECT_EQ(shown.captionColour, QColor(Qt::white));
    EXPECT_LT(shown.promptColour.lightness(), 100) << "the prompt stands on the light body of the box";
}

TEST_F(OwnBox, BoxIsBorderlessTopmostCentredAndSized)
{
    whenModal([](QWidget *box) {
        EXPECT_EQ(box->size(), QSize(370, 250));
        const Qt::WindowFlags flags = box->windowFlags();
        EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
        EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
        EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
        // Allowing 2 pixels of Manhattan distance absorbs rounding when the free space around the
        // box has an odd width or height.
        const QPoint off = box->geometry().center() - QGuiApplication::primaryScreen()->availableGeometry().center();
        EXPECT_LE(off.manhattanLength(), 2) << "centred on the screen";
        // Worked edges: the close button spans x 342 to 364 in the 370-wide box, leaving 6 pixels
        // on the right to match its 6-pixel top margin. LlbSel_1 ends at x 326 and y 224.
        EXPECT_EQ(buttonOf(box, "LblClose")->geometry(), QRect(342, 6, 22, 22));
        EXPECT_EQ(buttonOf(box, "LlbSel_1")->geometry(), QRect(256, 200, 70, 24));
        static_cast<QDialog *>(box)->reject();
    });
    ShowMsg(u("内容"), 1, u("标题"));
}

TEST_F(OwnBox, OtherQuestionsGoToTheSystemBox)
{
    bool system = false;
    whenModal([&system](QWidget *box) {
        system = qobject_cast<QMessageBox *>(box) != nullptr;
        static_cast<QDialog *>(box)->reject();
    });
    // A QMessageBox rejected by the timer answers Closed, and the flag proves the system box, not
    // FrmMsgBox, was the modal window.
    EXPECT_EQ(platform::prompt::systemBox(u("系统"), u("提示"), platform::prompt::Icon::Information,
                                          platform::prompt::Buttons::Ok),
              Answer::Closed);
    EXPECT_TRUE(system);
}

class BoxDrag : public OwnBox, public ::testing::WithParamInterface<const char *>
{};

void sendMouse(QWidget *target, QEvent::Type type, Qt::MouseButton button, QPoint global)
{
    // On release no button is held any longer, while press and move carry the button, as they
    // would in a real drag.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, target->mapFromGlobal(global), global, button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// No window manager offscreen: the box moves itself with the mouse.
TEST_P(BoxDrag, LeftDragOnTitleMovesTheBox)
{
    // Shown without being modal, so no timer is needed; the stack box is destroyed at the end of
    // the test, before TearDown counts windows.
    FrmMsgBox box;
    box.setMessage(u("内容"), 1, u("标题"));
    box.show();
    QLabel *handle = labelOf(&box, GetParam());
    ASSERT_NE(handle, nullptr);
    const QPoint start = box.pos();
    // Two pixels inside the handle, in global coordinates, because sendMouse derives the local
    // position from the global one.
    const QPoint grip = handle->mapToGlobal(QPoint(2, 2));

    sendMouse(handle, QEvent::MouseButtonPress, Qt::LeftButton, grip);
    sendMouse(handle, QEvent::MouseMove, Qt::LeftButton, grip + QPoint(30, 20));
    sendMouse(handle, QEvent::MouseButtonRelease, Qt::LeftButton, grip + QPoint(30, 20));
    // The left-button drag moves the box by exactly the pointer's offset of 30 by 20.
    EXPECT_EQ(box.pos(), start + QPoint(30, 20));

    sendMouse(handle, QEvent::MouseButtonPress, Qt::RightButton, grip);
    sendMouse(handle, QEvent::MouseMove, Qt::RightButton, grip + QPoint(50, 50));
    sendMouse(handle, QEvent::MouseButtonRelease, Qt::RightButton, grip + QPoint(50, 50));
    EXPECT_EQ(box.pos(), start + QPoint(30, 20)) << "only the left button drags";
}

INSTANTIATE_TEST_SUITE_P(Handles, BoxDrag, ::testing::Values("LblCaption", "lblMove"),
                         [](const ::testing::TestParamInfo<const char *> &info) { return std::string(info.param); });

struct ScriptCase
{
    const char *name;
    Answer answer;
    qint16 msgResult;
};

void PrintTo(const ScriptCase &c, std::ostream *os)
{
    *os << c.name;
}

class ScriptedShowMsg : public ::testing::TestWithParam<ScriptCase>
{
protected:
    // No OwnBox here: the scripted prompt answers without any window, and the globals, MsgResult
    // among them, start fresh for each case.
    void SetUp() override { exampad::resetGlobalState(); }
    ScriptedPrompt script;
    ScopedPrompt installed{script};
};

TEST_P(ScriptedShowMsg, AsksTheOwnBoxQuestion)
{
    const ScriptCase &c = GetParam();
    // MsgResult starts at the opposite value, so a value merely left alone would fail.
    MsgResult = qint16(1 - c.msgResult);
    script.setNextAnswer(c.answer);
    EXPECT_EQ(ShowMsg(u("要交卷吗?"), 2, u("交卷")), c.msgResult);
    EXPECT_EQ(MsgResult, c.msgResult);
    ASSERT_EQ(script.asked.size(), 1);
    const platform::prompt::Question &q = script.asked.first();
    EXPECT_TRUE(q.ownBox);
    EXPECT_EQ(q.style, 2);
    EXPECT_EQ(q.title, u("交卷"));
    EXPECT_EQ(q.text, u("要交卷吗?"));
    // Style 2 must become a YesNo question, and the answer Yes gives 1 while No and Closed give 0.
    EXPECT_EQ(q.buttons, platform::prompt::Buttons::YesNo);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScriptedShowMsg,
                         ::testing::Values(ScriptCase{"yes", Answer::Yes, 1}, ScriptCase{"no", Answer::No, 0},
                                           ScriptCase{"closed", Answer::Closed, 0}),
                         CaseName());
