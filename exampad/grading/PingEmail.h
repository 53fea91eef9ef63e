#pragma once

#include "exampad/grading/GradingContract.h"

#include <QString>
#include <QStringList>

#include <optional>

// The grader of e-mail questions (kind "O"): it compares the mail that the
// mail simulator recorded on Send with the question's four rules.
namespace exampad {

namespace grading {

// Written by the mail simulator into the program folder on every Send.
inline constexpr char16_t SentMailRecordName[] = u"local.eml";
inline constexpr char16_t SentMailBodyName[] = u"fjnr.rar";

// The first four lines of the scoring-point file; missing lines are "".
struct MailRules
{
    QString subject;    // the expected subject
    QString body;       // ["="] first alternative ["|" second alternative]
    QString recipients; // expected To ["/" expected CC]
    QString attachment; // one skipped character, then the expected file name
};

MailRules mailRules(const QStringList &lines);

// The lines of "local.eml" that count; missing lines are "".
struct SentMail
{
    QString to;         // line 1
    QString subject;    // line 2
    QString cc;         // line 5
    QString attachment; // line 6: name, a blank and "(size B)"
};

SentMail sentMail(const QStringList &recordLines);

// The body's lines joined, without control characters, blanks, DEL, the
// code page's one single-byte sign above 127 (the euro) and the ideographic
// blank.
QString filteredMailBody(const QStringList &bodyLines);

struct MailGrade
{
    int halfPoints = 0;   // the raw score out of 5, in halves
    QStringList mistakes; // the messages, without separators
};

// `filteredBody` is nothing when the body file could not be read (missing,
// a folder, a link): that body fails its part whatever the rule accepts.
MailGrade gradeMail(const MailRules &rules, const SentMail &mail, const std::optional<QString> &filteredBody);

// Grades the row from the record in the context's program folder.
void gradeEmailRow(QuestionRow &row, const GradingContext &context);

} // namespace grading
} // namespace exampad
