#include "exampad/grading/PingEmail.h"

#include "exampad/grading/GradingHelpers.h"
#include "exampad/grading/SavedFiles.h"
#include "platform/vb/VbText.h"

namespace exampad {

namespace grading {

namespace {
using platform::vb::inStr;
using platform::vb::left;
using platform::vb::mid;
using platform::vb::trim;

constexpr int FullHalves = 10;
const QString Asked = QStringLiteral("。题目要求：");
const QString Done = QStringLiteral("，考生操作为：");

QString mistake(const char16_t *part, const QString &asked, const QString &done)
{
    return QStringLiteral(" 电子邮件操作") + QString::fromUtf16(part) + QStringLiteral("有误") + Asked + asked + Done +
           done;
}

// Text before and after the first `separator`; without it, `whole` decides
// the second half.
struct Split
{
    QString first;
    QString second;
};

Split splitAt(const QString &text, QChar separator, bool secondIsWhole)
{
    const qsizetype at = text.indexOf(separator);
    if (at < 0)
        return {text, secondIsWhole ? text : QString()};
    return {text.left(at), text.mid(at + 1)};
}

bool dropped(QChar c)
{
    const char16_t code = c.unicode();
    return (code >= 1 && code <= 32) || code == 127 || code == u'\u20ac' || code == u'\u3000';
}

QString line(const QStringList &lines, qsizetype number)
{
    return lines.value(number - 1);
}

const QString NothingRight = QStringLiteral(" 电子邮件操作题有误。");
} // namespace

MailRules mailRules(const QStringList &lines)
{
    return {line(lines, 1), line(lines, 2), line(lines, 3), line(lines, 4)};
}

SentMail sentMail(const QStringList &recordLines)
{
    return {line(recordLines, 1), line(recordLines, 2), line(recordLines, 5), line(recordLines, 6)};
}

QString filteredMailBody(const QStringList &bodyLines)
{
    QString body;
    for (const QString &bodyLine : bodyLines) {
        for (const QChar c : bodyLine) {
            if (!dropped(c))
                body.append(c);
        }
    }
    return body;
}

MailGrade gradeMail(const MailRules &rules, const SentMail &mail, const std::optional<QString> &filteredBody)
{
    MailGrade grade;
    const Split recipients = splitAt(rules.recipients, QLatin1Char('/'), false);
    const QString &expectedCc = recipients.second;
    if (trim(recipients.first).toLower() == trim(mail.to).toLower())
        grade.halfPoints += expectedCc.isEmpty() ? 2 : 1;
    else
        grade.mistakes.append(mistake(u"收件人", trim(recipients.first), trim(mail.to)));
    if (!expectedCc.isEmpty()) {
        if (expectedCc == mail.cc)
            grade.halfPoints += 1;
        else
            grade.mistakes.append(mistake(u"抄送人", trim(expectedCc), mail.cc));
    }

    if (trim(mail.subject).toLower() == trim(rules.subject).toLower())
        grade.halfPoints += 2;
    else
        grade.mistakes.append(mistake(u"主题", trim(rules.subject), trim(mail.subject)));

    // Three letters of the name only: the record adds the size after it.
    if (mid(trim(rules.attachment).toLower(), 2, 3) == left(trim(mail.attachment).toLower(), 3))
        grade.halfPoints += 2;
    else
        grade.mistakes.append(mistake(u"附件", mid(trim(rules.attachment), 2), trim(mail.attachment)));

    const Split alternatives = splitAt(rules.body, QLatin1Char('|'), true);
    const QString body = filteredBody.value_or(QString());
    // A body that could not be read is not an empty body, which a rule
    // such as "=" would accept.
    const bool bodyRight =
        filteredBody && (rules.body.startsWith(QLatin1Char('='))
                             ? QLatin1Char('=') + body == alternatives.first || body == alternatives.second
                             : containsText(body, alternatives.first) || containsText(body, alternatives.second));
    if (bodyRight)
        grade.halfPoints += 4;
    else
        grade.mistakes.append(mistake(u"内容", alternatives.first, body));

    grade.halfPoints = std::min(grade.halfPoints, FullHalves);
    return grade;
}

void gradeEmailRow(QuestionRow &row, const GradingContext &context)
{
    if (context.endProcesses)
        context.endProcesses(QStringLiteral("mailsim.exe"));
    const ScoringPoints points = readScoringPoints(row.answer);
    if (!points.ok) {
        failRow(row, context, QStringLiteral("评分文件缺失"));
        return;
    }
    const QString folder = context.programFolder + QLatin1Char('/');
    const SavedFile record = readSavedFile(folder + QString::fromUtf16(SentMailRecordName));
    MailGrade grade;
    if (record.isRead()) {
        const SavedFile body = readSavedFile(folder + QString::fromUtf16(SentMailBodyName));
        grade = gradeMail(mailRules(points.lines), sentMail(suiteLines(record)),
                          body.isRead() ? std::optional(filteredMailBody(suiteLines(body))) : std::nullopt);
    }
    if (grade.halfPoints == 0)
        grade.mistakes.append(NothingRight);
    row.detail.clear();
    for (const QString &message : std::as_const(grade.mistakes))
        row.detail += context.separator + message;
    row.score = scoreText(grade.halfPoints, FullHalves, FenZhi(row.points));
}

} // namespace grading
} // namespace exampad
