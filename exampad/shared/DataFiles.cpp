/*
 * Builds the paths of data-folder and state-folder files from the globals DataPath and
 * ProgramFolder, and tells whether a name is one of the fixed data-folder files. Paths are plain
 * concatenations: dataFile() relies on DataPath ending in a separator, while stateFile() inserts
 * its own.
 */
#include "exampad/shared/DataFiles.h"

#include "exampad/shared/GlobalState.h"
#include "platform/vb/VbText.h"

#include <algorithm>
#include <iterator>

namespace exampad {

QString dataFile(const char *name)
{
    return DataPath + QLatin1String(name);
}

bool isReservedDataFile(const QString &name)
{
    using namespace files;
    static const char *const Named[] = {ProductInfo,       FirstRunMarker,  DetailMark,       News,
                                        BankVersion,       DataEdition,     Counts,           Intro,
                                        UnitList,          PaperList,       ChoiceBank,       TrueFalseBank,
                                        TypingBank,        HandCursor,      WindowIcon,       CloseButton,
                                        SplashPicture,     HomeBackground,  ExamBackground,   PageTabFace,
                                        UnitTabFace,       SmallButtonFace, ItemButtonFace,   EvenPaperFace,
                                        OddPaperFace,      BigButtonFace,   ChoiceButtonFace, LoginButtonFace,
                                        MessageBackground, MessageSymbol};
    const auto matches = [&name](const char *reserved) {
        // ShortcutPictures starts with an empty entry, because the shortcuts are numbered from 1;
        // the *reserved test skips it, so an empty name never matches.
        return *reserved && name.compare(QLatin1String(reserved), Qt::CaseInsensitive) == 0;
    };
    return std::any_of(std::begin(Named), std::end(Named), matches) ||
           std::any_of(std::begin(HomePagePictures), std::end(HomePagePictures), matches) ||
           std::any_of(std::begin(ShortcutPictures), std::end(ShortcutPictures), matches);
}

QString stateFile(const QString &programFolder, const QString &name)
{
    return programFolder + QLatin1Char('/') + QLatin1String(files::StateFolder) + QLatin1Char('/') + name;
}

QString scoreHistoryPath(const QString &programFolder, int paper)
{
    // With twoDigits(7) giving "07", paper 7 maps to ProgramFolder/ksdata/288007.rar.
    return stateFile(programFolder, QLatin1String(files::ScoreHistoryPrefix) + platform::vb::twoDigits(paper) +
                                        QStringLiteral(".rar"));
}

// Both functions read the global at call time, so rules made before DataPath or ProgramFolder is
// set keep the older value.
platform::text::ReadRules dataFolderRules(qint64 maxBytes)
{
    return {DataPath, maxBytes};
}

platform::text::ReadRules programFolderRules(qint64 maxBytes)
{
    return {ProgramFolder, maxBytes};
}

} // namespace exampad
