#pragma once

// How the program's windows open each other. main() installs this once;
// tests of the hand-overs between windows install the very same wiring, so a
// window that closes into nothing fails a test instead of stranding a student.
namespace exampad {

void installWindowOpeners();

} // namespace exampad
