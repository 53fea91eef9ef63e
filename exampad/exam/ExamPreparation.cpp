/*
 * Walks the paper's question rows after login and picks those whose kind calls for an answer
 * folder. Each picked row is made current in turn, so the preparer works on row CurTi of ShiTi.
 * prepareCurrentQuestion passes that row's Given and Folder to PrepareAnswerFolder and only logs
 * an unread script or skipped lines.
 */
#include "exampad/exam/ExamPreparation.h"

#include "exampad/shared/AnswerFolderScript.h"
#include "exampad/shared/Logging.h"
#include "platform/vb/VbText.h"

#include <algorithm>

namespace exampad::exam {

namespace {
// The highest row the loops may visit; they start at 1, so row 0 is never prepared.
constexpr int LastRow = ShiTiRows - 1;
} // namespace

bool needsAnswerFolder(const QString &kind)
{
    return platform::vb::inStr(u"ABCDZ", kind) == 0;
}

QList<int> questionsToPrepare(const QuestionTable &table, int count)
{
    QList<int> rows;
    for (int row = 1; row <= std::min(count, LastRow); ++row) {
        if (needsAnswerFolder(table(row, Kind)))
            rows.append(row);
    }
    return rows;
}

void prepareCurrentQuestion()
{
    if (CurTi < 1 || CurTi > LastRow)
        return;
    const PrepareReport report = PrepareAnswerFolder(ShiTi(CurTi, Given), ShiTi(CurTi, Folder));
    // The student is not told; the log says which question to look at.
    if (!report.scriptRead || !report.skipped.isEmpty())
        qCWarning(lcExam).noquote() << QStringLiteral("exam: question %1 prepared with %2 skipped line(s)")
                                           .arg(CurTi)
                                           .arg(report.skipped.size());
}

void prepareAnswerFolders(const Preparer &prepare)
{
    for (const int row : questionsToPrepare(ShiTi, TiCount)) {
        CurTi = qint16(row);
        if (prepare)
            prepare();
    }
    CurTi = 1;
}

} // namespace exampad::exam
