// The Word, Excel and PowerPoint questions send the student to the Chinese
// LibreOffice: every name their texts and hints quote ("格式" › "段落",
// "平行环绕") must be one that office really shows, and where the hint says.
// The names it shows are the strings of its installed language pack: the
// message catalogues of its dialogs and the labels of its menu commands; a
// menu item or toolbar button must be on the menu or toolbar the hint names,
// as the office's own menu bar, context menu and toolbar files place it. A
// quoted text the student types or looks for (found in the question's scoring
// points, its script or its work document) is the question's own and is not
// a name.
#include "OfficeInterface.h"
#include "testing/QuotedNames.h"
#include "testing/TestText.h"

#include <QDir>
#include <QSet>
#include <gtest/gtest.h>

#include <ostream>
#include <utility>

using office_interface::ChineseOffice;
using office_interface::moduleNamed;
using quoted_names::Claim;
using quoted_names::Place;
using quoted_names::shownName;

namespace {

// Fixed install root. Each test that reads the office skips when its language pack is not
// installed, so without it only the shownName and hintClaims tests run.
const QString OfficeRoot = u("/usr/lib/libreoffice");

// Word, Excel and PowerPoint questions: the second digit 2, 3 or 4.
const QString OfficeQuestions = u("3[234][0-9][0-9]01.txt");

// Constructed on the first call and shared by all later calls, so the installation is read at most
// once per run.
const ChineseOffice &office()
{
    static const ChineseOffice installed(OfficeRoot);
    return installed;
}

// The module a question is worked in, by the second digit of its number.
const office_interface::Module *questionModule(const QString &number)
{
    // Question numbers come from file names whose pattern limits this digit to 2, 3 or 4; any
    // other digit would look up an empty folder name.
    static const QHash<QChar, QString> folders{{u'2', u("swriter")}, {u'3', u("scalc")}, {u'4', u("simpress")}};
    return moduleNamed(folders.value(number.at(1)));
}

QString describe(const Claim &claim)
{
    // For example, a menu bar claim with path {格式, 字符} reads: menu bar “格式” › “字符”. The same text
    // is used to compare claims in HintClaims, so a mismatch prints readably. The return after the
    // switch covers a value outside the three places.
    const QString path = u("“") + claim.path.join(u("” › “")) + u("”");
    switch (claim.place) {
    case Place::MenuBar:
        return u("menu bar ") + path;
    case Place::ContextMenu:
        return u("context menu ") + path;
    case Place::Toolbar:
        return u("toolbar button ") + path;
    }
    return path;
}

// The office questions of the data folder: number and question.
QList<std::pair<QString, quoted_names::SampleQuestion>> officeQuestions()
{
    QList<std::pair<QString, quoted_names::SampleQuestion>> questions;
    // Files are listed in name order, and a question's number is its file name up to the first
    // dot, so 320101.txt gives 320101, whose second digit picks the module.
    const QStringList files = QDir(u(DATA_SOURCE_DIR "/exdata")).entryList({OfficeQuestions}, QDir::Files, QDir::Name);
    for (const QString &name : files)
        questions.append({name.section(u'.', 0, 0), quoted_names::sampleQuestion(u(DATA_SOURCE_DIR), name)});
    return questions;
}

struct ClaimsCase
{
    const char *name;
    const char *hint;
    QList<Claim> claims;
};

// Prints only the case name, so test names and failure messages show it instead of a dump of the
// struct.
void PrintTo(const ClaimsCase &c, std::ostream *os)
{
    *os << c.name;
}

class HintClaims : public ::testing::TestWithParam<ClaimsCase>
{};

struct PlaceCase
{
    const char *name;
    const char *module;
    Claim claim;
    bool found;
};

void PrintTo(const PlaceCase &c, std::ostream *os)
{
    *os << c.name;
}

class OfficePlaces : public ::testing::TestWithParam<PlaceCase>
{
protected:
    // Skipping in SetUp skips every OfficePlaces case on a machine without the pack.
    void SetUp() override
    {
        if (!office().installed())
            GTEST_SKIP() << "the office's Chinese language pack (libreoffice-l10n-zh-cn) is not installed";
    }
};

} // namespace

// shownName removes a trailing mnemonic in parentheses with _ or ~, a trailing ellipsis written as
// … or three dots, a trailing colon, and a leading ~.
TEST(OfficeHintNames, ShownNameDropsMnemonicsEllipsesAndColons)
{
    EXPECT_EQ(shownName(u("段落(_A)…")), u("段落"));
    EXPECT_EQ(shownName(u("格式(~O)")), u("格式"));
    EXPECT_EQ(shownName(u("编辑(_E)...")), u("编辑"));
    EXPECT_EQ(shownName(u("首行(_F):")), u("首行"));
    EXPECT_EQ(shownName(u("~Wrap")), u("Wrap"));
}

TEST_P(HintClaims, NameWhereTheStudentFindsEachMenuItemAndButton)
{
    // The sizes are asserted first so the index loop stays in range, and claims are compared
    // through describe so a mismatch prints both as text.
    const QList<Claim> claims = quoted_names::hintClaims(u(GetParam().hint));
    ASSERT_EQ(claims.size(), GetParam().claims.size());
    for (qsizetype i = 0; i < claims.size(); ++i)
        EXPECT_EQ(describe(claims.at(i)).toStdString(), describe(GetParam().claims.at(i)).toStdString()) << i;
}

// The cases fix what a claim is. It is a path opened from a menu, a context menu or a toolbar,
// extended by each → or by a choice made “in” a quoted entry, and it ends before a tab of the
// dialog it opens. A quoted label such as Sheet1, a choice from a button's drop-down arrow and
// names inside dialogs claim nothing.
INSTANTIATE_TEST_SUITE_P(
    Sentences, HintClaims,
    ::testing::Values(
        ClaimsCase{"menuItem",
                   "选中标题，在“格式”菜单中选择“字符”，在“字体”选项卡中把“家族”设为黑体",
                   {{Place::MenuBar, {u("格式"), u("字符")}}}},
        ClaimsCase{"subMenusByArrows",
                   "在“插入”菜单中选择“页眉与页脚”→“页脚”→“默认页面样式”，在页脚中输入",
                   {{Place::MenuBar, {u("插入"), u("页眉与页脚"), u("页脚"), u("默认页面样式")}}}},
        ClaimsCase{"subMenuOfAMenu",
                   "在“格式”菜单的“合并单元格或取消合并”中选择“合并单元格并居中”。",
                   {{Place::MenuBar, {u("格式"), u("合并单元格或取消合并"), u("合并单元格并居中")}}}},
        ClaimsCase{"tabOfAMenuItemsDialog",
                   "再在“格式”菜单的“字符”中选择“字体效果”选项卡，把“下划线”设为“双线”。",
                   {{Place::MenuBar, {u("格式"), u("字符")}}}},
        ClaimsCase{"twoMenusInASentence",
                   "在“表格”菜单中选择“插入表格”；再在“表格”菜单中选择“属性”",
                   {{Place::MenuBar, {u("表格"), u("插入表格")}}, {Place::MenuBar, {u("表格"), u("属性")}}}},
        ClaimsCase{"toolbarButtons",
                   "选中 A2:F2，单击工具栏上的“粗体”和“居中对齐”按钮。",
                   {{Place::Toolbar, {u("粗体")}}, {Place::Toolbar, {u("居中对齐")}}}},
        ClaimsCase{"toolbarButtonsArrow",
                   "单击工具栏上“字符颜色”按钮右边的小箭头，选择“自定义颜色”",
                   {{Place::Toolbar, {u("字符颜色")}}}},
        ClaimsCase{"contextMenuSubMenu",
                   "按Esc键，再右键单击文本框的边框，在“环绕”中选择“编辑”，在“设置”中选择“平行环绕”",
                   {{Place::ContextMenu, {u("环绕"), u("编辑")}}}},
        ClaimsCase{"contextMenuItemPastAQuote",
                   "右击窗口下方的工作表标签“Sheet1”，选择“重命名工作表”，在“名称”框中",
                   {{Place::ContextMenu, {u("重命名工作表")}}}},
        ClaimsCase{"dialogNamesClaimNoPlace", "在“有序号”选项卡中单击第一行第一个样式，单击“确定”。", {}}),
    CaseName());

// leads answers whether the path is reachable at that place in that module. The false cases
// establish that a name on another menu, below a dialog's menu item, or on the menu bar when a
// context menu is asked for does not count.
TEST_P(OfficePlaces, AreReadFromTheOfficesOwnFiles)
{
    const office_interface::Module *module = moduleNamed(u(GetParam().module));
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(office().leads(*module, GetParam().claim.place, GetParam().claim.path), GetParam().found);
}

INSTANTIATE_TEST_SUITE_P(
    Installed, OfficePlaces,
    ::testing::Values(
        PlaceCase{"calcCentreButton", "scalc", {Place::Toolbar, {u("居中对齐")}}, true},
        PlaceCase{"calcVerticalCentreButton", "scalc", {Place::Toolbar, {u("垂直居中")}}, true},
        PlaceCase{"calcHasNoHorizontalCentreButton", "scalc", {Place::Toolbar, {u("水平居中")}}, false},
        PlaceCase{"writerCentreButtonByItsTooltip", "swriter", {Place::Toolbar, {u("居中对齐")}}, true},
        PlaceCase{"impressViewAnimation", "simpress", {Place::MenuBar, {u("视图"), u("动画")}}, true},
        PlaceCase{"impressFormatHasNoAnimation", "simpress", {Place::MenuBar, {u("格式"), u("动画")}}, false},
        PlaceCase{
            "impressLayoutOfTheSlideMenu", "simpress", {Place::MenuBar, {u("幻灯片"), u("布局"), u("仅标题")}}, true},
        PlaceCase{"writerMenuItemByItsMenuLabel", "swriter", {Place::MenuBar, {u("格式"), u("清除直接格式")}}, true},
        PlaceCase{"writerFooterOfAPageStyle",
                  "swriter",
                  {Place::MenuBar, {u("插入"), u("页眉与页脚"), u("页脚"), u("默认页面样式")}},
                  true},
        PlaceCase{
            "writerCharacterHasNoSubMenu", "swriter", {Place::MenuBar, {u("格式"), u("字符"), u("字体效果")}}, false},
        PlaceCase{"writerWrapEdit", "swriter", {Place::ContextMenu, {u("环绕"), u("编辑")}}, true},
        PlaceCase{"calcRenameSheet", "scalc", {Place::ContextMenu, {u("重命名工作表")}}, true},
        PlaceCase{"calcMenuIsNoContextMenu", "scalc", {Place::ContextMenu, {u("格式"), u("单元格")}}, false}),
    CaseName());

TEST(OfficeHintNames, EveryQuotedNameIsOneTheChineseOfficeShows)
{
    if (!office().installed())
        GTEST_SKIP() << "the office's Chinese language pack (libreoffice-l10n-zh-cn) is not installed";
    const QSet<QString> &names = office().packNames();
    // More than 10000 names, and these common ones, show the pack was read at all before the real
    // check runs.
    ASSERT_GT(names.size(), 10000);
    // Names every hint uses, so a broken reading of the pack shows here.
    for (const char *name : {"格式", "段落", "字符", "确定", "插入", "幻灯片", "数据", "排序"})
        ASSERT_TRUE(names.contains(u(name))) << name;

    int questions = 0;
    // unknownNames reports through questions how many questions it checked; requiring at least 6
    // keeps a pattern that matches nothing from passing with an empty list.
    const QStringList unknown = quoted_names::unknownNames(u(DATA_SOURCE_DIR), OfficeQuestions, names, &questions);
    EXPECT_GE(questions, 6);
    EXPECT_TRUE(unknown.isEmpty()) << "neither a name the Chinese office shows nor a text of the question:\n"
                                   << unknown.join(u("\n")).toStdString();
}

TEST(OfficeHintNames, EveryMenuItemAndToolbarButtonIsWhereTheHintSays)
{
    if (!office().installed())
        GTEST_SKIP() << "the office's Chinese language pack (libreoffice-l10n-zh-cn) is not installed";
    QStringList misplaced;
    int claims = 0;
    const auto questions = officeQuestions();
    // Lower bounds on questions and claims make an empty listing, or a claim reader that finds
    // nothing, fail here instead of passing.
    EXPECT_GE(questions.size(), 6);
    for (const auto &[number, question] : questions) {
        const office_interface::Module *module = questionModule(number);
        ASSERT_NE(module, nullptr) << number.toStdString();
        for (const Claim &claim : quoted_names::hintClaims(question.hint)) {
            ++claims;
            // Misplaced claims are collected rather than asserted one by one, so one run lists all
            // of them with question number and place.
            if (!office().leads(*module, claim.place, claim.path))
                misplaced << number + u(": ") + describe(claim);
        }
    }
    EXPECT_GE(claims, 30);
    EXPECT_TRUE(misplaced.isEmpty()) << "not where the Chinese office shows it:\n"
                                     << misplaced.join(u("\n")).toStdString();
}

TEST(OfficeHintNames, NoHintNamesAGalleryTileByItsTooltip)
{
    if (!office().installed())
        GTEST_SKIP() << "the office's Chinese language pack (libreoffice-l10n-zh-cn) is not installed";
    const QSet<QString> &tooltips = office().galleryTooltips();
    // These known tooltips must be present, so an empty tooltip set cannot let the check below
    // pass.
    for (const char *tooltip : {"数字 1. 2. 3.", "数字 1) 2) 3)", "实心小圆形项目符号"})
        ASSERT_TRUE(tooltips.contains(u(tooltip))) << tooltip;

    QStringList named;
    for (const auto &[number, question] : officeQuestions()) {
        // Any quoted text in a hint that equals a gallery tooltip is reported, whichever tile it
        // names.
        for (const QString &quote : quoted_names::quotedTexts(question.hint)) {
            if (tooltips.contains(quote))
                named << number + u(": “") + quote + u("”");
        }
    }
    EXPECT_TRUE(named.isEmpty()) << "a gallery tile named by its tooltip, which names another tile in the Chinese "
                                    "office; say what the tile shows and where it sits:\n"
                                 << named.join(u("\n")).toStdString();
}
