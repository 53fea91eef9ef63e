#include "exampad/shared/ProgramDefaults.h"

#include "exampad/shared/DataFiles.h"
#include "exampad/shared/GlobalState.h"
#include "platform/layout/Twips.h"
#include "platform/text/TextFile.h"
#include "platform/text/Utf8.h"
#include "platform/vb/VbText.h"

namespace exampad {

namespace {
constexpr qint32 AccentColour = 0xD08500;
constexpr double ButtonPoints = 12;
} // namespace

void applyProgramDefaults()
{
    ScaleX = platform::layout::scaleX();
    ScaleY = platform::layout::scaleY();
    SepChar = u("◎");
    ThemeColor = AccentColour;
    BtnFontSize = ButtonPoints * ScaleX;
    BtnFontName = u("宋体");
    if (const auto mark = platform::text::firstLine(dataFile(files::DetailMark)))
        DebugMark = platform::vb::trim(*mark);
}

} // namespace exampad
