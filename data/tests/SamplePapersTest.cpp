// Every sample paper as shipped pays what the exam windows' captions
// promise: each paper is launched from a freshly staged installation as the
// paper button does, then every caption the exam window gives a question
// ("单项选择题（共20小题，每题1分）", "文字处理（20分）" ...) is held against the
// points the hand-in, the graders and the typing score pay for it.
#include "exampad/exam/ExamMenus.h"
#include "exampad/exam/HandInReport.h"
#include "exampad/exam/TypingLogic.h"
#include "exampad/home/Launch.h"
#include "exampad/shared/DataFiles.h"
#include "exampad/shared/GlobalState.h"
#include "exampad/shared/Points.h"
#include "testing/ProgramFixture.h"
#include "testing/SampleInstall.h"
#include "testing/TestText.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <memory>

using namespace exampad;

namespace {

// The whole points a caption names: "（20分）" gives 20; the choice caption
// gives its question count and the points of each.
struct CaptionPoints
{
    int questions = 1;
    int each = 0;
};

CaptionPoints captionPoints(const QString &caption)
{
    const QRegularExpressionMatch choice = QRegularExpression(u("共(\\d+)小题，每题(\\d+)分")).match(caption);
    if (choice.hasMatch())
        return {choice.captured(1).toInt(), choice.captured(2).toInt()};
    const QRegularExpressionMatch whole = QRegularExpression(u("（(\\d+)分")).match(caption);
    EXPECT_TRUE(whole.hasMatch()) << caption.toStdString();
    return {1, whole.captured(1).toInt()};
}

class SamplePapers : public ProgramFixture
{
protected:
    static void SetUpTestSuite() { s_install = std::make_unique<SampleInstall>(u(DATA_SOURCE_DIR)); }
    static void TearDownTestSuite() { s_install.reset(); }

    void SetUp() override
    {
        ProgramFixture::SetUp();
        ASSERT_TRUE(s_install->ok()) << s_install->error().toStdString();
        s_install->use();
    }

    static inline std::unique_ptr<SampleInstall> s_install;
};

} // namespace

TEST_F(SamplePapers, EveryPaperPaysWhatItsCaptionsSay)
{
    const std::optional<PaperList> list = readPaperList(DataPath + u(files::PaperList));
    ASSERT_TRUE(list.has_value());
    ASSERT_FALSE(list->papers.isEmpty());
    for (int paper = 0; paper < list->papers.size(); ++paper) {
        SCOPED_TRACE("paper " + std::to_string(paper + 1));
        const Launch launched = launchMockPaper(qint16(paper), qint16(list->papers.size()));
        ASSERT_TRUE(launched.ok) << launched.message.toStdString();
        ASSERT_EQ(TiCount, 27);

        // Every single choice answered right, as the hand-in grades it.
        exam::PaperRows rows = exam::paperRows(ShiTi, TiCount);
        for (grading::QuestionRow &row : rows)
            row.given = row.answer;
        const exam::HandInReport report = exam::buildReport(rows, SepChar);

        int captionTotal = 0;
        for (const exam::QuestionOpening &opening : exam::questionOpenings()) {
            const QString caption = exam::openingCaption(opening, ShiTi);
            SCOPED_TRACE(caption.toStdString());
            const CaptionPoints promised = captionPoints(caption);
            captionTotal += promised.questions * promised.each;
            switch (opening.window) {
            case exam::QuestionWindow::Select: {
                int choices = 0;
                for (int q = 1; q <= TiCount; ++q) {
                    if (ShiTi(q, Kind) != u("A"))
                        continue;
                    ++choices;
                    EXPECT_EQ(report.rows.at(q - 1).score.toStdString(), std::to_string(promised.each))
                        << "question " << q;
                }
                EXPECT_EQ(choices, promised.questions);
                break;
            }
            case exam::QuestionWindow::Oper:
                // Every grader scales the points passed to these full marks.
                EXPECT_EQ(FenZhi(ShiTi(opening.row, Points)), promised.each) << "question " << opening.row;
                break;
            case exam::QuestionWindow::Type: {
                const int length = int(ShiTi(opening.row, Answer).size());
                ASSERT_GT(length, 0);
                EXPECT_EQ(practice::typingScore(length, FenZhi(ShiTi(opening.row, Points)), length).toStdString(),
                          std::to_string(promised.each));
                break;
            }
            }
        }
        EXPECT_EQ(captionTotal, 100);
    }
}
