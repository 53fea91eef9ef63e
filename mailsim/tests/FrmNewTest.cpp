/*
 * Drives the compose window through a fixture that sets the store's current mail, builds an FrmNew
 * on the shared session, calls NewMail and shows it without a modal loop, then finds its child
 * widgets by object name. The tests cover the layout and pictures, and what each way of opening
 * puts in the boxes: a new mail, a reply or a forward, from the main or the reading window. They
 * also cover the address checks and file writes of Send, the attachment row fed by the scripted
 * file dialog, and the hover and menu behaviour of the hotspots. Prompts, file dialogs and the
 * launcher are recorders in the fixture, so expectations read what they captured rather than any
 * real window.
 */
#include "MailWindowFixture.h"

#include "mailsim/FrmNew.h"
#include "mailsim/Hotspot.h"
#include "mailsim/MenuActions.h"
#include "mailsim/PictureMenus.h"
#include "mailsim/SampleMails.h"
#include "platform/layout/Fonts.h"
#include "platform/text/TextFile.h"
#include "testing/CapturedLog.h"
#include "testing/TypeText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

using namespace mailsim;
using platform::prompt::Buttons;
using platform::prompt::Icon;

namespace {

class ComposeWindow : public MailWindowTest
{
protected:
    // Every test starts from the sample mails plus a notice, so slot 3 holds a mail with a 38-byte
    // attachment, slot 5 one with a 17-byte attachment and slot 0 one without, as the opening
    // cases rely on.
    void SetUp() override { loadSamplesAndANotice(); }

    // Loaded for the mail in `curMail`, filled and shown as NewMail does,
    // but not modal.
    FrmNew *open(int curMail, int newClass, ComposeOrigin origin = ComposeOrigin::MainWindow)
    {
        // CurMail has to be set before the window is built because NewMail reads the selected mail
        // from the store; -1 stands for nothing selected.
        m_session.store.CurMail = qint16(curMail);
        m_window = new FrmNew(m_session);
        m_window->NewMail(newClass, origin);
        m_window->show();
        return m_window;
    }
    PictureBox *box(const char *name) const { return find<PictureBox>(m_window, u(name)); }
    QLineEdit *line(const char *name) const { return find<QLineEdit>(m_window, u(name)); }
    QPlainTextEdit *body() const { return find<QPlainTextEdit>(m_window, u("TxtBody")); }
    // Panel hotspots carry object names LblZHU_i and the open menu's items Lbl1J_i, the same names
    // the geometry cases use.
    Hotspot *hotspot(int i) const { return find<Hotspot>(m_window, indexed("LblZHU", i)); }
    Hotspot *item(int i) const { return find<Hotspot>(m_window, indexed("Lbl1J", i)); }
    // The compose window prepares its mail in SentSlot, which the test names call slot seven, so
    // this is where the tests read what it holds.
    const MailSlot &composed() const { return *m_session.store.slot(SentSlot); }
    QByteArray programFile(const char *name) const
    {
        QFile file(m_program.file(u(name)));
        // A missing or unreadable file reads as empty bytes, so a check on an unwritten file fails
        // on its content instead of crashing.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static void type(QWidget *box, const char *text) { typeText(box, u(text)); }
    // The dialog answers with a file of `bytes` bytes called `name`.
    QString pickFile(const char *name, int bytes)
    {
        // The file holds `bytes` copies of 'a', so the attachment row shows that count: 120 gives
        // "(120 B)".
        const QString path = m_program.write(u("docs/") + u(name), QByteArray(bytes, 'a'));
        // The answer must be queued before the click that opens the dialog; with nothing queued
        // the dialog acts as cancelled.
        m_dialogs.answers.append({path, 1});
        return path;
    }

    // Set by open and null before it.
    FrmNew *m_window = nullptr;
};

// ---- layout ----

struct PlaceCase
{
    // The name labels the instantiated case, the control is an object name, and the rect is its
    // geometry in its parent's coordinates.
    std::string name;
    const char *control;
    QRect rect;
};

class ComposePlaces : public ComposeWindow, public ::testing::WithParamInterface<PlaceCase>
{};

TEST_P(ComposePlaces, ControlsLieOnTheirPictures)
{
    // Every case opens a reply to slot 3, whose attachment adds the row that moves the lower panel
    // down to y 130.
    open(3, ReplyMessage);
    const PlaceCase &c = GetParam();
    const QWidget *control = find(m_window, u(c.control));
    ASSERT_NE(control, nullptr);
    // geometry() is relative to the parent, which is why the strips inside a panel start at 0,0.
    EXPECT_EQ(control->geometry(), c.rect);
}

// A reply with an attachment in the window as it opens: 768 x 400 outer.
INSTANTIATE_TEST_SUITE_P(
    Controls, ComposePlaces,
    ::testing::Values(
        PlaceCase{"upperPanel", "Picture1", {0, 0, 760, 132}}, PlaceCase{"lowerPanel", "Picture2", {0, 130, 768, 270}},
        PlaceCase{"to", "TxtTo", {108, 63, 633, 16}}, PlaceCase{"cc", "TxtCC", {108, 87, 633, 16}},
        PlaceCase{"subject", "TxtSub", {108, 111, 633, 16}}, PlaceCase{"attachmentLine", "TxtFJ", {133, 7, 449, 16}},
        PlaceCase{"body", "TxtBody", {8, 72, 744, 164}}, PlaceCase{"upperStrip", "ImgBack_0", {0, 0, 754, 132}},
        PlaceCase{"upperEnd", "ImgBack_1", {742, 0, 12, 132}}, PlaceCase{"lowerStrip", "ImgBack_2", {0, 0, 768, 65}},
        PlaceCase{"lowerPicture", "ImgBack_3", {0, 0, 760, 65}}, PlaceCase{"menuTitle9", "LblZHU_9", {456, 3, 60, 23}},
        PlaceCase{"send", "LblZHU_10", {10, 31, 65, 22}}, PlaceCase{"insertFile", "LblZHU_11", {81, 32, 23, 22}},
        PlaceCase{"insertArrow", "LblZHU_12", {103, 32, 11, 22}}, PlaceCase{"ccButton", "LblZHU_25", {10, 84, 92, 20}},
        PlaceCase{"belowTheRow", "LblZHU_27", {33, 33, 23, 22}},
        PlaceCase{"attachButton", "LblZHU_28", {10, 2, 92, 20}}),
    CaseName());

TEST_F(ComposeWindow, IsASizableWindowOfItsOwnColourAndPictures)
{
    open(-1, NewMessage);
    // A new mail has no attachment row and opens at 760 x 370; a minimum width below that lets the
    // user shrink it.
    EXPECT_EQ(m_window->size(), QSize(760, 370));
    EXPECT_LT(m_window->minimumWidth(), 760);
    EXPECT_EQ(m_window->parentWidget(), nullptr);
    EXPECT_EQ(box("Picture1")->pictureName(), u("003100"));
    EXPECT_EQ(box("Picture2")->pictureName(), u("003101"));
    EXPECT_EQ(box("ImgBack_0")->pictureName(), u("006003"));
    EXPECT_EQ(box("ImgBack_1")->pictureName(), u("006004"));
    EXPECT_EQ(box("ImgBack_2")->pictureName(), u("006005"));
    EXPECT_EQ(box("ImgBack_3")->pictureName(), u("003101"));
    EXPECT_EQ(m_window->palette().color(QPalette::Window), QColor(0xC3, 0xDA, 0xF9));
    EXPECT_TRUE(line("TxtFJ")->font().underline());
    EXPECT_TRUE(line("TxtFJ")->isReadOnly());
    // The expected size comes from the same font helper rather than a literal, so the check holds
    // for whatever pixel size the platform gives ten points.
    const QFont tenPoints = platform::layout::makeFont(u("宋体"), 10);
    EXPECT_EQ(line("TxtTo")->font().pixelSize(), tenPoints.pixelSize());
    EXPECT_EQ(body()->font().pixelSize(), tenPoints.pixelSize());
    EXPECT_EQ(body()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // The upper panel lies in front of the lower one, the menus in front of both.
    const QObjectList &children = m_window->children();
    // Qt paints later siblings above earlier ones, so a smaller index in the child list means
    // further back.
    EXPECT_LT(children.indexOf(box("Picture2")), children.indexOf(box("Picture1")));
    EXPECT_LT(children.indexOf(box("Picture1")), children.indexOf(box("Pic1J")));
}

TEST_F(ComposeWindow, AWiderWindowStretchesTheStripsAndTheBody)
{
    open(3, ForwardMessage);
    // Growing from 760 x 370 by 200 x 100: the upper panel keeps 760, its strip goes from 754 to
    // 954, its end piece moves from x 742 to 942, the lower panel goes from 768 x 270 to 968 x
    // 370, and the body from 744 x 164 to 944 x 264.
    m_window->resize(960, 470);
    EXPECT_EQ(box("Picture1")->width(), 760);
    EXPECT_EQ(box("ImgBack_0")->width(), 954);
    EXPECT_EQ(box("ImgBack_1")->x(), 942);
    EXPECT_EQ(box("ImgBack_2")->width(), 968);
    EXPECT_EQ(box("Picture2")->size(), QSize(968, 370));
    EXPECT_EQ(body()->size(), QSize(944, 264));
}

// ---- what opens ----

struct OpenCase
{
    std::string name;
    int curMail;
    int newClass;
    // The origin decides whether the attachment line shows a size and whether CurMail survives a
    // new mail.
    ComposeOrigin origin;
    const char *to;
    const char *subject;
    const char *caption;
    const char *attachmentLine;
    // 102 without an attachment row and 130 with one, 28 pixels for the row.
    int panelTop;
    const char *firstBodyLines; // the quoted block's first lines, or empty
    const char *icon;           // copied at load, or empty
    // What CurMail holds while the window is open.
    int curMailWhileOpen;
};

class Openings : public ComposeWindow, public ::testing::WithParamInterface<OpenCase>
{};

TEST_P(Openings, FillTheBoxesForANewMailReplyOrForward)
{
    const OpenCase &c = GetParam();
    open(c.curMail, c.newClass, c.origin);
    EXPECT_EQ(line("TxtTo")->text(), u(c.to));
    EXPECT_EQ(line("TxtCC")->text(), u(""));
    EXPECT_EQ(line("TxtSub")->text(), u(c.subject));
    EXPECT_EQ(m_window->windowTitle(), u(c.caption));
    EXPECT_EQ(line("TxtFJ")->text(), u(c.attachmentLine));
    EXPECT_EQ(box("Picture2")->y(), c.panelTop);
    EXPECT_TRUE(body()->toPlainText().startsWith(u(c.firstBodyLines))) << body()->toPlainText().toStdString();
    // startsWith with an empty string always passes, so this line is what proves that a case with
    // no quoted lines opens with an empty body.
    EXPECT_EQ(body()->toPlainText().isEmpty(), *c.firstBodyLines == 0);
    EXPECT_EQ(box("ImgFJ")->pictureName(), u(c.icon));
    EXPECT_EQ(m_session.store.CurMail, c.curMailWhileOpen);
    EXPECT_EQ(body()->textCursor().position(), 0) << "typing starts above the quoted mail";
    EXPECT_EQ(m_window->focusWidget(), line("TxtTo"));
}

using O = ComposeOrigin;
// A new mail from the main window clears CurMail to -1 while open, and one from the reading window
// keeps the shown mail. Only openings from the main window add the size to the attachment line.
INSTANTIATE_TEST_SUITE_P(
    Cases, Openings,
    ::testing::Values(
        // The selected mail lends its attachment to slot 7, unseen.
        OpenCase{"newMailFromMain", 3, NewMessage, O::MainWindow, "", "", "未命名的邮件", "", 102, "", "007001", -1},
        OpenCase{"newMailFromReading", 3, NewMessage, O::ReadingWindow, "", "", "未命名的邮件", "", 102, "", "007001",
                 3},
        OpenCase{"newMailWithNothingSelected", -1, NewMessage, O::MainWindow, "", "", "未命名的邮件", "", 102, "", "",
                 -1},
        OpenCase{"replyFromMain", 3, ReplyMessage, O::MainWindow, "tuanwei@xiao.example", "答复:喜报",
                 "答复:喜报 - 邮件", "好消息.txt (38 B)", 130,
                 "\n\n-----邮件原件-----\n发件人:tuanwei@xiao.example [mailto:tuanwei@xiao.example]\n"
                 "发送时间:2026-03-10 12:07:003\n收件人: kaosheng@xiao.example\n主题: 喜报\n\n我校街舞队获奖了！",
                 "007001", 3},
        OpenCase{"replyFromReading", 3, ReplyMessage, O::ReadingWindow, "tuanwei@xiao.example", "答复:喜报",
                 "答复:喜报 - 邮件", "好消息.txt", 130, "\n\n-----邮件原件-----\n", "007001", 3},
        OpenCase{"replyWithoutAttachment", 0, ReplyMessage, O::MainWindow, "banzhuren@xiao.example", "答复:通知",
                 "答复:通知 - 邮件", "", 102, "\n\n-----邮件原件-----\n发件人:banzhuren@xiao.example", "007000", 0},
        OpenCase{"forwardFromMain", 5, ForwardMessage, O::MainWindow, "", "转发:你好", "转发:你好 - 邮件",
                 "book.txt (17 B)", 130, "\n\n-----邮件原件-----\n", "007001", 5},
        OpenCase{"forwardFromReading", 5, ForwardMessage, O::ReadingWindow, "", "转发:你好", "转发:你好 - 邮件",
                 "book.txt", 130, "\n\n-----邮件原件-----\n", "007001", 5},
        OpenCase{"forwardWithoutAttachmentFromReading", 0, ForwardMessage, O::ReadingWindow, "", "转发:通知",
                 "转发:通知 - 邮件", "", 102, "\n\n-----邮件原件-----\n", "007000", 0}),
    CaseName());

TEST_F(ComposeWindow, ANewMailKeepsTheSelectedMailsAttachmentInSlotSevenUnseen)
{
    open(3, NewMessage);
    // Slot 3's attachment name, kind and size are copied into SentSlot although the row stays
    // empty.
    EXPECT_EQ(composed().AttachName, u("好消息.txt"));
    EXPECT_EQ(composed().AttachKind, u("1"));
    EXPECT_EQ(composed().AttachSize, u("38"));
}

TEST_F(ComposeWindow, EditingTheSubjectGivesThePlainTextCaption)
{
    open(3, ReplyMessage);
    // One typed character is enough to switch the caption to its plain-text form.
    type(line("TxtSub"), "好");
    EXPECT_EQ(m_window->windowTitle(), u("答复:喜报好 - 邮件(纯文本)"));
    line("TxtSub")->selectAll();
    QTest::keyClick(line("TxtSub"), Qt::Key_Delete);
    // With the subject empty the caption keeps its leading space before the dash.
    EXPECT_EQ(m_window->windowTitle(), u(" - 邮件(纯文本)"));
}

TEST_F(ComposeWindow, EscapeDoesNotCloseItAndLoseTheMail)
{
    open(-1, NewMessage);
    type(line("TxtTo"), "a@b.c");
    // Escape would normally reject a dialog; here the window and its typed text both stay.
    QTest::keyClick(line("TxtTo"), Qt::Key_Escape);
    EXPECT_TRUE(m_window->isVisible());
    EXPECT_EQ(line("TxtTo")->text(), u("a@b.c"));
}

// ---- Send ----

struct CheckCase
{
    std::string name;
    const char *to;
    const char *cc;
    const char *text;
    const char *title;
    Icon icon;
    // The prompt's buttons; an unrecognised address offers OK and Cancel, an empty address only
    // OK.
    Buttons buttons;
    // Object name of the box expected to hold focus after the prompt.
    const char *focus;
};

class AddressChecks : public ComposeWindow, public ::testing::WithParamInterface<CheckCase>
{};

TEST_P(AddressChecks, StopSendWithABoxAndNothingWritten)
{
    const CheckCase &c = GetParam();
    open(-1, NewMessage);
    line("TxtTo")->setText(u(c.to));
    line("TxtCC")->setText(u(c.cc));
    line("TxtSub")->setText(u("你好"));
    // Hotspot 10 is Send.
    click(hotspot(10));
    ASSERT_EQ(m_prompt.asked.size(), 1);
    EXPECT_EQ(m_prompt.asked[0].text, u(c.text));
    EXPECT_EQ(m_prompt.asked[0].title, u(c.title));
    EXPECT_EQ(m_prompt.asked[0].icon, c.icon);
    EXPECT_EQ(m_prompt.asked[0].buttons, c.buttons);
    EXPECT_EQ(m_window->focusWidget(), line(c.focus));
    EXPECT_TRUE(m_window->isVisible());
    EXPECT_EQ(line("TxtSub")->text(), u("你好"));
    // A refused address writes neither the record nor the body file and leaves SentSlot and
    // CurMail as they were.
    EXPECT_FALSE(QFileInfo::exists(m_program.file(u("local.eml"))));
    EXPECT_FALSE(QFileInfo::exists(m_program.file(u("fjnr.rar"))));
    EXPECT_EQ(composed().MailSubject, u(""));
    EXPECT_EQ(m_session.store.CurMail, NoMail);
}

// Boxes holding only blanks count as empty. An address with no point, one ending in a point, or
// one starting with @ is refused. The prompt quotes the address trimmed and followed by five
// CRLFs, and focus goes to the box holding it.
INSTANTIATE_TEST_SUITE_P(
    Cases, AddressChecks,
    ::testing::Values(
        CheckCase{"noRecipient", "", "", "在“收件人”、“抄送”或“密件抄送”框中，必须至少有一个名称或者通讯组列表。",
                  "邮件", Icon::Information, Buttons::Ok, "TxtTo"},
        CheckCase{"onlyBlanks", "  ", " ", "在“收件人”、“抄送”或“密件抄送”框中，必须至少有一个名称或者通讯组列表。",
                  "邮件", Icon::Information, Buttons::Ok, "TxtTo"},
        CheckCase{"toWithoutPoint", " kjj@qczx ", "", "邮件程序不可识别kjj@qczx\r\n\r\n\r\n\r\n\r\n", "检查姓名",
                  Icon::None, Buttons::OkCancel, "TxtTo"},
        CheckCase{"toEndingInAPoint", "kjj@qczx.", "b@c.d", "邮件程序不可识别kjj@qczx.\r\n\r\n\r\n\r\n\r\n", "检查姓名",
                  Icon::None, Buttons::OkCancel, "TxtTo"},
        CheckCase{"ccStartingWithAt", "kjj@qczx.org", "@qczx.org", "邮件程序不可识别@qczx.org\r\n\r\n\r\n\r\n\r\n",
                  "检查姓名", Icon::None, Buttons::OkCancel, "TxtCC"}),
    CaseName());

TEST_F(ComposeWindow, SendWritesTheRecordFillsSlotSevenAndCloses)
{
    open(3, ReplyMessage);
    // The spy counts mailSent so the test can check that it fires exactly once.
    QSignalSpy sent(m_window, &FrmNew::mailSent);
    line("TxtCC")->setText(u(" banzhang@xiao.example "));
    // The body opens with the cursor at its start; moving it there again keeps the typed reply
    // above the quoted mail.
    body()->moveCursor(QTextCursor::Start);
    type(body(), "收到！");
    click(hotspot(10));
    EXPECT_TRUE(m_prompt.asked.isEmpty());
    EXPECT_EQ(sent.size(), 1);
    EXPECT_FALSE(m_window->isVisible());
    EXPECT_EQ(m_window->result(), QDialog::Accepted);

    const QByteArray record = programFile("local.eml");
    // The record's lines are the replied-to sender, the original subject, the clock's time without
    // a weekday digit, a fixed placeholder, the trimmed CC and the attachment line, each ending in
    // CRLF.
    EXPECT_EQ(platform::text::decode(record),
              u("tuanwei@xiao.example\r\n喜报\r\n2026-03-11 15:00:00\r\n内容另附\r\nbanzhang@xiao.example\r\n"
                "好消息.txt (38 B)\r\n"));
    const QString bodyFile = platform::text::decode(programFile("fjnr.rar"));
    // The body file writes the editor's newlines as CRLF.
    EXPECT_TRUE(bodyFile.startsWith(u("收到！\r\n\r\n-----邮件原件-----\r\n"))) << bodyFile.toStdString();
    EXPECT_TRUE(bodyFile.endsWith(u("我校街舞队获奖了！\r\n")));

    EXPECT_EQ(m_session.store.CurMail, SentSlot);
    EXPECT_EQ(composed().MailFrom, u("'tuanwei@xiao.example'"));
    EXPECT_EQ(composed().MailSubject, u("答复:喜报"));
    // The slot's time adds the weekday digit after the seconds, 4 for this clock, which the
    // record's time lacks.
    EXPECT_EQ(composed().MailTime, u("2026-03-11 15:00:004"));
    // The slot keeps the body file's text without its final CRLF.
    EXPECT_EQ(composed().MailBody, bodyFile.chopped(2));
    EXPECT_EQ(composed().AttachName, u("好消息.txt"));
    // SentCC keeps the spaces that the record line drops.
    EXPECT_EQ(m_session.store.SentCC, u(" banzhang@xiao.example "));
}

TEST_F(ComposeWindow, AMailWithoutAttachmentLineIsSentWithoutAttachment)
{
    open(3, NewMessage); // slot 7 holds the selected mail's attachment unseen
    line("TxtTo")->setText(u("a@b.c"));
    click(hotspot(10));
    // An empty row sets name and kind to "0" even though SentSlot still held slot 3's attachment,
    // so the record ends with an empty CC line and an empty attachment line.
    EXPECT_EQ(composed().AttachName, u("0"));
    EXPECT_EQ(composed().AttachKind, u("0"));
    EXPECT_TRUE(platform::text::decode(programFile("local.eml")).endsWith(u("内容另附\r\n\r\n\r\n")));
    // An empty body still writes one CRLF.
    EXPECT_EQ(programFile("fjnr.rar"), QByteArray("\r\n"));
}

TEST_F(ComposeWindow, AFailedWriteSaysSoAndKeepsTheWindowAndTheStore)
{
    open(3, ReplyMessage);
    // A folder under the record's name makes writing the record fail.
    QDir(m_program.path()).mkdir(u("local.eml"));
    QSignalSpy sent(m_window, &FrmNew::mailSent);
    // Log output is collected only while this object lives.
    const CapturedLog log;
    click(hotspot(10));
    ASSERT_EQ(m_prompt.asked.size(), 1);
    EXPECT_TRUE(m_prompt.asked[0].text.contains(u("local.eml"))) << m_prompt.asked[0].text.toStdString();
    EXPECT_EQ(m_prompt.asked[0].title, u("邮件"));
    EXPECT_EQ(m_prompt.asked[0].icon, Icon::Warning);
    EXPECT_TRUE(m_window->isVisible());
    // The student reads the reason in Chinese; the system's English is logged.
    EXPECT_TRUE(m_prompt.asked[0].text.contains(u("“local.eml”（这是一个文件夹）")))
        << m_prompt.asked[0].text.toStdString();
    EXPECT_FALSE(m_prompt.asked[0].text.contains(u("it is"))) << m_prompt.asked[0].text.toStdString();
    EXPECT_TRUE(log.text().contains(u("it is a folder"))) << log.text().toStdString();
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(composed().MailSubject, u(""));
    // The failed send leaves CurMail on the replied mail rather than moving it to SentSlot.
    EXPECT_EQ(m_session.store.CurMail, 3);
}

// ---- the attachment ----

struct InsertCase
{
    std::string name;
    int title;    // the hotspot released
    int menuItem; // then this item of its menu, or 0
};

class InsertFile : public ComposeWindow, public ::testing::WithParamInterface<InsertCase>
{};

TEST_P(InsertFile, AttachesThePickedFileAndShowsTheRow)
{
    open(-1, NewMessage);
    const QString path = pickFile("Plan.TXT", 120);
    hover(hotspot(GetParam().title));
    click(hotspot(GetParam().title));
    if (GetParam().menuItem)
        click(item(GetParam().menuItem));
    ASSERT_EQ(m_dialogs.requests.size(), 1);
    const platform::dialogs::FileRequest &request = m_dialogs.requests[0];
    EXPECT_EQ(request.kind, platform::dialogs::DialogKind::Open);
    EXPECT_EQ(request.filterIndex, 1);
    // The dialog starts in the home folder with the first filter chosen.
    EXPECT_EQ(request.folder, QDir::homePath());
    // Sixteen pieces are eight name and pattern pairs.
    EXPECT_EQ(request.filter.split(u("|")).size(), 16);
    EXPECT_TRUE(request.filter.startsWith(u("所有文件(*.*)|*.*|所有 Word 文档(*.doc;*.dot;*.txt)|")));
    EXPECT_TRUE(request.filter.endsWith(u("|RTF 格式(*.rtf)|*.rtf|文本文件(*.txt)|*.txt")));

    EXPECT_EQ(box("Picture2")->y(), 130);
    EXPECT_EQ(line("TxtFJ")->text(), u("Plan.TXT (120 B)"));
    EXPECT_EQ(box("ImgFJ")->pictureName(), u("007001"));
    // Inserting a file moves CurMail to SentSlot, where the picked file's folder, name and size
    // go.
    EXPECT_EQ(m_session.store.CurMail, SentSlot);
    EXPECT_EQ(composed().AttachDir + composed().AttachName, path);
    EXPECT_EQ(composed().AttachKind, u("1"));
    EXPECT_EQ(composed().AttachSize, u("120"));
    // The menu is closed once the file is picked.
    EXPECT_FALSE(box("Pic1J")->isVisible());
    // The body keeps its bottom margin under the lower panel.
    EXPECT_EQ(body()->height(), 164);
}

// Three routes to the same dialog: the paper clip alone, the insert menu's item 7, and the paper
// clip's arrow with its item 1.
INSTANTIATE_TEST_SUITE_P(Ways, InsertFile,
                         ::testing::Values(InsertCase{"paperClip", 11, 0}, InsertCase{"insertMenu", 4, 7},
                                           InsertCase{"paperClipsArrow", 12, 1}),
                         CaseName());

TEST_F(ComposeWindow, AnInsertedFileReplacesTheRepliedMailsAttachment)
{
    open(3, ReplyMessage);
    pickFile("照片.jpg", 5);
    click(hotspot(11));
    EXPECT_EQ(line("TxtFJ")->text(), u("照片.jpg (5 B)"));
    // The icon follows the new file's kind, not the replied mail's.
    EXPECT_EQ(box("ImgFJ")->pictureName(), u("007003"));
    line("TxtTo")->setText(u("a@b.c"));
    click(hotspot(10));
    EXPECT_TRUE(platform::text::decode(programFile("local.eml")).endsWith(u("\r\n照片.jpg (5 B)\r\n")));
}

TEST_F(ComposeWindow, ACancelledDialogLeavesTheAttachmentAsItWas)
{
    open(3, ForwardMessage);
    click(hotspot(11)); // no answer scripted: cancelled
    EXPECT_EQ(m_dialogs.requests.size(), 1);
    EXPECT_EQ(line("TxtFJ")->text(), u("好消息.txt (38 B)"));
    EXPECT_EQ(composed().AttachName, u("好消息.txt"));
    EXPECT_EQ(composed().AttachKind, u("1"));
    // Even a cancelled dialog moves CurMail to SentSlot.
    EXPECT_EQ(m_session.store.CurMail, SentSlot);
}

TEST_F(ComposeWindow, BackspaceEmptiesTheLineAndTheMailHasNoAttachment)
{
    open(3, ReplyMessage);
    QLineEdit *attachment = line("TxtFJ");
    // A click in the line selects it all; after End, a single Backspace clears the whole line and
    // marks name, kind and folder as "0".
    click(attachment, {4, 4});
    QTest::keyClick(attachment, Qt::Key_End);
    QTest::keyClick(attachment, Qt::Key_Backspace);
    EXPECT_EQ(attachment->text(), u(""));
    EXPECT_EQ(composed().AttachName, u("0"));
    EXPECT_EQ(composed().AttachKind, u("0"));
    EXPECT_EQ(composed().AttachDir, u("0"));
    EXPECT_EQ(m_session.store.CurMail, SentSlot);
    EXPECT_FALSE(box("ImgFJ")->hasPicture());
    EXPECT_EQ(box("Picture2")->y(), 130) << "the row stays, empty";
    line("TxtTo")->setText(u("a@b.c"));
    click(hotspot(10));
    EXPECT_TRUE(platform::text::decode(programFile("local.eml")).endsWith(u("内容另附\r\n\r\n\r\n")));
}

TEST_F(ComposeWindow, TypingIntoTheAttachmentLineChangesNothing)
{
    open(3, ReplyMessage);
    QLineEdit *attachment = line("TxtFJ");
    click(attachment, {4, 4});
    // The line is read-only, so neither typing route changes the text or the slot.
    type(attachment, "通知.txt (1 B)");
    QTest::keyClicks(attachment, u("x.txt"));
    EXPECT_EQ(attachment->text(), u("好消息.txt (38 B)"));
    EXPECT_EQ(composed().AttachName, u("好消息.txt"));
}

TEST_F(ComposeWindow, AClickInsideTheLineSelectsItAll)
{
    open(3, ReplyMessage);
    QLineEdit *attachment = line("TxtFJ");
    click(attachment, {4, 4});
    EXPECT_EQ(attachment->selectedText(), u("好消息.txt (38 B)"));
    attachment->deselect();
    // A click past the end of the text selects nothing.
    click(attachment, {440, 4}); // after the text's end
    EXPECT_EQ(attachment->selectedText(), u(""));
}

TEST_F(ComposeWindow, ADoubleClickOpensTheAttachmentOfCurMail)
{
    open(3, ReplyMessage);
    doubleClick(line("TxtFJ"));
    ASSERT_EQ(m_launcher.opened.size(), 1);
    // The attachment is looked up in the program folder; after an insert, double-clicking the icon
    // opens the picked file's own path.
    EXPECT_EQ(m_launcher.opened[0].toLocalFile(), m_program.file(u("好消息.txt")));
    const QString path = pickFile("plan.doc", 3);
    click(hotspot(11));
    doubleClick(box("ImgFJ"));
    ASSERT_EQ(m_launcher.opened.size(), 2);
    EXPECT_EQ(m_launcher.opened[1].toLocalFile(), path);
}

TEST_F(ComposeWindow, TheEmptyLineOfANewMailOpensNothing)
{
    open(-1, NewMessage);
    doubleClick(line("TxtFJ"));
    EXPECT_TRUE(m_launcher.opened.isEmpty());
}

// ---- hotspots and menus ----

TEST_F(ComposeWindow, DropArrowsShareTheirButtonsHighlight)
{
    open(-1, NewMessage);
    hover(hotspot(12));
    // The arrow's highlight sits at 81,32, the paper clip's place, so it covers both; hovering the
    // clip then finds it already drawn.
    EXPECT_EQ(box("ImgMove")->pos(), QPoint(81, 32));
    EXPECT_EQ(box("ImgMove")->pictureName(), u("211288"));
    hover(hotspot(11));
    EXPECT_EQ(box("ImgMove")->pictureName(), u("211288")) << "already marked: nothing reloads";
    click(hotspot(21));
    EXPECT_EQ(box("ImgMove")->pos(), QPoint(305, 31));
    EXPECT_EQ(box("ImgMove")->pictureName(), u("212199"));
    EXPECT_EQ(box("Pic1J")->pos(), QPoint(305, 53));
    EXPECT_EQ(box("Pic1J")->pictureName(), u("212100"));
    // Hotspot 21 opens a menu whose picture sits below the highlight and which places five item
    // hotspots.
    EXPECT_EQ(placedSlots(m_window, "Lbl1J", 16), 5);
}

TEST_F(ComposeWindow, TheLowerPanelsHotspotsUseTheirOwnHighlight)
{
    open(-1, NewMessage);
    hover(hotspot(5));
    hover(hotspot(26));
    // Hotspots of the lower panel draw into ImgMove2, and moving to either panel clears the other
    // panel's highlight.
    EXPECT_EQ(box("ImgMove2")->pos(), QPoint(10, 33));
    EXPECT_EQ(box("ImgMove2")->pictureName(), u("212688"));
    EXPECT_FALSE(box("ImgMove")->hasPicture());
    hover(hotspot(24));
    EXPECT_EQ(box("ImgMove")->pictureName(), u("212488"));
    EXPECT_FALSE(box("ImgMove2")->hasPicture());
}

TEST_F(ComposeWindow, MenusCloseOverTheUpperPanelButNotTheLower)
{
    open(3, ReplyMessage);
    click(hotspot(7));
    EXPECT_EQ(box("Pic1J")->pictureName(), u("210700"));
    // The menu of hotspot 7 places six items.
    EXPECT_EQ(placedSlots(m_window, "Lbl1J", 16), 6);
    // The pointer over the lower panel leaves the menu open.
    hover(box("Picture2"), {300, 100});
    EXPECT_TRUE(box("Pic1J")->isVisible());
    click(item(2)); // 0702 opens its submenu
    EXPECT_TRUE(box("Pic2J")->isVisible());
    EXPECT_EQ(box("Pic2J")->pictureName(), u("210702"));
    click(item(1)); // a plain item leaves the menu open
    EXPECT_TRUE(box("Pic1J")->isVisible());
    // Over the upper panel's free area both the menu and its submenu close.
    hover(box("Picture1"), {750, 100});
    EXPECT_FALSE(box("Pic1J")->isVisible());
    EXPECT_FALSE(box("Pic2J")->isVisible());
}

TEST_F(ComposeWindow, InertHotspotsDoNothingOnRelease)
{
    open(3, ReplyMessage);
    // Releasing any of these opens no dialog, prompt or menu and keeps the window.
    for (int i : {13, 19, 20, 22, 23, 24, 25, 26, 27, 28})
        click(hotspot(i));
    EXPECT_TRUE(m_dialogs.requests.isEmpty());
    EXPECT_TRUE(m_prompt.asked.isEmpty());
    EXPECT_FALSE(box("Pic1J")->isVisible());
    EXPECT_TRUE(m_window->isVisible());
}

} // namespace
