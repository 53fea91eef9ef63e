#include "platform/office/testing/FakeWordDocument.h"
#include "platform/office/ReadingReason.h"
#include "platform/office/testing/FakeOfficeApp.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <gtest/gtest.h>

using namespace platform::office;

namespace {
WordFont sized(double size)
{
    WordFont f;
    f.size = size;
    return f;
}
} // namespace

TEST(FakeWordDocument, FoundTextAddressesTheRangeItsFormattingWasSetOn)
{
    FakeWordDocument doc;
    doc.addParagraph(u("xxabcyy"), sized(12));
    const QString all = doc.text(doc.content().value()).value();
    const int s = int(all.indexOf(u("abc")));
    doc.setFont(WordRange{WordStory::Main, 0, s, s + 3}, sized(16));

    EXPECT_EQ(doc.font(doc.range(s, s + 3).value()).size.value(), 16);
    EXPECT_EQ(doc.font(doc.range(s - 1, s).value()).size.value(), 12);
    EXPECT_EQ(doc.text(doc.paragraph(1).value()).value(), u("xxabcyy\r"));
    EXPECT_TRUE(doc.font(doc.range(s, s + 3).value()).bold.isAbsent()) << "nobody set it";
}

TEST(FakeWordDocument, TablesCountAsWordCountsThem)
{
    FakeWordDocument doc;
    doc.addParagraph(u("before"));
    doc.addTable({{u("姓名"), u(""), u("年龄")}, {u("a"), FakeWordDocument::noCell(), u("b")}});
    const QString mark = QString(QLatin1Char('\r')) + QChar(7);

    // One paragraph, five cells, two row ends.
    EXPECT_EQ(doc.paragraphCount().value(), 8);
    const QList<WordCellRef> cells = doc.tableCells(1).value();
    ASSERT_EQ(cells.size(), 5);
    EXPECT_EQ(cells.at(4).rowIndex, 2);
    EXPECT_EQ(cells.at(4).columnIndex, 3);
    EXPECT_EQ(doc.text(cells.at(1).range).value(), mark);
    EXPECT_TRUE(doc.cell(1, 2, 2).isAbsent());
    EXPECT_EQ(doc.table(1).value().columnCount.value(), 3);
}

TEST(FakeWordDocument, ConvertingMakesTheInlineShapeTheLastFloatingOne)
{
    FakeWordDocument doc;
    WordShape picture;
    picture.wrapType = 7;
    const QString text = u("文本框");
    WordShape box;
    box.wrapType = 0;
    doc.addShape(picture, true);
    doc.addShape(box, false, &text);

    EXPECT_EQ(doc.text(doc.shape(1).value().textFrameRange.value()).value(), u("文本框\r"));
    EXPECT_TRUE(doc.convertFirstInlineShape().value());
    EXPECT_EQ(doc.shapeCount().value(), 2);
    EXPECT_EQ(doc.shape(2).value().wrapType.value(), 7);
    EXPECT_TRUE(doc.convertFirstInlineShape().isAbsent());
}

TEST(FakeWordDocument, LostOfficeReadsAbsent)
{
    FakeWordDocument doc;
    const WordRange first = doc.addParagraph(u("text"), sized(12));
    doc.loseOffice();
    EXPECT_FALSE(doc.isOpen());
    EXPECT_TRUE(doc.paragraphCount().isAbsent());
    EXPECT_TRUE(doc.font(first).size.isAbsent());
    EXPECT_EQ(absenceKind(doc.paragraphCount().note()), platform::errors::ErrorKind::OfficeGone);
}

TEST(FakeOfficeApp, OpensTheDocumentRegisteredForTheFileBytes)
{
    TempFolder dir;
    FakeWordDocument registered;
    registered.addParagraph(u("student"));
    FakeOfficeApp app;
    app.addDocument("doc-A", registered);
    app.addDocument("book-B", DocumentKind::Spreadsheet);
    dir.write(u("mvwostu.rar"), "doc-A");
    dir.write(u("mvexstu.rar"), "book-B");
    dir.write(u("other.rar"), "something else");

    const WordOpenResult ok = openAs<WordDocument>(app, dir.file(u("mvwostu.rar")));
    ASSERT_TRUE(ok.ok());
    EXPECT_EQ(ok.found, DocumentKind::TextDocument);
    EXPECT_EQ(ok.document->paragraphCount().value(), 1);
    const OfficeOpenResult book = app.openDocument(dir.file(u("mvexstu.rar")), DocumentKind::Spreadsheet);
    ASSERT_TRUE(book.ok());
    EXPECT_EQ(book.document->kind(), DocumentKind::Spreadsheet);
    const WordOpenResult wrong = openAs<WordDocument>(app, dir.file(u("mvexstu.rar")));
    EXPECT_EQ(wrong.failure, OpenFailure::WrongKind);
    EXPECT_EQ(wrong.found, DocumentKind::Spreadsheet);
    EXPECT_EQ(openAs<WordDocument>(app, dir.file(u("other.rar"))).failure, OpenFailure::NotADocument);
    EXPECT_EQ(openAs<WordDocument>(app, dir.file(u("missing.rar"))).failure, OpenFailure::FileMissing);
    app.setUnavailable(true);
    EXPECT_EQ(openAs<WordDocument>(app, dir.file(u("mvwostu.rar"))).failure, OpenFailure::OfficeUnavailable);
}
