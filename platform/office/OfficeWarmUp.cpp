/*
 * Holds three small flat ODF documents, one each of text, spreadsheet and presentation, and the
 * code that reads them back through the document readers. Each body is one string literal joined
 * at compile time from two shared macros, one for namespace declarations and one for font
 * declarations; both are undefined once the bodies exist. warmUpDocuments builds its list on the
 * first call, putting an XML declaration before each body, and returns the same static vector from
 * then on. readEveryPart chooses a reader by the document's dynamic type. Each reader calls
 * accessors in a fixed order, drops every result and steps over readings that carry no value, so
 * one failed read never ends the pass.
 */
#include "platform/office/OfficeWarmUp.h"

#include "platform/office/ExcelWorkbook.h"
#include "platform/office/PowerPointDocument.h"
#include "platform/office/WordDocument.h"

#include <algorithm>

namespace platform::office {

namespace {

// Declares at each root every prefix the three bodies use, plus office:version. The trailing space
// lets office:mimetype follow in the same start tag. The chart document inside the spreadsheet
// declares no namespaces of its own and relies on these from the enclosing root. The
// presentation's xlink prefix is not here; it is declared on its one link element instead.
#define WARM_UP_NAMESPACES                                                                                             \
    "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "                                               \
    "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "                                                 \
    "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "                                                   \
    "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "                                                 \
    "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" "                                                \
    "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" "                                        \
    "xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\" "                                          \
    "xmlns:number=\"urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0\" "                                            \
    "xmlns:chart=\"urn:oasis:names:tc:opendocument:xmlns:chart:1.0\" "                                                 \
    "xmlns:presentation=\"urn:oasis:names:tc:opendocument:xmlns:presentation:1.0\" "                                   \
    "xmlns:smil=\"urn:oasis:names:tc:opendocument:xmlns:smil-compatible:1.0\" "                                        \
    "xmlns:anim=\"urn:oasis:names:tc:opendocument:xmlns:animation:1.0\" office:version=\"1.3\" "

// The fonts the questions ask for, each laid out once.
#define WARM_UP_FONTS                                                                                                  \
    "<office:font-face-decls>"                                                                                         \
    "<style:font-face style:name=\"宋体\" svg:font-family=\"宋体\"/>"                                              \
    "<style:font-face style:name=\"黑体\" svg:font-family=\"黑体\"/>"                                              \
    "<style:font-face style:name=\"楷体\" svg:font-family=\"楷体\"/>"                                              \
    "<style:font-face style:name=\"Times New Roman\" svg:font-family=\"'Times New Roman'\"/>"                          \
    "<style:font-face style:name=\"Arial\" svg:font-family=\"Arial\"/>"                                                \
    "</office:font-face-decls>"

// Text in each font, a coloured and indented paragraph, a bordered table
// with a shaded cell, a text box, a header and a footer.
const char TextBody[] =
    "<office:document " WARM_UP_NAMESPACES "office:mimetype=\"application/vnd.oasis.opendocument.text\">" WARM_UP_FONTS
    "<office:styles><style:default-style style:family=\"paragraph\"><style:text-properties style:font-name=\"Times New "
    "Roman\" fo:font-size=\"12pt\" style:font-name-asian=\"宋体\" style:font-size-asian=\"12pt\" "
    "style:language-asian=\"zh\" style:country-asian=\"CN\"/></style:default-style>"
    "<style:style style:name=\"Standard\" style:family=\"paragraph\"/></office:styles>"
    "<office:automatic-styles>"
    "<style:page-layout style:name=\"pm1\"><style:page-layout-properties fo:page-width=\"21cm\" "
    "fo:page-height=\"29.7cm\" fo:margin-top=\"2.5cm\" fo:margin-bottom=\"2.5cm\" fo:margin-left=\"3cm\" "
    "fo:margin-right=\"3cm\"/><style:header-style/><style:footer-style/></style:page-layout>"
    "<style:style style:name=\"P1\" style:family=\"paragraph\" style:parent-style-name=\"Standard\">"
    "<style:paragraph-properties fo:text-align=\"center\"/><style:text-properties style:font-name-asian=\"黑体\" "
    "fo:font-size=\"22pt\" style:font-size-asian=\"22pt\" fo:font-weight=\"bold\" "
    "style:font-weight-asian=\"bold\"/></style:style>"
    "<style:style style:name=\"P2\" style:family=\"paragraph\" style:parent-style-name=\"Standard\">"
    "<style:paragraph-properties fo:text-indent=\"24pt\" fo:line-height=\"150%\" fo:margin-top=\"6pt\"/>"
    "<style:text-properties fo:color=\"#0000ff\" style:font-name-asian=\"楷体\" fo:font-style=\"italic\" "
    "style:text-underline-style=\"solid\"/></style:style>"
    "<style:style style:name=\"T1\" style:family=\"text\"><style:text-properties style:font-name=\"Arial\"/>"
    "</style:style>"
    "<style:style style:name=\"Box\" style:family=\"graphic\"><style:graphic-properties style:wrap=\"parallel\" "
    "style:vertical-pos=\"from-top\" style:vertical-rel=\"paragraph\" style:horizontal-pos=\"from-left\" "
    "style:horizontal-rel=\"paragraph\" fo:border=\"0.5pt solid #000000\"/></style:style>"
    "<style:style style:name=\"Tb\" style:family=\"table\"><style:table-properties style:width=\"8cm\" "
    "table:align=\"center\"/></style:style>"
    "<style:style style:name=\"Tc\" style:family=\"table-cell\"><style:table-cell-properties "
    "fo:border=\"0.5pt solid #000000\"/></style:style>"
    "<style:style style:name=\"Th\" style:family=\"table-cell\"><style:table-cell-properties "
    "fo:background-color=\"#ffff00\" fo:border=\"0.5pt solid #000000\"/></style:style>"
    "</office:automatic-styles>"
    "<office:master-styles><style:master-page style:name=\"Standard\" style:page-layout-name=\"pm1\">"
    "<style:header><text:p>页眉</text:p></style:header><style:footer><text:p>页脚</text:p></style:footer>"
    "</style:master-page></office:master-styles>"
    "<office:body><office:text>"
    "<text:p text:style-name=\"P1\">预热</text:p>"
    "<text:p text:style-name=\"P2\"><draw:frame draw:style-name=\"Box\" draw:name=\"预热框\" "
    "text:anchor-type=\"paragraph\" svg:x=\"9cm\" svg:y=\"0cm\" svg:width=\"3cm\" svg:height=\"1cm\">"
    "<draw:text-box><text:p>文本框</text:p></draw:text-box></draw:frame>正文<text:span "
    "text:style-name=\"T1\">Warm</text:span></text:p>"
    "<table:table table:name=\"表格1\" table:style-name=\"Tb\"><table:table-column "
    "table:number-columns-repeated=\"2\"/>"
    "<table:table-row><table:table-cell table:style-name=\"Th\" office:value-type=\"string\"><text:p>甲</text:p>"
    "</table:table-cell><table:table-cell table:style-name=\"Tc\" office:value-type=\"string\"><text:p>乙</text:p>"
    "</table:table-cell></table:table-row></table:table>"
    "<text:p/></office:text></office:body></office:document>";

// Text, numbers in a format of their own, a formula, a merged title in a
// font of its own, a column and row size, a page header and a bar chart.
const char SpreadsheetBody[] =
    "<office:document " WARM_UP_NAMESPACES
    "office:mimetype=\"application/vnd.oasis.opendocument.spreadsheet\">" WARM_UP_FONTS "<office:automatic-styles>"
    "<number:number-style style:name=\"N1\"><number:number number:decimal-places=\"1\" "
    "number:min-integer-digits=\"1\"/></number:number-style>"
    "<style:style style:name=\"co1\" style:family=\"table-column\"><style:table-column-properties "
    "style:column-width=\"3cm\"/></style:style>"
    "<style:style style:name=\"ro1\" style:family=\"table-row\"><style:table-row-properties "
    "style:row-height=\"1cm\"/></style:style>"
    "<style:style style:name=\"ce1\" style:family=\"table-cell\"><style:table-cell-properties "
    "fo:background-color=\"#ffff00\" fo:border=\"0.5pt solid #000000\" style:vertical-align=\"middle\"/>"
    "<style:paragraph-properties fo:text-align=\"center\"/><style:text-properties style:font-name-asian=\"黑体\" "
    "fo:font-size=\"16pt\" style:font-size-asian=\"16pt\" fo:font-weight=\"bold\" style:font-weight-asian=\"bold\" "
    "fo:color=\"#ff0000\"/></style:style>"
    "<style:style style:name=\"ce2\" style:family=\"table-cell\" style:data-style-name=\"N1\"/>"
    "</office:automatic-styles>"
    "<office:body><office:spreadsheet><table:table table:name=\"Sheet1\">"
    "<table:table-column table:style-name=\"co1\" table:number-columns-repeated=\"2\"/>"
    "<table:table-row table:style-name=\"ro1\"><table:table-cell table:style-name=\"ce1\" office:value-type=\"string\" "
    "table:number-columns-spanned=\"2\" table:number-rows-spanned=\"1\"><text:p>预热</text:p></table:table-cell>"
    "<table:covered-table-cell/></table:table-row>"
    "<table:table-row><table:table-cell office:value-type=\"string\"><text:p>甲</text:p></table:table-cell>"
    "<table:table-cell table:style-name=\"ce2\" office:value-type=\"float\" office:value=\"1.5\"><text:p>1.5</text:p>"
    "</table:table-cell></table:table-row>"
    "<table:table-row><table:table-cell office:value-type=\"string\"><text:p>乙</text:p></table:table-cell>"
    "<table:table-cell table:formula=\"of:=SUM([.B2])\" office:value-type=\"float\" office:value=\"1.5\">"
    "<text:p>1.5</text:p></table:table-cell></table:table-row>"
    "<table:table-row><table:table-cell><draw:frame draw:name=\"预热图\" svg:width=\"6cm\" svg:height=\"4cm\" "
    "svg:x=\"0cm\" svg:y=\"0.5cm\"><draw:object draw:notify-on-update-of-ranges=\"Sheet1.A2:Sheet1.B3\">"
    "<office:document office:version=\"1.3\" office:mimetype=\"application/vnd.oasis.opendocument.chart\">"
    "<office:body><office:chart><chart:chart svg:width=\"6cm\" svg:height=\"4cm\" chart:class=\"chart:bar\">"
    "<chart:title><text:p>图表</text:p></chart:title><chart:legend chart:legend-position=\"end\"/>"
    "<chart:plot-area table:cell-range-address=\"Sheet1.A2:Sheet1.B3\" chart:data-source-has-labels=\"none\">"
    "<chart:axis chart:dimension=\"x\" chart:name=\"primary-x\"><chart:categories "
    "table:cell-range-address=\"Sheet1.A2:Sheet1.A3\"/></chart:axis><chart:axis chart:dimension=\"y\" "
    "chart:name=\"primary-y\"/><chart:series chart:values-cell-range-address=\"Sheet1.B2:Sheet1.B3\" "
    "chart:class=\"chart:bar\"/></chart:plot-area></chart:chart></office:chart></office:body></office:document>"
    "</draw:object></draw:frame></table:table-cell></table:table-row>"
    "</table:table></office:spreadsheet></office:body></office:document>";

// A title and a text box in fonts of their own, a slide transition and
// background, a notes page and an entrance effect.
const char PresentationBody[] =
    "<office:document " WARM_UP_NAMESPACES
    "office:mimetype=\"application/vnd.oasis.opendocument.presentation\">" WARM_UP_FONTS "<office:automatic-styles>"
    "<style:page-layout style:name=\"PM1\"><style:page-layout-properties fo:page-width=\"25.4cm\" "
    "fo:page-height=\"19.05cm\" style:print-orientation=\"landscape\"/></style:page-layout>"
    "<style:style style:name=\"dp1\" style:family=\"drawing-page\"><style:drawing-page-properties "
    "presentation:transition-type=\"manual\" smil:type=\"barWipe\" smil:subtype=\"leftToRight\" draw:fill=\"solid\" "
    "draw:fill-color=\"#99ccff\"/></style:style>"
    "<style:style style:name=\"pr1\" style:family=\"presentation\"><style:graphic-properties draw:stroke=\"none\" "
    "draw:fill=\"none\"/><style:text-properties style:font-name-asian=\"黑体\" fo:font-size=\"36pt\" "
    "style:font-size-asian=\"36pt\" fo:font-weight=\"bold\" style:font-weight-asian=\"bold\"/></style:style>"
    "<style:style style:name=\"gr1\" style:family=\"graphic\"><style:graphic-properties draw:stroke=\"solid\" "
    "draw:fill=\"solid\" draw:fill-color=\"#ffff00\"/><style:text-properties style:font-name-asian=\"楷体\" "
    "fo:color=\"#ff0000\"/></style:style>"
    "</office:automatic-styles>"
    "<office:master-styles><style:master-page style:name=\"Default\" style:page-layout-name=\"PM1\"/>"
    "</office:master-styles>"
    "<office:body><office:presentation>"
    "<draw:page draw:name=\"page1\" draw:style-name=\"dp1\" draw:master-page-name=\"Default\">"
    "<draw:frame presentation:style-name=\"pr1\" presentation:class=\"title\" svg:x=\"2cm\" svg:y=\"2cm\" "
    "svg:width=\"20cm\" svg:height=\"3cm\"><draw:text-box><text:p>预热</text:p></draw:text-box></draw:frame>"
    "<draw:frame draw:style-name=\"gr1\" draw:id=\"box1\" svg:x=\"2cm\" svg:y=\"7cm\" svg:width=\"10cm\" "
    "svg:height=\"3cm\"><draw:text-box><text:p>文本框 <text:a xlink:href=\"#Slide 1\" "
    "xmlns:xlink=\"http://www.w3.org/1999/xlink\">链接</text:a></text:p></draw:text-box></draw:frame>"
    "<anim:par presentation:node-type=\"timing-root\"><anim:seq presentation:node-type=\"main-sequence\">"
    "<anim:par smil:begin=\"indefinite\"><anim:par smil:begin=\"0s\"><anim:par smil:begin=\"0s\" smil:fill=\"hold\" "
    "presentation:node-type=\"on-click\" presentation:preset-class=\"entrance\" "
    "presentation:preset-id=\"ooo-entrance-appear\"><anim:set smil:begin=\"0s\" smil:dur=\"0.001s\" "
    "smil:fill=\"hold\" smil:targetElement=\"box1\" smil:attributeName=\"visibility\" smil:to=\"visible\"/>"
    "</anim:par></anim:par></anim:par></anim:seq></anim:par>"
    "<presentation:notes><draw:frame presentation:class=\"notes\" svg:x=\"2cm\" svg:y=\"14cm\" svg:width=\"17cm\" "
    "svg:height=\"10cm\"><draw:text-box><text:p>备注</text:p></draw:text-box></draw:frame></presentation:notes>"
    "</draw:page></office:presentation></office:body></office:document>";

#undef WARM_UP_FONTS
#undef WARM_UP_NAMESPACES

// Reads the text document three ways: paragraph by paragraph, as the whole content, and as a short
// range. It then reads the header and footer, the page setup, the first table cell by cell and the
// first floating shape. Each count falls back to 0 when it cannot be read, so the loop or branch
// that depends on it then does nothing.
void readWord(WordDocument &doc)
{
    const OfficeReading<int> paragraphs = doc.paragraphCount();
    // Paragraph indices run from 1 to the count read once above. A paragraph that cannot be read
    // is skipped, and the rest are still read.
    for (int n = 1; n <= paragraphs.valueOr(0); ++n) {
        const OfficeReading<WordRange> paragraph = doc.paragraph(n);
        if (!paragraph.hasValue())
            continue;
        doc.text(paragraph.value());
        doc.font(paragraph.value());
        doc.paragraphFormat(paragraph.value());
    }
    // The body is read once more as one range, for its text and its column layout, besides the
    // paragraph-by-paragraph reads.
    if (const OfficeReading<WordRange> all = doc.content(); all.hasValue()) {
        doc.text(all.value());
        doc.textColumns(all.value());
    }
    // The range made from offsets 0 and 2 gives one font read on a range that is not a whole
    // paragraph.
    if (const OfficeReading<WordRange> some = doc.range(0, 2); some.hasValue())
        doc.font(some.value());
    // Both readings are fetched before the loop starts, and a missing header or footer is passed
    // over. The warm-up text has one of each on its master page.
    for (const OfficeReading<WordRange> &story : {doc.primaryHeader(), doc.primaryFooter()}) {
        if (story.hasValue()) {
            doc.text(story.value());
            doc.font(story.value());
        }
    }
    doc.pageSetup();
    // Only table 1 is read, the only table in the warm-up text. Its cells come as row and column
    // indices, and each cell is read both as a cell and as a range for its font. For this one-row
    // table of two cells, that is two reads of each.
    if (doc.tableCount().valueOr(0) > 0) {
        doc.table(1);
        doc.tableSize(1);
        const OfficeReading<QList<WordCellRef>> cells = doc.tableCells(1);
        for (const WordCellRef &cell : cells.valueOr({})) {
            doc.cell(1, cell.rowIndex, cell.columnIndex);
            if (const OfficeReading<WordRange> range = doc.cellRange(1, cell.rowIndex, cell.columnIndex);
                range.hasValue())
                doc.font(range.value());
        }
    }
    // Read for its own sake; the count is dropped like every other result here.
    doc.inlineShapeCount();
    // Shape 1 is the only frame in the warm-up text. Its font is read only when the shape gives a
    // range for its text.
    if (doc.shapeCount().valueOr(0) > 0) {
        const OfficeReading<WordShape> shape = doc.shape(1);
        if (shape.hasValue() && shape.value().textFrameRange.hasValue())
            doc.font(shape.value().textFrameRange.value());
    }
}

// Reads at most the first worksheet. The bound min(count, 1) is 1 when one or more sheets are
// counted, and 0 when the count is 0 or cannot be read, which ends the loop at once.
void readExcel(ExcelWorkbook &book)
{
    const int sheets = book.worksheetCount().valueOr(0);
    for (int sheet = 1; sheet <= std::min(sheets, 1); ++sheet) {
        book.worksheetName(sheet);
        // Three rows by two columns, counted from 1 as in the loops, cover the sheet's content.
        // That is the title merged across row 1 with its covered cell, a number in its own
        // one-decimal format in row 2, and the SUM formula in row 3. Row 4 holds only the chart
        // frame, which is reached through chart() instead.
        for (int row = 1; row <= 3; ++row) {
            for (int column = 1; column <= 2; ++column) {
                book.value(sheet, row, column);
                book.numberFormatLocal(sheet, row, column);
                book.mergeArea(sheet, row, column);
                book.cellFormat(sheet, row, column);
                book.font(sheet, row, column);
            }
            // Only row 1 carries its own height style, so this reads one set height and two
            // default ones.
            book.rowHeight(sheet, row);
        }
        // Only column 1's width is read; both columns share the same column style.
        book.columnWidth(sheet, 1);
        // The chart count is fetched again before each pass. With the one bar chart here, that is
        // two count calls and one chart() call.
        for (int n = 1; n <= book.chartCount(sheet).valueOr(0); ++n)
            book.chart(sheet, n);
        book.pageSetup(sheet);
    }
}

// Reads the document-wide settings first, then at most the first slide. On that slide it reads the
// identity, layout, notes, transition and background, then six readings per shape, then every
// effect of the main sequence. The warm-up slide has two shapes, the title and the text box with a
// link, and one entrance effect on the box.
void readPowerPoint(PowerPointDocument &doc)
{
    doc.templateName();
    doc.slideShowSettings();
    doc.pageSetup();
    const int slides = doc.slideCount().valueOr(0);
    // Same bound as for worksheets: 1 when any slide is counted, else 0.
    for (int slide = 1; slide <= std::min(slides, 1); ++slide) {
        doc.slideId(slide);
        doc.layout(slide);
        doc.notesText(slide);
        doc.transition(slide);
        doc.background(slide);
        // The shape count is fetched again before each pass, so the two shapes here cost three
        // count calls.
        for (int shape = 1; shape <= doc.shapeCount(slide).valueOr(0); ++shape) {
            doc.shape(slide, shape);
            doc.textRange(slide, shape);
            doc.shapeType(slide, shape);
            doc.text(slide, shape);
            doc.textHyperlink(slide, shape);
            doc.textEffect(slide, shape);
        }
        // With the one entrance effect, this makes one effect() call and two count calls.
        for (int effect = 1; effect <= doc.mainSequenceCount(slide).valueOr(0); ++effect)
            doc.effect(slide, effect);
    }
}

} // namespace

// The function-local static is built once, on the first call, and C++ makes that first
// initialisation thread-safe. Later calls return the same vector, so a reference to it stays valid
// for the rest of the program. Each kind lists its native ODF format first, then the XML format,
// then the older binary one. Each entry pairs an extension with an export filter name, three per
// kind to fill the fixed array.
const std::vector<WarmUpDocument> &warmUpDocuments()
{
    static const std::vector<WarmUpDocument> documents = {
        {DocumentKind::TextDocument,
         "warm-up.fodt",
         QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + TextBody,
         {{{"odt", "writer8"}, {"docx", "MS Word 2007 XML"}, {"doc", "MS Word 97"}}}},
        {DocumentKind::Spreadsheet,
         "warm-up.fods",
         QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + SpreadsheetBody,
         {{{"ods", "calc8"}, {"xlsx", "Calc MS Excel 2007 XML"}, {"xls", "MS Excel 97"}}}},
        {DocumentKind::Presentation,
         "warm-up.fodp",
         QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + PresentationBody,
         {{{"odp", "impress8"}, {"pptx", "Impress MS PowerPoint 2007 XML"}, {"ppt", "MS PowerPoint 97"}}}},
    };
    return documents;
}

// The first cast that succeeds picks the reader, so each document is read by at most one of the
// three. A document of any other type returns at once, with no read and no error.
void readEveryPart(OfficeDocument &document)
{
    if (auto *word = dynamic_cast<WordDocument *>(&document))
        readWord(*word);
    else if (auto *book = dynamic_cast<ExcelWorkbook *>(&document))
        readExcel(*book);
    else if (auto *slides = dynamic_cast<PowerPointDocument *>(&document))
        readPowerPoint(*slides);
}

} // namespace platform::office
