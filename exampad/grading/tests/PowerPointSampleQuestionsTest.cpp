// The sample PowerPoint questions as shipped, graded to full marks when done
// and 0 when untouched (OfficeSampleQuestions.h).
#include "OfficeSampleQuestions.h"

using namespace grading_fixtures;

namespace {

const SampleKind &powerPoint()
{
    static const SampleKind kind{"P",
                                 {u("3401.odp"), u("3402.odp")},
                                 {u(DATA_SOURCE_DIR "/office/3401.fodp"), u(DATA_SOURCE_DIR "/office/3402.fodp"),
                                  u(SAMPLE_FIXTURE_DIR "/3401-done.fodp"), u(SAMPLE_FIXTURE_DIR "/3402-done.fodp")},
                                 "odp",
                                 gradeLikeTheProgram};
    return kind;
}

using SamplePowerPointQuestion = OfficeSampleQuestion<powerPoint>;

TEST_P(SamplePowerPointQuestion, GradesWhatTheStudentSaved)
{
    gradeSample();
}

INSTANTIATE_TEST_SUITE_P(Cases, SamplePowerPointQuestion,
                         ::testing::Values(SampleCase{"question1Done", 1, "3401-done.odp", "20"},
                                           SampleCase{"question1Untouched", 1, nullptr, "0"},
                                           SampleCase{"question2Done", 2, "3402-done.odp", "20"},
                                           SampleCase{"question2Untouched", 2, nullptr, "0"}),
                         CaseName());

} // namespace
