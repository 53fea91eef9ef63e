#include "platform/process/ProcessEnding.h"
#include "testing/TestText.h"
#include "testing/UniqueProcess.h"

#include <gtest/gtest.h>

using namespace platform::process;

namespace {

struct ImageCase
{
    const char *name;
    const char *image;
    QStringList processes;
};

class ImageNames : public ::testing::TestWithParam<ImageCase>
{};

TEST_P(ImageNames, MapToProcessNames)
{
    EXPECT_EQ(processNamesFor(u(GetParam().image)), GetParam().processes);
}

INSTANTIATE_TEST_SUITE_P(Cases, ImageNames,
                         ::testing::Values(ImageCase{"wordInCapitals", "WINWORD.EXE", {u("soffice.bin")}},
                                           ImageCase{"excel", "excel.exe", {u("soffice.bin")}},
                                           ImageCase{"powerPoint", "powerpnt.exe", {u("soffice.bin")}},
                                           ImageCase{"notepad",
                                                     "notepad.exe",
                                                     {u("gedit"), u("gnome-text-editor"), u("mousepad"), u("kate"),
                                                      u("xed"), u("pluma"), u("featherpad")}},
                                           ImageCase{"browserSimulator", "browsim.exe", {u("browsim")}},
                                           ImageCase{"mailSimulator", "MailSim.exe", {u("mailsim")}},
                                           ImageCase{"systemBrowserHasNone", "webbrowser.exe", {}},
                                           ImageCase{"unmappedDropsExe", "Other.EXE", {u("other")}},
                                           ImageCase{"unmappedWithoutExe", "other", {u("other")}},
                                           ImageCase{"empty", "", {}}),
                         CaseName());

class EndByName : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_child.start()); }

    UniqueProcess m_child{QStringLiteral("zzprocess")};
};

TEST_F(EndByName, EndsTheProcessWhateverTheLetterCaseAndSaysWhich)
{
    const QList<EndedProcess> ended = endByImageName(m_child.name().toUpper() + QStringLiteral(".EXE"));
    EXPECT_FALSE(m_child.runsStill());
    ASSERT_EQ(ended.size(), 1);
    EXPECT_EQ(ended.first().pid, m_child.process().processId());
    EXPECT_EQ(ended.first().name, m_child.name());
    ASSERT_TRUE(m_child.process().waitForFinished());
    EXPECT_EQ(m_child.process().exitStatus(), QProcess::CrashExit);
}

TEST_F(EndByName, PartOfTheNameEndsNothing)
{
    EXPECT_TRUE(endByImageName(m_child.name().chopped(1) + QStringLiteral(".exe")).isEmpty());
    EXPECT_TRUE(endByImageName(m_child.name().mid(1)).isEmpty());
    EXPECT_TRUE(endByImageName(m_child.name() + QStringLiteral("x")).isEmpty());
    EXPECT_TRUE(m_child.runsStill());
    EXPECT_EQ(m_child.process().state(), QProcess::Running);
}

TEST_F(EndByName, SystemBrowserNameEndsNothing)
{
    EXPECT_TRUE(endByImageName(QStringLiteral("webbrowser.exe")).isEmpty());
    EXPECT_TRUE(m_child.runsStill());
}

} // namespace
