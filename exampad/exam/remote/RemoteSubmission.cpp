#include "exampad/exam/remote/RemoteSubmission.h"

#include "exampad/grading/GradingContract.h"
#include "exampad/grading/StudentFiles.h"
#include "exampad/shared/DataFiles.h"
#include "exampad/shared/Points.h"
#include "platform/paths/DataPath.h"
#include "platform/text/TextFile.h"
#include "platform/vb/VbText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace exampad::remote {

namespace vb = platform::vb;

QString anonymousClientId()
{
    return QString(23, QLatin1Char('0'));
}

QString readClientId(const QString &programFolder)
{
    const std::optional<QString> line =
        platform::text::firstLine(QDir(programFolder).filePath(QLatin1String(ClientIdFileName)));
    // Only the exact, untrimmed, case-sensitive "none" counts, so " none" and "None" stay
    // identifiers; the blank test trims, but the line returned is kept as read.
    if (!line || *line == QLatin1String("none") || vb::trim(*line).isEmpty())
        return anonymousClientId();
    return *line;
}

KeySource systemKeySource()
{
    // bounded(10000) gives 0 to 9999; each call to draw takes a fresh number from the system
    // source.
    return {[] { return QDateTime::currentDateTime(); },
            [] { return int(QRandomGenerator::system()->bounded(10000)); }};
}

QString submitKey(const QDateTime &now, int a, int b)
{
    // The numbers are joined as text, not added: a=4, b=56 gives "000000456", whose last six are
    // "000456"; a=45, b=6 gives the same. With a=9999, b=1234 the joined text is "00000099991234",
    // and "991234" is kept. Every key is 14 + 6 = 20 characters.
    return now.toString(QStringLiteral("yyyyMMddHHmmss")) +
           vb::right(QStringLiteral("000000") + QString::number(a) + QString::number(b), 6);
}

QString submitKey(const KeySource &source)
{
    // The clock is read first, then a, then b; a source that counts its draws sees this order.
    const QDateTime now = source.now();
    const int a = source.draw();
    const int b = source.draw();
    return submitKey(now, a, b);
}

PieceRead readInPieces(const QString &path, qint64 maxBytes, const std::function<void(qint64)> &onPiece)
{
    QFile file(path);
    // A folder or missing path fails here, before the size is looked at.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return {false, {}, QStringLiteral("cannot read %1").arg(path)};
    const qint64 length = file.size();
    // The cap is inclusive and is checked before any byte is read, so onPiece is never called for
    // a file that is too large.
    if (length > maxBytes)
        return {false, {}, QStringLiteral("%1 has %2 bytes, more than %3").arg(path).arg(length).arg(maxBytes)};

    // Never a null array: an empty file is stored as empty, not as NULL.
    PieceRead read{true, QByteArray("", 0), {}};
    read.bytes.reserve(length);
    // A piece shorter than asked means the file shrank after its size was taken; the lambda
    // reports that as false.
    const auto piece = [&](qint64 size) {
        const QByteArray part = file.read(size);
        read.bytes.append(part);
        if (onPiece)
            onPiece(part.size());
        return part.size() == size;
    };
    // Remainder first: 70000 bytes give 70000 % 32768 = 4464, then two pieces of 32768. An empty
    // file still makes one call with size 0, and onPiece hears 0.
    bool whole = piece(length % PieceSize);
    // The loop ends at the first short piece, and the whole read then fails with no bytes.
    for (qint64 n = length / PieceSize; whole && n > 0; --n)
        whole = piece(PieceSize);
    if (!whole)
        return {false, {}, QStringLiteral("%1 changed while it was read").arg(path)};
    return read;
}

bool isRemoteKind(const QString &kind)
{
    return grading::gradedInOffice(kind);
}

QuestionCells questionCells(const QuestionTable &table, int q)
{
    if (q < 1 || q >= ShiTiRows)
        return {};
    return {table(q, Kind), table(q, Points), table(q, Answer), table(q, Given), table(q, Folder)};
}

namespace {

// The part of a path after its last separator; the data files write '\',
// the paths this port builds '/'. Only the name leaves the machine.
QString lastName(const QString &path)
{
    // lastIndexOf gives -1 when a separator is absent, so a bare name keeps cut + 1 = 0 and comes
    // back whole.
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return path.mid(cut + 1);
}

} // namespace

std::optional<UploadFiles> uploadFiles(const QuestionCells &cells)
{
    const platform::text::ReadResult script = platform::text::readLines(cells.given, dataFolderRules());
    const QString line1 = script.ok && !script.lines.isEmpty() ? script.lines.at(0) : QString();
    const std::optional<QString> workName = grading::workDocumentName(line1);
    if (!workName)
        return std::nullopt;

    const QString folder = platform::paths::fromData(cells.folder);
    const grading::StudentPath work = grading::findInFolder(folder, *workName);
    // A name that leads out of the folder ends the upload, unlike a missing file, which is sent
    // empty.
    if (!work.contained)
        return std::nullopt;

    // Defaults for no second file; only the last name of the scoring-point path is sent, never the
    // local folders.
    UploadFiles files{*workName, work.path, QStringLiteral("NONO"), {}, lastName(cells.answer)};
    const QString line2 = script.ok && script.lines.size() > 1 ? vb::trim(script.lines.at(1)) : QString();
    // The prefix is case-sensitive and looked for after trimming, so "  NEW报告.doc  " names
    // "报告.doc".
    if (line2.startsWith(QLatin1String("NEW"))) {
        const QString secondName = line2.mid(3);
        const grading::StudentPath second = grading::findInFolder(folder, secondName);
        // A second name that escapes the folder stops the upload even when the work document is
        // fine.
        if (!second.contained)
            return std::nullopt;
        // A second name that is contained but is no file leaves "NONO" and an empty path.
        if (second.isFile()) {
            files.secondName = secondName;
            files.secondPath = second.path;
        }
    }
    return files;
}

SubmissionBuild buildSubmission(const QuestionCells &cells, const QString &clientId, const QString &key,
                                qint64 maxFileBytes)
{
    SubmissionBuild build;
    const std::optional<UploadFiles> files = uploadFiles(cells);
    // Stopped carries no error text.
    if (!files) {
        build.status = SubmissionBuild::Status::Stopped;
        return build;
    }
    Submission &s = build.submission;
    s.clientId = clientId;
    s.kind = cells.kind;
    s.workName = files->workName;
    s.answerName = files->answerName;
    // FenZhi turns the points cell into a number, which is stored in a qint16.
    s.points = FenZhi(cells.points);
    s.key = key;
    s.secondName = files->secondName;

    // A missing file is no error: the work document goes as an empty one,
    // so the grader can score it 0; without a second file kfname2 says
    // "NONO"; without the scoring points kanswer stays empty. A file that is
    // there but cannot be read whole (too large, unreadable) fails the
    // upload: a partial document is never sent.
    const auto readIfThere = [&](const QString &path, std::optional<QByteArray> &into) {
        // An absent file leaves the optional empty and lets the build go on.
        if (path.isEmpty() || !QFileInfo(path).isFile())
            return true;
        PieceRead read = readInPieces(path, maxFileBytes);
        if (!read.ok) {
            build.error = read.error;
            return false;
        }
        into = std::move(read.bytes);
        return true;
    };
    std::optional<QByteArray> work;
    // Files are read in the order work, second, answer; the first failure returns with the default
    // Failed status and its error, and later files are not read.
    if (!readIfThere(files->workPath, work) || !readIfThere(files->secondPath, s.secondFile) ||
        !readIfThere(cells.answer, s.answerFile))
        return build;
    // A work document that was not there becomes an empty array, which is not null.
    s.workFile = work.value_or(QByteArray("", 0));
    // This covers a second path that was found but was no longer a file when it came to be read.
    if (!s.secondFile)
        s.secondName = QStringLiteral("NONO");
    build.status = SubmissionBuild::Status::Ready;
    return build;
}

} // namespace exampad::remote
