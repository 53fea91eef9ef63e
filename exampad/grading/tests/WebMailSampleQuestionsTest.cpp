// The sample browser and e-mail questions as shipped: loaded and prepared
// from a freshly staged installation, then worked by leaving in the answer
// and program folders exactly what the browser and mail simulators leave
// (pages converted or copied, pictures and linked files copied byte for
// byte, the sent-mail record and body), or left alone, then graded.
#include "GradingTestSupport.h"
#include "exampad/home/QuestionLoader.h"
#include "exampad/shared/AnswerFolderScript.h"
#include "exampad/shared/GlobalState.h"
#include "platform/text/TextFile.h"
#include "testing/SampleInstall.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <memory>

using namespace exampad;
using grading_fixtures::gbkLines;

namespace {

QString answer(const char *name)
{
    return KsPath + u("/") + u(name);
}

QString program(const char *name)
{
    return ProgramFolder + u("/") + u(name);
}

void copy(const QString &from, const QString &to)
{
    ASSERT_TRUE(QFile::copy(from, to)) << from.toStdString() << " -> " << to.toStdString();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// "网页，全部": an empty first line, then every line of the page lower-cased
// with the picture prefix after each src=" and background=", and an empty
// "_files" folder named after the page in lower case.
void saveCompletePage(const QString &page, const char *name)
{
    const QString prefix = u("file:///home/student/pages/");
    const platform::text::ReadResult read = platform::text::readLines(page);
    ASSERT_TRUE(read.ok) << read.error.toStdString();
    QStringList lines{QString()};
    for (const QString &line : read.lines) {
        QString lower = line.toLower();
        lower.replace(u("src=\""), u("src=\"") + prefix);
        lower.replace(u("background=\""), u("background=\"") + prefix);
        lines.append(lower);
    }
    writeBytes(answer(name), gbkLines(lines));
    QString folder = u(name).toLower();
    folder.remove(u(".htm"));
    ASSERT_TRUE(QDir(KsPath).mkdir(folder + u("_files")));
}

// "文本文件" of a page: from the body on, tags dropped, blanks dropped,
// every paragraph end a line end; an empty line first.
const char *const JianjieText[] = {
    "",
    "学校简介",
    "",
    "",
    "晴川中学创办于1958年，是一所环境优美、设施齐全的公办初级中学。学校现有教学班36个，学生1600余人。",
    "",
    "学校建有两个计算机教室、一个创客活动室和覆盖全校的校园网，每个教室都配备了多媒体教学设备。",
    "",
    "学校坚持“勤学、求真、健体、尚美”的校训，重视学生信息素养的培养，多次获得市级信息技术教育先进单位称号。",
    "",
    "返回首页",
    "",
};

// The beginning of the news page, which opens with the link back.
const char *const NewsText[] = {
    "",
    "返回首页",
    "",
    "我校学生在市中学生电脑制作活动中获奖",
    "",
    "",
    "近日，市中学生电脑制作活动评选结果揭晓，我校共有六件作品获奖。",
    "",
};

template <std::size_t N> void saveText(const char *const (&text)[N], const char *name)
{
    QStringList lines;
    for (const char *line : text)
        lines.append(u(line));
    writeBytes(answer(name), gbkLines(lines));
}

void saveJianjieAsText()
{
    saveText(JianjieText, "jianjie.txt");
}

void browser1Done()
{
    saveCompletePage(answer("web1/news.htm"), "xinwen.htm");
    saveJianjieAsText();
    copy(answer("web1/logo.png"), answer("logo.png"));
}

// The news page saved as "网页，仅 HTML" where a complete page was asked.
void browser1HtmlOnly()
{
    copy(answer("web1/news.htm"), answer("xinwen.htm"));
    saveJianjieAsText();
    copy(answer("web1/logo.png"), answer("logo.png"));
}

// The news page saved as text where the introduction was asked for.
void browser1WrongPageAsText()
{
    saveCompletePage(answer("web1/news.htm"), "xinwen.htm");
    saveText(NewsText, "jianjie.txt");
    copy(answer("web1/logo.png"), answer("logo.png"));
}

void browser2Done()
{
    copy(answer("web2/ai.htm"), answer("ai.htm"));
    copy(answer("web2/anquan.htm"), answer("anquan.mht"));
    copy(answer("web2/shouce.rar"), answer("shouce.rar"));
}

// What Send writes: six lines of the record, and the body with a final
// line end.
void sendMail(const QStringList &record, const QString &body)
{
    writeBytes(program("local.eml"), gbkLines(record));
    writeBytes(program("fjnr.rar"), gbkLines({body}));
}

QString attachmentLine(const QString &path)
{
    return QFileInfo(path).fileName() + u(" (") + QString::number(QFileInfo(path).size()) + u(" B)");
}

void mail1Done()
{
    sendMail({u("kjj@qczx.example.org"), u("科技节报名"), u("2026-03-05 10:20:30"), u("内容另附"),
              u("banzhuren@qczx.example.org"), attachmentLine(answer("baoming.txt"))},
             u("我报名参加创意编程比赛，报名表见附件。"));
}

// A forward: the typed line, then the quoted earlier mail.
void mail2Done()
{
    const QString body = u("请同学们按时参加活动。\r\n\r\n-----邮件原件-----\r\n"
                           "发件人:deyuchu@qczx.example.org [mailto:deyuchu@qczx.example.org]\r\n"
                           "发送时间:2026-04-07 09:15:003\r\n收件人: student@qczx.example.org\r\n"
                           "主题: 网络安全教育周活动安排\r\n\r\n"
                           "各位班主任：学校将于下周开展网络安全教育周活动，具体安排见附件“活动安排.txt”，"
                           "请转发给本班同学，并组织学生按时参加。晴川中学德育处");
    sendMail({u("xuesheng@qczx.example.org"), u("网络安全教育周活动安排"), u("2026-04-08 14:02:11"), u("内容另附"),
              u("xinxi@qczx.example.org"), attachmentLine(program("活动安排.txt"))},
             body);
}

// Sent in an earlier run: what a fresh question must not grade.
void earlierMail()
{
    mail1Done();
}

struct SampleCase
{
    const char *name;
    const char *kind;
    int number;
    void (*before)(); // before the question is prepared
    void (*work)();   // after it is prepared
    const char *score;
    bool detailEmpty;
};

void PrintTo(const SampleCase &c, std::ostream *os)
{
    *os << c.name;
}

class SampleWebMailQuestion : public ::testing::TestWithParam<SampleCase>
{
protected:
    static void SetUpTestSuite() { s_install = std::make_unique<SampleInstall>(u(DATA_SOURCE_DIR)); }
    static void TearDownTestSuite() { s_install.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(s_install->ok()) << s_install->error().toStdString();
        resetGlobalState();
        s_install->use();
        SepChar = u("◎");
        KsPath = m_answers.makeDir(u("Answer"));
        QFile::remove(program("local.eml"));
        QFile::remove(program("fjnr.rar"));
    }
    void TearDown() override { resetGlobalState(); }

    static inline std::unique_ptr<SampleInstall> s_install;
    TempFolder m_answers;
};

TEST_P(SampleWebMailQuestion, GradesWhatTheSimulatorsLeft)
{
    const SampleCase &c = GetParam();
    if (c.before)
        c.before();
    ASSERT_TRUE(InitShiTi(1, 1, u(c.kind), qint16(c.number), u("5"), QString()).ok);
    CurTi = 1;
    const PrepareReport prepared = PrepareAnswerFolder(ShiTi(1, Given), ShiTi(1, Folder));
    ASSERT_TRUE(prepared.skipped.isEmpty()) << prepared.skipped.join(u("\n")).toStdString();
    if (c.work)
        c.work();

    grading_fixtures::gradeLikeTheProgram(1);
    EXPECT_EQ(ShiTi(1, Score), u(c.score)) << ShiTi(1, Detail).toStdString();
    if (c.detailEmpty) {
        EXPECT_EQ(ShiTi(1, Detail), QString());
    } else {
        EXPECT_FALSE(ShiTi(1, Detail).isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SampleWebMailQuestion,
    ::testing::Values(SampleCase{"browser1Done", "N", 1, nullptr, browser1Done, "5", true},
                      SampleCase{"browser1HtmlOnlyPage", "N", 1, nullptr, browser1HtmlOnly, "3.8", false},
                      SampleCase{"browser1WrongPageAsText", "N", 1, nullptr, browser1WrongPageAsText, "2.5", false},
                      SampleCase{"browser1Untouched", "N", 1, nullptr, nullptr, "0", false},
                      SampleCase{"browser2Done", "N", 2, nullptr, browser2Done, "5", true},
                      SampleCase{"browser2Untouched", "N", 2, nullptr, nullptr, "0", false},
                      SampleCase{"mail1Done", "O", 1, nullptr, mail1Done, "5", true},
                      SampleCase{"mail1Untouched", "O", 1, nullptr, nullptr, "0", false},
                      SampleCase{"mail1UntouchedAfterAnEarlierSend", "O", 1, earlierMail, nullptr, "0", false},
                      SampleCase{"mail2Done", "O", 2, nullptr, mail2Done, "5", true},
                      SampleCase{"mail2Untouched", "O", 2, nullptr, nullptr, "0", false}),
    CaseName());

} // namespace
