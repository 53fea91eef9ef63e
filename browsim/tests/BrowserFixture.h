#pragma once

// The browser window started as main starts it, in a fresh program folder
// and pages folder, with scripted dialogs and prompt.
#include "browsim/BrowserStart.h"
#include "browsim/BrowserView.h"
#include "browsim/FrmIE.h"
#include "platform/text/TextFile.h"
#include "testing/ScriptedDialogs.h"
#include "testing/ScriptedPrompt.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"
#include "testing/TypeText.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace browsim_test {
using namespace browsim;
inline constexpr int LoadTimeoutMs = 15000;
inline constexpr const char *Site = "http://www.qczx.example.org/";

inline QByteArray page(const char *utf8)
{
    return platform::text::encode(u(utf8).replace(u("\n"), u("\r\n")));
}

inline QByteArray pngBytes(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "png");
    return bytes;
}

class Browser : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_program = m_dir.makeDir(u("prog"));
        m_pages = m_dir.makeDir(u("answer/web1"));
        m_answer = m_dir.file(u("answer"));
        pageFile("blank.htm", "<html>\n<head><title>空白页</title></head>\n<body>\n</body>\n</html>\n");
        pageFile("dnserror.htm", "<html>\n<head><title>无法显示网页</title></head>\n<body><p>无法显示网页</p></body>\n"
                                 "</html>\n");
        pageFile("index.htm", "<html>\n<head><title>晴川中学</title></head>\n<body>\n"
                              "<p><a id=\"news\" href=\"news.htm\">校园新闻</a></p>\n"
                              "<p><a id=\"about\" href=\"about.htm\" target=\"_blank\">学校简介</a></p>\n"
                              "<p><a id=\"notes\" href=\"notes.rar\">下载资料</a></p>\n"
                              "<p><img id=\"logo\" src=\"logo.png\"></p>\n"
                              "</body>\n</html>\n");
        pageFile("news.htm", "<html>\n<head><TITLE>School NEWS</TITLE></head>\n<body>\n"
                             "<p><IMG SRC=\"Campus.png\"></p>\n<p>近日 消息</p>\n</body>\n</html>\n");
        pageFile("about.htm", "<html>\n<body><p>没有标题</p></body>\n</html>\n");
        m_dir.write(u("answer/web1/notes.rar"), QByteArray("linked file \x01\x02\x03", 15));
        m_dir.write(u("answer/web1/logo.png"), pngBytes(QSize(12, 8)));
        m_dir.write(u("prog/iepath.txt"), "img/\r\n");
        examState(m_pages + u("/\r\nindex.htm\r\nwww.QCZX.example.org\r\n"));
    }

    void TearDown() override
    {
        m_window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
    }

    void pageFile(const char *name, const char *utf8) { m_dir.write(u("answer/web1/") + u(name), page(utf8)); }
    void examState(const QString &text) { m_dir.write(u("prog/ietest.rar"), platform::text::encode(text)); }

    // Starts the browser as main does and waits for the blank page.
    void start(const QString &startPage = QString(), int clearMs = 100)
    {
        StartOptions options;
        options.programFolder = m_program;
        options.dialogs = &m_dialogs;
        options.quit = [this] { ++m_quits; };
        options.startPageSetting = startPage;
        options.clearAddressMs = clearMs;
        m_window = startBrowser(options);
        ASSERT_TRUE(m_window);
        QSignalSpy first(m_window.get(), &FrmIE::pageSettled);
        ASSERT_TRUE(first.wait(LoadTimeoutMs)) << "the blank page never settled";
        // The window empties its address box once, shortly after start; on a
        // loaded machine that can come after the blank page, into what a test
        // has typed. A test that types waits for it; one that watches the
        // emptying itself starts with a long interval.
        if (clearMs < LoadTimeoutMs) {
            const auto *clear = m_window->findChild<QTimer *>(u("Timer1"));
            ASSERT_NE(clear, nullptr);
            ASSERT_TRUE(QTest::qWaitFor([clear] { return !clear->isActive(); }, LoadTimeoutMs))
                << "the address box was never emptied";
        }
    }

    // Runs `action` and waits until the page it leads to is settled.
    template <typename Action> void settle(Action action)
    {
        QSignalSpy settled(m_window.get(), &FrmIE::pageSettled);
        action();
        ASSERT_TRUE(settled.wait(LoadTimeoutMs)) << "no page settled";
    }

    void typeAndGo(const QString &address)
    {
        settle([&] {
            address1()->clear();
            typeText(address1(), address);
            QTest::keyClick(address1(), Qt::Key_Return);
        });
    }

    // Where an element of the page lies in the view, once the page says.
    QPoint centreOf(const char *id)
    {
        QVariant answer;
        m_window->view()->page()->runJavaScript(
            u("(function () { var r = document.getElementById('%1').getBoundingClientRect();"
              " return [r.left + r.width / 2, r.top + r.height / 2]; })()")
                .arg(u(id)),
            QWebEngineScript::ApplicationWorld, [&answer](const QVariant &result) { answer = result; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return answer.isValid(); }, LoadTimeoutMs)) << id;
        const QVariantList xy = answer.toList();
        return xy.size() == 2 ? QPoint(qRound(xy[0].toDouble()), qRound(xy[1].toDouble())) : QPoint();
    }

    // A real click: the engine skips pages in the history that a script
    // left without the user's doing.
    void clickInPage(const char *id)
    {
        const QPoint at = centreOf(id);
        QTest::mouseClick(m_window->view()->focusProxy(), Qt::LeftButton, {}, at);
    }

    void clickLink(const char *id)
    {
        settle([&] { clickInPage(id); });
    }

    static bool waitFor(const std::function<bool()> &condition) { return QTest::qWaitFor(condition, 5000); }

    // The pointer passes over a control.
    void hoverOver(const QString &name, QPoint at)
    {
        QWidget *widget = find<QWidget>(name);
        QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    }

    // Clicks where the pointer would be; the widget on top there takes it.
    void clickHotspot(const QString &name, QPoint at = QPoint(5, 5))
    {
        settle([&] { QTest::mouseClick(find<QWidget>(name), Qt::LeftButton, {}, at); });
    }

    template <typename T = QWidget> T *find(const QString &name) const
    {
        T *found = m_window->findChild<T *>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    QLineEdit *address1() const { return find<QLineEdit>(u("Text1")); }
    QLabel *status5() const { return find<QLabel>(u("Label5")); }
    QAction *action(const char *name) const { return find<QAction>(u(name)); }
    QString shownPage() const { return m_window->view()->url().fileName(); }

    TempFolder m_dir;
    QString m_program;
    QString m_pages;
    QString m_answer;
    ScriptedDialogs m_dialogs;
    ScriptedPrompt m_prompt;
    ScopedPrompt m_scopedPrompt{m_prompt};
    int m_quits = 0;
    std::unique_ptr<FrmIE> m_window;
};
} // namespace browsim_test
