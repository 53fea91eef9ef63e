#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <array>

// Times as the mail store keeps them: "yyyy-mm-dd hh:mm:ss" followed by the
// weekday digit, 1 for Sunday to 7 for Saturday, 20 characters.
namespace mailsim {

// The weekday digit of a date: Sunday 1 ... Saturday 7.
int weekdayDigit(QDate date);
QString formatMailTime(const QDateTime &time);
// "yyyy-mm-dd hh:mm:ss" alone, as the sent-mail record writes it.
QString formatPlainTime(const QDateTime &time);

// Characters 12 to 16, "hh:mm": what a list row shows.
QString timeOfDay(QStringView mailTime);
// "(星期" & the day's character & ")" from the last character, the weekday
// digit; empty when that is no digit from 1 to 7.
QString weekdayLabel(QStringView mailTime);

// Received times of the sample mails in slots 1 to 5, from `now`: slot 1
// 6013 seconds before it, slot 2 a day and 4052 seconds before slot 1, then
// 315, 2016 and 6511 seconds further back, each from the one before. The
// arithmetic runs on the wall clock as shown, so a change to or from
// summer time in between moves nothing.
std::array<QString, 5> sampleTimes(const QDateTime &now);

} // namespace mailsim
