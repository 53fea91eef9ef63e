// The e-mail grader on sent-mail records written by the tests as the mail
// simulator writes them: "local.eml" of six lines and the body "fjnr.rar",
// code page 936, CR LF.
#include "exampad/grading/PingEmail.h"

#include "GradingTestSupport.h"
#include "exampad/shared/GlobalState.h"
#include "platform/text/TextFile.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

using namespace exampad;
using namespace exampad::grading;
using grading_fixtures::gbkLines;

namespace {

// What the mail simulator records on Send: To, subject, time, a fixed note,
// CC and the attachment line, each ended by CR LF.
QByteArray sentRecord(const char *to, const char *subject, const char *cc, const char *attachment)
{
    return gbkLines({u(to), u(subject), u("2026-03-05 10:20:30"), u("内容另附"), u(cc), u(attachment)});
}

struct MailCase
{
    const char *name;
    const char *subjectRule = "科技节报名";
    const char *bodyRule = "我报名参加创意编程比赛";
    const char *recipientsRule = "kjj@qczx.example.org/banzhuren@qczx.example.org";
    const char *attachmentRule = "1baoming.txt";
    const char *to = "kjj@qczx.example.org";
    const char *subject = "科技节报名";
    const char *cc = "banzhuren@qczx.example.org";
    const char *attachment = "baoming.txt (120 B)";
    const char *body = "老师：\r\n我报名参加创意编程比赛。\r\n";
    const char *points = "5";
    const char *score = "5";
    const char *detail = "";
};

class MailGrader : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_row = QuestionRow{u("O"), u("5"), m_tmp.file(u("390103.rar")), {}, m_tmp.file(u("Answer")), {}, {}};
        m_context.programFolder = m_tmp.makeDir(u("program"));
        m_context.dataFolder = m_tmp.makeDir(u("data"));
        m_context.separator = u("◎");
        m_context.endProcesses = [this](const QString &image) { m_ended.append(image); };
    }

    void rules(const QStringList &lines) { m_tmp.write(u("390103.rar"), gbkLines(lines)); }
    void record(const QByteArray &bytes) { m_tmp.write(u("program/local.eml"), bytes); }
    void body(const char *text) { m_tmp.write(u("program/fjnr.rar"), platform::text::encode(u(text))); }

    TempFolder m_tmp;
    QuestionRow m_row;
    GradingContext m_context;
    QStringList m_ended;
};

class SentMail : public MailGrader, public ::testing::WithParamInterface<MailCase>
{};

TEST_P(SentMail, ScoresEachPartOfTheMail)
{
    const MailCase &c = GetParam();
    rules({u(c.subjectRule), u(c.bodyRule), u(c.recipientsRule), u(c.attachmentRule)});
    record(sentRecord(c.to, c.subject, c.cc, c.attachment));
    body(c.body);
    m_row.points = u(c.points);
    gradeEmailRow(m_row, m_context);
    EXPECT_EQ(m_row.detail, u(c.detail));
    EXPECT_EQ(m_row.score, u(c.score));
}

INSTANTIATE_TEST_SUITE_P(
    Recipients, SentMail,
    ::testing::Values(
        MailCase{.name = "allRightWithCc"},
        MailCase{.name = "ccDiffersOnlyInCase",
                 .cc = "Banzhuren@qczx.example.org",
                 .score = "4.5",
                 .detail = "◎ 电子邮件操作抄送人有误。题目要求：banzhuren@qczx.example.org，考生操作为：Banzhuren@"
                           "qczx.example.org"},
        MailCase{.name = "ccComparedUntrimmed",
                 .recipientsRule = "kjj@qczx.example.org/ banzhuren@qczx.example.org",
                 .score = "4.5",
                 .detail = "◎ 电子邮件操作抄送人有误。题目要求：banzhuren@qczx.example.org，考生操作为：banzhuren@"
                           "qczx.example.org"},
        MailCase{.name = "toDiffersInCaseAndBlanks", .to = "  KJJ@qczx.Example.org "},
        MailCase{.name = "toWrongWhileCcIsAsked",
                 .to = "kj@qczx.example.org",
                 .score = "4.5",
                 .detail = "◎ 电子邮件操作收件人有误。题目要求：kjj@qczx.example.org，考生操作为：kj@qczx.example.org"},
        MailCase{.name = "ccAddedUnaskedCostsNothing", .recipientsRule = "kjj@qczx.example.org", .cc = "x@y.cn"},
        MailCase{.name = "halfPointsScaled",
                 .cc = "",
                 .points = "3",
                 .score = "2.7",
                 .detail = "◎ 电子邮件操作抄送人有误。题目要求：banzhuren@qczx.example.org，考生操作为："}),
    CaseName());

INSTANTIATE_TEST_SUITE_P(
    Parts, SentMail,
    ::testing::Values(
        MailCase{.name = "onlySubjectRight",
                 .to = "x@y.cn",
                 .cc = "",
                 .attachment = "",
                 .body = "无关\r\n",
                 .points = "A",
                 .score = "2",
                 .detail = "◎ 电子邮件操作收件人有误。题目要求：kjj@qczx.example.org，考生操作为：x@y.cn"
                           "◎ 电子邮件操作抄送人有误。题目要求：banzhuren@qczx.example.org，考生操作为："
                           "◎ 电子邮件操作附件有误。题目要求：baoming.txt，考生操作为："
                           "◎ 电子邮件操作内容有误。题目要求：我报名参加创意编程比赛，考生操作为：无关"},
        MailCase{.name = "onlyBodyRight",
                 .to = "x@y.cn",
                 .subject = "报名",
                 .cc = "",
                 .attachment = "",
                 .score = "2",
                 .detail = "◎ 电子邮件操作收件人有误。题目要求：kjj@qczx.example.org，考生操作为：x@y.cn"
                           "◎ 电子邮件操作抄送人有误。题目要求：banzhuren@qczx.example.org，考生操作为："
                           "◎ 电子邮件操作主题有误。题目要求：科技节报名，考生操作为：报名"
                           "◎ 电子邮件操作附件有误。题目要求：baoming.txt，考生操作为："},
        MailCase{.name = "subjectIgnoresCaseAndBlanks", .subjectRule = "Scratch 报名", .subject = " scratch 报名  "},
        MailCase{.name = "nothingRight",
                 .to = "x@y.cn",
                 .subject = "报名",
                 .cc = "",
                 .attachment = "",
                 .body = "\r\n",
                 .score = "0",
                 .detail = "◎ 电子邮件操作收件人有误。题目要求：kjj@qczx.example.org，考生操作为：x@y.cn"
                           "◎ 电子邮件操作抄送人有误。题目要求：banzhuren@qczx.example.org，考生操作为："
                           "◎ 电子邮件操作主题有误。题目要求：科技节报名，考生操作为：报名"
                           "◎ 电子邮件操作附件有误。题目要求：baoming.txt，考生操作为："
                           "◎ 电子邮件操作内容有误。题目要求：我报名参加创意编程比赛，考生操作为："
                           "◎ 电子邮件操作题有误。"}),
    CaseName());

INSTANTIATE_TEST_SUITE_P(
    Body, SentMail,
    ::testing::Values(
        MailCase{.name = "equalsAfterBlanksAndLineBreaksGo", .bodyRule = "=学习", .body = "学 习\r\n"},
        MailCase{.name = "equalsIsExact",
                 .bodyRule = "=学习",
                 .body = "学习了\r\n",
                 .score = "3",
                 .detail = "◎ 电子邮件操作内容有误。题目要求：=学习，考生操作为：学习了"},
        MailCase{.name = "withoutEqualsContains", .bodyRule = "学习", .body = "学习了\r\n"},
        MailCase{.name = "secondAlternativeOnly", .bodyRule = "按时参加|准时参加", .body = "请准时参加。\r\n"},
        MailCase{.name = "neitherAlternativeQuotesTheFirst",
                 .bodyRule = "按时参加|准时参加",
                 .body = "请参加。\r\n",
                 .score = "3",
                 .detail = "◎ 电子邮件操作内容有误。题目要求：按时参加，考生操作为：请参加。"},
        MailCase{.name = "equalsSecondAlternative", .bodyRule = "=学习|学习了", .body = "学习了\r\n"},
        MailCase{.name = "filterDropsTabsAndIdeographicBlanks", .bodyRule = "=一二三", .body = "一\t二　\r\n 三\r\n"},
        MailCase{.name = "linesJoinWithoutSeparators", .bodyRule = "参加创意", .body = "我报名参加\r\n创意编程\r\n"},
        MailCase{.name = "caseCounts",
                 .bodyRule = "Scratch",
                 .body = "scratch\r\n",
                 .score = "3",
                 .detail = "◎ 电子邮件操作内容有误。题目要求：Scratch，考生操作为：scratch"}),
    CaseName());

INSTANTIATE_TEST_SUITE_P(
    Attachment, SentMail,
    ::testing::Values(
        MailCase{.name = "firstThreeLettersCount", .attachment = "baoxiao.doc (10 B)"},
        MailCase{.name = "letterCaseIgnored", .attachment = "BAOming.TXT (120 B)"},
        MailCase{.name = "otherName",
                 .attachment = "bmb.txt (1 B)",
                 .score = "4",
                 .detail = "◎ 电子邮件操作附件有误。题目要求：baoming.txt，考生操作为：bmb.txt (1 B)"},
        MailCase{.name = "noneAskedNoneSent", .attachmentRule = "0", .attachment = ""},
        MailCase{.name = "noneAskedOneSent",
                 .attachmentRule = "0",
                 .score = "4",
                 .detail = "◎ 电子邮件操作附件有误。题目要求：，考生操作为：baoming.txt (120 B)"},
        MailCase{.name = "chineseName", .attachmentRule = "1活动安排.txt", .attachment = "活动安排.txt (1024 B)"}),
    CaseName());

TEST_F(MailGrader, NoRecordScoresNothing)
{
    rules({u("科技节报名"), u("报名"), u("kjj@qczx.example.org"), u("0")});
    body("报名\r\n");
    gradeEmailRow(m_row, m_context);
    EXPECT_EQ(m_row.score, u("0"));
    EXPECT_EQ(m_row.detail, u("◎ 电子邮件操作题有误。"));
}

TEST_F(MailGrader, RecordThatIsALinkIsNotRead)
{
    rules({u("科技节报名"), u("报名"), u("kjj@qczx.example.org"), u("0")});
    const QString elsewhere = m_tmp.write(u("elsewhere.eml"), sentRecord("kjj@qczx.example.org", "科技节报名", "", ""));
    ASSERT_TRUE(QFile::link(elsewhere, m_tmp.file(u("program/local.eml"))));
    body("报名\r\n");
    gradeEmailRow(m_row, m_context);
    EXPECT_EQ(m_row.score, u("0"));
    EXPECT_EQ(m_row.detail, u("◎ 电子邮件操作题有误。"));
}

TEST_F(MailGrader, MissingBodyIsTheEmptyText)
{
    rules({u("科技节报名"), u("报名"), u("kjj@qczx.example.org"), u("0")});
    record(sentRecord("kjj@qczx.example.org", "科技节报名", "", ""));
    gradeEmailRow(m_row, m_context);
    EXPECT_EQ(m_row.score, u("3"));
    EXPECT_EQ(m_row.detail, u("◎ 电子邮件操作内容有误。题目要求：报名，考生操作为："));
}

struct UnreadBodyCase
{
    std::string name;
    const char *bodyRule;
    std::function<void(const TempFolder &)> makeBody; // leaves "program/fjnr.rar" unreadable
};

class UnreadBodies : public MailGrader, public ::testing::WithParamInterface<UnreadBodyCase>
{};

// Rules that accept the empty text still fail a body that was never read.
TEST_P(UnreadBodies, FailTheBodyPart)
{
    rules({u("科技节报名"), u(GetParam().bodyRule), u("kjj@qczx.example.org"), u("0")});
    record(sentRecord("kjj@qczx.example.org", "科技节报名", "", ""));
    GetParam().makeBody(m_tmp);
    gradeEmailRow(m_row, m_context);
    EXPECT_EQ(m_row.score, u("3"));
    EXPECT_EQ(m_row.detail, u("◎ 电子邮件操作内容有误。题目要求：") + u(GetParam().bodyRule).section(u'|', 0, 0) +
                                u("，考生操作为："));
}

const auto NoBody = [](const TempFolder &) {};
const auto FolderBody = [](const TempFolder &tmp) { tmp.makeDir(u("program/fjnr.rar")); };
const auto LinkedBody = [](const TempFolder &tmp) {
    const QString empty = tmp.write(u("empty.rar"), QByteArray());
    ASSERT_TRUE(QFile::link(empty, tmp.file(u("program/fjnr.rar"))));
};
const auto DanglingBody = [](const TempFolder &tmp) {
    ASSERT_TRUE(QFile::link(tmp.file(u("nowhere.rar")), tmp.file(u("program/fjnr.rar"))));
};

INSTANTIATE_TEST_SUITE_P(Cases, UnreadBodies,
                         ::testing::Values(UnreadBodyCase{"missingEquals", "=", NoBody},
                                           UnreadBodyCase{"missingEmptySecond", "=x|", NoBody},
                                           UnreadBodyCase{"folderEquals", "=", FolderBody},
                                           UnreadBodyCase{"linkToAnEmptyFile", "=", LinkedBody},
                                           UnreadBodyCase{"danglingLink", "=", DanglingBody}),
                         CaseName());

// The same rule passes a body that was read and is empty.
TEST_F(MailGrader, AnEmptyBodyThatWasReadMeetsAnEqualsRule)
{
    rules({u("科技节报名"), u("="), u("kjj@qczx.example.org"), u("0")});
    record(sentRecord("kjj@qczx.example.org", "科技节报名", "", ""));
    body(" \r\n");
    gradeEmailRow(m_row, m_context);
    EXPECT_EQ(m_row.score, u("5"));
    EXPECT_EQ(m_row.detail, u(""));
}

TEST_F(MailGrader, ShortRecordAndRulesCountMissingLinesAsEmpty)
{
    rules({u("科技节报名"), u("报名")});
    record(gbkLines({u("kjj@qczx.example.org"), u("科技节报名")}));
    body("报名\r\n");
    gradeEmailRow(m_row, m_context);
    // The To rule "" differs from the sent To; no attachment asked, none sent.
    EXPECT_EQ(m_row.score, u("4"));
    EXPECT_EQ(m_row.detail, u("◎ 电子邮件操作收件人有误。题目要求：，考生操作为：kjj@qczx.example.org"));
}

TEST_F(MailGrader, UnreadableScoringFileScoresNothingAndSaysWhy)
{
    record(sentRecord("kjj@qczx.example.org", "科技节报名", "", ""));
    body("\r\n");
    gradeEmailRow(m_row, m_context);
    EXPECT_EQ(m_row.score, u("0"));
    EXPECT_EQ(m_row.detail, u("◎评分文件缺失"));
}

TEST_F(MailGrader, EndsTheMailSimulatorFirst)
{
    rules({u("x")});
    gradeEmailRow(m_row, m_context);
    EXPECT_EQ(m_ended, QStringList{u("mailsim.exe")});
}

TEST_F(MailGrader, GradedAsTheProgramDoesItReadsTheProgramFolder)
{
    resetGlobalState();
    SepChar = u("◎");
    ProgramFolder = m_context.programFolder;
    rules({u("科技节报名"), u("报名"), u("kjj@qczx.example.org"), u("0")});
    record(sentRecord("kjj@qczx.example.org", "科技节报名", "", ""));
    body("我报名\r\n");
    ShiTi(26, Kind) = u("O");
    ShiTi(26, Points) = u("5");
    ShiTi(26, Answer) = m_row.answer;
    grading_fixtures::gradeLikeTheProgram(26);
    EXPECT_EQ(ShiTi(26, Score), u("5"));
    EXPECT_EQ(ShiTi(26, Detail), QString());
    resetGlobalState();
}

struct FilterCase
{
    const char *name;
    QStringList lines;
    const char *filtered;
};

class BodyFilter : public ::testing::TestWithParam<FilterCase>
{};

TEST_P(BodyFilter, DropsWhatTheCodePageCodes1To32And127To254)
{
    EXPECT_EQ(filteredMailBody(GetParam().lines), u(GetParam().filtered));
}

INSTANTIATE_TEST_SUITE_P(Cases, BodyFilter,
                         ::testing::Values(FilterCase{"blanksAndControls", {u(" a\tb\x01 c\x1f")}, "abc"},
                                           FilterCase{"deleteAndEuro", {u("a\x7f€b")}, "ab"},
                                           FilterCase{"ideographicBlank", {u("学　习")}, "学习"},
                                           FilterCase{"punctuationStays", {u("你好，世界。!~")}, "你好，世界。!~"},
                                           FilterCase{"linesJoined", {u("一"), QString(), u("二")}, "一二"},
                                           FilterCase{"wideLettersStay", {u("ＡＢ·é")}, "ＡＢ·é"}),
                         CaseName());

} // namespace
