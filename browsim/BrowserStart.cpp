/*
 * Decides at start-up whether the browser may open and, if so, builds its window and centres it.
 * The exam state is read first, then the account is checked. Only after both pass are the locale,
 * home page and options set up for FrmIE.
 */
#include "browsim/BrowserStart.h"

#include "browsim/ExamState.h"
#include "browsim/FrmIE.h"
#include "browsim/HomePage.h"
#include "platform/prompt/Prompt.h"
#include "platform/registry/RegStore.h"
#include "platform/text/Utf8.h"

#include <QGuiApplication>
#include <QLocale>
#include <QScreen>

#include <unistd.h>

namespace browsim {

namespace prompt = platform::prompt;

EngineAccount engineAccountOfThisProcess()
{
    EngineAccount account;
    // An effective user id of 0 counts as administrator.
    account.administrator = ::geteuid() == 0;
    // The sandbox counts as off if the disable variable is set at all, whatever its value, or if
    // --no-sandbox is one of the space-separated words of the flags variable.
    account.sandboxOff =
        qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX") ||
        qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").split(QLatin1Char(' ')).contains(u("--no-sandbox"));
    return account;
}

std::unique_ptr<FrmIE> startBrowser(const StartOptions &options)
{
    const std::optional<ExamState> state = readExamState(options.programFolder);
    if (!state) {
        prompt::systemBox(u("此系统需要在考试状态下才能打开，\r\n请不要单独打开此程序！"), u("请先打开晴川练习系统！"),
                          prompt::Icon::Information, prompt::Buttons::Ok);
        return nullptr;
    }
    // Said here: the engine would end the program without a word.
    if (options.account.administrator && !options.account.sandboxOff) {
        prompt::systemBox(
            u("网页浏览器不能以系统管理员（root）身份运行：网页引擎在管理员身份下无法启用它的安全沙箱。\r\n"
              "请以学生自己的账户登录后再打开。"),
            u("网页浏览器"), prompt::Icon::Critical, prompt::Buttons::Ok);
        return nullptr;
    }

    // A Chinese system's browser: the web engine takes the encoding of pages
    // that name none (code page 936) and its own texts from the locale.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));

    BrowserOptions browser;
    browser.programFolder = options.programFolder;
    browser.state = *state;
    // A setting passed in the options wins; otherwise it is read from the default registry store.
    const QString setting =
        options.startPageSetting ? *options.startPageSetting : readStartPageSetting(platform::registry::defaultStore());
    browser.homePage = homePageUrl(setting, *state);
    browser.dialogs = options.dialogs;
    browser.quit = options.quit;
    browser.clearAddressMs = options.clearAddressMs;

    auto window = std::make_unique<FrmIE>(browser);
    // Centres the whole frame, not just the client, on the primary screen's available area. With
    // no primary screen the window keeps its place.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
    window->show();
    // The caller owns the shown window; it lives as long as the returned pointer.
    return window;
}

} // namespace browsim
