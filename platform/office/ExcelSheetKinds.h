#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// Which sheets of an Excel file are chart sheets, read from the file's own
// bytes: the office turns a chart sheet into an ordinary worksheet, while
// Excel's Worksheets collection leaves chart sheets out.
namespace platform::office {

enum class ExcelSheetKind { Worksheet, Chart };

// The sheets in the workbook's order, as the office lists them (an xls
// file's Visual Basic modules, which the office does not list, are left
// out); nothing when the file is neither an xls nor an xlsx file or cannot
// be read.
std::optional<QList<ExcelSheetKind>> excelSheetKinds(const QString &path);

// The same from the bytes of an xls file's workbook stream (its BIFF
// records) or of an xlsx file's workbook part and its relationships.
std::optional<QList<ExcelSheetKind>> xlsSheetKinds(const QByteArray &workbookStream);
std::optional<QList<ExcelSheetKind>> xlsxSheetKinds(const QByteArray &workbookXml, const QByteArray &workbookRels);

// The stream named `name` ("Workbook") of a compound file; nothing when
// `file` is not one or has no such stream.
std::optional<QByteArray> compoundFileStream(const QByteArray &file, const QString &name);

// Office numbers of Excel's worksheets: entry i is the office's sheet
// number (from 1) of Excel's worksheet i + 1.
QList<int> worksheetNumbers(const QList<ExcelSheetKind> &kinds);

} // namespace platform::office
