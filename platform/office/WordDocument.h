#pragma once

#include "platform/office/OfficeDocument.h"
#include "platform/office/OfficeReading.h"

#include <QFlags>
#include <QList>
#include <QString>

#include <memory>

// A Word document as the Word graders see it, answered in Word's terms:
// character positions, points, colours as &HBBGGRR, Word's enumeration
// numbers. Every read says value, absent or unsupported (OfficeReading).
//
// Text model: a story's text is its paragraphs, each followed by a paragraph
// mark CR. Inside a table every cell's last paragraph ends in CR + chr(7) and
// every row ends in an extra paragraph CR + chr(7), as Word counts them. A
// line break reads chr(11), a tab chr(9). Character positions count in this
// text from 0, end exclusive.
namespace platform::office {

enum class WordStory {
    Main,          // the body, tables included
    PrimaryHeader, // Sections(1).Headers(1)
    PrimaryFooter, // Sections(1).Footers(1)
    ShapeText,     // the text frame of one shape; storyId names the shape
};

struct WordRange
{
    WordStory story = WordStory::Main;
    int storyId = 0;
    int start = 0;
    int end = 0;

    bool operator==(const WordRange &) const = default;
};

// The character formatting of a range (Range.Font, and the range members
// Bold, Italic, Underline, EmphasisMark and Shading that Word reads from the
// same characters). Flags are -1 or 0; a property that differs within the
// range reads WdUndefined, a name "". The paragraph mark's own formatting is
// not part of it.
struct WordFont
{
    OfficeReading<QString> name;        // Font.Name (Far East name when the text is Chinese)
    OfficeReading<QString> nameAscii;   // Font.NameAscii
    OfficeReading<QString> nameFarEast; // Font.NameFarEast
    OfficeReading<double> size;         // points
    OfficeReading<int> color;           // &HBBGGRR, automatic WdColorAutomatic
    OfficeReading<double> spacing;      // Font.Spacing, points
    OfficeReading<int> bold;
    OfficeReading<int> italic;
    OfficeReading<int> underline;      // WdUnderline
    OfficeReading<int> underlineColor; // &HBBGGRR
    OfficeReading<int> scaling;        // percent
    OfficeReading<int> emphasisMark;   // WdEmphasisMark 0-4
    OfficeReading<int> strikethrough;
    OfficeReading<int> doubleStrikethrough;
    OfficeReading<int> superscript;
    OfficeReading<int> subscript;
    OfficeReading<int> shadow;
    OfficeReading<int> outline;
    OfficeReading<int> emboss;
    OfficeReading<int> engrave;
    OfficeReading<double> position; // points
    OfficeReading<int> shading;     // Range.Shading.BackgroundPatternColor
};

// Word's WdLineSpacing.
enum WordLineSpacingRule {
    WdLineSpaceSingle = 0,
    WdLineSpace1pt5 = 1,
    WdLineSpaceDouble = 2,
    WdLineSpaceAtLeast = 3,
    WdLineSpaceExactly = 4,
    WdLineSpaceMultiple = 5,
};

// Range.ParagraphFormat (and Range.ListFormat.ListString).
struct WordParagraphFormat
{
    OfficeReading<int> alignment;          // WdParagraphAlignment: 0 left, 1 centre, 2 right, 3 justify, 4 distribute
    OfficeReading<QString> style;          // the local (Chinese) name of a built-in style, else the style's own name
    OfficeReading<double> firstLineIndent; // points
    OfficeReading<double> leftIndent;
    OfficeReading<double> rightIndent;
    OfficeReading<double> spaceBefore;
    OfficeReading<double> spaceAfter;
    OfficeReading<double> lineSpacing; // points; 12 per line for multiples
    OfficeReading<int> lineSpacingRule;
    OfficeReading<QString> listString;
};

// Range.PageSetup.TextColumns.
struct WordTextColumns
{
    OfficeReading<int> count;
    OfficeReading<double> spacing; // points
};

// Word's WdPaperSize numbers the page setup answers with.
enum WordPaperSize {
    WdPaperLetter = 2,
    WdPaperLegal = 4,
    WdPaperExecutive = 5,
    WdPaperA3 = 6,
    WdPaperA4 = 7,
    WdPaperA5 = 9,
    WdPaperB4 = 10,
    WdPaperB5 = 11,
    WdPaperIsoB5 = 30,
    WdPaperCustom = 41,
};

// Document.PageSetup: the page style in force at the first paragraph.
struct WordPageSetup
{
    OfficeReading<double> topMargin; // points; a header's height counts to the margin as in Word
    OfficeReading<double> bottomMargin;
    OfficeReading<double> leftMargin;
    OfficeReading<double> rightMargin;
    OfficeReading<int> paperSize; // WordPaperSize
    OfficeReading<double> pageWidth;
    OfficeReading<double> pageHeight;
    OfficeReading<int> orientation; // 0 portrait, 1 landscape
};

// Tables(n), a top-level table in document order.
struct WordTable
{
    OfficeReading<int> rowCount;
    OfficeReading<int> columnCount;
    OfficeReading<int> rowsAlignment;      // WdRowAlignment 0 left, 1 centre, 2 right
    OfficeReading<double> preferredWidth;  // points, or percent when the type says so
    OfficeReading<int> preferredWidthType; // WdPreferredWidthType 1 auto, 2 percent, 3 points
};

// Tables(n).Rows.Count and Columns.Count alone: what the table's cells tell,
// without reading its layout.
struct WordTableSize
{
    OfficeReading<int> rowCount;
    OfficeReading<int> columnCount;
};

// One cell of Tables(n).Range.Cells, in Word's order.
struct WordCellRef
{
    int rowIndex = 0;
    int columnIndex = 0;
    WordRange range; // Cell.Range: the cell's text with its end mark CR + chr(7)

    bool operator==(const WordCellRef &) const = default;
};

// Word's border indexes.
enum class WordBorderSide { Top = -1, Left = -2, Bottom = -3, Right = -4 };

struct WordBorder
{
    OfficeReading<int> lineStyle; // WdLineStyle
    OfficeReading<int> lineWidth; // WdLineWidth, eighths of a point
    OfficeReading<int> color;     // &HBBGGRR
};

// Word's WdRowHeightRule.
enum WordRowHeightRule {
    WdRowHeightAuto = 0,
    WdRowHeightAtLeast = 1,
    WdRowHeightExactly = 2,
};

struct WordCell
{
    int rowIndex = 0;
    int columnIndex = 0;
    WordRange range;
    OfficeReading<double> width;          // points
    OfficeReading<double> height;         // points; WdUndefined for an automatic height, as Word answers
    OfficeReading<int> heightRule;        // WordRowHeightRule
    OfficeReading<int> verticalAlignment; // WdCellVerticalAlignment 0 top, 1 centre, 3 bottom
    OfficeReading<int> shading;           // Shading.BackgroundPatternColor
    WordBorder top;
    WordBorder left;
    WordBorder bottom;
    WordBorder right;

    const WordBorder &border(WordBorderSide side) const;
};

// The members of a cell a reading asks for. Each costs the office requests
// of its own, so a check asks only for what it compares; the members not
// asked for read absent.
enum class WordCellPart : unsigned {
    Width = 1u << 0,
    Height = 1u << 1, // height and heightRule
    VerticalAlignment = 1u << 2,
    Shading = 1u << 3,
    TopBorder = 1u << 4,
    LeftBorder = 1u << 5,
    BottomBorder = 1u << 6,
    RightBorder = 1u << 7,
};
Q_DECLARE_FLAGS(WordCellParts, WordCellPart)
Q_DECLARE_OPERATORS_FOR_FLAGS(WordCellParts)

constexpr WordCellParts AllWordCellParts = WordCellParts(WordCellPart::Width) | WordCellPart::Height |
                                           WordCellPart::VerticalAlignment | WordCellPart::Shading |
                                           WordCellPart::TopBorder | WordCellPart::LeftBorder |
                                           WordCellPart::BottomBorder | WordCellPart::RightBorder;

WordCellPart borderPart(WordBorderSide side);

// `cell` with only the members `parts` names; the others read absent.
WordCell cellParts(const WordCell &cell, WordCellParts parts);

// Word's wdShape... position constants for aligned shapes.
constexpr double WdShapeTop = -999999;
constexpr double WdShapeLeft = -999998;
constexpr double WdShapeBottom = -999997;
constexpr double WdShapeRight = -999996;
constexpr double WdShapeCenter = -999995;
constexpr double WdShapeInside = -999994;
constexpr double WdShapeOutside = -999993;

// Shapes(n): a floating shape, text frame or picture, in Word's order.
struct WordShape
{
    int id = 0;                  // the storyId of its text frame's range
    OfficeReading<int> wrapType; // WdWrapType
    OfficeReading<int> wrapSide; // WdWrapSideType
    OfficeReading<double> distanceLeft;
    OfficeReading<double> distanceRight;
    OfficeReading<double> distanceTop;
    OfficeReading<double> distanceBottom;
    OfficeReading<double> left; // points, or a WdShape... constant
    OfficeReading<double> top;
    OfficeReading<double> width;
    OfficeReading<double> height;
    OfficeReading<QString> textEffectText;   // TextEffect.Text of WordArt
    OfficeReading<int> presetTextEffect;     // MsoPresetTextEffect
    OfficeReading<WordRange> textFrameRange; // TextFrame.TextRange
    OfficeReading<int> lineStyle;            // MsoLineStyle
    OfficeReading<int> lineDashStyle;        // MsoLineDashStyle
    OfficeReading<double> lineWeight;        // points
    OfficeReading<int> lineForeColor;        // &HBBGGRR
    OfficeReading<int> fillForeColor;        // &HBBGGRR
};

// One open document. Reads never throw and never block longer than the
// office's time limit; once the document is gone every read is absent.
class WordDocument : public OfficeDocument
{
public:
    static constexpr DocumentKind Kind = DocumentKind::TextDocument;

    ~WordDocument() override;
    DocumentKind kind() const final { return Kind; }

    virtual OfficeReading<int> paragraphCount() = 0;
    // Paragraphs(n).Range, n from 1; its text ends with the paragraph mark.
    virtual OfficeReading<WordRange> paragraph(int n) = 0;
    // Range() without arguments: the whole main story.
    virtual OfficeReading<WordRange> content() = 0;
    // Range(Start:=start, End:=end) of the main story. A start below 0 or
    // after the end is absent; an end past the story is cut to it.
    virtual OfficeReading<WordRange> range(int start, int end) = 0;
    virtual OfficeReading<WordRange> primaryHeader() = 0;
    virtual OfficeReading<WordRange> primaryFooter() = 0;

    virtual OfficeReading<QString> text(const WordRange &range) = 0;
    // Formatting of a range; a range that crosses from one text into another
    // (body into a table, one cell into the next) reads absent.
    virtual WordFont font(const WordRange &range) = 0;
    virtual WordParagraphFormat paragraphFormat(const WordRange &range) = 0;
    // The font and paragraph formatting of `ranges` read ahead together,
    // for font() and paragraphFormat() to find read; a reader that asks
    // range by range anyway does nothing here.
    virtual void readAhead(const QList<WordRange> &ranges) { Q_UNUSED(ranges); }
    virtual WordTextColumns textColumns(const WordRange &range) = 0;
    virtual WordPageSetup pageSetup() = 0;

    virtual OfficeReading<int> tableCount() = 0;
    // Tables(n), n from 1.
    virtual OfficeReading<WordTable> table(int n) = 0;
    virtual OfficeReading<WordTableSize> tableSize(int n) = 0;
    // Tables(n).Range.Cells in Word's order.
    virtual OfficeReading<QList<WordCellRef>> tableCells(int n) = 0;
    // Tables(n).Cell(row, column), every member read.
    OfficeReading<WordCell> cell(int n, int row, int column) { return cell(n, row, column, AllWordCellParts); }
    // The same with only the members `parts` names; the others read absent.
    virtual OfficeReading<WordCell> cell(int n, int row, int column, WordCellParts parts) = 0;
    // Tables(n).Cell(row, column).Range alone, for what is read of its text.
    virtual OfficeReading<WordRange> cellRange(int n, int row, int column) = 0;

    virtual OfficeReading<int> inlineShapeCount() = 0;
    // InlineShapes.Item(1).ConvertToShape, in memory only: true when a shape
    // was converted, absent when there is none.
    virtual OfficeReading<bool> convertFirstInlineShape() = 0;
    virtual OfficeReading<int> shapeCount() = 0;
    // Shapes.Item(n), n from 1.
    virtual OfficeReading<WordShape> shape(int n) = 0;
};

using WordOpenResult = OpenResult<WordDocument>;

} // namespace platform::office
