/*
 * Fills the inbox's sample slots 1 to 5 from a fixed table of six sample mails, in the order an
 * order number picks, with times from sampleTimes and a text attachment written into the program
 * folder. Each load resets the receive state to nothing received. It also marks every other slot
 * as having no attachment and selects slot 1. orderIndex turns a fraction into the order number
 * that loadSampleMails takes.
 */
#include "mailsim/SampleMails.h"

#include "mailsim/Attachments.h"
#include "mailsim/MailTime.h"
#include "platform/text/TextFile.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>
#include <optional>

namespace mailsim {

namespace {
// Bodies and attachments keep the lengths the inbox was designed around:
// the list, the reading pane and the quoted block of a reply show them.
constexpr SampleMail Samples[SampleCount] = {
    {"xuexi", "xxbj", "biji.txt", "学习笔记"},
    {"来自太空的信号", "三十五年过去了，“哇！”信号仍是个谜。", "信号简介.txt",
     "邮件主题：寻找外星文明|邮件内容：四十多年来，科学家们一直用射电望远镜倾听宇宙深处的声音，希望找到地外文明"
     "存在的证据。一九七七年，一台射电望远镜收到了一段持续七十二秒的强烈信号，天文学家在记录纸上写下了“哇！”。"
     "此后人们又多次搜寻，却再也没有收到它，这个信号的来源至今依然是一个谜。"},
    {"喜报", "我校街舞队获奖了！", "好消息.txt", "我校街舞队在全省比赛中荣获了一等奖！"},
    {"changyishu", "这是倡议书，请阅读。", "cys.txt", "保护环境，从我做起！"},
    {"你好", "节日快乐", "book.txt", "三国演义 水浒传"},
    {"anpaibiao", "Warm congratulations on the success of the city middle school students' games!", "congratulate.txt",
     "ydh"},
};
} // namespace

std::span<const SampleMail> sampleMails()
{
    return Samples;
}

int orderIndex(double r)
{
    // Takes the third decimal digit. For example, 0.1234 gives floor(123.4) = 123, which gives 3.
    const auto k = static_cast<long long>(std::floor(r * 1000));
    // Adding 10 before the second modulo keeps negative input in range. For example, -0.0015 gives
    // floor(-1.5) = -2, and ((-2 % 10) + 10) % 10 gives 8.
    return int(((k % 10) + 10) % 10);
}

QString attachmentFolder(const QString &programFolder)
{
    const QString folder = QDir::cleanPath(programFolder);
    // cleanPath drops a trailing slash except on a root, so this check makes the result end with
    // exactly one '/'.
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

void loadSampleMails(Moddata &store, const MailSettings &settings, int order, const QDateTime &now,
                     const QString &programFolder)
{
    // With NothingReceived, slots 0 and 6 cannot be answered until a receive happens.
    store.NewMailState = NothingReceived;
    // The order is folded into 0 to 9 the same way orderIndex does it. For example, 13 gives 3 and
    // -1 gives 9.
    const QString orderDigits = QLatin1StringView(MailOrders[std::size_t(((order % 10) + 10) % 10)]);
    const std::array<QString, 5> times = sampleTimes(now);
    const QString folder = attachmentFolder(programFolder);
    for (int k = 0; k < SlotCount; ++k) {
        MailSlot &mail = *store.slot(k);
        // Slots 0, 6 and 7 only get the none kind; their other fields are left as they were.
        if (k < FirstSampleSlot || k > LastSampleSlot) {
            mail.AttachKind = QLatin1StringView(NoAttachment);
            continue;
        }
        // Slot k takes digit k-1 of the order string, so slot 1 uses the first digit. That digit
        // picks both the sample and its sender.
        const int s = orderDigits.at(k - 1).digitValue();
        const SampleMail &sample = Samples[s];
        mail.MailFrom = settings.SampleSenders[std::size_t(s)];
        mail.MailSubject = QString::fromUtf8(sample.subject);
        mail.MailBody = QString::fromUtf8(sample.body);
        // times holds one entry per sample slot, in slot order.
        mail.MailTime = times[std::size_t(k - 1)];
        mail.AttachName = QString::fromUtf8(sample.attachName);
        mail.AttachText = QString::fromUtf8(sample.attachText);
        mail.AttachKind = QStringLiteral("1");
        mail.AttachDir = folder;
        // A file that cannot be written is skipped; one of that name already
        // there still gives its length, unless it is a link.
        platform::text::writeLines(folder + mail.AttachName, {mail.AttachText});
        const std::optional<QString> written = attachmentFile(mail);
        const QFileInfo info(written.value_or(QString()));
        // The size is left empty when attachmentFile gives nothing or the path is not a regular
        // file.
        mail.AttachSize = written && info.isFile() ? QString::number(info.size()) : QString();
    }
    // Every load ends with slot 1 selected.
    store.CurMail = FirstSampleSlot;
}

} // namespace mailsim
