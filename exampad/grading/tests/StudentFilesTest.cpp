#include "exampad/grading/StudentFiles.h"
#include "platform/text/TextFile.h"
#include "testing/HostileFiles.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace exampad::grading;

// The question folder W holds: Sub/Abc.TXT, Dots/x.txt, Twin/a.txt and
// Twin/A.TXT, In -> Sub (a link that stays) and Out -> a folder beside W.
class FindInFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_tmp.write(QStringLiteral("W/Sub/Abc.TXT"), "x");
        m_tmp.write(QStringLiteral("W/Dots/x.txt"), "x");
        m_tmp.write(QStringLiteral("W/Twin/a.txt"), "x");
        m_tmp.write(QStringLiteral("W/Twin/A.TXT"), "x");
        m_tmp.write(QStringLiteral("outside/secret.txt"), "x");
        QFile::link(m_tmp.file(QStringLiteral("W/Sub")), m_tmp.file(QStringLiteral("W/In")));
        QFile::link(m_tmp.file(QStringLiteral("outside")), m_tmp.file(QStringLiteral("W/Out")));
    }

    StudentPath find(const char *dataPath) const { return findInFolder(m_tmp.file(QStringLiteral("W")), u(dataPath)); }

    TempFolder m_tmp;
};

TEST_F(FindInFolder, TakesTheExactNameFirst)
{
    const StudentPath path = find("Twin\\a.txt");
    ASSERT_TRUE(path.contained);
    EXPECT_EQ(path.path, m_tmp.file(QStringLiteral("W/Twin/a.txt")));
    EXPECT_TRUE(path.isFile());
}

TEST_F(FindInFolder, FindsNamesIgnoringLetterCaseAndTrailingDots)
{
    EXPECT_EQ(find("sub\\abc.txt").path, m_tmp.file(QStringLiteral("W/Sub/Abc.TXT")));
    EXPECT_EQ(find("SUB/ABC.txt.").path, m_tmp.file(QStringLiteral("W/Sub/Abc.TXT")));
    EXPECT_TRUE(find("dots \\X.TXT").isFile());
    EXPECT_TRUE(find("sub").isFolder());
}

TEST_F(FindInFolder, TwoCandidatesMatchNeither)
{
    const StudentPath path = find("twin\\a.Txt");
    EXPECT_TRUE(path.contained);
    EXPECT_FALSE(path.exists());
}

TEST_F(FindInFolder, EmptyPathIsTheFolder)
{
    EXPECT_TRUE(find("").isFolder());
}

TEST_F(FindInFolder, LinkInsideCountsAsItsTarget)
{
    EXPECT_TRUE(find("in\\abc.txt").isFile());
}

struct EscapeCase
{
    const char *name;
    const char *dataPath;
};

class Escapes : public FindInFolder, public ::testing::WithParamInterface<EscapeCase>
{};

TEST_P(Escapes, AreNeverLookedAt)
{
    const StudentPath path = find(GetParam().dataPath);
    EXPECT_FALSE(path.contained);
    EXPECT_FALSE(path.exists());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Escapes,
    ::testing::Values(EscapeCase{"parent", "..\\outside\\secret.txt"},
                      EscapeCase{"parentInside", "Sub\\..\\..\\outside"}, EscapeCase{"absolute", "/etc/passwd"},
                      EscapeCase{"backslashRoot", "\\etc\\passwd"}, EscapeCase{"drive", "C:\\Windows"},
                      EscapeCase{"unc", "\\\\host\\share\\a.txt"}, EscapeCase{"linkOut", "Out\\secret.txt"},
                      EscapeCase{"linkOutOtherCase", "OUT\\secret.txt"}),
    CaseName());

TEST(FindInFolderBase, NoFolderContainsNothing)
{
    EXPECT_FALSE(findInFolder(QString(), u"a.txt").contained);
}

struct DecodeCase
{
    const char *name;
    QByteArray bytes;
    const char *text;
};

class StudentText : public ::testing::TestWithParam<DecodeCase>
{};

TEST_P(StudentText, DecodesWhatEditorsWrite)
{
    EXPECT_EQ(decodeStudentText(GetParam().bytes), u(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StudentText,
    ::testing::Values(DecodeCase{"utf8", QByteArray("\xe4\xb8\xad\xe6\x96\x87"), "中文"},
                      DecodeCase{"utf8Bom", QByteArray("\xef\xbb\xbf\xe4\xb8\xad"), "中"},
                      DecodeCase{"utf16LittleEndian", QByteArray("\xff\xfe\x2d\x4e\x41\x00", 6), "中A"},
                      DecodeCase{"utf16BigEndian", QByteArray("\xfe\xff\x4e\x2d\x00\x41", 6), "中A"},
                      DecodeCase{"codePage936", QByteArray("\xd6\xd0\xce\xc4"), "中文"},
                      DecodeCase{"ascii", QByteArray("hello"), "hello"}),
    CaseName());

struct MatchCase
{
    const char *name;
    TextOrigin origin;
    QByteArray bytes;
    const char *expected; // the whole text a point asks for
    bool matched;
    const char *note;
};

class TextAgainstPoint : public ::testing::TestWithParam<MatchCase>
{};

TEST_P(TextAgainstPoint, MatchesUnderEitherReading)
{
    const QString expected = u(GetParam().expected);
    const TextMatch match =
        matchText(GetParam().bytes, GetParam().origin, [&expected](const QString &text) { return text == expected; });
    EXPECT_EQ(match.matched, GetParam().matched);
    EXPECT_EQ(match.note, u(GetParam().note));
}

// 图片, 学习 and 通知 in code page 936 are valid UTF-8 as well; 你好 is not.
// 图片 in UTF-8 is valid code page 936; 中 in UTF-8 is not (a lead byte is
// left over).
INSTANTIATE_TEST_SUITE_P(
    Cases, TextAgainstPoint,
    ::testing::Values(
        MatchCase{"gbkAlsoUtf8", TextOrigin::Student, "\xcd\xbc\xc6\xac", "图片", true, "（按GBK读取）"},
        MatchCase{"gbkAlsoUtf8Study", TextOrigin::Student, "\xd1\xa7\xcf\xb0", "学习", true, "（按GBK读取）"},
        MatchCase{"gbkAlsoUtf8Notice", TextOrigin::Student, "\xcd\xa8\xd6\xaa", "通知", true, "（按GBK读取）"},
        MatchCase{"gbkOnly", TextOrigin::Student, "\xc4\xe3\xba\xc3", "你好", true, ""},
        MatchCase{"utf8AlsoGbk", TextOrigin::Student, "\xe5\x9b\xbe\xe7\x89\x87", "图片", true, "（按UTF-8读取）"},
        MatchCase{"utf8Only", TextOrigin::Student, "\xe4\xb8\xad", "中", true, ""},
        MatchCase{"utf8Bom", TextOrigin::Student, "\xef\xbb\xbf\xe5\x9b\xbe\xe7\x89\x87", "图片", true, ""},
        MatchCase{"utf8BomIsNotGbk", TextOrigin::Student, "\xef\xbb\xbf\xcd\xbc\xc6\xac", "图片", false,
                  "（按UTF-8读取）"},
        MatchCase{"utf16LittleEndianBom", TextOrigin::Student, QByteArray("\xff\xfe\xfe\x56\x47\x72", 6), "图片", true,
                  ""},
        MatchCase{"ascii", TextOrigin::Student, "hello", "hello", true, ""},
        MatchCase{"wrongTextBothReadings", TextOrigin::Student, "\xcd\xbc\xc6\xac", "学习", false,
                  "（按UTF-8、GBK读取）"},
        MatchCase{"wrongTextOneReading", TextOrigin::Student, "\xc4\xe3\xba\xc3", "您好", false, "（按GBK读取）"},
        MatchCase{"utf8CutShortIsGbk", TextOrigin::Student, "a\xe5\x9b", "a", false, "（按GBK读取）"},
        MatchCase{"suiteTextIsGbk", TextOrigin::Suite, "\xcd\xbc\xc6\xac", "图片", true, ""},
        MatchCase{"suiteTextNeverUtf8", TextOrigin::Suite, "\xe5\x9b\xbe\xe7\x89\x87", "图片", false, "（按GBK读取）"}),
    CaseName());

TEST(TextFileMatch, UnreadableFileMatchesNothing)
{
    TempFolder folder;
    const TextMatch match = matchTextFile(folder.file(QStringLiteral("none.txt")), TextOrigin::Student,
                                          [](const QString &) { return true; });
    EXPECT_FALSE(match.matched);
    EXPECT_EQ(match.note, u("（文件无法读取）"));
    const QString path = folder.write(QStringLiteral("a.txt"), "\xcd\xbc\xc6\xac\r\n");
    EXPECT_TRUE(
        matchTextFile(path, TextOrigin::Student, [](const QString &text) { return text == u("图片\r\n"); }).matched);
}

TEST(StudentLines, SplitAtAnyLineEnd)
{
    TempFolder folder;
    const QString path = folder.write(QStringLiteral("a.txt"), QByteArray("\xd6\xd0\r\nb\nc"));
    EXPECT_EQ(readStudentLines(path), QStringList({u("中"), u("b"), u("c")}));
    EXPECT_TRUE(readStudentLines(folder.file(QStringLiteral("none.txt"))).isEmpty());
}

TEST(Attributes, ReadOnlyIsTheOwnerWriteBit)
{
    TempFolder folder;
    const QString file = folder.write(QStringLiteral("a.txt"), "x");
    EXPECT_FALSE(isReadOnly(file));
    QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::WriteGroup | QFile::WriteOther);
    EXPECT_TRUE(isReadOnly(file));
    EXPECT_FALSE(isReadOnly(folder.file(QStringLiteral("none.txt"))));
}

TEST(Attributes, HiddenByDotOrListing)
{
    TempFolder folder;
    folder.write(QStringLiteral("a.txt"), "x");
    folder.write(QStringLiteral("b.txt"), "x");
    folder.write(QStringLiteral(".c.txt"), "x");
    folder.write(QStringLiteral(".hidden"), "b.txt\nother\n");
    EXPECT_FALSE(isHidden(folder.file(QStringLiteral("a.txt"))));
    EXPECT_TRUE(isHidden(folder.file(QStringLiteral("b.txt"))));
    EXPECT_TRUE(isHidden(folder.file(QStringLiteral(".c.txt"))));
}

// What a student's folder may hold where the graders read text: each is
// refused at once, never read whole, never waited on.
struct HostileStudentFile
{
    const char *name;
    // Lays out the file at `path` (the folder's "a.txt" or ".hidden").
    void (*lay)(TempFolder &folder, const QString &path);
};

void fifo(TempFolder &, const QString &path)
{
    hostile::makeFifo(path);
}

void endlessDevice(TempFolder &, const QString &path)
{
    hostile::makeLink(QStringLiteral("/dev/zero"), path);
}

// The text asked for, then far more than any student types.
void pastTheLimit(TempFolder &, const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("b.txt\r\n");
    ASSERT_TRUE(file.resize(StudentTextLimit + 1));
}

class HostileStudentFiles : public ::testing::TestWithParam<HostileStudentFile>
{
protected:
    // Runs `call`, which must return at once whatever the file is.
    void promptly(const QString &path, const std::function<void()> &call)
    {
        EXPECT_TRUE(hostile::returnsPromptly(call, path)) << "waited on " << path.toStdString();
    }

    TempFolder m_folder;
};

TEST_P(HostileStudentFiles, HiddenListingIsNotRead)
{
    m_folder.write(QStringLiteral("b.txt"), "x");
    const QString listing = m_folder.file(QStringLiteral(".hidden"));
    GetParam().lay(m_folder, listing);
    bool hidden = true;
    promptly(listing, [&] { hidden = isHidden(m_folder.file(QStringLiteral("b.txt"))); });
    EXPECT_FALSE(hidden);
}

TEST_P(HostileStudentFiles, TextIsNotRead)
{
    const QString path = m_folder.file(QStringLiteral("a.txt"));
    GetParam().lay(m_folder, path);
    TextMatch match{true, {}};
    QStringList lines{QStringLiteral("x")};
    promptly(path, [&] {
        match = matchTextFile(path, TextOrigin::Student,
                              [](const QString &text) { return text.startsWith(QStringLiteral("b.txt")); });
        lines = readStudentLines(path);
    });
    EXPECT_FALSE(match.matched);
    EXPECT_EQ(match.note, u("（文件无法读取）"));
    EXPECT_TRUE(lines.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileStudentFiles,
                         ::testing::Values(HostileStudentFile{"fifo", fifo},
                                           HostileStudentFile{"endlessDevice", endlessDevice},
                                           HostileStudentFile{"pastTheLimit", pastTheLimit}),
                         CaseName());

TEST(Attributes, WindowsNameKey)
{
    EXPECT_EQ(windowsNameKey(u("ABC.Txt. . ")), windowsNameKey(u("abc.txt")));
    EXPECT_NE(windowsNameKey(u("abc.txt")), windowsNameKey(u("abc.txt2")));
    EXPECT_EQ(windowsNameKey(u("ÄÖ文件")), windowsNameKey(u("äö文件")));
}
