// The sample Excel questions as shipped, graded to full marks when done and
// low when untouched (OfficeSampleQuestions.h).
#include "OfficeSampleQuestions.h"

using namespace grading_fixtures;

namespace {

const SampleKind &excel()
{
    static const SampleKind kind{"E",
                                 {u("3301.ods"), u("3302.ods")},
                                 {u(DATA_SOURCE_DIR "/office/3301.fods"), u(DATA_SOURCE_DIR "/office/3302.fods"),
                                  u(SAMPLE_FIXTURE_DIR "/3301-done.fods"), u(SAMPLE_FIXTURE_DIR "/3302-done.fods")},
                                 "ods",
                                 gradeLikeTheProgram};
    return kind;
}

using SampleExcelQuestion = OfficeSampleQuestion<excel>;

TEST_P(SampleExcelQuestion, GradesWhatTheStudentSaved)
{
    gradeSample();
}

INSTANTIATE_TEST_SUITE_P(Cases, SampleExcelQuestion,
                         ::testing::Values(SampleCase{"question1Done", 1, "3301-done.ods", "20"},
                                           SampleCase{"question1Untouched", 1, nullptr, "0"},
                                           SampleCase{"question2Done", 2, "3302-done.ods", "20"},
                                           SampleCase{"question2Untouched", 2, nullptr, "0"}),
                         CaseName());

} // namespace
