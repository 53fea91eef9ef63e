// Every sample question loads through the program's own loader and every
// operation question's script prepares its answer folder without a skipped
// line, on a freshly staged installation.
#include "exampad/home/QuestionLoader.h"
#include "exampad/shared/AnswerFolderScript.h"
#include "exampad/shared/GlobalState.h"
#include "platform/text/TextFile.h"
#include "testing/SampleInstall.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <memory>

using namespace exampad;

namespace {
// Fixture that stages one sample installation for the whole suite and gives each test the same
// global starting state.
class SampleQuestions : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Staged once per suite from the build's data and office-document folders; every test
        // below uses this one installation.
        s_install = std::make_unique<SampleInstall>(u(DATA_SOURCE_DIR), u(OFFICE_DOCUMENTS_DIR));
        ASSERT_TRUE(s_install->ok()) << s_install->error().toStdString();
    }
    static void TearDownTestSuite() { s_install.reset(); }

    void SetUp() override
    {
        // The reset comes first, then the installation is applied and SepChar set, so each test
        // starts the same whatever the test before it changed; TearDown resets again.
        resetGlobalState();
        s_install->use();
        SepChar = u("◎");
    }
    void TearDown() override { resetGlobalState(); }

    // Counts the lines of a bank file under DataPath; the test divides this by the lines each
    // question takes.
    static int bankLines(const char *bank) { return int(platform::text::readLines(DataPath + u(bank)).lines.size()); }

    static inline std::unique_ptr<SampleInstall> s_install;
};
} // namespace

TEST_F(SampleQuestions, EveryBankQuestionLoads)
{
    struct Bank
    {
        const char *kind;
        const char *file;
        int linesPerQuestion;
        QStringList answers; // empty: any text
    };
    const Bank banks[] = {{"A", "300100.rar", 5, {u("1"), u("2"), u("4"), u("8")}},
                          {"C", "300103.rar", 1, {u("1"), u("2")}},
                          {"Z", "300099.rar", 1, {}}};
    for (const Bank &bank : banks) {
        // Integer division drops a partial last question: a 52-line bank at 5 lines per question
        // gives 10.
        const int count = bankLines(bank.file) / bank.linesPerQuestion;
        ASSERT_GT(count, 0) << bank.file;
        for (int n = 1; n <= count; ++n) {
            SCOPED_TRACE(std::string(bank.kind) + " " + std::to_string(n));
            ASSERT_TRUE(InitShiTi(1, 1, u(bank.kind), qint16(n), u("2"), {}).ok);
            EXPECT_FALSE(ShiTi(1, Text).isEmpty());
            if (!bank.answers.isEmpty()) {
                EXPECT_TRUE(bank.answers.contains(ShiTi(1, Answer))) << ShiTi(1, Answer).toStdString();
            }
        }
    }
}

TEST_F(SampleQuestions, EveryOperationQuestionLoadsAndPreparesItsFolder)
{
    // Only names of the form 3, a digit from 1 to 9, two digits, then 01.rar match; at least 12
    // must exist so an empty data folder cannot pass.
    const QStringList files = QDir(DataPath).entryList({u("3[1-9][0-9][0-9]01.rar")}, QDir::Files, QDir::Name);
    ASSERT_GE(files.size(), 12);
    const QString kinds = u("XWEPFNHLO");
    for (const QString &file : files) {
        SCOPED_TRACE(file.toStdString());
        // The second character picks the kind and the next two the number: 320301.rar gives index
        // 1, kind W, question 3.
        const QString kind = kinds.at(file.at(1).digitValue() - 1);
        const int number = file.mid(2, 2).toInt();
        // A new temporary folder per question, so one question's prepared files cannot satisfy
        // another's checks.
        TempFolder answers;
        KsPath = answers.path() + u("/Answer");
        ASSERT_TRUE(QDir().mkpath(KsPath));

        ASSERT_TRUE(InitShiTi(1, 1, kind, qint16(number), u("A"), kind == u("X") ? u("WINST") : QString()).ok);
        // CurTi is set to the index the question was loaded into before its script runs.
        CurTi = 1;
        const PrepareReport report = PrepareAnswerFolder(ShiTi(1, Given), ShiTi(1, Folder));
        EXPECT_TRUE(report.scriptRead);
        EXPECT_GT(report.linesRun, 0);
        // A skipped script line fails the question, and the message lists every skipped line.
        EXPECT_TRUE(report.skipped.isEmpty()) << report.skipped.join(u("\n")).toStdString();
        EXPECT_FALSE(ShiTi(1, Text).isEmpty());
        if (kind == u("N")) {
            EXPECT_TRUE(report.examStateWritten);
        }
        if (kind == u("W") || kind == u("E") || kind == u("P")) {
            EXPECT_TRUE(QFileInfo(ShiTi(1, WorkFile)).isFile()) << ShiTi(1, WorkFile).toStdString();
        }
    }
}
