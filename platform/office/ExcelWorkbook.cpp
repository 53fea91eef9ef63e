#include "platform/office/ExcelWorkbook.h"

namespace platform::office {

ExcelWorkbook::~ExcelWorkbook() = default;

const ExcelBorder &ExcelCellFormat::border(ExcelEdge edge) const
{
    switch (edge) {
    case ExcelEdge::Left:
        return left;
    case ExcelEdge::Top:
        return top;
    case ExcelEdge::Bottom:
        return bottom;
    case ExcelEdge::Right:
        break;
    }
    return right;
}

QString excelMixedNote()
{
    return QStringLiteral("the cell's text is formatted in parts");
}

} // namespace platform::office
