// The answer-folder script on any file, run as a question's preparation in
// a program folder of its own: whatever the lines say, nothing changes
// outside the answer folder except new plain files beside the programs.
#include "exampad/shared/AnswerFolderScript.h"
#include "exampad/shared/GlobalState.h"
#include "fuzz/FuzzSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>

namespace {
// What lies around the answer folder; none of it may change.
const char *const Surroundings[][2] = {
    {"prog/exampad", "program"},
    {"prog/browsim", "program"},
    {"prog/mailsim", "program"},
    {"prog/ver.txt", "version"},
    {"prog/ksdata/288891.rar", "answer folder setting"},
    {"prog/exdata/docs/a.odt", "document"},
    {"prog/exdata/pages/index.htm", "<html>"},
    {"prog/exdata/mail/from.eml", "mail"},
    {"prog/exdata/winst/fengjing.png", "picture"},
    {"prog/exdata/office/3201.odt", "document"},
    {"outside/secret.txt", "secret"},
};
// The input size modulo 3 picks the question kind, so the same script is prepared under every kind
// across inputs; for example, size 7 gives index 1, "O".
const char *const Kinds[] = {"N", "O", "X"};

// Records every entry under the scratch folder, hidden and system ones included. Links are keyed
// to their target, folders to a marker and files to their bytes, so a change, a swapped link or a
// removal shows as a different value or a missing key.
QMap<QString, QByteArray> snapshot()
{
    QMap<QString, QByteArray> entries;
    QDirIterator it(fuzzing::scratch(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        if (info.isSymLink()) {
            // Tested before isDir, which follows links, so a link to a folder is recorded as a
            // link.
            entries.insert(path, "link:" + QFile::encodeName(info.symLinkTarget()));
        } else if (info.isDir()) {
            entries.insert(path, "folder");
        } else {
            QFile file(path);
            entries.insert(path, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable"));
        }
    }
    return entries;
}

// Filled once at initialization and kept in a static for every later run to compare against.
QMap<QString, QByteArray> &baseline()
{
    static QMap<QString, QByteArray> entries;
    return entries;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzing::silenceMessages();
    for (const auto &entry : Surroundings)
        fuzzing::writeScratch(QLatin1String(entry[0]), entry[1]);
    // Taken after the surroundings are written, so it holds exactly what later runs must leave
    // alone.
    baseline() = snapshot();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString script = fuzzing::writeScratch(QStringLiteral("prog/exdata/320104.rar"), fuzzing::bytes(data, size));
    // Reset first so globals set by the previous input do not carry into this one.
    exampad::resetGlobalState();
    exampad::ProgramFolder = fuzzing::scratchFile(QStringLiteral("prog"));
    exampad::DataPath = fuzzing::scratchFile(QStringLiteral("prog/exdata/"));
    exampad::KsPath = fuzzing::scratchFile(QStringLiteral("answer"));
    exampad::CurTi = 1;
    exampad::ShiTi(1, exampad::Kind) = QLatin1String(Kinds[size % 3]);

    exampad::PrepareAnswerFolder(script, exampad::KsPath);

    const QString answer = exampad::KsPath + QLatin1Char('/');
    const QString program = exampad::ProgramFolder;
    QMap<QString, QByteArray> now = snapshot();
    // The script is rewritten each run and is not in the baseline, so without this it would fail
    // the "beside the programs" check.
    now.remove(script);
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        // Matching the folder itself or the path with a trailing slash keeps a sibling such as
        // "answer2" from counting as inside.
        if (it.key() == exampad::KsPath || it.key().startsWith(answer))
            continue;
        const auto before = baseline().constFind(it.key());
        if (before != baseline().cend()) {
            fuzzing::require(before.value() == it.value(), "nothing around the answer folder changes");
            continue;
        }
        // A new entry passes only directly in prog; for example, prog/new.txt passes, while
        // prog/exdata/new.txt fails.
        fuzzing::require(QFileInfo(it.key()).absolutePath() == program, "nothing is made outside the answer folder "
                                                                        "but beside the programs");
        // New entries are removed once checked, so every run starts from the baseline's contents.
        QFileInfo(it.key()).isDir() ? void(QDir(it.key()).removeRecursively()) : void(QFile::remove(it.key()));
    }
    // Removals cannot be seen by the loop above, which only walks what exists now.
    for (auto it = baseline().cbegin(); it != baseline().cend(); ++it)
        fuzzing::require(now.contains(it.key()), "nothing around the answer folder is removed");
    // Each preparation then starts with no answer folder.
    fuzzing::removeScratch(QStringLiteral("answer"));
    return 0;
}
