/*
 * Tests how the compose window is filled from the selected mail and how its attachment is copied,
 * typed, picked and detached. It also tests when reply and forward are allowed. Each case builds a
 * Moddata store, puts sample mails in slots, points CurMail at one, and calls a Compose or
 * Attachments function. It then checks the result and the slot fields that function changed.
 * Attachment fields are strings, and "0" marks none. CurMail is read and sometimes reset by these
 * functions, so cases check it after the call.
 */
#include "mailsim/Compose.h"
#include "mailsim/Attachments.h"
#include "mailsim/MenuActions.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <gtest/gtest.h>

using namespace mailsim;

namespace {

// Fixed sample mail whose attachment kind is the given string. The expected strings below reuse
// its subject, sender, size and file.
MailSlot sample(const char *kind)
{
    MailSlot mail;
    mail.MailSubject = u("喜报");
    mail.MailFrom = u("tuanwei@xiao.example");
    mail.MailTime = u("2026-03-10 12:07:003");
    mail.MailBody = u("我校街舞队获奖了！");
    mail.AttachName = u("好消息.txt");
    mail.AttachDir = u("/prog/");
    mail.AttachKind = u(kind);
    mail.AttachSize = u("38");
    return mail;
}

TEST(QuotedBlock, QuotesTheMailUnderTwoEmptyLines)
{
    // The block opens with two CRLF pairs. A header follows: the sender (shown twice, the second
    // time as a mailto), the time, the recipient and the subject. Only the recipient and subject
    // lines have a space after the colon. A blank line precedes the body, which has no trailing
    // line break.
    EXPECT_EQ(quotedBlock(sample("1"), u("kaosheng@xiao.example")),
              u("\r\n\r\n-----邮件原件-----\r\n"
                "发件人:tuanwei@xiao.example [mailto:tuanwei@xiao.example]\r\n"
                "发送时间:2026-03-10 12:07:003\r\n"
                "收件人: kaosheng@xiao.example\r\n"
                "主题: 喜报\r\n"
                "\r\n"
                "我校街舞队获奖了！"));
}

// ---- the compose table ----

struct ComposeCase
{
    std::string name;
    int newClass;
    const char *kind; // of the source mail
    ComposeOrigin origin;
    const char *to;
    const char *subject;
    const char *attachmentLine;
    bool attachmentRow;
    // When true, the body must equal quotedBlock of the source mail; when false, it must be empty.
    bool quoted;
    const char *caption;
    // Expected CurMail after composeFill; -1 means it was cleared.
    int curMailAfter;
};

class ComposeTable : public ::testing::TestWithParam<ComposeCase>
{};

TEST_P(ComposeTable, FillsTheWindowForTheMailInCurMail)
{
    const ComposeCase &c = GetParam();
    Moddata store;
    *store.slot(3) = sample(c.kind);
    store.CurMail = 3;
    const ComposeFill fill = composeFill(store, c.newClass, c.origin, u("kaosheng@xiao.example"));
    EXPECT_EQ(fill.to, u(c.to));
    EXPECT_EQ(fill.subject, u(c.subject));
    EXPECT_EQ(fill.attachmentLine, u(c.attachmentLine));
    EXPECT_EQ(fill.attachmentRow, c.attachmentRow);
    EXPECT_EQ(fill.body, c.quoted ? quotedBlock(*store.slot(3), u("kaosheng@xiao.example")) : QString());
    EXPECT_EQ(fill.caption, u(c.caption));
    // composeFill may change CurMail, so the store is checked after the call.
    EXPECT_EQ(store.CurMail, c.curMailAfter);
}

using O = ComposeOrigin;
// A new message from the main window clears CurMail to -1, but one from the reading window keeps
// 3; replies and forwards always keep it. From the main window the attachment line shows name and
// byte size; from the reading window it shows only the name. Kinds "0" and " 0 " both give no
// attachment row, while "5" gives one.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComposeTable,
    ::testing::Values(
        ComposeCase{"newFromMain", NewMessage, "1", O::MainWindow, "", "", "", false, false, "未命名的邮件", -1},
        ComposeCase{"newFromReading", NewMessage, "1", O::ReadingWindow, "", "", "", false, false, "未命名的邮件", 3},
        ComposeCase{"replyFromMain", ReplyMessage, "1", O::MainWindow, "tuanwei@xiao.example", "答复:喜报",
                    "好消息.txt (38 B)", true, true, "答复:喜报 - 邮件", 3},
        ComposeCase{"replyFromReading", ReplyMessage, "1", O::ReadingWindow, "tuanwei@xiao.example", "答复:喜报",
                    "好消息.txt", true, true, "答复:喜报 - 邮件", 3},
        ComposeCase{"replyWithoutAttachment", ReplyMessage, "0", O::MainWindow, "tuanwei@xiao.example", "答复:喜报", "",
                    false, true, "答复:喜报 - 邮件", 3},
        ComposeCase{"replyWithoutAttachmentFromReading", ReplyMessage, " 0 ", O::ReadingWindow, "tuanwei@xiao.example",
                    "答复:喜报", "", false, true, "答复:喜报 - 邮件", 3},
        ComposeCase{"forwardFromMain", ForwardMessage, "1", O::MainWindow, "", "转发:喜报", "好消息.txt (38 B)", true,
                    true, "转发:喜报 - 邮件", 3},
        ComposeCase{"forwardFromReading", ForwardMessage, "5", O::ReadingWindow, "", "转发:喜报", "好消息.txt", true,
                    true, "转发:喜报 - 邮件", 3},
        ComposeCase{"forwardWithoutAttachment", ForwardMessage, "0", O::MainWindow, "", "转发:喜报", "", false, true,
                    "转发:喜报 - 邮件", 3},
        ComposeCase{"forwardWithoutAttachmentFromReading", ForwardMessage, "0", O::ReadingWindow, "", "转发:喜报", "",
                    false, true, "转发:喜报 - 邮件", 3}),
    CaseName());

TEST(ComposeFill, AnswerToNoMailLeavesEverythingEmpty)
{
    Moddata store;
    // NoMail selects nothing. A reply then leaves subject, body and caption empty and leaves
    // CurMail as it was.
    store.CurMail = NoMail;
    const ComposeFill fill = composeFill(store, ReplyMessage, ComposeOrigin::ReadingWindow, u("s@x.y"));
    EXPECT_TRUE(fill.subject.isEmpty());
    EXPECT_TRUE(fill.body.isEmpty());
    EXPECT_TRUE(fill.caption.isEmpty());
    EXPECT_EQ(store.CurMail, NoMail);
}

// ---- the compose window's attachment ----

struct SetUpCase
{
    std::string name;
    int curMail;
    bool copied;
};

class AttachmentSetUp : public ::testing::TestWithParam<SetUpCase>
{};

TEST_P(AttachmentSetUp, CopiesTheSelectedMailsAttachmentIntoSlotSeven)
{
    const SetUpCase &c = GetParam();
    Moddata store;
    // Every slot holds the same sample, and the sent slot gets its own name, so the result shows
    // whether a copy happened.
    for (int slot = 0; slot < SlotCount; ++slot)
        *store.slot(slot) = sample("1");
    store.slot(SentSlot)->AttachName = u("上次.txt");
    store.CurMail = qint16(c.curMail);
    // An icon comes back only when something was copied; the test ties has_value() to the copied
    // flag.
    const std::optional<QString> icon = setUpComposeAttachment(store);
    const MailSlot &composed = *store.slot(SentSlot);
    EXPECT_EQ(icon.has_value(), c.copied);
    // When nothing is copied, the sent slot's name and kind both become "0" instead of keeping
    // 上次.txt.
    EXPECT_EQ(composed.AttachName, u(c.copied ? "好消息.txt" : "0"));
    EXPECT_EQ(composed.AttachKind, u(c.copied ? "1" : "0"));
    if (c.copied) {
        EXPECT_EQ(composed.AttachDir, u("/prog/"));
        EXPECT_EQ(composed.AttachSize, u("38"));
    }
}

// CurMail 0, 4 and 6 copy the attachment; 7 (the case labelled sent) and -1 do not.
INSTANTIATE_TEST_SUITE_P(Cases, AttachmentSetUp,
                         ::testing::Values(SetUpCase{"received", 0, true}, SetUpCase{"sample", 4, true},
                                           SetUpCase{"unreadCopy", 6, true}, SetUpCase{"sent", 7, false},
                                           SetUpCase{"none", -1, false}),
                         CaseName());

struct KindCase
{
    std::string name;
    const char *path;
    const char *kind;
};

class AttachmentKinds : public ::testing::TestWithParam<KindCase>
{};

TEST_P(AttachmentKinds, ComeFromTheLastFourCharacters)
{
    // The kind depends only on the last four characters, compared case-insensitively: .TXT gives 1
    // and .ZIP gives 5. The dot is one of those four, so a.jpeg ("jpeg"), a.docx ("docx") and
    // mytxt ("ytxt") all give 0.
    EXPECT_EQ(attachmentKind(u(GetParam().path)), u(GetParam().kind));
}

INSTANTIATE_TEST_SUITE_P(Cases, AttachmentKinds,
                         ::testing::Values(KindCase{"text", "/d/Plan.TXT", "1"}, KindCase{"document", "a.doc", "2"},
                                           KindCase{"jpeg", "a.jpg", "3"}, KindCase{"bitmap", "a.bmp", "4"},
                                           KindCase{"rar", "a.rar", "5"}, KindCase{"zip", "a.ZIP", "5"},
                                           KindCase{"longJpeg", "a.jpeg", "0"}, KindCase{"docx", "a.docx", "0"},
                                           KindCase{"html", "a.html", "0"}, KindCase{"none", "README", "0"},
                                           KindCase{"nameEndsLikeOne", "mytxt", "0"}),
                         CaseName());

TEST(PickedFiles, SplitAtTheLastSlashAndMeasureTheFile)
{
    TempFolder folder;
    // The file is written with five bytes, so the size string is "5".
    const QString path = folder.write(u("Docs/Plan.TXT"), "12345");
    const PickedFile file = pickedFile(path);
    // dir keeps its trailing slash, so dir + name rebuilds the picked path, as checked below.
    EXPECT_EQ(file.dir, folder.file(u("Docs/")));
    EXPECT_EQ(file.name, u("Plan.TXT"));
    EXPECT_EQ(file.kind, u("1"));
    EXPECT_EQ(file.size, u("5"));

    MailSlot composed = sample("0");
    attach(composed, file);
    // The line is built from the slot as "name (size B)".
    EXPECT_EQ(attachmentLine(composed), u("Plan.TXT (5 B)"));
    EXPECT_EQ(composed.AttachDir + composed.AttachName, path);
}

TEST(PickedFiles, AnEmptyFileShowsSizeZeroAndAMissingOneKeepsTheOldSize)
{
    TempFolder folder;
    MailSlot composed = sample("1");
    // An empty file gives size "0", shown as (0 B).
    attach(composed, pickedFile(folder.write(u("empty.txt"), "")));
    EXPECT_EQ(attachmentLine(composed), u("empty.txt (0 B)"));
    attach(composed, pickedFile(folder.file(u("gone.doc"))));
    // gone.doc was never written. The line still shows 0 B, which here equals the previous size,
    // and the kind still comes from the name: .doc gives 2.
    EXPECT_EQ(attachmentLine(composed), u("gone.doc (0 B)"));
    EXPECT_EQ(composed.AttachKind, u("2"));
}

TEST(Detach, MarksNameKindAndFolderAsNone)
{
    MailSlot composed = sample("1");
    // detach writes "0" to name, kind and folder but leaves the size alone, so 38 remains.
    detach(composed);
    EXPECT_EQ(composed.AttachName, u("0"));
    EXPECT_EQ(composed.AttachKind, u("0"));
    EXPECT_EQ(composed.AttachDir, u("0"));
    EXPECT_EQ(composed.AttachSize, u("38"));
}

// ---- reply and forward need a mail ----

TEST(CanAnswer, TheReceivedSlotsOnlyOnceAMailArrived)
{
    Moddata store;
    // Slots 0 and 6 become answerable only once NewMailState leaves NothingReceived; both the
    // unread and the read state allow it.
    for (int slot : {0, 6}) {
        store.CurMail = qint16(slot);
        store.NewMailState = NothingReceived;
        EXPECT_FALSE(canAnswer(store)) << slot;
        store.NewMailState = ReceivedUnread;
        EXPECT_TRUE(canAnswer(store)) << slot;
        store.NewMailState = ReceivedRead;
        EXPECT_TRUE(canAnswer(store)) << slot;
    }
    store.NewMailState = NothingReceived;
    // Slot 3 can be answered even with nothing received, while -1 and 7 never can.
    store.CurMail = 3;
    EXPECT_TRUE(canAnswer(store));
    for (int slot : {-1, 7}) {
        store.CurMail = qint16(slot);
        EXPECT_FALSE(canAnswer(store)) << slot;
    }
}

} // namespace
