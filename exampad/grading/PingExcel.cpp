#include "exampad/grading/PingExcel.h"

#include "exampad/grading/WorkCopy.h"
#include "exampad/shared/DataFiles.h"

namespace exampad {

namespace grading {

using namespace platform::office;

ExcelFamily excelFamily(QStringView selector)
{
    // Compared as the codes of its characters, as the data was written.
    if (selector.size() == 2 && selector.compare(u"00") >= 0 && selector.compare(u"99") <= 0)
        return ExcelFamily::Cell;
    if (selector == u"CH")
        return ExcelFamily::Chart;
    if (selector == u"PA" || selector == u"PH" || selector == u"PF")
        return ExcelFamily::Page;
    return ExcelFamily::None;
}

QString missingWorksheet(int sheetNo)
{
    return QStringLiteral(" 没有找到第%1个工作表").arg(sheetNo);
}

PointResult gradeExcelPoint(ExcelWorkbook &book, const PointHead &head)
{
    const ExcelPoint point = excelPoint(head.line);
    // A worksheet the workbook does not have: the point is lost, and the
    // student reads why.
    const OfficeReading<int> count = book.worksheetCount();
    if (!count.hasValue() || point.sheetNo < 1 || point.sheetNo > count.value())
        return PointResult::failedWithoutPenalty(missingWorksheet(point.sheetNo));
    switch (excelFamily(point.selector)) {
    case ExcelFamily::Cell:
        return checkExcelCell(book, point);
    case ExcelFamily::Chart:
        return checkExcelChart(book, point);
    case ExcelFamily::Page:
        return checkExcelPage(book, point);
    case ExcelFamily::None:
        break;
    }
    return PointResult::failedWithoutPenalty(noSuchRequirement());
}

void gradeExcelRow(QuestionRow &row, const GradingContext &context)
{
    WorkCopy copy = openWorkCopy(row, context, QString::fromLatin1(files::ExcelWorkCopy), DocumentKind::Spreadsheet);
    ExcelWorkbook *book = copy.as<ExcelWorkbook>();
    if (book == nullptr) {
        failRow(row, context, copy.failure);
        return;
    }
    gradeRow(row, context,
             Grader{QStringLiteral("Excel"), [book](const PointHead &head) { return gradeExcelPoint(*book, head); }});
    book->close();
}

} // namespace grading
} // namespace exampad
