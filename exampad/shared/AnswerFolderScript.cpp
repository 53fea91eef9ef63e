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
#include <QHash>
#include <QSet>

#include <algorithm>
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

bool isPlainFileName(const QString &name)
{
    return !name.isEmpty() && name != QStringLiteral(".") && name != QStringLiteral("..") &&
           !name.contains(Separator) && !name.contains(QLatin1Char('\\'));
}

template <std::size_t N> bool isOneOf(const QString &name, const char *const (&names)[N])
{
    for (const char *entry : names) {
        if (name.compare(QString::fromUtf8(entry), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// What the suite or Qt would read from the program folder as settings or
// code: "qt.conf" alone can make every program abort or load a library.
bool isConfigurationOrCode(const QString &name)
{
    static const char *const Extensions[] = {".conf", ".ini", ".json", ".so", ".desktop"};
    const QString lower = name.toLower();
    for (const char *extension : Extensions) {
        if (lower.endsWith(QLatin1String(extension)))
            return true;
    }
    // Versioned libraries: "libx.so.6".
    return lower.contains(QLatin1String(".so."));
}

// Why a "$" line may not make `name` in the program folder; empty when it
// may. Only the hand-over files and new plain data files (a mail's
// attachment) belong there.
QString programFolderRefusal(const QString &name, const QString &command)
{
    if (!isPlainFileName(name))
        return QStringLiteral("not a plain file name in the program folder");
    if (command == QStringLiteral("MD"))
        return QStringLiteral("no folder is made in the program folder");
    if (isOneOf(name, files::HandOverFiles))
        return {};
    // Hidden names: settings files, and the answer folders' marker.
    if (name.startsWith(QLatin1Char('.')))
        return QStringLiteral("a hidden name in the program folder");
    const QString dataFolder = QDir(DataPath).dirName();
    if (isOneOf(name, files::Programs) || isOneOf(name, files::InstalledFiles) ||
        name.compare(QLatin1String(files::InstanceLock), Qt::CaseInsensitive) == 0 ||
        (!DataPath.isEmpty() && name.compare(dataFolder, Qt::CaseInsensitive) == 0))
        return QStringLiteral("a file of the installation");
    if (isConfigurationOrCode(name))
        return QStringLiteral("a settings or code file");
    return {};
}

// The entries of each folder a script looks into, listed once per script
// and kept up to date with what the script makes. Listing the folder again
// for every new name made a long script take quadratic time.
class FolderNames
{
public:
    // Every component taken exactly when present, else in another case
    // (the first such entry in code-unit order), as the data was written for
    // a case-insensitive file system; a missing one is kept as spelled, so
    // new names are made as the script writes them.
    QString resolve(const QString &base, const QString &dataPath)
    {
        QString current = base;
        for (const QString &name : paths::fromData(dataPath).split(Separator, Qt::SkipEmptyParts)) {
            const QString exact = current + Separator + name;
            if (QFileInfo::exists(exact)) {
                current = exact;
                continue;
            }
            const QString other = entriesOf(current).value(name.toCaseFolded());
            current = other.isEmpty() ? exact : current + Separator + other;
        }
        return current;
    }

    // The script made `path`.
    void made(const QString &path)
    {
        const qsizetype slash = path.lastIndexOf(Separator);
        const auto folder = m_entries.find(path.left(slash));
        if (folder == m_entries.end())
            return; // listed when first looked into
        const QString name = path.mid(slash + 1);
        const QString key = name.toCaseFolded();
        const auto known = folder->find(key);
        if (known == folder->end() || name < *known)
            folder->insert(key, name);
    }

private:
    const QHash<QString, QString> &entriesOf(const QString &folder)
    {
        const auto found = m_entries.constFind(folder);
        if (found != m_entries.constEnd())
            return *found;
        QStringList entries =
            QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
        std::sort(entries.begin(), entries.end());
        return *m_entries.insert(folder, firstOfEachKey(entries));
    }

    static QHash<QString, QString> firstOfEachKey(const QStringList &sortedEntries)
    {
        QHash<QString, QString> byKey;
        for (const QString &entry : sortedEntries) {
            const QString key = entry.toCaseFolded();
            if (!byKey.contains(key))
                byKey.insert(key, entry);
        }
        return byKey;
    }

    QHash<QString, QHash<QString, QString>> m_entries;
};

// Laid out afresh for every exercise: no need to wait for the disk.
constexpr auto Unsynced = platform::text::Durability::Unsynced;

// Replaces the target only once the whole source has been copied, so a
// failing copy leaves the older file as it was; never through a link.
QString copyReplacing(const QString &source, const QString &target)
{
    const platform::text::FileWritten copied =
        platform::text::copyFile(source, target, {DataPath, platform::text::DocumentFileLimit}, Unsynced);
    return copied.ok ? QString() : copied.error;
}

bool parentIsFolder(const QString &path)
{
    return QFileInfo(QFileInfo(path).absolutePath()).isDir();
}

// One run of a script against an answer folder.
class ScriptRun
{
public:
    explicit ScriptRun(QString answerFolder)
        : m_answerFolder(std::move(answerFolder))
    {}

    // What kept the line from running; empty when it ran.
    QString runLine(const ScriptLine &line)
    {
        const bool known = line.command == QStringLiteral("MD") || line.command == QStringLiteral("CF") ||
                           line.command == QStringLiteral("MF");
        if (!known)
            return QStringLiteral("not a command");
        const std::optional<Base> base = baseOf(line.folder);
        if (!base)
            return QStringLiteral("the folder field leaves its base folder");
        // A copy's name may come from its source: copyFile() asks then.
        if (base->program && line.command != QStringLiteral("CF")) {
            const QString refusal = programFolderRefusal(line.name, line.command);
            if (!refusal.isEmpty())
                return refusal;
        }
        if (line.command == QStringLiteral("MD"))
            return makeFolder(*base, line);
        if (line.command == QStringLiteral("CF"))
            return copyFile(*base, line);
        return makeTextFile(*base, line);
    }

    // `dataPath` below `base`, or nothing when it is absolute, climbs with
    // "..", or passes a link that leads out. Each base is resolved once per
    // run; a line's names are then checked against it by name.
    std::optional<QString> inside(const QString &base, const QString &dataPath)
    {
        if (!isAbsoluteFolder(base) || !paths::isRelativeDataPath(dataPath))
            return std::nullopt;
        // What the run has not changed resolves as before: a script that
        // rewrites one file asks the disk nothing more for its names.
        const QString key = base + QChar(0) + dataPath;
        const auto known = m_resolved.constFind(key);
        if (known != m_resolved.constEnd())
            return *known;
        const QString resolved = m_names.resolve(base, dataPath);
        const std::optional<QString> found =
            guardOf(base).holds(resolved) ? std::optional<QString>(resolved) : std::nullopt;
        m_resolved.insert(key, found);
        return found;
    }

private:
    std::optional<Base> baseOf(const QString &field)
    {
        if (field == ProgramFolderField) {
            if (!isAbsoluteFolder(ProgramFolder))
                return std::nullopt;
            return Base{ProgramFolder, true};
        }
        const std::optional<QString> folder = inside(m_answerFolder, field);
        if (!folder)
            return std::nullopt;
        return Base{*folder, false};
    }

    std::optional<QString> targetOf(const Base &base, const QString &name)
    {
        if (base.program && !isPlainFileName(name))
            return std::nullopt;
        // The folder lies inside its base already, so a name inside the
        // folder does too.
        return inside(base.folder, name);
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
        madeNew(*target);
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
        if (base.program) {
            const QString refusal = programFolderRefusal(name, line.command);
            if (!refusal.isEmpty())
                return refusal;
        }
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
        madeNew(*target);
        return {};
    }

    QString makeTextFile(const Base &base, const ScriptLine &line)
    {
        const std::optional<QString> target = targetOf(base, line.name);
        if (!target)
            return QStringLiteral("the file would leave its base folder");
        // A file this run wrote already is written over in place: scripts
        // rewrite one file many times, and nothing of its older text is kept.
        // Its folder is there: the run removes nothing.
        const bool own = m_written.contains(*target);
        if (!own && !parentIsFolder(*target))
            return QStringLiteral("the folder of %1 is missing").arg(*target);
        // Each "|" ends a line; the text itself ends with one more line end.
        const auto how =
            own ? platform::text::ScratchWrite::OverwriteOwn : platform::text::ScratchWrite::CreateOrReplace;
        const platform::text::WriteResult written =
            platform::text::writeScratchLines(*target, line.text.split(QLatin1Char('|')), how);
        if (!written.ok)
            return QStringLiteral("cannot write %1: %2").arg(*target, written.error);
        if (!own) {
            m_written.insert(*target);
            madeNew(*target);
        }
        return {};
    }

    // A name the run made may change how later names resolve.
    void madeNew(const QString &path)
    {
        m_names.made(path);
        m_resolved.clear();
    }

    const paths::ContainedFolder &guardOf(const QString &base)
    {
        const auto found = m_guards.constFind(base);
        if (found != m_guards.constEnd())
            return *found;
        return *m_guards.insert(base, paths::ContainedFolder(base));
    }

    QString m_answerFolder;
    FolderNames m_names;
    QHash<QString, paths::ContainedFolder> m_guards;
    // The text files this run wrote.
    QSet<QString> m_written;
    // inside() of each base and path asked since the run last made a name.
    QHash<QString, std::optional<QString>> m_resolved;
};

void skip(PrepareReport &report, const QString &line, const QString &reason)
{
    const QString message = line + QStringLiteral(": ") + reason;
    qCWarning(lcShared).noquote() << QStringLiteral("answer folder: skipped") << message;
    report.skipped.append(message);
}

// The lines of the script that runs: the passed file, or the data-folder
// file its first line redirects to. Nothing when no line can be read.
std::optional<QStringList> readScript(const QString &scriptFile, ScriptRun &run, PrepareReport &report)
{
    // Scripts are data files: one linked out of the data folder is not read.
    const platform::text::ReadRules rules{DataPath};
    const platform::text::ReadResult passed = platform::text::readLines(scriptFile, rules);
    if (!passed.ok || passed.lines.isEmpty()) {
        skip(report, scriptFile, QStringLiteral("the script cannot be read"));
        return std::nullopt;
    }
    const QString first = vb::trim(passed.lines.first());
    if (!first.startsWith(QStringLiteral("\\\\")))
        return passed.lines;

    const QString redirect = vb::mid(first, 3);
    const std::optional<QString> target = run.inside(DataPath, redirect);
    if (!target || redirect.isEmpty()) {
        skip(report, first, QStringLiteral("the redirect leaves the data folder"));
        return std::nullopt;
    }
    const platform::text::ReadResult redirected =
        QFileInfo(*target).isFile() ? platform::text::readLines(*target, rules) : platform::text::ReadResult{};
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

    ScriptRun run(TargetFolder);
    const std::optional<QStringList> script = readScript(ScriptFile, run, report);
    if (!script)
        return report; // nothing to run, and nothing to tell browsim
    report.scriptRead = true;

    const QString firstLine = vb::trim(script->first());
    for (const QString &raw : *script) {
        const QString line = vb::trim(raw);
        if (line.isEmpty() || vb::left(line, 4) == QStringLiteral("****"))
            break;
        const QString problem = run.runLine(parseScriptLine(line));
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
