/*
 * Tests the receiving side: reading the five-line from.eml in a program folder into an
 * IncomingMail, splitting its attachment line into a kind and a name, and delivering the mail into
 * a Moddata store. Most cases are tables fed to parameterized suites, each case named through
 * CaseName(). The Delivery fixture gives every test a fresh TempFolder as the program folder and a
 * default store. deliverIncomingMail gets that folder's path and the fixed ReceivedAt, so the
 * stored times and attachment sizes can be compared exactly.
 */
#include "mailsim/ReceiveMail.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace mailsim;

namespace {

// Delivery stamps slots with this time rather than the mail's own time line, so it is fixed to
// make MailTime predictable.
const QDateTime ReceivedAt(QDate(2026, 3, 11), QTime(15, 2, 9)); // a Wednesday

// ---- from.eml ----

struct FileCase
{
    std::string name;
    // A null QByteArray writes no file, while the "empty" case's "" writes a zero-byte file, so
    // missing and empty are tested apart.
    QByteArray bytes; // nothing: no file at all
    bool mail;
};

class IncomingFiles : public ::testing::TestWithParam<FileCase>
{};

// The table sets the rule: at least five CRLF lines, the last ending optional, extra lines
// ignored, and no mail when the subject line is exactly "0" before any trimming.
TEST_P(IncomingFiles, HoldAMailOnlyWithFiveLinesAndASubjectOtherThanZero)
{
    const FileCase &c = GetParam();
    TempFolder program;
    // Writing only for non-null bytes is what leaves from.eml absent in the "missing" case.
    if (!c.bytes.isNull())
        program.write(u("from.eml"), c.bytes);
    EXPECT_EQ(readIncomingMail(program.path()).has_value(), c.mail);
}

INSTANTIATE_TEST_SUITE_P(Cases, IncomingFiles,
                         ::testing::Values(FileCase{"fiveLines", "s\r\nt\r\nb\r\nf@x.y\r\n0\r\n", true},
                                           FileCase{"lastLineWithoutItsEnd", "s\r\nt\r\nb\r\nf@x.y\r\n0", true},
                                           FileCase{"moreLinesAreIgnored", "s\r\nt\r\nb\r\nf@x.y\r\n0\r\nmore\r\n",
                                                    true},
                                           FileCase{"missing", QByteArray(), false}, FileCase{"empty", "", false},
                                           FileCase{"fourLines", "s\r\nt\r\nb\r\nf@x.y\r\n", false},
                                           FileCase{"subjectZero", "0\r\nt\r\nb\r\nf@x.y\r\n0\r\n", false},
                                           // Only "0" itself says there is nothing.
                                           FileCase{"subjectZeroWithABlank", "0 \r\nt\r\nb\r\nf@x.y\r\n0\r\n", true}),
                         CaseName());

// The first four lines come back whole, so the body keeps its blanks, while the attachment line
// loses its surrounding spaces; all lines are decoded from code page 936.
TEST(IncomingMail, ReadsCodePageLinesWholeButTheAttachmentLineTrimmed)
{
    TempFolder program;
    // "通知", " 明天 ", "1通知.txt(1KB)" in code page 936.
    program.write(u("from.eml"), "\xCD\xA8\xD6\xAA\r\n2026-03-02 08:30:00\r\n \xC3\xF7\xCC\xEC \r\n"
                                 "bzr@x.y\r\n  1\xCD\xA8\xD6\xAA.txt(1KB)  \r\n");
    const std::optional<IncomingMail> mail = readIncomingMail(program.path());
    ASSERT_TRUE(mail);
    EXPECT_EQ(mail->subject, u("通知"));
    EXPECT_EQ(mail->time, u("2026-03-02 08:30:00"));
    EXPECT_EQ(mail->body, u(" 明天 "));
    EXPECT_EQ(mail->from, u("bzr@x.y"));
    EXPECT_EQ(mail->attachment, u("1通知.txt(1KB)"));
}

// ---- the attachment line ----

struct LineCase
{
    std::string name;
    const char *line;
    // A null kind means parseAttachmentLine must return nullopt, and attachName is then unused.
    const char *kind; // nullptr: no attachment
    const char *attachName;
};

class AttachmentLines : public ::testing::TestWithParam<LineCase>
{};

// From the table: the first character is dropped as the kind, and the kind becomes "0" when it is
// out of range or not a digit, e.g. "通知.txt" gives "0" and "知.txt". The name stops at the first
// "(" and loses a blank before it, except when the bracket follows the kind directly. Only "0"
// alone and "" give no attachment, since "0x.txt" still gives kind "0".
TEST_P(AttachmentLines, GiveTheKindAndTheNameBeforeItsSize)
{
    const LineCase &c = GetParam();
    const std::optional<IncomingAttachment> attachment = parseAttachmentLine(u(c.line));
    // Asserting first keeps the field checks from touching an empty optional.
    ASSERT_EQ(attachment.has_value(), c.kind != nullptr);
    if (attachment) {
        EXPECT_EQ(attachment->kind, u(c.kind));
        EXPECT_EQ(attachment->name, u(c.attachName));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, AttachmentLines,
                         ::testing::Values(LineCase{"none", "0", nullptr, ""}, LineCase{"empty", "", nullptr, ""},
                                           LineCase{"withSize", "1通知.txt(1KB)", "1", "通知.txt"},
                                           LineCase{"withoutSize", "3照片.jpg", "3", "照片.jpg"},
                                           LineCase{"blankBeforeTheSize", "2计划.doc (2KB)", "2", "计划.doc"},
                                           LineCase{"bracketInTheName", "1a(1).txt(1KB)", "1", "a"},
                                           LineCase{"bracketRightAfterTheKind", "1(1KB)", "1", "(1KB)"},
                                           LineCase{"kindOutOfRange", "7x.txt", "0", "x.txt"},
                                           LineCase{"kindNotADigit", "通知.txt", "0", "知.txt"},
                                           LineCase{"zeroKindWithAName", "0x.txt", "0", "x.txt"}),
                         CaseName());

// ---- delivery ----

class Delivery : public ::testing::Test
{
protected:
    // Only the attachment line varies; the fields follow the from.eml line order: subject, time,
    // body, from, attachment.
    IncomingMail mail(const char *attachment) const
    {
        return {u("网络安全教育周活动安排"), u("2026-04-07 09:15:00"), u("各位班主任：……"), u("deyuchu@x.y"),
                u(attachment)};
    }

    TempFolder m_program;
    Moddata m_store;
};

// Both slots get the same fields. The size is the file's 37 bytes, not the "1KB" in the line, and
// AttachDir is the folder with a trailing "/".
TEST_F(Delivery, FillsSlotZeroAndItsCopyWithTheTimeOfTheReceive)
{
    m_program.write(u("活动安排.txt"), QByteArray(37, 'a'));
    // Set before delivery to show that AttachText on the copy is left alone.
    m_store.slot(UnreadCopySlot)->AttachText = u("kept");
    deliverIncomingMail(m_store, mail("1活动安排.txt(1KB)"), m_program.path(), ReceivedAt);
    for (int slot : {ReceivedSlot, UnreadCopySlot}) {
        const MailSlot &m = *m_store.slot(slot);
        EXPECT_EQ(m.MailSubject, u("网络安全教育周活动安排")) << slot;
        EXPECT_EQ(m.MailBody, u("各位班主任：……")) << slot;
        EXPECT_EQ(m.MailFrom, u("deyuchu@x.y")) << slot;
        // The stored time is ReceivedAt with a trailing 4 added; the sent-record test's name calls
        // this the weekday, here a Wednesday.
        EXPECT_EQ(m.MailTime, u("2026-03-11 15:02:094")) << slot;
        EXPECT_EQ(m.AttachName, u("活动安排.txt")) << slot;
        EXPECT_EQ(m.AttachKind, u("1")) << slot;
        EXPECT_EQ(m.AttachDir, m_program.path() + u("/")) << slot;
        EXPECT_EQ(m.AttachSize, u("37")) << slot;
    }
    EXPECT_EQ(m_store.slot(UnreadCopySlot)->AttachText, u("kept"));
    EXPECT_EQ(m_store.NewMailState, ReceivedUnread);
}

TEST_F(Delivery, WithoutAnAttachmentKeepsTheSlotsOtherAttachmentFields)
{
    MailSlot &received = *m_store.slot(ReceivedSlot);
    // AttachKind is preset to "0", so only keeping it is checked; AttachName still becomes "0" in
    // both slots, and AttachDir stays empty.
    received.AttachKind = u("0");
    deliverIncomingMail(m_store, mail("0"), m_program.path(), ReceivedAt);
    EXPECT_EQ(received.AttachName, u("0"));
    EXPECT_EQ(received.AttachKind, u("0"));
    EXPECT_EQ(received.AttachDir, u(""));
    EXPECT_EQ(m_store.slot(UnreadCopySlot)->AttachName, u("0"));
}

struct SizeCase
{
    std::string name;
    const char *line;
};

class UnmeasuredAttachments : public Delivery, public ::testing::WithParamInterface<SizeCase>
{};

// The name stays for the reader; no size is taken from a missing file or
// from anything outside the program folder.
TEST_P(UnmeasuredAttachments, KeepTheirNameWithoutASize)
{
    // A second folder gives the escape cases a real file outside the program folder.
    TempFolder outside;
    const QString secret = outside.write(u("secret.txt"), "12345");
    m_program.makeDir(u("folder.txt"));
    const QString own = m_program.write(u("own.txt"), "123");
    // Both links must give no size: one leads outside, and even the link to a file inside the
    // folder is not measured.
    ASSERT_TRUE(QFile::link(secret, m_program.file(u("out.txt"))));
    ASSERT_TRUE(QFile::link(own, m_program.file(u("within.txt"))));
    // The link's target is never created, so it dangles.
    ASSERT_TRUE(QFile::link(m_program.file(u("nowhere.txt")), m_program.file(u("dangling.txt"))));
    // The exact name is a link; another spelling is a real file.
    ASSERT_TRUE(QFile::link(secret, m_program.file(u("Both.txt"))));
    // A real file that matches "Both.txt" only without case, so the exactNameIsALink case shows
    // the exact match wins and is refused rather than falling back to it.
    m_program.write(u("both.txt"), "1");
    // The absolute case's "OUTSIDE" is replaced by the outside folder's real path, so the line
    // names secret.txt by full path.
    const QString line = u(GetParam().line).replace(u("OUTSIDE"), outside.path());
    deliverIncomingMail(m_store, {u("s"), {}, u("b"), u("f@x.y"), line}, m_program.path(), ReceivedAt);
    // The name is the line without its kind character, and it is kept even when nothing is
    // measured.
    EXPECT_EQ(m_store.slot(ReceivedSlot)->AttachName, line.mid(1));
    EXPECT_EQ(m_store.slot(ReceivedSlot)->AttachSize, u(""));
}

INSTANTIATE_TEST_SUITE_P(Cases, UnmeasuredAttachments,
                         ::testing::Values(SizeCase{"missing", "1absent.txt"}, SizeCase{"aFolder", "1folder.txt"},
                                           SizeCase{"upAndOut", "1../secret.txt"},
                                           SizeCase{"absolute", "1OUTSIDE/secret.txt"}, SizeCase{"linkOut", "1out.txt"},
                                           SizeCase{"linkWithin", "1within.txt"},
                                           SizeCase{"linkInOtherCase", "1OUT.TXT"},
                                           SizeCase{"danglingLink", "1dangling.txt"},
                                           SizeCase{"exactNameIsALink", "1Both.txt"}),
                         CaseName());

struct CaseCase
{
    std::string name;
    const char *line;
    const char *size;
};

class MeasuredAttachments : public Delivery, public ::testing::WithParamInterface<CaseCase>
{};

// Mails name their attachment as Windows would: any letter case finds the
// file, the exact name first.
TEST_P(MeasuredAttachments, AreFoundInAnyLetterCase)
{
    // notes.txt and Notes.txt differ only in case, which needs a case-sensitive file system.
    m_program.write(u("paper.rar"), "12345");
    m_program.write(u("Notes.txt"), "12");
    m_program.write(u("notes.txt"), "1234567");
    deliverIncomingMail(m_store, {u("s"), {}, u("b"), u("f@x.y"), u(GetParam().line)}, m_program.path(), ReceivedAt);
    // The stored name stays as the line spells it, cut at the first "(", not as the file on disk
    // is spelled.
    EXPECT_EQ(m_store.slot(ReceivedSlot)->AttachName, u(GetParam().line).mid(1).section(u'(', 0, 0));
    // An exact spelling wins over a case-blind match: "1Notes.txt" measures Notes.txt as 2 bytes,
    // while "1notes.txt" gives 7.
    EXPECT_EQ(m_store.slot(ReceivedSlot)->AttachSize, u(GetParam().size));
}

INSTANTIATE_TEST_SUITE_P(Cases, MeasuredAttachments,
                         ::testing::Values(CaseCase{"exact", "5paper.rar", "5"},
                                           CaseCase{"otherCase", "5Paper.RAR(1KB)", "5"},
                                           CaseCase{"exactFirst", "1notes.txt", "7"},
                                           CaseCase{"exactFirstUpper", "1Notes.txt", "2"}),
                         CaseName());

} // namespace
