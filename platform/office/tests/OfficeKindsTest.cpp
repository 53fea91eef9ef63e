// One office for every document kind: a spreadsheet and a presentation open
// through the same path as a text document, each reported as its kind, and
// a file of another kind than asked for is refused with the kind it is.

#include "platform/office/OfficeSession.h"
#include "platform/office/testing/OfficeFixtures.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <memory>

using namespace platform::office;

namespace {

const QString FixtureDir = QStringLiteral(OFFICE_FIXTURE_DIR "/kinds");

// Our flat sources as they are, and saved by the office in Office's formats,
// each named ".rar" as the graders' work copies are; one office opens them
// all. Released while the program still runs.
class KindDocuments : public ::testing::Environment
{
public:
    // Set once during static initialization from the pointer returned by AddGlobalTestEnvironment,
    // which takes ownership; every test reaches the shared session and work copies through it.
    static KindDocuments *instance;

    // Runs once before any test. A failure leaves m_error non-empty, and OfficeKinds::SetUp then
    // fails each test with that text before anything touches the session or folder.
    void SetUp() override
    {
        // Recorded as an error rather than a skip, so every OfficeKinds test fails with this
        // message.
        if (!OfficeSession::isInstalled()) {
            m_error = QStringLiteral("LibreOffice is not installed");
            return;
        }
        // One folder holds the work copies, the conversion outputs, the conversion scratch path
        // and the office profile.
        m_folder = std::make_unique<TempFolder>();
        const QString converted = m_folder->makeDir(u("converted"));
        const struct
        {
            const char *source;
            QStringList formats;
        } conversions[] = {
            {"book.fods", {u("xlsx"), u("xls")}},
            {"slides.fodp", {u("pptx"), u("ppt")}},
            {"letter.fodt", {u("docx")}},
        };
        // Each flat source becomes "<suffix>.rar", and each conversion "<format>.rar". For
        // example, slides.fodp yields fodp.rar, pptx.rar and ppt.rar, so eight work copies are
        // made in all.
        for (const auto &c : conversions) {
            const QString source = QDir(FixtureDir).filePath(QString::fromLatin1(c.source));
            copyAsWorkCopy(source, QFileInfo(source).completeSuffix());
            for (const QString &format : c.formats) {
                // Converts one source into one format at a time into the shared "converted"
                // folder, with a scratch path under the same temporary folder.
                const ConvertResult r = convertDocuments({source}, converted, format, m_folder->file(u("convert")));
                if (!r.ok) {
                    m_error = r.error;
                    return;
                }
                // Takes the first output path, so a conversion that reports ok must list at least
                // one.
                copyAsWorkCopy(r.outputPaths.first(), format);
            }
        }
        // The shared session is created only after every conversion has run, with its profile
        // inside the same temporary folder.
        OfficeOptions options;
        options.profileFolder = m_folder->file(u("profile"));
        m_session = std::make_unique<OfficeSession>(options);
    }

    // The session is destroyed first, so it is gone before the folder holding its profile is
    // removed.
    void TearDown() override
    {
        m_session.reset();
        m_folder.reset();
    }

    const QString &error() const { return m_error; }
    // Dereferences m_session without a check; it is only valid after a SetUp that returned before
    // the first early exit.
    OfficeSession &session() { return *m_session; }
    // "<format>.rar", made from the source of that kind.
    QString path(const QString &format) const { return m_folder->file(format + u(".rar")); }

private:
    // QFile::copy does not overwrite an existing file, so each format may appear only once across
    // all sources and conversions. A failed copy records an error but does not stop SetUp.
    void copyAsWorkCopy(const QString &from, const QString &format)
    {
        if (!QFile::copy(from, path(format)))
            m_error = u("cannot copy ") + from;
    }

    std::unique_ptr<TempFolder> m_folder;
    std::unique_ptr<OfficeSession> m_session;
    QString m_error;
};

// AddGlobalTestEnvironment returns the base pointer; the cast restores the derived type for the
// static accessor.
KindDocuments *KindDocuments::instance =
    static_cast<KindDocuments *>(::testing::AddGlobalTestEnvironment(new KindDocuments));

class OfficeKinds : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A FAIL in SetUp keeps the test body from running, so no test uses a session or folder
        // that SetUp never made.
        if (!KindDocuments::instance->error().isEmpty())
            FAIL() << qPrintable(KindDocuments::instance->error());
    }
    // All tests share this one session, so a test that stops the office changes what later tests
    // start from.
    OfficeSession &session() { return KindDocuments::instance->session(); }
};

struct KindCase
{
    const char *name;
    // Selects the work copy "<format>.rar"; kind is both the kind asked for and the kind expected
    // back.
    const char *format;
    DocumentKind kind;
};

class EveryKind : public OfficeKinds, public ::testing::WithParamInterface<KindCase>
{};

TEST_P(EveryKind, OpensAsItsKind)
{
    const KindCase &c = GetParam();
    // For example, the "xls" case opens xls.rar from the shared folder and asks for a Spreadsheet.
    OfficeOpenResult opened = session().openDocument(KindDocuments::instance->path(u(c.format)), c.kind);
    ASSERT_TRUE(opened.ok()) << qPrintable(opened.error);
    EXPECT_EQ(opened.failure, OpenFailure::None);
    EXPECT_EQ(opened.found, c.kind);
    EXPECT_EQ(opened.document->kind(), c.kind);
    EXPECT_TRUE(opened.document->isOpen());
    opened.document->close();
    EXPECT_FALSE(opened.document->isOpen());
}

// These eight cases cover exactly the eight work copies SetUp makes, the flat sources included.
INSTANTIATE_TEST_SUITE_P(Formats, EveryKind,
                         ::testing::Values(KindCase{"flatSpreadsheet", "fods", DocumentKind::Spreadsheet},
                                           KindCase{"xlsx", "xlsx", DocumentKind::Spreadsheet},
                                           KindCase{"xls", "xls", DocumentKind::Spreadsheet},
                                           KindCase{"flatPresentation", "fodp", DocumentKind::Presentation},
                                           KindCase{"pptx", "pptx", DocumentKind::Presentation},
                                           KindCase{"ppt", "ppt", DocumentKind::Presentation},
                                           KindCase{"flatText", "fodt", DocumentKind::TextDocument},
                                           KindCase{"docx", "docx", DocumentKind::TextDocument}),
                         CaseName());

struct WrongKindCase
{
    const char *name;
    const char *format;
    // The kind passed to openDocument; found is the kind the refusal must report.
    DocumentKind asked;
    DocumentKind found;
};

class AnotherKind : public OfficeKinds, public ::testing::WithParamInterface<WrongKindCase>
{};

TEST_P(AnotherKind, IsRefusedWithTheKindFound)
{
    const WrongKindCase &c = GetParam();
    // For example, workbookAsText asks for xlsx.rar as a TextDocument and must get WrongKind with
    // Spreadsheet as the kind found.
    const OfficeOpenResult opened = session().openDocument(KindDocuments::instance->path(u(c.format)), c.asked);
    EXPECT_FALSE(opened.ok());
    EXPECT_EQ(opened.failure, OpenFailure::WrongKind) << qPrintable(opened.error);
    EXPECT_EQ(opened.found, c.found);
    EXPECT_FALSE(opened.error.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnotherKind,
    ::testing::Values(WrongKindCase{"workbookAsText", "xlsx", DocumentKind::TextDocument, DocumentKind::Spreadsheet},
                      WrongKindCase{"slidesAsWorkbook", "ppt", DocumentKind::Spreadsheet, DocumentKind::Presentation},
                      WrongKindCase{"textAsSlides", "docx", DocumentKind::Presentation, DocumentKind::TextDocument}),
    CaseName());

// Comma-separated text opens in a spreadsheet program, but it is no workbook
// a student saved: never a spreadsheet for a grader.
TEST_F(OfficeKinds, CommaSeparatedTextIsNotASpreadsheet)
{
    TempFolder dir;
    // Named ".rar" like the work copies, so the file name gives no hint of its content.
    const QString path = dir.write(u("mvexstu.rar"), "name,score\r\nWang,92\r\nLi,85\r\n");
    const OfficeOpenResult opened = session().openDocument(path, DocumentKind::Spreadsheet);
    EXPECT_FALSE(opened.ok());
    EXPECT_EQ(opened.failure, OpenFailure::NotADocument) << qPrintable(opened.error);
    // A file that is no document reports no kind at all, unlike a WrongKind refusal.
    EXPECT_EQ(opened.found, std::nullopt);
}

TEST_F(OfficeKinds, StoppingTheOfficeClosesEveryKind)
{
    OfficeOpenResult book = session().openDocument(KindDocuments::instance->path(u("xlsx")), DocumentKind::Spreadsheet);
    OfficeOpenResult slides =
        session().openDocument(KindDocuments::instance->path(u("pptx")), DocumentKind::Presentation);
    ASSERT_TRUE(book.ok()) << qPrintable(book.error);
    ASSERT_TRUE(slides.ok()) << qPrintable(slides.error);
    // Both documents come from the same office, so one stop must close a spreadsheet and a
    // presentation alike.
    session().stopOffice();
    EXPECT_FALSE(book.document->isOpen());
    EXPECT_FALSE(slides.document->isOpen());
    // The next open starts the office again.
    OfficeOpenResult again = session().openDocument(KindDocuments::instance->path(u("xls")), DocumentKind::Spreadsheet);
    ASSERT_TRUE(again.ok()) << qPrintable(again.error);
    EXPECT_TRUE(again.document->isOpen());
}

// ---- files made by Excel and PowerPoint themselves ------------------------------

struct OfficeMadeCase
{
    const char *name;
    // Subfolder of the Office-made documents, passed to officeMadeFolder; file names one document
    // within it.
    const char *folder;
    const char *file;
    DocumentKind kind;
};

class OfficeMadeKinds : public OfficeKinds, public ::testing::WithParamInterface<OfficeMadeCase>
{};

TEST_P(OfficeMadeKinds, OpenAsTheirKind)
{
    const OfficeMadeCase &c = GetParam();
    const QString folder = officeMadeFolder(u(c.folder));
    // An empty folder path means the documents are absent, and the test skips instead of failing.
    if (folder.isEmpty())
        GTEST_SKIP() << "the Office-made documents (testdata/office-made beside the clone) are absent";
    TempFolder dir;
    // The document is copied under a ".rar" name like the other work copies and opened from the
    // copy, not from its own folder.
    const QString copy = dir.file(u("work.rar"));
    ASSERT_TRUE(QFile::copy(QDir(folder).filePath(u(c.file)), copy));
    OfficeOpenResult opened = session().openDocument(copy, c.kind);
    ASSERT_TRUE(opened.ok()) << qPrintable(opened.error);
    EXPECT_EQ(opened.document->kind(), c.kind);
}

INSTANTIATE_TEST_SUITE_P(
    Files, OfficeMadeKinds,
    ::testing::Values(OfficeMadeCase{"excel97", "excel", "12843-1.xls", DocumentKind::Spreadsheet},
                      OfficeMadeCase{"excel2007", "excel", "54071.xlsx", DocumentKind::Spreadsheet},
                      OfficeMadeCase{"powerPoint97", "powerpoint", "42520.ppt", DocumentKind::Presentation},
                      OfficeMadeCase{"powerPoint2007", "powerpoint", "45541_Footer.pptx", DocumentKind::Presentation}),
    CaseName());

} // namespace
