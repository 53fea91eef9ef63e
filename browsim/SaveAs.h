#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Save As of the shown page: four types picked by the dialog's filter index,
// always made from the page's own file, never from the live document.
namespace browsim {

enum class SaveType {
    CompletePage = 1, // lower-cased page with picture prefixes, and an empty "_files" folder
    WebArchive = 2,   // a byte copy under a ".mht" name
    HtmlOnly = 3,     // a byte copy
    Text = 4,         // the page as text
};

// The dialog's filter in the "description|pattern|..." form, types 1 to 4.
QString saveFilter();

// The picture-path file in the program folder.
inline constexpr const char *PicturePrefixFileName = "iepath.txt";

// Line 1 of "iepath.txt" as read; empty when the file is missing or empty.
QString readPicturePrefix(const QString &programFolder);

// `name` with `extension` added unless its last four characters, lower-cased,
// are that extension already ("a.html" gains ".htm", "X.TXT" keeps its name).
QString ensureExtension(const QString &name, const QString &extension);

// The folder saved beside a complete page: the page's folder, then its name
// lower-cased with every ".htm" taken out, then "_files". Empty when the path
// has no '/'.
QString pictureFolderFor(const QString &pagePath);

struct SaveTarget
{
    SaveType type = SaveType::CompletePage;
    // The file to write, its extension ensured.
    QString file;
    // The folder to make beside it (complete pages only).
    QString folder;
};

// Nothing for a filter index outside 1 to 4.
std::optional<SaveTarget> saveTargetFor(const QString &saveName, int filterIndex);

enum class SaveStatus {
    Saved,
    // The target is the page being saved: writing it would destroy the page.
    SourceItself,
    Failed,
};

struct SaveOutcome
{
    SaveStatus status = SaveStatus::Failed;
    QString error;
};

// Reads the page `sourceFile` whole, then writes the target atomically: a
// failure leaves no half-written file, and nothing at all when the target is
// the source itself or the source cannot be read.
SaveOutcome savePage(const QString &sourceFile, const SaveTarget &target, const QString &picturePrefix);

} // namespace browsim
