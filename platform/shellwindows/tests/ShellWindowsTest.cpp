/*
 * Table-driven tests of the title matching, plus one check that closing does nothing off X11. Each
 * MatchCase lists windows as title/pid pairs, a component and the index firstWindowShowing should
 * return. Each TitleCase gives a title, a component and whether titleShows should accept the pair.
 * PrintTo gives every parameter a readable name in test output.
 */
#include "platform/shellwindows/ShellWindows.h"
#include "testing/TestText.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace platform::shellwindows;

namespace {
// firstWindowShowing receives this value as its own process id, so windows carrying it must be
// skipped. Other windows use 10 and 11, and 0 marks a window that names no process.
constexpr qint64 OwnPid = 4242;

struct MatchCase
{
    const char *name;
    std::vector<std::pair<const char *, qint64>> windows; // title, pid
    const char *component;
    // The expected index into windows, counted before any skipping.
    qsizetype chosen; // -1: none
};

// gtest calls this overload to print a parameter, so a failing case is named instead of being
// dumped as raw bytes.
void PrintTo(const MatchCase &c, std::ostream *os)
{
    *os << c.name;
}

class FirstWindowShowing : public ::testing::TestWithParam<MatchCase>
{};
} // namespace

TEST_P(FirstWindowShowing, FirstOtherProcessWindowWhoseTitleHoldsTheComponent)
{
    const MatchCase &c = GetParam();
    QList<TopLevelWindow> windows;
    for (const auto &[title, pid] : c.windows)
        windows.append({u(title), pid});
    EXPECT_EQ(firstWindowShowing(windows, u(c.component), OwnPid), c.chosen);
}

// In ownWindowSkipped, window 0 has OwnPid and is passed over, so the result is 1. In
// unknownPidCounts, pid 0 is never skipped, so the result is 0. In emptyComponentMatchesNothing,
// the result is -1 even though every title, the empty one included, contains "".
INSTANTIATE_TEST_SUITE_P(
    Cases, FirstWindowShowing,
    ::testing::Values(MatchCase{"exactTitle", {{"288891", 10}}, "288891", 0},
                      MatchCase{"titleAroundTheComponent", {{"Other", 10}, {"288891 - Files", 11}}, "288891", 1},
                      MatchCase{"pathInTitle", {{"/home/student/exam/288891", 10}}, "288891", 0},
                      MatchCase{"componentInOtherCase", {{"Answer - Files", 10}}, "ANSWER", 0},
                      MatchCase{"titleInOtherCase", {{"ANSWER - FILES", 10}}, "answer", 0},
                      MatchCase{"nonAsciiCase", {{"ÄRGER - Files", 10}}, "ärger", 0},
                      MatchCase{"chineseTitle", {{"考生答卷 - 文件", 10}}, "答卷", 0},
                      MatchCase{"firstOfTwoMatches", {{"Answer (2)", 10}, {"Answer", 11}}, "answer", 0},
                      MatchCase{"ownWindowSkipped", {{"Answer - Exam", OwnPid}, {"Answer - Files", 11}}, "Answer", 1},
                      MatchCase{"onlyOwnWindows", {{"Answer - Exam", OwnPid}}, "Answer", -1},
                      MatchCase{"unknownPidCounts", {{"Answer - Files", 0}}, "Answer", 0},
                      MatchCase{"componentLongerThanTitle", {{"Answer", 10}}, "Answer - Files", -1},
                      MatchCase{"noMatch", {{"Answer - Files", 10}, {"Other", 11}}, "288891", -1},
                      MatchCase{"emptyComponentMatchesNothing", {{"Answer - Files", 10}, {"", 11}}, "", -1},
                      MatchCase{"untitledWindowNeverMatches", {{"", 10}}, "a", -1},
                      MatchCase{"noWindows", {}, "Answer", -1}),
    CaseName());

struct TitleCase
{
    const char *name;
    const char *title;
    const char *component;
    bool shows;
};

void PrintTo(const TitleCase &c, std::ostream *os)
{
    *os << c.name;
}

class TitleShows : public ::testing::TestWithParam<TitleCase>
{};

TEST_P(TitleShows, ContainsIgnoringCase)
{
    const TitleCase &c = GetParam();
    EXPECT_EQ(titleShows(u(c.title), u(c.component)), c.shows);
}

// In bothEmpty, the empty component is rejected before contains is called, so the result is false
// even for an empty title.
INSTANTIATE_TEST_SUITE_P(Cases, TitleShows,
                         ::testing::Values(TitleCase{"contained", "ksdata - Files", "ksdata", true},
                                           TitleCase{"mixedCase", "KsData - Files", "KSDATA", true},
                                           TitleCase{"notContained", "Downloads", "ksdata", false},
                                           TitleCase{"emptyComponent", "Downloads", "", false},
                                           TitleCase{"bothEmpty", "", "", false}),
                         CaseName());

// Under ctest the application runs on the offscreen platform: no window
// list to look in, so nothing is closed and nothing breaks.
TEST(CloseFirstWindowShowing, DoesNothingWithoutX11)
{
    // Off the xcb platform, X11Windows gets no connection and the first call returns false. The
    // second call returns false earlier, at the empty-component check.
    ASSERT_NE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    EXPECT_FALSE(closeFirstWindowShowing(u("Answer")));
    EXPECT_FALSE(closeFirstWindowShowing(QString()));
}
