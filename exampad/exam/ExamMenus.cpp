/*
 * Keeps the exam window's menu tree, its progress labels and its question openings as constant
 * tables. Lookups go by name or index. menuEnabled resolves a Follows state by walking up to the
 * parent entry. openingCaption builds a question window's title from its opening and the stem in
 * the question table.
 */
#include "exampad/exam/ExamMenus.h"

#include <iterator>

namespace exampad::exam {

namespace {
using enum MenuState;

// Captions as the students have always seen them, full-width bracket of the
// PowerPoint item included.
constexpr MenuEntry MenuEntries[] = {
    {"mLog", "登录(&L)", "", On, Off},
    {"mSel", "选择(&X)", "", Off, On},
    {"mBasic", "基本操作(&C)", "", Off, On},
    {"mWord", "&1.文字处理(Word 操作)", "mBasic", Follows, Follows},
    {"mExcel", "&2.数据处理(Excel 操作)", "mBasic", Follows, Follows},
    {"mPPT", "&3.多媒体制作(PowerPoint 操作）", "mBasic", Follows, Follows},
    {"", "-", "mBasic", Follows, Follows},
    {"mWin", "&4.Windows 操作", "mBasic", Follows, Follows},
    {"mNet", "网络操作(&I)", "", Off, On},
    {"mIE", "&1.IE浏览器操作", "mNet", Follows, Follows},
    {"", "-", "mNet", Follows, Follows},
    {"mMail", "&2.电子邮件操作", "mNet", Follows, Follows},
    {"mDazi", "打字(&D)", "", Off, On},
    {"mJJuan", "交卷(&J)", "", Off, On},
    {"mJiao", "&1.交卷评分", "mJJuan", Off, On},
    {"mJExit", "&2.直接退出", "mJJuan", Follows, Follows},
    {"", "-", "mJJuan", Follows, Follows},
    {"mSerPingg", "&3.远程评分", "mJJuan", Follows, Follows},
    {"mHelp", "帮助(&H)", "", On, On},
    {"mAbout", "&1.关于...", "mHelp", Follows, Follows},
};

// Each label gives its index, caption, left edge in twips, colour and the menu it opens. Label 10
// holds the count of unanswered choices and opens nothing, and label 0 is the legend.
constexpr ProgressLabel ProgressLabels[] = {
    {0, "答题进度（绿色代表已答，红色代表未答）： ", 120, ProgressLegend, ""},
    {1, "选择题（  |  ）", 3960, ProgressButtonText, "mSel"},
    {2, "0", 4680, ProgressGreen, "mSel"},
    {10, "20", 4950, ProgressRed, ""},
    {3, "Word题", 5520, ProgressRed, "mWord"},
    {4, "Excel题", 6240, ProgressRed, "mExcel"},
    {5, "PPT题", 7080, ProgressRed, "mPPT"},
    {6, "Windows题", 7800, ProgressRed, "mWin"},
    {7, "IE题", 8880, ProgressRed, "mIE"},
    {8, "电子邮件题", 9480, ProgressRed, "mMail"},
    {9, "打字题", 10560, ProgressRed, "mDazi"},
};

// Each opening gives its menu, question row, window, caption, whether the stem is appended, and
// its progress label; -1 means the opening has no label.
constexpr QuestionOpening QuestionOpenings[] = {
    {"mSel", 0, QuestionWindow::Select, "单项选择题（共20小题，每题1分）", false, -1},
    {"mWord", 21, QuestionWindow::Oper, "文字处理（20分）", true, 3},
    {"mExcel", 22, QuestionWindow::Oper, "数据处理（10分）", true, 4},
    {"mPPT", 23, QuestionWindow::Oper, "多媒体制作（10分）", true, 5},
    {"mWin", 24, QuestionWindow::Oper, "Windows操作（20分）", true, 6},
    {"mIE", 25, QuestionWindow::Oper, "浏览器操作（5分）", true, 7},
    {"mMail", 26, QuestionWindow::Oper, "电子邮件操作（5分）", true, 8},
    {"mDazi", 27, QuestionWindow::Type, "汉字录入（10分，请在15分钟内完成）", false, 9},
};

bool named(const char *name, QAnyStringView wanted)
{
    // Separators have empty names and never match, not even an empty name that is wanted.
    return *name && QAnyStringView::compare(QLatin1String(name), wanted) == 0;
}
} // namespace

std::span<const MenuEntry> menuEntries()
{
    return MenuEntries;
}

const MenuEntry *menuEntry(QAnyStringView name)
{
    for (const MenuEntry &entry : MenuEntries) {
        if (named(entry.name, name))
            return &entry;
    }
    return nullptr;
}

bool menuEnabled(const MenuEntry &entry, bool loggedIn)
{
    // For example, when logged out, mWord is Follows, its parent mBasic is Off, so mWord is
    // disabled; mAbout follows mHelp, which is On.
    const MenuState state = loggedIn ? entry.afterLogin : entry.beforeLogin;
    if (state != Follows)
        return state == On;
    const MenuEntry *parent = menuEntry(QLatin1String(entry.parent));
    // Top-level entries name no parent but are never Follows, so the recursion ends at them; an
    // unknown parent leaves an entry enabled.
    return parent ? menuEnabled(*parent, loggedIn) : true;
}

std::span<const ProgressLabel> progressLabels()
{
    return ProgressLabels;
}

const ProgressLabel &progressLabel(int index)
{
    for (const ProgressLabel &label : ProgressLabels) {
        if (label.index == index)
            return label;
    }
    // An unknown index falls back to the legend, label 0.
    return ProgressLabels[0];
}

std::span<const QuestionOpening> questionOpenings()
{
    return QuestionOpenings;
}

const QuestionOpening *questionOpening(QAnyStringView menu)
{
    for (const QuestionOpening &opening : QuestionOpenings) {
        if (named(opening.menu, menu))
            return &opening;
    }
    return nullptr;
}

QString openingCaption(const QuestionOpening &opening, const QuestionTable &table)
{
    QString caption = QString::fromUtf8(opening.caption);
    // Row 0 (the choice questions) and rows at or past ShiTiRows get no stem; for example, mWord
    // with stem 3101 gives "文字处理（20分）[3101]".
    if (opening.withStem && opening.row > 0 && opening.row < ShiTiRows)
        caption += QLatin1Char('[') + table(opening.row, Stem) + QLatin1Char(']');
    return caption;
}

} // namespace exampad::exam
