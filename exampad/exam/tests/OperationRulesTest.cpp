/*
 * Checks the rules behind an operation question's display and tools. operationRtf builds the RTF
 * shown for a question from an OperationView: a fixed prologue, a per-kind instruction, the text
 * with "◎" turned into paragraphs, then an optional red score block and green hint block.
 * operationKind maps a one-letter kind to what it opens. workDocumentName and isPlainFileName find
 * and vet the document named in a question's script. answerDemo reads the mode lines of the
 * demonstration, and the remaining helpers fix which programs get ended, how a folder window is
 * named and how a score message reads.
 */
#include "exampad/exam/OperationRules.h"
#include "platform/richtext/RichText.h"
#include "platform/text/TextFile.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <gtest/gtest.h>

#include <string>

using namespace exampad::practice;

namespace {

// Written out here as the windows have always sent it, not taken from the
// code under test.
const char *const Prologue =
    R"({\rtf1\fbidis\ansi\ansicpg936\deff0{\fonttbl{\f0\fnil\fprq2\fcharset134 \'cb\'ce\'cc\'e5;}})"
    R"({\colortbl ;\red255\green0\blue0;\red0\green128\blue0;})"
    R"(\viewkind4\uc1\pard\ltrpar\nowidctlpar\sl-340\slmult0\qj\lang1033\kerning2\f0\fs22 )";

// One expected RTF per view; the prologue is compared separately, so body holds only what comes
// after it.
struct RtfCase
{
    std::string name;
    OperationView view;
    const char *body; // what follows the prologue
};

// Defaults to question 21 in /k/Answer with jisuanji.odt as the work document, neither graded nor
// hinted.
OperationView view(const char *kind, const char *text, int number = 21)
{
    OperationView v;
    v.number = number;
    v.kind = u(kind);
    v.folder = u("/k/Answer");
    v.workDocument = u("jisuanji.odt");
    v.text = u(text);
    return v;
}

// Setting graded makes operationRtf add the red score line and the split detail.
OperationView graded(OperationView v, const char *score, const char *detail)
{
    v.graded = true;
    v.score = u(score);
    v.detail = u(detail);
    return v;
}

// Setting hinted makes operationRtf add the green hint block after any score.
OperationView hinted(OperationView v, const char *hint)
{
    v.hinted = true;
    v.hint = u(hint);
    return v;
}

// An empty work document leaves the instruction with the folder and a bare slash.
OperationView inFolder(OperationView v, const char *folder, const char *workDocument = "")
{
    v.folder = u(folder);
    v.workDocument = u(workDocument);
    return v;
}

class OperationText : public ::testing::TestWithParam<RtfCase>
{};

TEST_P(OperationText, BuildsTheDocumentOfItsKind)
{
    // The output has to start with the exact prologue, so a change to the font or colour table
    // breaks every case.
    EXPECT_EQ(operationRtf(GetParam().view), u(Prologue) + u(GetParam().body));
}

// Work-document kinds say to open folder/document, X names the folder itself, N names the browser
// and repeats the folder after the text, and an unknown kind gets no instruction. Braces and
// backslashes in text, detail and hint are escaped. Detail is trimmed before splitting. The score
// block always comes before the hint block.
INSTANTIATE_TEST_SUITE_P(
    Kinds, OperationText,
    ::testing::Values(
        RtfCase{"word", view("W", "设置标题。◎"),
                R"(请打开/k/Answer/jisuanji.odt文件进行作答。\par 设置标题。\par \cf0 \par })"},
        RtfCase{"excel", view("E", "求和。◎"),
                R"(请打开/k/Answer/jisuanji.odt文件进行作答。\par 求和。\par \cf0 \par })"},
        RtfCase{"otherDocumentKind", view("H", "看图。◎"),
                R"(请打开/k/Answer/jisuanji.odt文件进行作答。\par 看图。\par \cf0 \par })"},
        RtfCase{"noWorkDocumentNamed", inFolder(view("P", "做幻灯片。◎"), "/k/Answer"),
                R"(请打开/k/Answer/文件进行作答。\par 做幻灯片。\par \cf0 \par })"},
        RtfCase{"windowsWithBackslashAndBraces", inFolder(view("X", "把{a}移到C:\\b◎第二行◎", 24), "/k/Answer/WINST"),
                R"(请打开/k/Answer/WINST文件夹进行作答。\par 把\{a\}移到C:\\b\par 第二行\par \cf0 \par })"},
        RtfCase{"browserNamesTheFolderAgain", view("N", "保存网页。◎", 25),
                R"(请打开IE浏览器进行作答。\par 保存网页。\par \par 考生文件夹路径为 /k/Answer\par \cf0 \par })"},
        RtfCase{"mail", view("O", "发送邮件。◎", 26),
                R"(请打开邮件程序进行作答(如需密码，请输入846)。\par 发送邮件。\par \cf0 \par })"},
        RtfCase{"gradedWithTrimmedDetail",
                graded(view("W", "设置标题。◎"), "7.5", "  ◎第1小题字体不对◎第2小题{}错\\x  "),
                R"(请打开/k/Answer/jisuanji.odt文件进行作答。\par 设置标题。\par )"
                R"(\cf1 第21题得分：7.5\par \par 第1小题字体不对\par 第2小题\{\}错\\x\par \cf0 \par })"},
        RtfCase{"hintedOnlyWithPathInHint", hinted(view("W", "设置标题。◎"), "打开C:\\Answer\\WINST{x}◎"),
                R"(请打开/k/Answer/jisuanji.odt文件进行作答。\par 设置标题。\par )"
                R"(\cf2 答案提示： \par 打开C:\\Answer\\WINST\{x\}\par \cf0 \par })"},
        RtfCase{"scoreBeforeHint",
                hinted(graded(inFolder(view("X", "移动文件。◎", 24), "/k/Answer/WINST"), "20", ""), "先选中文件。◎"),
                R"(请打开/k/Answer/WINST文件夹进行作答。\par 移动文件。\par )"
                R"(\cf1 第24题得分：20\par \par \cf2 答案提示： \par 先选中文件。\par \cf0 \par })"},
        RtfCase{"unknownKindHasNoInstruction", view("Q", "x◎"), R"(\par x\par \cf0 \par })"}),
    CaseName());

// What the student sees: single backslashes and braces, the score block red
// and the hint green.
TEST(OperationText, ShowsTextAsWrittenWithRedScoreAndGreenHint)
{
    // Text, detail and hint each carry a brace or a backslash, to show that the escaping
    // round-trips.
    const OperationView shown = hinted(
        graded(inFolder(view("X", "把{a}移到C:\\b◎", 24), "/k/Answer/WINST"), "5", "◎第1小题C:\\x错"), "提示{y}◎");
    QTextDocument document;
    // The RTF is parsed back with 宋体 as the font list; the call has to succeed before the text is
    // compared.
    ASSERT_TRUE(platform::richtext::toDocument(operationRtf(shown), document, {u("宋体")}).ok);
    EXPECT_EQ(document.toPlainText(),
              u("请打开/k/Answer/WINST文件夹进行作答。\n把{a}移到C:\\b\n第24题得分：5\n\n第1小题C:\\x错\n"
                "答案提示： \n提示{y}\n\n"))
        << document.toPlainText().replace(u("\n"), u("|")).toStdString();
    // Colours are keyed by fragment text, so each checked string has to form a fragment of its
    // own.
    QHash<QString, QColor> colours;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it)
            colours.insert(it.fragment().text(), it.fragment().charFormat().foreground().color());
    }
    EXPECT_EQ(colours.value(u("第24题得分：5")), QColor(255, 0, 0));
    EXPECT_EQ(colours.value(u("第1小题C:\\x错")), QColor(255, 0, 0));
    EXPECT_EQ(colours.value(u("提示{y}")), QColor(0, 128, 0));
    // The question text is only required not to be red, because the default colour is left to the
    // document.
    EXPECT_NE(colours.value(u("把{a}移到C:\\b")), QColor(255, 0, 0));
}

// ---- the kinds ----

struct KindCase
{
    std::string name;
    const char *kind;
    bool operation;
    // What the kind opens for the student.
    OpenTarget opens;
    // Whether the instruction names the work document inside the folder.
    bool namesWorkDocument;
};

class Kinds : public ::testing::TestWithParam<KindCase>
{};

TEST_P(Kinds, OpenWhatTheirQuestionNeeds)
{
    const KindCase &c = GetParam();
    // A null pointer means the kind has no operation rules, and the test stops there.
    const OperationKind *kind = operationKind(u(c.kind));
    ASSERT_EQ(kind != nullptr, c.operation);
    if (!kind)
        return;
    EXPECT_EQ(kind->opens, c.opens);
    EXPECT_EQ(kind->namesWorkDocument, c.namesWorkDocument);
}

// Only the listed single uppercase letters are operation kinds; A, Z, lowercase w and two letters
// get none.
INSTANTIATE_TEST_SUITE_P(Operation, Kinds,
                         ::testing::Values(KindCase{"windows", "X", true, OpenTarget::Folder, false},
                                           KindCase{"word", "W", true, OpenTarget::WorkDocument, true},
                                           KindCase{"excel", "E", true, OpenTarget::WorkDocument, true},
                                           KindCase{"powerPoint", "P", true, OpenTarget::WorkDocument, true},
                                           KindCase{"kindF", "F", true, OpenTarget::WorkDocument, true},
                                           KindCase{"kindH", "H", true, OpenTarget::WorkDocument, true},
                                           KindCase{"kindL", "L", true, OpenTarget::WorkDocument, true},
                                           KindCase{"browser", "N", true, OpenTarget::Browser, false},
                                           KindCase{"mail", "O", true, OpenTarget::Mail, false},
                                           KindCase{"choice", "A", false, OpenTarget::Folder, false},
                                           KindCase{"typing", "Z", false, OpenTarget::Folder, false},
                                           KindCase{"lowerCase", "w", false, OpenTarget::Folder, false},
                                           KindCase{"twoLetters", "WE", false, OpenTarget::Folder, false}),
                         CaseName());

// ---- the work document ----

struct ScriptCase
{
    std::string name;
    const char *firstLine; // nullptr: no script file
    // The expected work-document name, which may be empty.
    const char *name_;
};

class WorkDocument : public ::testing::TestWithParam<ScriptCase>
{};

TEST_P(WorkDocument, IsBetweenTheFirstAtAndTheFirstHash)
{
    TempFolder folder;
    QString path = folder.file(u("320104.rar"));
    // Only the first line matters; the second line is there to show that later lines are not read.
    if (GetParam().firstLine)
        ASSERT_TRUE(platform::text::writeLines(path, {u(GetParam().firstLine), u("MD@x#")}).ok);
    else
        path = folder.file(u("missing.rar"));
    EXPECT_EQ(workDocumentName(path), u(GetParam().name_));
}

// The name runs from just after the first @ to the first #. With no @ it starts at the line's
// start. A # before the @, no #, or nothing between the two gives an empty name.
INSTANTIATE_TEST_SUITE_P(Script, WorkDocument,
                         ::testing::Values(ScriptCase{"copyLine", "CF@jisuanji.odt#office\\3201.odt", "jisuanji.odt"},
                                           ScriptCase{"folderBeforeAt", "CF$@from.eml#mail\\from1.rar", "from.eml"},
                                           ScriptCase{"hashBeforeAt", "CF#x@y", ""},
                                           ScriptCase{"noHash", "CF@jisuanji.odt", ""},
                                           ScriptCase{"noAt", "CFname.odt#x", "CFname.odt"},
                                           ScriptCase{"emptyName", "CF@#x", ""},
                                           ScriptCase{"missingScript", nullptr, ""}),
                         CaseName());

TEST(WorkDocument, NoScriptPathNamesNothing)
{
    // An empty path is not opened at all and names nothing.
    EXPECT_EQ(workDocumentName(QString()), QString());
}

struct PlainNameCase
{
    std::string name;
    const char *fileName;
    bool plain;
};

class PlainName : public ::testing::TestWithParam<PlainNameCase>
{};

TEST_P(PlainName, OnlyANameInsideTheFolder)
{
    EXPECT_EQ(isPlainFileName(u(GetParam().fileName)), GetParam().plain);
}

// Empty, ".", ".." and anything with a slash or backslash are refused, so the name stays inside
// the folder.
INSTANTIATE_TEST_SUITE_P(
    Names, PlainName,
    ::testing::Values(PlainNameCase{"document", "jisuanji.odt", true}, PlainNameCase{"chinese", "活动安排.txt", true},
                      PlainNameCase{"empty", "", false}, PlainNameCase{"dot", ".", false},
                      PlainNameCase{"dotDot", "..", false}, PlainNameCase{"slash", "a/b.odt", false},
                      PlainNameCase{"backslash", "..\\b.odt", false}, PlainNameCase{"absolute", "/etc/passwd", false}),
    CaseName());

// ---- the answer demonstration ----

struct DemoCase
{
    std::string name;
    bool readable;
    // The mode file's lines: the first is the mode and the second the target prefix.
    QStringList lines;
    // The question's stem, which completes the target.
    const char *stem;
    AnswerDemo::Kind kind;
    const char *target;
};

class Demo : public ::testing::TestWithParam<DemoCase>
{};

TEST_P(Demo, FollowsTheModeFile)
{
    const DemoCase &c = GetParam();
    // An unreadable mode file is passed as nullopt rather than as an empty list.
    const AnswerDemo demo = answerDemo(c.readable ? std::optional(c.lines) : std::nullopt, u(c.stem));
    EXPECT_EQ(demo.kind, c.kind);
    EXPECT_EQ(demo.target, u(c.target));
}

// Mode "0" after trimming is None, "1" opens stem + "02.rar" (3201 gives 320102.rar), and "2" or
// an empty mode joins line two with the stem. An unreadable file, an empty stem, a stem holding
// ".." and stem 3001 all give None.
INSTANTIATE_TEST_SUITE_P(
    Mode, Demo,
    ::testing::Values(DemoCase{"none", true, {u("0")}, "3201", AnswerDemo::Kind::None, ""},
                      DemoCase{"noneWithBlanks", true, {u(" 0 "), u("x")}, "3201", AnswerDemo::Kind::None, ""},
                      DemoCase{"program", true, {u("1")}, "3201", AnswerDemo::Kind::Program, "320102.rar"},
                      DemoCase{"shellTarget",
                               true,
                               {u("2"), u("https://demo.example.org/?id=")},
                               "3402",
                               AnswerDemo::Kind::ShellTarget,
                               "https://demo.example.org/?id=3402"},
                      DemoCase{"emptyModeIsAShellTarget",
                               true,
                               {u(""), u("/srv/demo/")},
                               "3101",
                               AnswerDemo::Kind::ShellTarget,
                               "/srv/demo/3101"},
                      DemoCase{"unreadableIsNone", false, {}, "3201", AnswerDemo::Kind::None, ""},
                      DemoCase{"stemLeavingTheFolder", true, {u("1")}, "../x", AnswerDemo::Kind::None, ""},
                      DemoCase{"stemOfAnotherForm", true, {u("1")}, "3001", AnswerDemo::Kind::None, ""},
                      DemoCase{"emptyStem", true, {u("2"), u("https://x/")}, "", AnswerDemo::Kind::None, ""}),
    CaseName());

// ---- programs ended, the folder's window, the score box ----

TEST(EndedPrograms, RedoLeavesTheEditorAndEndsTheBrowserSimulatorLast)
{
    // Redo ends five programs twice, without notepad.exe, and browsim.exe comes once at the end.
    const std::vector<std::string> expected = {"winword.exe",    "excel.exe",      "powerpnt.exe", "mailsim.exe",
                                               "webbrowser.exe", "winword.exe",    "excel.exe",    "powerpnt.exe",
                                               "mailsim.exe",    "webbrowser.exe", "browsim.exe"};
    EXPECT_EQ(std::vector<std::string>(redoEndedPrograms().begin(), redoEndedPrograms().end()), expected);
}

TEST(EndedPrograms, LeavingPracticeEndsEverySevenTwice)
{
    // Leaving practice ends all seven, notepad.exe first, as two identical passes.
    const std::vector<std::string> seven = {"notepad.exe", "winword.exe",    "excel.exe",  "powerpnt.exe",
                                            "mailsim.exe", "webbrowser.exe", "browsim.exe"};
    std::vector<std::string> expected = seven;
    expected.insert(expected.end(), seven.begin(), seven.end());
    EXPECT_EQ(std::vector<std::string>(practiceCloseEndedPrograms().begin(), practiceCloseEndedPrograms().end()),
              expected);
}

TEST(FolderWindow, IsNamedByTheFolderItself)
{
    // The window is named by the last path part: a trailing slash is dropped and backslashes split
    // too. An empty path or the root gives an empty name.
    EXPECT_EQ(folderWindowName(u("/home/s/Answer/WINST")), u("WINST"));
    EXPECT_EQ(folderWindowName(u("/home/s/Answer/")), u("Answer"));
    EXPECT_EQ(folderWindowName(u("C:\\Answer\\WINST")), u("WINST"));
    EXPECT_EQ(folderWindowName(QString()), QString());
    EXPECT_EQ(folderWindowName(u("/")), QString());
}

TEST(ScoreMessage, ShowsTheShortestNumber)
{
    // Scores use the shortest form here, so 15 and 0 show with no decimal while 7.5 keeps its one.
    EXPECT_EQ(scoreMessage(15), u("您得分为：15\r\n\r\n评分详情在题目要求下方，拉滚动条可见。"));
    EXPECT_EQ(scoreMessage(7.5), u("您得分为：7.5\r\n\r\n评分详情在题目要求下方，拉滚动条可见。"));
    EXPECT_EQ(scoreMessage(0), u("您得分为：0\r\n\r\n评分详情在题目要求下方，拉滚动条可见。"));
}

} // namespace
