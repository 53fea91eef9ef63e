// The Excel facade against the real office, on our flat sources saved as
// ods, xls and xlsx and named ".rar" as the graders' work copies are, and
// on workbooks Excel itself saved.

#include "platform/office/ExcelWorkbook.h"
#include "platform/office/OfficeSession.h"
#include "platform/office/testing/OfficeFixtures.h"
#include "platform/office/testing/ReadingFromHere.h"
#include "platform/office/testing/ZipPackage.h"
#include "testing/TempFolder.h"
#include "testing/TestText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <tuple>

using namespace platform::office;

namespace {

const QString FixtureDir = QStringLiteral(OFFICE_FIXTURE_DIR "/excel");
const QStringList Formats = {u("ods"), u("xls"), u("xlsx")};

// Every fixture converted once into each format, with one office that keeps
// the workbooks open across tests; released while the program still runs.
class Workbooks : public ::testing::Environment
{
public:
    static Workbooks *instance;

    void SetUp() override
    {
        if (!OfficeSession::isInstalled()) {
            m_error = u("LibreOffice is not installed");
            return;
        }
        m_folder = std::make_unique<TempFolder>();
        const QString converted = m_folder->makeDir(u("converted"));
        QStringList sources;
        for (const QString &name : QDir(FixtureDir).entryList({u("*.fods")}, QDir::Files))
            sources << QDir(FixtureDir).filePath(name);
        for (const QString &format : Formats) {
            const ConvertResult r = convertDocuments(sources, converted, format, m_folder->file(u("convert")));
            if (!r.ok) {
                m_error = r.error;
                return;
            }
            for (const QString &out : r.outputPaths)
                QFile::copy(out, m_folder->file(QFileInfo(out).completeBaseName() + u("-") + format + u(".rar")));
        }
        OfficeOptions options;
        options.profileFolder = m_folder->file(u("profile"));
        m_session = std::make_unique<OfficeSession>(options);
    }

    void TearDown() override
    {
        m_open.clear();
        m_here.reset();
        m_session.reset();
        m_folder.reset();
    }

    const QString &error() const { return m_error; }
    OfficeSession &session() { return *m_session; }

    // An office of its own that makes every read from here, request by
    // request: our component is not loaded there.
    OfficeSession &sessionReadingFromHere()
    {
        if (!m_here)
            m_here = std::make_unique<OfficeSession>(optionsReadingFromHere(m_folder->file(u("profile-here"))));
        return *m_here;
    }

    // Our fixture `name` in `format` as the graders' work copy names it.
    QString path(const QString &name, const QString &format) const
    {
        return m_folder->file(name + u("-") + format + u(".rar"));
    }

    // A copy of an Excel-made workbook named ".rar"; empty when absent.
    QString officeMadeCopy(const QString &file) const
    {
        const QString folder = officeMadeFolder(u("excel"));
        if (folder.isEmpty())
            return QString();
        const QString copy = m_folder->file(u("here-") + file + u(".rar"));
        if (!QFileInfo::exists(copy))
            QFile::copy(QDir(folder).filePath(file), copy);
        return copy;
    }

    // `name` in `format`, opened once; null when it cannot be opened.
    ExcelWorkbook *workbook(const QString &name, const QString &format)
    {
        std::unique_ptr<ExcelWorkbook> &book = m_open[name + u("-") + format];
        if (book && book->isOpen())
            return book.get();
        ExcelOpenResult r = openAs<ExcelWorkbook>(*m_session, m_folder->file(name + u("-") + format + u(".rar")));
        EXPECT_TRUE(r.ok()) << qPrintable(name) << " " << qPrintable(format) << ": " << qPrintable(r.error);
        book = std::move(r.document);
        return book.get();
    }

    // A copy of an Excel-made workbook named ".rar"; null when absent.
    std::unique_ptr<ExcelWorkbook> officeMade(const char *file)
    {
        const QString folder = officeMadeFolder(u("excel"));
        if (folder.isEmpty())
            return nullptr;
        const QString copy = m_folder->file(QString::fromUtf8(file) + u(".rar"));
        QFile::remove(copy);
        QFile::copy(QDir(folder).filePath(QString::fromUtf8(file)), copy);
        ExcelOpenResult r = openAs<ExcelWorkbook>(*m_session, copy);
        EXPECT_TRUE(r.ok()) << file << ": " << qPrintable(r.error);
        return std::move(r.document);
    }

    // The parts of `partsFolder` zipped into a package named ".rar", opened.
    std::unique_ptr<ExcelWorkbook> package(const QString &partsFolder)
    {
        const QString path = m_folder->file(QFileInfo(partsFolder).fileName() + u(".rar"));
        EXPECT_TRUE(zipFolder(partsFolder, path));
        return open(path);
    }

    // `parts` written as the package `name`.rar, opened.
    std::unique_ptr<ExcelWorkbook> package(const QString &name, const QList<zip::Part> &parts)
    {
        const QString path = m_folder->file(name + u(".rar"));
        EXPECT_TRUE(zip::writePackage(path, parts));
        return open(path);
    }

private:
    std::unique_ptr<ExcelWorkbook> open(const QString &path)
    {
        ExcelOpenResult r = openAs<ExcelWorkbook>(*m_session, path);
        EXPECT_TRUE(r.ok()) << qPrintable(r.error);
        return std::move(r.document);
    }

    std::unique_ptr<TempFolder> m_folder;
    std::unique_ptr<OfficeSession> m_session;
    std::unique_ptr<OfficeSession> m_here;
    std::map<QString, std::unique_ptr<ExcelWorkbook>> m_open;
    QString m_error;
};

Workbooks *Workbooks::instance = static_cast<Workbooks *>(::testing::AddGlobalTestEnvironment(new Workbooks));

// ---- readings of our own workbook, one row per distinct mapping --------------

template <typename T> OfficeReading<double> asDouble(const OfficeReading<T> &r)
{
    return r.hasValue() ? OfficeReading<double>(double(r.value())) : r.template withoutValue<double>();
}

struct NumberCase
{
    const char *name;
    std::function<OfficeReading<double>(ExcelWorkbook &)> read;
    double expected;
    const char *formats = "ods xls xlsx"; // the office's export loses it in the others
};

#define CELL(r, c, member) [](ExcelWorkbook &b) { return asDouble(b.cellFormat(1, r, c).member); }
#define FONT(r, c, member) [](ExcelWorkbook &b) { return asDouble(b.font(1, r, c).member); }

const NumberCase numberCases[] = {
    {"rowHeightInPoints", [](ExcelWorkbook &b) { return b.rowHeight(1, 1); }, 30},
    {"rowHeightOnTheTwipGrid", [](ExcelWorkbook &b) { return b.rowHeight(1, 2); }, 20.25},
    {"centredAcross", CELL(1, 1, horizontalAlignment), -4108},
    {"middle", CELL(1, 1, verticalAlignment), -4108},
    {"left", CELL(2, 1, horizontalAlignment), -4131},
    {"top", CELL(2, 1, verticalAlignment), -4160},
    {"right", CELL(2, 2, horizontalAlignment), -4152},
    {"generalAlignment", CELL(3, 1, horizontalAlignment), 1},
    {"bottomByDefault", CELL(3, 1, verticalAlignment), -4107},
    {"wrapped", CELL(3, 3, wrapText), 1},
    {"notWrapped", CELL(3, 1, wrapText), 0},
    {"yellowFillIs6", CELL(1, 1, interiorColorIndex), 6},
    {"nearestPaletteFill", CELL(3, 2, interiorColorIndex), 19},
    {"noFill", CELL(3, 1, interiorColorIndex), XlNone},
    {"thinContinuous", CELL(2, 1, left.lineStyle), 1},
    {"thinWeight", CELL(2, 1, left.weight), 2},
    {"blackBorderIs1", CELL(2, 1, top.colorIndex), 1},
    {"blueBorderIs5", CELL(2, 2, right.colorIndex), 5},
    {"oneAndAHalfPointIsThinAsTheExportMakesIt", CELL(2, 2, bottom.weight), 2},
    {"thickWeight", CELL(2, 3, top.weight), 4},
    {"doubleLine", CELL(2, 3, bottom.lineStyle), -4119, "ods"},
    {"doubleWeight", CELL(2, 3, bottom.weight), 4, "ods"},
    {"redBorderIs3", CELL(2, 3, bottom.colorIndex), 3},
    {"noLine", CELL(2, 3, left.lineStyle), XlNone},
    {"noLineHasNoColour", CELL(2, 3, left.colorIndex), XlNone},
    {"dashed", CELL(3, 2, left.lineStyle), -4115},
    {"dotted", CELL(3, 2, right.lineStyle), -4118},
    {"fontSize", FONT(1, 1, size), 16},
    {"redFontIs3", FONT(1, 1, colorIndex), 3},
    {"greenFontIs10", FONT(5, 1, colorIndex), 10},
    {"automaticFontColour", FONT(3, 1, colorIndex), XlColorIndexAutomatic},
    {"noUnderline", FONT(3, 1, underline), XlNone},
    {"singleUnderline", FONT(5, 1, underline), 2},
    {"doubleUnderline", FONT(6, 3, underline), -4119},
    {"latinSize", FONT(5, 1, size), 12},
};

struct TextCase
{
    const char *name;
    std::function<OfficeReading<QString>(ExcelWorkbook &)> read;
    const char *expected;
};

const TextCase textCases[] = {
    {"sheetName", [](ExcelWorkbook &b) { return b.worksheetName(1); }, "成绩"},
    {"secondSheetName", [](ExcelWorkbook &b) { return b.worksheetName(2); }, "第二页"},
    {"mergedFromItsFirstCell", [](ExcelWorkbook &b) { return b.mergeArea(1, 1, 1); }, "$A$1:$C$1"},
    {"mergedFromACoveredCell", [](ExcelWorkbook &b) { return b.mergeArea(1, 1, 3); }, "$A$1:$C$1"},
    {"notMerged", [](ExcelWorkbook &b) { return b.mergeArea(1, 3, 2); }, "$B$3"},
    {"generalFormat", [](ExcelWorkbook &b) { return b.numberFormatLocal(1, 3, 1); }, "G/通用格式"},
    {"oneDecimal", [](ExcelWorkbook &b) { return b.numberFormatLocal(1, 3, 2); }, "0.0"},
    {"dateInLowerCase", [](ExcelWorkbook &b) { return b.numberFormatLocal(1, 3, 3); }, "yyyy-mm-dd"},
    {"percent", [](ExcelWorkbook &b) { return b.numberFormatLocal(1, 4, 2); }, "0%"},
    {"yuan", [](ExcelWorkbook &b) { return b.numberFormatLocal(1, 5, 2); }, "¥#,##0.00"},
    {"chineseTextReadsTheAsianFont", [](ExcelWorkbook &b) { return b.font(1, 1, 1).name; }, "黑体"},
    {"defaultAsianFont", [](ExcelWorkbook &b) { return b.font(1, 3, 1).name; }, "宋体"},
    {"numberReadsTheWesternFont", [](ExcelWorkbook &b) { return b.font(1, 3, 2).name; }, "Arial"},
    {"latinFont", [](ExcelWorkbook &b) { return b.font(1, 5, 1).name; }, "Times New Roman"},
    {"boldStyle", [](ExcelWorkbook &b) { return b.font(1, 1, 1).fontStyle; }, "加粗"},
    {"italicStyle", [](ExcelWorkbook &b) { return b.font(1, 5, 1).fontStyle; }, "倾斜"},
    {"regularStyle", [](ExcelWorkbook &b) { return b.font(1, 3, 1).fontStyle; }, "常规"},
    {"centreHeaderWithPageField", [](ExcelWorkbook &b) { return b.pageSetup(1).centerHeader; }, "第&P页"},
    {"ampersandDoubled", [](ExcelWorkbook &b) { return b.pageSetup(1).leftHeader; }, "A&&B"},
    {"emptyRegion", [](ExcelWorkbook &b) { return b.pageSetup(1).rightHeader; }, ""},
    {"sheetNameField", [](ExcelWorkbook &b) { return b.pageSetup(1).leftFooter; }, "&A"},
    {"pageCountField", [](ExcelWorkbook &b) { return b.pageSetup(1).centerFooter; }, "共&N页"},
    {"footerText", [](ExcelWorkbook &b) { return b.pageSetup(1).rightFooter; }, "制表"},
    {"headerSwitchedOff", [](ExcelWorkbook &b) { return b.pageSetup(2).centerHeader; }, ""},
};

class CellsWorkbook : public ::testing::TestWithParam<QString>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Workbooks::instance->error().isEmpty()) << qPrintable(Workbooks::instance->error());
        m_book = Workbooks::instance->workbook(u("cells"), GetParam());
        ASSERT_TRUE(m_book);
    }
    ExcelWorkbook &book() { return *m_book; }

private:
    ExcelWorkbook *m_book = nullptr;
};

TEST_P(CellsWorkbook, NumbersReadAsExcelReportsThem)
{
    for (const NumberCase &c : numberCases) {
        SCOPED_TRACE(c.name);
        if (!QString::fromLatin1(c.formats).split(u' ').contains(GetParam()))
            continue;
        const OfficeReading<double> r = c.read(book());
        ASSERT_TRUE(r.hasValue()) << qPrintable(r.note());
        EXPECT_DOUBLE_EQ(r.value(), c.expected);
    }
}

TEST_P(CellsWorkbook, TextsReadAsExcelReportsThem)
{
    for (const TextCase &c : textCases) {
        SCOPED_TRACE(c.name);
        const OfficeReading<QString> r = c.read(book());
        ASSERT_TRUE(r.hasValue()) << qPrintable(r.note());
        EXPECT_EQ(r.value(), QString::fromUtf8(c.expected));
    }
}

TEST_P(CellsWorkbook, ValuesAreTypedAsExcelTypesThem)
{
    const auto value = [&](int row, int column) { return book().value(1, row, column).value(); };
    EXPECT_EQ(book().worksheetCount().value(), 2);
    EXPECT_EQ(value(1, 1), (ExcelValue{ExcelValueType::Text, 0, u("期中成绩")}));
    EXPECT_EQ(value(1, 2), ExcelValue{}) << "a covered cell is empty";
    EXPECT_EQ(value(3, 2), (ExcelValue{ExcelValueType::Number, 92.5, {}}));
    EXPECT_EQ(value(3, 3), (ExcelValue{ExcelValueType::Date, 40299, {}})) << "2010-05-01 as an OLE date";
    EXPECT_EQ(value(4, 1), (ExcelValue{ExcelValueType::Text, 0, u("李明\n二班")}));
    EXPECT_EQ(value(4, 2), (ExcelValue{ExcelValueType::Number, 0.12, {}}));
    EXPECT_EQ(value(4, 3), (ExcelValue{ExcelValueType::Number, 185, {}})) << "a formula's result";
    EXPECT_EQ(value(5, 2), (ExcelValue{ExcelValueType::Number, 1234.5, {}}));
    EXPECT_EQ(value(6, 2), (ExcelValue{ExcelValueType::Error, 0, u("#DIV/0!")}));
    EXPECT_EQ(value(7, 3), (ExcelValue{ExcelValueType::Date, 0.75, {}})) << "a time is a date to Excel";
    if (GetParam() != u"xls") { // the office saves a truth value in xls as a number
        EXPECT_EQ(value(5, 3), (ExcelValue{ExcelValueType::Boolean, -1, {}}));
    }
}

TEST_P(CellsWorkbook, ColumnWidthsInCharactersOfTheStandardFont)
{
    // 3 cm and 2.5 cm at the 11 pt standard font: Excel's own conversion of
    // the width the office's export writes.
    const OfficeReading<double> wide = book().columnWidth(1, 1);
    ASSERT_TRUE(wide.hasValue()) << qPrintable(wide.note());
    EXPECT_NEAR(wide.value(), 13.38, 0.15);
    EXPECT_DOUBLE_EQ(book().columnWidth(1, 2).value(), 11);
    EXPECT_DOUBLE_EQ(book().columnWidth(1, 4).value(), 11);
}

TEST_P(CellsWorkbook, PageSetupInPointsAndExcelsNumbers)
{
    const ExcelPageSetup page = book().pageSetup(1);
    // The header's band counts to the top margin, as the office's export
    // writes it for Excel.
    EXPECT_NEAR(page.topMargin.value(), 57.6, 3);
    EXPECT_NEAR(page.bottomMargin.value(), 39.6, 3);
    EXPECT_DOUBLE_EQ(page.leftMargin.value(), 50.4);
    EXPECT_DOUBLE_EQ(page.rightMargin.value(), 43.2);
    EXPECT_EQ(page.paperSize.value(), XlPaperA4);
    EXPECT_EQ(page.orientation.value(), 2);
    const ExcelPageSetup second = book().pageSetup(2);
    EXPECT_DOUBLE_EQ(second.topMargin.value(), 72);
    EXPECT_EQ(second.paperSize.value(), XlPaperB5);
    EXPECT_EQ(second.orientation.value(), 1);
}

TEST_P(CellsWorkbook, TextFormattedInPartsHasNoSingleStyle)
{
    const ExcelFont mixed = book().font(1, 6, 1);
    EXPECT_TRUE(mixed.fontStyle.isAbsent());
    EXPECT_EQ(mixed.fontStyle.note(), excelMixedNote());
    EXPECT_EQ(mixed.name.value(), u("宋体")) << "the parts agree on the name";
}

TEST_P(CellsWorkbook, PlacesOutsideTheWorkbookAreAbsent)
{
    EXPECT_TRUE(book().worksheetName(3).isAbsent());
    EXPECT_TRUE(book().worksheetName(0).isAbsent());
    EXPECT_TRUE(book().value(1, 0, 1).isAbsent());
    EXPECT_TRUE(book().value(1, 1, 0).isAbsent());
    EXPECT_TRUE(book().value(3, 1, 1).isAbsent());
    EXPECT_TRUE(book().numberFormatLocal(1, 0, 0).isAbsent());
    EXPECT_TRUE(book().mergeArea(1, 0, 2).isAbsent());
    EXPECT_TRUE(book().cellFormat(1, 0, 2).left.lineStyle.isAbsent());
    EXPECT_TRUE(book().font(1, 2, 0).name.isAbsent());
    EXPECT_TRUE(book().rowHeight(1, 0).isAbsent());
    EXPECT_TRUE(book().columnWidth(1, 0).isAbsent());
    EXPECT_TRUE(book().chartCount(3).isAbsent());
    EXPECT_TRUE(book().pageSetup(3).topMargin.isAbsent());
    EXPECT_EQ(book().value(1, 99, 99).value(), ExcelValue{}) << "an unused cell is empty";
}

INSTANTIATE_TEST_SUITE_P(Formats, CellsWorkbook, ::testing::ValuesIn(Formats),
                         [](const ::testing::TestParamInfo<QString> &info) { return info.param.toStdString(); });

// ---- charts made by the office -----------------------------------------------

class ChartsWorkbook : public CellsWorkbook
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Workbooks::instance->error().isEmpty()) << qPrintable(Workbooks::instance->error());
        m_charts = Workbooks::instance->workbook(u("charts"), GetParam());
        ASSERT_TRUE(m_charts);
    }
    ExcelChart chart(int n)
    {
        const OfficeReading<ExcelChart> r = m_charts->chart(1, n);
        EXPECT_TRUE(r.hasValue()) << qPrintable(r.note());
        return r.value();
    }

    ExcelWorkbook *m_charts = nullptr;
};

TEST_P(ChartsWorkbook, ClusteredColumnChartWithTitlesLegendAndLabels)
{
    EXPECT_EQ(m_charts->chartCount(1).value(), 2);
    const ExcelChart c = chart(1);
    EXPECT_EQ(c.chartType.value(), 51);
    EXPECT_EQ(c.seriesFormula.value(), u("=SERIES(Sheet1!$B$1,Sheet1!$A$2:$A$4,Sheet1!$B$2:$B$4,1)"));
    EXPECT_EQ(c.seriesName.value(), u("信息技术"));
    EXPECT_TRUE(c.hasTitle.value());
    EXPECT_EQ(c.title.value(), u("信息技术 成绩"));
    EXPECT_TRUE(c.hasLegend.value());
    EXPECT_EQ(c.legendPosition.value(), -4107);
    EXPECT_TRUE(c.hasDataLabel.value());
    EXPECT_EQ(c.dataLabelText.value(), u("92"));
    EXPECT_TRUE(c.categoryAxis.hasTitle.value());
    EXPECT_EQ(c.categoryAxis.text.value(), u("姓名"));
    EXPECT_EQ(c.valueAxis.text.value(), u("分数"));
}

TEST_P(ChartsWorkbook, PieChartWithPercentagesAndNoTitle)
{
    const ExcelChart c = chart(2);
    EXPECT_EQ(c.chartType.value(), 5);
    EXPECT_EQ(c.seriesFormula.value(), u("=SERIES(,Sheet1!$A$2:$A$4,Sheet1!$B$2:$B$4,1)"));
    EXPECT_EQ(c.seriesName.value(), u("系列1")) << "a series without a name, as a Chinese Excel calls it";
    EXPECT_FALSE(c.hasTitle.value());
    EXPECT_TRUE(c.title.isAbsent());
    EXPECT_EQ(c.legendPosition.value(), -4152);
    EXPECT_EQ(c.dataLabelText.value(), u("42%")) << "92 of 220";
    EXPECT_TRUE(c.categoryAxis.hasTitle.isAbsent()) << "a pie has no axes";
    EXPECT_TRUE(m_charts->chart(1, 3).isAbsent());
    EXPECT_TRUE(m_charts->chart(1, 0).isAbsent());
}

INSTANTIATE_TEST_SUITE_P(Formats, ChartsWorkbook, ::testing::ValuesIn(Formats),
                         [](const ::testing::TestParamInfo<QString> &info) { return info.param.toStdString(); });

// ---- series order and margins --------------------------------------------------

// A workbook as Excel writes one, of the series 甲, 乙 and 丙 over three
// months (B, C and D beside the months in A) and three charts of them on its
// one sheet: a plain area, a stacked area and a line chart, each listing 甲
// first.
const char *const SeriesNames[] = {"甲", "乙", "丙"};
const char *const Months[] = {"一月", "二月", "三月"};
const int SeriesValues[3][3] = {{3, 4, 5}, {5, 6, 4}, {2, 3, 6}};

// One chart part: `kind` "areaChart" or "lineChart", `grouping` "standard"
// or "stacked".
QByteArray excelSeriesChart(const char *kind, const char *grouping)
{
    const bool line = qstrcmp(kind, "lineChart") == 0;
    QByteArray series;
    for (int i = 0; i < 3; ++i) {
        const QByteArray n = QByteArray::number(i);
        const QByteArray column(1, char('B' + i));
        series += "<c:ser><c:idx val=\"" + n + "\"/><c:order val=\"" + n + "\"/><c:tx><c:strRef><c:f>Sheet1!$" +
                  column + "$1</c:f><c:strCache><c:ptCount val=\"1\"/><c:pt idx=\"0\"><c:v>" + SeriesNames[i] +
                  "</c:v></c:pt></c:strCache></c:strRef></c:tx>";
        if (line)
            series += "<c:marker><c:symbol val=\"none\"/></c:marker>";
        series += "<c:cat><c:strRef><c:f>Sheet1!$A$2:$A$4</c:f><c:strCache><c:ptCount val=\"3\"/>";
        for (int month = 0; month < 3; ++month)
            series += "<c:pt idx=\"" + QByteArray::number(month) + "\"><c:v>" + Months[month] + "</c:v></c:pt>";
        series += "</c:strCache></c:strRef></c:cat><c:val><c:numRef><c:f>Sheet1!$" + column + "$2:$" + column +
                  "$4</c:f><c:numCache><c:formatCode>General</c:formatCode><c:ptCount val=\"3\"/>";
        for (int month = 0; month < 3; ++month)
            series += "<c:pt idx=\"" + QByteArray::number(month) + "\"><c:v>" +
                      QByteArray::number(SeriesValues[i][month]) + "</c:v></c:pt>";
        series += "</c:numCache></c:numRef></c:val>";
        if (line)
            series += "<c:smooth val=\"0\"/>";
        series += "</c:ser>";
    }
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
                      "<c:chartSpace xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\" "
                      "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
                      "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                      "<c:lang val=\"zh-CN\"/><c:chart><c:autoTitleDeleted val=\"0\"/><c:plotArea><c:layout/><c:") +
           kind + "><c:grouping val=\"" + grouping + "\"/><c:varyColors val=\"0\"/>" + series +
           (line ? "<c:marker val=\"1\"/>" : "") + "<c:axId val=\"50010001\"/><c:axId val=\"50010002\"/></c:" + kind +
           "><c:catAx><c:axId val=\"50010001\"/><c:scaling><c:orientation val=\"minMax\"/></c:scaling>"
           "<c:delete val=\"0\"/><c:axPos val=\"b\"/><c:tickLblPos val=\"nextTo\"/><c:crossAx val=\"50010002\"/>"
           "<c:crosses val=\"autoZero\"/><c:auto val=\"1\"/><c:lblAlgn val=\"ctr\"/><c:lblOffset val=\"100\"/>"
           "</c:catAx><c:valAx><c:axId val=\"50010002\"/><c:scaling><c:orientation val=\"minMax\"/></c:scaling>"
           "<c:delete val=\"0\"/><c:axPos val=\"l\"/><c:majorGridlines/>"
           "<c:numFmt formatCode=\"General\" sourceLinked=\"1\"/><c:tickLblPos val=\"nextTo\"/>"
           "<c:crossAx val=\"50010001\"/><c:crosses val=\"autoZero\"/><c:crossBetween val=\"" +
           (line ? "between" : "midCat") +
           "\"/></c:valAx></c:plotArea><c:legend><c:legendPos val=\"r\"/><c:overlay val=\"0\"/></c:legend>"
           "<c:plotVisOnly val=\"1\"/><c:dispBlanksAs val=\"" +
           (line ? "gap" : "zero") + "\"/></c:chart></c:chartSpace>";
}

QList<zip::Part> excelSeriesWorkbook()
{
    const QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
    const QByteArray main = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                            "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
    const QByteArray relationships = "<Relationships "
                                     "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    const QByteArray officeRelationship = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    const QByteArray contentType = "application/vnd.openxmlformats-officedocument.";

    QByteArray types = xml + "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                             "<Default Extension=\"rels\" "
                             "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                             "<Default Extension=\"xml\" ContentType=\"application/xml\"/>";
    const auto override = [&](const char *part, const char *type) {
        types += QByteArray("<Override PartName=\"/") + part + "\" ContentType=\"" + contentType + type + "\"/>";
    };
    override("xl/workbook.xml", "spreadsheetml.sheet.main+xml");
    override("xl/worksheets/sheet1.xml", "spreadsheetml.worksheet+xml");
    override("xl/sharedStrings.xml", "spreadsheetml.sharedStrings+xml");
    override("xl/drawings/drawing1.xml", "drawing+xml");
    override("xl/charts/chart1.xml", "drawingml.chart+xml");
    override("xl/charts/chart2.xml", "drawingml.chart+xml");
    override("xl/charts/chart3.xml", "drawingml.chart+xml");
    override("docProps/app.xml", "extended-properties+xml");
    types += "</Types>";

    // Shared strings: 月份, the names, the months.
    QByteArray shared = xml + "<sst " + main + " count=\"7\" uniqueCount=\"7\"><si><t>月份</t></si>";
    for (const char *s : SeriesNames)
        shared += QByteArray("<si><t>") + s + "</t></si>";
    for (const char *s : Months)
        shared += QByteArray("<si><t>") + s + "</t></si>";
    shared += "</sst>";

    QByteArray sheet = xml + "<worksheet " + main + "><sheetData><row r=\"1\">";
    for (int c = 0; c < 4; ++c)
        sheet += QByteArray("<c r=\"") + char('A' + c) + "1\" t=\"s\"><v>" + QByteArray::number(c) + "</v></c>";
    sheet += "</row>";
    for (int month = 0; month < 3; ++month) {
        const QByteArray row = QByteArray::number(month + 2);
        sheet +=
            "<row r=\"" + row + "\"><c r=\"A" + row + "\" t=\"s\"><v>" + QByteArray::number(month + 4) + "</v></c>";
        for (int i = 0; i < 3; ++i)
            sheet += QByteArray("<c r=\"") + char('B' + i) + row + "\"><v>" +
                     QByteArray::number(SeriesValues[i][month]) + "</v></c>";
        sheet += "</row>";
    }
    sheet += "</sheetData><pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" "
             "footer=\"0.3\"/><drawing r:id=\"rId1\"/></worksheet>";

    // The charts one below the other, each 8 columns by 15 rows.
    QByteArray drawing = xml + "<xdr:wsDr "
                               "xmlns:xdr=\"http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing\" "
                               "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\">";
    QByteArray drawingRelationships = xml + relationships;
    for (int n = 1; n <= 3; ++n) {
        const QByteArray id = QByteArray::number(n);
        const auto corner = [](int column, int row) {
            return "<xdr:col>" + QByteArray::number(column) + "</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>" +
                   QByteArray::number(row) + "</xdr:row><xdr:rowOff>0</xdr:rowOff>";
        };
        drawing += "<xdr:twoCellAnchor><xdr:from>" + corner(5, 15 * n - 14) + "</xdr:from><xdr:to>" +
                   corner(13, 15 * n) + "</xdr:to><xdr:graphicFrame macro=\"\"><xdr:nvGraphicFramePr><xdr:cNvPr id=\"" +
                   QByteArray::number(n + 1) + "\" name=\"图表 " + id +
                   "\"/><xdr:cNvGraphicFramePr/></xdr:nvGraphicFramePr><xdr:xfrm><a:off x=\"0\" y=\"0\"/>"
                   "<a:ext cx=\"0\" cy=\"0\"/></xdr:xfrm><a:graphic><a:graphicData "
                   "uri=\"http://schemas.openxmlformats.org/drawingml/2006/chart\"><c:chart "
                   "xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\" "
                   "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" r:id=\"rId" +
                   id + "\"/></a:graphicData></a:graphic></xdr:graphicFrame><xdr:clientData/></xdr:twoCellAnchor>";
        drawingRelationships += "<Relationship Id=\"rId" + id + "\" Type=\"" + officeRelationship +
                                "chart\" Target=\"../charts/chart" + id + ".xml\"/>";
    }
    drawing += "</xdr:wsDr>";
    drawingRelationships += "</Relationships>";

    return {
        {u("[Content_Types].xml"), types},
        {u("_rels/.rels"), xml + relationships + "<Relationship Id=\"rId1\" Type=\"" + officeRelationship +
                               "officeDocument\" Target=\"xl/workbook.xml\"/><Relationship Id=\"rId2\" Type=\"" +
                               officeRelationship +
                               "extended-properties\" Target=\"docProps/app.xml\"/></Relationships>"},
        {u("docProps/app.xml"),
         xml + "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\" "
               "xmlns:vt=\"http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes\">"
               "<Application>Microsoft Excel</Application><DocSecurity>0</DocSecurity><ScaleCrop>false</ScaleCrop>"
               "<AppVersion>16.0300</AppVersion></Properties>"},
        {u("xl/workbook.xml"), xml + "<workbook " + main +
                                   "><sheets><sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {u("xl/_rels/workbook.xml.rels"),
         xml + relationships + "<Relationship Id=\"rId1\" Type=\"" + officeRelationship +
             "worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" Type=\"" + officeRelationship +
             "sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>"},
        {u("xl/sharedStrings.xml"), shared},
        {u("xl/worksheets/sheet1.xml"), sheet},
        {u("xl/worksheets/_rels/sheet1.xml.rels"),
         xml + relationships + "<Relationship Id=\"rId1\" Type=\"" + officeRelationship +
             "drawing\" Target=\"../drawings/drawing1.xml\"/></Relationships>"},
        {u("xl/drawings/drawing1.xml"), drawing},
        {u("xl/drawings/_rels/drawing1.xml.rels"), drawingRelationships},
        {u("xl/charts/chart1.xml"), excelSeriesChart("areaChart", "standard")},
        {u("xl/charts/chart2.xml"), excelSeriesChart("areaChart", "stacked")},
        {u("xl/charts/chart3.xml"), excelSeriesChart("lineChart", "standard")},
    };
}

// Where the workbook of 甲, 乙 and 丙 comes from: our flat source saved by
// the office in a format, or the package as Excel writes it.
struct SeriesSource
{
    const char *name;
    const char *format; // null: the Excel-style package
};

const SeriesSource seriesSources[] = {
    {"ods", "ods"},
    {"xlsByTheOffice", "xls"},
    {"xlsxByTheOffice", "xlsx"},
    {"xlsxByExcel", nullptr},
};

struct SeriesChart
{
    const char *name;
    int chart;
    int type;
    bool plainArea;
};

const SeriesChart seriesCharts[] = {
    {"area", 1, 1, true},
    {"stackedArea", 2, 76, false},
    {"line", 3, 4, false},
};

class SeriesOrder : public ::testing::TestWithParam<std::tuple<SeriesSource, SeriesChart>>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Workbooks::instance->error().isEmpty()) << qPrintable(Workbooks::instance->error());
        const SeriesSource &source = std::get<0>(GetParam());
        if (source.format != nullptr) {
            m_book = Workbooks::instance->workbook(u("series"), QString::fromLatin1(source.format));
        } else {
            m_package = Workbooks::instance->package(u("series-excel"), excelSeriesWorkbook());
            m_book = m_package.get();
        }
        ASSERT_TRUE(m_book);
    }
    ExcelWorkbook *m_book = nullptr;

private:
    std::unique_ptr<ExcelWorkbook> m_package;
};

TEST_P(SeriesOrder, FirstSeriesReadIsTheFilesFirst)
{
    // The office's xls export writes a plain area chart's series last to
    // first, so there the file's first series is 丙; every other file lists
    // 甲 first (read from the files' own bytes).
    const SeriesSource &source = std::get<0>(GetParam());
    const SeriesChart &c = std::get<1>(GetParam());
    const OfficeReading<ExcelChart> chart = m_book->chart(1, c.chart);
    ASSERT_TRUE(chart.hasValue()) << qPrintable(chart.note());
    EXPECT_EQ(chart.value().chartType.value(), c.type);
    const bool last = c.plainArea && qstrcmp(source.format, "xls") == 0;
    EXPECT_EQ(chart.value().seriesName.value(), last ? u("丙") : u("甲"));
    EXPECT_EQ(chart.value().seriesFormula.value(), last
                                                       ? u("=SERIES(Sheet1!$D$1,Sheet1!$A$2:$A$4,Sheet1!$D$2:$D$4,1)")
                                                       : u("=SERIES(Sheet1!$B$1,Sheet1!$A$2:$A$4,Sheet1!$B$2:$B$4,1)"));
}

INSTANTIATE_TEST_SUITE_P(Workbooks, SeriesOrder,
                         ::testing::Combine(::testing::ValuesIn(seriesSources), ::testing::ValuesIn(seriesCharts)),
                         [](const ::testing::TestParamInfo<std::tuple<SeriesSource, SeriesChart>> &info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

class SeriesWorkbook : public CellsWorkbook
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Workbooks::instance->error().isEmpty()) << qPrintable(Workbooks::instance->error());
        m_book = Workbooks::instance->workbook(u("series"), GetParam());
        ASSERT_TRUE(m_book);
    }
    ExcelWorkbook *m_book = nullptr;
};

TEST_P(SeriesWorkbook, MarginsAreNotSnappedToTwips)
{
    // 1.9 cm is 53.858 points; on the twip grid it would read 53.85.
    const ExcelPageSetup page = m_book->pageSetup(1);
    EXPECT_NEAR(page.leftMargin.value(), 53.858, 0.001);
    EXPECT_NEAR(page.rightMargin.value(), 53.858, 0.001);
    EXPECT_NEAR(page.topMargin.value(), 53.858, 0.001);
}

INSTANTIATE_TEST_SUITE_P(Formats, SeriesWorkbook, ::testing::ValuesIn(Formats),
                         [](const ::testing::TestParamInfo<QString> &info) { return info.param.toStdString(); });

// ---- font names the file did not give --------------------------------------------

TEST(OfficeExcel, ChineseTextWithoutAnAsianFontReadsTheLatinOne)
{
    ASSERT_TRUE(Workbooks::instance->error().isEmpty()) << qPrintable(Workbooks::instance->error());
    // Only the flat source names no Asian font: the office's exports write
    // its own default Asian font into the xls and xlsx.
    ExcelWorkbook *book = Workbooks::instance->workbook(u("latinfont"), u("ods"));
    ASSERT_TRUE(book);
    EXPECT_EQ(book->font(1, 1, 1).name.value(), u("Calibri"));
    EXPECT_EQ(book->font(1, 1, 2).name.value(), u("Calibri")) << "Chinese and Latin text";
    EXPECT_EQ(book->font(1, 2, 1).name.value(), u("黑体")) << "an Asian font the file names";
    EXPECT_EQ(book->font(1, 2, 2).name.value(), u("Calibri")) << "Latin text";
}

TEST(OfficeExcel, AnXlsxCellInALatinFontReadsThatFontForChineseText)
{
    ASSERT_TRUE(Workbooks::instance->error().isEmpty()) << qPrintable(Workbooks::instance->error());
    // Hand-written parts: Calibri (the standard font) and Arial cells holding
    // Chinese; Excel names one font per cell.
    const auto book = Workbooks::instance->package(QStringLiteral(OFFICE_FIXTURE_DIR "/excel-latinfont"));
    ASSERT_TRUE(book);
    EXPECT_EQ(book->font(1, 1, 1).name.value(), u("Calibri"));
    EXPECT_EQ(book->font(1, 1, 2).name.value(), u("Arial"));
    EXPECT_EQ(book->font(1, 1, 3).name.value(), u("Calibri"));
}

// ---- workbooks Excel itself saved ---------------------------------------------

class OfficeMade : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Workbooks::instance->error().isEmpty()) << qPrintable(Workbooks::instance->error());
        if (officeMadeFolder(u("excel")).isEmpty())
            GTEST_SKIP() << "the Office-made workbooks (testdata/office-made/excel beside the clone) are absent";
    }
    std::unique_ptr<ExcelWorkbook> open(const char *file) { return Workbooks::instance->officeMade(file); }
};

TEST_F(OfficeMade, TypedCellsFormatsAndWidths)
{
    const auto book = open("tutorial03.xlsx");
    ASSERT_TRUE(book);
    EXPECT_EQ(book->value(1, 2, 2).value(), (ExcelValue{ExcelValueType::Date, 41287, {}})) << "2013-01-13";
    EXPECT_EQ(book->numberFormatLocal(1, 2, 2).value(), u("mmmm d yyyy"));
    EXPECT_EQ(book->value(1, 6, 3).value(), (ExcelValue{ExcelValueType::Number, 1450, {}})) << "SUM(C2:C5)";
    EXPECT_EQ(book->numberFormatLocal(1, 2, 3).value(), u("$#,##0"));
    EXPECT_EQ(book->font(1, 1, 1).fontStyle.value(), u("加粗"));
    EXPECT_EQ(book->font(1, 1, 1).name.value(), u("Calibri"));
    EXPECT_DOUBLE_EQ(book->columnWidth(1, 2).value(), 15) << "set to 15 characters";

    const auto widths = open("colwidth.xls");
    ASSERT_TRUE(widths);
    // Stored as 365, 548, 731 ... 256ths of a digit with the padding.
    const double expected[] = {0.83, 1.43, 2.14, 2.86, 3.57};
    for (int c = 1; c <= 5; ++c)
        EXPECT_DOUBLE_EQ(widths->columnWidth(1, c).value(), expected[c - 1]) << "column " << c;

    const auto dates = open("DateFormats.xls");
    ASSERT_TRUE(dates);
    EXPECT_EQ(dates->value(1, 1, 2).value(), (ExcelValue{ExcelValueType::Date, 39304, {}})) << "2007-08-10";
    EXPECT_EQ(dates->numberFormatLocal(1, 1, 2).value(), u("d-mmm-yy"));
    EXPECT_EQ(dates->numberFormatLocal(1, 3, 2).value(), u("m/d/yyyy"));
}

TEST_F(OfficeMade, RowHeightsAndMerges)
{
    const auto rows = open("set_row01.xlsx");
    ASSERT_TRUE(rows);
    const struct
    {
        int row;
        double height;
    } heights[] = {{1, 0.75}, {2, 1.5}, {4, 3}, {5, 15}, {12, 9}, {19, 14.25}, {22, 16.5}};
    for (const auto &h : heights)
        EXPECT_DOUBLE_EQ(rows->rowHeight(1, h.row).value(), h.height) << "row " << h.row;

    const auto merged = open("merge_range01.xlsx");
    ASSERT_TRUE(merged);
    EXPECT_EQ(merged->mergeArea(1, 2, 2).value(), u("$B$2:$D$2"));
    EXPECT_EQ(merged->mergeArea(1, 2, 4).value(), u("$B$2:$D$2"));
    EXPECT_EQ(merged->cellFormat(1, 2, 2).horizontalAlignment.value(), -4108);
    EXPECT_EQ(merged->value(1, 2, 2).value().text, u("Foo"));
}

TEST_F(OfficeMade, TwelveBorderLines)
{
    const auto book = open("55341_CellStyleBorder.xls");
    ASSERT_TRUE(book);
    const struct
    {
        const char *name;
        int lineStyle;
        int weight;
    } lines[] = {
        {"hair", 1, 1},
        {"dotted", -4118, 2},
        {"dashDotDot", 5, 2},
        {"dashed", -4115, 2},
        {"thin", 1, 2},
        {"mediumDashDotDot", 5, -4138},
        {"slantDashDotKeptAsMediumDashDot", 4, -4138}, // the office has no slanted line
        {"mediumDashDot", 4, -4138},
        {"mediumDashed", -4115, -4138},
        {"medium", 1, -4138},
        {"thick", 1, 4},
        {"double", -4119, 4},
    };
    for (int i = 0; i < int(std::size(lines)); ++i) {
        SCOPED_TRACE(lines[i].name);
        const ExcelBorder &bottom = book->cellFormat(1, i + 1, i + 1).bottom;
        EXPECT_EQ(bottom.lineStyle.value(), lines[i].lineStyle);
        EXPECT_EQ(bottom.weight.value(), lines[i].weight);
    }
}

TEST_F(OfficeMade, ChineseWorkbookFontsAndMerges)
{
    const auto book = open("19599-2.xls");
    ASSERT_TRUE(book);
    EXPECT_EQ(book->worksheetName(1).value(), u("汇总"));
    EXPECT_EQ(book->mergeArea(1, 1, 1).value(), u("$A$1:$D$1"));
    // 黑体 and 宋体 are not installed here; their names are read all the same.
    EXPECT_EQ(book->font(1, 1, 2).name.value(), u("黑体"));
    EXPECT_EQ(book->font(1, 1, 2).size.value(), 14);
    EXPECT_EQ(book->font(1, 3, 1).name.value(), u("宋体"));
    EXPECT_EQ(book->font(1, 3, 1).fontStyle.value(), u("加粗"));
    EXPECT_EQ(book->font(1, 5, 2).size.value(), 10.5);
    EXPECT_EQ(book->pageSetup(1).paperSize.value(), XlPaperA4);
}

TEST_F(OfficeMade, PageSetupHeadersAndFooters)
{
    const auto header = open("header01.xlsx");
    ASSERT_TRUE(header);
    const ExcelPageSetup page = header->pageSetup(1);
    EXPECT_EQ(page.leftHeader.value(), u("&P"));
    EXPECT_EQ(page.centerHeader.value(), QString());
    EXPECT_NEAR(page.topMargin.value(), 53.858, 0.1) << "0.748 inch";
    EXPECT_NEAR(page.leftMargin.value(), 51.024, 0.1);
    EXPECT_EQ(page.paperSize.value(), XlPaperA4);

    const auto landscape = open("landscape01.xlsx");
    ASSERT_TRUE(landscape);
    EXPECT_EQ(landscape->pageSetup(1).orientation.value(), 2);
    EXPECT_DOUBLE_EQ(landscape->pageSetup(1).topMargin.value(), 54);
    EXPECT_DOUBLE_EQ(landscape->pageSetup(1).rightMargin.value(), 50.4);

    const auto all = open("EmbeddedChartHeaderTest.xls");
    ASSERT_TRUE(all);
    const ExcelPageSetup six = all->pageSetup(1);
    EXPECT_EQ(six.leftHeader.value(), u("Top Left"));
    EXPECT_EQ(six.centerHeader.value(), u("Top Center"));
    EXPECT_EQ(six.rightHeader.value(), u("Top Right"));
    EXPECT_EQ(six.leftFooter.value(), u("Bottom Left"));
    EXPECT_EQ(six.centerFooter.value(), u("Bottom Center"));
    EXPECT_EQ(six.rightFooter.value(), u("Bottom Right"));
}

TEST_F(OfficeMade, Charts)
{
    const auto column = open("chart_title02.xlsx");
    ASSERT_TRUE(column);
    const ExcelChart titled = column->chart(1, 1).value();
    EXPECT_EQ(titled.chartType.value(), 51);
    EXPECT_EQ(titled.title.value(), u("Title!"));
    EXPECT_TRUE(titled.hasLegend.value());
    EXPECT_EQ(titled.seriesFormula.value(), u("=SERIES(,,Sheet1!$A$1:$A$5,1)"));

    const auto pie = open("chart_axis06.xlsx");
    ASSERT_TRUE(pie);
    const ExcelChart p = pie->chart(1, 1).value();
    EXPECT_EQ(p.chartType.value(), 5);
    EXPECT_EQ(p.title.value(), u("Title"));
    EXPECT_EQ(p.seriesFormula.value(), u("=SERIES(,Sheet1!$A$1:$A$3,Sheet1!$B$1:$B$3,1)"));

    const auto line = open("chart_line01.xlsx");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->chart(1, 1).value().chartType.value(), 4);

    const auto four = open("chartdemo.xls");
    ASSERT_TRUE(four);
    EXPECT_EQ(four->chartCount(1).value(), 4);
    const ExcelChart first = four->chart(1, 1).value();
    EXPECT_EQ(first.seriesFormula.value(), u("=SERIES(Sheet1!$A$2,Sheet1!$B$1:$M$1,Sheet1!$B$2:$M$2,1)"));
    EXPECT_EQ(first.seriesName.value(), u("2001"));
    const ExcelChart named = four->chart(1, 4).value();
    EXPECT_EQ(named.seriesName.value(), u("Pie3D")) << "a name typed into the chart";
    EXPECT_EQ(named.seriesFormula.value(), u("=SERIES(\"Pie3D\",Sheet1!$B$1:$M$1,Sheet1!$B$3:$M$3,1)"));
}

TEST_F(OfficeMade, ColumnsWithoutAWidthReadTheStandardWidth)
{
    const auto book = open("tutorial03.xlsx");
    ASSERT_TRUE(book);
    // Only column B has a width of its own; the others are Excel's standard
    // 64 pixels of 7-pixel digits.
    for (const int column : {1, 3, 4, 30})
        EXPECT_DOUBLE_EQ(book->columnWidth(1, column).value(), 8.43) << "column " << column;
    EXPECT_DOUBLE_EQ(book->columnWidth(1, 2).value(), 15);
}

TEST_F(OfficeMade, AreaChartSeriesInTheWorkbooksOrder)
{
    const auto book = open("WithThreeCharts.xls");
    ASSERT_TRUE(book);
    const ExcelChart area = book->chart(3, 1).value();
    EXPECT_EQ(area.chartType.value(), 1);
    EXPECT_EQ(area.seriesName.value(), u("Squares"));
    EXPECT_EQ(area.seriesFormula.value(), u("=SERIES(\"Squares\",,Sheet1!$E$1:$E$6,1)"));
    const ExcelChart line = book->chart(2, 1).value();
    EXPECT_EQ(line.seriesName.value(), u("1st Column")) << "a line chart keeps its order";
}

TEST(OfficeExcel, AnXlsxChartSheetIsNoWorksheet)
{
    ASSERT_TRUE(Workbooks::instance->error().isEmpty()) << qPrintable(Workbooks::instance->error());
    // Hand-written parts: 数据, the chart sheet 图表, 汇总.
    const auto book = Workbooks::instance->package(QStringLiteral(OFFICE_FIXTURE_DIR "/excel-chartsheet"));
    ASSERT_TRUE(book);
    EXPECT_EQ(book->worksheetCount().value(), 2);
    EXPECT_EQ(book->worksheetName(1).value(), u("数据"));
    EXPECT_EQ(book->worksheetName(2).value(), u("汇总"));
    EXPECT_EQ(book->value(2, 1, 1).value().text, u("汇总表"));
    EXPECT_TRUE(book->worksheetName(3).isAbsent());
}

TEST_F(OfficeMade, ChartSheetsAreNoWorksheets)
{
    // 40 sheets, 17 of them chart sheets after their tables from the 8th on.
    const auto book = open("12843-1.xls");
    ASSERT_TRUE(book);
    EXPECT_EQ(book->worksheetCount().value(), 23);
    EXPECT_EQ(book->worksheetName(7).value(), u("POTS-表"));
    EXPECT_EQ(book->worksheetName(8).value(), u("BRA-表"));
    EXPECT_EQ(book->value(8, 1, 1).value().text, u("三區分公司九十一年度ISDN-BRA設備暨使用率統計表"));
    EXPECT_EQ(book->worksheetName(23).value(), u("MARI-表"));
    EXPECT_TRUE(book->worksheetName(24).isAbsent());
    EXPECT_EQ(book->chartCount(8).value(), 0) << "a worksheet, not the chart sheet before it";
}

// ---- our reads inside the office and from here ---------------------------------

template <typename T> QString said(const OfficeReading<T> &r)
{
    if (const std::optional<QString> alike = saidAlike(r))
        return *alike;
    if constexpr (std::is_same_v<T, QString>)
        return QString(); // said alike above
    else if constexpr (std::is_same_v<T, ExcelValue>)
        return QStringLiteral("type %1 number %2 text \"%3\"")
            .arg(int(r.value().type))
            .arg(r.value().number, 0, 'g', 17)
            .arg(r.value().text);
    else if constexpr (std::is_same_v<T, ExcelChart>)
        return u("read");
    else
        return QString::number(r.value(), 'g', 17);
}

#define SAY(object, member) out << (u(#member "=") + said((object).member))

void sayBorder(QStringList &out, const char *edge, const ExcelBorder &b)
{
    out << QString::fromLatin1(edge);
    SAY(b, lineStyle);
    SAY(b, weight);
    SAY(b, colorIndex);
}

void sayChart(QStringList &out, const OfficeReading<ExcelChart> &chart)
{
    out << said(chart);
    if (!chart.hasValue())
        return;
    const ExcelChart &c = chart.value();
    SAY(c, chartType);
    SAY(c, seriesFormula);
    SAY(c, seriesName);
    SAY(c, hasTitle);
    SAY(c, title);
    SAY(c, hasDataLabel);
    SAY(c, dataLabelText);
    SAY(c, hasLegend);
    SAY(c, legendPosition);
    SAY(c, categoryAxis.hasTitle);
    SAY(c, categoryAxis.text);
    SAY(c, valueAxis.hasTitle);
    SAY(c, valueAxis.text);
}

// Every reading the workbook offers, one line each: the cells of the first
// sheets (and cells past the block read at once, and past Excel's limits),
// every sheet's rows, columns, charts and page setup.
QStringList everyReading(ExcelWorkbook &book)
{
    QStringList out;
    const OfficeReading<int> sheets = book.worksheetCount();
    out << u("sheets=") + said(sheets);
    const int count = sheets.hasValue() ? sheets.value() : 0;
    const QList<int> lines = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 100};
    const QList<int> columns = {1, 2, 3, 4, 5, 6, 7, 8, 9, 100};
    for (int sheet = 0; sheet <= count + 1; ++sheet) {
        out << QStringLiteral("sheet %1 ").arg(sheet) + said(book.worksheetName(sheet));
        if (sheet <= 3) {
            for (int row : lines) {
                for (int column : columns) {
                    out << QStringLiteral("cell %1 %2").arg(row).arg(column);
                    out << said(book.value(sheet, row, column)) << said(book.numberFormatLocal(sheet, row, column))
                        << said(book.mergeArea(sheet, row, column));
                    const ExcelCellFormat f = book.cellFormat(sheet, row, column);
                    SAY(f, horizontalAlignment);
                    SAY(f, verticalAlignment);
                    SAY(f, wrapText);
                    SAY(f, interiorColorIndex);
                    sayBorder(out, "left", f.left);
                    sayBorder(out, "top", f.top);
                    sayBorder(out, "bottom", f.bottom);
                    sayBorder(out, "right", f.right);
                    const ExcelFont font = book.font(sheet, row, column);
                    SAY(font, name);
                    SAY(font, size);
                    SAY(font, fontStyle);
                    SAY(font, colorIndex);
                    SAY(font, underline);
                }
            }
            // Past Excel's columns and rows, and before the first.
            out << u("beyond ") + said(book.value(sheet, 1, 16385)) + said(book.font(sheet, 1048577, 1).name) +
                       said(book.mergeArea(sheet, 0, 1)) + said(book.numberFormatLocal(sheet, 1, 16384));
        }
        for (int line : columns)
            out << QStringLiteral("row %1 ").arg(line) + said(book.rowHeight(sheet, line)) +
                       QStringLiteral(" column %1 ").arg(line) + said(book.columnWidth(sheet, line));
        const OfficeReading<int> charts = book.chartCount(sheet);
        out << u("charts=") + said(charts);
        for (int n = 0; n <= (charts.hasValue() ? charts.value() : 0) + 1; ++n) {
            // One part first, as a check asks, then the rest.
            out << said(book.chartParts(sheet, n, ExcelChartLabels).value().hasDataLabel);
            sayChart(out, book.chart(sheet, n));
        }
        const ExcelPageSetup p = book.pageSetup(sheet);
        SAY(p, topMargin);
        SAY(p, bottomMargin);
        SAY(p, leftMargin);
        SAY(p, rightMargin);
        SAY(p, paperSize);
        SAY(p, orientation);
        SAY(p, leftHeader);
        SAY(p, centerHeader);
        SAY(p, rightHeader);
        SAY(p, leftFooter);
        SAY(p, centerFooter);
        SAY(p, rightFooter);
    }
    return out;
}

#undef SAY

void expectSameReadings(const QString &path)
{
    ExcelOpenResult inside = openAs<ExcelWorkbook>(Workbooks::instance->session(), path);
    ASSERT_TRUE(inside.ok()) << qPrintable(inside.error);
    ExcelOpenResult here = openAs<ExcelWorkbook>(Workbooks::instance->sessionReadingFromHere(), path);
    ASSERT_TRUE(here.ok()) << qPrintable(here.error);
    const QStringList expected = everyReading(*here.document);
    const QStringList got = everyReading(*inside.document);
    ASSERT_GT(expected.size(), 1000);
    ASSERT_EQ(got.size(), expected.size());
    int differences = 0;
    for (qsizetype i = 0; i < got.size() && differences < 20; ++i) {
        EXPECT_EQ(got.at(i).toStdString(), expected.at(i).toStdString()) << "line " << i;
        differences += got.at(i) != expected.at(i) ? 1 : 0;
    }
    ASSERT_FALSE(expected.join(u("\n")).contains(u("no longer open"))) << "a read failed";
}

class ReadingPlaces : public ::testing::TestWithParam<std::tuple<const char *, QString>>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Workbooks::instance->error().isEmpty()) << qPrintable(Workbooks::instance->error());
    }
};

// The reads run inside the office (our component loaded there) and the
// same reads made from here give the same readings, every one of them.
TEST_P(ReadingPlaces, InsideTheOfficeAndFromHereReadTheSame)
{
    expectSameReadings(
        Workbooks::instance->path(QString::fromLatin1(std::get<0>(GetParam())), std::get<1>(GetParam())));
}

INSTANTIATE_TEST_SUITE_P(Workbooks, ReadingPlaces,
                         ::testing::Combine(::testing::Values("cells", "charts", "series", "latinfont"),
                                            ::testing::ValuesIn(Formats)),
                         [](const ::testing::TestParamInfo<std::tuple<const char *, QString>> &info) {
                             return std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param).toStdString();
                         });

class OfficeMadeReadingPlaces : public ::testing::TestWithParam<const char *>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Workbooks::instance->error().isEmpty()) << qPrintable(Workbooks::instance->error());
        if (officeMadeFolder(u("excel")).isEmpty())
            GTEST_SKIP() << "the Office-made workbooks (testdata/office-made/excel beside the clone) are absent";
    }
};

TEST_P(OfficeMadeReadingPlaces, InsideTheOfficeAndFromHereReadTheSame)
{
    expectSameReadings(Workbooks::instance->officeMadeCopy(QString::fromLatin1(GetParam())));
}

INSTANTIATE_TEST_SUITE_P(Workbooks, OfficeMadeReadingPlaces,
                         ::testing::Values("12843-1.xls", "19599-2.xls", "44235.xls", "54071.xlsx",
                                           "55341_CellStyleBorder.xls", "DateFormats.xls",
                                           "EmbeddedChartHeaderTest.xls", "Issue1252.xlsx", "SimpleChart.xls",
                                           "WithThreeCharts.xls", "chart_axis06.xlsx", "chart_line01.xlsx",
                                           "chart_title02.xlsx", "chartdemo.xls", "colwidth.xls", "format12.xlsx",
                                           "format16.xlsx", "header01.xlsx", "landscape01.xlsx", "merge_range01.xlsx",
                                           "set_row01.xlsx", "tutorial03.xlsx"),
                         [](const ::testing::TestParamInfo<const char *> &info) {
                             std::string name;
                             for (const char *c = info.param; *c != '\0'; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

// ---- losing the office ----------------------------------------------------------

TEST(OfficeExcel, StoppedOfficeLeavesEveryReadAbsent)
{
    ASSERT_TRUE(Workbooks::instance->error().isEmpty()) << qPrintable(Workbooks::instance->error());
    ExcelWorkbook *book = Workbooks::instance->workbook(u("cells"), u("ods"));
    ASSERT_TRUE(book);
    ASSERT_EQ(book->worksheetCount().value(), 2);
    Workbooks::instance->session().stopOffice();
    EXPECT_FALSE(book->isOpen());
    EXPECT_TRUE(book->worksheetCount().isAbsent());
    EXPECT_TRUE(book->value(1, 1, 1).isAbsent());
    EXPECT_TRUE(book->font(1, 1, 1).name.isAbsent());
    EXPECT_TRUE(book->chart(1, 1).isAbsent());
    EXPECT_TRUE(book->pageSetup(1).centerHeader.isAbsent());
    // The next open starts the office again.
    ExcelWorkbook *again = Workbooks::instance->workbook(u("cells"), u("xlsx"));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->worksheetName(1).value(), u("成绩"));
}

} // namespace
