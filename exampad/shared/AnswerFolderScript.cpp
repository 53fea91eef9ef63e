#include "exampad/shared/AnswerFolderScript.h"

#include "exampad/shared/DataFiles.h"
#include "exampad/shared/GlobalState.h"
#include "exampad/shared/Logging.h"
#include "platform/paths/DataPath.h"
#include "platform/text/TextFile.h"
#include "platform/vb/VbText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <optional>

namespace exampad {

namespace paths = platform::paths;
namespace vb = platform::vb;

namespace {
const QChar Separator = QLatin1Char('/');
const QString ProgramFolderField = QStringLiteral("$");
const QString ExamStateFile = QLatin1String(files::ExamStateFile);
// "MF@ietest.rar#": the browser question's first line carries its fields
// after this prefix, which is dropped unread.
constexpr qsizetype ExamStatePrefixLength = 14;

// Where a line's name is made: a folder inside the answer folder, or the
// program folder.
struct Base
{
    QString folder;
    bool program = false;
};

bool isAbsoluteFolder(const QString &path)
{
    return !path.isEmpty() && QDir::isAbsolutePath(path);
}

// Every component taken exactly when present, else in another case, as the
// data was written for a case-insensitive file system; a missing one is kept
// as spelled, so new names are made as the script writes them.
QString resolveLoosely(const QString &base, const QString &dataPath)
{
    QString current = base;
    for (const QString &name : paths::fromData(dataPath).split(Separator, Qt::SkipEmptyParts))
        current = paths::resolveCaseInsensitive(current, name);
    return current;
}

// `dataPath` below `base`, or nothing when it is absolute, climbs with "..",
// or passes a link that leads out.
std::optional<QString> inside(const QString &base, const QString &dataPath)
{
    if (!isAbsoluteFolder(base) || !paths::containedJoin(base, dataPath))
        return std::nullopt;
    const QString resolved = resolveLoosely(base, dataPath);
    if (!paths::isInside(base, resolved))
        return std::nullopt;
    return resolved;
}

bool isPlainFileName(const QString &name)
{
    return !name.isEmpty() && name != QStringLiteral(".") && name != QStringLiteral("..") &&
           !name.contains(Separator) && !name.contains(QLatin1Char('\\'));
}

// The programs, their installation file, the state folder and the data
// folder: a script must never replace these.
bool isProgramOwnName(const QString &name)
{
    static const QStringList own = {QStringLiteral("exampad"), QStringLiteral("browsim"), QStringLiteral("mailsim"),
                                    QLatin1String(files::VersionFile), QLatin1String(files::StateFolder)};
    for (const QString &entry : own) {
        if (name.compare(entry, Qt::CaseInsensitive) == 0)
            return true;
    }
    const QString dataFolder = QDir(DataPath).dirName();
    return !DataPath.isEmpty() && name.compare(dataFolder, Qt::CaseInsensitive) == 0;
}

std::optional<Base> baseOf(const QString &field, const QString &answerFolder)
{
    if (field == ProgramFolderField) {
        if (!isAbsoluteFolder(ProgramFolder))
            return std::nullopt;
        return Base{ProgramFolder, true};
    }
    const std::optional<QString> folder = inside(answerFolder, field);
    if (!folder)
        return std::nullopt;
    return Base{*folder, false};
}

std::optional<QString> targetOf(const Base &base, const QString &name)
{
    if (base.program && (!isPlainFileName(name) || isProgramOwnName(name)))
        return std::nullopt;
    // The folder lies inside the answer folder already, so a name inside the
    // folder does too.
    return inside(base.folder, name);
}

bool parentIsFolder(const QString &path)
{
    return QFileInfo(QFileInfo(path).absolutePath()).isDir();
}

// Replaces the target only once the whole source has been copied, so a
// failing copy leaves the older file as it was.
QString copyReplacing(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return in.errorString();
    QSaveFile out(target);
    out.setDirectWriteFallback(true);
    if (!out.open(QIODevice::WriteOnly))
        return out.errorString();
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 16);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError) {
            out.cancelWriting();
            return in.errorString();
        }
        if (out.write(chunk) != chunk.size()) {
            out.cancelWriting();
            return out.errorString();
        }
    }
    if (!out.commit())
        return out.errorString();
    return {};
}

QString makeFolder(const Base &base, const ScriptLine &line)
{
    const std::optional<QString> target = targetOf(base, line.name);
    if (!target)
        return QStringLiteral("the folder would leave its base folder");
    if (QFileInfo(*target).isDir())
        return {}; // an existing folder stays as it is
    if (!QDir().mkdir(*target))
        return QStringLiteral("cannot create the folder %1").arg(*target);
    return {};
}

QString copyFile(const Base &base, const ScriptLine &line)
{
    QString sourceText = line.text;
    sourceText.replace(QLatin1Char('|'), QStringLiteral("\r\n"));
    if (sourceText.isEmpty())
        return QStringLiteral("no source file");
    const std::optional<QString> source = inside(DataPath, sourceText);
    if (!source)
        return QStringLiteral("the source lies outside the data folder");
    if (!QFileInfo(*source).isFile())
        return QStringLiteral("the source %1 is missing").arg(*source);
    // An empty name copies into the base folder under the source's own name.
    const QString name = line.name.isEmpty() ? QFileInfo(*source).fileName() : line.name;
    const std::optional<QString> target = targetOf(base, name);
    if (!target)
        return QStringLiteral("the copy would leave its base folder");
    if (!parentIsFolder(*target))
        return QStringLiteral("the folder of %1 is missing").arg(*target);
    if (QFileInfo(*target).isDir())
        return QStringLiteral("%1 is a folder").arg(*target);
    const QString error = copyReplacing(*source, *target);
    if (!error.isEmpty())
        return QStringLiteral("cannot copy to %1: %2").arg(*target, error);
    return {};
}

QString makeTextFile(const Base &base, const ScriptLine &line)
{
    const std::optional<QString> target = targetOf(base, line.name);
    if (!target)
        return QStringLiteral("the file would leave its base folder");
    if (!parentIsFolder(*target))
        return QStringLiteral("the folder of %1 is missing").arg(*target);
    // Each "|" ends a line; the text itself ends with one more line end.
    const platform::text::WriteResult written = platform::text::writeLines(*target, line.text.split(QLatin1Char('|')));
    if (!written.ok)
        return QStringLiteral("cannot write %1: %2").arg(*target, written.error);
    return {};
}

// What kept the line from running; empty when it ran.
QString runLine(const ScriptLine &line, const QString &answerFolder)
{
    const bool known = line.command == QStringLiteral("MD") || line.command == QStringLiteral("CF") ||
                       line.command == QStringLiteral("MF");
    if (!known)
        return QStringLiteral("not a command");
    const std::optional<Base> base = baseOf(line.folder, answerFolder);
    if (!base)
        return QStringLiteral("the folder field leaves its base folder");
    if (line.command == QStringLiteral("MD"))
        return makeFolder(*base, line);
    if (line.command == QStringLiteral("CF"))
        return copyFile(*base, line);
    return makeTextFile(*base, line);
}

void skip(PrepareReport &report, const QString &line, const QString &reason)
{
    const QString message = line + QStringLiteral(": ") + reason;
    qCWarning(lcShared).noquote() << QStringLiteral("answer folder: skipped") << message;
    report.skipped.append(message);
}

// The lines of the script that runs: the passed file, or the data-folder
// file its first line redirects to. Nothing when no line can be read.
std::optional<QStringList> readScript(const QString &scriptFile, PrepareReport &report)
{
    const platform::text::ReadResult passed = platform::text::readLines(scriptFile);
    if (!passed.ok || passed.lines.isEmpty()) {
        skip(report, scriptFile, QStringLiteral("the script cannot be read"));
        return std::nullopt;
    }
    const QString first = vb::trim(passed.lines.first());
    if (!first.startsWith(QStringLiteral("\\\\")))
        return passed.lines;

    const QString redirect = vb::mid(first, 3);
    const std::optional<QString> target = inside(DataPath, redirect);
    if (!target || redirect.isEmpty()) {
        skip(report, first, QStringLiteral("the redirect leaves the data folder"));
        return std::nullopt;
    }
    const platform::text::ReadResult redirected =
        QFileInfo(*target).isFile() ? platform::text::readLines(*target) : platform::text::ReadResult{};
    if (!redirected.ok || redirected.lines.isEmpty()) {
        skip(report, first, QStringLiteral("the redirected script cannot be read"));
        return std::nullopt;
    }
    return redirected.lines;
}

QString currentKind()
{
    if (CurTi < 0 || CurTi >= ShiTiRows)
        return {};
    return ShiTi(CurTi, Kind);
}

// An e-mail question is graded from the sent-mail record: one left by an
// earlier student must not count as this student's.
void removeStaleMailRecord()
{
    if (!isAbsoluteFolder(ProgramFolder))
        return;
    for (const char *name : {files::SentMail, files::SentMailBody}) {
        const QString path = ProgramFolder + Separator + QLatin1String(name);
        if (QFileInfo(path).isFile() && !QFile::remove(path))
            qCWarning(lcShared).noquote() << QStringLiteral("answer folder: cannot remove") << path;
    }
}

// browsim's start: the pages folder (with a trailing separator), the start
// page and the site address, one per line.
bool writeExamState(const QString &firstLine)
{
    if (!isAbsoluteFolder(ProgramFolder))
        return false;
    QStringList lines = vb::mid(firstLine, ExamStatePrefixLength + 1).split(QLatin1Char('|'));
    const QString pages = paths::fromData(lines.first());
    if (!paths::containedJoin(KsPath, pages)) {
        qCWarning(lcShared).noquote() << QStringLiteral("answer folder: the pages folder leaves the answer folder:")
                                      << pages;
        return false;
    }
    lines.first() = KsPath + Separator + pages + (lines.size() > 1 ? QString(Separator) : QString());
    const platform::text::WriteResult written =
        platform::text::writeLines(ProgramFolder + Separator + ExamStateFile, lines);
    if (!written.ok)
        qCWarning(lcShared).noquote() << QStringLiteral("answer folder: cannot write the exam state:") << written.error;
    return written.ok;
}
} // namespace

ScriptLine parseScriptLine(const QString &line)
{
    ScriptLine parsed;
    parsed.command = vb::left(line, 2);
    const qsizetype at = vb::inStr(line, u"@");
    if (at > 2)
        parsed.folder = vb::mid(line, 3, at - 3);
    const qsizetype hash = vb::inStr(at + 1, line, u"#");
    if (hash > 0) {
        parsed.name = vb::mid(line, at + 1, hash - at - 1);
        parsed.text = vb::mid(line, hash + 1);
    } else {
        parsed.name = vb::mid(line, at + 1);
    }
    return parsed;
}

PrepareReport PrepareAnswerFolder(const QString &ScriptFile, const QString &TargetFolder)
{
    PrepareReport report;
    const QString kind = currentKind();
    if (kind == QStringLiteral("O"))
        removeStaleMailRecord();

    if (isAbsoluteFolder(TargetFolder) && !QFileInfo(TargetFolder).isDir() && !QDir().mkdir(TargetFolder))
        qCWarning(lcShared).noquote() << QStringLiteral("answer folder: cannot create") << TargetFolder;

    const std::optional<QStringList> script = readScript(ScriptFile, report);
    if (!script)
        return report; // nothing to run, and nothing to tell browsim
    report.scriptRead = true;

    const QString firstLine = vb::trim(script->first());
    for (const QString &raw : *script) {
        const QString line = vb::trim(raw);
        if (line.isEmpty() || vb::left(line, 4) == QStringLiteral("****"))
            break;
        const QString problem = runLine(parseScriptLine(line), TargetFolder);
        if (problem.isEmpty())
            ++report.linesRun;
        else
            skip(report, line, problem);
    }

    if (kind == QStringLiteral("N"))
        report.examStateWritten = writeExamState(firstLine);
    return report;
}

} // namespace exampad
