#pragma once

#include <QString>
#include <QStringList>

// Stages the sample installation into a program folder: "ver.txt" beside the
// programs, the data folder it names, "ksdata/". Only the files listed here
// are written; everything else in the program folder (a student's state) is
// left as it is. Running it again writes the same bytes, and a file whose
// bytes did not change keeps its time stamp.
namespace datagen {

// Inside the program folder.
inline constexpr const char *VerFileName = "ver.txt";
inline constexpr const char *ExamFolderName = "ksdata";
// Inside "ksdata": the installation's remote-scoring client identifier.
inline constexpr const char *ClientIdFileName = "288898.rar";
// browsim's window icon and the picture-path prefix of its complete pages.
inline constexpr const char *BrowserIconName = "browser.ico";
inline constexpr const char *PicturePrefixName = "iepath.txt";
// Inside the data folder.
inline constexpr const char *ProductFileName = "288901.rar";
inline constexpr const char *FirstRunMarkerName = "288892.rar";

// Sources: the readable files under `sources` (the repository's data/).
inline constexpr const char *InstallSources = "install";
// Text files of the data folder, UTF-8, one rule for all (stagedTextName).
inline constexpr const char *DataSources = "exdata";
// Flat ODF sources of the work documents that LibreOffice turns into ODF.
inline constexpr const char *OfficeSources = "office";
// Inside the data folder: the work documents the question scripts copy.
inline constexpr const char *OfficeFolderName = "office";

struct StageResult
{
    // Absolute paths of the files staged, in order (unchanged ones too).
    QStringList written;
    // One message per step that failed; the other steps still ran.
    QStringList errors;

    bool ok() const { return errors.isEmpty(); }
};

// Writes `bytes` to `target` (its folder must exist). An unchanged file is
// left alone, so its time stamp stays and the build does not redo its users.
void writeBytes(StageResult &result, const QString &target, const QByteArray &bytes);

// The data folder's name: line 3 of the source "ver.txt", trimmed. Empty
// when missing or when it is not a plain folder name.
QString dataFolderName(const QString &sources);

// Where a text source lands in the data folder (relative, '/' separated):
// "300100.txt" becomes "300100.rar", as the data formats name their text
// files; pages keep their ".htm". Empty when no rule takes the file. Both are
// written in code page 936 with CR LF.
QString stagedTextName(const QString &relative);

// The document LibreOffice makes from a flat source: "3201.fodt" gives
// "3201.odt" (".fods" ".ods", ".fodp" ".odp"); empty for any other name.
QString officeDocumentName(const QString &flatName);

// `officeDocuments` is the folder where LibreOffice left the documents made
// from the flat sources; empty when there is no LibreOffice, and then the
// work documents are not staged.
StageResult stageInstall(const QString &sources, const QString &programFolder, const QString &officeDocuments = {});

} // namespace datagen
