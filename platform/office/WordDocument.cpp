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

} // namespace platform::office
