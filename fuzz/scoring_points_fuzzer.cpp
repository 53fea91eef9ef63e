// The scoring-point file on any bytes: read as every grader reads it, each
// line cut into the common head and into each grader's fields, then graded
// as a Windows question on an answer folder that grading must leave as it
// was, with a score inside the question's marks.
#include "exampad/grading/ExcelChecks.h"
#include "exampad/grading/GradingContract.h"
#include "exampad/grading/PingWindows.h"
#include "exampad/grading/PowerPointChecks.h"
#include "exampad/grading/Usershares.h"
#include "exampad/grading/WordChecks.h"
#include "exampad/shared/Points.h"
#include "fuzz/FuzzSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>

namespace grading = exampad::grading;

namespace {
// A student's answer folder after some work.
const char *const AnswerFiles[][2] = {
    {"answer/学习资料/通知.txt", "本周五下午活动。\r\n"},
    {"answer/学习资料/语文/古诗.txt", "床前明月光\r\n"},
    {"answer/学习资料/数学/.hidden", "公式.txt\n"},
    {"answer/学习资料/数学/公式.txt", "长方形的面积\r\n"},
    {"answer/新文件夹/readme.TXT", "text"},
    {"answer/风景.png", "picture"},
};

// Maps each entry under root, hidden ones included, to its bytes, or to a marker for a folder or
// an unreadable file. Links are followed, so a link reads as its target's contents.
QMap<QString, QByteArray> snapshot(const QString &root)
{
    QMap<QString, QByteArray> entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        QFile file(path);
        // An unreadable file still gets a value, so losing read access shows up as a change.
        entries.insert(path, info.isDir()                     ? QByteArray("folder")
                             : file.open(QIODevice::ReadOnly) ? file.readAll()
                                                              : QByteArray("unreadable"));
    }
    return entries;
}

// Filled once at initialization; every run's answer folder must equal it.
QMap<QString, QByteArray> &answerFolder()
{
    static QMap<QString, QByteArray> entries;
    return entries;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzing::silenceMessages();
    for (const auto &entry : AnswerFiles)
        fuzzing::writeScratch(QString::fromUtf8(entry[0]), entry[1]);
    // Only the owner may read the picture, so grading meets a file it cannot write, while the
    // snapshot can still record its bytes.
    QFile::setPermissions(fuzzing::scratchFile(QStringLiteral("answer/风景.png")), QFile::ReadOwner);
    answerFolder() = snapshot(fuzzing::scratchFile(QStringLiteral("answer")));
    // No share is looked up outside this process.
    grading::setUsershareLookup([](const QString &name) {
        grading::UsershareQuery query;
        query.status =
            name == QStringLiteral("share") ? grading::UsershareQuery::Found : grading::UsershareQuery::NotFound;
        query.share = {name, fuzzing::scratchFile(QStringLiteral("answer/学习资料")), grading::ShareAccess::ReadOnly};
        return query;
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The fuzzed bytes become the scoring-point file, read here directly and again by the grader.
    const QString file = fuzzing::writeScratch(QStringLiteral("data/310103.rar"), fuzzing::bytes(data, size));
    const grading::ScoringPoints points = grading::readScoringPoints(file);
    // However many lines the file holds, the reader must stop at MaxScoringPoints.
    fuzzing::require(points.lines.size() <= grading::MaxScoringPoints, "at most the most points are read");
    int number = 0;
    for (const QString &line : points.lines) {
        // Points are numbered from 1, so the first line is point 1.
        const grading::PointHead head = grading::pointHead(++number, line);
        fuzzing::require(head.penalty == 0 || head.penalty == -1, "a penalty is 0 or -1");
        // Each grader's field parser runs on the same line. Their results are dropped; they only
        // have to finish without fault.
        grading::windowsPoint(head.line, QStringLiteral("answer"));
        grading::wordPoint(head.line);
        grading::excelPoint(head.line);
        grading::powerPointPoint(head.line);
    }

    grading::QuestionRow row;
    row.kind = QStringLiteral("X");
    row.points = QStringLiteral("5");
    row.answer = file;
    row.folder = fuzzing::scratchFile(QStringLiteral("answer"));
    grading::GradingContext context;
    context.programFolder = fuzzing::scratchFile(QStringLiteral("prog"));
    context.dataFolder = fuzzing::scratchFile(QStringLiteral("data"));
    context.separator = QStringLiteral("\x01");
    // Detail mode follows the parity of the input size, so both modes are graded.
    context.detailMode = size % 2 == 0;
    grading::gradeWindowsRow(row, context);

    bool isNumber = false;
    const double score = row.score.toDouble(&isNumber);
    fuzzing::require(isNumber && score >= 0 && score <= exampad::FenZhi(row.points), "the score lies in the marks");
    // The whole answer folder is compared with the baseline, so any entry made, removed or changed
    // by grading fails.
    fuzzing::require(snapshot(row.folder) == answerFolder(), "grading leaves the student's work as it was");
    return 0;
}
