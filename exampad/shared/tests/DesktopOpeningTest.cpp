/*
 * Checks tellsStudent against a table of opening outcomes and ending counts. The table expects
 * true only for Failed, Missing and NoProgram with as many endings asked as answered. Opened and
 * Refused are never told, and every case with more endings answered than asked expects false,
 * whatever the outcome.
 */
#include "exampad/shared/DesktopOpening.h"
#include "testing/TestText.h"

#include <gtest/gtest.h>

using exampad::tellsStudent;
using platform::shell::Opening;

namespace {

struct TellCase
{
    const char *name;
    Opening outcome;
    // Read together with endingsAnswered: each told case has the two equal, such as 3 and 3, while
    // 0 asked against 1 answered makes a Failed outcome silent.
    quint64 endingsAsked;
    quint64 endingsAnswered;
    bool told;
};

class TellStudent : public ::testing::TestWithParam<TellCase>
{};

TEST_P(TellStudent, OnlyAFailureOfItsOwn)
{
    const TellCase &c = GetParam();
    EXPECT_EQ(tellsStudent(c.outcome, c.endingsAsked, c.endingsAnswered), c.told);
}

INSTANTIATE_TEST_SUITE_P(Cases, TellStudent,
                         ::testing::Values(TellCase{"failedOnItsOwn", Opening::Failed, 0, 0, true},
                                           TellCase{"failedOnItsOwnAfterAnEarlierEnding", Opening::Failed, 3, 3, true},
                                           TellCase{"missing", Opening::Missing, 1, 1, true},
                                           TellCase{"noProgram", Opening::NoProgram, 1, 1, true},
                                           TellCase{"opened", Opening::Opened, 0, 0, false},
                                           TellCase{"refused", Opening::Refused, 0, 0, false},
                                           TellCase{"failedAfterTheProgramEndedIt", Opening::Failed, 0, 1, false},
                                           TellCase{"failedAfterSeveralEndings", Opening::Failed, 2, 5, false},
                                           TellCase{"noProgramAfterAnEnding", Opening::NoProgram, 0, 1, false}),
                         CaseName());

} // namespace
