#include "GradingTestSupport.h"
#include "exampad/grading/Usershares.h"
#include "exampad/shared/AnswerFolderScript.h"
#include "exampad/shared/GlobalState.h"
#include "platform/text/TextFile.h"
#include "testing/ProgramFixture.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace exampad;

// The sample Windows questions as shipped: prepared by their script, then
// worked as their texts ask (or left alone), then graded.
namespace {
// Sections of a question source, split at its "****" lines.
QList<QStringList> sections(const QString &source)
{
    QFile file(source);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << source.toStdString();
    QList<QStringList> parts(1);
    for (const QString &line : platform::text::splitLines(QString::fromUtf8(file.readAll()))) {
        if (line.startsWith(QLatin1String("****")))
            parts.append(QStringList());
        else
            parts.last().append(line);
    }
    return parts;
}

struct Work
{
    QString folder;

    QString at(const char *relative) const { return folder + QLatin1Char('/') + u(relative); }
    void mkdir(const char *relative) const { ASSERT_TRUE(QDir().mkdir(at(relative))); }
    void copy(const char *from, const char *to) const { ASSERT_TRUE(QFile::copy(at(from), at(to))); }
    void move(const char *from, const char *to) const { ASSERT_TRUE(QFile::rename(at(from), at(to))); }
    void remove(const char *relative) const { ASSERT_TRUE(QFile::remove(at(relative))); }
    void removeFolder(const char *relative) const { ASSERT_TRUE(QDir(at(relative)).removeRecursively()); }
    void readOnly(const char *relative) const
    {
        ASSERT_TRUE(QFile::setPermissions(at(relative), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    }
    // As a Linux text editor saves it: UTF-8 with a final line end.
    void write(const char *relative, const char *utf8) const
    {
        QFile file(at(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(utf8) + "\n");
    }
};

void workQuestion1(const Work &w)
{
    w.mkdir("学习资料/英语");
    w.copy("学习资料/通知.txt", "学习资料/英语/通知.txt");
    w.move("学习资料/语文/古诗.txt", "学习资料/语文/静夜思.txt");
    w.remove("旧文件.txt");
    w.move("学习资料/风景.png", "学习资料/数学/风景.png");
}

void workQuestion2(const Work &w)
{
    w.readOnly("班级文件/名单.txt");
    w.removeFolder("班级文件/临时");
    w.mkdir("班级文件/存档");
    w.move("班级文件/作业要求.txt", "班级文件/存档/作业要求.txt");
    w.copy("班级文件/照片/运动会.png", "运动会.png");
    w.move("运动会.png", "合影.png");
    w.write("联系方式.txt", "班主任电话：80000000");
}
} // namespace

struct SampleCase
{
    const char *name;
    const char *stem;
    void (*work)(const Work &);
    const char *score;
};

class SampleQuestion : public ProgramFixture, public ::testing::WithParamInterface<SampleCase>
{
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        // No Samba here: the samples share nothing, and must not need it.
        grading::setUsershareLookup([](const QString &) {
            return grading::UsershareQuery{grading::UsershareQuery::Unavailable, {}, {}};
        });
        m_answers.makeDir(QStringLiteral("Answer"));
        m_program.write(QStringLiteral("exdata/winst/fengjing.png"), "picture");
        m_program.write(QStringLiteral("exdata/winst/yundonghui.png"), "picture");

        const QString stem = u(GetParam().stem);
        const QList<QStringList> parts = sections(QStringLiteral(DATA_SOURCE_DIR "/exdata/") + stem + u("01.txt"));
        ASSERT_GE(parts.size(), 3);
        ASSERT_FALSE(parts.at(2).isEmpty()) << "the question has no scoring points";
        const QString script = DataPath + stem + u("04.rar");
        const QString scoring = DataPath + stem + u("03.rar");
        ASSERT_TRUE(platform::text::writeLines(script, parts.at(0) + QStringList{QString()}).ok);
        ASSERT_TRUE(platform::text::writeLines(scoring, parts.at(2) + QStringList{QString()}).ok);

        CurTi = 24;
        ShiTi(24, Kind) = QStringLiteral("X");
        ShiTi(24, Points) = QStringLiteral("K");
        ShiTi(24, Answer) = scoring;
        ShiTi(24, Given) = script;
        ShiTi(24, Folder) = KsPath + u("/WINST");
        PrepareAnswerFolder(script, ShiTi(24, Folder));
    }
    void TearDown() override
    {
        grading::setUsershareLookup({});
        ProgramFixture::TearDown();
    }
};

TEST_P(SampleQuestion, GradesWhatTheStudentDid)
{
    if (GetParam().work)
        GetParam().work(Work{ShiTi(24, Folder)});
    grading_fixtures::gradeLikeTheProgram(24);
    EXPECT_EQ(ShiTi(24, Score), u(GetParam().score)) << ShiTi(24, Detail).toStdString();
    if (GetParam().work) {
        EXPECT_EQ(ShiTi(24, Detail), QString());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SampleQuestion,
                         ::testing::Values(SampleCase{"question1Worked", "3101", workQuestion1, "20"},
                                           SampleCase{"question1Untouched", "3101", nullptr, "0"},
                                           SampleCase{"question2Worked", "3102", workQuestion2, "20"},
                                           SampleCase{"question2Untouched", "3102", nullptr, "0"}),
                         CaseName());
