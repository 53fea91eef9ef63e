#pragma once

// The program-wide values every window and grader reads and nothing loads
// from a file of its own: the screen's scale, the separator of question
// texts, the accent colour, the button font, and the detail marker of the
// data folder. The home window sets them at every load; whatever runs
// without it (a grader, a tool, a test) calls this first.
namespace exampad {

// Sets ScaleX, ScaleY (from the primary screen; 1 without one), SepChar
// "◎", ThemeColor &HD08500, BtnFontName "宋体", BtnFontSize 12 x ScaleX and,
// when DataPath names a data folder whose "288886.rar" has a line,
// DebugMark from it.
void applyProgramDefaults();

} // namespace exampad
