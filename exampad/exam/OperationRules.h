#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <span>

// The operation window's rules, apart from the window: what each kind of
// operation question tells the student and opens, the question shown as
// rich text, the answer demonstration, and which programs are ended when.
namespace exampad::practice {

// The sentence that begins the question.
enum class Instruction {
    Document, // "请打开" folder "/" work document "文件进行作答。"
    Folder,   // "请打开" folder "文件夹进行作答。"
    Browser,  // "请打开IE浏览器进行作答。", the folder named again after the text
    Mail,     // "请打开邮件程序进行作答(如需密码，请输入846)。"
};

// What "打开本题" opens.
enum class OpenTarget {
    WorkDocument, // the work document in the question's folder
    Folder,       // the question's folder in the file manager
    Browser,      // browsim from the program folder
    Mail,         // mailsim from the program folder
};

struct OperationKind
{
    const char16_t *kind;
    Instruction instruction;
    OpenTarget opens;
    // The file label names the work document.
    bool namesWorkDocument;
};

std::span<const OperationKind> operationKinds();
// Null for a letter that is no operation kind.
const OperationKind *operationKind(QStringView kind);

// The work document named in the first line of the preparation script at
// `scriptPath`: between its first "@" and first "#"; empty when the "#"
// does not come after the "@" or the script cannot be read.
QString workDocumentName(const QString &scriptPath);

// A work document opened from the question's folder must be a plain name
// there: no separator, not "." or "..".
bool isPlainFileName(QStringView name);

// What the question display shows of one question.
struct OperationView
{
    int number = 0; // its row of the question table
    QString kind;
    QString folder;
    QString workDocument;
    QString text; // lines each ended by the separator
    QString score;
    QString detail;
    QString hint;
    bool graded = false; // the score block
    bool hinted = false; // the hint block
};

// The instruction sentence of the question's kind; empty for another kind.
QString instructionSentence(const OperationView &view);

// The rich text of the question: the prologue, the instruction and the
// text (for a browser question the folder once more), the red score block
// when graded, the green hint block when hinted, and the end. "\", "{"
// and "}" of every text are escaped, so they show as written; every "◎"
// becomes a paragraph break.
QString operationRtf(const OperationView &view);

// The box after grading: the score in its shortest form and where the
// details are.
QString scoreMessage(double score);

inline constexpr const char *RegradeQuestion = "本题已评，要再次评分吗？";
inline constexpr const char *RegradeTitle = "再次评分";
inline constexpr const char *NoticeTitle = "考试系统提示";
inline constexpr const char *HintMessage =
    "【答题一般有多种方法，本答案仅供参考】答案提示显示在题目下方，您可以拉滚动条看提示信息。\r\n\r\n"
    "答案演示时，点一下演示窗口会暂停，再点一下就会继续。";
inline constexpr const char *RedoQuestion = "将要重置试题，本题已作答信息将删除，确定重新加载试题吗？";
inline constexpr const char *GradingNotice = "正在进行评分，请耐心等待，并且不要操作电脑...";
// Detail of a question whose kind has no grader.
inline constexpr const char *NoGraderReason = "这一类题目没有评分程序，本题不能评分，得0分。";

// The answer demonstration after a hint, from the mode file "288860.rar":
// line 1 "0" none, "1" the question's own program, anything else the
// shell's default action on line 2 followed by the stem.
struct AnswerDemo
{
    enum class Kind { None, Program, ShellTarget };
    Kind kind = Kind::None;
    // The program's file name in the data folder, or the shell target.
    QString target;
};

// A stem as the question loader makes it: "3", a kind's place, two digits.
bool isQuestionStem(QStringView stem);

// `modeLines` are the mode file's lines, nothing when it cannot be read:
// then, as for a stem of another form, there is no demonstration.
AnswerDemo answerDemo(const std::optional<QStringList> &modeLines, const QString &stem);

// Redo ends these, in this order: the Office programs and both
// simulators, the browser simulator once; a text editor stays open.
std::span<const char *const> redoEndedPrograms();
// Leaving a practice question ends these, in this order.
std::span<const char *const> practiceCloseEndedPrograms();

// The folder's own name, which the file manager's window shows; empty for
// an empty path.
QString folderWindowName(const QString &folder);

} // namespace exampad::practice
