// Every operation question as shipped scores 0 when the student leaves it
// alone: each one found in a freshly staged data folder (with the work
// documents this build made) is loaded, its answer folder prepared, and the
// untouched work graded by the real grader of its kind, the Word, Excel and
// PowerPoint ones through the real office.
#include "exampad/grading/GradingOffice.h"
#include "exampad/grading/tests/GradingTestSupport.h"
#include "exampad/home/QuestionLoader.h"
#include "exampad/shared/AnswerFolderScript.h"
#include "exampad/shared/GlobalState.h"
#include "platform/office/OfficeSession.h"
#include "testing/ProgramFixture.h"
#include "testing/SampleInstall.h"
#include "testing/TestText.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <memory>

using namespace exampad;

namespace {

class UntouchedQuestions : public ProgramFixture
{
protected:
    static void SetUpTestSuite()
    {
        if (!platform::office::OfficeSession::isInstalled()) {
            s_error = u("LibreOffice is not installed");
            return;
        }
        s_install = std::make_unique<SampleInstall>(u(DATA_SOURCE_DIR), u(OFFICE_DOCUMENTS_DIR));
        if (!s_install->ok()) {
            s_error = s_install->error();
            return;
        }
        platform::office::OfficeOptions options;
        options.profileFolder = s_install->root().file(u("profile"));
        s_office = std::make_unique<platform::office::OfficeSession>(options);
    }
    static void TearDownTestSuite()
    {
        grading::setOfficeApp(nullptr);
        s_office.reset();
        s_install.reset();
    }

    void SetUp() override
    {
        ProgramFixture::SetUp();
        ASSERT_TRUE(s_error.isEmpty()) << s_error.toStdString();
        s_install->use();
        SepChar = u("◎");
        grading::setOfficeApp(s_office.get());
    }
    void TearDown() override
    {
        grading::setOfficeApp(nullptr);
        ProgramFixture::TearDown();
    }

    static inline std::unique_ptr<SampleInstall> s_install;
    static inline std::unique_ptr<platform::office::OfficeSession> s_office;
    static inline QString s_error;
};

} // namespace

TEST_F(UntouchedQuestions, EveryStagedOperationQuestionScoresZero)
{
    const QStringList files = QDir(DataPath).entryList({u("3[1-9][0-9][0-9]01.rar")}, QDir::Files, QDir::Name);
    ASSERT_GE(files.size(), 12);
    const QString kinds = u("XWEPFNHLO");
    int graded = 0;
    for (const QString &file : files) {
        SCOPED_TRACE(file.toStdString());
        const QString kind = kinds.at(file.at(1).digitValue() - 1);
        const int number = file.mid(2, 2).toInt();
        ASSERT_TRUE(QDir(KsPath).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(KsPath));
        // Nothing sent in this run, nor in an earlier one.
        QFile::remove(ProgramFolder + u("/local.eml"));
        QFile::remove(ProgramFolder + u("/fjnr.rar"));

        // "K": 20 points, so that a single point passed shows.
        ASSERT_TRUE(InitShiTi(1, 1, kind, qint16(number), u("K"), kind == u("X") ? u("WINST") : QString()).ok);
        CurTi = 1;
        const PrepareReport prepared = PrepareAnswerFolder(ShiTi(1, Given), ShiTi(1, Folder));
        ASSERT_TRUE(prepared.skipped.isEmpty()) << prepared.skipped.join(u("\n")).toStdString();

        ShiTi(1, Score) = u("unset");
        if (!grading_fixtures::gradeLikeTheProgram(1))
            continue;
        ++graded;
        EXPECT_EQ(ShiTi(1, Score).toStdString(), "0") << ShiTi(1, Detail).toStdString();
    }
    EXPECT_EQ(graded, files.size());
}
