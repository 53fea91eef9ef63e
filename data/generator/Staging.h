#pragma once

#include <QString>
#include <QStringList>

// Stages the sample installation into a program folder: "ver.txt" beside the
// programs, the data folder it names, "ksdata/". Only the files listed here
// are written; everything else in the program folder (a student's state) is
// left as it is. Running it again writes the same bytes.
namespace datagen {

// Inside the program folder.
inline constexpr const char *VerFileName = "ver.txt";
inline constexpr const char *ExamFolderName = "ksdata";
// Inside the data folder.
inline constexpr const char *ProductFileName = "288901.rar";
inline constexpr const char *FirstRunMarkerName = "288892.rar";

// Sources: the readable files under `sources` (the repository's data/).
inline constexpr const char *InstallSources = "install";

struct StageResult
{
    // Absolute paths of the files staged, in order (unchanged ones too).
    QStringList written;
    // One message per step that failed; the other steps still ran.
    QStringList errors;

    bool ok() const { return errors.isEmpty(); }
};

// The data folder's name: line 3 of the source "ver.txt", trimmed. Empty
// when missing or when it is not a plain folder name.
QString dataFolderName(const QString &sources);

StageResult stageInstall(const QString &sources, const QString &programFolder);

} // namespace datagen
