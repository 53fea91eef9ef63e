/*
 * Reads the exam-state file from the program folder and turns its first three lines into an
 * ExamState. readExamState gives nothing unless the file exists, can be read, and names a folder
 * that pageFolderRoot accepts.
 */
#include "browsim/ExamState.h"

#include "browsim/PageFolder.h"

#include "platform/paths/DataPath.h"
#include "platform/text/TextFile.h"
#include "platform/vb/VbText.h"

#include <QFileInfo>
#include <QLoggingCategory>

namespace browsim {

namespace {
Q_LOGGING_CATEGORY(lcState, "browsim")
} // namespace

ExamState parseExamState(const QStringList &lines)
{
    ExamState state;
    state.PageDir = platform::paths::fromData(platform::vb::trim(lines.value(0)));
    state.StartPage = lines.value(1);
    state.SiteAddress = lines.value(2).toLower();
    return state;
}

std::optional<ExamState> readExamState(const QString &programFolder)
{
    const QString path = programFolder + QLatin1Char('/') + QString::fromLatin1(ExamStateFileName);
    // Checked before reading, so a missing file ends quietly while a read failure is logged.
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    const platform::text::ReadResult read = platform::text::readLines(path, {programFolder});
    if (!read.ok) {
        qCWarning(lcState).noquote() << "exam state" << path << "not read:" << read.error;
        return std::nullopt;
    }
    ExamState state = parseExamState(read.lines);
    // pageFolderRoot decides whether PageDir is usable; a state naming no usable folder is logged
    // and dropped.
    if (!pageFolderRoot(state.PageDir)) {
        qCWarning(lcState).noquote() << "exam state" << path << "names no pages folder:" << state.PageDir;
        return std::nullopt;
    }
    return state;
}

} // namespace browsim
