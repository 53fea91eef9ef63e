#include "exampad/exam/OperationRules.h"

#include "exampad/exam/TypingLogic.h"
#include "exampad/grading/GradingContract.h"
#include "platform/paths/DataPath.h"
#include "platform/richtext/RichText.h"
#include "platform/text/TextFile.h"
#include "platform/text/Utf8.h"
#include "platform/vb/VbText.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace exampad::practice {

namespace vb = platform::vb;

namespace {
constexpr OperationKind OperationKinds[] = {
    {u"X", Instruction::Folder, OpenTarget::Folder, false},
    {u"W", Instruction::Document, OpenTarget::WorkDocument, true},
    {u"E", Instruction::Document, OpenTarget::WorkDocument, true},
    {u"P", Instruction::Document, OpenTarget::WorkDocument, true},
    {u"F", Instruction::Document, OpenTarget::WorkDocument, true},
    {u"N", Instruction::Browser, OpenTarget::Browser, false},
    {u"H", Instruction::Document, OpenTarget::WorkDocument, true},
    {u"L", Instruction::Document, OpenTarget::WorkDocument, true},
    {u"O", Instruction::Mail, OpenTarget::Mail, false},
};

// Every program a question may have opened, in the order they go.
constexpr const char *RedoEnded[] = {"winword.exe",    "excel.exe",      "powerpnt.exe", "mailsim.exe",
                                     "webbrowser.exe", "winword.exe",    "excel.exe",    "powerpnt.exe",
                                     "mailsim.exe",    "webbrowser.exe", "browsim.exe"};
constexpr const char *PracticeCloseEnded[] = {
    "notepad.exe", "winword.exe", "excel.exe", "powerpnt.exe", "mailsim.exe", "webbrowser.exe", "browsim.exe",
    "notepad.exe", "winword.exe", "excel.exe", "powerpnt.exe", "mailsim.exe", "webbrowser.exe", "browsim.exe"};

const QString Separator = u("◎");

QString escaped(const QString &text)
{
    return platform::richtext::escape(text);
}
} // namespace

std::span<const OperationKind> operationKinds()
{
    return OperationKinds;
}

const OperationKind *operationKind(QStringView kind)
{
    for (const OperationKind &entry : OperationKinds) {
        if (kind == QStringView(entry.kind))
            return &entry;
    }
    return nullptr;
}

QString workDocumentName(const QString &scriptPath)
{
    if (scriptPath.isEmpty())
        return {};
    const std::optional<QString> line = platform::text::firstLine(scriptPath);
    if (!line)
        return {};
    return grading::workDocumentName(*line).value_or(QString());
}

bool isPlainFileName(QStringView name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(u'\\') &&
           !name.contains(QChar(0));
}

QString instructionSentence(const OperationView &view)
{
    const OperationKind *kind = operationKind(view.kind);
    if (!kind)
        return {};
    switch (kind->instruction) {
    case Instruction::Document:
        // The folder is a path of this system, so the name joins it with
        // the system's separator.
        return u("请打开") + view.folder + QLatin1Char('/') + view.workDocument + u("文件进行作答。");
    case Instruction::Folder:
        return u("请打开") + view.folder + u("文件夹进行作答。");
    case Instruction::Browser:
        return u("请打开IE浏览器进行作答。");
    case Instruction::Mail:
        return u("请打开邮件程序进行作答(如需密码，请输入846)。");
    }
    return {};
}

QString operationRtf(const OperationView &view)
{
    QString body = instructionSentence(view) + Separator + view.text;
    const OperationKind *kind = operationKind(view.kind);
    if (kind && kind->instruction == Instruction::Browser)
        body += Separator + u("考生文件夹路径为 ") + view.folder + Separator;

    QString rtf = richTextPrologue() + escaped(body);
    if (view.graded) {
        rtf += QStringLiteral("\\cf1 ") + u("第") + QString::number(view.number) + u("题得分：") + escaped(view.score) +
               Separator + escaped(vb::trim(view.detail)) + Separator;
    }
    // Hints are plain text like the rest: a path in a hint shows as written.
    if (view.hinted)
        rtf += QStringLiteral("\\cf2 ") + u("答案提示： ") + Separator + escaped(view.hint);
    rtf += QStringLiteral("\\cf0 \\par }");
    return rtf.replace(Separator, QStringLiteral("\\par "));
}

QString scoreMessage(double score)
{
    return u("您得分为：") + vb::shortestDecimal(score) + u("\r\n\r\n评分详情在题目要求下方，拉滚动条可见。");
}

bool isQuestionStem(QStringView stem)
{
    static const QRegularExpression form(QStringLiteral("^3[1-9][0-9]{2}$"));
    return form.match(stem.toString()).hasMatch();
}

AnswerDemo answerDemo(const std::optional<QStringList> &modeLines, const QString &stem)
{
    if (!modeLines || !isQuestionStem(stem))
        return {};
    const QString mode = vb::trim(modeLines->value(0));
    if (mode == QLatin1String("0"))
        return {};
    if (mode == QLatin1String("1"))
        return {AnswerDemo::Kind::Program, stem + QStringLiteral("02.rar")};
    return {AnswerDemo::Kind::ShellTarget, modeLines->value(1) + stem};
}

std::span<const char *const> redoEndedPrograms()
{
    return RedoEnded;
}

std::span<const char *const> practiceCloseEndedPrograms()
{
    return PracticeCloseEnded;
}

QString folderWindowName(const QString &folder)
{
    if (folder.isEmpty())
        return {};
    return QFileInfo(QDir::cleanPath(platform::paths::fromData(folder))).fileName();
}

} // namespace exampad::practice
