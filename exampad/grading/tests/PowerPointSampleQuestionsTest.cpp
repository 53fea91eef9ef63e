// The sample PowerPoint questions as shipped: loaded and prepared from a freshly
// staged installation, then worked as their texts ask (our own finished
// documents saved over the student's file) or left alone, then graded by
// the real office.
#include "data/generator/Staging.h"
#include "exampad/grading/GradingOffice.h"
#include "exampad/grading/PingPowerPoint.h"
#include "exampad/home/QuestionLoader.h"
#include "exampad/shared/AnswerFolderScript.h"
#include "exampad/shared/GlobalState.h"
#include "platform/office/OfficeSession.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <memory>

using namespace exampad;

namespace {

struct SampleCase
{
    const char *name;
    int number;       // the question of the PowerPoint bank
    const char *done; // our finished document, or nullptr: untouched
    const char *score;
};

void PrintTo(const SampleCase &c, std::ostream *os)
{
    *os << c.name;
}

class SamplePowerPointQuestion : public ::testing::TestWithParam<SampleCase>
{
protected:
    static void SetUpTestSuite()
    {
        s_root = std::make_unique<TempFolder>();
        if (!platform::office::OfficeSession::isInstalled()) {
            s_error = u("LibreOffice is not installed");
            return;
        }
        const QString app = s_root->file(u("app"));
        const datagen::StageResult staged = datagen::stageInstall(u(DATA_SOURCE_DIR), app);
        if (!staged.ok()) {
            s_error = staged.errors.join(u("\n"));
            return;
        }
        s_dataPath = app + u("/") + datagen::dataFolderName(u(DATA_SOURCE_DIR)) + u("/");
        // The work documents as the build makes them, and our finished ones.
        const QString made = s_root->makeDir(u("made"));
        const platform::office::ConvertResult converted = platform::office::convertDocuments(
            {u(DATA_SOURCE_DIR "/office/3401.fodp"), u(DATA_SOURCE_DIR "/office/3402.fodp"),
             u(SAMPLE_FIXTURE_DIR "/3401-done.fodp"), u(SAMPLE_FIXTURE_DIR "/3402-done.fodp")},
            made, u("odp"), s_root->file(u("convert-profile")));
        if (!converted.ok) {
            s_error = converted.error;
            return;
        }
        QDir().mkpath(s_dataPath + u("office"));
        for (const char *name : {"3401.odp", "3402.odp"}) {
            if (!QFile::copy(made + u("/") + u(name), s_dataPath + u("office/") + u(name)))
                s_error = u("cannot stage ") + u(name);
        }
        platform::office::OfficeOptions options;
        options.profileFolder = s_root->file(u("profile"));
        s_office = std::make_unique<platform::office::OfficeSession>(options);
    }
    static void TearDownTestSuite()
    {
        grading::setOfficeApp(nullptr);
        s_office.reset();
        s_root.reset();
    }

    void SetUp() override
    {
        ASSERT_TRUE(s_error.isEmpty()) << s_error.toStdString();
        resetGlobalState();
        ProgramFolder = s_root->file(u("app"));
        DataPath = s_dataPath;
        SepChar = u("◎");
        KsPath = m_answers.makeDir(u("Answer"));
        grading::setOfficeApp(s_office.get());
    }
    void TearDown() override
    {
        grading::setOfficeApp(nullptr);
        resetGlobalState();
    }

    static std::unique_ptr<TempFolder> s_root;
    static std::unique_ptr<platform::office::OfficeSession> s_office;
    static QString s_dataPath;
    static QString s_error;
    TempFolder m_answers;
};

std::unique_ptr<TempFolder> SamplePowerPointQuestion::s_root;
std::unique_ptr<platform::office::OfficeSession> SamplePowerPointQuestion::s_office;
QString SamplePowerPointQuestion::s_dataPath;
QString SamplePowerPointQuestion::s_error;

TEST_P(SamplePowerPointQuestion, GradesWhatTheStudentSaved)
{
    const SampleCase &c = GetParam();
    ASSERT_TRUE(InitShiTi(1, 1, u("P"), qint16(c.number), u("A"), QString()).ok);
    CurTi = 1;
    const PrepareReport prepared = PrepareAnswerFolder(ShiTi(1, Given), ShiTi(1, Folder));
    ASSERT_TRUE(prepared.skipped.isEmpty()) << prepared.skipped.join(u("\n")).toStdString();
    ASSERT_TRUE(QFile::exists(ShiTi(1, WorkFile))) << ShiTi(1, WorkFile).toStdString();
    if (c.done != nullptr) {
        ASSERT_TRUE(QFile::remove(ShiTi(1, WorkFile)));
        ASSERT_TRUE(QFile::copy(s_root->file(u("made/") + u(c.done)), ShiTi(1, WorkFile)));
    }

    PingPowerPoint(1);
    EXPECT_EQ(ShiTi(1, Score), u(c.score)) << ShiTi(1, Detail).toStdString();
    if (c.done != nullptr) {
        EXPECT_EQ(ShiTi(1, Detail), QString());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SamplePowerPointQuestion,
                         ::testing::Values(SampleCase{"question1Done", 1, "3401-done.odp", "10"},
                                           SampleCase{"question1Untouched", 1, nullptr, "0"},
                                           SampleCase{"question2Done", 2, "3402-done.odp", "10"},
                                           SampleCase{"question2Untouched", 2, nullptr, "0.8"}),
                         CaseName());

} // namespace
