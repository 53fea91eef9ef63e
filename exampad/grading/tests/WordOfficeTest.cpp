// The Word grader against the real office, on a fixture saved as odt, doc
// and docx and named ".rar" as the work copies are.
#include "WordTestSupport.h"
#include "exampad/grading/GradingHelpers.h"
#include "exampad/grading/GradingOffice.h"
#include "exampad/grading/GradingProgress.h"
#include "exampad/grading/PingWord.h"
#include "exampad/grading/WordTableCells.h"
#include "exampad/shared/GlobalState.h"
#include "platform/office/OfficeFetches.h"
#include "platform/office/OfficeSession.h"
#include "platform/office/testing/FixtureDocuments.h"
#include "platform/office/testing/LargerDocuments.h"
#include "platform/office/testing/OfficeProcesses.h"
#include "platform/text/TextFile.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <map>
#include <memory>

using namespace exampad;
using namespace exampad::grading;
using namespace platform::office;
using namespace grading_fixtures;
using platform::office::groups::groupRuns;

namespace {

OfficeFixtures &fixtures()
{
    FixtureDocuments &documents = FixtureDocuments::instance();
    documents.setBeforeRelease([] { setOfficeApp(nullptr); });
    return documents.fixtures(QStringLiteral(WORD_FIXTURE_DIR));
}

// The fixture in one format, opened again when a test before lost it.
WordDocument *document(const QString &format)
{
    fixtures();
    return FixtureDocuments::instance().document(QStringLiteral(WORD_FIXTURE_DIR), u("wordcheck"), format);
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

// ---- one point at a time, as the grader reads it ------------------------------

enum class Skip { None, Doc, Docx, Exported }; // Exported: both Word formats

struct PointCase
{
    const char *name;
    const char *line;
    Outcome outcome;
    Skip skip = Skip::None; // a format whose export changes the property
};

const PointCase pointCases[] = {
    {"eightyIsTheLastParagraph", "1180NREnd", Outcome::Passed},
    {"pastTheLastParagraph", "1127NR", Outcome::FailedWithoutPenalty},
    {"chineseTitleReadsTheAsianFont", "1102FN黑体", Outcome::Passed},
    {"chineseTitleFarEastFont", "1102FZ黑体", Outcome::Passed},
    {"chineseTitleAsianSize", "1102FS22", Outcome::Passed},
    {"chineseTitleAsianBold", "1102BI2", Outcome::Passed},
    {"redIsBgr255", "1102FC255", Outcome::Passed},
    {"centred", "1102AL1", Outcome::Passed},
    {"latinFont", "1103FNLiberation Sans", Outcome::Passed},
    {"latinSize", "1103FS14", Outcome::Passed},
    {"italicOnly", "1103BI1", Outcome::Passed},
    {"doubleUnderline", "1103UN3", Outcome::Passed},
    {"blueIsBgrFF0000", "1103FC16711680", Outcome::Passed},
    {"underlineColour", "1103UC16711680", Outcome::Passed},
    {"rightAligned", "1103AL2", Outcome::Passed},
    {"plainIsNotItalic", "1101BI1", Outcome::Failed},
    {"automaticColourIsNotBlack", "1101FC0", Outcome::Failed},
    {"mixedRunIsNotBold", "1104BI2", Outcome::Failed},
    {"mixedRunIsNotPlain", "1104BI0", Outcome::Failed},
    {"firstLineIndent", "1105FI24", Outcome::Passed},
    {"leftIndent", "1105LI36", Outcome::Passed},
    {"rightIndent", "1105RI18", Outcome::Passed},
    {"spaceBefore", "1105BS12", Outcome::Passed},
    {"spaceAfter", "1105AS6", Outcome::Passed},
    {"oneAndAHalfLines", "1105LS18", Outcome::Passed},
    {"justified", "1105AL3", Outcome::Passed},
    {"exactLineSpacing", "1106LS20", Outcome::Passed},
    {"emphasisOnTheFoundText", "1199EM1|着重号", Outcome::Passed, Skip::Doc},
    {"emphasisAlsoAroundFails", "1199EM1|点的", Outcome::Failed},
    {"waveUnderline", "1109UN11", Outcome::Passed},
    {"textStillThere", "1110RD电脑", Outcome::Failed},
    {"textBegins", "1110RE=电脑", Outcome::Passed},
    {"textAbsent", "1110RX手机", Outcome::Passed},
    {"betweenTwoTexts", "1198BI2|12|yz", Outcome::Passed},
    {"insideParagraphTwelve", "1197FP-1|122", Outcome::Passed},
    {"asianFontOfAMixedScriptParagraph", "1113FZ楷体", Outcome::Passed},
    {"westernFontOfAMixedScriptParagraph", "1113FXLiberation Sans", Outcome::Passed},
    {"headerText", "11HDNR页眉文字", Outcome::Passed},
    {"headerFont", "11HDFN宋体", Outcome::Passed},
    {"footerTextWithoutBlanks", "11FTNRFootertext", Outcome::Passed},
};

void PrintTo(const PointCase &c, std::ostream *os)
{
    *os << c.name;
}

using Combination = std::tuple<PointCase, QString>;

class OnePoint : public OfficeTest, public ::testing::WithParamInterface<Combination>
{};

TEST_P(OnePoint, GradeAsTheFixtureIsFormatted)
{
    const auto &[c, format] = GetParam();
    if (c.skip == Skip::Doc && format == u("doc"))
        GTEST_SKIP() << "the office's own .doc export changes this property";
    WordDocument *doc = document(format);
    ASSERT_NE(doc, nullptr);
    WordRun run{doc, 1};
    const PointResult r = gradeWordPoint(run, pointHead(1, u(c.line)));
    EXPECT_EQ(r.outcome, c.outcome) << qPrintable(r.message + r.detail);
    EXPECT_TRUE(r.platformGap.isEmpty()) << qPrintable(r.platformGap);
}

INSTANTIATE_TEST_SUITE_P(Formats, OnePoint,
                         ::testing::Combine(::testing::ValuesIn(pointCases),
                                            ::testing::ValuesIn(OfficeFixtures::defaultFormats())),
                         [](const ::testing::TestParamInfo<Combination> &info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).toStdString();
                         });

// ---- page setup, tables and shapes, one fixture each ---------------------------

enum class Gap { None, Expected }; // the office cannot report the member

struct FamilyCase
{
    const char *name;
    const char *fixture;
    const char *line;
    Outcome outcome;
    Skip skip = Skip::None;
    Gap gap = Gap::None;
};

const FamilyCase familyCases[] = {
    // A4 with a header and a footer: Word's margins hold their room.
    {"a4", "page-a4-header", "11PAPS7", Outcome::Passed},
    {"a4Width", "page-a4-header", "11PAPW595.3", Outcome::Passed},
    {"a4Height", "page-a4-header", "11PAPH841.9", Outcome::Passed},
    {"portrait", "page-a4-header", "11PAPO0", Outcome::Passed},
    {"topMarginHoldsTheHeader", "page-a4-header", "11PAPT90.7", Outcome::Passed},
    {"topMarginIsNotTheOfficesAlone", "page-a4-header", "11PAPT56.7", Outcome::Failed},
    {"bottomMarginHoldsTheFooter", "page-a4-header", "11PAPB87.85", Outcome::Passed},
    {"leftMargin", "page-a4-header", "11PAPL89.85", Outcome::Passed},
    {"rightMargin", "page-a4-header", "11PAPR89.85", Outcome::Passed},
    {"a4IsNotLetter", "page-a4-header", "11PAPS2", Outcome::Failed},
    // B5 without a header.
    {"b5", "page-b5", "11PAPS11", Outcome::Passed},
    {"b5Width", "page-b5", "11PAPW515.9", Outcome::Passed},
    {"b5Height", "page-b5", "11PAPH728.5", Outcome::Passed},
    {"b5IsNotA4Wide", "page-b5", "11PAPW595", Outcome::Failed},
    {"topMarginWithoutHeader", "page-b5", "11PAPT72", Outcome::Passed},
    {"b5LeftMargin", "page-b5", "11PAPL54.15", Outcome::Passed},
    // Letter, landscape, a footer only.
    {"letter", "page-letter-landscape", "11PAPS2", Outcome::Passed},
    {"landscape", "page-letter-landscape", "11PAPO1", Outcome::Passed},
    {"landscapeWidth", "page-letter-landscape", "11PAPW792", Outcome::Passed},
    {"landscapeHeight", "page-letter-landscape", "11PAPH612", Outcome::Passed},
    {"topWithoutHeader", "page-letter-landscape", "11PAPT72", Outcome::Passed},
    {"bottomHoldsTheFooter", "page-letter-landscape", "11PAPB108", Outcome::Passed},
    {"landscapeLeft", "page-letter-landscape", "11PAPL90", Outcome::Passed},
    // Two tables; the first centred, its second row merged across.
    {"twoTables", "tables", "11TN002", Outcome::Passed},
    {"rowsOfTableOne", "tables", "11TR013", Outcome::Passed},
    {"columnsOfTableOne", "tables", "11TV013", Outcome::Passed},
    {"rowsOfTableTwo", "tables", "11TR021", Outcome::Passed},
    {"columnsOfTableTwo", "tables", "11TV022", Outcome::Passed},
    {"tableCentred", "tables", "11TA111", Outcome::Passed},
    {"tableWidth", "tables", "11TK01340", Outcome::Passed},
    {"relativeWidth", "tables", "11TK0250", Outcome::Passed},
    {"cellCentred", "tables", "11TB111", Outcome::Passed},
    {"cellRight", "tables", "11TB222", Outcome::Passed},
    {"cellNotRight", "tables", "11TB112", Outcome::Failed},
    {"cellMiddle", "tables", "11TC111", Outcome::Passed},
    {"cellBottom", "tables", "11TC223", Outcome::Passed},
    {"cellText", "tables", "11TD11姓名", Outcome::Passed},
    {"blankCell", "tables", "11TD12SP", Outcome::Passed},
    {"blanksLeaveTheText", "tables", "11TD13年龄", Outcome::Passed},
    {"mergedCell", "tables", "11TD21合并", Outcome::Passed},
    {"cellAfterTheMerge", "tables", "11TD22Ab", Outcome::Passed},
    {"noCellAfterTheMerge", "tables", "11TW23113", Outcome::FailedWithoutPenalty},
    {"secondTable", "tables", "11T211第二表", Outcome::Passed},
    {"cellWidth", "tables", "11TW11113.4", Outcome::Passed},
    {"mergedCellWidth", "tables", "11TW21226.8", Outcome::Passed},
    {"exactHeight", "tables", "11TH1128.35", Outcome::Passed},
    {"atLeastHeight", "tables", "11TH2122.7", Outcome::Passed},
    {"automaticHeightIsNotZero", "tables", "11TH310", Outcome::Failed},
    {"yellowShading", "tables", "11TE1165535", Outcome::Passed},
    {"noShadingIsAutomatic", "tables", "11TE12-16777216", Outcome::Passed},
    {"bottomBorderSingle", "tables", "11TS11B1", Outcome::Passed},
    {"bottomBorderWidth", "tables", "11TL11B12", Outcome::Passed},
    {"bottomBorderRed", "tables", "11TO11B255", Outcome::Passed},
    {"noLeftBorder", "tables", "11TS11L0", Outcome::Passed},
    {"rightBorderThin", "tables", "11TL11R4", Outcome::Passed},
    {"cellFont", "tables", "11TM11黑体", Outcome::Passed},
    {"cellFontSize", "tables", "11TZ1110.5", Outcome::Passed},
    {"cellFontColour", "tables", "11TY11255", Outcome::Passed},
    {"cellBold", "tables", "11TI112", Outcome::Passed},
    {"cellUnderline", "tables", "11TU111", Outcome::Passed},
    {"cellUnderlineColour", "tables", "11TP1116711680", Outcome::Passed},
    {"cellScaling", "tables", "11TQ11150", Outcome::Passed},
    {"plainCellIsNotBold", "tables", "11TI312", Outcome::Failed},
    // A floating text box.
    {"squareWrap", "shape-textbox", "11PCWT0", Outcome::Passed},
    {"bothSides", "shape-textbox", "11PCWS0", Outcome::Passed},
    {"distanceLeft", "shape-textbox", "11PCDL9", Outcome::Passed, Skip::Exported},
    {"distanceRight", "shape-textbox", "11PCDR9", Outcome::Passed, Skip::Exported},
    {"distanceTop", "shape-textbox", "11PCDT0", Outcome::Passed},
    {"boxLeft", "shape-textbox", "11PCAL72", Outcome::Passed},
    {"boxTop", "shape-textbox", "11PCAT36", Outcome::Passed},
    {"boxWidth", "shape-textbox", "11PCAW144", Outcome::Passed},
    {"boxHeight", "shape-textbox", "11PCAH54", Outcome::Passed},
    {"boxText", "shape-textbox", "11PCTE文本框文字", Outcome::Passed},
    {"boxOtherText", "shape-textbox", "11PCTE文字", Outcome::Failed},
    {"boxFont", "shape-textbox", "11PCFN楷体", Outcome::Passed},
    {"boxFontSize", "shape-textbox", "11PCFS10.5", Outcome::Passed},
    {"boxBorder", "shape-textbox", "11PCLS1", Outcome::Passed},
    {"boxBorderWeight", "shape-textbox", "11PCLW1", Outcome::Passed},
    {"boxBorderBlue", "shape-textbox", "11PCLF16711680", Outcome::Passed},
    {"boxFillYellow", "shape-textbox", "11PCFF65535", Outcome::Passed},
    {"boxIsNoWordArt", "shape-textbox", "11PCTX文本框", Outcome::Failed},
    // A rectangle in front of the text, centred, with a line and a fill.
    {"inFront", "shape-rectangle", "11PCWT3", Outcome::Passed},
    {"notSquare", "shape-rectangle", "11PCWT0", Outcome::Failed},
    {"centred", "shape-rectangle", "11PCAL-999995", Outcome::Passed},
    {"rectangleTop", "shape-rectangle", "11PCAT18", Outcome::Passed},
    {"rectangleWidth", "shape-rectangle", "11PCAW72", Outcome::Passed},
    {"rectangleHeight", "shape-rectangle", "11PCAH36", Outcome::Passed},
    {"solidLine", "shape-rectangle", "11PCLL1", Outcome::Passed},
    {"lineWeight", "shape-rectangle", "11PCLW1.5", Outcome::Passed},
    {"redLine", "shape-rectangle", "11PCLF255", Outcome::Passed},
    {"greenFill", "shape-rectangle", "11PCFF65280", Outcome::Passed},
    // WordArt.
    {"wordArtText", "shape-fontwork", "11PCTX艺术字", Outcome::Passed, Skip::Docx},
    {"wordArtOtherText", "shape-fontwork", "11PCTX标题", Outcome::Failed, Skip::Docx},
    {"wordArtTopAndBottom", "shape-fontwork", "11PCWT4", Outcome::Passed},
    {"wordArtStyleCannotBeRead", "shape-fontwork", "11PCTS0", Outcome::Passed, Skip::Docx, Gap::Expected},
    // An inline picture, floated first.
    {"inlinePictureFloated", "shape-inline", "11PCAW72", Outcome::Passed},
    {"inlinePictureHeight", "shape-inline", "11PCAH36", Outcome::Passed},
};

void PrintTo(const FamilyCase &c, std::ostream *os)
{
    *os << c.name;
}

using FamilyCombination = std::tuple<FamilyCase, QString>;

class FamilyPoint : public OfficeTest, public ::testing::WithParamInterface<FamilyCombination>
{};

TEST_P(FamilyPoint, GradeAsTheFixtureIsMade)
{
    const auto &[c, format] = GetParam();
    if (c.skip == Skip::Doc && format == u("doc"))
        GTEST_SKIP() << "the office's own .doc export changes this property";
    if (c.skip == Skip::Docx && format == u("docx"))
        GTEST_SKIP() << "the office's own .docx export turns WordArt into a plain outline";
    if (c.skip == Skip::Exported && format != u("odt"))
        GTEST_SKIP() << "the office's own Word export moves a text frame's distances by a fraction of a point";
    WordDocument *doc = FixtureDocuments::instance().document(QStringLiteral(WORD_FIXTURE_DIR), u(c.fixture), format);
    ASSERT_NE(doc, nullptr);
    WordCellGrid grid;
    clearWordCells(grid);
    readTableCells(*doc, grid);
    WordRun run{doc, doc->tableCount().valueOr(0), &grid};
    const PointResult r = gradeWordPoint(run, pointHead(1, u(c.line)));
    EXPECT_EQ(r.outcome, c.outcome) << qPrintable(r.message + r.detail);
    EXPECT_EQ(r.platformGap.isEmpty(), c.gap == Gap::None) << qPrintable(r.platformGap);
}

INSTANTIATE_TEST_SUITE_P(Formats, FamilyPoint,
                         ::testing::Combine(::testing::ValuesIn(familyCases),
                                            ::testing::ValuesIn(OfficeFixtures::defaultFormats())),
                         [](const ::testing::TestParamInfo<FamilyCombination> &info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).toStdString();
                         });

// ---- the same families on documents Word made ------------------------------------

struct MadeCase
{
    const char *name;
    const char *file;
    const char *line;
    Outcome outcome;
};

const MadeCase madeCases[] = {
    // Section 1: landscape Letter, margins 2160/2520/1440/1800 twips and a
    // gutter of 360 that Word keeps out of the left margin.
    {"landscapeLetter", "sct-section-props.docx", "11PAPS2", Outcome::Passed},
    {"landscape", "sct-section-props.docx", "11PAPO1", Outcome::Passed},
    {"landscapeWidth", "sct-section-props.docx", "11PAPW792", Outcome::Passed},
    {"landscapeHeight", "sct-section-props.docx", "11PAPH612", Outcome::Passed},
    {"topMargin", "sct-section-props.docx", "11PAPT108", Outcome::Passed},
    {"bottomMargin", "sct-section-props.docx", "11PAPB126", Outcome::Passed},
    {"leftMarginWithoutGutter", "sct-section-props.docx", "11PAPL72", Outcome::Passed},
    {"rightMargin", "sct-section-props.docx", "11PAPR90", Outcome::Passed},
    // A4 with a header and a footer 720 twips from the edge, margins 1440.
    {"a4", "payment.docx", "11PAPS7", Outcome::Passed},
    {"topMarginWithAHeader", "payment.docx", "11PAPT72", Outcome::Passed},
    {"bottomMarginWithAFooter", "payment.docx", "11PAPB72", Outcome::Passed},
    {"narrowLeftMargin", "payment.docx", "11PAPL54", Outcome::Passed},
    // A document that begins with its table.
    {"tableFirstTop", "161.docx", "11PAPT72", Outcome::Passed},
    {"tableFirstLeft", "161.docx", "11PAPL90", Outcome::Passed},
    // Its second row's cell holds a table: its text reads, and the
    // paragraphs after it stay readable.
    {"fontInATableInACell", "161.docx", "1199FN宋体|工程名称", Outcome::Passed},
    {"sizeInATableInACell", "161.docx", "1199FS12|工程名称", Outcome::Passed},
    {"paragraphAfterATableInACell", "161.docx", "1103FS12", Outcome::Passed},
    // Tables.
    {"wordTableRows", "61490.doc", "11TR013", Outcome::Passed},
    {"wordTableColumns", "61490.doc", "11TV013", Outcome::Passed},
    {"wordTableCell", "61490.doc", "11TD2323", Outcome::Passed},
    {"fourTables", "tbl-cell-access.docx", "11TN004", Outcome::Passed},
    {"plainTableLastCell", "tbl-cell-access.docx", "11TD339", Outcome::Passed},
    {"shadedCell", "render_loopcolumn.docx", "11TE1112874308", Outcome::Passed},
    {"unshadedCell", "render_loopcolumn.docx", "11TE12-16777216", Outcome::Passed},
    {"centredCell", "render_loopcolumn.docx", "11TB111", Outcome::Passed},
    {"middleCell", "render_loopcolumn.docx", "11TC111", Outcome::Passed},
    {"whiteText", "render_loopcolumn.docx", "11TY1116777215", Outcome::Passed},
    {"cellTextWithBraces", "render_loopcolumn.docx", "11TD11数量{{goods}}", Outcome::Passed},
    {"cellWidth", "render_loopcolumn.docx", "11TW12340.2", Outcome::Passed},
    // The body has one inline picture and no floating shape.
    {"inlinePictureWidth", "stress009.docx", "11PCAW461", Outcome::Passed},
    {"inlinePictureHeight", "stress009.docx", "11PCAH120.35", Outcome::Passed},
};

void PrintTo(const MadeCase &c, std::ostream *os)
{
    *os << c.name;
}

class OfficeMadePoint : public OfficeTest, public ::testing::WithParamInterface<MadeCase>
{
protected:
    void SetUp() override
    {
        OfficeTest::SetUp();
        if (officeMadeFolder(u("word")).isEmpty())
            GTEST_SKIP() << "the Office-made documents (testdata/office-made/word beside the clone) are absent";
    }
};

TEST_P(OfficeMadePoint, GradesAsWordHasIt)
{
    const MadeCase &c = GetParam();
    TempFolder dir;
    // As the grader does: a copy named ".rar".
    const QString copy = dir.file(u("mvwostu.rar"));
    ASSERT_TRUE(QFile::copy(officeMadeFolder(u("word")) + u("/") + u(c.file), copy));
    WordOpenResult opened = openAs<WordDocument>(fixtures().session(), copy);
    ASSERT_TRUE(opened.ok()) << qPrintable(opened.error);
    WordCellGrid grid;
    clearWordCells(grid);
    readTableCells(*opened.document, grid);
    WordRun run{opened.document.get(), opened.document->tableCount().valueOr(0), &grid};
    const PointResult r = gradeWordPoint(run, pointHead(1, u(c.line)));
    EXPECT_EQ(r.outcome, c.outcome) << qPrintable(r.message + r.detail);
    EXPECT_TRUE(r.platformGap.isEmpty()) << qPrintable(r.platformGap);
}

INSTANTIATE_TEST_SUITE_P(Documents, OfficeMadePoint, ::testing::ValuesIn(madeCases), CaseName());

class TableRows : public OfficeTest, public ::testing::WithParamInterface<QString>
{};

TEST_P(TableRows, HeightRulesAsWordHasThem)
{
    WordDocument *doc =
        FixtureDocuments::instance().document(QStringLiteral(WORD_FIXTURE_DIR), u("tables"), GetParam());
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->cell(1, 1, 1).value().heightRule.value(), int(WdRowHeightExactly));
    EXPECT_EQ(doc->cell(1, 2, 1).value().heightRule.value(), int(WdRowHeightAtLeast));
    EXPECT_EQ(doc->cell(1, 3, 1).value().heightRule.value(), int(WdRowHeightAuto));
    EXPECT_EQ(doc->cell(1, 3, 1).value().height.value(), double(WdUndefined));
}

INSTANTIATE_TEST_SUITE_P(Formats, TableRows, ::testing::ValuesIn(OfficeFixtures::defaultFormats()),
                         [](const ::testing::TestParamInfo<QString> &info) { return info.param.toStdString(); });

// ---- whole gradings -------------------------------------------------------------

// A Word question in row 21 whose student saved `作答.doc` (whatever its
// content's format).
class Grading : public OfficeTest
{
protected:
    void SetUp() override
    {
        OfficeTest::SetUp();
        setUpWordQuestion(m_tmp, u("作答.doc"));
        setOfficeApp(&fixtures().session());
    }
    void TearDown() override { tearDownWordQuestion(); }

    void studentSaved(const QString &format)
    {
        QFile::remove(KsPath + u("/作答.doc"));
        ASSERT_TRUE(QFile::copy(fixtures().path(u("wordcheck"), format), KsPath + u("/作答.doc")));
    }
    void points(const QStringList &lines) { writeWordPoints(m_tmp, lines); }

    TempFolder m_tmp;
};

class GradingFormats : public Grading, public ::testing::WithParamInterface<QString>
{};

TEST_P(GradingFormats, FullMarksAndTheTableCells)
{
    studentSaved(GetParam());
    points({u("1102FN黑体"), u("2102FS22"), u("3103UN3"), u("4105FI24"), u("5199BI0|着重号"), u("6180NREnd")});
    gradeLikeTheProgram(21);
    EXPECT_EQ(ShiTi(21, Score), u("20")) << qPrintable(ShiTi(21, Detail));
    EXPECT_EQ(WordCellText(1, 1), u("姓名"));
    EXPECT_EQ(WordCellText(1, 2), u("SP"));
    EXPECT_EQ(WordCellText(1, 3), u("年龄"));
    EXPECT_EQ(WordCellText(2, 1), u("AB"));
    EXPECT_EQ(WordCellText(2, 2), u("xy"));
    EXPECT_EQ(WordCellText(2, 3), u("12"));
    EXPECT_EQ(WordCellText(3, 1), u("合并"));
    EXPECT_EQ(WordCellText(3, 2), u("z"));
    EXPECT_EQ(WordCellText(3, 3), u("NONE"));
    EXPECT_EQ(m_tmp.read(u("data/329999.rar")),
              platform::text::encode(u("11姓名,12SP,13年龄,\r\n21AB,22xy,2312,\r\n31合并,32z,33NONE,\r\n\r\n")));
    EXPECT_EQ(m_tmp.read(u("program/mvwostubg.rar")), m_tmp.read(u("Answer/作答.doc")));
}

// Every point's formatting comes from the office in one request, read ahead
// of the points: the fonts and paragraphs of five points, the found text's
// neighbours among them (whether a .doc kept the mark or not), and a cell's
// text; the last paragraph's text needs none.
TEST_P(GradingFormats, EveryPointsFormattingComesInOneRequest)
{
    studentSaved(GetParam());
    points({u("1102FN黑体"), u("2102FS22"), u("3103UN3"), u("4105FI24"), u("5199EM1|着重号"), u("6180NREnd"),
            u("71TI210")});
    const quint64 before = rangeFormatRequests();
    gradeLikeTheProgram(21);
    EXPECT_EQ(rangeFormatRequests() - before, 1u) << qPrintable(ShiTi(21, Detail));
    EXPECT_FALSE(ShiTi(21, Score).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Formats, GradingFormats, ::testing::ValuesIn(OfficeFixtures::defaultFormats()),
                         [](const ::testing::TestParamInfo<QString> &info) { return info.param.toStdString(); });

// Points on the first paragraphs of our fixture, and on text found in it.
const QStringList FirstParagraphPoints = {
    u("1102FN黑体"),     u("1102FS22"),      u("1102AL1"),      u("1103UN3"),       u("1101BI1"), u("1105FI24"),
    u("1105LS18"),       u("1106LS20"),      u("1110RE=电脑"),  u("1113FZ楷体"),    u("1104BI2"), u("1109UN11"),
    u("1199BI0|着重号"), u("1198BI2|12|yz"), u("1197FP-1|122"), u("11HDNR页眉文字")};

TEST(LongBody, PointsOnItsFirstParagraphsReadAsOnTheDocumentAloneAndFetchNoOtherParagraph)
{
    TempFolder sources;
    const QString fixture = QStringLiteral(WORD_FIXTURE_DIR "/wordcheck.fodt");
    ASSERT_TRUE(QFile::copy(fixture, sources.file(u("wordcheck.fodt"))));
    // Ours, then plain paragraphs.
    ASSERT_TRUE(makeText(fixture, 1200, sources.file(u("long.fodt"))));
    OfficeFixtures fx(sources.path(), {u("odt")});
    ASSERT_TRUE(fx.ok()) << qPrintable(fx.error());

    QString details[2];
    QString scores[2];
    quint64 fetched[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        const QString name = i == 0 ? u("wordcheck") : u("long");
        SCOPED_TRACE(name.toStdString());
        TempFolder tmp;
        setUpWordQuestion(tmp, u("作答.doc"));
        setOfficeApp(&fx.session());
        ASSERT_TRUE(QFile::copy(fx.path(name, u("odt")), KsPath + u("/作答.doc")));
        writeWordPoints(tmp, FirstParagraphPoints);
        const quint64 before = fetchedBodyParagraphs();
        gradeLikeTheProgram(21);
        fetched[i] = fetchedBodyParagraphs() - before;
        scores[i] = ShiTi(21, Score);
        details[i] = ShiTi(21, Detail);
        setOfficeApp(nullptr);
        tearDownWordQuestion();
    }
    EXPECT_EQ(scores[1], scores[0]);
    EXPECT_EQ(details[1], details[0]);
    EXPECT_FALSE(details[0].isEmpty());
    // Of 1200, those the points read and the few fetched along with them:
    // about the whole of our fixture's short body, nothing near its end.
    EXPECT_GT(fetched[0], 0u);
    EXPECT_GT(fetched[1], 0u);
    EXPECT_LE(fetched[1], 32u);
}

QByteArray randomBytes()
{
    QByteArray bytes(4096, '\0');
    QRandomGenerator generator(20240611);
    for (char &b : bytes)
        b = char(generator.bounded(256));
    return bytes;
}

struct BadFile
{
    const char *name;
    QByteArray content;
};

void PrintTo(const BadFile &c, std::ostream *os)
{
    *os << c.name;
}

class BadFiles : public Grading, public ::testing::WithParamInterface<BadFile>
{};

TEST_P(BadFiles, AreNoDocumentAndTheOfficeStaysUsable)
{
    m_tmp.write(u("Answer/作答.doc"), GetParam().content);
    points({u("1101NRPlaintexthere")});
    gradeLikeTheProgram(21);
    EXPECT_EQ(ShiTi(21, Score), u("0"));
    EXPECT_EQ(ShiTi(21, Detail), u("◎作答文档作答.doc不是文字处理文档，无法评分"));

    studentSaved(u("docx"));
    gradeLikeTheProgram(21);
    EXPECT_EQ(ShiTi(21, Score), u("20")) << qPrintable(ShiTi(21, Detail));
}

INSTANTIATE_TEST_SUITE_P(Cases, BadFiles,
                         ::testing::Values(BadFile{"randomBytes", randomBytes()}, BadFile{"empty", QByteArray()}),
                         CaseName());

TEST_F(Grading, OfficeKilledMidwayFailsTheRestAndTheNextGradingWorks)
{
    studentSaved(u("odt"));
    points({u("1101NRPlaintexthere"), u("1102FN黑体"), u("1102FS22"), u("1103BI1"), u("1105FI24"), u("1106LS20")});
    setGradingProgressSink([](const QString &text) {
        if (text != u("正在评Word第3个得分点"))
            return;
        const pid_t group = pid_t(fixtures().session().officeProcessGroup());
        ASSERT_GT(group, 0);
        ::kill(-group, SIGKILL);
        // Gone before the next point asks: the kernel ends it promptly.
        for (int i = 0; i < 500 && groupRuns(group); ++i)
            QThread::msleep(10);
    });
    gradeLikeTheProgram(21);
    EXPECT_EQ(ShiTi(21, Score), u("6.7"));
    // Points 3 to 6 fail; none costs more than its weight.
    const QStringList failed = ShiTi(21, Detail).split(u("◎"), Qt::SkipEmptyParts);
    EXPECT_EQ(failed.size(), 4) << qPrintable(ShiTi(21, Detail));
    for (const QString &line : failed)
        EXPECT_TRUE(line == u("第1小题 考生编辑有误") || line == u("第1小题 字号设置有误。")) << qPrintable(line);

    setGradingProgressSink({});
    gradeLikeTheProgram(21);
    EXPECT_EQ(ShiTi(21, Score), u("20")) << qPrintable(ShiTi(21, Detail));
}

} // namespace
