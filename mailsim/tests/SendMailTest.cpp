/*
 * Tests the sending side: the address test, the To and Cc checks and their message texts, subject
 * cleaning, the six-line sent record, and writing local.eml and fjnr.rar into the program folder.
 * It also tests filing the sent mail into the store's SentSlot. The file output is compared byte
 * for byte with golden files under GOLDEN_DIR, named after each case.
 */
#include "mailsim/SendMail.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace mailsim;

namespace {

// The fixed send time makes the record's time line and the slot's MailTime predictable.
const QDateTime SentAt(QDate(2026, 3, 11), QTime(15, 0, 0)); // a Wednesday

// A file that cannot be opened yields a marker instead of empty bytes, so a missing output file
// does not match empty golden content.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// ---- the address test ----

struct AddressCase
{
    std::string name;
    const char *line;
    bool fails;
};

class Addresses : public ::testing::TestWithParam<AddressCase>
{};

// The table sets the rule: an address needs an "@" and a ".", and fails when either one is the
// first or last character. Two "@"s, a "." before the "@", a ";" list and non-ASCII text all pass.
TEST_P(Addresses, FailOnlyWithoutAnAtOrAPointOrWithOneAtAnEnd)
{
    EXPECT_EQ(failsAddressTest(u(GetParam().line)), GetParam().fails);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Addresses,
    ::testing::Values(AddressCase{"plain", "kjj@qczx.example.org", false},
                      AddressCase{"noAt", "kjj.qczx.example.org", true}, AddressCase{"noPoint", "kjj@qczx", true},
                      AddressCase{"atFirst", "@qczx.example.org", true}, AddressCase{"atLast", "kjj.qczx@", true},
                      AddressCase{"pointFirst", ".kjj@qczx.org", true}, AddressCase{"pointLast", "kjj@qczx.org.", true},
                      AddressCase{"pointBeforeTheAt", "k.jj@qczx", false}, AddressCase{"twoAts", "a@b@c.d", false},
                      AddressCase{"twoAddresses", "a@b.c;d@e.f", false},
                      AddressCase{"chineseAroundThem", "老师@学校.中国", false}),
    CaseName());

struct RecipientCase
{
    std::string name;
    const char *to;
    const char *cc;
    RecipientCheck check;
};

class Recipients : public ::testing::TestWithParam<RecipientCase>
{};

// The last three fields (subject, body, attachment) are left empty. Spaces are trimmed before
// checking, NoRecipient comes when both lines are then empty, and To is checked before Cc, so a
// bad To hides a bad Cc.
TEST_P(Recipients, NeedOneLineAndEveryGivenLineValid)
{
    const RecipientCase &c = GetParam();
    EXPECT_EQ(checkRecipients({u(c.to), u(c.cc), {}, {}, {}}), c.check);
}

INSTANTIATE_TEST_SUITE_P(Cases, Recipients,
                         ::testing::Values(RecipientCase{"both", "a@b.c", "d@e.f", RecipientCheck::Ok},
                                           RecipientCase{"toOnly", " a@b.c ", "", RecipientCheck::Ok},
                                           RecipientCase{"ccOnly", "", "d@e.f", RecipientCheck::Ok},
                                           RecipientCase{"neither", "", "", RecipientCheck::NoRecipient},
                                           RecipientCase{"onlyBlanks", "   ", "  ", RecipientCheck::NoRecipient},
                                           RecipientCase{"badTo", "a@b", "d@e.f", RecipientCheck::BadTo},
                                           RecipientCase{"badToBeforeBadCc", "a@b", "d", RecipientCheck::BadTo},
                                           RecipientCase{"badCc", "a@b.c", "d@e", RecipientCheck::BadCc},
                                           // Only spaces are trimmed: a tab stays and is a character.
                                           RecipientCase{"tabIsText", "\t", "", RecipientCheck::BadTo}),
                         CaseName());

TEST(SendBoxes, SayWhatIsMissingOrWhichLineIsUnknown)
{
    EXPECT_EQ(noRecipientText(), u("在“收件人”、“抄送”或“密件抄送”框中，必须至少有一个名称或者通讯组列表。"));
    // The unknown line is put into the text, followed by five CRLF pairs.
    EXPECT_EQ(badAddressText(u("kjj")), u("邮件程序不可识别kjj\r\n\r\n\r\n\r\n\r\n"));
}

// ---- the record ----

struct SubjectCase
{
    std::string name;
    const char *subject;
    const char *recorded;
};

class RecordSubjects : public ::testing::TestWithParam<SubjectCase>
{};

// Outer blanks go, then one leading "答复:" or "转发:" with an ASCII colon, then the blanks after it;
// a full-width colon or a prefix later in the text is kept.
TEST_P(RecordSubjects, LoseOneLeadingPrefixAndTheirBlanks)
{
    EXPECT_EQ(recordSubject(u(GetParam().subject)), u(GetParam().recorded));
}

INSTANTIATE_TEST_SUITE_P(Cases, RecordSubjects,
                         ::testing::Values(SubjectCase{"plain", "科技节报名", "科技节报名"},
                                           SubjectCase{"reply", "答复:学校通知", "学校通知"},
                                           SubjectCase{"forward", "转发:学校通知", "学校通知"},
                                           SubjectCase{"blanksAround", "  答复:  你好 ", "你好"},
                                           SubjectCase{"onlyOnePrefix", "转发:转发:通知", "转发:通知"},
                                           SubjectCase{"fullWidthColonStays", "转发：通知", "转发：通知"},
                                           SubjectCase{"prefixAfterTextStays", "请看 答复:通知", "请看 答复:通知"},
                                           SubjectCase{"prefixAlone", "答复:", ""}),
                         CaseName());

TEST(SentMailRecord, IsSixLinesWithTheTimeWithoutItsWeekday)
{
    // OutgoingMail fields are To, Cc, subject, body, attachment.
    const OutgoingMail mail{u(" a@b.c "), u(" d@e.f "), u("答复:你好"), u("正文"), u(" x.txt (3 B) ")};
    // The record holds trimmed To, the cleaned subject, the time with no weekday digit, a fixed
    // line, trimmed Cc and the trimmed attachment line; the body is not in it.
    EXPECT_EQ(sentMailRecord(mail, SentAt), (QStringList{u("a@b.c"), u("你好"), u("2026-03-11 15:00:00"), u("内容另附"),
                                                         u("d@e.f"), u("x.txt (3 B)")}));
}

struct GoldenCase
{
    std::string name;
    OutgoingMail mail;
};

class GoldenSend : public ::testing::TestWithParam<GoldenCase>
{};

TEST_P(GoldenSend, WritesTheRecordAndTheBodyByteForByte)
{
    const GoldenCase &c = GetParam();
    TempFolder program;
    // The record goes to local.eml and the body to fjnr.rar.
    const SendWrite written = writeSentMail(program.path(), c.mail, SentAt);
    ASSERT_TRUE(written.ok) << written.error.toStdString();
    // GOLDEN_DIR is a string literal joined at compile time; each golden file starts with the case
    // name.
    const QString golden = u(GOLDEN_DIR "/") + QString::fromStdString(c.name);
    EXPECT_EQ(bytesOf(program.file(u("local.eml"))), bytesOf(golden + u(".local.eml")));
    EXPECT_EQ(bytesOf(program.file(u("fjnr.rar"))), bytesOf(golden + u(".fjnr.rar")));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GoldenSend,
    ::testing::Values(GoldenCase{"withCcAndAttachment",
                                 {u(" tongxue@xiao.example "), u(" banzhang@xiao.example"), u("  答复:  你好 "),
                                  u("收到，谢谢！\r\n明天见。"), u(" 通知.txt (120 B) ")}},
                      GoldenCase{"withoutCcOrAttachment",
                                 {u("kjj@qczx.example.org"), u(""), u("转发:转发:通知"), u(""), u("")}}),
    CaseName());

TEST(SendWrite, ReplacesTheFilesOfAnEarlierSend)
{
    TempFolder program;
    // Both files start longer than the new content, so any bytes left past the new end would show
    // in the comparison.
    program.write(u("local.eml"), QByteArray(400, 'x'));
    program.write(u("fjnr.rar"), QByteArray(400, 'y'));
    ASSERT_TRUE(writeSentMail(program.path(), {u("a@b.c"), {}, u("s"), u("b"), {}}, SentAt).ok);
    // The body is written with a closing CRLF.
    EXPECT_EQ(bytesOf(program.file(u("fjnr.rar"))), QByteArray("b\r\n"));
    // "内容另附" in code page 936.
    EXPECT_EQ(bytesOf(program.file(u("local.eml"))),
              QByteArray("a@b.c\r\ns\r\n2026-03-11 15:00:00\r\n\xC4\xDA\xC8\xDD\xC1\xED\xB8\xBD\r\n\r\n\r\n"));
}

TEST(SendWrite, AFailedBodyLeavesTheEarlierRecordAndSaysWhich)
{
    TempFolder program;
    program.write(u("local.eml"), "earlier\r\n");
    // A folder in the body's place cannot be replaced by a file.
    program.makeDir(u("fjnr.rar"));
    // The record stays as it was when the body cannot be written, and fileName says which file
    // failed.
    const SendWrite written = writeSentMail(program.path(), {u("a@b.c"), {}, u("s"), u("b"), {}}, SentAt);
    EXPECT_FALSE(written.ok);
    EXPECT_EQ(written.fileName, u("fjnr.rar"));
    EXPECT_FALSE(written.error.isEmpty());
    EXPECT_EQ(bytesOf(program.file(u("local.eml"))), QByteArray("earlier\r\n"));
}

TEST(SendWrite, AFailedRecordIsNamed)
{
    TempFolder program;
    program.makeDir(u("local.eml"));
    // When local.eml is a folder, the write fails naming it and the folder is left in place.
    const SendWrite written = writeSentMail(program.path(), {u("a@b.c"), {}, u("s"), u("b"), {}}, SentAt);
    EXPECT_FALSE(written.ok);
    EXPECT_EQ(written.fileName, u("local.eml"));
    EXPECT_TRUE(QFileInfo(program.file(u("local.eml"))).isDir());
}

// ---- slot 7 ----

TEST(FileSentMail, KeepsTheTextsAsTypedAndQuotesTheRecipients)
{
    // Unlike the record, the slot keeps the texts untrimmed: MailFrom is the raw To line in single
    // quotes, the subject keeps its prefix and blanks, and SentCC takes the raw Cc. MailTime
    // carries the weekday digit, and CurMail moves to SentSlot.
    Moddata store;
    MailSlot &sent = *store.slot(SentSlot);
    // Preset attachment fields survive when the attachment line has text.
    sent.AttachName = u("通知.txt");
    sent.AttachKind = u("1");
    sent.AttachDir = u("/home/student/");
    sent.AttachSize = u("120");
    fileSentMail(store, {u(" a@b.c "), u(" d@e.f"), u("  答复:你好 "), u("一\r\n二"), u("通知.txt (120 B)")}, SentAt);
    EXPECT_EQ(store.CurMail, SentSlot);
    EXPECT_EQ(sent.MailFrom, u("' a@b.c '"));
    EXPECT_EQ(sent.MailSubject, u("  答复:你好 "));
    EXPECT_EQ(sent.MailBody, u("一\r\n二"));
    EXPECT_EQ(sent.MailTime, u("2026-03-11 15:00:004"));
    EXPECT_EQ(store.SentCC, u(" d@e.f"));
    EXPECT_EQ(sent.AttachName, u("通知.txt"));
    EXPECT_EQ(sent.AttachKind, u("1"));
}

TEST(FileSentMail, AnEmptyAttachmentLineLeavesNoAttachment)
{
    Moddata store;
    MailSlot &sent = *store.slot(SentSlot);
    sent.AttachName = u("biji.txt");
    sent.AttachKind = u("1");
    sent.AttachDir = u("/p/");
    // An attachment line of only spaces counts as empty, so AttachName and AttachKind are set to
    // "0".
    fileSentMail(store, {u("a@b.c"), {}, u("s"), {}, u("   ")}, SentAt);
    EXPECT_EQ(sent.AttachName, u("0"));
    EXPECT_EQ(sent.AttachKind, u("0"));
    EXPECT_EQ(sent.AttachDir, u("/p/")) << "the folder is not touched";
}

} // namespace
