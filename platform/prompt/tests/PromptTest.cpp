/*
 * Tests for SystemPrompt and for the prompt seam. The box tests queue a timer before ask() starts
 * the modal loop, and whenModal then finds the real box and clicks or keys into it. whenModal
 * re-queues itself until a modal QMessageBox exists, and it closes a box the action left open, so
 * a broken action fails instead of hanging. The fixture's TearDown flushes deferred deletes and
 * requires that no top-level widget remains, which catches a box left alive. The seam tests swap
 * in ScriptedPrompt through install() and ScopedPrompt and check which prompt answered.
 */
#include "platform/prompt/Prompt.h"
#include "testing/ScriptedPrompt.h"
#include "testing/TestText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace platform::prompt;

namespace {
// Returns nullptr when no button carries the text; callers assert or click the result directly.
QAbstractButton *buttonWithText(QMessageBox *box, const QString &text)
{
    for (QAbstractButton *button : box->buttons()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// Sorted, so the comparison does not depend on the order the platform lays out the buttons in.
QStringList buttonTexts(QMessageBox *box)
{
    QStringList texts;
    for (QAbstractButton *button : box->buttons())
        texts.append(button->text());
    texts.sort();
    return texts;
}

// Runs `act` on the modal box once its loop runs. A box the action leaves
// open is closed here, so a broken action fails the test instead of hanging.
void whenModal(std::function<void(QMessageBox *)> act, int triesLeft = 100)
{
    // Each try is a zero-delay timer, so it runs on a later pass of whatever loop is running, by
    // then the box's own. After 100 retries without a box the test fails.
    QTimer::singleShot(0, [act = std::move(act), triesLeft]() mutable {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            if (triesLeft > 0)
                whenModal(std::move(act), triesLeft - 1);
            else
                ADD_FAILURE() << "no modal message box appeared";
            return;
        }
        // The action may delete the box, so it is checked through a QPointer afterwards.
        QPointer<QMessageBox> guard = box;
        act(box);
        if (guard && guard->isVisible()) {
            ADD_FAILURE() << "the box stayed open";
            guard->reject();
        }
    });
}

// The default text and title are set only so the box has something to show.
Question question(Buttons buttons, const QString &text = u("继续吗?"))
{
    Question q;
    q.text = text;
    q.title = u("提示");
    q.buttons = buttons;
    return q;
}

class SystemBox : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Deferred deletes are processed first, so a widget queued for deletion does not count as
        // left over.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
    }

    SystemPrompt prompt;
};
} // namespace

struct ClickCase
{
    const char *name;
    Buttons buttons;
    const char *click;
    Answer answer;
};

// Makes gtest print the case name instead of the struct's bytes.
void PrintTo(const ClickCase &c, std::ostream *os)
{
    *os << c.name;
}

class SystemBoxClick : public SystemBox, public ::testing::WithParamInterface<ClickCase>
{};

TEST_P(SystemBoxClick, ButtonGivesItsAnswer)
{
    const ClickCase &c = GetParam();
    whenModal([&](QMessageBox *box) {
        QAbstractButton *button = buttonWithText(box, u(c.click));
        ASSERT_NE(button, nullptr) << c.click;
        QTest::mouseClick(button, Qt::LeftButton);
    });
    // whenModal only queues its timer, and the timer runs inside the box's exec() that ask()
    // starts here.
    EXPECT_EQ(prompt.ask(question(c.buttons)), c.answer);
}

INSTANTIATE_TEST_SUITE_P(Cases, SystemBoxClick,
                         ::testing::Values(ClickCase{"okOnly", Buttons::Ok, "确定", Answer::Ok},
                                           ClickCase{"okOfOkCancel", Buttons::OkCancel, "确定", Answer::Ok},
                                           ClickCase{"cancelOfOkCancel", Buttons::OkCancel, "取消", Answer::Cancel},
                                           ClickCase{"yesOfYesNo", Buttons::YesNo, "是", Answer::Yes},
                                           ClickCase{"noOfYesNo", Buttons::YesNo, "否", Answer::No},
                                           ClickCase{"yesOfThree", Buttons::YesNoCancel, "是", Answer::Yes},
                                           ClickCase{"noOfThree", Buttons::YesNoCancel, "否", Answer::No},
                                           ClickCase{"cancelOfThree", Buttons::YesNoCancel, "取消", Answer::Cancel}),
                         CaseName());

struct KindCase
{
    const char *name;
    Buttons buttons;
    QStringList texts;
};

void PrintTo(const KindCase &c, std::ostream *os)
{
    *os << c.name;
}

class SystemBoxKind : public SystemBox, public ::testing::WithParamInterface<KindCase>
{};

// Escape must not count as any button, not even the only one.
TEST_P(SystemBoxKind, ShowsChineseButtonsAndEscapeCloses)
{
    const KindCase &c = GetParam();
    QStringList shown;
    whenModal([&](QMessageBox *box) {
        shown = buttonTexts(box);
        QTest::keyClick(box, Qt::Key_Escape);
    });
    // Escape must give Closed even when OK is the only button.
    EXPECT_EQ(prompt.ask(question(c.buttons)), Answer::Closed);
    QStringList expected = c.texts;
    expected.sort();
    EXPECT_EQ(shown, expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SystemBoxKind,
                         ::testing::Values(KindCase{"ok", Buttons::Ok, {u("确定")}},
                                           KindCase{"okCancel", Buttons::OkCancel, QStringList{u("取消"), u("确定")}},
                                           KindCase{"yesNo", Buttons::YesNo, QStringList{u("否"), u("是")}},
                                           KindCase{"yesNoCancel", Buttons::YesNoCancel,
                                                    QStringList{u("取消"), u("否"), u("是")}}),
                         CaseName());

TEST_F(SystemBox, WindowCloseIsClosed)
{
    whenModal([](QMessageBox *box) { box->close(); });
    EXPECT_EQ(prompt.ask(question(Buttons::OkCancel)), Answer::Closed);
}

TEST_F(SystemBox, EnterTakesTheFirstButton)
{
    // Enter presses the default button, so a Yes/No/Cancel box answers Yes and an OK/Cancel box
    // answers OK.
    whenModal([](QMessageBox *box) { QTest::keyClick(box, Qt::Key_Return); });
    EXPECT_EQ(prompt.ask(question(Buttons::YesNoCancel)), Answer::Yes);
    whenModal([](QMessageBox *box) { QTest::keyClick(box, Qt::Key_Return); });
    EXPECT_EQ(prompt.ask(question(Buttons::OkCancel)), Answer::Ok);
}

TEST_F(SystemBox, TextIsPlainWithLineBreaks)
{
    // Mixes markup, CR LF and a lone CR, so both the plain-text format and the line-break rewrite
    // are checked.
    Question q = question(Buttons::Ok, u("<b>x</b>\r\n第二行\r第三行"));
    q.title = u("考试系统");
    q.icon = Icon::Warning;
    const QString expected = u("<b>x</b>\n第二行\n第三行");

    QString title;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int plainLabels = 0;
    whenModal([&](QMessageBox *box) {
        title = box->windowTitle();
        text = box->text();
        format = box->textFormat();
        icon = box->icon();
        // Exactly one label must show the rewritten text as plain text.
        for (QLabel *label : box->findChildren<QLabel *>()) {
            if (label->text() == expected && label->textFormat() == Qt::PlainText)
                ++plainLabels;
        }
        // With Buttons::Ok the first button is the only one, OK.
        box->buttons().constFirst()->click();
    });
    EXPECT_EQ(prompt.ask(q), Answer::Ok);
    EXPECT_EQ(title, q.title);
    EXPECT_EQ(text, expected);
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(plainLabels, 1);
    EXPECT_EQ(icon, QMessageBox::Warning);
}

TEST_F(SystemBox, ParentGoneWhileOpenIsClosed)
{
    auto *parent = new QWidget;
    QWidget *boxParent = nullptr;
    whenModal([&](QMessageBox *box) {
        boxParent = box->parentWidget();
        // Deleting the parent inside the modal loop also deletes the box, which ask() must report
        // as Closed.
        delete parent;
    });
    Question q = question(Buttons::YesNo);
    q.parent = parent;
    EXPECT_EQ(prompt.ask(q), Answer::Closed);
    // Confirms the box really had the given parent, so its deletion came from the parent's.
    EXPECT_EQ(boxParent, q.parent);
}

TEST(PromptSeam, RoutesToInstalledPromptAndBack)
{
    Prompt *builtIn = &current();
    ScriptedPrompt scripted;
    scripted.setNextAnswer(Answer::No);
    install(&scripted);
    QWidget parent;
    EXPECT_EQ(systemBox(u("删除吗?"), u("确认"), Icon::Question, Buttons::YesNo, &parent), Answer::No);
    install(nullptr);

    // install(nullptr) must bring back the very same built-in object as before.
    EXPECT_EQ(&current(), builtIn);
    ASSERT_EQ(scripted.asked.size(), 1);
    const Question &q = scripted.asked.constFirst();
    EXPECT_EQ(q.text, u("删除吗?"));
    EXPECT_EQ(q.title, u("确认"));
    EXPECT_EQ(q.icon, Icon::Question);
    EXPECT_EQ(q.buttons, Buttons::YesNo);
    EXPECT_EQ(q.parent, &parent);
    EXPECT_FALSE(q.ownBox);
}

TEST(PromptSeam, ScopedPromptRestoresThePreviousOne)
{
    Prompt *builtIn = &current();
    ScriptedPrompt outer;
    ScriptedPrompt inner;
    outer.setDefaultAnswer(Answer::Yes);
    inner.setDefaultAnswer(Answer::No);
    {
        // Nested scopes restore in reverse order: inner first, then outer, then the built-in
        // prompt.
        ScopedPrompt outerScope(outer);
        {
            ScopedPrompt innerScope(inner);
            EXPECT_EQ(ask(question(Buttons::YesNo)), Answer::No);
        }
        EXPECT_EQ(ask(question(Buttons::YesNo)), Answer::Yes);
    }
    EXPECT_EQ(&current(), builtIn);
    EXPECT_EQ(outer.asked.size(), 1);
    EXPECT_EQ(inner.asked.size(), 1);
}

TEST(PromptSeam, ScriptedAnswersInOrderThenTheDefault)
{
    ScriptedPrompt scripted;
    ScopedPrompt scope(scripted);
    // The test expects Ok from a ScriptedPrompt with nothing scripted yet.
    EXPECT_EQ(ask(question(Buttons::Ok)), Answer::Ok);
    scripted.setAnswers({Answer::Cancel, Answer::Closed});
    scripted.setNextAnswer(Answer::Ok);
    scripted.setDefaultAnswer(Answer::Cancel);
    // The test expects the answers set by setAnswers, then the one added by setNextAnswer, and
    // after those the default. The count of 5 includes the first ask.
    EXPECT_EQ(ask(question(Buttons::OkCancel)), Answer::Cancel);
    EXPECT_EQ(ask(question(Buttons::OkCancel)), Answer::Closed);
    EXPECT_EQ(ask(question(Buttons::OkCancel)), Answer::Ok);
    EXPECT_EQ(ask(question(Buttons::OkCancel)), Answer::Cancel);
    EXPECT_EQ(scripted.asked.size(), 5);
}

struct StyleCase
{
    const char *name;
    int style;
    Buttons buttons;
};

void PrintTo(const StyleCase &c, std::ostream *os)
{
    *os << c.name;
}

class OwnBoxStyle : public ::testing::TestWithParam<StyleCase>
{};

TEST_P(OwnBoxStyle, CarriesFlagAndMatchingButtons)
{
    QWidget parent;
    const Question q = ownBoxQuestion(u("交卷吗?"), GetParam().style, &parent);
    EXPECT_TRUE(q.ownBox);
    EXPECT_EQ(q.style, GetParam().style);
    EXPECT_EQ(q.buttons, GetParam().buttons);
    EXPECT_EQ(q.text, u("交卷吗?"));
    EXPECT_EQ(q.parent, &parent);
}

INSTANTIATE_TEST_SUITE_P(Cases, OwnBoxStyle,
                         ::testing::Values(StyleCase{"okCancel", 1, Buttons::OkCancel},
                                           StyleCase{"yesNo", 2, Buttons::YesNo}, StyleCase{"ok", 3, Buttons::Ok},
                                           StyleCase{"unknownIsOk", 0, Buttons::Ok}),
                         CaseName());

// Until the program installs its own box, its questions show in the system
// box with the same choices.
TEST_F(SystemBox, OwnBoxQuestionShowsItsStyle)
{
    QStringList shown;
    whenModal([&](QMessageBox *box) {
        shown = buttonTexts(box);
        buttonWithText(box, u("否"))->click();
    });
    EXPECT_EQ(prompt.ask(ownBoxQuestion(u("交卷吗?"), 2)), Answer::No);
    EXPECT_EQ(shown, (QStringList{u("否"), u("是")}));
}
