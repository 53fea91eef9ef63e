// Every character and paragraph check of the Word grader, passing and
// failing, against an in-memory document.
#include "exampad/grading/WordChecks.h"
#include "exampad/shared/GlobalState.h"
#include "platform/office/testing/FakeWordDocument.h"
#include "testing/TestText.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace exampad::grading;
using namespace platform::office;

namespace {

struct CodeCase
{
    const char *name;
    const char *line; // from the selector on; "11" is put in front
    const char *text; // the paragraph's text
    void (*font)(WordFont &);
    void (*format)(WordParagraphFormat &);
    Outcome outcome;
    const char *message; // on failure
    const char *detail;  // on failure
};

void noFont(WordFont &)
{}
void noFormat(WordParagraphFormat &)
{}

const char *const Para = "春眠 不觉晓";

#define FONT(body) [](WordFont &f) { body; }
#define FORMAT(body) [](WordParagraphFormat &p) { body; }

const CodeCase codeCases[] = {
    // NR: spaces, CR and LF leave the text before it is compared.
    {"nrPasses", "01NR春眠不觉晓", Para, noFont, noFormat, Outcome::Passed, "", ""},
    {"nrFails", "01NR春眠不觉", Para, noFont, noFormat, Outcome::Failed, " 内容设置有误。",
     "第01段U春眠不觉晓A春眠不觉"},
    // FN: the name begins with the expected text.
    {"fnPrefixPasses", "01FN宋体", Para, FONT(f.name = u("宋体_GB2312")), noFormat, Outcome::Passed, "", ""},
    {"fnEmptyPasses", "01FN", Para, FONT(f.name = u("黑体")), noFormat, Outcome::Passed, "", ""},
    {"fnFails", "01FN宋体", Para, FONT(f.name = u("黑体")), noFormat, Outcome::Failed, " 字体设置有误。",
     "第01段U黑体A宋体"},
    {"fnMixedFails", "01FN宋体", Para, FONT(f.name = QString()), noFormat, Outcome::Failed, " 字体设置有误。",
     "第01段UA宋体"},
    // FS within 0.1.
    {"fsPasses", "01FS10.5", Para, FONT(f.size = 10.5), noFormat, Outcome::Passed, "", ""},
    {"fsFailsLarger", "01FS10.5", Para, FONT(f.size = 11), noFormat, Outcome::Failed, " 字号设置有误。",
     "第01段U11A10.5"},
    {"fsFailsSmaller", "01FS10.5", Para, FONT(f.size = 10), noFormat, Outcome::Failed, " 字号设置有误。",
     "第01段U10A10.5"},
    {"fsMixedFails", "01FS12", Para, FONT(f.size = WdUndefined), noFormat, Outcome::Failed, " 字号设置有误。",
     "第01段U9999999A12"},
    // FC and BC within 10, strictly.
    {"fcPassesAt264", "01FC255", Para, FONT(f.color = 264), noFormat, Outcome::Passed, "", ""},
    {"fcPassesAt246", "01FC255", Para, FONT(f.color = 246), noFormat, Outcome::Passed, "", ""},
    {"fcFailsAt265", "01FC255", Para, FONT(f.color = 265), noFormat, Outcome::Failed, " 颜色设置有误。",
     "第01段U265A255"},
    {"fcFailsAt245", "01FC255", Para, FONT(f.color = 245), noFormat, Outcome::Failed, " 颜色设置有误。",
     "第01段U245A255"},
    {"fcAutomaticFails", "01FC0", Para, FONT(f.color = WdColorAutomatic), noFormat, Outcome::Failed, " 颜色设置有误。",
     "第01段U-16777216A0"},
    {"bcPasses", "01BC65535", Para, FONT(f.shading = 65535), noFormat, Outcome::Passed, "", ""},
    {"bcFails", "01BC65535", Para, FONT(f.shading = WdColorAutomatic), noFormat, Outcome::Failed, " 背景颜色设置有误。",
     "第01段U-16777216A65535"},
    {"fjPasses", "01FJ1", Para, FONT(f.spacing = 1.05), noFormat, Outcome::Passed, "", ""},
    {"fjFails", "01FJ1", Para, FONT(f.spacing = 2), noFormat, Outcome::Failed, " 字符间距设置有误。", "第01段U2A1"},
    // BI: 0 plain, 1 italic, 2 bold, 3 both.
    {"biBoldPasses", "01BI2", Para, FONT(f.bold = -1; f.italic = 0), noFormat, Outcome::Passed, "", ""},
    {"biBoldItalicIsNotBold", "01BI2", Para, FONT(f.bold = -1; f.italic = -1), noFormat, Outcome::Failed,
     " 字型（粗、斜）设置有误。 ", "第01段"},
    {"biItalicPasses", "01BI1", Para, FONT(f.bold = 0; f.italic = -1), noFormat, Outcome::Passed, "", ""},
    {"biBothPasses", "01BI3", Para, FONT(f.bold = -1; f.italic = -1), noFormat, Outcome::Passed, "", ""},
    {"biPlainPasses", "01BI0", Para, FONT(f.bold = 0; f.italic = 0), noFormat, Outcome::Passed, "", ""},
    {"biMixedNeverEqual", "01BI0", Para, FONT(f.bold = WdUndefined; f.italic = 0), noFormat, Outcome::Failed,
     " 字型（粗、斜）设置有误。 ", "第01段"},
    {"biHalfRoundsToEven", "01BI2.5", Para, FONT(f.bold = -1; f.italic = 0), noFormat, Outcome::Passed, "", ""},
    // UN, UC: equal.
    {"unPasses", "01UN3", Para, FONT(f.underline = 3), noFormat, Outcome::Passed, "", ""},
    {"unFails", "01UN3", Para, FONT(f.underline = 1), noFormat, Outcome::Failed, " 下划线设置有误。 ", "第01段U1A3"},
    {"ucPasses", "01UC255", Para, FONT(f.underlineColor = 255), noFormat, Outcome::Passed, "", ""},
    {"ucFails", "01UC255", Para, FONT(f.underlineColor = 254), noFormat, Outcome::Failed, " 下划线颜色设置有误。 ",
     "第01段U254A255"},
    {"sfPasses", "01SF150", Para, FONT(f.scaling = 150), noFormat, Outcome::Passed, "", ""},
    {"sfFails", "01SF150", Para, FONT(f.scaling = 100), noFormat, Outcome::Failed, " 缩放设置有误。 ",
     "第01段U100A150"},
    // FZ, FX: the whole name.
    {"fzPasses", "01FZ黑体", Para, FONT(f.nameFarEast = u("黑体")), noFormat, Outcome::Passed, "", ""},
    {"fzLongerNameFails", "01FZ黑体", Para, FONT(f.nameFarEast = u("黑体简")), noFormat, Outcome::Failed,
     " 中文字体设置有误。", "第01段U黑体简A黑体"},
    {"fxPasses", "01FXArial", Para, FONT(f.nameAscii = u("Arial")), noFormat, Outcome::Passed, "", ""},
    {"fxLongerNameFails", "01FXArial", Para, FONT(f.nameAscii = u("Arial Black")), noFormat, Outcome::Failed,
     " 西文字体设置有误。", "第01段UArial BlackAArial"},
    // The flags: equal, detail with the expected number.
    {"fkPasses", "01FK-1", Para, FONT(f.strikethrough = -1), noFormat, Outcome::Passed, "", ""},
    {"fkFails", "01FK-1", Para, FONT(f.strikethrough = 0), noFormat, Outcome::Failed, " 删除线设置有误。",
     "第01段U0A-1"},
    {"fdPasses", "01FD-1", Para, FONT(f.doubleStrikethrough = -1), noFormat, Outcome::Passed, "", ""},
    {"fdFails", "01FD-1", Para, FONT(f.doubleStrikethrough = 0), noFormat, Outcome::Failed, " 双删除线设置有误。",
     "第01段U0A-1"},
    {"fpPasses", "01FP-1", Para, FONT(f.superscript = -1), noFormat, Outcome::Passed, "", ""},
    {"fpFails", "01FP-1", Para, FONT(f.superscript = 0), noFormat, Outcome::Failed, " 上标设置有误。", "第01段U0A-1"},
    {"fqPasses", "01FQ-1", Para, FONT(f.subscript = -1), noFormat, Outcome::Passed, "", ""},
    {"fqFails", "01FQ-1", Para, FONT(f.subscript = 0), noFormat, Outcome::Failed, " 下标设置有误。", "第01段U0A-1"},
    {"fyPasses", "01FY-1", Para, FONT(f.shadow = -1), noFormat, Outcome::Passed, "", ""},
    {"fyFails", "01FY-1", Para, FONT(f.shadow = 0), noFormat, Outcome::Failed, " 阴影设置有误。", "第01段U0A-1"},
    {"foPasses", "01FO-1", Para, FONT(f.outline = -1), noFormat, Outcome::Passed, "", ""},
    {"foFails", "01FO-1", Para, FONT(f.outline = 0), noFormat, Outcome::Failed, " 空心设置有误。", "第01段U0A-1"},
    {"fePasses", "01FE-1", Para, FONT(f.emboss = -1), noFormat, Outcome::Passed, "", ""},
    {"feFails", "01FE-1", Para, FONT(f.emboss = 0), noFormat, Outcome::Failed, " 阳文设置有误。", "第01段U0A-1"},
    {"ffPasses", "01FF-1", Para, FONT(f.engrave = -1), noFormat, Outcome::Passed, "", ""},
    {"ffFails", "01FF-1", Para, FONT(f.engrave = 0), noFormat, Outcome::Failed, " 阴文设置有误。", "第01段U0A-1"},
    {"ffMixedFails", "01FF0", Para, FONT(f.engrave = WdUndefined), noFormat, Outcome::Failed, " 阴文设置有误。",
     "第01段U9999999A0"},
    {"fuPasses", "01FU3", Para, FONT(f.position = 3), noFormat, Outcome::Passed, "", ""},
    {"fuFails", "01FU3", Para, FONT(f.position = 3.5), noFormat, Outcome::Failed, " 位置设置有误。", "第01段U3.5A3"},
    // Paragraph format.
    {"alPasses", "01AL1", Para, noFont, FORMAT(p.alignment = 1), Outcome::Passed, "", ""},
    {"alFails", "01AL1.0", Para, noFont, FORMAT(p.alignment = 0), Outcome::Failed, " 对齐方式设置有误。", "第01段U0A1"},
    {"stTrimmedPasses", "01ST 标题 1", Para, noFont, FORMAT(p.style = u("标题 1 ")), Outcome::Passed, "", ""},
    {"stFails", "01ST 标题 1", Para, noFont, FORMAT(p.style = u("正文")), Outcome::Failed, " 样式设置有误。 ",
     "第01段U正文A 标题 1"},
    {"fiPasses", "01FI24", Para, noFont, FORMAT(p.firstLineIndent = 24.05), Outcome::Passed, "", ""},
    {"fiFails", "01FI24", Para, noFont, FORMAT(p.firstLineIndent = 0), Outcome::Failed, " 首行缩进设置有误。 ",
     "第01段U0A24"},
    {"liPasses", "01LI36", Para, noFont, FORMAT(p.leftIndent = 36), Outcome::Passed, "", ""},
    {"liFails", "01LI36", Para, noFont, FORMAT(p.leftIndent = 18), Outcome::Failed, " 左缩进设置有误。 ",
     "第01段U18A36"},
    {"riPasses", "01RI18", Para, noFont, FORMAT(p.rightIndent = 18), Outcome::Passed, "", ""},
    {"riFails", "01RI18", Para, noFont, FORMAT(p.rightIndent = 0), Outcome::Failed, " 右缩进设置有误。 ",
     "第01段U0A18"},
    {"bsPasses", "01BS12", Para, noFont, FORMAT(p.spaceBefore = 12), Outcome::Passed, "", ""},
    {"bsFails", "01BS12", Para, noFont, FORMAT(p.spaceBefore = 6), Outcome::Failed, " 段前距设置有误。 ",
     "第01段U6A12"},
    {"asPasses", "01AS6", Para, noFont, FORMAT(p.spaceAfter = 5.95), Outcome::Passed, "", ""},
    {"asFails", "01AS6", Para, noFont, FORMAT(p.spaceAfter = 0), Outcome::Failed, " 段后距设置有误。 ", "第01段U0A6"},
    {"lsPasses", "01LS18", Para, noFont, FORMAT(p.lineSpacing = 18), Outcome::Passed, "", ""},
    {"lsFails", "01LS18", Para, noFont, FORMAT(p.lineSpacing = 12), Outcome::Failed, " 行间距设置有误。 ",
     "第01段U12A18"},
    {"lgPasses", "01LG 1. ", Para, noFont, FORMAT(p.listString = u("1.")), Outcome::Passed, "", ""},
    {"lgFails", "01LG1.", Para, noFont, FORMAT(p.listString = QString()), Outcome::Failed, " 项目编号有误。", "第01段"},
    // RE, RW: "=" anchors the expected text to either end.
    {"reAnchoredStartPasses", "01RE=Word", "  Word 文档", noFont, noFormat, Outcome::Passed, "", ""},
    {"reAnchoredStartFails", "01RE=Word", "文档 Word", noFont, noFormat, Outcome::Failed, " 文字替换有误。", "第01段"},
    {"reWholeTextPasses", "01RE=文档 Word=", " 文档 Word", noFont, noFormat, Outcome::Passed, "", ""},
    {"reEmptyPasses", "01RE", "文档", noFont, noFormat, Outcome::Passed, "", ""},
    {"rwAnywherePasses", "01RW计算机", "电子计算机时代", noFont, noFormat, Outcome::Passed, "", ""},
    {"rwFails", "01RW计算机", "电脑时代", noFont, noFormat, Outcome::Failed, " 文字编辑有误。", "第01段"},
    // RD, RX: the text must be gone.
    {"rdPasses", "01RD电脑", "计算机时代", noFont, noFormat, Outcome::Passed, "", ""},
    {"rdFails", "01RD电脑", "电脑时代", noFont, noFormat, Outcome::Failed, " 文字编辑有误。", "第01段"},
    {"rdEmptyFails", "01RD", "电脑时代", noFont, noFormat, Outcome::Failed, " 文字编辑有误。", "第01段"},
    {"rxPasses", "01RX电脑", "计算机时代", noFont, noFormat, Outcome::Passed, "", ""},
    {"rxFails", "01RX电脑", "电脑时代", noFont, noFormat, Outcome::Failed, " 文字编辑有误。", "第01段"},
    // No such check.
    {"unknownCode", "01ZZ1", Para, noFont, noFormat, Outcome::FailedWithoutPenalty, " ☆☆☆☆◇◇◇◇◇◇◇◇◇◇无此要求！", ""},
    {"emptyCode", "01", Para, noFont, noFormat, Outcome::FailedWithoutPenalty, " ☆☆☆☆◇◇◇◇◇◇◇◇◇◇无此要求！", ""},
    // A property the document no longer gives fails and says why.
    {"absentSizeFails", "01FS12", Para, noFont, noFormat, Outcome::Failed, " 字号设置有误。",
     "第01段U（读不到：不存在）A12"},
    {"absentFlagFails", "01BI0", Para, noFont, noFormat, Outcome::Failed, " 字型（粗、斜）设置有误。 ", "第01段"},
};

void PrintTo(const CodeCase &c, std::ostream *os)
{
    *os << c.name;
}

class CodeChecks : public ::testing::TestWithParam<CodeCase>
{};

TEST_P(CodeChecks, CompareAsTheCheckSays)
{
    const CodeCase &c = GetParam();
    FakeWordDocument doc;
    WordFont font;
    font.size = OfficeReading<double>::absent(u("not set in the fake"));
    c.font(font);
    WordParagraphFormat format;
    c.format(format);
    const WordRange paragraph = doc.addParagraph(u(c.text), font, format);

    const PointResult r = checkWordText(doc, wordPoint(u("11") + u(c.line)), WordTarget{paragraph, {}, {}});
    EXPECT_EQ(r.outcome, c.outcome);
    EXPECT_EQ(r.message, u(c.message));
    EXPECT_EQ(r.detail, u(c.detail));
    EXPECT_TRUE(r.platformGap.isEmpty());

    // As a weight-0 point in detail mode: only a failed check costs a point,
    // and its line carries the detail text.
    exampad::SepChar = u("◎");
    PointTally tally(true);
    tally.add(pointHead(1, u("10") + u(c.line)), r);
    EXPECT_EQ(tally.obtained(), c.outcome == Outcome::Failed ? -1 : 0);
    const QString line = c.outcome == Outcome::Passed ? QString() : u("◎第1小题") + u(c.message) + u(c.detail);
    EXPECT_EQ(tally.detail(), line + QStringLiteral("[1] %1*").arg(tally.obtained()));
}

INSTANTIATE_TEST_SUITE_P(Codes, CodeChecks, ::testing::ValuesIn(codeCases), CaseName());

TEST(WordChecks, ColumnsOfTheRangesSection)
{
    FakeWordDocument doc;
    const WordRange paragraph = doc.addParagraph(u("两栏"));
    doc.setTextColumns(WordTextColumns{2, 21.0});
    const auto check = [&](const char *line) { return checkWordText(doc, wordPoint(u(line)), {paragraph, {}, {}}); };
    EXPECT_EQ(check("1101CN2").outcome, Outcome::Passed);
    EXPECT_EQ(check("1101CJ21.05").outcome, Outcome::Passed);
    const PointResult count = check("1101CN3");
    EXPECT_EQ(count.outcome, Outcome::Failed);
    EXPECT_EQ(count.message, u(" 栏数设置有误。 "));
    EXPECT_EQ(count.detail, u("第01段U2A3"));
    const PointResult spacing = check("1101CJ22");
    EXPECT_EQ(spacing.message, u(" 栏间距设置有误。 "));
    EXPECT_EQ(spacing.detail, u("第01段U21A22"));
}

TEST(WordChecks, WhatTheOfficeCannotReportNeverCostsThePoint)
{
    FakeWordDocument doc;
    WordFont font;
    font.emboss = OfficeReading<int>::unsupported(u("no relief here"));
    font.bold = OfficeReading<int>::unsupported();
    const WordRange paragraph = doc.addParagraph(u("字"), font);
    for (const char *line : {"1101FE-1", "1101BI2"}) {
        const PointResult r = checkWordText(doc, wordPoint(u(line)), {paragraph, {}, {}});
        EXPECT_EQ(r.outcome, Outcome::Passed) << line;
        EXPECT_TRUE(r.message.isEmpty());
        EXPECT_FALSE(r.platformGap.isEmpty()) << line;
    }
}

// ---- the marks of exactly the found text: EM and EU -------------------------

struct MarkCase
{
    const char *name;
    const char *line;
    int before; // the neighbours' marks; -1: no such neighbour
    int after;
    Outcome outcome;
    const char *detail;
};

const MarkCase markCases[] = {
    {"emOnlyTheTextPasses", "1199EM1|着重", 0, 0, Outcome::Passed, ""},
    {"emMarkedBeforeFails", "1199EM1|着重", 1, 0, Outcome::Failed, "第99段U1A1"},
    {"emMarkedAfterFails", "1199EM1|着重", 0, 1, Outcome::Failed, "第99段U1A1"},
    {"emOtherMarkAroundPasses", "1199EM1|着重", 4, 4, Outcome::Passed, ""},
    {"emMissingNeighbourIsUnmarked", "1199EM1|着重", -1, -1, Outcome::Passed, ""},
    {"emTextUnmarkedFails", "1199EM4|着重", 0, 0, Outcome::Failed, "第99段U1A4"},
    {"euOnlyTheTextPasses", "1199EU1|着重", 0, 0, Outcome::Passed, ""},
    {"euMarkedAfterFails", "1199EU1|着重", 0, 1, Outcome::Failed, ""},
};

void PrintTo(const MarkCase &c, std::ostream *os)
{
    *os << c.name;
}

class MarkChecks : public ::testing::TestWithParam<MarkCase>
{};

TEST_P(MarkChecks, OnlyTheFoundTextCarriesTheMark)
{
    const MarkCase &c = GetParam();
    FakeWordDocument doc;
    doc.addParagraph(u("前着重后"));
    const WordRange text{WordStory::Main, 0, 1, 3};
    const WordRange before{WordStory::Main, 0, 0, 1};
    const WordRange after{WordStory::Main, 0, 3, 4};
    WordFont marked;
    marked.emphasisMark = 1;
    marked.underline = 1;
    doc.setFont(text, marked);
    WordTarget target{text, {}, {}};
    for (const auto &[range, mark, slot] :
         {std::tuple{before, c.before, &target.before}, std::tuple{after, c.after, &target.after}}) {
        if (mark < 0)
            continue;
        WordFont f;
        f.emphasisMark = mark;
        f.underline = mark;
        doc.setFont(range, f);
        *slot = range;
    }
    const PointResult r = checkWordText(doc, wordPoint(u(c.line)), target);
    EXPECT_EQ(r.outcome, c.outcome);
    EXPECT_EQ(r.detail, u(c.detail));
    if (c.outcome == Outcome::Failed) {
        EXPECT_EQ(r.message,
                  wordPoint(u(c.line)).checkCode == u("EM") ? u(" 着重号设置有误。") : u(" 下划线设置有误。"));
    }
}

INSTANTIATE_TEST_SUITE_P(Marks, MarkChecks, ::testing::ValuesIn(markCases), CaseName());

// ---- the line's fields ----------------------------------------------------------

struct FieldCase
{
    const char *name;
    const char *line;
    const char *selector;
    const char *code;
    const char *expected;
    double value;
    const char *extra;
};

const FieldCase fieldCases[] = {
    {"plain", "1201FS10.5", "01", "FS", "10.5", 10.5, ""},
    {"withExtraText", "1299EM1|着重号", "99", "EM", "1", 1, "着重号"},
    {"extraKeepsLaterBars", "1298BI2|ab|yz", "98", "BI", "2", 2, "ab|yz"},
    {"barInsideTheCodeIsNoSeparator", "11T1|2abc", "T1", "|2", "abc", 0, ""},
    {"endsAfterTheSelector", "12FT", "FT", "", "", 0, ""},
    {"textExpected", "11HDNR信息 技术", "HD", "NR", "信息 技术", 0, ""},
};

void PrintTo(const FieldCase &c, std::ostream *os)
{
    *os << c.name;
}

class LineFields : public ::testing::TestWithParam<FieldCase>
{};

TEST_P(LineFields, CutAtTheirPositions)
{
    const FieldCase &c = GetParam();
    const WordPoint p = wordPoint(u(c.line));
    EXPECT_EQ(p.selector, u(c.selector));
    EXPECT_EQ(p.checkCode, u(c.code));
    EXPECT_EQ(p.expected, u(c.expected));
    EXPECT_EQ(p.expectedValue, c.value);
    EXPECT_EQ(p.extraText, u(c.extra));
}

INSTANTIATE_TEST_SUITE_P(Lines, LineFields, ::testing::ValuesIn(fieldCases), CaseName());

} // namespace
