#pragma once

#include "exampad/grading/ExcelChecks.h"
#include "exampad/grading/GradingContract.h"
#include "platform/office/ExcelWorkbook.h"

#include <QStringView>

// The grader of Excel questions (kind "E"): it reads a copy of the workbook
// the student saved, through our own office, against the question's scoring
// points.
namespace exampad {

namespace grading {

// Which checks a selector leads to.
enum class ExcelFamily {
    Cell,  // "00" to "99": sheet, content and format checks
    Chart, // "CH"
    Page,  // "PA", "PH", "PF"
    None,
};
ExcelFamily excelFamily(QStringView selector);

// " 没有找到第n个工作表": a point's worksheet is not in the workbook.
QString missingWorksheet(int sheetNo);

// One scoring point: its worksheet, its family and its check.
PointResult gradeExcelPoint(platform::office::ExcelWorkbook &book, const PointHead &head);

// Grades the row on the work copy "mvexstu.rar" of the student's workbook,
// made in the program folder; the student's own office is never touched.
void gradeExcelRow(QuestionRow &row, const GradingContext &context);

} // namespace grading
} // namespace exampad
