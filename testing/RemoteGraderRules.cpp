/*
 * Scores an uploaded work document by the first marker rule it contains, so a test picks each
 * grade by what it uploads; a document with no marker scores zero with a remark.
 */
#include "testing/RemoteGraderRules.h"

#include <cmath>
#include <functional>

namespace testing_grader {

namespace {

struct Rule
{
    const char *marker; // in the work document
    const char *kind;   // "" for every kind
    std::function<std::optional<Grade>(int points)> grade;
};

const Rule Rules[] = {
    {"WAIT", "", [](int) { return std::optional<Grade>(); }},
    {"FULL", "",
     [](int points) {
         return std::optional<Grade>(Grade{float(points), QString()});
     }},
    {"HALF", "",
     [](int points) {
         // Half the points, to the nearest half: 5 points gives 2.5.
         return std::optional<Grade>(
             Grade{float(std::round(points / 2.0 * 2) / 2), QString::fromUtf8("◎第1小题：只完成了一半")});
     }},
    {"185", "W",
     [](int) {
         return std::optional<Grade>(Grade{18.5f, QString::fromUtf8("◎第2小题：字号不对")});
     }},
};

} // namespace

std::optional<Grade> gradeRow(const QString &kind, int points, const QByteArray &workFile)
{
    // Rules are tried in table order and the first match wins: a document holding both WAIT and
    // FULL stays ungraded.
    for (const Rule &rule : Rules) {
        const bool kindMatches = *rule.kind == '\0' || kind == QLatin1String(rule.kind);
        if (kindMatches && workFile.contains(rule.marker))
            return rule.grade(points);
    }
    return Grade{0, QString::fromUtf8("◎没有找到作答内容")};
}

} // namespace testing_grader
