#include "mailsim/MailTime.h"

#include "platform/vb/VbText.h"

namespace mailsim {

namespace {
// The same date and time of day on a clock without summer time.
QDateTime wallClock(const QDateTime &time)
{
    return QDateTime(time.date(), time.time(), Qt::UTC);
}
} // namespace

int weekdayDigit(QDate date)
{
    // Qt counts Monday 1 ... Sunday 7.
    return date.dayOfWeek() % 7 + 1;
}

QString formatPlainTime(const QDateTime &time)
{
    return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString formatMailTime(const QDateTime &time)
{
    return formatPlainTime(time) + QString::number(weekdayDigit(time.date()));
}

QString timeOfDay(QStringView mailTime)
{
    return platform::vb::mid(mailTime, 12, 5);
}

QString weekdayLabel(QStringView mailTime)
{
    static const QString days = QString::fromUtf8("日一二三四五六");
    const int n = platform::vb::right(mailTime, 1).toInt();
    if (n < 1 || n > 7)
        return {};
    return QString::fromUtf8("(星期") + days.at(n - 1) + QLatin1Char(')');
}

std::array<QString, 5> sampleTimes(const QDateTime &now)
{
    // Seconds back from the time before, slot 1 first; slot 2 also a day.
    constexpr std::array<qint64, 5> Steps{6013, 4052, 315, 2016, 6511};
    std::array<QString, 5> times;
    QDateTime t = wallClock(now);
    for (std::size_t k = 0; k < Steps.size(); ++k) {
        if (k == 1)
            t = t.addDays(-1);
        t = t.addSecs(-Steps[k]);
        times[k] = formatMailTime(t);
    }
    return times;
}

} // namespace mailsim
