#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// How the stand-in remote grader scores a stored row: by marker words in
// the work document, so tests choose each result by what they upload.
namespace testing_grader {

struct Grade
{
    float score = 0;
    QString detail; // kerror: one "◎" line per remark
};

// None leaves the row ungraded (the document says "WAIT").
std::optional<Grade> gradeRow(const QString &kind, int points, const QByteArray &workFile);

} // namespace testing_grader
