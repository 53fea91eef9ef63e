#include "exampad/exam/PracticeItem.h"

#include "exampad/shared/GlobalState.h"

namespace exampad {

std::optional<PracticeItem> currentPracticeItem()
{
    if (PracticeMode != UnitPracticeMode)
        return std::nullopt;
    return PracticeItem{CurUnit, CurPaper};
}

} // namespace exampad
