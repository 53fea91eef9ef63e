#include "data/generator/Staging.h"

#include "data/generator/BrowserPictures.h"
#include "data/generator/PagePictures.h"
#include "data/generator/Pictures.h"
#include "platform/text/CodedLine.h"
#include "platform/text/TextFile.h"
#include "platform/text/Utf8.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

namespace datagen {

namespace {
// The readable source of "288901.rar".
constexpr const char *ProductSource = "product.txt";

QString join(const QString &folder, const char *name)
{
    return folder + QLatin1Char('/') + u(name);
}

// A file in the install sources: sources "/s" and name "x" give "/s/" + InstallSources + "/x".
QString sourcePath(const QString &sources, const char *name)
{
    return sources + QLatin1Char('/') + u(InstallSources) + QLatin1Char('/') + u(name);
}

// When ok is false, lines is empty and error starts with the path.
struct SourceLines
{
    bool ok = false;
    QStringList lines;
    QString error;
};

// Sources are UTF-8 text, whatever line ends an editor left in them.
SourceLines readSource(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {false, {}, path + u(": ") + file.errorString()};
    return {true, platform::text::splitLines(QString::fromUtf8(file.readAll())), {}};
}

// Each call puts the target in exactly one of `written` or `errors`.
void writeText(StageResult &result, const QString &target, const QStringList &lines)
{
    const platform::text::WriteResult written = platform::text::writeLines(target, lines);
    if (!written.ok) {
        result.errors.append(target + u(": ") + written.error);
        return;
    }
    result.written.append(target);
}

// Each source line becomes one coded line.
void writeCoded(StageResult &result, const QString &source, const QString &target)
{
    const SourceLines read = readSource(source);
    if (!read.ok) {
        result.errors.append(read.error);
        return;
    }
    QStringList coded;
    for (qsizetype i = 0; i < read.lines.size(); ++i) {
        const std::optional<QString> line = platform::text::coded::encodeLine(read.lines.at(i));
        if (!line) {
            result.errors.append(source + u(": line ") + QString::number(i + 1) +
                                 u(" has a character outside code page 936"));
            return;
        }
        coded.append(*line);
    }
    writeText(result, target, coded);
}

// QDir::mkpath also succeeds when the folder already exists, so a rebuild over an old installation
// passes here.
bool makeFolder(StageResult &result, const QString &folder)
{
    if (QDir().mkpath(folder))
        return true;
    result.errors.append(folder + u(": the folder cannot be made"));
    return false;
}

// The target's own folder: ".../data/a/b.rar" needs ".../data/a", which text data in subfolders
// relies on.
bool makeParent(StageResult &result, const QString &target)
{
    return makeFolder(result, QFileInfo(target).absolutePath());
}

// Every file below a folder, relative and sorted, so the order of the
// staging and of its report is the same on every machine.
QStringList filesBelow(const QString &folder)
{
    QStringList files;
    // QDir::Files leaves folders out of the list while Subdirectories still descends into them, so
    // "a/b.txt" appears but "a" does not.
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(folder).relativeFilePath(it.next()));
    files.sort();
    return files;
}

struct ConvertedText
{
    bool ok = false;
    QByteArray bytes;
    QString error;
};

// UTF-8 source lines as code page 936 lines ended by CR LF. A character the
// code page cannot hold is an error: GB18030 would write it as four bytes
// that no reader of the data formats understands.
ConvertedText convertText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {false, {}, path + u(": ") + file.errorString()};
    // Decoded separately so invalid bytes are reported rather than silently replaced.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(file.readAll());
    if (utf8.hasError())
        return {false, {}, path + u(": the file is not UTF-8")};

    QByteArray bytes;
    const QStringList lines = platform::text::splitLines(text);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // toUcs4 joins surrogate pairs, so each check sees one code point; ASCII below 0x80 passes
        // without a lookup.
        for (const char32_t c : lines.at(i).toUcs4()) {
            if (c >= 0x80 && !platform::text::isDoubleByte(c))
                return {false,
                        {},
                        path + u(": line ") + QString::number(i + 1) + u(" has U+") +
                            QString::number(quint32(c), 16).toUpper() + u(", which code page 936 cannot hold")};
        }
        // Every line, the last included, ends with CR LF, so two lines give two "\r\n" pairs.
        bytes += platform::text::encode(lines.at(i));
        bytes += "\r\n";
    }
    return {true, bytes, {}};
}

// Each file is converted on its own: an unmatched name or a bad character skips only that file,
// and the target keeps the relative path, so "a/b.txt" becomes dataFolder + "/a/b.rar".
void stageTextData(StageResult &result, const QString &sources, const QString &dataFolder)
{
    const QString folder = sources + QLatin1Char('/') + u(DataSources);
    if (!QFileInfo(folder).isDir()) {
        result.errors.append(folder + u(": the folder of the text data is missing"));
        return;
    }
    for (const QString &relative : filesBelow(folder)) {
        const QString source = folder + QLatin1Char('/') + relative;
        const QString name = stagedTextName(relative);
        if (name.isEmpty()) {
            result.errors.append(source + u(": no staging rule takes this file (.txt or .htm)"));
            continue;
        }
        const ConvertedText text = convertText(source);
        if (!text.ok) {
            result.errors.append(text.error);
            continue;
        }
        const QString target = dataFolder + QLatin1Char('/') + name;
        if (makeParent(result, target))
            writeBytes(result, target, text.bytes);
    }
}

// An empty encoding counts as failure, since no valid picture file is empty.
void stagePagePictures(StageResult &result, const QString &dataFolder)
{
    for (const PagePicture &picture : pagePictureTable()) {
        const QString target = dataFolder + QLatin1Char('/') + picture.name;
        const QByteArray bytes = encodePagePicture(picture);
        if (bytes.isEmpty()) {
            result.errors.append(target + u(": the picture cannot be encoded"));
            continue;
        }
        if (makeParent(result, target))
            writeBytes(result, target, bytes);
    }
}

// The documents were made by LibreOffice at build time, one per flat source.
void stageOfficeDocuments(StageResult &result, const QString &sources, const QString &made, const QString &dataFolder)
{
    const QString folder = sources + QLatin1Char('/') + u(OfficeSources);
    const QString targetFolder = dataFolder + QLatin1Char('/') + u(OfficeFolderName);
    if (!makeFolder(result, targetFolder))
        return;
    for (const QString &flat : QDir(folder).entryList(QDir::Files, QDir::Name)) {
        const QString name = officeDocumentName(flat);
        if (name.isEmpty())
            continue;
        QFile document(made + QLatin1Char('/') + name);
        if (!document.open(QIODevice::ReadOnly)) {
            result.errors.append(document.fileName() + u(": LibreOffice did not make it from ") + folder +
                                 QLatin1Char('/') + flat);
            continue;
        }
        // entryList gives top-level names only, so the target sits straight in the office folder
        // made above.
        writeBytes(result, targetFolder + QLatin1Char('/') + name, document.readAll());
    }
}

// The user manual, made from data/manual, lies in the program folder.
void stageManual(StageResult &result, const QString &sources, const QString &made, const QString &programFolder)
{
    const QString folder = sources + u("/manual");
    for (const QString &flat : QDir(folder).entryList({u("*.fodt")}, QDir::Files, QDir::Name)) {
        const QString name = flat.chopped(5) + u(".doc");
        QFile document(made + u("/manual/") + name);
        if (!document.open(QIODevice::ReadOnly)) {
            result.errors.append(document.fileName() + u(": LibreOffice did not make it from ") + folder +
                                 QLatin1Char('/') + flat);
            continue;
        }
        writeBytes(result, programFolder + QLatin1Char('/') + name, document.readAll());
    }
}

// What browsim reads beside itself: its icon and the picture-path prefix.
void stageBrowserFiles(StageResult &result, const QString &sources, const QString &programFolder)
{
    const PictureFile icon = encodePicture(browserIcon());
    if (icon.ok)
        writeBytes(result, join(programFolder, BrowserIconName), icon.bytes);
    else
        result.errors.append(join(programFolder, BrowserIconName) + u(": ") + icon.error);

    // The prefix is re-read as lines and rewritten through writeText rather than copied byte for
    // byte.
    const SourceLines prefix = readSource(sourcePath(sources, PicturePrefixName));
    if (!prefix.ok) {
        result.errors.append(prefix.error);
        return;
    }
    writeText(result, join(programFolder, PicturePrefixName), prefix.lines);
}

// No makeParent here: targets go straight into dataFolder, which stageInstall has already made.
void stagePictures(StageResult &result, const QString &dataFolder)
{
    for (const PictureRow &picture : pictureTable()) {
        const QString target = dataFolder + QLatin1Char('/') + picture.name;
        const PictureFile file = encodePicture(picture);
        if (!file.ok) {
            result.errors.append(target + u(": ") + file.error);
            continue;
        }
        writeBytes(result, target, file.bytes);
    }
}
} // namespace

// Unchanged content is not rewritten but still counts as written, so the report lists the same
// files on every run; a missing target fails to open and falls through to the write.
void writeBytes(StageResult &result, const QString &target, const QByteArray &bytes)
{
    QFile existing(target);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == bytes) {
        result.written.append(target);
        return;
    }
    // Releases the read handle before QSaveFile replaces the file.
    existing.close();
    QSaveFile file(target);
    // QSaveFile writes a temporary file and only commit puts it in place, so a failed or short
    // write leaves any earlier target intact.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        result.errors.append(target + u(": ") + file.errorString());
        return;
    }
    result.written.append(target);
}

QString dataFolderName(const QString &sources)
{
    const SourceLines read = readSource(sourcePath(sources, VerFileName));
    if (!read.ok || read.lines.size() < 3)
        return {};
    const QString name = read.lines.at(2).trimmed();
    // A plain name: the data folder never leaves the program folder.
    if (name.isEmpty() || name == u(".") || name == u("..") || name.contains(QLatin1Char('/')) ||
        name.contains(QLatin1Char('\\')))
        return {};
    return name;
}

// "a/b.txt" gives "a/b.rar", "c.htm" is kept, and anything else, ".TXT" included since the match
// is case-sensitive, gives empty.
QString stagedTextName(const QString &relative)
{
    if (relative.endsWith(u(".txt")))
        return relative.chopped(4) + u(".rar");
    if (relative.endsWith(u(".htm")))
        return relative;
    return {};
}

// "plan.fods" gives "plan.ods"; the size check makes a bare ".fodt" give empty instead of ".odt".
QString officeDocumentName(const QString &flatName)
{
    for (const char *suffix : {"odt", "ods", "odp"}) {
        const QString flatSuffix = u(".f") + u(suffix);
        if (flatName.endsWith(flatSuffix) && flatName.size() > flatSuffix.size())
            return flatName.chopped(flatSuffix.size()) + u(".") + u(suffix);
    }
    return {};
}

// An empty officeDocuments skips both the office documents and the manual, since both come from
// that folder.
StageResult stageInstall(const QString &sources, const QString &programFolder, const QString &officeDocuments)
{
    StageResult result;
    if (!makeFolder(result, programFolder))
        return result;

    writeCoded(result, sourcePath(sources, VerFileName), join(programFolder, VerFileName));
    // The result is not checked: a failure is already in errors, and the client identifier write
    // below then fails and is reported too.
    makeFolder(result, join(programFolder, ExamFolderName));
    // A sample installation has no identifier of its own; a school's
    // installer writes one, and a rebuild keeps it.
    const QString clientId = join(join(programFolder, ExamFolderName), ClientIdFileName);
    if (!QFileInfo::exists(clientId))
        writeText(result, clientId, {u("none")});
    stageBrowserFiles(result, sources, programFolder);

    // Read from the version source, not the coded copy written above, so the coding never affects
    // the folder name.
    const QString name = dataFolderName(sources);
    if (name.isEmpty()) {
        result.errors.append(sourcePath(sources, VerFileName) + u(": line 3 names no data folder"));
        return result;
    }
    const QString dataFolder = programFolder + QLatin1Char('/') + name;
    if (!makeFolder(result, dataFolder))
        return result;

    writeCoded(result, sourcePath(sources, ProductSource), join(dataFolder, ProductFileName));
    // The marker belongs to the installation once it exists: the program
    // turns it to "1" after the first run, and a rebuild must not undo that.
    const QString marker = join(dataFolder, FirstRunMarkerName);
    if (!QFileInfo::exists(marker))
        writeText(result, marker, {u("0")});
    // The data folder already exists here; text data and page pictures make their own subfolders
    // through makeParent.
    stagePictures(result, dataFolder);
    stageTextData(result, sources, dataFolder);
    stagePagePictures(result, dataFolder);
    if (!officeDocuments.isEmpty()) {
        stageOfficeDocuments(result, sources, officeDocuments, dataFolder);
        stageManual(result, sources, officeDocuments, programFolder);
    }
    return result;
}

} // namespace datagen
