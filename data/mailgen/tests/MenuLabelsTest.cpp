/*
 * Checks MenuLabels::parse on inline text and load on a missing path. Section headers pick the
 * family, keys are read as title, item and subitem numbers, and aliases redirect subitem lookups.
 * Each bad line costs one error, and the other lines are still read.
 */
#include "data/mailgen/MenuLabels.h"
#include "testing/TestText.h"

#include <gtest/gtest.h>

using namespace mailart;

TEST(MenuLabels, ReadsLabelsShortcutsFlagsAndAliases)
{
    QStringList errors;
    // The last line ends in \r\n, so a carriage return must not reach the label text. The empty
    // third field of 0105.02 shows that a flag field can follow an empty shortcut.
    const MenuLabels labels = MenuLabels::parse(u("# a comment\n"
                                                  "[main]\n"
                                                  "01|文件(F)\n"
                                                  "0101|新建(W)\n"
                                                  "0102 = 09\n"
                                                  "0901|邮件(M)|Ctrl+N|c\n"
                                                  "0105.02|删除(D)||do\n"
                                                  "[message]\n"
                                                  "0101|新建邮件(N)\r\n"),
                                                &errors);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u("\n")).toStdString();
    ASSERT_NE(labels.title(MenuFamily::Main, 1), nullptr);
    EXPECT_EQ(labels.title(MenuFamily::Main, 1)->text, u("文件(F)"));
    EXPECT_EQ(labels.item(MenuFamily::Main, 1, 1)->text, u("新建(W)"));
    EXPECT_EQ(labels.item(MenuFamily::Message, 1, 1)->text, u("新建邮件(N)"));
    // “0102 = 09” makes subitem lookups under 0102 find the labels written under 09, so 0901
    // answers here.
    const MenuLabel *viaAlias = labels.subitem(MenuFamily::Main, u("0102"), 1);
    ASSERT_NE(viaAlias, nullptr);
    EXPECT_EQ(viaAlias->text, u("邮件(M)"));
    EXPECT_EQ(viaAlias->shortcut, u("Ctrl+N"));
    EXPECT_TRUE(viaAlias->checked);
    // The flags “do” set disabled and chosen but not checked, which “c” sets.
    const MenuLabel *flagged = labels.subitem(MenuFamily::Main, u("0105"), 2);
    ASSERT_NE(flagged, nullptr);
    EXPECT_TRUE(flagged->disabled);
    EXPECT_TRUE(flagged->chosen);
    EXPECT_FALSE(flagged->checked);
    EXPECT_EQ(labels.item(MenuFamily::Message, 9, 1), nullptr) << "families do not mix";
    EXPECT_EQ(labels.subitem(MenuFamily::Message, u("0102"), 1), nullptr) << "aliases belong to their family";
    // Every label in the input is looked up above, so a new input line needs its own lookup or
    // this check fails.
    EXPECT_EQ(labels.unused(), QStringList{}) << "every label was asked for";
}

TEST(MenuLabels, ReportsEveryBadLineAndKeepsTheRest)
{
    struct Case
    {
        const char *line;
        const char *why;
    };
    const Case cases[] = {
        {"0101|", "a label reads"},       {"01x1|文件", "a label reads"},    {"010|文件", "a label reads"},
        {"0101|文件||z", "unknown flag"}, {"0101|a|b|c|d", "a label reads"}, {"0101 = 9", "an alias reads"},
        {"0101.1|文件", "a label reads"},
    };
    for (const Case &c : cases) {
        QStringList errors;
        const MenuLabels labels = MenuLabels::parse(u("[main]\n0201|编辑\n") + u(c.line), &errors);
        ASSERT_EQ(errors.size(), 1) << c.line;
        EXPECT_TRUE(errors.first().contains(u(c.why))) << errors.first().toStdString();
        EXPECT_TRUE(errors.first().startsWith(u("line 3"))) << errors.first().toStdString();
        EXPECT_NE(labels.item(MenuFamily::Main, 2, 1), nullptr) << c.line;
    }
    QStringList errors;
    // A label before any section header and a key given twice each give one error, in line order.
    MenuLabels::parse(u("0101|新建\n[main]\n0101|新建\n0101|又一个\n"), &errors);
    ASSERT_EQ(errors.size(), 2);
    EXPECT_TRUE(errors.at(0).contains(u("no [main] or [message] section")));
    EXPECT_TRUE(errors.at(1).contains(u("given twice")));
}

TEST(MenuLabels, AMissingFileIsAnError)
{
    QStringList errors;
    // Loading a path that does not exist yields exactly one error.
    MenuLabels::load(u("/nonexistent/menus.txt"), &errors);
    EXPECT_EQ(errors.size(), 1);
}
