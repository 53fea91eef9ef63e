#include "data/generator/Staging.h"

#include "data/generator/Pictures.h"
#include "exampad/home/CodedLine.h"
#include "platform/text/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace datagen {

namespace {
// The readable source of "288901.rar".
constexpr const char *ProductSource = "product.txt";

QString u(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

QString join(const QString &folder, const char *name)
{
    return folder + QLatin1Char('/') + u(name);
}

QString sourcePath(const QString &sources, const char *name)
{
    return sources + QLatin1Char('/') + u(InstallSources) + QLatin1Char('/') + u(name);
}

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
        const std::optional<QString> line = exampad::coded::encodeLine(read.lines.at(i));
        if (!line) {
            result.errors.append(source + u(": line ") + QString::number(i + 1) +
                                 u(" has a character outside code page 936"));
            return;
        }
        coded.append(*line);
    }
    writeText(result, target, coded);
}

// An unchanged file is left alone, so its time stamp stays.
void writeBytes(StageResult &result, const QString &target, const QByteArray &bytes)
{
    QFile existing(target);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == bytes) {
        result.written.append(target);
        return;
    }
    existing.close();
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        result.errors.append(target + u(": ") + file.errorString());
        return;
    }
    result.written.append(target);
}

bool makeFolder(StageResult &result, const QString &folder)
{
    if (QDir().mkpath(folder))
        return true;
    result.errors.append(folder + u(": the folder cannot be made"));
    return false;
}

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

StageResult stageInstall(const QString &sources, const QString &programFolder)
{
    StageResult result;
    if (!makeFolder(result, programFolder))
        return result;

    writeCoded(result, sourcePath(sources, VerFileName), join(programFolder, VerFileName));
    makeFolder(result, join(programFolder, ExamFolderName));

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
    stagePictures(result, dataFolder);
    return result;
}

} // namespace datagen
