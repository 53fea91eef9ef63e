#include "exampad/grading/PingWindows.h"

#include "ArchiveFixtures.h"
#include "GradingTestSupport.h"
#include "exampad/grading/GradingHelpers.h"
#include "exampad/grading/GradingProgress.h"
#include "exampad/grading/Usershares.h"
#include "exampad/shared/GlobalState.h"
#include "platform/text/TextFile.h"
#include "testing/CapturedLog.h"
#include "testing/ProgramFixture.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace exampad;
using namespace exampad::grading;
using archive_fixtures::Format;
using archive_fixtures::ZipName;

struct FieldCase
{
    const char *name;
    const char *line;
    const char *code;
    const char *subFolder;
    const char *item;
    const char *extra;
};

class Fields : public ::testing::TestWithParam<FieldCase>
{};

TEST_P(Fields, SplitAtAtAndHash)
{
    const WindowsPoint point = windowsPoint(u(GetParam().line), QStringLiteral("/w"));
    EXPECT_EQ(point.checkCode, u(GetParam().code));
    EXPECT_EQ(point.subFolder, u(GetParam().subFolder));
    EXPECT_EQ(point.itemName, u(GetParam().item));
    EXPECT_EQ(point.extraText, u(GetParam().extra));
    EXPECT_EQ(point.folder, QStringLiteral("/w"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Fields,
    ::testing::Values(FieldCase{"itemOnly", "12MD@abc", "MD", "", "abc", ""},
                      FieldCase{"subFolder", "12MDsub\\x@new", "MD", "sub\\x", "new", ""},
                      FieldCase{"extra", "11MF@a.txt#hello world", "MF", "", "a.txt", "hello world"},
                      FieldCase{"hashBeforeAtBelongsToFolder", "11MFa#b@c#d#e", "MF", "a#b", "c", "d#e"},
                      FieldCase{"noAtStartsAfterCode", "11MDabc#x", "MD", "", "abc", "x"},
                      FieldCase{"atInsideCode", "11M@x", "M@", "", "x", ""}),
    CaseName());

namespace {
// Lays out the question folder WINST and, beside it, a folder "outside".
struct Tree
{
    const TempFolder &tmp;

    QString root() const { return tmp.file(QStringLiteral("WINST")); }
    QString path(const char *relative) const { return root() + QLatin1Char('/') + u(relative); }
    void file(const char *relative, const QByteArray &bytes = "x\r\n") const
    {
        tmp.write(QStringLiteral("WINST/") + u(relative), bytes);
    }
    void dir(const char *relative) const { tmp.makeDir(QStringLiteral("WINST/") + u(relative)); }
    void readOnly(const char *relative) const
    {
        QFile::setPermissions(path(relative), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                  QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther);
    }
    void link(const QString &target, const char *relative) const { QFile::link(target, path(relative)); }
};

void sharedFolder(const QString &path, ShareAccess access)
{
    setUsershareLookup([path, access](const QString &name) {
        if (name.compare(QLatin1String("docs"), Qt::CaseInsensitive) != 0)
            return UsershareQuery{UsershareQuery::NotFound, {}, {}};
        return UsershareQuery{UsershareQuery::Found, Usershare{QStringLiteral("docs"), path, access}, {}};
    });
}
} // namespace

class WindowsGrader : public ProgramFixture
{
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        m_tmp.makeDir(QStringLiteral("WINST"));
        m_tmp.makeDir(QStringLiteral("outside"));
        ShiTi(24, Kind) = QStringLiteral("X");
        ShiTi(24, Points) = QStringLiteral("K");
        ShiTi(24, Folder) = m_tree.root();
        ShiTi(24, Answer) = m_tmp.file(QStringLiteral("310103.rar"));
        setUsershareLookup([](const QString &) { return UsershareQuery{UsershareQuery::NotFound, {}, {}}; });
    }
    void TearDown() override
    {
        setUsershareLookup({});
        setGradingProgressSink({});
        ProgramFixture::TearDown();
    }

    void grade(const QStringList &lines)
    {
        m_tmp.write(QStringLiteral("310103.rar"), grading_fixtures::gbkLines(lines));
        grading_fixtures::gradeLikeTheProgram(24);
    }

    TempFolder m_tmp;
    Tree m_tree{m_tmp};
};

enum class Expect { Pass, Fail, FailWithoutPenalty };

struct CheckCase
{
    const char *name;
    void (*setUp)(const Tree &);
    const char *line; // weight 0, so a failure shows whether it costs a point
    Expect expect;
};

class EveryCheck : public WindowsGrader, public ::testing::WithParamInterface<CheckCase>
{};

TEST_P(EveryCheck, PassesOrFails)
{
    DebugMark = detailMarker();
    if (GetParam().setUp)
        GetParam().setUp(m_tree);
    grade({u(GetParam().line)});
    const QString detail = ShiTi(24, Detail);
    switch (GetParam().expect) {
    case Expect::Pass:
        EXPECT_EQ(detail, QStringLiteral("[1] 0*"));
        break;
    case Expect::Fail:
        EXPECT_TRUE(detail.startsWith(u("◎第1小题  "))) << detail.toStdString();
        EXPECT_TRUE(detail.endsWith(QStringLiteral("[1] -1*"))) << detail.toStdString();
        break;
    case Expect::FailWithoutPenalty:
        EXPECT_TRUE(detail.startsWith(u("◎第1小题 "))) << detail.toStdString();
        EXPECT_TRUE(detail.endsWith(QStringLiteral("[1] 0*"))) << detail.toStdString();
        break;
    }
}

namespace {
void none(const Tree &)
{}
void helloFile(const Tree &t)
{
    t.file("a.txt", " hello \r\nsecond\r\n");
}
void emptyFile(const Tree &t)
{
    t.file("a.txt", "");
}
void upperCaseName(const Tree &t)
{
    t.file("SUB/A.TXT", "hello\r\n");
}
void utf16File(const Tree &t)
{
    t.file("a.txt", QByteArray("\xff\xfe\x60\x4f\x7d\x59\x0d\x00\x0a\x00", 10)); // 你好
}
void gbkFile(const Tree &t)
{
    t.file("a.txt", QByteArray("\xc4\xe3\xba\xc3\r\n")); // 你好
}
void folderNamedLikeFile(const Tree &t)
{
    t.dir("a.txt");
}
void spreadText(const Tree &t)
{
    t.file("a.txt", "a b\r\n\tc\r\n");
}
void subNew(const Tree &t)
{
    t.dir("sub/new");
}
void fileNamedNew(const Tree &t)
{
    t.file("sub/new");
}
void renamedFile(const Tree &t)
{
    t.file("new.txt");
}
void bothNames(const Tree &t)
{
    t.file("old.txt");
    t.file("new.txt");
}
void renamedFolder(const Tree &t)
{
    t.dir("newdir");
}
void bothFolders(const Tree &t)
{
    t.dir("olddir");
    t.dir("newdir");
}
void movedFile(const Tree &t)
{
    t.file("dest/a.txt");
}
void copiedFile(const Tree &t)
{
    t.file("a.txt");
    t.file("dest/a.txt");
}
void movedFolder(const Tree &t)
{
    t.dir("dest/f");
}
void copiedFolder(const Tree &t)
{
    t.dir("f");
    t.dir("dest/f");
}
void folderOnly(const Tree &t)
{
    t.dir("sub");
}
void fileInSub(const Tree &t)
{
    t.file("sub/a.txt");
}
void folderInSub(const Tree &t)
{
    t.dir("sub/f");
}
void readOnlyFile(const Tree &t)
{
    t.file("a.txt");
    t.readOnly("a.txt");
}
void writableFile(const Tree &t)
{
    t.file("a.txt");
}
void readOnlyFolder(const Tree &t)
{
    t.dir("f");
    t.readOnly("f");
}
void writableFolder(const Tree &t)
{
    t.dir("f");
}
void dotFile(const Tree &t)
{
    t.file("sub/.a.txt");
}
void listedFile(const Tree &t)
{
    t.file("sub/a.txt");
    t.file("sub/.hidden", "b.txt\na.txt\n");
}
void readOnlyListedFile(const Tree &t)
{
    listedFile(t);
    t.readOnly("sub/a.txt");
}
void dotFolder(const Tree &t)
{
    t.dir(".f");
}
void listedFolder(const Tree &t)
{
    t.dir("f");
    t.file(".hidden", "f\n");
}
void shareReadOnly(const Tree &t)
{
    t.file("Docs/a.txt");
    sharedFolder(t.path("Docs"), ShareAccess::ReadOnly);
}
void shareFull(const Tree &t)
{
    t.file("Docs/a.txt");
    sharedFolder(t.path("Docs"), ShareAccess::Full);
}
void shareWithoutFile(const Tree &t)
{
    t.dir("Docs");
    sharedFolder(t.path("Docs"), ShareAccess::Full);
}
void shareOutside(const Tree &t)
{
    t.tmp.write(QStringLiteral("outside/a.txt"), "x");
    sharedFolder(t.tmp.file(QStringLiteral("outside")), ShareAccess::Full);
}
void noSamba(const Tree &t)
{
    t.file("Docs/a.txt");
    setUsershareLookup([](const QString &) { return UsershareQuery{UsershareQuery::Unavailable, {}, u("no net")}; });
}
void zipUtf8(const Tree &t)
{
    t.file("a.zip", archive_fixtures::zipOf({{QByteArray("dir/"), true}, {u("dir/报告.txt").toUtf8(), true}}));
}
void zipCodePage936(const Tree &t)
{
    t.file("a.zip", archive_fixtures::zipOf({{platform::text::encode(u("报告.txt")), false}}));
}
void tarGz(const Tree &t)
{
    archive_fixtures::writeArchive(t.path("a.zip"), Format::TarGz, {u("x/Report.DOC")});
}
void sevenZip(const Tree &t)
{
    archive_fixtures::writeArchive(t.path("a.zip"), Format::SevenZip, {u("报告.txt")});
}
void plainTextNamedZip(const Tree &t)
{
    t.file("a.zip", "报告.txt is not an archive\r\n");
}
void emptyZip(const Tree &t)
{
    t.file("a.zip", archive_fixtures::zipOf({}));
}
} // namespace

INSTANTIATE_TEST_SUITE_P(
    Cases, EveryCheck,
    ::testing::Values(CheckCase{"MF_firstLineTrimmed", helloFile, "10MF@a.txt#hello", Expect::Pass},
                      CheckCase{"MF_otherCaseCostsNothing", helloFile, "10MF@a.txt#Hello", Expect::FailWithoutPenalty},
                      CheckCase{"MF_secondLineIsNotFirst", helloFile, "10MF@a.txt#second", Expect::FailWithoutPenalty},
                      CheckCase{"MF_noContentEmptyFile", emptyFile, "10MF@a.txt#无内容", Expect::Pass},
                      CheckCase{"MF_noTextAnyFile", emptyFile, "10MF@a.txt", Expect::Pass},
                      CheckCase{"MF_missing", none, "10MF@a.txt#hello", Expect::Fail},
                      CheckCase{"MF_folderIsNoFile", folderNamedLikeFile, "10MF@a.txt", Expect::Fail},
                      CheckCase{"MF_namesIgnoreCase", upperCaseName, "10MFsub@a.txt#hello", Expect::Pass},
                      CheckCase{"MF_utf16", utf16File, "10MF@a.txt#你好", Expect::Pass},
                      CheckCase{"MF_codePage936", gbkFile, "10MF@a.txt#你好", Expect::Pass},
                      CheckCase{"ME_packedText", spreadText, "10ME@a.txt#abc", Expect::Pass},
                      CheckCase{"ME_notFoundCostsNothing", spreadText, "10ME@a.txt#abd", Expect::FailWithoutPenalty},
                      CheckCase{"ME_blankInsideNeverMatches", spreadText, "10ME@a.txt#a b", Expect::FailWithoutPenalty},
                      CheckCase{"ME_missing", none, "10ME@a.txt#abc", Expect::Fail},
                      CheckCase{"MD_folder", subNew, "10MDsub@new", Expect::Pass},
                      CheckCase{"MD_fileIsNoFolder", fileNamedNew, "10MDsub@new", Expect::Fail},
                      CheckCase{"MD_emptyNameIsTheFolder", none, "10MD@", Expect::Pass},
                      CheckCase{"RE_renamed", renamedFile, "10RE@old.txt#new.txt", Expect::Pass},
                      CheckCase{"RE_bothNames", bothNames, "10RE@old.txt#new.txt", Expect::Fail},
                      CheckCase{"RE_neither", none, "10RE@old.txt#new.txt", Expect::Fail},
                      CheckCase{"RM_renamed", renamedFolder, "10RM@olddir#newdir", Expect::Pass},
                      CheckCase{"RM_bothNames", bothFolders, "10RM@olddir#newdir", Expect::Fail},
                      CheckCase{"MO_moved", movedFile, "10MO@a.txt#dest", Expect::Pass},
                      CheckCase{"MO_copiedIsNotMoved", copiedFile, "10MO@a.txt#dest", Expect::Fail},
                      CheckCase{"MM_moved", movedFolder, "10MM@f#dest", Expect::Pass},
                      CheckCase{"MM_copiedIsNotMoved", copiedFolder, "10MM@f#dest", Expect::Fail},
                      CheckCase{"DE_deleted", folderOnly, "10DEsub@a.txt", Expect::Pass},
                      CheckCase{"DE_stillThere", fileInSub, "10DEsub@a.txt", Expect::Fail},
                      CheckCase{"DE_folderDeletedToo", none, "10DEsub@a.txt", Expect::Fail},
                      CheckCase{"RD_deleted", folderOnly, "10RDsub@f", Expect::Pass},
                      CheckCase{"RD_stillThere", folderInSub, "10RDsub@f", Expect::Fail},
                      CheckCase{"RD_parentDeletedToo", none, "10RDsub@f", Expect::Fail},
                      CheckCase{"CF_copied", copiedFile, "10CF@a.txt#dest", Expect::Pass},
                      CheckCase{"CF_movedIsNotCopied", movedFile, "10CF@a.txt#dest", Expect::Fail},
                      CheckCase{"CO_copied", copiedFolder, "10CO@f#dest", Expect::Pass},
                      CheckCase{"CO_movedIsNotCopied", movedFolder, "10CO@f#dest", Expect::Fail},
                      CheckCase{"OR_readOnly", readOnlyFile, "10OR@a.txt", Expect::Pass},
                      CheckCase{"OR_writable", writableFile, "10OR@a.txt", Expect::Fail},
                      CheckCase{"OR_missing", none, "10OR@a.txt", Expect::Fail},
                      CheckCase{"OR_readOnlyAndHidden", readOnlyListedFile, "10ORsub@a.txt", Expect::Pass},
                      CheckCase{"OM_readOnly", readOnlyFolder, "10OM@f", Expect::Pass},
                      CheckCase{"OM_writable", writableFolder, "10OM@f", Expect::Fail},
                      CheckCase{"OM_fileIsNoFolder", readOnlyFile, "10OM@a.txt", Expect::Fail},
                      CheckCase{"HF_dotName", dotFile, "10HFsub@a.txt", Expect::Pass},
                      CheckCase{"HF_dotNameWithFolderInName", dotFile, "10HF@sub\\a.txt", Expect::Pass},
                      CheckCase{"HF_listedInHiddenFile", listedFile, "10HFsub@a.txt", Expect::Pass},
                      CheckCase{"HF_readOnlyAndHidden", readOnlyListedFile, "10HFsub@a.txt", Expect::Pass},
                      CheckCase{"HF_visible", fileInSub, "10HFsub@a.txt", Expect::Fail},
                      CheckCase{"HF_missing", folderOnly, "10HFsub@a.txt", Expect::Fail},
                      CheckCase{"HM_dotName", dotFolder, "10HM@f", Expect::Pass},
                      CheckCase{"HM_listed", listedFolder, "10HM@f", Expect::Pass},
                      CheckCase{"HM_visible", writableFolder, "10HM@f", Expect::Fail},
                      CheckCase{"HM_fileIsNoFolder", dotFile, "10HMsub@a.txt", Expect::Fail},
                      CheckCase{"SA_readOnlyShare", shareReadOnly, "10SADocs@a.txt#docs", Expect::Pass},
                      CheckCase{"SA_fullShare", shareFull, "10SADocs@a.txt#docs", Expect::Fail},
                      CheckCase{"SB_fullShare", shareFull, "10SBDocs@a.txt#DOCS", Expect::Pass},
                      CheckCase{"SB_readOnlyShare", shareReadOnly, "10SBDocs@a.txt#docs", Expect::Fail},
                      CheckCase{"SB_otherShareName", shareFull, "10SBDocs@a.txt#papers", Expect::Fail},
                      CheckCase{"SB_fileMissingInShare", shareWithoutFile, "10SBDocs@a.txt#docs", Expect::Fail},
                      CheckCase{"SB_shareOutsideTheFolder", shareOutside, "10SBDocs@a.txt#docs", Expect::Fail},
                      CheckCase{"SB_notShared", writableFile, "10SB@a.txt#docs", Expect::Fail},
                      CheckCase{"YS_zipUtf8Name", zipUtf8, "10YS@a.zip#报告.TXT", Expect::Pass},
                      CheckCase{"YS_zipCodePage936Name", zipCodePage936, "10YS@a.zip#报告.txt", Expect::Pass},
                      CheckCase{"YS_tarGzFolderEntry", tarGz, "10YS@a.zip#report.doc", Expect::Pass},
                      CheckCase{"YS_sevenZip", sevenZip, "10YS@a.zip#报告.txt", Expect::Pass},
                      CheckCase{"YS_anyEntryForNoName", zipCodePage936, "10YS@a.zip", Expect::Pass},
                      CheckCase{"YS_otherName", zipUtf8, "10YS@a.zip#报告.doc", Expect::Fail},
                      CheckCase{"YS_partOfNameIsNotTheName", zipUtf8, "10YS@a.zip#报告", Expect::Fail},
                      CheckCase{"YS_notAnArchive", plainTextNamedZip, "10YS@a.zip#报告.txt", Expect::Fail},
                      CheckCase{"YS_emptyArchive", emptyZip, "10YS@a.zip", Expect::Fail},
                      CheckCase{"YS_missing", none, "10YS@a.zip#报告.txt", Expect::Fail},
                      CheckCase{"unknownCodeCostsNothing", helloFile, "10ZZ@a.txt", Expect::FailWithoutPenalty},
                      CheckCase{"lowerCaseCodeIsUnknown", subNew, "10mdsub@new", Expect::FailWithoutPenalty}),
    CaseName());

TEST_F(WindowsGrader, PlatformGapPassesAndSaysSoInDetailMode)
{
    noSamba(m_tree);
    DebugMark = detailMarker();
    const CapturedLog log;
    grade({u("12SBDocs@a.txt#docs")});
    EXPECT_EQ(ShiTi(24, Score), QStringLiteral("20"));
    // The teacher reads why in Chinese; the system's own words are logged.
    EXPECT_TRUE(ShiTi(24, Detail).contains(QStringLiteral("未检查共享"))) << ShiTi(24, Detail).toStdString();
    EXPECT_FALSE(ShiTi(24, Detail).contains(QStringLiteral("no net"))) << ShiTi(24, Detail).toStdString();
    EXPECT_TRUE(log.text().contains(QStringLiteral("no net"))) << log.text().toStdString();
    DebugMark.clear();
    grade({u("12SBDocs@a.txt#docs")});
    EXPECT_EQ(ShiTi(24, Detail), QString());
}

struct MessageCase
{
    const char *name;
    void (*setUp)(const Tree &);
    const char *line;
    const char *detail;
};

class Messages : public WindowsGrader, public ::testing::WithParamInterface<MessageCase>
{};

TEST_P(Messages, AreWrittenExactly)
{
    GetParam().setUp(m_tree);
    grade({u(GetParam().line)});
    EXPECT_EQ(ShiTi(24, Detail), u(GetParam().detail));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Messages,
    ::testing::Values(
        MessageCase{"MD", none, "12MDsub@new", "◎第1小题  题目要求建立文件夹sub\\new，考生没有建立。"},
        MessageCase{"MF_missing", none, "12MFsub@a.txt#x",
                    "◎第1小题  没有找到文件sub\\a.txt，考生没有建立或文件内容有误。"},
        MessageCase{"MF_content", helloFile, "12MF@a.txt#x", "◎第1小题 题目要求建立文件a.txt，考生文件内容有误。"},
        MessageCase{"ME_missing", none, "12ME@a.txt#x",
                    "◎第1小题  题目要求建立文件a.txt，考生没有建立或文件内容有误。"},
        MessageCase{"RE", none, "22REd@o.txt#n.txt", "◎第2小题  题目要求重命名文件d\\o.txt为n.txt，考生没有重命名。"},
        MessageCase{"RM", none, "22RM@o#n", "◎第2小题  题目要求重命名文件夹o为n，考生没有重命名。"},
        MessageCase{"MO", none, "12MOd@a.txt#e", "◎第1小题  题目要求移动文件d\\a.txt到e\\，考生移动有误。"},
        MessageCase{"MM", none, "12MM@f#", "◎第1小题  题目要求移动文件夹f到，考生移动有误。"},
        MessageCase{"DE", fileInSub, "12DEsub@a.txt", "◎第1小题  题目要求删除文件a.txt，考生删除有误。"},
        MessageCase{"RD", folderInSub, "12RDsub@f", "◎第1小题  题目要求删除文件夹f，考生删除有误。"},
        MessageCase{"CF", none, "12CF@a.txt#e", "◎第1小题  题目要求复制文件a.txt到e\\，考生没有复制。"},
        MessageCase{"CO", none, "12CO@f#e", "◎第1小题  题目要求复制文件夹f到e\\，考生没有复制。"},
        MessageCase{"OR_notReadOnly", writableFile, "12OR@a.txt",
                    "◎第1小题  题目要求将文件a.txt属性改为只读，该文件不是只读文件。"},
        MessageCase{"OR_missing", none, "12OR@a.txt", "◎第1小题  题目要求将文件a.txt属性改为只读，没有找到该文件。"},
        MessageCase{"OM_notReadOnly", writableFolder, "12OM@f",
                    "◎第1小题  题目要求将文件夹f属性改为只读，该文件夹不是只读文件夹。"},
        MessageCase{"OM_missing", none, "12OM@f", "◎第1小题  题目要求将文件夹f属性改为只读，没有找到该文件夹。"},
        MessageCase{"HF_visible", fileInSub, "12HFsub@a.txt",
                    "◎第1小题  题目要求将文件sub\\a.txt属性改为隐藏，该文件不是隐藏文件。"},
        MessageCase{"HF_missing", none, "12HF@a.txt", "◎第1小题  题目要求将文件a.txt属性改为隐藏，没有找到该文件。"},
        MessageCase{"HM_visible", writableFolder, "12HM@f",
                    "◎第1小题  题目要求将文件夹f属性改为隐藏，该文件夹不是隐藏文件夹。"},
        MessageCase{"HM_missing", none, "12HM@f", "◎第1小题  题目要求将文件夹f属性改为隐藏，没有找到该文件夹。"},
        MessageCase{"SA_wrongAccess", shareFull, "12SADocs@a.txt#docs", "◎第1小题  文件夹Docs\\共享改写错误。"},
        MessageCase{"YS_wrong", plainTextNamedZip, "12YS@a.zip#报告.txt",
                    "◎第1小题  题目要求创建压缩文件a.zip，考生创建文件有误。报告.txt-"},
        MessageCase{"YS_missing", none, "12YS@a.zip#报告.txt", "◎第1小题  题目要求创建压缩文件a.zip，考生没有创建。"},
        MessageCase{"unknown", none, "12ZZ@a", "◎第1小题 ☆☆☆☆◇◇◇◇◇◇◇◇◇◇无此要求！"}),
    CaseName());

TEST_F(WindowsGrader, NotSharedNamesTheSharePath)
{
    grade({u("12SBDocs@a.txt#docs")});
    const QString detail = ShiTi(24, Detail);
    EXPECT_TRUE(detail.startsWith(u("◎第1小题  题目要求将文件夹Docs\\共享，考生没有共享。smb://")))
        << detail.toStdString();
    EXPECT_TRUE(detail.endsWith(QStringLiteral("/docs/a.txt"))) << detail.toStdString();
}

struct ReadingCase
{
    const char *name;
    QByteArray bytes;
    const char *line;
    const char *score;
    const char *detail; // in detail mode
};

class StudentTextReadings : public WindowsGrader, public ::testing::WithParamInterface<ReadingCase>
{};

TEST_P(StudentTextReadings, PassUnderEitherAndSayWhich)
{
    DebugMark = detailMarker();
    m_tree.file("a.txt", GetParam().bytes);
    grade({u(GetParam().line)});
    EXPECT_EQ(ShiTi(24, Score), u(GetParam().score));
    EXPECT_EQ(ShiTi(24, Detail), u(GetParam().detail));
}

// The code page 936 bytes of 图片 and 通知 are valid UTF-8 too.
INSTANTIATE_TEST_SUITE_P(
    Cases, StudentTextReadings,
    ::testing::Values(
        ReadingCase{"MF_preparedFileLeftAsItWas", "\xcd\xbc\xc6\xac\r\n", "12MF@a.txt#图片", "20",
                    "（按GBK读取）[1] 2*"},
        ReadingCase{"MF_editorWroteUtf8", "\xe5\x9b\xbe\xe7\x89\x87", "12MF@a.txt#图片", "20", "（按UTF-8读取）[1] 2*"},
        ReadingCase{"ME_codePage936Spread", "\xcd\xa8 \xd6\xaa\r\n", "12ME@a.txt#通知", "20", "（按GBK读取）[1] 2*"},
        ReadingCase{"MF_neitherReading", "\xcd\xbc\xc6\xac\r\n", "12MF@a.txt#学习", "0",
                    "◎第1小题 题目要求建立文件a.txt，考生文件内容有误。（按UTF-8、GBK读取）[1] 0*"},
        ReadingCase{"ME_oneReading", "\xc4\xe3\xba\xc3\r\n", "12ME@a.txt#您好", "0",
                    "◎第1小题  题目要求建立文件a.txt，考生文件内容有误。（按GBK读取）[1] 0*"}),
    CaseName());

TEST_F(WindowsGrader, ScoresTheWholeQuestion)
{
    m_tree.dir("sub/new");
    m_tree.file("a.txt", "hello\r\n");
    m_tree.file("b.txt", "other\r\n");
    QStringList progress;
    setGradingProgressSink([&](const QString &text) { progress.append(text); });
    // 2 + 3 passed, 1 failed, the penalty point's file exists with the wrong
    // line (no penalty), the unknown code weighs 2.
    grade({u("12MDsub@new"), u("23MF@a.txt#hello"), u("31MD@gone"), u("40MF@b.txt#hello"), u("52ZZ@x")});
    EXPECT_EQ(ShiTi(24, Score), QStringLiteral("12.5"));
    EXPECT_EQ(progress.last(), u("正在评WindowsXP第6个得分点"));
}

TEST_F(WindowsGrader, EveryPointReadsAfresh)
{
    m_tree.file("a.txt", "same\r\n");
    grade({u("11MF@a.txt#same"), u("21MF@b.txt#same"), u("31ME@c.txt#same")});
    EXPECT_EQ(ShiTi(24, Score), QStringLiteral("6.7"));
}

TEST_F(WindowsGrader, MissingQuestionFolderFailsEveryPoint)
{
    ShiTi(24, Folder) = m_tmp.file(QStringLiteral("nothere"));
    grade({u("11DE@a.txt"), u("11RD@f"), u("11MD@")});
    EXPECT_EQ(ShiTi(24, Score), QStringLiteral("0"));
}

TEST_F(WindowsGrader, BackslashFolderFromDataIsFound)
{
    m_tree.dir("sub");
    ShiTi(24, Folder) = m_tmp.path() + QStringLiteral("\\WINST");
    grade({u("11MD@sub")});
    EXPECT_EQ(ShiTi(24, Score), QStringLiteral("20"));
}

namespace {
// Every file below `folder` with its bytes, to see that nothing changed.
QMap<QString, QByteArray> snapshot(const QString &folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        files.insert(path, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<folder>"));
    }
    return files;
}
} // namespace

struct EscapeCase
{
    const char *name;
    const char *line;
};

class LeavingTheFolder : public WindowsGrader, public ::testing::WithParamInterface<EscapeCase>
{};

TEST_P(LeavingTheFolder, FailsAndTouchesNothing)
{
    m_tmp.write(QStringLiteral("outside/a.txt"), "hello\r\n");
    m_tmp.makeDir(QStringLiteral("outside/f"));
    m_tmp.write(QStringLiteral("outside/.b.txt"), "x");
    m_tree.dir("f");
    m_tmp.write(QStringLiteral("outside/a.zip"), archive_fixtures::zipOf({{QByteArray("a.txt"), true}}));
    QFile::setPermissions(m_tmp.file(QStringLiteral("outside/a.txt")), QFile::ReadOwner);
    m_tree.link(m_tmp.file(QStringLiteral("outside")), "out");
    sharedFolder(m_tmp.file(QStringLiteral("outside")), ShareAccess::Full);
    const QMap<QString, QByteArray> outside = snapshot(m_tmp.file(QStringLiteral("outside")));
    const QMap<QString, QByteArray> inside = snapshot(m_tree.root());
    grade({u(GetParam().line)});
    EXPECT_EQ(ShiTi(24, Score), QStringLiteral("0")) << ShiTi(24, Detail).toStdString();
    EXPECT_TRUE(ShiTi(24, Detail).startsWith(u("◎第1小题"))) << ShiTi(24, Detail).toStdString();
    EXPECT_EQ(snapshot(m_tmp.file(QStringLiteral("outside"))), outside);
    EXPECT_EQ(snapshot(m_tree.root()), inside);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LeavingTheFolder,
    ::testing::Values(
        EscapeCase{"parentFile", "11MF..\\outside@a.txt#hello"}, EscapeCase{"parentInName", "11MF@..\\outside\\a.txt"},
        EscapeCase{"absolute", "11MD@/tmp"}, EscapeCase{"drive", "11MDC:\\outside@f"},
        EscapeCase{"linkOut", "11MFout@a.txt"}, EscapeCase{"deleteOutsideGone", "11DE..\\outside@none.txt"},
        EscapeCase{"renameOut", "11RE@x.txt#..\\outside\\a.txt"}, EscapeCase{"moveOut", "11MO@a.txt#..\\outside"},
        EscapeCase{"copyOut", "11CO@f#..\\outside"}, EscapeCase{"readOnlyOutside", "11ORout@a.txt"},
        EscapeCase{"hiddenOutside", "11HF..\\outside@b.txt"}, EscapeCase{"shareOutside", "11SB@a.txt#docs"},
        EscapeCase{"archiveOutside", "11YS..\\outside@a.zip#a.txt"}),
    CaseName());
