// Chart sheets told apart from worksheets in the file's own bytes.

#include "platform/office/ExcelSheetKinds.h"
#include "platform/office/testing/OfficeFixtures.h"
#include "testing/TestText.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace platform::office;

namespace {

using K = ExcelSheetKind;

const QByteArray Rels = R"(<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet2.xml"/>
<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/chartsheet" Target="chartsheets/sheet1.xml"/>
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>
<Relationship Id="rId4" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>
</Relationships>)";

QByteArray workbook(const QByteArray &sheets)
{
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>)" +
           sheets + "</sheets></workbook>";
}

TEST(ExcelSheetKinds, AnXlsxWorkbookListsItsChartSheetsApart)
{
    const auto kinds = xlsxSheetKinds(workbook(R"(<sheet name="数据" sheetId="1" r:id="rId1"/>
<sheet name="图表1" sheetId="2" r:id="rId2"/><sheet name="汇总" sheetId="3" r:id="rId3"/>)"),
                                      Rels);
    ASSERT_TRUE(kinds);
    EXPECT_EQ(*kinds, (QList<K>{K::Worksheet, K::Chart, K::Worksheet}));
    EXPECT_EQ(worksheetNumbers(*kinds), (QList<int>{1, 3})) << "Excel's second worksheet is the office's third sheet";
}

TEST(ExcelSheetKinds, ASheetWithoutARelationshipLeavesItUntold)
{
    EXPECT_FALSE(xlsxSheetKinds(workbook(R"(<sheet name="a" sheetId="1" r:id="rId9"/>)"), Rels));
    EXPECT_FALSE(xlsxSheetKinds(workbook("<sheet"), Rels)) << "broken XML";
}

TEST(ExcelSheetKinds, BiffRecordsMarkChartSheetsAndModules)
{
    const auto record = [](quint16 type, const QByteArray &body) {
        QByteArray r;
        r.append(char(type & 0xFF)).append(char(type >> 8));
        r.append(char(body.size() & 0xFF)).append(char(body.size() >> 8));
        return r + body;
    };
    const auto sheet = [&](char type) { return record(0x0085, QByteArray("\0\0\0\0\0", 5) + type + "\x01\x00s"); };
    const QByteArray stream = record(0x0809, QByteArray(16, '\0')) + sheet(0) + sheet(2) + sheet(6) + sheet(0) +
                              record(0x000A, {}) + sheet(2);
    const auto kinds = xlsSheetKinds(stream);
    ASSERT_TRUE(kinds);
    EXPECT_EQ(*kinds, (QList<K>{K::Worksheet, K::Chart, K::Worksheet})) << "the module is no sheet";
    EXPECT_FALSE(xlsSheetKinds(QByteArray("not a workbook stream")));
    EXPECT_FALSE(xlsSheetKinds(stream.left(30))) << "cut before its end";
    EXPECT_FALSE(xlsSheetKinds(stream.left(27))) << "cut inside a sheet record";
}

TEST(ExcelSheetKinds, OtherFilesTellNothing)
{
    EXPECT_FALSE(compoundFileStream(QByteArray(600, 'x'), u("Workbook")));
    QByteArray header = QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(1024, '\xff');
    EXPECT_FALSE(compoundFileStream(header, u("Workbook"))) << "a compound file's header with nothing behind it";
    EXPECT_FALSE(excelSheetKinds(u("/no/such/file.xls")));
}

TEST(ExcelSheetKinds, AnExcelMadeWorkbookWithChartSheets)
{
    const QString folder = officeMadeFolder(u("excel"));
    if (folder.isEmpty())
        GTEST_SKIP() << "the Office-made workbooks (testdata/office-made/excel beside the clone) are absent";
    const auto kinds = excelSheetKinds(QDir(folder).filePath(u("12843-1.xls")));
    ASSERT_TRUE(kinds);
    EXPECT_EQ(kinds->size(), 40);
    EXPECT_EQ(kinds->count(K::Chart), 17);
    const auto plain = excelSheetKinds(QDir(folder).filePath(u("tutorial03.xlsx")));
    ASSERT_TRUE(plain);
    EXPECT_EQ(*plain, QList<K>{K::Worksheet});
}

} // namespace
