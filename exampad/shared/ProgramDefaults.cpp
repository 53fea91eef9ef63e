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
    // Without a data folder there is no marker to read, and a bare name
    // would be looked for in the working folder.
    if (DataPath.isEmpty())
        return;
    if (const auto mark = platform::text::firstLine(dataFile(files::DetailMark), dataFolderRules()))
        DebugMark = platform::vb::trim(*mark);
}

} // namespace exampad
