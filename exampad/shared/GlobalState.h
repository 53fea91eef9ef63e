#pragma once

#include <QString>

#include <array>

// The program-wide state of exampad: one set of variables that every window
// and module reads and writes. Nothing here is saved.
namespace exampad {

// Columns of the question table, numbered as the question files and the
// graders count them (column 0 is unused).
enum ShiTiColumn : int {
    Kind = 1,
    Points,
    // The reference answer; for an operation question the path of its
    // scoring-point file in the data folder.
    Answer,
    // The student's answer; for an operation question the path of its
    // folder-preparation script in the data folder.
    Given,
    Text,
    KindNo,
    Score,
    Detail,
    Folder,
    Hint,
    Stem,
    WorkFile,
};
constexpr int ShiTiRows = 101; // question q in row q; row 0 stays empty
constexpr int ShiTiColumns = 13;

// Columns of the unit table.
enum UnitInfoColumn : int {
    UnitKind = 1,
    PerItem = 2,
    ItemCount = 3,
    FileNo = 4,
    UnitTitle = 5,
    Results = 10,
};
constexpr int UnitInfoRows = 41;
constexpr int UnitInfoColumns = 11;

// A fixed-bound table of text cells.
template <int Rows, int Columns> class TextTable
{
public:
    QString &operator()(int row, int column) { return m_cells.at(row).at(column); }
    const QString &operator()(int row, int column) const { return m_cells.at(row).at(column); }
    void clear() { m_cells = {}; }
    static constexpr int rows() { return Rows; }
    static constexpr int columns() { return Columns; }

private:
    std::array<std::array<QString, Columns>, Rows> m_cells{};
};

using QuestionTable = TextTable<ShiTiRows, ShiTiColumns>;
using UnitTable = TextTable<UnitInfoRows, UnitInfoColumns>;

constexpr int ProInfoEntries = 41;

// The values of PracticeMode.
enum PracticeModeValue : qint16 {
    MockExamMode = 0,
    UnitPracticeMode = 20,
};

// The pages of the home window, numbered as its page tabs; ReturnPage holds
// one.
enum HomePage : qint16 {
    FrontPage = 0,
    UnitPracticePage = 1,
    MockExamPage = 2,
    SupportPage = 3,
    SettingsPage = 4,
};

// The folder that holds the three programs (the executable's folder; tests
// set it). Hand-over files, "ksdata" and the data folder live in it.
extern QString ProgramFolder;
// The program's file name without extension (registry values name it).
extern QString ProgramName;
// Title parts of the product information and the module name; every
// window sets it as its own title.
extern QString AppTitle;

extern QString DataPath;
extern QString KsPath;
extern double ScaleX;
extern double ScaleY;
extern qint16 EditionNo;
extern QString ModuleName;
extern std::array<QString, ProInfoEntries> ProInfo;
// How the running set runs: MockExamMode or UnitPracticeMode.
extern qint16 PracticeMode;
extern qint16 CurPaper;
extern qint16 CurUnit;
extern qint16 TiCount;
extern qint16 CurTi;
extern QString PaperName;
// The choice questions of the running set: their count and the first of
// them, three digits each ("020001": 20 questions from question 1).
extern QString SelRange;
// Graded: the current question, or in a mock exam the whole paper.
extern bool YiPing;
// The answer or hint of the current question has been shown.
extern bool KanDaAn;
// The home-window page to reopen when an exam or practice window closes.
extern qint16 ReturnPage;
extern qint16 RemainTime;
extern qint16 DaziLimit;
extern qint16 DaziTime;
extern qint16 MsgResult;
extern QString SepChar;
extern qint32 ThemeColor;
extern QString BtnFontName;
extern double BtnFontSize;
extern QString DebugMark;
extern bool NetOnline;
extern QuestionTable ShiTi;
extern UnitTable UnitInfo;

// Back to the state of a fresh start (tests use it between cases).
void resetGlobalState();

} // namespace exampad
