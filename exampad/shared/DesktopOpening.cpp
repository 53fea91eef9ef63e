#include "exampad/shared/DesktopOpening.h"

#include "exampad/shared/MessageBox.h"
#include "platform/shell/Shell.h"
#include "platform/text/Utf8.h"

namespace exampad {

namespace {
using platform::shell::Opening;

const char *const Title = "考试系统提示";

bool tell(Opening outcome, const char *missing, const char *noProgram, const QString &what)
{
    const char *text = nullptr;
    switch (outcome) {
    case Opening::Opened:
        return true;
    case Opening::Refused:
        return false;
    case Opening::Missing:
        text = missing;
        break;
    case Opening::NoProgram:
        text = noProgram;
        break;
    }
    if (text)
        ShowMsg(u(text).arg(what), 3, u(Title));
    return false;
}
} // namespace

bool openLinkForStudent(const QString &link)
{
    return tell(platform::shell::openLinkChecked(link), nullptr,
                "无法打开网址：\r\n%1\r\n这台电脑上没有设置打开网页的程序。", link.trimmed());
}

bool openDocumentForStudent(const QString &path)
{
    return tell(platform::shell::openLocalChecked(path), "找不到文件：\r\n%1",
                "无法打开文件：\r\n%1\r\n这台电脑上没有设置打开这类文件的程序。", path);
}

} // namespace exampad
