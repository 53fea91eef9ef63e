#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The exam-state file that exampad leaves in the program folder when it
// prepares a browser question: where the question's offline pages lie, which
// page the site opens on, and the site's address.
namespace browsim {

inline constexpr const char *ExamStateFileName = "ietest.rar";

struct ExamState
{
    // The pages folder, ending in its separator so page names are appended
    // directly.
    QString PageDir;
    // The file name of the page the site's address opens.
    QString StartPage;
    // The site's address in lower case, spaces kept.
    QString SiteAddress;
};

// Line 1 trimmed of spaces (a backslash path written for Windows is turned
// into '/'), line 2 as read, line 3 lower-cased. Missing lines are empty.
ExamState parseExamState(const QStringList &lines);

// Nothing when there is no exam to show: the file is missing, is no regular
// file of the program folder, cannot be read, or names no existing pages
// folder by an absolute path. browsim then refuses to start.
std::optional<ExamState> readExamState(const QString &programFolder);

} // namespace browsim
