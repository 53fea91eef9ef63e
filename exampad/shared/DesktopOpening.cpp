/*
 * Opens links, documents and folders for the student through the platform shell's open calls,
 * which answer later through a callback, and turns failed answers into a message box. tell builds
 * that callback from the texts for the kind of target, the target as shown to the student, and the
 * studentProgramEndings() count at the moment of asking. When the answer comes, a successful open
 * or a refusal says nothing. A failure is shown only if tellsStudent finds the count unchanged;
 * otherwise it goes to the lcShared log.
 */
#include "exampad/shared/DesktopOpening.h"

#include "exampad/shared/Logging.h"
#include "exampad/shared/MessageBox.h"
#include "exampad/shared/StudentPrograms.h"
#include "platform/shell/Shell.h"
#include "platform/text/Utf8.h"

namespace exampad {

namespace {
using platform::shell::Opening;

const char *const Title = "考试系统提示";

// What the box says for each outcome; nullptr says nothing.
struct Texts
{
    const char *missing;
    const char *noProgram;
    const char *failed;
};

// A link has no "not found" text of its own, so Missing shows the same text as Failed.
const Texts LinkTexts{"无法打开网址：\r\n%1\r\n打开网页的程序没能打开它。",
                      "无法打开网址：\r\n%1\r\n这台电脑上没有设置打开网页的程序。",
                      "无法打开网址：\r\n%1\r\n打开网页的程序没能打开它。"};
const Texts DocumentTexts{"找不到文件：\r\n%1", "无法打开文件：\r\n%1\r\n这台电脑上没有设置打开这类文件的程序。",
                          "无法打开文件：\r\n%1\r\n打开这类文件的程序没能打开它。"};
const Texts FolderTexts{"找不到文件夹：\r\n%1", "无法打开文件夹：\r\n%1\r\n这台电脑上没有设置打开文件夹的程序。",
                        "无法打开文件夹：\r\n%1\r\n打开文件夹的程序没能打开它。"};

platform::shell::OpeningDone tell(const Texts &texts, const QString &what)
{
    // Everything is captured by value because the callback runs after the opening call has
    // returned. `asked` is the endings count taken now, at the asking.
    return [texts, what, asked = studentProgramEndings()](Opening outcome) {
        const char *text = nullptr;
        switch (outcome) {
        case Opening::Opened:
        case Opening::Refused:
            return;
        case Opening::Missing:
            text = texts.missing;
            break;
        case Opening::NoProgram:
            text = texts.noProgram;
            break;
        case Opening::Failed:
            text = texts.failed;
            break;
        }
        // The count is read again at answer time: asked 4, then leaving the question raises it to
        // 5 before the answer, so the failure is only logged.
        if (!tellsStudent(outcome, asked, studentProgramEndings())) {
            qCInfo(lcShared).noquote() << QStringLiteral("the desktop's answer about %1 came after the student's "
                                                         "programs were ended: not told")
                                              .arg(what);
            return;
        }
        // Style 3 is the single-button information box; %1 becomes the link or path.
        ShowMsg(u(text).arg(what), 3, u(Title));
    };
}
} // namespace

// A pure check, so it can be tested without a desktop. For example, (Failed, 2, 2) is told,
// (Failed, 2, 3) is not, and (Opened, 2, 2) is not.
bool tellsStudent(Opening outcome, quint64 endingsAsked, quint64 endingsAnswered)
{
    const bool failed = outcome == Opening::Missing || outcome == Opening::NoProgram || outcome == Opening::Failed;
    return failed && endingsAnswered == endingsAsked;
}

void openLinkForStudent(const QString &link)
{
    // The box shows the trimmed link, while the shell is given the link as it came.
    platform::shell::openLinkThen(link, tell(LinkTexts, link.trimmed()));
}

void openDocumentForStudent(const QString &path)
{
    platform::shell::openLocalThen(path, tell(DocumentTexts, path));
}

void openFolderForStudent(const QString &path)
{
    // Folders go through the same local opening as documents; only the texts differ.
    platform::shell::openLocalThen(path, tell(FolderTexts, path));
}

} // namespace exampad
