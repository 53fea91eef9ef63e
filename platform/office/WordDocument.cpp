#include "platform/office/WordDocument.h"

namespace platform::office {

WordDocument::~WordDocument() = default;

const WordBorder &WordCell::border(WordBorderSide side) const
{
    switch (side) {
    case WordBorderSide::Top:
        return top;
    case WordBorderSide::Left:
        return left;
    case WordBorderSide::Bottom:
        return bottom;
    case WordBorderSide::Right:
        break;
    }
    return right;
}

WordCellPart borderPart(WordBorderSide side)
{
    switch (side) {
    case WordBorderSide::Top:
        return WordCellPart::TopBorder;
    case WordBorderSide::Left:
        return WordCellPart::LeftBorder;
    case WordBorderSide::Bottom:
        return WordCellPart::BottomBorder;
    case WordBorderSide::Right:
        break;
    }
    return WordCellPart::RightBorder;
}

WordCell cellParts(const WordCell &cell, WordCellParts parts)
{
    WordCell only;
    only.rowIndex = cell.rowIndex;
    only.columnIndex = cell.columnIndex;
    only.range = cell.range;
    const auto keep = [&](WordCellPart part, auto member) {
        if (parts.testFlag(part))
            only.*member = cell.*member;
    };
    keep(WordCellPart::Width, &WordCell::width);
    keep(WordCellPart::Height, &WordCell::height);
    keep(WordCellPart::Height, &WordCell::heightRule);
    keep(WordCellPart::VerticalAlignment, &WordCell::verticalAlignment);
    keep(WordCellPart::Shading, &WordCell::shading);
    keep(WordCellPart::TopBorder, &WordCell::top);
    keep(WordCellPart::LeftBorder, &WordCell::left);
    keep(WordCellPart::BottomBorder, &WordCell::bottom);
    keep(WordCellPart::RightBorder, &WordCell::right);
    return only;
}

} // namespace platform::office
