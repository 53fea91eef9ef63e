#pragma once

#include "platform/text/FileAccess.h"

#include <QString>

// The files the program opens by name. Data-folder files (under DataPath)
// carry ".rar" whatever they hold: text lines or a picture. The state files
// live in "ksdata" in the program folder (ProgramFolder). The data generator
// stages every data-folder name listed here.
namespace exampad::files {

// ---- data folder: installation and home window ----
inline constexpr const char *ProductInfo = "288901.rar";    // coded product information
inline constexpr const char *FirstRunMarker = "288892.rar"; // "0" until the first-run values are written
inline constexpr const char *DetailMark = "288886.rar";     // DebugMark
inline constexpr const char *News = "288896.rar";
inline constexpr const char *BankVersion = "288895.rar";
inline constexpr const char *DataEdition = "288899.rar";
inline constexpr const char *Counts = "288891.rar"; // papers and units, two digits each
inline constexpr const char *Intro = "288907.rar";
inline constexpr const char *UnitList = "288880.rar";
inline constexpr const char *PaperList = "288870.rar";
// Line 1: "0" no answer demonstration, "1" the question's program "3KNN02.rar",
// anything else the desktop opens line 2 followed by the question's stem.
inline constexpr const char *AnswerDemoMode = "288860.rar";

// ---- data folder: question banks ----
inline constexpr const char *ChoiceBank = "300100.rar";
inline constexpr const char *TrueFalseBank = "300103.rar";
inline constexpr const char *TypingBank = "300099.rar";

// ---- data folder: pictures ----
inline constexpr const char *HandCursor = "9l0015.rar";
inline constexpr const char *WindowIcon = "l62011.rar";
inline constexpr const char *CloseButton = "l20003.rar";
inline constexpr const char *SplashPicture = "9l0059.rar";
inline constexpr const char *HomeBackground = "9l0050.rar";
inline constexpr const char *ExamBackground = "9l0040.rar";
// The home window's pages: home, unit practice, mock exams, support, settings.
inline constexpr const char *HomePagePictures[] = {"9l0080.rar", "9l0081.rar", "9l0082.rar", "9l0083.rar",
                                                   "9l0053.rar"};
// The home window's three shortcuts, numbered 1 to 3.
inline constexpr const char *ShortcutPictures[] = {"", "9l0111.rar", "9l0112.rar", "9l0113.rar"};
inline constexpr const char *PageTabFace = "9l0101.rar";
inline constexpr const char *UnitTabFace = "9l0102.rar";
inline constexpr const char *SmallButtonFace = "9l0103.rar"; // message box and typing window buttons
inline constexpr const char *ItemButtonFace = "9l0104.rar";
inline constexpr const char *EvenPaperFace = "9l0105.rar";
inline constexpr const char *OddPaperFace = "9l0106.rar";
inline constexpr const char *BigButtonFace = "9l0107.rar";
inline constexpr const char *ChoiceButtonFace = "9l0108.rar";
inline constexpr const char *LoginButtonFace = "9l0116.rar";
// The message box's background, which the update window shares.
inline constexpr const char *MessageBackground = "l20069.rar";
inline constexpr const char *MessageSymbol = "9l0118.rar";
// The about box and the update window.
inline constexpr const char *AboutBackground = "l20070.rar";
inline constexpr const char *Logo = "l20067.rar";
inline constexpr const char *OkButtonFace = "l20001.rar";
inline constexpr const char *DownloadButtonFace = "l20075.rar";
inline constexpr const char *IgnoreButtonFace = "l20076.rar";

// ---- program folder ----
inline constexpr const char *VersionFile = "ver.txt"; // coded installation lines
inline constexpr const char *StateFolder = "ksdata";
inline constexpr const char *Manual = "模拟考试系统说明.doc"; // opened from the support page
// In the state folder: the answer-folder setting, the unit result files
// "2888NN.rar" and the score histories "2880NN.rar".
inline constexpr const char *AnswerSetting = "288891.rar";
inline constexpr const char *UnitResultPrefix = "2888";
inline constexpr const char *ScoreHistoryPrefix = "2880";
// In the state folder too: the remote-scoring client identifier, settings
// and default database.
inline constexpr const char *ClientId = "288898.rar";
inline constexpr const char *RemoteSettings = "remote.ini";
inline constexpr const char *RemoteDatabase = "ks1.sqlite";
// Every state file that is not a unit result file or a score history.
inline constexpr const char *OtherStateFiles[] = {AnswerSetting, ClientId, RemoteSettings, RemoteDatabase};
// The document graders' work copies: each copies the student's document
// over its own copy here and opens only that, never the student's file.
inline constexpr const char *WordWorkCopy = "mvwostu.rar";
inline constexpr const char *WordTableCopy = "mvwostubg.rar"; // a document with a table: its cells are read here
inline constexpr const char *WordNewFileCopy = "mvwonew.rar"; // a document the question asks the student to make
inline constexpr const char *ExcelWorkCopy = "mvexstu.rar";
inline constexpr const char *PowerPointWorkCopy = "mvptstu.rar";
// In the data folder: the Word grader's dump of table 1's cells.
inline constexpr const char *WordTableDump = "329999.rar";
// Hand-over files between the programs: where browsim finds a browser
// question's pages, the mail mailsim shows as received, and the mail it
// records as sent.
inline constexpr const char *ExamStateFile = "ietest.rar";
inline constexpr const char *ReceivedMail = "from.eml";
inline constexpr const char *SentMail = "local.eml";
inline constexpr const char *SentMailBody = "fjnr.rar";
inline constexpr const char *HandOverFiles[] = {ExamStateFile, ReceivedMail, SentMail, SentMailBody};
// What the installation puts beside the programs (the data folder, named
// by "ver.txt", besides): question scripts may never replace these.
inline constexpr const char *Programs[] = {"exampad", "browsim", "mailsim"};
inline constexpr const char *InstalledFiles[] = {
    VersionFile,   StateFolder, Manual,
    "iepath.txt",  // browsim: the picture-path prefix of the pages it saves
    "browser.ico", // browsim's window icon
    "servdata",    // mailsim's pictures
    "sql",         // the remote-scoring table's scripts
};
// One running exampad per user holds this lock in the runtime folder.
inline constexpr const char *InstanceLock = "exampad.lock";

} // namespace exampad::files

namespace exampad {

// The path of a data-folder file: DataPath (which ends in "/") and the name.
QString dataFile(const char *name);
// Whether `name` is one of the data-folder files above (installation,
// lists, banks, pictures), in any letter case: files the program only ever
// reads and never writes.
bool isReservedDataFile(const QString &name);
// The path of a file in the program folder's state folder "ksdata".
QString stateFile(const QString &programFolder, const QString &name);
// The score history of mock paper `paper`: "ksdata/2880NN.rar", NN the last
// two digits of the paper index ("00" to "32").
QString scoreHistoryPath(const QString &programFolder, int paper);

// How files of the data folder (DataPath) and of the program folder
// (ProgramFolder, "ksdata" and the hand-over files included) are read: only
// regular files that stay inside it, none larger than `maxBytes`.
platform::text::ReadRules dataFolderRules(qint64 maxBytes = platform::text::TextFileLimit);
platform::text::ReadRules programFolderRules(qint64 maxBytes = platform::text::TextFileLimit);

} // namespace exampad
