/*
 * Defines the storage for the program-wide variables declared in the header, each with its
 * fresh-start value. resetGlobalState writes those same values back.
 */
#include "exampad/shared/GlobalState.h"

namespace exampad {

QString ProgramFolder;
QString ProgramName;
QString AppTitle;
QString DataPath;
QString KsPath;
double ScaleX = 1.0;
double ScaleY = 1.0;
qint16 EditionNo = 0;
QString ModuleName;
std::array<QString, ProInfoEntries> ProInfo;
qint16 PracticeMode = 0;
qint16 CurPaper = 0;
qint16 CurUnit = 0;
qint16 TiCount = 0;
qint16 CurTi = 0;
QString PaperName;
QString SelRange;
bool YiPing = false;
bool KanDaAn = false;
qint16 ReturnPage = 0;
qint16 RemainTime = 0;
qint16 DaziLimit = 0;
qint16 DaziTime = 0;
qint16 MsgResult = 0;
QString SepChar;
qint32 ThemeColor = 0;
QString BtnFontName;
double BtnFontSize = 0.0;
QString DebugMark;
bool NetOnline = false;
QuestionTable ShiTi;
UnitTable UnitInfo;

// These values must match the initializers above. A new global needs both an initializer and a
// line here, or the next test case sees the value the previous one left.
void resetGlobalState()
{
    ProgramFolder.clear();
    ProgramName.clear();
    AppTitle.clear();
    DataPath.clear();
    KsPath.clear();
    ScaleX = 1.0;
    ScaleY = 1.0;
    EditionNo = 0;
    ModuleName.clear();
    // Assigning {} value-initializes every entry to an empty QString.
    ProInfo = {};
    PracticeMode = 0;
    CurPaper = 0;
    CurUnit = 0;
    TiCount = 0;
    CurTi = 0;
    PaperName.clear();
    SelRange.clear();
    YiPing = false;
    KanDaAn = false;
    ReturnPage = 0;
    RemainTime = 0;
    DaziLimit = 0;
    DaziTime = 0;
    MsgResult = 0;
    SepChar.clear();
    ThemeColor = 0;
    BtnFontName.clear();
    BtnFontSize = 0.0;
    DebugMark.clear();
    NetOnline = false;
    // clear() empties every cell of both tables.
    ShiTi.clear();
    UnitInfo.clear();
}

} // namespace exampad
