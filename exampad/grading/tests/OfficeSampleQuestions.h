#pragma once

// The sample questions of one Office kind as shipped: loaded and prepared
// from a freshly staged installation, then worked as their texts ask (our
// own finished documents saved over the student's file) or left alone, then
// graded by the real office as the program grades them. Each kind's test names its documents and its
// grader and lists its cases.

#include "GradingTestSupport.h"
#include "exampad/grading/GradingOffice.h"
#include "exampad/home/QuestionLoader.h"
#include "exampad/shared/AnswerFolderScript.h"
#include "exampad/shared/GlobalState.h"
#include "platform/office/OfficeSession.h"
#include "testing/SampleInstall.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>

namespace grading_fixtures {

struct SampleCase
{
    const char *name;
    int number;       // the question of the kind's bank
    const char *done; // our finished document, or nullptr: untouched
    const char *score;
    const char *detail = ""; // what the grader says of a finished document
};

inline void PrintTo(const SampleCase &c, std::ostream *os)
{
    *os << c.name;
}

// What differs between the kinds.
struct SampleKind
{
    const char *kind;      // the kind letter: "W", "E"
    QStringList workNames; // the work documents of the data folder: "3201.odt"
    QStringList sources;   // their flat sources and our finished documents
    const char *format;    // what the sources are saved as: "odt"
    bool (*grade)(int slot);
};

template <const SampleKind &(*Kind)()> class OfficeSampleQuestion : public ::testing::TestWithParam<SampleCase>
{
protected:
    static void SetUpTestSuite()
    {
        if (!platform::office::OfficeSession::isInstalled()) {
            s_error = u("LibreOffice is not installed");
            return;
        }
        s_install = std::make_unique<SampleInstall>(u(DATA_SOURCE_DIR));
        if (!s_install->ok()) {
            s_error = s_install->error();
            return;
        }
        const QString dataPath = s_install->dataPath();
        // The work documents as the build makes them, and our finished ones.
        const TempFolder &root = s_install->root();
        const QString made = root.makeDir(u("made"));
        const platform::office::ConvertResult converted = platform::office::convertDocuments(
            Kind().sources, made, QString::fromLatin1(Kind().format), root.file(u("convert-profile")));
        if (!converted.ok) {
            s_error = converted.error;
            return;
        }
        QDir().mkpath(dataPath + u("office"));
        for (const QString &name : Kind().workNames) {
            if (!QFile::copy(made + u("/") + name, dataPath + u("office/") + name))
                s_error = u("cannot stage ") + name;
        }
        platform::office::OfficeOptions options;
        options.profileFolder = root.file(u("profile"));
        s_office = std::make_unique<platform::office::OfficeSession>(options);
    }
    static void TearDownTestSuite()
    {
        exampad::grading::setOfficeApp(nullptr);
        s_office.reset();
        s_install.reset();
    }

    void SetUp() override
    {
        ASSERT_TRUE(s_error.isEmpty()) << s_error.toStdString();
        exampad::resetGlobalState();
        s_install->use();
        exampad::SepChar = u("◎");
        exampad::KsPath = m_answers.makeDir(u("Answer"));
        exampad::grading::setOfficeApp(s_office.get());
    }
    void TearDown() override
    {
        exampad::grading::setOfficeApp(nullptr);
        exampad::resetGlobalState();
    }

    // Loads the case's question into row 1, prepares its folder, saves our
    // finished document over the student's (or leaves it) and grades it.
    void gradeSample()
    {
        using namespace exampad;
        const SampleCase &c = this->GetParam();
        ASSERT_TRUE(InitShiTi(1, 1, u(Kind().kind), qint16(c.number), u("K"), QString()).ok);
        CurTi = 1;
        const PrepareReport prepared = PrepareAnswerFolder(ShiTi(1, Given), ShiTi(1, Folder));
        ASSERT_TRUE(prepared.skipped.isEmpty()) << prepared.skipped.join(u("\n")).toStdString();
        ASSERT_TRUE(QFile::exists(ShiTi(1, WorkFile))) << ShiTi(1, WorkFile).toStdString();
        if (c.done != nullptr) {
            // The finished document is what the student's office saved while
            // the hint was followed, never one written by hand.
            const QString stem = QFileInfo(u(c.done)).completeBaseName();
            const auto source = std::find_if(Kind().sources.begin(), Kind().sources.end(), [&](const QString &path) {
                return QFileInfo(path).completeBaseName() == stem;
            });
            ASSERT_NE(source, Kind().sources.end()) << c.done;
            QFile flat(*source);
            ASSERT_TRUE(flat.open(QIODevice::ReadOnly)) << source->toStdString();
            EXPECT_TRUE(flat.readAll().contains("<meta:generator>LibreOffice/"))
                << source->toStdString() << " was not saved by the office";
            ASSERT_TRUE(QFile::remove(ShiTi(1, WorkFile)));
            ASSERT_TRUE(QFile::copy(s_install->root().file(u("made/") + u(c.done)), ShiTi(1, WorkFile)));
        }

        Kind().grade(1);
        EXPECT_EQ(ShiTi(1, Score), u(c.score)) << ShiTi(1, Detail).toStdString();
        if (c.done != nullptr) {
            EXPECT_EQ(ShiTi(1, Detail).toStdString(), std::string(c.detail));
        }
    }

    static inline std::unique_ptr<SampleInstall> s_install;
    static inline std::unique_ptr<platform::office::OfficeSession> s_office;
    static inline QString s_error;
    TempFolder m_answers;
};

} // namespace grading_fixtures
