// The first steps of every document grader, for each document kind: the
// student's document found, copied over the work copy and opened in the
// context's office, or the reason the student reads.
#include "exampad/grading/WorkCopy.h"

#include "GradingTestSupport.h"
#include "platform/office/testing/FakeOfficeApp.h"
#include "platform/office/testing/FakeWordDocument.h"
#include "testing/HostileFiles.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>

#include <optional>

using namespace exampad::grading;
using namespace platform::office;
using grading_fixtures::gbkLines;

namespace {

struct WorkCopyCase
{
    const char *name;
    const char *script;                 // first line of the preparation script
    bool saved;                         // the student's "成绩.xls" exists
    std::optional<DocumentKind> actual; // what its bytes open as; nothing: no document
    DocumentKind asked;
    bool unavailable; // the office cannot be started
    bool detailMode;
    const char *failure; // "" when it opens
    int stops;
};

class WorkCopies : public ::testing::TestWithParam<WorkCopyCase>
{
protected:
    void SetUp() override
    {
        const WorkCopyCase &c = GetParam();
        m_row.given = m_tmp.write(u("data/330104.rar"), gbkLines({u(c.script)}));
        m_row.folder = m_tmp.makeDir(u("Answer"));
        m_context =
            GradingContext{m_tmp.makeDir(u("program")), m_tmp.makeDir(u("data")), u("◎"), c.detailMode, {}, &m_app};
        // An earlier grading's copy that must never stand in for the student's.
        m_tmp.write(u("program/mvexstu.rar"), "old copy");
        m_app.addDocument("old copy", c.asked);
        if (c.saved)
            m_tmp.write(u("Answer/成绩.xls"), "student's bytes");
        if (c.actual == DocumentKind::TextDocument)
            m_app.addDocument("student's bytes", FakeWordDocument());
        else if (c.actual)
            m_app.addDocument("student's bytes", *c.actual);
        m_app.setUnavailable(c.unavailable);
    }

    TempFolder m_tmp;
    FakeOfficeApp m_app;
    QuestionRow m_row;
    GradingContext m_context;
};

TEST_P(WorkCopies, OpenTheStudentsDocumentOrSayWhyNot)
{
    const WorkCopyCase &c = GetParam();
    const WorkCopy copy = openWorkCopy(m_row, m_context, u"mvexstu.rar", c.asked);
    EXPECT_EQ(copy.failure, u(c.failure));
    EXPECT_EQ(copy.ok(), copy.failure.isEmpty());
    EXPECT_EQ(m_app.stops(), c.stops);
    if (copy.ok()) {
        EXPECT_EQ(copy.document->kind(), c.asked);
        EXPECT_EQ(copy.documentName, u("成绩.xls"));
        EXPECT_EQ(copy.sourcePath, m_tmp.file(u("Answer/成绩.xls")));
        EXPECT_EQ(copy.copyPath, m_tmp.file(u("program/mvexstu.rar")));
        EXPECT_EQ(m_app.openedPaths(), QStringList{copy.copyPath});
        EXPECT_EQ(m_tmp.read(u("program/mvexstu.rar")), QByteArray("student's bytes"));
    }
    if (!c.saved) {
        EXPECT_TRUE(m_app.openedPaths().isEmpty()) << "the old copy was opened";
        EXPECT_FALSE(QFileInfo::exists(m_tmp.file(u("program/mvexstu.rar")))) << "the old copy is still there";
    }
    // The student's own file is only ever read.
    if (c.saved) {
        EXPECT_EQ(m_tmp.read(u("Answer/成绩.xls")), QByteArray("student's bytes"));
    }
}

constexpr auto Text = DocumentKind::TextDocument;
constexpr auto Sheet = DocumentKind::Spreadsheet;
constexpr auto Slides = DocumentKind::Presentation;

INSTANTIATE_TEST_SUITE_P(
    Cases, WorkCopies,
    ::testing::Values(WorkCopyCase{"spreadsheetOpens", "CF@成绩.xls#x", true, Sheet, Sheet, false, false, "", 0},
                      WorkCopyCase{"presentationOpens", "CF@成绩.xls#x", true, Slides, Slides, false, false, "", 0},
                      WorkCopyCase{"textDocumentOpens", "成绩.xls#x", true, Text, Text, false, false, "", 0},
                      WorkCopyCase{"nameMissing", "CF@成绩.xls", true, Sheet, Sheet, false, false,
                                   "试题没有指明作答文档", 0},
                      WorkCopyCase{"documentMissing", "CF@成绩.xls#x", false, Sheet, Sheet, false, false,
                                   "没有找到作答文档成绩.xls", 0},
                      WorkCopyCase{"noDocumentAtAll", "CF@成绩.xls#x", true, std::nullopt, Sheet, false, false,
                                   "作答文档成绩.xls不是电子表格，无法评分", 0},
                      WorkCopyCase{"workbookWhereTextIsAsked", "CF@成绩.xls#x", true, Sheet, Text, false, false,
                                   "作答文档成绩.xls不是文字处理文档，无法评分", 0},
                      WorkCopyCase{"textWhereAWorkbookIsAsked", "CF@成绩.xls#x", true, Text, Sheet, false, false,
                                   "作答文档成绩.xls不是电子表格，无法评分", 0},
                      WorkCopyCase{"workbookWhereSlidesAreAsked", "CF@成绩.xls#x", true, Sheet, Slides, false, false,
                                   "作答文档成绩.xls不是演示文稿，无法评分", 0},
                      WorkCopyCase{"officeUnavailableIsRestartedOnce", "CF@成绩.xls#x", true, Sheet, Sheet, true, false,
                                   "无法打开作答文档成绩.xls", 1},
                      WorkCopyCase{"detailModeGivesTheOfficesReason", "CF@成绩.xls#x", true, Sheet, Sheet, true, true,
                                   "无法打开作答文档成绩.xls（the office is unavailable）", 1}),
    CaseName());

// The name is looked up as Windows would find it, below the answer folder only.
TEST(WorkCopy, FindsTheNameIgnoringCaseAndNeverLeavesTheAnswerFolder)
{
    TempFolder tmp;
    FakeOfficeApp app;
    app.addDocument("book", DocumentKind::Spreadsheet);
    tmp.write(u("Answer/Book.XLS"), "book");
    tmp.write(u("outside.xls"), "book");
    QuestionRow row;
    row.folder = tmp.makeDir(u("Answer"));
    const GradingContext context{tmp.makeDir(u("program")), tmp.path(), u("◎"), false, {}, &app};

    row.given = tmp.write(u("given.rar"), gbkLines({u("CF@book.xls#x")}));
    EXPECT_TRUE(openWorkCopy(row, context, u"mvexstu.rar", DocumentKind::Spreadsheet).ok());

    row.given = tmp.write(u("given.rar"), gbkLines({u("CF@..\\outside.xls#x")}));
    const WorkCopy outside = openWorkCopy(row, context, u"mvexstu.rar", DocumentKind::Spreadsheet);
    EXPECT_FALSE(outside.ok());
    EXPECT_EQ(outside.failure, u("没有找到作答文档..\\outside.xls"));
}

struct FailureCase
{
    const char *name;
    // Lays out the student's document at `document` and readies the
    // program folder; false when this machine cannot show the case.
    bool (*lay)(TempFolder &tmp, const QString &document, const QString &programFolder);
    const char *failure; // the Detail text
};

// A file of `size` bytes that takes no room on the disk.
bool sparseFile(const QString &path, qint64 size)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.resize(size);
}

// Every way the copy fails says what happened; none of them says the
// document is missing when it is there.
class WorkCopyFailure : public ::testing::TestWithParam<FailureCase>
{};

TEST_P(WorkCopyFailure, SaysWhatHappened)
{
    const FailureCase &c = GetParam();
    TempFolder tmp;
    FakeOfficeApp app;
    QuestionRow row;
    row.given = tmp.write(u("data/330104.rar"), gbkLines({u("CF@成绩.xls#x")}));
    row.folder = tmp.makeDir(u("Answer"));
    const QString program = tmp.makeDir(u("program"));
    if (!c.lay(tmp, tmp.file(u("Answer/成绩.xls")), program))
        GTEST_SKIP() << "this machine cannot lay out " << c.name;
    const GradingContext context{program, tmp.makeDir(u("data")), u("◎"), false, {}, &app};
    const WorkCopy copy = openWorkCopy(row, context, u"mvexstu.rar", DocumentKind::Spreadsheet);
    EXPECT_FALSE(copy.ok());
    EXPECT_EQ(copy.failure, u(c.failure));
    EXPECT_TRUE(app.openedPaths().isEmpty());
    ::umount2(QFile::encodeName(program).constData(), MNT_DETACH); // where a row mounted one
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WorkCopyFailure,
    ::testing::Values(
        FailureCase{"missing", [](TempFolder &, const QString &, const QString &) { return true; },
                    "没有找到作答文档成绩.xls"},
        FailureCase{"tooLarge",
                    [](TempFolder &, const QString &document, const QString &) {
                        return sparseFile(document, platform::text::DocumentFileLimit + 1);
                    },
                    "作答文档太大，无法评分：成绩.xls（64.1 MB，上限 64 MB）"},
        FailureCase{"aFolder",
                    [](TempFolder &, const QString &document, const QString &) { return QDir().mkpath(document); },
                    "无法复制作答文档成绩.xls：这是一个文件夹"},
        // The program folder's disk is full: a small file system of its own,
        // mounted where only this thread sees it (where the test may mount).
        FailureCase{"diskFull",
                    [](TempFolder &tmp, const QString &document, const QString &program) {
                        if (::unshare(CLONE_NEWNS) != 0 ||
                            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                            ::mount("tmpfs", QFile::encodeName(program).constData(), "tmpfs", 0, "size=64k") != 0)
                            return false;
                        return !tmp.write(u("Answer/成绩.xls"), QByteArray(512 * 1024, 'x')).isEmpty() &&
                               QFileInfo(document).size() == 512 * 1024;
                    },
                    "无法复制作答文档成绩.xls：磁盘已满"}),
    CaseName());

struct CopyCase
{
    const char *name;
    // Lays out the student's document at `path`, a file of `tmp`.
    void (*lay)(TempFolder &tmp, const QString &path);
};

// The student's document is copied only when it is a regular file inside
// the question's folder, within the office's limit; the work copy is left
// absent otherwise, and nothing is ever waited on.
class WorkCopySource : public ::testing::TestWithParam<CopyCase>
{};

TEST_P(WorkCopySource, IsCopiedOnlyWhenARegularFileInsideItsFolder)
{
    TempFolder tmp;
    const QString folder = tmp.makeDir(u("Answer"));
    const QString source = tmp.file(u("Answer/成绩.xls"));
    const QString target = tmp.makeDir(u("program")) + u("/mvexstu.rar");
    GetParam().lay(tmp, source);
    bool copied = true;
    EXPECT_TRUE(hostile::returnsPromptly([&] { copied = copyOver(source, target, folder); }, source));
    EXPECT_FALSE(copied);
    EXPECT_FALSE(QFileInfo::exists(target));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WorkCopySource,
    ::testing::Values(CopyCase{"linkLeadingOut",
                               [](TempFolder &tmp, const QString &path) {
                                   hostile::makeLink(tmp.write(u("id_ed25519"), "private key"), path);
                               }},
                      CopyCase{"fifo", [](TempFolder &, const QString &path) { hostile::makeFifo(path); }},
                      CopyCase{"endlessDevice",
                               [](TempFolder &, const QString &path) { hostile::makeLink(u("/dev/zero"), path); }},
                      CopyCase{"pastTheOfficesLimit",
                               [](TempFolder &, const QString &path) {
                                   QFile file(path);
                                   ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                                   ASSERT_TRUE(file.resize(platform::text::DocumentFileLimit + 1));
                               }}),
    CaseName());

TEST(WorkCopySource, ALinkInsideTheFolderIsCopied)
{
    TempFolder tmp;
    const QString folder = tmp.makeDir(u("Answer"));
    hostile::makeLink(tmp.write(u("Answer/real.xls"), "book"), tmp.file(u("Answer/成绩.xls")));
    const QString target = tmp.makeDir(u("program")) + u("/mvexstu.rar");
    ASSERT_TRUE(copyOver(tmp.file(u("Answer/成绩.xls")), target, folder));
    EXPECT_EQ(tmp.read(u("program/mvexstu.rar")), QByteArray("book"));
}

} // namespace
