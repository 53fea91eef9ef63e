/*
 * Tests the per-window opener table. open returns false until an opener is set for that window,
 * and it hands the Opening, caption included, to that opener. An opener stops being called once it
 * is replaced by an empty function or dropped by forgetOpeners.
 */
#include "exampad/shared/Windows.h"
#include "testing/TestText.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace exampad::windows;

TEST(Windows, OpensThroughTheInstalledOpener)
{
    QStringList opened;
    EXPECT_FALSE(open(Window::Select, {u("x")})) << "nothing installed yet";
    setOpener(Window::Select, [&](const Opening &opening) { opened.append(u("select:") + opening.caption); });
    setOpener(Window::Home, [&](const Opening &) {
        opened.append(u("home"));
        // Clearing Home here is why the second open of Home returns false. The test also needs
        // open to cope with its opener being replaced while it runs.
        setOpener(Window::Home, {}); // an opener may remove itself while it runs
    });
    EXPECT_TRUE(open(Window::Select, {u("单项选择题")}));
    EXPECT_TRUE(open(Window::Home));
    EXPECT_FALSE(open(Window::Home));
    EXPECT_EQ(opened, (QStringList{u("select:单项选择题"), u("home")}));
    // Clears Select so that the lambda, which captures the local list by reference, is not left
    // installed after the test.
    setOpener(Window::Select, {});
}

TEST(Windows, ForgettingLeavesNoOpener)
{
    int opened = 0;
    for (const Window window : {Window::Home, Window::Exam, Window::About, Window::UpdateCheck})
        setOpener(window, [&](const Opening &) { ++opened; });
    forgetOpeners();
    for (const Window window : {Window::Home, Window::Exam, Window::About, Window::UpdateCheck})
        EXPECT_FALSE(open(window));
    // Zero shows that forgetOpeners dropped the openers without calling any of them.
    EXPECT_EQ(opened, 0);
}
