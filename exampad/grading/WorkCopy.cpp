#include "exampad/grading/WorkCopy.h"

#include "exampad/grading/GradingOffice.h"
#include "exampad/grading/StudentFiles.h"
#include "platform/paths/DataPath.h"
#include "platform/text/TextFile.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace exampad::grading {

namespace {
using platform::office::DocumentKind;
using platform::office::OfficeApp;
using platform::office::OfficeOpenResult;
using platform::office::OpenFailure;

// What the student is told a document of the kind is.
QString kindNoun(DocumentKind kind)
{
    switch (kind) {
    case DocumentKind::TextDocument:
        return QStringLiteral("文字处理文档");
    case DocumentKind::Spreadsheet:
        return QStringLiteral("电子表格");
    case DocumentKind::Presentation:
        break;
    }
    return QStringLiteral("演示文稿");
}

QString missingText(const QString &name)
{
    return QStringLiteral("没有找到作答文档") + name;
}

// The size in megabytes to a tenth, rounded up: a document just past the
// limit never reads as the limit itself.
QString megabytes(qint64 bytes)
{
    const double tenths = std::ceil(double(bytes) * 10 / (1024 * 1024));
    return QString::number(tenths / 10, 'f', std::fmod(tenths, 10) == 0 ? 0 : 1) + QStringLiteral(" MB");
}

QString tooLargeText(const QString &name, qint64 bytes)
{
    return QStringLiteral("作答文档太大，无法评分：") + name + QStringLiteral("（") + megabytes(bytes) +
           QStringLiteral("，上限 ") + megabytes(platform::text::DocumentFileLimit) + QStringLiteral("）");
}

OfficeOpenResult openOnce(OfficeApp &app, const QString &path, DocumentKind kind)
{
    OfficeOpenResult opened = app.openDocument(path, kind);
    if (opened.failure == OpenFailure::OfficeUnavailable) {
        app.stopOffice();
        opened = app.openDocument(path, kind);
    }
    return opened;
}

// The copy's own result says what went wrong: missing, a link out, a
// folder, too large, a full disk.
platform::text::FileWritten copyWork(const QString &source, const QString &target, const QString &sourceFolder)
{
    QFile::remove(target);
    // A throwaway copy the office reads at once: a crash loses nothing, so
    // it waits for no disk.
    return platform::text::copyFile(source, target, {sourceFolder, platform::text::DocumentFileLimit},
                                    platform::text::Durability::Unsynced);
}
} // namespace

bool copyOver(const QString &source, const QString &target, const QString &sourceFolder)
{
    return copyWork(source, target, sourceFolder).ok;
}

QString workCopyFailure(const QString &documentName, DocumentKind kind, const OfficeOpenResult &opened, bool detailMode)
{
    switch (opened.failure) {
    case OpenFailure::FileMissing:
        return missingText(documentName);
    case OpenFailure::NotADocument:
    case OpenFailure::WrongKind:
        return QStringLiteral("作答文档") + documentName + QStringLiteral("不是") + kindNoun(kind) +
               QStringLiteral("，无法评分");
    case OpenFailure::None:
    case OpenFailure::OfficeUnavailable:
    case OpenFailure::LoadFailed:
    case OpenFailure::TimedOut:
        break;
    }
    QString text = QStringLiteral("无法打开作答文档") + documentName;
    if (detailMode)
        text += QStringLiteral("（") + opened.error + QStringLiteral("）");
    return text;
}

WorkCopy openWorkCopy(const QuestionRow &row, const GradingContext &context, QStringView workName, DocumentKind kind)
{
    WorkCopy copy;
    const std::optional<QString> line = platform::text::firstLine(row.given, {context.dataFolder});
    const std::optional<QString> name = line ? workDocumentName(*line) : std::nullopt;
    if (!name) {
        copy.failure = QStringLiteral("试题没有指明作答文档");
        return copy;
    }
    copy.documentName = *name;
    copy.sourceFolder = platform::paths::fromData(row.folder);
    const StudentPath source = findInFolder(copy.sourceFolder, *name);
    copy.sourcePath = source.path;
    copy.copyPath = platform::paths::join(context.programFolder, workName);
    // A copy left by an earlier grading is never graded, nor measured, in
    // the student's document's place.
    QFile::remove(copy.copyPath);
    const QFileInfo found(source.path);
    if (!source.contained || (!found.exists() && !found.isSymLink())) {
        copy.failure = missingText(*name);
        return copy;
    }
    if (found.isFile() && found.size() > platform::text::DocumentFileLimit) {
        copy.failure = tooLargeText(*name, found.size());
        return copy;
    }
    if (const platform::text::FileWritten copied = copyWork(source.path, copy.copyPath, copy.sourceFolder);
        !copied.ok) {
        using platform::errors::ErrorKind;
        if (copied.kind == ErrorKind::NotFound)
            copy.failure = missingText(*name);
        else if (copied.kind == ErrorKind::TooLarge)
            copy.failure = tooLargeText(*name, QFileInfo(source.path).size());
        else
            copy.failure = QStringLiteral("无法复制作答文档") + *name + QStringLiteral("：") +
                           platform::errors::reasonText(copied.kind);
        return copy;
    }
    OfficeOpenResult opened = openOnce(officeOf(context), copy.copyPath, kind);
    if (!opened.ok()) {
        copy.failure = workCopyFailure(*name, kind, opened, context.detailMode);
        return copy;
    }
    copy.document = std::move(opened.document);
    return copy;
}

} // namespace exampad::grading
