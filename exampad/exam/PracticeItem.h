#pragma once

#include <QtGlobal>

#include <optional>

namespace exampad {

// The practice item a question window works for: its result letter is kept
// there, and leaving the window returns to its unit.
struct PracticeItem
{
    qint16 unit = 0;
    // The item's place in the unit, which is its letter's place too.
    qint16 item = 0;
};

// The running set's item as the program-wide state holds it (CurUnit and
// CurPaper); none outside unit practice. For the openers, which keep the
// running set there.
std::optional<PracticeItem> currentPracticeItem();

} // namespace exampad
