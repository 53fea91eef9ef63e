// The mail files on any bytes: the prepared incoming mail ("from.eml") read
// and delivered as a send/receive does, and the sent-mail record and body
// ("local.eml", "fjnr.rar") graded against a question's rules with a score
// inside its marks.
#include "exampad/grading/PingEmail.h"
#include "exampad/shared/Points.h"
#include "fuzz/FuzzSupport.h"
#include "mailsim/Moddata.h"
#include "mailsim/ReceiveMail.h"
#include "platform/text/TextFile.h"

#include <QDateTime>

namespace grading = exampad::grading;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzing::silenceMessages();
    // A mail question's rules: subject, body, recipients, attachment.
    fuzzing::writeScratch(QStringLiteral("data/390103.rar"),
                          platform::text::encode(QStringLiteral("科技节报名\r\n我报名参加创意编程比赛。\r\n"
                                                                "kjj@qczx.example.org/banzhuren@qczx.example.org\r\n"
                                                                "1baoming.txt\r\n")));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input = fuzzing::bytes(data, size);
    const QString program = fuzzing::scratchFile(QStringLiteral("prog"));
    fuzzing::writeScratch(QStringLiteral("prog/") + QLatin1String(mailsim::IncomingMailName), input);
    if (const std::optional<mailsim::IncomingMail> mail = mailsim::readIncomingMail(program)) {
        mailsim::Moddata store;
        mailsim::deliverIncomingMail(store, *mail, program, QDateTime(QDate(2026, 3, 2), QTime(8, 30)));
    }

    fuzzing::writeScratch(QStringLiteral("prog/") + QString::fromUtf16(grading::SentMailRecordName), input);
    fuzzing::writeScratch(QStringLiteral("prog/") + QString::fromUtf16(grading::SentMailBodyName), input);
    grading::QuestionRow row;
    row.kind = QStringLiteral("O");
    row.points = QStringLiteral("5");
    row.answer = fuzzing::scratchFile(QStringLiteral("data/390103.rar"));
    row.folder = fuzzing::scratchFile(QStringLiteral("answer"));
    grading::GradingContext context;
    context.programFolder = program;
    context.dataFolder = fuzzing::scratchFile(QStringLiteral("data"));
    context.separator = QStringLiteral("◎");
    grading::gradeEmailRow(row, context);
    bool isNumber = false;
    const double score = row.score.toDouble(&isNumber);
    fuzzing::require(isNumber && score >= 0 && score <= exampad::FenZhi(row.points), "the score lies in the marks");
    return 0;
}
