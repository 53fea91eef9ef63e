// Our office reads the student's document and nothing else: whatever a
// document links to, by http or by file, is never fetched nor opened while
// it is graded, and a document that expands without end ends in a clear
// failure within seconds, after which the next document opens.

#include "platform/office/ExcelWorkbook.h"
#include "platform/office/OfficeSession.h"
#include "platform/office/testing/ZipPackage.h"
#include "testing/LocalWebServer.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

using namespace platform::office;

namespace {

const QString FixtureDir = QStringLiteral(OFFICE_FIXTURE_DIR "/isolation");

// What the documents point at: a web server that never answers, and a
// folder of files whose every opening is seen.
class Outside
{
public:
    Outside()
    {
        m_server.setSilent(true);
        m_listening = m_server.listen();
        for (const char *name : {"picture.png", "object.ods", "external.ods", "external.xlsx"})
            m_folder.write(u(name), "outside the document");
        m_watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_watch >= 0)
            ::inotify_add_watch(m_watch, QFile::encodeName(m_folder.path()).constData(), IN_OPEN | IN_ACCESS);
    }
    ~Outside()
    {
        if (m_watch >= 0)
            ::close(m_watch);
    }

    bool ready() const { return m_listening && m_watch >= 0; }
    QByteArray serverAddress() const { return m_server.folderAddress().toUtf8(); }
    QByteArray folderAddress() const { return QUrl::fromLocalFile(m_folder.path() + u("/")).toEncoded(); }

    // The requests the server got; a request still in the queue is taken
    // in first.
    int requests()
    {
        QDeadlineTimer settle(300);
        while (!settle.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        return m_server.requests();
    }
    // The files of the folder opened or read, once per opening or read.
    QStringList fileAccesses()
    {
        QStringList events;
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t got = ::read(m_watch, buffer, sizeof buffer);
            if (got <= 0)
                return events;
            for (ssize_t at = 0; at < got;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                events << QFile::decodeName(QByteArray(event->name));
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
    }

    QByteArray place(QByteArray text) const
    {
        return text.replace("@SERVER@", serverAddress()).replace("@FOLDER@", folderAddress());
    }

private:
    LocalWebServer m_server;
    bool m_listening = false;
    TempFolder m_folder;
    int m_watch = -1;
};

// The linked workbook of the fixture folder, its addresses filled in.
QString linkedOds(const Outside &outside, const TempFolder &dir)
{
    QFile source(FixtureDir + u("/linked.fods"));
    if (!source.open(QIODevice::ReadOnly))
        return QString();
    return dir.write(u("linked-ods.rar"), outside.place(source.readAll()));
}

// The same in Office's own format, written part by part: the office, when
// it saves, resolves or drops the very links this document keeps. Its own
// content is A1 and B1; C1 and D1 refer to other workbooks (by http, by
// file), E1 calls WEBSERVICE, a linked OLE object and two linked pictures
// sit on the sheet.
QString linkedXlsx(const Outside &outside, const TempFolder &dir)
{
    const QByteArray main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    const auto xml = [](const QByteArray &body) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n" + body;
    };
    const auto relationships = [&](const QByteArray &items) {
        return xml("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" + items +
                   "</Relationships>");
    };
    const auto relationship = [&](const char *id, const char *type, const QByteArray &target, bool external) {
        return "<Relationship Id=\"" + QByteArray(id) + "\" Type=\"" + rel + "/" + type + "\" Target=\"" + target +
               "\"" + (external ? " TargetMode=\"External\"" : "") + "/>";
    };
    const auto override = [](const char *part, const char *type) {
        return "<Override PartName=\"" + QByteArray(part) +
               "\" ContentType=\"application/vnd.openxmlformats-officedocument." + type + "\"/>";
    };
    const auto externalBook = [&](const char *value) {
        return xml("<externalLink xmlns=\"" + main + "\" xmlns:r=\"" + rel +
                   "\"><externalBook r:id=\"rId1\"><sheetNames><sheetName val=\"Sheet1\"/></sheetNames>"
                   "<sheetDataSet><sheetData sheetId=\"0\"><row r=\"1\"><cell r=\"A1\"><v>" +
                   value + "</v></cell></row></sheetData></sheetDataSet></externalBook></externalLink>");
    };
    const auto anchoredPicture = [](int id, const char *name, const char *relId, int column) {
        const QByteArray from = QByteArray::number(column);
        const QByteArray to = QByteArray::number(column + 2);
        return "<xdr:twoCellAnchor><xdr:from><xdr:col>" + from +
               "</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>1</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:from>"
               "<xdr:to><xdr:col>" +
               to +
               "</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>5</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:to>"
               "<xdr:pic><xdr:nvPicPr><xdr:cNvPr id=\"" +
               QByteArray::number(id) + "\" name=\"" + name +
               "\"/><xdr:cNvPicPr/></xdr:nvPicPr><xdr:blipFill><a:blip r:link=\"" + relId +
               "\"/><a:stretch><a:fillRect/></a:stretch></xdr:blipFill><xdr:spPr><a:prstGeom prst=\"rect\">"
               "<a:avLst/></a:prstGeom></xdr:spPr></xdr:pic><xdr:clientData/></xdr:twoCellAnchor>";
    };
    const QByteArray server = outside.serverAddress();
    const QByteArray folder = outside.folderAddress();
    const QList<zip::Part> parts = {
        {u("[Content_Types].xml"),
         xml("<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
             "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
             "<Default Extension=\"xml\" ContentType=\"application/xml\"/>" +
             override("/xl/workbook.xml", "spreadsheetml.sheet.main+xml") +
             override("/xl/worksheets/sheet1.xml", "spreadsheetml.worksheet+xml") +
             override("/xl/drawings/drawing1.xml", "drawing+xml") +
             override("/xl/externalLinks/externalLink1.xml", "spreadsheetml.externalLink+xml") +
             override("/xl/externalLinks/externalLink2.xml", "spreadsheetml.externalLink+xml") +
             override("/xl/externalLinks/externalLink3.xml", "spreadsheetml.externalLink+xml") + "</Types>")},
        {u("_rels/.rels"), relationships(relationship("rId1", "officeDocument", "xl/workbook.xml", false))},
        {u("xl/workbook.xml"),
         xml("<workbook xmlns=\"" + main + "\" xmlns:r=\"" + rel +
             "\"><sheets><sheet name=\"成绩\" sheetId=\"1\" r:id=\"rId1\"/></sheets><externalReferences>"
             "<externalReference r:id=\"rId2\"/><externalReference r:id=\"rId3\"/>"
             "<externalReference r:id=\"rId4\"/></externalReferences></workbook>")},
        {u("xl/_rels/workbook.xml.rels"),
         relationships(relationship("rId1", "worksheet", "worksheets/sheet1.xml", false) +
                       relationship("rId2", "externalLink", "externalLinks/externalLink1.xml", false) +
                       relationship("rId3", "externalLink", "externalLinks/externalLink2.xml", false) +
                       relationship("rId4", "externalLink", "externalLinks/externalLink3.xml", false))},
        {u("xl/externalLinks/externalLink1.xml"), externalBook("7")},
        {u("xl/externalLinks/_rels/externalLink1.xml.rels"),
         relationships(relationship("rId1", "externalLinkPath", server + "external.xlsx", true))},
        {u("xl/externalLinks/externalLink2.xml"), externalBook("8")},
        {u("xl/externalLinks/_rels/externalLink2.xml.rels"),
         relationships(relationship("rId1", "externalLinkPath", folder + "external.xlsx", true))},
        {u("xl/externalLinks/externalLink3.xml"),
         xml("<externalLink xmlns=\"" + main + "\" xmlns:r=\"" + rel +
             "\"><oleLink r:id=\"rId1\" progId=\"Excel.Sheet.12\"><oleItems><oleItem name=\"Sheet1!R1C1\" "
             "advise=\"1\"/></oleItems></oleLink></externalLink>")},
        {u("xl/externalLinks/_rels/externalLink3.xml.rels"),
         relationships(relationship("rId1", "oleObject", server + "ole-obj", true))},
        {u("xl/worksheets/sheet1.xml"),
         xml("<worksheet xmlns=\"" + main + "\" xmlns:r=\"" + rel +
             "\"><sheetData><row r=\"1\"><c r=\"A1\"><v>42</v></c>"
             "<c r=\"B1\" t=\"inlineStr\"><is><t>自己的内容</t></is></c>"
             "<c r=\"C1\"><f>[1]Sheet1!A1</f><v>7</v></c><c r=\"D1\"><f>[2]Sheet1!A1</f><v>8</v></c>"
             "<c r=\"E1\" t=\"str\"><f>_xlfn.WEBSERVICE(\"" +
             server +
             "webservice\")</f><v>cached</v></c></row></sheetData><drawing r:id=\"rId1\"/>"
             "<oleObjects><oleObject progId=\"Excel.Sheet.12\" link=\"[3]\" oleUpdate=\"OLEUPDATE_ALWAYS\" "
             "shapeId=\"1025\"/></oleObjects></worksheet>")},
        {u("xl/worksheets/_rels/sheet1.xml.rels"),
         relationships(relationship("rId1", "drawing", "../drawings/drawing1.xml", false))},
        {u("xl/drawings/drawing1.xml"),
         xml("<xdr:wsDr xmlns:xdr=\"http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing\" "
             "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" xmlns:r=\"" +
             rel + "\">" + anchoredPicture(2, "webPicture", "rId1", 6) + anchoredPicture(3, "filePicture", "rId2", 9) +
             "</xdr:wsDr>")},
        {u("xl/drawings/_rels/drawing1.xml.rels"),
         relationships(relationship("rId1", "image", server + "picture.png", true) +
                       relationship("rId2", "image", folder + "picture.png", true))},
    };
    const QString path = dir.file(u("linked-xlsx.rar"));
    return zip::writePackage(path, parts) ? path : QString();
}

struct LinkedCase
{
    const char *name;
    QString (*make)(const Outside &, const TempFolder &);
    // Office's format keeps the referenced cells' values beside the link;
    // ours only the result, which the office computes anew from the source.
    bool keepsReferencedValues;
};

class LinkedDocument : public ::testing::TestWithParam<LinkedCase>
{};

// The server never answers: an office that asked it anything would wait
// there until the open's time limit, and the document would not open.
TEST_P(LinkedDocument, IsGradedWithoutReachingAnythingOutside)
{
    if (!OfficeSession::isInstalled())
        GTEST_SKIP() << "LibreOffice is not installed";
    Outside outside;
    ASSERT_TRUE(outside.ready());
    TempFolder dir;
    const QString path = GetParam().make(outside, dir);
    ASSERT_FALSE(path.isEmpty());
    OfficeOptions options;
    options.profileFolder = dir.file(u("profile"));
    OfficeSession session(options);

    OfficeOpenResult opened = session.openDocument(path, DocumentKind::Spreadsheet);
    ASSERT_TRUE(opened.ok()) << qPrintable(opened.error);
    auto *book = dynamic_cast<ExcelWorkbook *>(opened.document.get());
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->value(1, 1, 1).value(), (ExcelValue{ExcelValueType::Number, 42, {}}));
    EXPECT_EQ(book->value(1, 1, 2).value(), (ExcelValue{ExcelValueType::Text, 0, u("自己的内容")}));
    if (GetParam().keepsReferencedValues) {
        EXPECT_EQ(book->value(1, 1, 3).value(), (ExcelValue{ExcelValueType::Number, 7, {}}));
        EXPECT_EQ(book->value(1, 1, 4).value(), (ExcelValue{ExcelValueType::Number, 8, {}}));
    }
    opened.document->close();

    EXPECT_EQ(outside.requests(), 0);
    EXPECT_EQ(outside.fileAccesses(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Formats, LinkedDocument,
                         ::testing::Values(LinkedCase{"openDocument", linkedOds, false},
                                           LinkedCase{"officeOpenXml", linkedXlsx, true}),
                         CaseName());

// The office reads documents only from its own folder: one reached through
// a symbolic link is placed there as the file the link leads to.
TEST(PlacedDocument, OneReachedThroughALinkOpens)
{
    if (!OfficeSession::isInstalled())
        GTEST_SKIP() << "LibreOffice is not installed";
    TempFolder dir;
    const QString linked = dir.file(u("mvexstu.rar"));
    ASSERT_TRUE(QFile::link(QStringLiteral(OFFICE_FIXTURE_DIR "/kinds/book.fods"), linked));
    OfficeOptions options;
    options.profileFolder = dir.file(u("profile"));
    OfficeSession session(options);
    OfficeOpenResult opened = session.openDocument(linked, DocumentKind::Spreadsheet);
    ASSERT_TRUE(opened.ok()) << qPrintable(opened.error);
    auto *book = dynamic_cast<ExcelWorkbook *>(opened.document.get());
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->worksheetName(1).value(), u("成绩"));
    opened.document->close();
}

// A text document of a few megabytes whose one paragraph holds some
// hundreds of millions of characters once unpacked: far past what our
// office may take.
QString expandingDocument(const TempFolder &dir)
{
    const QList<zip::Part> parts = {
        {u("mimetype"), "application/vnd.oasis.opendocument.text"},
        {u("META-INF/manifest.xml"),
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><manifest:manifest "
         "xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" manifest:version=\"1.3\">"
         "<manifest:file-entry manifest:full-path=\"/\" "
         "manifest:media-type=\"application/vnd.oasis.opendocument.text\"/><manifest:file-entry "
         "manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/></manifest:manifest>"},
        {u("content.xml"),
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-content "
         "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
         "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" office:version=\"1.3\">"
         "<office:body><office:text><text:p>",
         qint64(640) << 20, 'a', "</text:p></office:text></office:body></office:document-content>"},
    };
    const QString path = dir.file(u("expanding.rar"));
    return zip::writePackage(path, parts) ? path : QString();
}

// The office meets its memory limit long before our time limit would stop
// it; the next document opens in a new office.
TEST(ExpandingDocument, EndsAtTheMemoryLimitAndTheNextDocumentOpens)
{
    if (!OfficeSession::isInstalled())
        GTEST_SKIP() << "LibreOffice is not installed";
    TempFolder dir;
    const QString bomb = expandingDocument(dir);
    ASSERT_FALSE(bomb.isEmpty());
    ASSERT_LT(QFileInfo(bomb).size(), 8 << 20);
    OfficeOptions options;
    options.profileFolder = dir.file(u("profile"));
    // Any end by the time limit fails the test: the limit is far away.
    options.callTimeLimit = std::chrono::minutes(5);
    OfficeSession session(options);

    const OfficeOpenResult exploded = session.openDocument(bomb, DocumentKind::TextDocument);
    EXPECT_FALSE(exploded.ok());
    EXPECT_NE(exploded.failure, OpenFailure::TimedOut) << qPrintable(exploded.error);

    const QString next = dir.file(u("next.rar"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(OFFICE_FIXTURE_DIR "/kinds/letter.fodt"), next));
    OfficeOpenResult opened = session.openDocument(next, DocumentKind::TextDocument);
    ASSERT_TRUE(opened.ok()) << qPrintable(opened.error);
    opened.document->close();
}

} // namespace
