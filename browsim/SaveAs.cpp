/*
 * Builds a Save As target from the dialog's filter index and the chosen name, then writes the
 * shown page's file in the chosen form. saveTargetFor fixes the type, ensures the extension and,
 * for complete pages, names the side folder. savePage then checks that the target is not the
 * source and reads the source once. It then either copies the bytes or writes converted lines
 * through the text-file helpers.
 */
#include "browsim/SaveAs.h"

#include "browsim/PageConversion.h"
#include "platform/text/TextFile.h"
#include "platform/text/Utf8.h"
#include "platform/vb/VbText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace browsim {

namespace {
struct TypeRow
{
    SaveType type;
    const char *extension;
};

// The extension each type ensures, in filter-index order.
constexpr TypeRow TypeTable[] = {
    {SaveType::CompletePage, ".htm"},
    {SaveType::WebArchive, ".mht"},
    {SaveType::HtmlOnly, ".htm"},
    {SaveType::Text, ".txt"},
};

bool isSameFile(const QString &a, const QString &b)
{
    // canonicalFilePath is empty for a file that does not exist, so a new target never counts as
    // the source.
    const QString first = QFileInfo(a).canonicalFilePath();
    return !first.isEmpty() && first == QFileInfo(b).canonicalFilePath();
}

SaveOutcome failed(const QString &error)
{
    return {SaveStatus::Failed, error};
}

// Never through a link, never over anything but a regular file.
SaveOutcome writeBytes(const QString &path, const QByteArray &bytes)
{
    const platform::text::FileWritten written = platform::text::writeBytes(path, bytes);
    if (!written.ok)
        return failed(written.error);
    return {SaveStatus::Saved, {}};
}

SaveOutcome writeLines(const QString &path, const QStringList &lines)
{
    const platform::text::WriteResult written = platform::text::writeLines(path, lines);
    // Line-write errors are prefixed with the path; byte-write errors are passed on unchanged.
    if (!written.ok)
        return failed(path + u(": ") + written.error);
    return {SaveStatus::Saved, {}};
}
} // namespace

QString saveFilter()
{
    // Four description|pattern pairs in the same order as TypeTable, so the dialog's 1-based
    // filter index picks the matching row.
    return u("网页，全部(*.htm;*.html)|*.htm|Web档案，单一文件(*.mht)|*.mht|网页，仅 HTML (*.htm;*.html)|*.htm|"
             "文本文件(*.txt)|*.txt");
}

QString readPicturePrefix(const QString &programFolder)
{
    const QString path = programFolder + QLatin1Char('/') + QString::fromLatin1(PicturePrefixFileName);
    // value(0) gives an empty prefix when the file yields no lines.
    return platform::text::readLines(path, {programFolder}).lines.value(0);
}

QString ensureExtension(const QString &name, const QString &extension)
{
    // The extension is lower-case, so "PAGE.HTM" keeps its name, while "notes" becomes
    // "notes.txt".
    if (platform::vb::right(name, 4).toLower() == extension)
        return name;
    return name + extension;
}

QString pictureFolderFor(const QString &pagePath)
{
    const qsizetype slash = pagePath.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return {};
    // "/d/Page.htm" gives "/d/page_files".
    const QString name = pagePath.mid(slash + 1).toLower().remove(QLatin1String(".htm"));
    return pagePath.left(slash + 1) + name + QStringLiteral("_files");
}

std::optional<SaveTarget> saveTargetFor(const QString &saveName, int filterIndex)
{
    // An index of 0 or above the table's size gives nothing, so the row read below is always in
    // range.
    if (filterIndex < 1 || filterIndex > int(std::size(TypeTable)))
        return std::nullopt;
    const TypeRow &row = TypeTable[filterIndex - 1];
    SaveTarget target;
    target.type = row.type;
    target.file = ensureExtension(saveName, QString::fromLatin1(row.extension));
    if (row.type == SaveType::CompletePage)
        target.folder = pictureFolderFor(target.file);
    return target;
}

SaveOutcome savePage(const QString &sourceFile, const SaveTarget &target, const QString &picturePrefix)
{
    // The check comes before reading, so saving over the page's own file writes nothing.
    if (isSameFile(sourceFile, target.file))
        return {SaveStatus::SourceItself, {}};
    const platform::text::BytesRead source = platform::text::readBytes(sourceFile);
    if (!source.ok)
        return failed(source.error);
    const QByteArray &page = source.bytes;

    switch (target.type) {
    case SaveType::CompletePage: {
        // A file where the folder belongs would leave the page without it.
        if (!target.folder.isEmpty() && QFileInfo(target.folder).exists() && !QFileInfo(target.folder).isDir())
            return failed(target.folder + u(": a file of that name is in the way"));
        const QStringList lines = platform::text::splitLines(platform::text::decode(page));
        SaveOutcome outcome = writeLines(target.file, HtmToPICH(lines, picturePrefix));
        if (outcome.status != SaveStatus::Saved || target.folder.isEmpty())
            return outcome;
        // The folder is made only after the page file is written. If mkpath fails, the page file
        // stays and the outcome is Failed.
        if (!QDir().mkpath(target.folder))
            return failed(target.folder + u(": the folder cannot be made"));
        return outcome;
    }
    case SaveType::WebArchive:
    case SaveType::HtmlOnly:
        // Both write the source bytes unchanged; the archive type differs only in the ".mht"
        // extension that saveTargetFor ensured.
        return writeBytes(target.file, page);
    case SaveType::Text:
        return writeLines(target.file, HtmToTxt(platform::text::splitLines(platform::text::decode(page))));
    }
    // Reached only for a type value outside the four enumerators.
    return failed(u("unknown type"));
}

} // namespace browsim
