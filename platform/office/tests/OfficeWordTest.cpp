// The Word facade against the real office, on our fixtures saved as odt,
// doc and docx and named ".rar" as the graders' work copies are.

#include "platform/office/OfficeFetches.h"
#include "platform/office/OfficeSession.h"
#include "platform/office/ReadingReason.h"
#include "platform/office/testing/FixtureDocuments.h"
#include "platform/office/testing/OfficeProcesses.h"
#include "platform/office/testing/ReadingFromHere.h"
#include "platform/office/testing/ZipPackage.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <functional>
#include <map>
#include <optional>

using namespace platform::office;
using platform::office::groups::groupHasLoaded;
using platform::office::groups::groupRuns;
using platform::office::groups::groupStopped;

namespace {

OfficeFixtures &fixtures()
{
    return FixtureDocuments::instance().fixtures(QStringLiteral(OFFICE_FIXTURE_DIR));
}

OfficeSession &session()
{
    return fixtures().session();
}

WordDocument *document(const QString &name, const QString &format)
{
    return FixtureDocuments::instance().document(QStringLiteral(OFFICE_FIXTURE_DIR), name, format);
}

WordRange paragraphRange(WordDocument &doc, int n)
{
    const OfficeReading<WordRange> r = doc.paragraph(n);
    EXPECT_TRUE(r.hasValue()) << "paragraph " << n << ": " << qPrintable(r.note());
    return r.value();
}

// The range of the first occurrence of `needle` in the main story.
WordRange found(WordDocument &doc, const QString &needle)
{
    const QString all = doc.text(doc.content().value()).value();
    const int s = int(all.indexOf(needle));
    EXPECT_GE(s, 0) << qPrintable(needle);
    return doc.range(s, s + int(needle.size())).value();
}

std::string formatName(const ::testing::TestParamInfo<QString> &info)
{
    return info.param.toStdString();
}

class OfficeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!fixtures().ok())
            FAIL() << qPrintable(fixtures().error());
    }
};

// ---- character and paragraph readings, one row per distinct mapping ------

enum class Skip { None, Doc, Docx };

struct NumberCase
{
    const char *name;
    int paragraph;
    std::function<OfficeReading<double>(WordDocument &, const WordRange &)> read;
    double expected;
    Skip skip = Skip::None; // a format whose export loses the property
};

template <typename T> OfficeReading<double> asDouble(const OfficeReading<T> &r)
{
    return r.hasValue() ? OfficeReading<double>(double(r.value())) : r.template withoutValue<double>();
}

#define FONT(member) [](WordDocument &d, const WordRange &r) { return asDouble(d.font(r).member); }
#define PARA(member) [](WordDocument &d, const WordRange &r) { return asDouble(d.paragraphFormat(r).member); }

const NumberCase numberCases[] = {
    {"chineseRunSizeIsTheAsianSize", 2, FONT(size), 16},
    {"chineseRunBoldIsTheAsianWeight", 2, FONT(bold), -1},
    {"redIsBgr255", 2, FONT(color), 255},
    {"centred", 2, PARA(alignment), 1},
    {"latinRunSize", 3, FONT(size), 14},
    {"italic", 3, FONT(italic), -1},
    {"notBold", 3, FONT(bold), 0},
    {"doubleUnderlineIsWord3", 3, FONT(underline), 3},
    {"blueIsBgrFF0000", 3, FONT(color), 0xFF0000},
    {"underlineColour", 3, FONT(underlineColor), 0xFF0000},
    {"rightAligned", 3, PARA(alignment), 2},
    {"automaticColour", 1, FONT(color), WdColorAutomatic},
    {"noUnderline", 1, FONT(underline), 0},
    {"mixedBoldIsUndefined", 4, FONT(bold), WdUndefined},
    {"justified", 5, PARA(alignment), 3},
    {"firstLineIndent", 5, PARA(firstLineIndent), 24},
    {"leftIndent", 5, PARA(leftIndent), 36},
    {"rightIndent", 5, PARA(rightIndent), 18},
    {"spaceBefore", 5, PARA(spaceBefore), 12},
    {"spaceAfter", 5, PARA(spaceAfter), 6},
    {"oneAndAHalfLinesIs18", 5, PARA(lineSpacing), 18},
    {"oneAndAHalfLinesRule", 5, PARA(lineSpacingRule), WdLineSpace1pt5},
    {"distributed", 6, PARA(alignment), 4, Skip::Doc},
    {"exactLineSpacing", 6, PARA(lineSpacing), 20},
    {"exactRule", 6, PARA(lineSpacingRule), WdLineSpaceExactly},
    {"atLeastLineSpacing", 7, PARA(lineSpacing), 15},
    {"atLeastRule", 7, PARA(lineSpacingRule), WdLineSpaceAtLeast},
    {"singleUnderline", 8, FONT(underline), 1},
    {"dottedUnderline", 9, FONT(underline), 4},
    {"wavyUnderline", 10, FONT(underline), 11},
    {"thickUnderline", 11, FONT(underline), 6},
    {"dashUnderline", 12, FONT(underline), 7},
    {"wordsOnlyUnderline", 13, FONT(underline), 2, Skip::Docx},
    {"characterSpacing", 14, FONT(spacing), 1},
    {"scaling", 14, FONT(scaling), 150},
    {"strikethrough", 16, FONT(strikethrough), -1},
    {"doubleStrikethrough", 17, FONT(doubleStrikethrough), -1},
    {"singleIsNotDoubleStrikethrough", 16, FONT(doubleStrikethrough), 0},
    {"shadow", 19, FONT(shadow), -1},
    {"outline", 19, FONT(outline), -1},
    {"emboss", 20, FONT(emboss), -1},
    {"notEngraved", 20, FONT(engrave), 0},
    {"characterShadingYellow", 21, FONT(shading), 0x00FFFF},
};

using Combination = std::tuple<NumberCase, QString>;
class NumberReadings : public OfficeTest, public ::testing::WithParamInterface<Combination>
{};

TEST_P(NumberReadings, ReadAsWordDoes)
{
    const auto &[c, format] = GetParam();
    if ((c.skip == Skip::Doc && format == u("doc")) || (c.skip == Skip::Docx && format == u("docx")))
        GTEST_SKIP() << "this format's export loses the property";
    WordDocument *doc = document(u("formats"), format);
    ASSERT_NE(doc, nullptr);
    const OfficeReading<double> r = c.read(*doc, paragraphRange(*doc, c.paragraph));
    ASSERT_TRUE(r.hasValue()) << qPrintable(r.note());
    EXPECT_NEAR(r.value(), c.expected, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Formats, NumberReadings,
                         ::testing::Combine(::testing::ValuesIn(numberCases),
                                            ::testing::ValuesIn(OfficeFixtures::defaultFormats())),
                         [](const ::testing::TestParamInfo<Combination> &info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).toStdString();
                         });

class FormatsDocument : public OfficeTest, public ::testing::WithParamInterface<QString>
{
protected:
    void SetUp() override
    {
        OfficeTest::SetUp();
        m_doc = document(u("formats"), GetParam());
        ASSERT_NE(m_doc, nullptr);
    }
    WordDocument &doc() { return *m_doc; }

private:
    WordDocument *m_doc = nullptr;
};

TEST_P(FormatsDocument, ParagraphsCountTableCellsAndRowEnds)
{
    // 22 paragraphs, 6 cells, 2 row ends and the last paragraph.
    EXPECT_EQ(doc().paragraphCount().value(), 31);
    EXPECT_EQ(doc().text(paragraphRange(doc(), 1)).value(), u("Plain text here\r"));
    EXPECT_EQ(doc().text(paragraphRange(doc(), 2)).value(), u("春眠不觉晓\r"));
    EXPECT_EQ(doc().text(paragraphRange(doc(), 31)).value(), u("End\r"));
    EXPECT_TRUE(doc().paragraph(32).isAbsent());
    EXPECT_TRUE(doc().paragraph(0).isAbsent());
}

TEST_P(FormatsDocument, PositionsInTheWholeTextAddressRanges)
{
    const QString all = doc().text(doc().content().value()).value();
    ASSERT_TRUE(all.startsWith(u("Plain text here\r春眠不觉晓\rItalic underlined\r")));
    const WordRange second = paragraphRange(doc(), 2);
    EXPECT_EQ(doc().text(doc().range(second.start, second.start + 2).value()).value(), u("春眠"));
    EXPECT_TRUE(doc().range(-1, 3).isAbsent());
    EXPECT_TRUE(doc().range(5, 2).isAbsent());
}

TEST(OfficeWord, ChineseTextWithoutAnAsianFontReadsTheLatinOne)
{
    // Only the flat source names no Asian font: the office's exports write
    // its own default Asian font into the doc and docx.
    WordDocument *doc = document(u("latinfont"), u("odt"));
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->font(paragraphRange(*doc, 1)).name.value(), u("Calibri"));
    EXPECT_EQ(doc->font(paragraphRange(*doc, 2)).name.value(), u("Calibri")) << "Chinese and Latin text";
    EXPECT_EQ(doc->font(paragraphRange(*doc, 3)).name.value(), u("黑体")) << "an Asian font the file names";
    const WordRange mixed = paragraphRange(*doc, 2);
    EXPECT_EQ(doc->font(doc->range(mixed.start, mixed.start + 4).value()).name.value(), u("Calibri")) << "Latin text";
}

TEST(OfficeWord, ADocxRunWithoutAnEastAsianFontReadsItsLatinOne)
{
    // Hand-written parts: a Calibri run of Chinese text naming no East Asian
    // font, then one naming 黑体.
    ASSERT_TRUE(fixtures().ok()) << qPrintable(fixtures().error());
    TempFolder folder;
    const QString path = folder.file(u("latinfont.rar"));
    ASSERT_TRUE(zipFolder(QStringLiteral(OFFICE_FIXTURE_DIR "/word-latinfont"), path));
    WordOpenResult r = openAs<WordDocument>(session(), path);
    ASSERT_TRUE(r.ok()) << qPrintable(r.error);
    EXPECT_EQ(r.document->font(paragraphRange(*r.document, 1)).name.value(), u("Calibri"));
    EXPECT_EQ(r.document->font(paragraphRange(*r.document, 2)).name.value(), u("黑体"));
}

TEST_P(FormatsDocument, TextFontNamesReadByScript)
{
    EXPECT_EQ(doc().font(paragraphRange(doc(), 2)).name.value(), u("黑体"));
    EXPECT_EQ(doc().font(paragraphRange(doc(), 2)).nameFarEast.value(), u("黑体"));
    EXPECT_EQ(doc().font(paragraphRange(doc(), 3)).name.value(), u("Liberation Sans"));
    EXPECT_EQ(doc().font(paragraphRange(doc(), 3)).nameAscii.value(), u("Liberation Sans"));
    EXPECT_EQ(doc().paragraphFormat(paragraphRange(doc(), 1)).style.value(), u("正文"));
}

TEST_P(FormatsDocument, FoundTextReadsItsOwnFormattingAndItsNeighboursTheirs)
{
    const WordRange marked = found(doc(), u("着重号"));
    // The office's own .doc export moves the dot below the text.
    EXPECT_EQ(doc().font(marked).emphasisMark.value(), GetParam() == u("doc") ? 4 : 1);
    EXPECT_EQ(doc().font(doc().range(marked.start - 1, marked.start).value()).emphasisMark.value(), 0);
    EXPECT_EQ(doc().font(doc().range(marked.end, marked.end + 1).value()).emphasisMark.value(), 0);
    EXPECT_EQ(doc().font(paragraphRange(doc(), 15)).emphasisMark.value(), WdUndefined);

    const WordRange squared = found(doc(), u("x2\r"));
    const WordFont two = doc().font(doc().range(squared.start + 1, squared.start + 2).value());
    EXPECT_EQ(two.superscript.value(), -1);
    EXPECT_EQ(two.subscript.value(), 0);
    EXPECT_EQ(doc().font(doc().range(squared.start, squared.start + 1).value()).superscript.value(), 0);
}

TEST_P(FormatsDocument, HeaderAndFooterOfTheFirstSection)
{
    EXPECT_EQ(doc().text(doc().primaryHeader().value()).value(), u("页眉文字\r"));
    EXPECT_EQ(doc().text(doc().primaryFooter().value()).value(), u("Footer text\r"));
    EXPECT_EQ(doc().font(doc().primaryHeader().value()).name.value(), u("宋体"));
}

TEST_P(FormatsDocument, PageSetupInPoints)
{
    const WordPageSetup page = doc().pageSetup();
    EXPECT_NEAR(page.leftMargin.value(), 72, 0.1);
    EXPECT_NEAR(page.rightMargin.value(), 54, 0.1);
    EXPECT_NEAR(page.pageWidth.value(), 595.3, 0.1);
    EXPECT_NEAR(page.pageHeight.value(), 841.9, 0.1);
    EXPECT_EQ(page.paperSize.value(), WdPaperA4);
    EXPECT_EQ(page.orientation.value(), 0);
}

TEST_P(FormatsDocument, TableCellsWithTheirRowsAndColumns)
{
    ASSERT_EQ(doc().tableCount().value(), 1);
    const WordTable table = doc().table(1).value();
    EXPECT_EQ(table.rowCount.value(), 2);
    EXPECT_EQ(table.columnCount.value(), 3);
    EXPECT_EQ(table.rowsAlignment.value(), 1);
    EXPECT_TRUE(doc().table(2).isAbsent());
    const WordTableSize size = doc().tableSize(1).value();
    EXPECT_EQ(size.rowCount.value(), 2);
    EXPECT_EQ(size.columnCount.value(), 3);
    EXPECT_TRUE(doc().tableSize(2).isAbsent());

    QStringList seen;
    for (const WordCellRef &c : doc().tableCells(1).value())
        seen << QStringLiteral("%1%2:%3").arg(c.rowIndex).arg(c.columnIndex).arg(doc().text(c.range).value());
    const QString mark = QString(QLatin1Char('\r')) + QChar(7);
    EXPECT_EQ(seen, (QStringList{u("11:姓名") + mark, u("12:") + mark, u("13:年龄 ") + mark, u("21:A B") + mark,
                                 u("22:x\ry") + mark, u("23:1") + QChar(11) + u("2") + mark}));
}

TEST_P(FormatsDocument, CellFormatting)
{
    const WordCell shaded = doc().cell(1, 2, 1).value();
    EXPECT_EQ(shaded.shading.value(), 0x00FF00);
    EXPECT_EQ(shaded.verticalAlignment.value(), 1);
    EXPECT_EQ(shaded.border(WordBorderSide::Bottom).lineStyle.value(), 1);
    EXPECT_EQ(shaded.border(WordBorderSide::Bottom).lineWidth.value(), 12);
    EXPECT_EQ(shaded.border(WordBorderSide::Bottom).color.value(), 255);
    EXPECT_EQ(shaded.border(WordBorderSide::Left).lineStyle.value(), 0);
    EXPECT_NEAR(shaded.width.value(), 141.73, 1);
    const WordCell plain = doc().cell(1, 1, 2).value();
    EXPECT_EQ(plain.shading.value(), WdColorAutomatic);
    EXPECT_EQ(plain.border(WordBorderSide::Top).lineWidth.value(), 4);
    EXPECT_TRUE(doc().cell(1, 3, 1).isAbsent());
    EXPECT_EQ(doc().font(doc().cell(1, 1, 1).value().range).name.value(), u("宋体"));
}

// One member of a cell as a reading gives it, state and value.
template <typename T> std::string described(const OfficeReading<T> &r)
{
    if (r.isAbsent())
        return "absent";
    if (r.isUnsupported())
        return "unsupported";
    return std::to_string(r.value());
}

std::string described(const WordBorder &b)
{
    return described(b.lineStyle) + "/" + described(b.lineWidth) + "/" + described(b.color);
}

struct CellMember
{
    const char *name;
    WordCellPart part;
    std::function<std::string(const WordCell &)> read;
};

const CellMember cellMembers[] = {
    {"width", WordCellPart::Width, [](const WordCell &c) { return described(c.width); }},
    {"height", WordCellPart::Height, [](const WordCell &c) { return described(c.height); }},
    {"heightRule", WordCellPart::Height, [](const WordCell &c) { return described(c.heightRule); }},
    {"verticalAlignment", WordCellPart::VerticalAlignment,
     [](const WordCell &c) { return described(c.verticalAlignment); }},
    {"shading", WordCellPart::Shading, [](const WordCell &c) { return described(c.shading); }},
    {"top", WordCellPart::TopBorder, [](const WordCell &c) { return described(c.top); }},
    {"left", WordCellPart::LeftBorder, [](const WordCell &c) { return described(c.left); }},
    {"bottom", WordCellPart::BottomBorder, [](const WordCell &c) { return described(c.bottom); }},
    {"right", WordCellPart::RightBorder, [](const WordCell &c) { return described(c.right); }},
};

// Every cell of table 1 read one member at a time in `fresh` (the first
// reading of each cell asks for one member alone, the later ones add to
// what was read) answers as the same cell read whole in `whole`; the
// members not asked for read absent.
void expectCellsReadInPartsAsWhole(WordDocument &whole, WordDocument &fresh, int table = 1)
{
    const QList<WordCellRef> cells = whole.tableCells(table).value();
    ASSERT_FALSE(cells.isEmpty());
    for (const CellMember &asked : cellMembers) {
        for (const WordCellRef &ref : cells) {
            const WordCell all = whole.cell(table, ref.rowIndex, ref.columnIndex).value();
            const OfficeReading<WordCell> part = fresh.cell(table, ref.rowIndex, ref.columnIndex, asked.part);
            ASSERT_TRUE(part.hasValue()) << asked.name;
            EXPECT_EQ(part.value().range, all.range);
            for (const CellMember &member : cellMembers) {
                const std::string expected = member.part == asked.part ? member.read(all) : member.read(WordCell{});
                EXPECT_EQ(member.read(part.value()), expected) << member.name << " of cell " << ref.rowIndex << ","
                                                               << ref.columnIndex << " asked for " << asked.name;
            }
        }
    }
    for (const WordCellRef &ref : cells) {
        const WordCell all = whole.cell(table, ref.rowIndex, ref.columnIndex).value();
        const WordCell gathered = fresh.cell(table, ref.rowIndex, ref.columnIndex).value();
        for (const CellMember &member : cellMembers)
            EXPECT_EQ(member.read(gathered), member.read(all)) << member.name;
    }
    EXPECT_TRUE(fresh.cell(table, 9, 9, WordCellPart::Shading).isAbsent());
}

TEST_P(FormatsDocument, CellMembersReadAloneReadAsTheWholeCell)
{
    const WordOpenResult fresh = openAs<WordDocument>(session(), fixtures().path(u("formats"), GetParam()));
    ASSERT_TRUE(fresh.ok()) << qPrintable(fresh.error);
    expectCellsReadInPartsAsWhole(doc(), *fresh.document);
}

TEST_P(FormatsDocument, RangeFromBodyIntoTableHasNoFormatting)
{
    const WordRange last = paragraphRange(doc(), 21);
    const WordRange firstCell = doc().cell(1, 1, 1).value().range;
    const WordFont across = doc().font(doc().range(last.start, firstCell.end - 2).value());
    EXPECT_TRUE(across.size.isAbsent());
    EXPECT_TRUE(doc().paragraphFormat(doc().range(last.start, firstCell.end - 2).value()).alignment.isAbsent());
}

INSTANTIATE_TEST_SUITE_P(Formats, FormatsDocument, ::testing::ValuesIn(OfficeFixtures::defaultFormats()), formatName);

// ---- shapes -----------------------------------------------------------------

class ShapesDocument : public OfficeTest, public ::testing::WithParamInterface<QString>
{};

TEST_P(ShapesDocument, FloatingShapesAndConvertingTheInlineOne)
{
    // Opened anew: converting changes the document in memory.
    const WordOpenResult opened = openAs<WordDocument>(session(), fixtures().path(u("shapes"), GetParam()));
    ASSERT_TRUE(opened.ok()) << qPrintable(opened.error);
    WordDocument &doc = *opened.document;
    // The notes say why a count is missing if the office could not answer.
    const OfficeReading<int> floating = doc.shapeCount();
    const OfficeReading<int> inlineShapes = doc.inlineShapeCount();
    ASSERT_EQ(floating.value(), 2) << qPrintable(floating.note());
    ASSERT_EQ(inlineShapes.value(), 1) << qPrintable(inlineShapes.note());

    const WordShape frame = doc.shape(1).value();
    EXPECT_EQ(frame.wrapType.value(), 0);
    EXPECT_EQ(frame.wrapSide.value(), 0);
    EXPECT_NEAR(frame.left.value(), 72, 0.1);
    EXPECT_NEAR(frame.width.value(), 144, 0.1);
    ASSERT_TRUE(frame.textFrameRange.hasValue());
    EXPECT_EQ(doc.text(frame.textFrameRange.value()).value(), u("文本框内容\r"));
    EXPECT_EQ(doc.font(frame.textFrameRange.value()).name.value(), u("楷体"));
    EXPECT_EQ(doc.font(frame.textFrameRange.value()).size.value(), 10.5);
    EXPECT_TRUE(frame.textEffectText.isAbsent());

    const WordShape rectangle = doc.shape(2).value();
    EXPECT_EQ(rectangle.wrapType.value(), 3);
    EXPECT_EQ(rectangle.left.value(), WdShapeCenter);
    EXPECT_EQ(rectangle.lineWeight.value(), 1) << qPrintable(rectangle.lineWeight.note());
    EXPECT_EQ(rectangle.lineForeColor.value(), 0xFF0000);
    EXPECT_EQ(rectangle.fillForeColor.value(), 0x00FF00);
    EXPECT_NEAR(rectangle.width.value(), 72, 0.1);
    EXPECT_NEAR(rectangle.height.value(), 54, 0.1);
    EXPECT_TRUE(doc.shape(3).isAbsent());

    EXPECT_TRUE(doc.convertFirstInlineShape().value());
    EXPECT_EQ(doc.inlineShapeCount().value(), 0);
    EXPECT_EQ(doc.shapeCount().value(), 3);
    EXPECT_TRUE(doc.convertFirstInlineShape().isAbsent());
}

INSTANTIATE_TEST_SUITE_P(Formats, ShapesDocument, ::testing::ValuesIn(OfficeFixtures::defaultFormats()), formatName);

// A floating picture is one shape beside the drawing shapes, however far
// the office has got with laying the pages out. Which of the two lies on
// top is the office's conversion's to say; each is told by its size.
TEST_P(ShapesDocument, FloatingPictureBesideARectangle)
{
    WordDocument *doc = document(u("floating"), GetParam());
    ASSERT_NE(doc, nullptr);
    const OfficeReading<int> floating = doc->shapeCount();
    ASSERT_EQ(floating.value(), 2) << qPrintable(floating.note());
    EXPECT_EQ(doc->inlineShapeCount().value(), 0);
    std::map<int, WordShape> byWidth;
    for (int n = 1; n <= 2; ++n) {
        const WordShape s = doc->shape(n).value();
        byWidth.emplace(int(std::lround(s.width.value())), s);
    }
    ASSERT_EQ(byWidth.count(72), 1U);
    ASSERT_EQ(byWidth.count(36), 1U);
    EXPECT_EQ(byWidth.at(72).fillForeColor.value(), 0x0000FF);
    const WordShape &picture = byWidth.at(36);
    EXPECT_NEAR(picture.left.value(), 36, 0.1);
    EXPECT_EQ(picture.wrapType.value(), 0);
}

// ---- where things are in Word's order ------------------------------------------

// A page break, a header with a shape, two inline pictures whose drawing
// order is the reverse of their text order, and a table with a cell merged
// down over the row below.
class WordOrderDocument : public OfficeTest, public ::testing::WithParamInterface<QString>
{
protected:
    void SetUp() override
    {
        OfficeTest::SetUp();
        // Opened anew: converting changes the document in memory.
        WordOpenResult opened = openAs<WordDocument>(session(), fixtures().path(u("wordorder"), GetParam()));
        ASSERT_TRUE(opened.ok()) << qPrintable(opened.error);
        m_doc = std::move(opened.document);
    }
    WordDocument &doc() { return *m_doc; }

private:
    std::unique_ptr<WordDocument> m_doc;
};

TEST_P(WordOrderDocument, PageBreakIsACharacterOfTheParagraphAfterIt)
{
    EXPECT_EQ(doc().text(paragraphRange(doc(), 1)).value(), u("First page\r"));
    const WordRange second = paragraphRange(doc(), 2);
    EXPECT_EQ(doc().text(second).value(), u("\fSecond page\r"));
    EXPECT_TRUE(doc().text(doc().content().value()).value().startsWith(u("First page\r\fSecond page\rSmall ")));
    // Positions after the break count it, and its paragraph still reads.
    EXPECT_EQ(doc().text(doc().range(12, 18).value()).value(), u("Second"));
    EXPECT_EQ(doc().font(second).size.value(), 12);
    EXPECT_EQ(doc().font(doc().range(12, 18).value()).size.value(), 12);
}

TEST_P(WordOrderDocument, HeaderShapesAreNotTheBodysShapes)
{
    EXPECT_EQ(doc().shapeCount().value(), 0);
    EXPECT_EQ(doc().inlineShapeCount().value(), 2);
}

TEST_P(WordOrderDocument, FirstInlineShapeIsTheFirstInTheText)
{
    ASSERT_TRUE(doc().convertFirstInlineShape().value());
    ASSERT_EQ(doc().shapeCount().value(), 1);
    EXPECT_NEAR(doc().shape(1).value().width.value(), 36, 0.1);
    ASSERT_TRUE(doc().convertFirstInlineShape().value());
    EXPECT_EQ(doc().inlineShapeCount().value(), 0);
}

TEST_P(WordOrderDocument, CellsRightOfAMergeDownKeepTheirColumns)
{
    QStringList seen;
    for (const WordCellRef &c : doc().tableCells(1).value())
        seen << QStringLiteral("%1%2:%3").arg(c.rowIndex).arg(c.columnIndex).arg(doc().text(c.range).value().at(0));
    EXPECT_EQ(seen,
              (QStringList{u("11:1"), u("12:2"), u("13:3"), u("21:4"), u("22:5"), u("23:6"), u("31:7"), u("33:9")}));
    EXPECT_TRUE(doc().cell(1, 3, 2).isAbsent()) << "the cell merged over is no cell of its own";
    const WordCell right = doc().cell(1, 3, 3).value();
    EXPECT_EQ(doc().text(right.range).value(), u("9\r") + QChar(7));
    EXPECT_NEAR(right.width.value(), doc().cell(1, 1, 3).value().width.value(), 0.1);
    EXPECT_EQ(doc().table(1).value().columnCount.value(), 3);
}

TEST_P(WordOrderDocument, CellMembersAfterAMergeReadAloneReadAsTheWholeCell)
{
    const WordOpenResult fresh = openAs<WordDocument>(session(), fixtures().path(u("wordorder"), GetParam()));
    ASSERT_TRUE(fresh.ok()) << qPrintable(fresh.error);
    expectCellsReadInPartsAsWhole(doc(), *fresh.document);
}

INSTANTIATE_TEST_SUITE_P(Formats, WordOrderDocument, ::testing::ValuesIn(OfficeFixtures::defaultFormats()), formatName);

// ---- the body's text ----------------------------------------------------------

// The body's text is read whole and cut into paragraphs where that is
// certain: paragraphs and tables between them ("bodycut"), a line break in
// a paragraph ("bodybreak"), line breaks among a long run of paragraphs,
// alone in one and two together, and a page break there ("bodylines"),
// and a table before the first paragraph ("bodytable") read as Word's text
// all the same, and each paragraph's formatting is its own.
struct BodyCase
{
    const char *name;
    const char *fixture;
    QString text;
    int boldParagraph; // its number; the paragraph before it is not bold
    QString boldText;  // that paragraph's text
};

std::string bodyCaseName(const ::testing::TestParamInfo<std::tuple<BodyCase, QString>> &info)
{
    return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).toStdString();
}

class BodyText : public OfficeTest, public ::testing::WithParamInterface<std::tuple<BodyCase, QString>>
{};

TEST_P(BodyText, ReadsAsWordsTextWithEachParagraphsFormatting)
{
    const auto &[c, format] = GetParam();
    const WordOpenResult opened = openAs<WordDocument>(session(), fixtures().path(u(c.fixture), format));
    ASSERT_TRUE(opened.ok()) << qPrintable(opened.error);
    WordDocument &doc = *opened.document;
    EXPECT_EQ(doc.text(doc.content().value()).value(), c.text);
    const WordRange bold = paragraphRange(doc, c.boldParagraph);
    EXPECT_EQ(doc.text(bold).value(), c.boldText);
    EXPECT_EQ(doc.font(bold).bold.value(), -1);
    EXPECT_EQ(doc.font(paragraphRange(doc, c.boldParagraph - 1)).bold.value(), 0);
    // Part of the bold paragraph: the cursor lands inside it.
    EXPECT_EQ(doc.font(doc.range(bold.end - 3, bold.end - 1).value()).bold.value(), -1);
}

const QString cellEnd = u("\r") + QChar(7);

INSTANTIATE_TEST_SUITE_P(
    Cases, BodyText,
    ::testing::Combine(
        ::testing::Values(BodyCase{"tablesAndEmptyParagraphs", "bodycut",
                                   u("One\r\ra") + cellEnd + u("b\rc") + cellEnd + cellEnd + u("d") + QChar(11) +
                                       u("e") + cellEnd + cellEnd + cellEnd + u("Two\r\fThree\r\r"),
                                   11, u("\fThree\r")},
                          BodyCase{"lineBreakInAParagraph", "bodybreak",
                                   u("Line") + QChar(11) + u("break\rx") + cellEnd + cellEnd + u("After\r"), 4,
                                   u("After\r")},
                          BodyCase{"lineAndPageBreaksAmongParagraphs", "bodylines",
                                   u("Top\rLine") + QChar(11) + u("break\r\r") + QChar(11) + u("\rTwo") + QChar(11) +
                                       QChar(11) + u("breaks\rPlain\rThree\rFour\rFive\r\fPaged\rSix\rSeven\r"),
                                   10, u("\fPaged\r")},
                          BodyCase{"tableFirst", "bodytable",
                                   u("p") + cellEnd + u("q") + cellEnd + cellEnd + u("First\rSecond\r"), 5,
                                   u("Second\r")}),
        ::testing::ValuesIn(OfficeFixtures::defaultFormats())),
    bodyCaseName);

// ---- files that are not documents -------------------------------------------

struct BadFile
{
    const char *name;
    QByteArray content; // empty name: no file at all
    bool exists;
    OpenFailure failure;
};

class BadFiles : public OfficeTest, public ::testing::WithParamInterface<BadFile>
{};

TEST_P(BadFiles, AreNotDocuments)
{
    TempFolder dir;
    const QString path = dir.file(u("mvwostu.rar"));
    if (GetParam().exists)
        dir.write(u("mvwostu.rar"), GetParam().content);
    const WordOpenResult r = openAs<WordDocument>(session(), path);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.failure, GetParam().failure) << qPrintable(r.error);
    EXPECT_FALSE(r.error.isEmpty());
    // The office is still there for the next document.
    ASSERT_NE(document(u("formats"), u("odt")), nullptr);
    EXPECT_EQ(document(u("formats"), u("odt"))->paragraphCount().value(), 31);
}

QByteArray randomBytes()
{
    QByteArray bytes(4096, '\0');
    QRandomGenerator generator(20240607);
    for (char &b : bytes)
        b = char(generator.bounded(256));
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(Cases, BadFiles,
                         ::testing::Values(BadFile{"randomBytes", randomBytes(), true, OpenFailure::NotADocument},
                                           BadFile{"empty", QByteArray(), true, OpenFailure::NotADocument},
                                           BadFile{"plainText", QByteArray("just some words\r\n"), true,
                                                   OpenFailure::NotADocument},
                                           BadFile{"missing", QByteArray(), false, OpenFailure::FileMissing}),
                         CaseName());

// ---- a table in a cell, a table of half the text's width, two-line borders ----

class TablesDocument : public OfficeTest, public ::testing::WithParamInterface<QString>
{
protected:
    void SetUp() override
    {
        OfficeTest::SetUp();
        m_doc = document(u("tables"), GetParam());
        ASSERT_NE(m_doc, nullptr);
    }
    WordDocument &doc() { return *m_doc; }

private:
    WordDocument *m_doc = nullptr;
};

TEST_P(TablesDocument, TableInACellReadsInWordsOrder)
{
    const QString end = QString(QLatin1Char('\r')) + QChar(7);
    const QString outer = u("1-1") + end + end + u("工程名称") + end + u("X") + end + end + u("内") + end + end;
    const QString half = u("a") + end + u("b") + end + end;
    EXPECT_EQ(doc().text(doc().content().value()).value(), u("前文\r") + outer + u("后文\r") + half + u("尾\r"));
    // Word counts only the tables of the body; the cell's table is its cell's.
    EXPECT_EQ(doc().tableCount().value(), 2);
    EXPECT_EQ(doc().text(doc().cell(1, 2, 1).value().range).value(),
              u("工程名称") + end + u("X") + end + end + u("内") + end);
    EXPECT_EQ(doc().text(doc().cell(2, 1, 2).value().range).value(), u("b") + end);
}

TEST_P(TablesDocument, ParagraphsAroundATableInACellKeepTheirFormatting)
{
    const WordFont inner = doc().font(found(doc(), u("工程名称")));
    EXPECT_EQ(inner.name.value(), u("宋体"));
    EXPECT_EQ(inner.size.value(), 12);
    // Paragraph 3 is the row end after "1-1"; the one after the tables reads
    // its own text and formatting.
    const OfficeReading<WordRange> after = doc().paragraph(9);
    ASSERT_TRUE(after.hasValue()) << qPrintable(after.note());
    EXPECT_EQ(doc().text(after.value()).value(), u("后文\r"));
    EXPECT_EQ(doc().font(after.value()).size.value(), 12);
    EXPECT_EQ(doc().font(found(doc(), u("内"))).size.value(), 12);
}

TEST_P(TablesDocument, CellsOfAHalfWidthTableShareHalfTheText)
{
    // A4 with 2 cm margins: 17 cm of text, half of it in two columns.
    for (int column : {1, 2}) {
        const OfficeReading<double> width = doc().cell(2, 1, column).value().width;
        ASSERT_TRUE(width.hasValue()) << qPrintable(width.note());
        EXPECT_NEAR(width.value(), 120.5, 0.2) << "column " << column;
    }
}

TEST_P(TablesDocument, DoubleBorderIsAsWideAsOneOfItsLines)
{
    const WordCell cell = doc().cell(2, 1, 1).value();
    for (const WordBorder &border : {cell.top, cell.left, cell.bottom, cell.right}) {
        EXPECT_EQ(border.lineStyle.value(), 7) << "wdLineStyleDouble";
        EXPECT_EQ(border.lineWidth.value(), 6) << "wdLineWidth075pt";
    }
}

// A cell with a border of Word's `style` and w:sz `size` on all four sides,
// and the WdLineStyle and WdLineWidth Word reads back.
struct CellBorderCase
{
    const char *name;
    const char *style;
    int size;
    int lineStyle;
    int lineWidth;
};

const CellBorderCase cellBorderCases[] = {
    {"thinThickSmallGap", "thinThickSmallGap", 12, 9, 12},
    {"thickThinSmallGap", "thickThinSmallGap", 24, 10, 24},
    {"thinThickSmallGapHalfPoint", "thinThickSmallGap", 4, 9, 4},
    {"thickThinSmallGapHalfPoint", "thickThinSmallGap", 4, 10, 4},
    {"thinThickMediumGap", "thinThickMediumGap", 12, 12, 12},
    {"thickThinMediumGap", "thickThinMediumGap", 24, 13, 24},
    {"thinThickLargeGap", "thinThickLargeGap", 12, 15, 12},
    {"thickThinLargeGap", "thickThinLargeGap", 24, 16, 24},
    {"thickThinLargeGapSixPoints", "thickThinLargeGap", 48, 16, 48},
    // The office has no three-line styles: it makes them two-line ones.
    {"tripleIsDouble", "triple", 6, 7, 6},
    {"thinThickThinIsThickThin", "thinThickThinSmallGap", 12, 10, 12},
};

// A document of one table, its one row a cell per case.
QList<zip::Part> cellBorderDocument()
{
    const QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
    QByteArray grid;
    QByteArray cells;
    for (const CellBorderCase &c : cellBorderCases) {
        QByteArray sides;
        for (const char *side : {"top", "left", "bottom", "right"})
            sides += QByteArray("<w:") + side + " w:val=\"" + c.style + "\" w:sz=\"" + QByteArray::number(c.size) +
                     "\" w:space=\"0\" w:color=\"000000\"/>";
        grid += "<w:gridCol w:w=\"900\"/>";
        cells += "<w:tc><w:tcPr><w:tcW w:w=\"900\" w:type=\"dxa\"/><w:tcBorders>" + sides +
                 "</w:tcBorders></w:tcPr><w:p><w:r><w:t>" + c.name + "</w:t></w:r></w:p></w:tc>";
    }
    const QByteArray document =
        xml +
        "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body><w:tbl>"
        "<w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/></w:tblPr><w:tblGrid>" +
        grid + "</w:tblGrid><w:tr>" + cells + "</w:tr></w:tbl><w:p/></w:body></w:document>";
    return {
        {u("[Content_Types].xml"),
         xml + "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
               "<Default Extension=\"rels\" "
               "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
               "<Default Extension=\"xml\" ContentType=\"application/xml\"/><Override PartName=\"/word/document.xml\" "
               "ContentType=\"application/"
               "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/></Types>"},
        {u("_rels/.rels"),
         xml + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
               "<Relationship Id=\"rId1\" "
               "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
               "Target=\"word/document.xml\"/></Relationships>"},
        {u("word/document.xml"), document},
    };
}

TEST(OfficeWord, TwoLineBordersReadTheWidthWordGaveThem)
{
    ASSERT_TRUE(fixtures().ok()) << qPrintable(fixtures().error());
    TempFolder folder;
    const QString path = folder.file(u("borders.rar"));
    ASSERT_TRUE(zip::writePackage(path, cellBorderDocument()));
    WordOpenResult r = openAs<WordDocument>(session(), path);
    ASSERT_TRUE(r.ok()) << qPrintable(r.error);
    int column = 0;
    for (const CellBorderCase &c : cellBorderCases) {
        SCOPED_TRACE(c.name);
        const OfficeReading<WordCell> cell = r.document->cell(1, 1, ++column);
        ASSERT_TRUE(cell.hasValue()) << qPrintable(cell.note());
        for (const WordBorder &border :
             {cell.value().top, cell.value().left, cell.value().bottom, cell.value().right}) {
            EXPECT_EQ(border.lineStyle.value(), c.lineStyle);
            EXPECT_EQ(border.lineWidth.value(), c.lineWidth);
        }
    }
}

TEST_P(TablesDocument, HeaderAndFooterOfAPageWithoutThemAreOneEmptyParagraph)
{
    EXPECT_EQ(doc().text(doc().primaryHeader().value()).value(), u("\r"));
    EXPECT_EQ(doc().text(doc().primaryFooter().value()).value(), u("\r"));
}

INSTANTIATE_TEST_SUITE_P(Formats, TablesDocument, ::testing::ValuesIn(OfficeFixtures::defaultFormats()), formatName);

class CellEndingInATable : public OfficeTest, public ::testing::WithParamInterface<QString>
{};

TEST_P(CellEndingInATable, StillEndsWithAParagraphMarkOfItsOwn)
{
    WordDocument *doc = document(u("cellend"), GetParam());
    ASSERT_NE(doc, nullptr);
    const QString end = QString(QLatin1Char('\r')) + QChar(7);
    EXPECT_EQ(doc->text(doc->cell(1, 2, 1).value().range).value(), u("工程名称") + end + u("X") + end + end + end);
    EXPECT_EQ(doc->text(doc->paragraph(9).value()).value(), u("后文\r"));
}

INSTANTIATE_TEST_SUITE_P(Formats, CellEndingInATable, ::testing::ValuesIn(OfficeFixtures::defaultFormats()),
                         formatName);

// ---- documents made by Word itself --------------------------------------------

class OfficeMade : public OfficeTest
{
protected:
    std::unique_ptr<WordDocument> open(const char *name)
    {
        const QString folder = officeMadeFolder(u("word"));
        if (folder.isEmpty())
            return nullptr;
        // As the graders do: a copy named ".rar".
        const QString copy = m_dir.file(QString::fromUtf8(name) + u(".rar"));
        QFile::copy(folder + QLatin1Char('/') + QString::fromUtf8(name), copy);
        WordOpenResult r = openAs<WordDocument>(session(), copy);
        EXPECT_TRUE(r.ok()) << name << ": " << qPrintable(r.error);
        return std::move(r.document);
    }
    void SetUp() override
    {
        OfficeTest::SetUp();
        if (officeMadeFolder(u("word")).isEmpty())
            GTEST_SKIP() << "the Office-made documents (testdata/office-made/word beside the clone) are absent";
    }

    TempFolder m_dir;
};

TEST_F(OfficeMade, ChineseWord97Document)
{
    const auto doc = open("61490.doc");
    ASSERT_TRUE(doc);
    const WordRange title = doc->paragraph(3).value();
    EXPECT_EQ(doc->text(title).value(), u("居中的大标题\r"));
    EXPECT_EQ(doc->paragraphFormat(title).alignment.value(), 1);
    EXPECT_EQ(doc->font(title).size.value(), 18);
    EXPECT_EQ(doc->paragraphFormat(doc->paragraph(5).value()).listString.value(), u("1."));
    EXPECT_EQ(doc->text(doc->primaryHeader().value()).value(), u("页眉左\t页眉中\t页眉右\r"));
    EXPECT_EQ(doc->text(doc->primaryFooter().value()).value(), u("页脚内容\r"));
    ASSERT_EQ(doc->tableCount().value(), 1);
    EXPECT_EQ(doc->table(1).value().rowCount.value(), 3);
    EXPECT_EQ(doc->text(doc->cell(1, 2, 3).value().range).value(), u("23\r") + QChar(7));
}

TEST_F(OfficeMade, FontsColoursAndUnderlines)
{
    const auto sample = open("SampleDoc.doc");
    ASSERT_TRUE(sample);
    const WordFont blue = sample->font(sample->paragraph(7).value());
    EXPECT_EQ(blue.name.value(), u("Arial Black"));
    EXPECT_EQ(blue.size.value(), 16);
    EXPECT_EQ(blue.color.value(), 0xD48D54); // the file's #548DD4

    const auto styles = open("txt-font-props.docx");
    ASSERT_TRUE(styles);
    EXPECT_EQ(styles->font(styles->paragraph(5).value()).underline.value(), 1);
    EXPECT_EQ(styles->font(styles->paragraph(7).value()).underline.value(), 3);
    EXPECT_EQ(styles->font(styles->paragraph(3).value()).size.value(), 18);
}

TEST_F(OfficeMade, ExactLineSpacingAndColourInATable)
{
    const auto doc = open("resume.docx");
    ASSERT_TRUE(doc);
    const WordRange name = doc->paragraph(2).value();
    EXPECT_EQ(doc->text(name).value(), u("{{name}}\r"));
    EXPECT_EQ(doc->font(name).name.value(), u("微软雅黑"));
    EXPECT_EQ(doc->font(name).bold.value(), -1);
    EXPECT_EQ(doc->paragraphFormat(name).lineSpacing.value(), 25);
    EXPECT_EQ(doc->paragraphFormat(name).lineSpacingRule.value(), WdLineSpaceExactly);
    EXPECT_EQ(doc->font(doc->paragraph(3).value()).color.value(), 0xAAA83D); // RGB 3DA8AA
}

TEST_F(OfficeMade, LandscapeLetterAndHeaders)
{
    const auto sections = open("sct-section-props.docx");
    ASSERT_TRUE(sections);
    const WordPageSetup page = sections->pageSetup();
    EXPECT_EQ(page.orientation.value(), 1);
    EXPECT_EQ(page.paperSize.value(), WdPaperLetter);
    EXPECT_EQ(page.pageWidth.value(), 792);
    EXPECT_EQ(page.pageHeight.value(), 612);

    const auto headers = open("hdr-header-footer.docx");
    ASSERT_TRUE(headers);
    EXPECT_EQ(headers->text(headers->primaryHeader().value()).value(), u("Header for section-1\r"));
    EXPECT_EQ(headers->text(headers->primaryFooter().value()).value(), u("Footer for section 1\r"));
}

TEST_F(OfficeMade, PageBreakCharacterKeepsWordsPositions)
{
    const auto doc = open("SampleDoc.doc");
    ASSERT_TRUE(doc);
    // Word's text: "...font size 11\r\f\rThis is page two\r...".
    EXPECT_EQ(doc->text(doc->paragraph(4).value()).value(), u("\f\r"));
    const QString all = doc->text(doc->content().value()).value();
    EXPECT_TRUE(all.contains(u("font size 11\r\f\rThis is page two\r"))) << qPrintable(all);
}

TEST_F(OfficeMade, CellsAfterMergesTakeWordsColumns)
{
    const auto doc = open("tbl-cell-access.docx");
    ASSERT_TRUE(doc);
    const auto cellText = [&](int table, int row, int column) {
        const OfficeReading<WordCell> c = doc->cell(table, row, column);
        return c.hasValue() ? doc->text(c.value().range).value().chopped(2) : u("(none)");
    };
    // Table 3: "5" merged down over row 3.
    EXPECT_EQ(cellText(3, 3, 1), u("7"));
    EXPECT_EQ(cellText(3, 3, 2), u("(none)"));
    EXPECT_EQ(cellText(3, 3, 3), u("9"));
    // Table 4: "4" merged across two columns and down two rows.
    EXPECT_EQ(cellText(4, 2, 1), u("4"));
    EXPECT_EQ(cellText(4, 2, 2), u("6"));
    EXPECT_EQ(cellText(4, 3, 1), u("(none)"));
    EXPECT_EQ(cellText(4, 3, 2), u("9"));
}

TEST_F(OfficeMade, CellMembersReadAloneReadAsTheWholeCell)
{
    const auto whole = open("tbl-cell-access.docx");
    ASSERT_TRUE(whole);
    const int tables = whole->tableCount().value();
    ASSERT_GE(tables, 4);
    for (int table = 1; table <= tables; ++table) {
        // Each table from a document opened anew: nothing of it read before.
        const auto fresh = open("tbl-cell-access.docx");
        ASSERT_TRUE(fresh);
        expectCellsReadInPartsAsWhole(*whole, *fresh, table);
    }
}

TEST_F(OfficeMade, TableInACellKeepsItsTextAndTheBodyStaysReadable)
{
    const auto doc = open("161.docx");
    ASSERT_TRUE(doc);
    const QString all = doc->text(doc->content().value()).value();
    const QString end = QString(QLatin1Char('\r')) + QChar(7);
    EXPECT_TRUE(all.startsWith(u("1-1") + end + end + end + end + u("工程名称") + end)) << qPrintable(all.left(80));
    const WordFont name = doc->font(found(*doc, u("工程名称")));
    EXPECT_EQ(name.name.value(), u("宋体"));
    EXPECT_EQ(name.size.value(), 12);
    const OfficeReading<double> size = doc->font(doc->paragraph(3).value()).size;
    EXPECT_TRUE(size.hasValue()) << qPrintable(size.note());
}

TEST_F(OfficeMade, CellsOfAPercentWidthTableMeasureFromTheTextArea)
{
    // Table 3: 34.38 % of 9740 twips of text (167.4 pt), which Word lays
    // out in columns of 1989 and 1409 twips; the office shares the width
    // out a little differently, and keeps the percentage in whole numbers
    // (34 %: 165.6 pt).
    const auto doc = open("payment.docx");
    ASSERT_TRUE(doc);
    ASSERT_GE(doc->tableCount().value(), 3);
    const double first = doc->cell(3, 1, 1).value().width.value();
    const double second = doc->cell(3, 1, 2).value().width.value();
    EXPECT_NEAR(first, 99.45, 3);
    EXPECT_NEAR(second, 70.45, 3);
    EXPECT_NEAR(first + second, 167.4, 2.5);
}

TEST_F(OfficeMade, HeaderAndFooterShapesAreNotTheBodysShapes)
{
    const auto doc = open("stress009.docx");
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->shapeCount().value(), 0);
    EXPECT_EQ(doc->inlineShapeCount().value(), 1);
}

TEST_F(OfficeMade, ShapeAnchoredInACellIsTheBodys)
{
    // A line drawn in a table cell.
    const auto doc = open("resume.docx");
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->shapeCount().value(), 1);
    EXPECT_EQ(doc->inlineShapeCount().value(), 0);
}

TEST_F(OfficeMade, FirstInlineShapeInTheTextIsConvertedFirst)
{
    // An attachment's icon starts the text; a drawing canvas comes later
    // in the text but first in the drawing layer.
    const auto doc = open("WordWithAttachments.docx");
    ASSERT_TRUE(doc);
    const int floating = doc->shapeCount().value();
    ASSERT_TRUE(doc->convertFirstInlineShape().value());
    ASSERT_EQ(doc->shapeCount().value(), floating + 1);
    bool iconFloats = false;
    for (int n = 1; n <= floating + 1; ++n) {
        const WordShape s = doc->shape(n).value();
        iconFloats = iconFloats || (std::abs(s.width.value() - 54) < 0.1 && std::abs(s.height.value() - 38.25) < 0.1);
    }
    EXPECT_TRUE(iconFloats);
}

TEST_F(OfficeMade, WordArtTextAndNoGalleryNumber)
{
    const auto doc = open("WordWithAttachments.docx");
    ASSERT_TRUE(doc);
    while (doc->convertFirstInlineShape().hasValue()) {
    }
    std::optional<WordShape> wordArt;
    for (int n = 1; n <= doc->shapeCount().value(); ++n) {
        const WordShape s = doc->shape(n).value();
        if (s.textEffectText.hasValue() && s.textEffectText.value() == u("My Text Here"))
            wordArt = s;
    }
    ASSERT_TRUE(wordArt.has_value());
    EXPECT_TRUE(wordArt->presetTextEffect.isUnsupported());
    EXPECT_TRUE(wordArt->textFrameRange.isAbsent());
}

// ---- our reads inside the office and from here ---------------------------------

template <typename T> QString said(const OfficeReading<T> &r)
{
    if (const std::optional<QString> alike = saidAlike(r))
        return *alike;
    if constexpr (std::is_same_v<T, QString>)
        return QString(); // said alike above
    else if constexpr (std::is_same_v<T, WordRange>)
        return QStringLiteral("story %1/%2 %3-%4")
            .arg(int(r.value().story))
            .arg(r.value().storyId)
            .arg(r.value().start)
            .arg(r.value().end);
    else if constexpr (std::is_arithmetic_v<T>)
        return QString::number(r.value(), 'g', 10);
    else
        return u("read");
}

#define SAY(object, member) out << (u(#member "=") + said((object).member))

QString fontSaid(const WordFont &f)
{
    QStringList out;
    SAY(f, name);
    SAY(f, nameAscii);
    SAY(f, nameFarEast);
    SAY(f, size);
    SAY(f, color);
    SAY(f, spacing);
    SAY(f, bold);
    SAY(f, italic);
    SAY(f, underline);
    SAY(f, underlineColor);
    SAY(f, scaling);
    SAY(f, emphasisMark);
    SAY(f, strikethrough);
    SAY(f, doubleStrikethrough);
    SAY(f, superscript);
    SAY(f, subscript);
    SAY(f, shadow);
    SAY(f, outline);
    SAY(f, emboss);
    SAY(f, engrave);
    SAY(f, position);
    SAY(f, shading);
    return out.join(u(" "));
}

QString formatSaid(const WordParagraphFormat &p)
{
    QStringList out;
    SAY(p, alignment);
    SAY(p, style);
    SAY(p, firstLineIndent);
    SAY(p, leftIndent);
    SAY(p, rightIndent);
    SAY(p, spaceBefore);
    SAY(p, spaceAfter);
    SAY(p, lineSpacing);
    SAY(p, lineSpacingRule);
    SAY(p, listString);
    return out.join(u(" "));
}

QString borderSaid(const WordBorder &b)
{
    QStringList out;
    SAY(b, lineStyle);
    SAY(b, lineWidth);
    SAY(b, color);
    return out.join(u(" "));
}

// Everything the facade tells of a document, as text, in parts: the body's
// paragraphs, the header and footer, the page, every table and cell and
// every shape, each with its text and formatting.
struct Readings
{
    WordDocument &doc;

    void range(QStringList &out, const QString &what, const OfficeReading<WordRange> &r) const
    {
        out << what + u(": ") + said(r);
        if (!r.hasValue())
            return;
        out << what + u(" text: ") + said(doc.text(r.value()));
        out << what + u(" font: ") + fontSaid(doc.font(r.value()));
        out << what + u(" format: ") + formatSaid(doc.paragraphFormat(r.value()));
        const WordTextColumns columns = doc.textColumns(r.value());
        out << what + u(" columns: ") + said(columns.count) + u(" ") + said(columns.spacing);
    }

    // Counted first (the whole body listed at once), or paragraph after
    // paragraph from the first until there is none and counted last, as a
    // grader reads.
    QStringList paragraphs(bool countedFirst) const
    {
        QStringList out;
        const OfficeReading<int> counted = countedFirst ? doc.paragraphCount() : OfficeReading<int>(0);
        for (int n = 1; countedFirst ? n <= counted.valueOr(0) : doc.paragraph(n).hasValue(); ++n)
            range(out, QStringLiteral("paragraph %1").arg(n), doc.paragraph(n));
        out.prepend(u("paragraphs: ") + said(countedFirst ? counted : doc.paragraphCount()));
        return out;
    }

    QStringList stories() const
    {
        QStringList out;
        range(out, u("content"), doc.content());
        range(out, u("header"), doc.primaryHeader());
        range(out, u("footer"), doc.primaryFooter());
        return out;
    }

    QStringList page() const
    {
        QStringList out;
        const WordPageSetup page = doc.pageSetup();
        SAY(page, topMargin);
        SAY(page, bottomMargin);
        SAY(page, leftMargin);
        SAY(page, rightMargin);
        SAY(page, paperSize);
        SAY(page, pageWidth);
        SAY(page, pageHeight);
        SAY(page, orientation);
        return out;
    }

    QStringList tables() const
    {
        QStringList out;
        const OfficeReading<int> tables = doc.tableCount();
        out << u("tables: ") + said(tables);
        for (int t = 1; t <= tables.valueOr(0); ++t) {
            const OfficeReading<WordTable> table = doc.table(t);
            if (table.hasValue()) {
                const WordTable &w = table.value();
                SAY(w, rowCount);
                SAY(w, columnCount);
                SAY(w, rowsAlignment);
                SAY(w, preferredWidth);
                SAY(w, preferredWidthType);
            }
            for (const WordCellRef &ref : doc.tableCells(t).valueOr({})) {
                const QString where =
                    QStringLiteral("table %1 cell %2,%3").arg(t).arg(ref.rowIndex).arg(ref.columnIndex);
                const OfficeReading<WordCell> cell = doc.cell(t, ref.rowIndex, ref.columnIndex);
                out << where + u(": ") + (cell.hasValue() ? u("read") : said(cell));
                if (!cell.hasValue())
                    continue;
                const WordCell &c = cell.value();
                SAY(c, width);
                SAY(c, height);
                SAY(c, heightRule);
                SAY(c, verticalAlignment);
                SAY(c, shading);
                out << borderSaid(c.top) << borderSaid(c.left) << borderSaid(c.bottom) << borderSaid(c.right);
                range(out, where + u(" range"), doc.cellRange(t, ref.rowIndex, ref.columnIndex));
            }
        }
        return out;
    }

    QStringList shapes() const
    {
        QStringList out;
        out << u("inline shapes: ") + said(doc.inlineShapeCount());
        const OfficeReading<int> shapes = doc.shapeCount();
        out << u("shapes: ") + said(shapes);
        for (int n = 1; n <= shapes.valueOr(0); ++n) {
            const OfficeReading<WordShape> shape = doc.shape(n);
            out << QStringLiteral("shape %1: ").arg(n) + (shape.hasValue() ? u("read") : said(shape));
            if (!shape.hasValue())
                continue;
            const WordShape &w = shape.value();
            SAY(w, wrapType);
            SAY(w, wrapSide);
            SAY(w, distanceLeft);
            SAY(w, distanceRight);
            SAY(w, distanceTop);
            SAY(w, distanceBottom);
            SAY(w, left);
            SAY(w, top);
            SAY(w, width);
            SAY(w, height);
            SAY(w, textEffectText);
            SAY(w, presetTextEffect);
            SAY(w, lineStyle);
            SAY(w, lineDashStyle);
            SAY(w, lineWeight);
            SAY(w, lineForeColor);
            SAY(w, fillForeColor);
            range(out, QStringLiteral("shape %1 text").arg(n), w.textFrameRange);
        }
        return out;
    }
};

// Every reading, the body listed whole first.
QStringList everyReading(WordDocument &doc)
{
    const Readings r{doc};
    // One after the other: the operands of + may be read in any order.
    QStringList out = r.paragraphs(true);
    out += r.stories();
    out += r.page();
    out += r.tables();
    out += r.shapes();
    return out;
}

// The same readings made as a grader makes them: the tables, shapes and
// page first, then the paragraphs from the first on, what needs the whole
// body last; so the body is listed in parts as the reading goes on.
QStringList everyReadingInParts(WordDocument &doc)
{
    const Readings r{doc};
    const QStringList tables = r.tables();
    const QStringList shapes = r.shapes();
    const QStringList page = r.page();
    const QStringList paragraphs = r.paragraphs(false);
    const QStringList stories = r.stories();
    return paragraphs + stories + page + tables + shapes;
}

#undef SAY

class ReadingPlaces : public OfficeTest, public ::testing::WithParamInterface<std::tuple<const char *, QString>>
{};

// The reads run inside the office (our component loaded there) and the
// same reads made from here give the same readings, every one of them.
TEST_P(ReadingPlaces, InsideTheOfficeAndFromHereReadTheSame)
{
    const QString path = fixtures().path(QString::fromLatin1(std::get<0>(GetParam())), std::get<1>(GetParam()));
    const WordOpenResult inside = openAs<WordDocument>(session(), path);
    ASSERT_TRUE(inside.ok()) << qPrintable(inside.error);
    const WordOpenResult here = openAs<WordDocument>(officeReadingFromHere(), path);
    ASSERT_TRUE(here.ok()) << qPrintable(here.error);
    const QStringList expected = everyReading(*here.document);
    const QStringList got = everyReading(*inside.document);
    ASSERT_GT(expected.size(), 40);
    expectSameLines(got, expected);
}

INSTANTIATE_TEST_SUITE_P(Documents, ReadingPlaces,
                         ::testing::Combine(::testing::Values("formats", "shapes", "wordorder", "tables"),
                                            ::testing::ValuesIn(OfficeFixtures::defaultFormats())),
                         [](const ::testing::TestParamInfo<std::tuple<const char *, QString>> &info) {
                             return std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param).toStdString();
                         });

// `source` copied into `folder` as `name` and opened. Two documents read
// side by side each need a copy of their own: the office hands out one
// loaded document for every load of one file.
WordOpenResult openCopy(const QString &source, const TempFolder &folder, const QString &name)
{
    const QString copy = folder.file(name);
    if (!QFile::copy(source, copy)) {
        WordOpenResult failed;
        failed.error = u("cannot copy ") + source;
        return failed;
    }
    return openAs<WordDocument>(session(), copy);
}

// A document read part by part reads as the same one whose body was listed
// whole first, every reading of it.
void expectReadInPartsAsWhole(const QString &path)
{
    TempFolder folder;
    const WordOpenResult whole = openCopy(path, folder, u("whole.rar"));
    ASSERT_TRUE(whole.ok()) << qPrintable(whole.error);
    const WordOpenResult inParts = openCopy(path, folder, u("parts.rar"));
    ASSERT_TRUE(inParts.ok()) << qPrintable(inParts.error);
    const QStringList expected = everyReading(*whole.document);
    const QStringList got = everyReadingInParts(*inParts.document);
    ASSERT_GT(expected.size(), 10);
    expectSameLines(got, expected);
}

// A flat fixture with 40 plain paragraphs put before its first table (at
// the body's end when it has none): its tables and its end then lie beyond
// the part of the body listed first.
QString longerFixture(const QString &name, const TempFolder &folder)
{
    QFile source(QStringLiteral(OFFICE_FIXTURE_DIR "/") + name + u(".fodt"));
    if (!source.open(QIODevice::ReadOnly))
        return QString();
    QString text = QString::fromUtf8(source.readAll());
    const qsizetype body = text.indexOf(u("<office:text"));
    qsizetype at = text.indexOf(u("<table:table "), body);
    if (at < 0)
        at = text.indexOf(u("</office:text>"), body);
    if (body < 0 || at < 0)
        return QString();
    QString more;
    for (int n = 1; n <= 40; ++n)
        more += QStringLiteral("<text:p>加上的第%1段</text:p>\n").arg(n);
    text.insert(at, more);
    QFile target(folder.file(name + u("-longer.fodt")));
    if (!target.open(QIODevice::WriteOnly) || target.write(text.toUtf8()) < 0)
        return QString();
    return target.fileName();
}

class ReadAhead : public OfficeTest, public ::testing::WithParamInterface<const char *>
{};

class ReadInParts : public OfficeTest, public ::testing::WithParamInterface<std::tuple<const char *, bool>>
{};

TEST_P(ReadInParts, ReadsAsTheBodyListedWhole)
{
    const QString name = QString::fromLatin1(std::get<0>(GetParam()));
    TempFolder folder;
    const QString path = std::get<1>(GetParam()) ? longerFixture(name, folder)
                                                 : QStringLiteral(OFFICE_FIXTURE_DIR "/") + name + u(".fodt");
    ASSERT_FALSE(path.isEmpty());
    expectReadInPartsAsWhole(path);
}

INSTANTIATE_TEST_SUITE_P(Documents, ReadInParts,
                         ::testing::Combine(::testing::Values("formats", "shapes", "wordorder", "tables", "bodybreak",
                                                              "bodytable", "cellend", "floating"),
                                            ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<const char *, bool>> &info) {
                             return std::string(std::get<0>(info.param)) + (std::get<1>(info.param) ? "_longer" : "");
                         });

TEST_F(OfficeTest, OfficeMadeDocumentsReadInPartsAsTheBodyListedWhole)
{
    const QString folder = officeMadeFolder(u("word"));
    if (folder.isEmpty())
        GTEST_SKIP() << "the Office-made documents (testdata/office-made/word beside the clone) are absent";
    const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
    ASSERT_GE(files.size(), 10);
    for (const QString &file : files) {
        SCOPED_TRACE(file.toStdString());
        expectReadInPartsAsWhole(QDir(folder).filePath(file));
    }
}

// Ranges read ahead together read as each read on its own, in one request
// and none after: every paragraph, every cell, the stories (the whole text
// crosses into the tables), a part of a paragraph and a range past the end.
TEST_P(ReadAhead, ReadsAsEachRangeOnItsOwn)
{
    TempFolder folder;
    const QString source = fixtures().path(QString::fromLatin1(GetParam()), u("odt"));
    const WordOpenResult alone = openCopy(source, folder, u("alone.rar"));
    ASSERT_TRUE(alone.ok()) << qPrintable(alone.error);
    const WordOpenResult ahead = openCopy(source, folder, u("ahead.rar"));
    ASSERT_TRUE(ahead.ok()) << qPrintable(ahead.error);
    WordDocument &doc = *ahead.document;

    QList<WordRange> ranges;
    for (int n = 1; n <= doc.paragraphCount().valueOr(0); ++n)
        ranges << doc.paragraph(n).value();
    for (int t = 1; t <= doc.tableCount().valueOr(0); ++t) {
        for (const WordCellRef &ref : doc.tableCells(t).valueOr({}))
            ranges << ref.range;
    }
    const WordRange all = doc.content().value();
    ranges << all << doc.primaryHeader().value() << doc.primaryFooter().value();
    ranges << WordRange{WordStory::Main, 0, ranges.first().start + 1, ranges.first().end - 1};
    ranges << WordRange{WordStory::Main, 0, all.end + 5, all.end + 9};
    ASSERT_GT(ranges.size(), 10);

    const quint64 before = rangeFormatRequests();
    doc.readAhead(ranges);
    EXPECT_EQ(rangeFormatRequests() - before, 1u);
    for (const WordRange &r : ranges) {
        SCOPED_TRACE(said(OfficeReading<WordRange>(r)).toStdString());
        EXPECT_EQ(fontSaid(doc.font(r)).toStdString(), fontSaid(alone.document->font(r)).toStdString());
        EXPECT_EQ(formatSaid(doc.paragraphFormat(r)).toStdString(),
                  formatSaid(alone.document->paragraphFormat(r)).toStdString());
    }
    const quint64 afterAhead = rangeFormatRequests();
    for (const WordRange &r : ranges)
        doc.font(r);
    EXPECT_EQ(rangeFormatRequests(), afterAhead);
}

INSTANTIATE_TEST_SUITE_P(Documents, ReadAhead, ::testing::Values("formats", "tables", "wordorder"),
                         [](const ::testing::TestParamInfo<const char *> &info) { return std::string(info.param); });

TEST_F(OfficeTest, OurReadsRunInsideTheOffice)
{
    const WordOpenResult opened = openAs<WordDocument>(session(), fixtures().path(u("formats"), u("odt")));
    ASSERT_TRUE(opened.ok()) << qPrintable(opened.error);
    ASSERT_EQ(opened.document->font(opened.document->paragraph(2).value()).name.value(), u("黑体"));
    ASSERT_FALSE(OfficeOptions().readerComponent.isEmpty());
    EXPECT_TRUE(
        groupHasLoaded(pid_t(session().officeProcessGroup()), QFileInfo(OfficeOptions().readerComponent).fileName()));

    const WordOpenResult here = openAs<WordDocument>(officeReadingFromHere(), fixtures().path(u("formats"), u("odt")));
    ASSERT_TRUE(here.ok()) << qPrintable(here.error);
    EXPECT_EQ(here.document->font(here.document->paragraph(2).value()).name.value(), u("黑体"));
    EXPECT_FALSE(groupHasLoaded(pid_t(officeReadingFromHere().officeProcessGroup()),
                                QFileInfo(OfficeOptions().readerComponent).fileName()));
}

// ---- losing the office (the documents cached above are opened again after) ------

TEST_F(OfficeTest, KilledOfficeFailsTheRemainingReadsAndTheNextOpenWorks)
{
    const WordOpenResult opened = openAs<WordDocument>(session(), fixtures().path(u("formats"), u("docx")));
    ASSERT_TRUE(opened.ok()) << qPrintable(opened.error);
    WordDocument &doc = *opened.document;
    const WordRange first = doc.paragraph(1).value();
    ASSERT_EQ(doc.font(first).size.value(), 12);

    ASSERT_GT(session().officeProcessGroup(), 0);
    ::kill(-pid_t(session().officeProcessGroup()), SIGKILL);

    EXPECT_TRUE(doc.font(first).size.isAbsent());
    EXPECT_EQ(absenceKind(doc.font(first).size.note()), platform::errors::ErrorKind::OfficeGone);
    EXPECT_TRUE(doc.paragraphFormat(first).alignment.isAbsent());
    EXPECT_FALSE(doc.isOpen());
    EXPECT_TRUE(doc.paragraph(1).isAbsent());
    EXPECT_TRUE(doc.cell(1, 1, 1).isAbsent());

    const WordOpenResult again = openAs<WordDocument>(session(), fixtures().path(u("formats"), u("doc")));
    ASSERT_TRUE(again.ok()) << qPrintable(again.error);
    qInfo("office started again on its seeded profile in %lld ms", qlonglong(session().lastStartTime().count()));
    EXPECT_EQ(again.document->paragraphCount().value(), 31);
    EXPECT_EQ(again.document->font(again.document->paragraph(2).value()).size.value(), 16);
}

TEST_F(OfficeTest, FrozenOfficeIsKilledAtTheTimeLimit)
{
    const WordOpenResult opened = openAs<WordDocument>(session(), fixtures().path(u("formats"), u("odt")));
    ASSERT_TRUE(opened.ok()) << qPrintable(opened.error);
    WordDocument &doc = *opened.document;
    const WordRange first = doc.paragraph(1).value();
    const pid_t group = pid_t(session().officeProcessGroup());
    ASSERT_GT(group, 0);

    session().setCallTimeLimit(std::chrono::milliseconds(1500));
    ::kill(-group, SIGSTOP);
    // A stop reaches each thread of a process in its own time: a request
    // sent meanwhile may still be answered.
    ASSERT_TRUE(groupStopped(group)) << "the office did not stop";
    const WordFont frozen = doc.font(first);
    session().setCallTimeLimit(OfficeOptions().callTimeLimit);

    EXPECT_TRUE(frozen.size.isAbsent());
    EXPECT_EQ(absenceKind(frozen.size.note()), platform::errors::ErrorKind::OfficeGone);
    EXPECT_FALSE(doc.isOpen());
    EXPECT_TRUE(doc.paragraphFormat(first).alignment.isAbsent());
    const WordOpenResult again = openAs<WordDocument>(session(), fixtures().path(u("formats"), u("odt")));
    ASSERT_TRUE(again.ok()) << qPrintable(again.error);
    EXPECT_EQ(again.document->font(again.document->paragraph(2).value()).name.value(), u("黑体"));
    EXPECT_NE(pid_t(session().officeProcessGroup()), group);
    EXPECT_FALSE(groupRuns(group)) << "the frozen office still runs";
}

} // namespace
