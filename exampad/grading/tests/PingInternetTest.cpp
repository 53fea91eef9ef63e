// The browser grader on pages, texts, pictures and linked files laid out by
// the tests as the browser simulator saves them (code page 936, CR LF), and
// on browser settings in a private registry store.
#include "exampad/grading/PingInternet.h"

#include "GradingTestSupport.h"
#include "exampad/grading/BrowserSettings.h"
#include "exampad/grading/GradingProgress.h"
#include "exampad/shared/GlobalState.h"
#include "exampad/shared/RegistryHelpers.h"
#include "platform/registry/RegStore.h"
#include "platform/text/TextFile.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace exampad;
using namespace exampad::grading;
using grading_fixtures::gbkLines;

struct LineCase
{
    const char *name;
    const char *line;
    const char *code;
    const char *field1;
    const char *field2;
    const char *field3;
    const char *field4;
    const char *rest;
};

class BrowserLines : public ::testing::TestWithParam<LineCase>
{};

TEST_P(BrowserLines, SplitOnTheirOwnBars)
{
    const LineCase &c = GetParam();
    const BrowserLine line = browserLine(u(c.line));
    EXPECT_EQ(line.code, u(c.code));
    EXPECT_EQ(line.field1, u(c.field1));
    EXPECT_EQ(line.field2, u(c.field2));
    EXPECT_EQ(line.field3, u(c.field3));
    EXPECT_EQ(line.field4, u(c.field4));
    EXPECT_EQ(line.rest, u(c.rest));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrowserLines,
    ::testing::Values(LineCase{"allFields", "HTM|a.htm|甲|乙|丙|丁", "HTM", "a.htm", "甲", "乙", "丙", "丁"},
                      LineCase{"restKeepsFurtherBars", "HTM|a.htm|1|2|3|4|5", "HTM", "a.htm", "1", "2", "3", "4|5"},
                      LineCase{"twoFields", "TXT|a.txt|一级标题", "TXT", "a.txt", "一级标题", "", "", ""},
                      LineCase{"oneField", "RAR|a.rar", "RAR", "a.rar", "", "", "", ""},
                      LineCase{"noBar", "TXTa.txt", "TXT", "", "", "", "", ""},
                      LineCase{"blanksBelongToFields", "TXQ| b.txt | 可以|", "TXQ", " b.txt ", " 可以", "", "", ""},
                      LineCase{"emptyFields", "HTM|||x", "HTM", "", "", "x", "", ""},
                      // Field 1 starts at character 5 and is as long as the
                      // text between the first two bars, wherever they are.
                      LineCase{"longCodeShiftsField1", "TXTX|a.txt|x", "TXT", "|a.tx", "x", "", "", ""},
                      LineCase{"registryValue", "REG|Start Page|index.htm", "REG", "Start Page", "index.htm", "", "",
                               ""}),
    CaseName());

namespace {

QByteArray picture(const QSize &size, Qt::GlobalColor colour = Qt::darkBlue)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Both pictures, the shorter one padded after its end (decoders ignore
// what follows), so that only their pixel sizes differ.
std::pair<QByteArray, QByteArray> sameLength(QByteArray a, QByteArray b)
{
    const qsizetype length = std::max(a.size(), b.size());
    a.append(QByteArray(length - a.size(), '\0'));
    b.append(QByteArray(length - b.size(), '\0'));
    return {a, b};
}

// Lays out the answer folder and the data folder.
struct Files
{
    const TempFolder &tmp;

    QString answerPath(const char *relative) const { return tmp.file(u("Answer/") + u(relative)); }
    void answer(const char *relative, const QByteArray &bytes) const { tmp.write(u("Answer/") + u(relative), bytes); }
    void text(const char *relative, const QStringList &lines) const { answer(relative, gbkLines(lines)); }
    void folder(const char *relative) const { tmp.makeDir(u("Answer/") + u(relative)); }
    void data(const char *relative, const QByteArray &bytes) const { tmp.write(u("data/") + u(relative), bytes); }
    void link(const char *target, const char *relative) const
    {
        ASSERT_TRUE(QFile::link(answerPath(target), answerPath(relative)));
    }
};

class BrowserGrader : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetGlobalState();
        m_tmp.makeDir(u("Answer"));
        m_tmp.makeDir(u("data"));
        m_row = QuestionRow{u("N"), u("5"), m_tmp.file(u("360103.rar")), {}, m_tmp.file(u("Answer")), {}, {}};
        m_context.programFolder = m_tmp.makeDir(u("program"));
        m_context.dataFolder = m_tmp.file(u("data")) + u("/");
        m_context.separator = u("◎");
        m_context.endProcesses = [this](const QString &image) { m_ended.append(image); };
    }

    void grade(const QStringList &lines)
    {
        m_tmp.write(u("360103.rar"), gbkLines(lines));
        gradeInternetRow(m_row, m_context);
    }

    TempFolder m_tmp;
    Files m_files{m_tmp};
    QuestionRow m_row;
    GradingContext m_context;
    QStringList m_ended;
};

struct PointCase
{
    const char *name;
    void (*layout)(const Files &);
    const char *line;
    const char *detail; // "" when the point passes
};

class OnePoint : public BrowserGrader, public ::testing::WithParamInterface<PointCase>
{};

TEST_P(OnePoint, PassesOrSaysWhy)
{
    const PointCase &c = GetParam();
    if (c.layout)
        c.layout(m_files);
    grade({u(c.line)});
    EXPECT_EQ(m_row.detail, u(c.detail));
    EXPECT_EQ(m_row.score, *c.detail == '\0' ? u("5") : u("0"));
}

const QByteArray Hundred(100, 'd');

INSTANTIATE_TEST_SUITE_P(
    Text, OnePoint,
    ::testing::Values(
        // The browser's text export begins with an empty line.
        PointCase{"txtFirstLineBetweenBlanks",
                  +[](const Files &f) {
                      f.text("a.txt", {QString(), u("  一级标题  "), u("二")});
                  },
                  "TXT|a.txt|一级标题", ""},
        PointCase{"txtFirstLineDiffers",
                  +[](const Files &f) {
                      f.text("a.txt", {QString(), u("一级标题。")});
                  },
                  "TXT|a.txt|一级标题", "◎文件a.txt内容有误。"},
        PointCase{"txtOnlyTheFirstLineCounts",
                  +[](const Files &f) {
                      f.text("a.txt", {u("正文"), u("一级标题")});
                  },
                  "TXT|a.txt|一级标题", "◎文件a.txt内容有误。"},
        PointCase{"txtMissingIsNotLookedAt", nullptr, "TXT|a.txt|一级标题", "◎没有找到文件。 a.txt"},
        PointCase{"txtEmptyFileIsTheEmptyText", +[](const Files &f) { f.answer("a.txt", ""); }, "TXT|a.txt|", ""},
        PointCase{"txtLinkIsNotRead",
                  +[](const Files &f) {
                      f.text("b.txt", {u("一级标题")});
                      f.link("b.txt", "a.txt");
                  },
                  "TXT|a.txt|一级标题", "◎文件a.txt内容有误。"},
        PointCase{"txtFifoIsNoFile",
                  +[](const Files &f) { ::mkfifo(QFile::encodeName(f.answerPath("a.txt")).constData(), 0600); },
                  "TXT|a.txt|一级标题", "◎没有找到文件。 a.txt"},
        PointCase{"txqHoldsTheForbiddenText",
                  +[](const Files &f) {
                      f.text("b.txt", {QString(), u("不可以")});
                  },
                  "TXQ|b.txt|可以|不可以", "◎文件b.txt内容有误。"},
        PointCase{"txqHoldsOnlyTheWantedText",
                  +[](const Files &f) {
                      f.text("b.txt", {QString(), u("可以"), u("做")});
                  },
                  "TXQ|b.txt|可以|不可以", ""},
        PointCase{"txqLinesJoinTrimmed",
                  +[](const Files &f) {
                      f.text("b.txt", {u("  可 "), u(" 以")});
                  },
                  "TXQ|b.txt|可以|否", ""},
        PointCase{"fieldLeavingTheFolderIsNotFound", +[](const Files &f) { f.tmp.write(u("x.txt"), "x"); },
                  "TXQ|..\\x.txt|x|y", "◎没有找到文件。 ..\\x.txt"},
        PointCase{"unknownCodeFails", nullptr, "ABC|x", "◎第小题 ☆☆☆☆◇◇◇◇◇◇◇◇◇◇无此要求！"}),
    CaseName());

INSTANTIATE_TEST_SUITE_P(
    Pages, OnePoint,
    ::testing::Values(
        PointCase{"htmWithPictureFolder",
                  +[](const Files &f) {
                      f.text("a.htm", {u("<p>甲乙</p>"), u("<p>丙丁</p>")});
                      f.folder("a_files");
                  },
                  "HTM|a.htm|甲|乙|丙|丁", "◎文件a.htm内容有误。1◎网页文件包含了图片。"},
        PointCase{"htmHtmlOnly",
                  +[](const Files &f) {
                      f.text("a.htm", {u("<p>甲乙</p>"), u("<p>丙丁</p>")});
                  },
                  "HTM|a.htm|甲|乙|丙|丁", ""},
        PointCase{"htpWithoutSecondFieldAndFolder", +[](const Files &f) { f.text("a.htm", {u("甲丙丁")}); },
                  "HTP|a.htm|甲|乙|丙|丁", "◎文件a.htm内容有误。1◎文件a.htm内容有误。3◎网页没有保存图片。"},
        PointCase{"htpEveryPartMissing", +[](const Files &f) { f.text("a.htm", {u("x")}); }, "HTP|a.htm|甲|乙|丙|丁|戊",
                  "◎文件a.htm内容有误。1◎文件a.htm内容有误。2◎文件a.htm内容有误。3◎文件a.htm内容有误。4"
                  "◎文件a.htm内容有误。5◎网页没有保存图片。"},
        PointCase{"htmTwoFieldsDependOnTheFirstAlone", +[](const Files &f) { f.text("a.htm", {u("甲")}); },
                  "HTM|a.htm|甲", ""},
        PointCase{"htmEmptyPageFindsNoEmptyField", +[](const Files &f) { f.answer("a.htm", ""); }, "HTM|a.htm|",
                  "◎文件a.htm内容有误。1◎文件a.htm内容有误。2◎文件a.htm内容有误。3◎文件a.htm内容有误。4"
                  "◎文件a.htm内容有误。5"},
        PointCase{"htmRestKeepsItsBars", +[](const Files &f) { f.text("a.htm", {u("甲乙丙丁|戊")}); },
                  "HTM|a.htm|甲|乙|丙|丁|戊", ""},
        PointCase{"htmLinesJoinTrimmed",
                  +[](const Files &f) {
                      f.text("a.htm", {u("  <b>甲"), u("乙</b>  ")});
                  },
                  "HTM|a.htm|甲乙", ""},
        PointCase{"htmUpperCaseNameFound", +[](const Files &f) { f.text("A.HTM", {u("甲")}); }, "HTM|a.htm|甲", ""},
        // The browser writes the picture folder's name in lower case.
        PointCase{"htpLowerCasePictureFolder",
                  +[](const Files &f) {
                      f.text("A.htm", {QString(), u("甲")});
                      f.folder("a_files");
                  },
                  "HTP|A.htm|甲", ""},
        PointCase{"htpPageInASubFolder",
                  +[](const Files &f) {
                      f.text("web/b.htm", {u("甲")});
                      f.folder("web/b_files");
                  },
                  "HTP|web\\b.htm|甲", ""},
        PointCase{"htpShortNameHasNoPictureFolder",
                  +[](const Files &f) {
                      f.text("htm", {u("甲")});
                      f.folder("_files");
                  },
                  "HTP|htm|甲", "◎文件htm内容有误。1◎网页没有保存图片。"},
        PointCase{"htmLinkedPageIsNotRead",
                  +[](const Files &f) {
                      f.text("b.htm", {u("甲")});
                      f.link("b.htm", "a.htm");
                  },
                  "HTM|a.htm|甲",
                  "◎文件a.htm内容有误。1◎文件a.htm内容有误。2◎文件a.htm内容有误。3◎文件a.htm内容有误。4"
                  "◎文件a.htm内容有误。5"}),
    CaseName());

INSTANTIATE_TEST_SUITE_P(
    Files, OnePoint,
    ::testing::Values(
        PointCase{"docFivePercentLonger",
                  +[](const Files &f) {
                      f.data("web/a.doc", Hundred);
                      f.answer("a.doc", QByteArray(105, 'd'));
                  },
                  "DOC|a.doc|web\\a.doc", ""},
        PointCase{"docTwelvePercentLonger",
                  +[](const Files &f) {
                      f.data("web/a.doc", Hundred);
                      f.answer("a.doc", QByteArray(112, 'd'));
                  },
                  "DOC|a.doc|web\\a.doc", "◎文件a.doc内容有误。"},
        PointCase{"docTenPercentLongerIsTooMuch",
                  +[](const Files &f) {
                      f.data("web/a.doc", Hundred);
                      f.answer("a.doc", QByteArray(110, 'd'));
                  },
                  "DOC|a.doc|web\\a.doc", "◎文件a.doc内容有误。"},
        PointCase{"docHalfAsLong",
                  +[](const Files &f) {
                      f.data("web/a.doc", Hundred);
                      f.answer("a.doc", QByteArray(50, 'd'));
                  },
                  "DOC|a.doc|web\\a.doc", ""},
        PointCase{"docEmptyIsAFailedSave",
                  +[](const Files &f) {
                      f.data("web/a.doc", Hundred);
                      f.answer("a.doc", "");
                  },
                  "DOC|a.doc|web\\a.doc", "◎文件a.doc内容有误。"},
        PointCase{"docReferenceMissing", +[](const Files &f) { f.answer("a.doc", "x"); }, "DOC|a.doc|web\\a.doc", ""},
        PointCase{"docReferenceEmpty",
                  +[](const Files &f) {
                      f.data("web/a.doc", "");
                      f.answer("a.doc", Hundred);
                  },
                  "DOC|a.doc|web\\a.doc", ""},
        PointCase{"rarSameLength",
                  +[](const Files &f) {
                      f.data("web/a.rar", Hundred);
                      f.answer("a.rar", QByteArray(100, 'x'));
                  },
                  "RAR|a.rar|web\\a.rar", ""},
        PointCase{"rarOtherLength",
                  +[](const Files &f) {
                      f.data("web/a.rar", Hundred);
                      f.answer("a.rar", QByteArray(99, 'd'));
                  },
                  "RAR|a.rar|web\\a.rar", "◎文件a.rar内容有误。"},
        PointCase{"rarReferenceMissing", +[](const Files &f) { f.answer("a.rar", "x"); }, "RAR|a.rar|web\\a.rar", ""},
        PointCase{"rarLinkIsNotRead",
                  +[](const Files &f) {
                      f.data("web/a.rar", Hundred);
                      f.answer("b.rar", Hundred);
                      f.link("b.rar", "a.rar");
                  },
                  "RAR|a.rar|web\\a.rar", "◎文件a.rar内容有误。"}),
    CaseName());

INSTANTIATE_TEST_SUITE_P(Pictures, OnePoint,
                         ::testing::Values(PointCase{"picSameFile",
                                                     +[](const Files &f) {
                                                         f.data("web/logo.png", picture(QSize(12, 8)));
                                                         f.answer("logo.png", picture(QSize(12, 8)));
                                                     },
                                                     "PIC|logo.png|web\\logo.png", ""},
                                           PointCase{"picOtherSizeSameLength",
                                                     +[](const Files &f) {
                                                         const auto [saved, ref] =
                                                             sameLength(picture(QSize(8, 12)), picture(QSize(12, 8)));
                                                         ASSERT_EQ(saved.size(), ref.size());
                                                         f.data("web/logo.png", ref);
                                                         f.answer("logo.png", saved);
                                                     },
                                                     "PIC|logo.png|web\\logo.png", "◎文件logo.png内容有误。"},
                                           PointCase{"picSameSizeOtherLength",
                                                     +[](const Files &f) {
                                                         f.data("web/logo.png", picture(QSize(12, 8)));
                                                         f.answer("logo.png", picture(QSize(12, 8)) + "trailer");
                                                     },
                                                     "PIC|logo.png|web\\logo.png", "◎文件logo.png内容有误。"},
                                           PointCase{"picNotAPicture",
                                                     +[](const Files &f) {
                                                         f.data("web/logo.png", picture(QSize(12, 8)));
                                                         f.answer("logo.png", "<html>");
                                                     },
                                                     "PIC|logo.png|web\\logo.png", "◎文件logo.png内容有误。"},
                                           PointCase{"picCutOff",
                                                     +[](const Files &f) {
                                                         const QByteArray whole = picture(QSize(120, 80), Qt::red);
                                                         f.data("web/logo.png", whole);
                                                         f.answer("logo.png", whole.left(whole.size() - 20));
                                                     },
                                                     "PIC|logo.png|web\\logo.png", "◎文件logo.png内容有误。"},
                                           PointCase{"picNotAPictureWithoutReference",
                                                     +[](const Files &f) { f.answer("logo.png", "<html>"); },
                                                     "PIC|logo.png|web\\logo.png", "◎文件logo.png内容有误。"},
                                           PointCase{
                                               "picReferenceMissing",
                                               +[](const Files &f) { f.answer("logo.png", picture(QSize(3, 3))); },
                                               "PIC|logo.png|web\\logo.png", ""},
                                           PointCase{"picReferenceNoPicture",
                                                     +[](const Files &f) {
                                                         f.data("web/logo.png", "not a picture");
                                                         f.answer("logo.png", picture(QSize(3, 3)));
                                                     },
                                                     "PIC|logo.png|web\\logo.png", ""},
                                           PointCase{"picNameFoundWhateverItsCase",
                                                     +[](const Files &f) {
                                                         f.data("web/logo.png", picture(QSize(12, 8)));
                                                         f.answer("Logo.PNG", picture(QSize(12, 8)));
                                                     },
                                                     "PIC|logo.png|web\\logo.png", ""}),
                         CaseName());

struct ScoreCase
{
    const char *name;
    int passing;
    int failing;
    const char *points;
    const char *score;
};

class Scores : public BrowserGrader, public ::testing::WithParamInterface<ScoreCase>
{};

TEST_P(Scores, EveryPointWeighsTheSame)
{
    m_files.text("a.htm", {u("甲")});
    QStringList lines;
    for (int i = 0; i < GetParam().passing; ++i)
        lines.append(u("HTM|a.htm|甲"));
    for (int i = 0; i < GetParam().failing; ++i)
        lines.append(u("HTM|a.htm|乙"));
    m_row.points = u(GetParam().points);
    grade(lines);
    EXPECT_EQ(m_row.score, u(GetParam().score));
}

INSTANTIATE_TEST_SUITE_P(Cases, Scores,
                         ::testing::Values(ScoreCase{"twoOfThree", 2, 1, "5", "3.3"},
                                           ScoreCase{"oneOfEightHalfToEven", 1, 7, "5", "0.6"},
                                           ScoreCase{"all", 4, 0, "A", "10"}, ScoreCase{"none", 0, 3, "5", "0"},
                                           ScoreCase{"unknownSymbol", 2, 0, "a", "0"}),
                         CaseName());

TEST_F(BrowserGrader, NoPointsScoreNothingAndSayNothing)
{
    grade({});
    EXPECT_EQ(m_row.score, u("0"));
    EXPECT_EQ(m_row.detail, QString());
}

TEST_F(BrowserGrader, PointsEndAtAnEmptyOrStarLine)
{
    m_files.text("a.htm", {u("甲")});
    grade({u("HTM|a.htm|甲"), u("****"), u("HTM|a.htm|乙")});
    EXPECT_EQ(m_row.score, u("5"));
}

TEST_F(BrowserGrader, UnreadableScoringFileScoresNothingAndSaysWhy)
{
    gradeInternetRow(m_row, m_context);
    EXPECT_EQ(m_row.score, u("0"));
    EXPECT_EQ(m_row.detail, u("◎评分文件缺失"));
}

TEST_F(BrowserGrader, DetailModeTracesEveryPoint)
{
    m_context.detailMode = true;
    m_files.text("a.htm", {u("甲")});
    grade({u("HTM|a.htm|甲"), u("TXT|b.txt|x"), u("HTM|a.htm|甲")});
    EXPECT_EQ(m_row.detail, u("[1] 1*◎没有找到文件。 b.txt[2] 1*[3] 2*"));
}

TEST_F(BrowserGrader, ProgressNamesEveryPointAndOneMore)
{
    QStringList shown;
    m_context.progress = [&shown](const QString &text) { shown.append(text); };
    grade({u("ABC|1"), u("ABC|2")});
    EXPECT_EQ(shown, (QStringList{u("正在评Internet网页第1个得分点"), u("正在评Internet网页第2个得分点"),
                                  u("正在评Internet网页第3个得分点")}));
}

TEST_F(BrowserGrader, EndsBothBrowsersBeforeAndAfter)
{
    grade({u("ABC|1")});
    EXPECT_EQ(m_ended, (QStringList{u("webbrowser.exe"), u("browsim.exe"), u("webbrowser.exe"), u("browsim.exe")}));
}

TEST_F(BrowserGrader, GradesTheRowOfShiTiAsTheProgramDoes)
{
    SepChar = u("◎");
    m_files.text("a.htm", {u("甲")});
    m_tmp.write(u("360103.rar"), gbkLines({u("HTM|a.htm|甲"), u("HTM|a.htm|乙")}));
    ShiTi(25, Kind) = u("N");
    ShiTi(25, Points) = u("5");
    ShiTi(25, Answer) = m_row.answer;
    ShiTi(25, Folder) = m_row.folder;
    grading_fixtures::gradeLikeTheProgram(25);
    EXPECT_EQ(ShiTi(25, Score), u("2.5"));
    EXPECT_EQ(ShiTi(25, Detail), u("◎文件a.htm内容有误。1◎文件a.htm内容有误。2"));
}

// Browser settings and Favorites in a private store, seeded as a fresh
// user's would be.
class BrowserSettingsPoints : public BrowserGrader
{
protected:
    void SetUp() override
    {
        BrowserGrader::SetUp();
        platform::registry::setDefaultStoreFile(m_tmp.file(u("config/registry.json")));
        m_dataHome = qgetenv("XDG_DATA_HOME");
        m_hadDataHome = qEnvironmentVariableIsSet("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_tmp.file(u("share"))));
    }
    void TearDown() override
    {
        if (m_hadDataHome)
            qputenv("XDG_DATA_HOME", m_dataHome);
        else
            qunsetenv("XDG_DATA_HOME");
        platform::registry::setDefaultStoreFile({});
    }

    void setText(const QString &key, const char *name, const char *text)
    {
        QVariant value = u(text);
        qint32 size = 0;
        ASSERT_EQ(RegWriteValue(HKEY_CURRENT_USER, key, u(name), 1, value, size), 0);
    }
    QString favorites() const { return m_tmp.file(u("share/exampad/Favorites")); }

    QByteArray m_dataHome;
    bool m_hadDataHome = false;
};

TEST_F(BrowserSettingsPoints, SettingIsLowerCasedBeforeTheSearch)
{
    setText(browserSettingsKey(), "Start Page", "C:\\Pages\\INDEX.HTM");
    grade({u("REG|Start Page|index.htm")});
    EXPECT_EQ(m_row.score, u("5"));
    EXPECT_EQ(m_row.detail, QString());
}

TEST_F(BrowserSettingsPoints, ValueNamesIgnoreCase)
{
    setText(browserSettingsKey(), "Display Inline Images", "no");
    grade({u("REG|display inline images|no")});
    EXPECT_EQ(m_row.score, u("5"));
}

TEST_F(BrowserSettingsPoints, UpperCaseFieldNeverMatches)
{
    setText(browserSettingsKey(), "Start Page", "C:\\Pages\\INDEX.HTM");
    grade({u("REG|Start Page|INDEX")});
    EXPECT_EQ(m_row.detail, u("◎Internet选项 设置有误。"));
}

TEST_F(BrowserSettingsPoints, NumberIsItsDecimalText)
{
    QVariant value = 1024;
    qint32 size = 0;
    ASSERT_EQ(RegWriteValue(HKEY_CURRENT_USER, browserSettingsKey(), u("Cache"), 4, value, size), 0);
    grade({u("REG|Cache|1024")});
    EXPECT_EQ(m_row.score, u("5"));
}

// A value that cannot be read is the empty text for its own point only.
TEST_F(BrowserSettingsPoints, UnreadableValueIsNeverAnEarlierOne)
{
    setText(browserSettingsKey(), "Start Page", "about:blank");
    grade({u("REG|Start Page|blank"), u("REG|Missing Value|blank"), u("REG|Missing Value|")});
    EXPECT_EQ(m_row.detail, u("◎Internet选项 设置有误。◎Internet选项 设置有误。"));
    EXPECT_EQ(m_row.score, u("1.7"));
}

TEST_F(BrowserSettingsPoints, FirstReadingSeedsAFreshUsersSettings)
{
    grade({u("REG|Start Page|about:blank")});
    EXPECT_EQ(m_row.score, u("5"));
    QVariant value;
    ASSERT_EQ(RegReadValue(HKEY_CURRENT_USER, shellFoldersKey(), u("Favorites"), value), 0);
    EXPECT_EQ(value.toString(), favorites());
    EXPECT_TRUE(QFileInfo(favorites()).isDir());
}

TEST_F(BrowserSettingsPoints, SeedingKeepsWhatIsThere)
{
    setText(browserSettingsKey(), "Start Page", "http://school.example/");
    setText(shellFoldersKey(), "Favorites", "/elsewhere");
    seedBrowserSettings(favorites());
    QVariant value;
    ASSERT_EQ(RegReadValue(HKEY_CURRENT_USER, browserSettingsKey(), u("Start Page"), value), 0);
    EXPECT_EQ(value.toString(), u("http://school.example/"));
    ASSERT_EQ(RegReadValue(HKEY_CURRENT_USER, shellFoldersKey(), u("Favorites"), value), 0);
    EXPECT_EQ(value.toString(), u("/elsewhere"));
    EXPECT_FALSE(QFileInfo::exists(favorites()));
}

TEST_F(BrowserSettingsPoints, FavoriteInTheSeededFolder)
{
    seedBrowserSettings(favorites());
    m_tmp.write(u("share/exampad/Favorites/学习/晴川中学.url"), "[InternetShortcut]\r\nURL=http://x/\r\n");
    grade({u("SHC|x|学习\\晴川中学.URL")});
    EXPECT_EQ(m_row.score, u("5"));
}

TEST_F(BrowserSettingsPoints, MissingFavoriteNamesWhereItWasLookedFor)
{
    grade({u("SHC|x|晴川中学.url")});
    EXPECT_EQ(m_row.detail, u("◎收藏夹 设置有误。") + favorites() + u("/晴川中学.url"));
}

TEST_F(BrowserSettingsPoints, UnreadableFavoritesValueFails)
{
    setText(shellFoldersKey(), "Favorites", std::string(300, 'f').c_str());
    grade({u("SHC|x|a.url")});
    EXPECT_EQ(m_row.detail, u("◎收藏夹 设置有误。/a.url"));
}

} // namespace
