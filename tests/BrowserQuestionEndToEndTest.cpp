// The sample browser questions from start to end, as in an exam: exampad
// prepares the answer folder and the exam-state file in a freshly staged
// installation, the student works in the real browser window (the address
// typed, links clicked, the toolbar's Back, File > Save As, the page's
// context menu) and closes it, and exampad's browser grader grades what the
// browser left. The two programs meet only through those files.
#include "browsim/BrowserStart.h"
#include "browsim/BrowserView.h"
#include "browsim/FrmIE.h"
#include "browsim/SaveAs.h"
#include "exampad/grading/tests/GradingTestSupport.h"
#include "exampad/home/QuestionLoader.h"
#include "exampad/shared/AnswerFolderScript.h"
#include "exampad/shared/GlobalState.h"
#include "platform/registry/RegStore.h"
#include "platform/text/TextFile.h"
#include "testing/SampleInstall.h"
#include "testing/ScriptedDialogs.h"
#include "testing/ScriptedPrompt.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <gtest/gtest.h>

#include <memory>

using namespace exampad;

namespace {
constexpr int LoadTimeoutMs = 15000;
using browsim::SaveType;

class BrowserQuestion : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { s_install = std::make_unique<SampleInstall>(u(DATA_SOURCE_DIR)); }
    static void TearDownTestSuite() { s_install.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(s_install->ok()) << s_install->error().toStdString();
        // The browser reads its home page from the settings: never the user's own.
        platform::registry::setDefaultStoreFile(m_answers.file(u("registry.json")));
        resetGlobalState();
        s_install->use();
        SepChar = u("◎");
        KsPath = m_answers.makeDir(u("Answer"));
        QFile::remove(ProgramFolder + u("/ietest.rar"));
    }

    void TearDown() override
    {
        m_window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        resetGlobalState();
        platform::registry::setDefaultStoreFile(QString());
    }

    // Loads browser question `number` into row 1 and prepares its answer
    // folder, as opening the question does.
    void prepare(int number)
    {
        ASSERT_TRUE(InitShiTi(1, 1, u("N"), qint16(number), u("5"), QString()).ok);
        CurTi = 1;
        const PrepareReport prepared = PrepareAnswerFolder(ShiTi(1, Given), ShiTi(1, Folder));
        ASSERT_TRUE(prepared.skipped.isEmpty()) << prepared.skipped.join(u("\n")).toStdString();
        ASSERT_TRUE(prepared.examStateWritten);
    }

    // Starts the browser from the program folder as main does, on the blank page.
    void startBrowser()
    {
        browsim::StartOptions options;
        options.programFolder = ProgramFolder;
        options.dialogs = &m_dialogs;
        options.quit = [this] { ++m_quits; };
        m_window = browsim::startBrowser(options);
        ASSERT_TRUE(m_window) << "the browser refused to start";
        QSignalSpy settled(m_window.get(), &browsim::FrmIE::pageSettled);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !settled.isEmpty(); }, LoadTimeoutMs)) << "no blank page";
        EXPECT_EQ(shownPage(), u("blank.htm"));
    }

    QString shownPage() const { return m_window->view()->url().fileName(); }

    template <typename T> T *find(const char *name) const
    {
        T *found = m_window->findChild<T *>(u(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Runs `action` and waits until the page it leads to is shown with its
    // caption and address.
    template <typename Action> void settle(Action action)
    {
        QSignalSpy settled(m_window.get(), &browsim::FrmIE::pageSettled);
        action();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !settled.isEmpty(); }, LoadTimeoutMs)) << "no page settled";
    }

    void typeAddress(const char *address)
    {
        auto *box = find<QLineEdit>("Text1");
        settle([&] {
            box->clear();
            QTest::keyClicks(box, u(address));
            QTest::keyClick(box, Qt::Key_Return);
        });
    }

    // Scrolls the first `selector` element whose text (or picture source) is
    // `match` into view, as the student would, and says where it lies.
    QPoint elementAt(const char *selector, const QString &match)
    {
        const QString wanted = QString::fromUtf8(QJsonDocument(QJsonArray{match}).toJson(QJsonDocument::Compact));
        const QString script = u("(function () { var want = %1[0]; var all = document.querySelectorAll('%2');"
                                 " for (var i = 0; i < all.length; i++) { var e = all[i];"
                                 "  if (e.textContent.trim() === want || e.getAttribute('src') === want) {"
                                 "   e.scrollIntoView({block: 'center'}); var r = e.getBoundingClientRect();"
                                 "   return [r.left + r.width / 2, r.top + r.height / 2]; } }"
                                 " return []; })()")
                                   .arg(wanted, u(selector));
        QVariant answer;
        // The pages' own scripts are off in the browser; ours runs in a world of its own.
        m_window->view()->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                                                [&answer](const QVariant &result) { answer = result; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return answer.isValid(); }, LoadTimeoutMs));
        const QVariantList xy = answer.toList();
        EXPECT_EQ(xy.size(), 2) << "not on the page: " << match.toStdString();
        return xy.size() == 2 ? QPoint(qRound(xy[0].toDouble()), qRound(xy[1].toDouble())) : QPoint();
    }

    void clickLink(const char *text)
    {
        const QPoint at = elementAt("a", u(text));
        settle([&] { QTest::mouseClick(m_window->view()->focusProxy(), Qt::LeftButton, {}, at); });
    }

    void back()
    {
        settle([&] { QTest::mouseClick(find<QWidget>("LblICO_1"), Qt::LeftButton, {}, QPoint(5, 5)); });
    }

    // File > Save As, the dialog answered with `name` in the answer folder
    // and the type picked.
    void saveAs(const char *name, SaveType type)
    {
        m_dialogs.answers.append({KsPath + u("/") + u(name), int(type)});
        find<QAction>("mnuFileSaveAs")->trigger();
        EXPECT_TRUE(m_dialogs.answers.isEmpty()) << "no dialog for " << name;
        EXPECT_EQ(m_window->SaveName, KsPath + u("/") + u(name));
    }

    // A right click on the element, the context menu's item clicked, the
    // dialog answered with `name` in the answer folder, the download ended.
    void saveFromContextMenu(const char *selector, const char *match, const char *item, const char *name)
    {
        const QPoint at = elementAt(selector, u(match));
        QTest::mouseClick(m_window->view()->focusProxy(), Qt::RightButton, {}, at);
        QMenu *menu = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return (menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) != nullptr; },
            LoadTimeoutMs))
            << "no context menu over " << match;
        QAction *wanted = nullptr;
        for (QAction *action : menu->actions()) {
            if (action->text() == u(item))
                wanted = action;
        }
        ASSERT_NE(wanted, nullptr) << "no item " << item;

        m_dialogs.answers.append({KsPath + u("/") + u(name), 1});
        QSignalSpy ended(m_window.get(), &browsim::FrmIE::downloadEnded);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(wanted).center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !ended.isEmpty(); }, LoadTimeoutMs)) << "no download of " << name;
        EXPECT_TRUE(ended.first().first().toBool()) << name;
    }

    void closeBrowser()
    {
        find<QAction>("mnuFileClose")->trigger();
        EXPECT_EQ(m_quits, 1);
        // main's event loop returns and the window goes with it.
        m_window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QByteArray answerFile(const char *name) const
    {
        QFile file(KsPath + u("/") + u(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static inline std::unique_ptr<SampleInstall> s_install;
    TempFolder m_answers;
    ScriptedDialogs m_dialogs;
    ScriptedPrompt m_prompt;
    ScopedPrompt m_scopedPrompt{m_prompt};
    int m_quits = 0;
    std::unique_ptr<browsim::FrmIE> m_window;
};

struct WorkedCase
{
    std::string name;
    int number;
    bool worked;
    const char *score;
};

void PrintTo(const WorkedCase &c, std::ostream *os)
{
    *os << c.name;
}

class WorkedBrowserQuestion : public BrowserQuestion, public ::testing::WithParamInterface<WorkedCase>
{
public:
    // The news page complete, the introduction as text, the school badge
    // from the introduction's context menu.
    void workSchoolSite()
    {
        typeAddress("www.qczx.example.org");
        ASSERT_EQ(shownPage(), u("index.htm"));
        clickLink("校园新闻");
        ASSERT_EQ(shownPage(), u("news.htm"));
        saveAs("xinwen.htm", SaveType::CompletePage);
        back();
        clickLink("学校简介");
        ASSERT_EQ(shownPage(), u("jianjie.htm"));
        saveAs("jianjie.txt", SaveType::Text);
        saveFromContextMenu("img", "logo.png", "图片另存为(&S)...", "logo.png");
    }

    // A page as HTML only, another as a web archive, and the file a link
    // offers, from the link's context menu.
    void workScienceSite()
    {
        typeAddress("kepu.example.net");
        ASSERT_EQ(shownPage(), u("index.htm"));
        clickLink("走近人工智能");
        ASSERT_EQ(shownPage(), u("ai.htm"));
        saveAs("ai.htm", SaveType::HtmlOnly);
        back();
        clickLink("网络安全小知识");
        ASSERT_EQ(shownPage(), u("anquan.htm"));
        saveAs("anquan.mht", SaveType::WebArchive);
        saveFromContextMenu("a", "下载《青少年安全上网手册》", "目标另存为(&A)...", "shouce.rar");
    }
};

TEST_P(WorkedBrowserQuestion, GradesWhatTheBrowserLeft)
{
    const WorkedCase &c = GetParam();
    prepare(c.number);
    startBrowser();
    if (c.worked) {
        if (c.number == 1)
            workSchoolSite();
        else
            workScienceSite();
    }
    closeBrowser();
    EXPECT_TRUE(m_prompt.asked.isEmpty()) << m_prompt.asked.value(0).text.toStdString();

    grading_fixtures::gradeLikeTheProgram(1);
    EXPECT_EQ(ShiTi(1, Score).toStdString(), c.score) << ShiTi(1, Detail).toStdString();
    EXPECT_EQ(ShiTi(1, Detail).isEmpty(), c.worked) << ShiTi(1, Detail).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Samples, WorkedBrowserQuestion,
                         ::testing::Values(WorkedCase{"schoolSiteWorked", 1, true, "5"},
                                           WorkedCase{"schoolSiteUntouched", 1, false, "0"},
                                           WorkedCase{"scienceSiteWorked", 2, true, "5"},
                                           WorkedCase{"scienceSiteUntouched", 2, false, "0"}),
                         CaseName());

// The text export begins with an empty line; the first-line check reads the
// page's first line of text past it.
TEST_F(BrowserQuestion, TheTextExportMeetsTheFirstLineCheck)
{
    prepare(1);
    startBrowser();
    typeAddress("www.qczx.example.org");
    clickLink("学校简介");
    saveAs("jianjie.txt", SaveType::Text);
    closeBrowser();

    const QByteArray text = answerFile("jianjie.txt");
    ASSERT_TRUE(text.startsWith("\r\n")) << text.left(40).toStdString();
    const QStringList lines = platform::text::splitLines(platform::text::decode(text));
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[1], u("学校简介"));

    struct Row
    {
        const char *firstLine;
        const char *score;
    };
    for (const Row &row : {Row{"学校简介", "5"}, Row{"返回首页", "0"}}) {
        const QString points = m_answers.write(
            u("points.rar"), platform::text::encode(u("TXT|jianjie.txt|") + u(row.firstLine) + u("\r\n")));
        ShiTi(1, Answer) = points;
        grading_fixtures::gradeLikeTheProgram(1);
        EXPECT_EQ(ShiTi(1, Score).toStdString(), row.score) << row.firstLine << ": " << ShiTi(1, Detail).toStdString();
    }
}

} // namespace
