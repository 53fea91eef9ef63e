// The sample Word questions as shipped, graded to full marks when done and
// 0 when untouched (OfficeSampleQuestions.h); question 2 worked with the
// numbering tile beside the one its hint describes loses the numbering
// points, each of its three paragraphs named.
#include "OfficeSampleQuestions.h"
#include "exampad/grading/PingWord.h"

#include <QSet>

using namespace grading_fixtures;

namespace {

const SampleKind &word()
{
    static const SampleKind kind{"W",
                                 {u("3201.odt"), u("3202.odt")},
                                 {u(DATA_SOURCE_DIR "/office/3201.fodt"), u(DATA_SOURCE_DIR "/office/3202.fodt"),
                                  u(SAMPLE_FIXTURE_DIR "/3201-done.fodt"), u(SAMPLE_FIXTURE_DIR "/3202-done.fodt"),
                                  u(SAMPLE_FIXTURE_DIR "/3202-wrong-numbering.fodt")},
                                 "odt",
                                 gradeLikeTheProgram};
    return kind;
}

using SampleWordQuestion = OfficeSampleQuestion<word>;

TEST_P(SampleWordQuestion, GradesWhatTheStudentSaved)
{
    gradeSample();
    // Every sample Word question asks for page setup, a table and a shape.
    using namespace exampad::grading;
    QSet<WordFamily> families;
    for (const QString &line : readScoringPoints(exampad::ShiTi(1, exampad::Answer)).lines)
        families.insert(wordFamily(wordPoint(line).selector));
    for (const WordFamily family : {WordFamily::PageSetup, WordFamily::Table, WordFamily::Shape})
        EXPECT_TRUE(families.contains(family)) << int(family);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SampleWordQuestion,
    ::testing::Values(SampleCase{"question1Done", 1, "3201-done.odt", "20"},
                      SampleCase{"question1Untouched", 1, nullptr, "0"},
                      SampleCase{"question2Done", 2, "3202-done.odt", "20"},
                      SampleCase{"question2Untouched", 2, nullptr, "0"},
                      SampleCase{"question2NumberedWithEnumerationCommas", 2, "3202-wrong-numbering.odt", "17.8",
                                 "◎第4小题 项目编号有误。◎第4小题 项目编号有误。◎第4小题 项目编号有误。"}),
    CaseName());

} // namespace
