#pragma once

#include <QString>
#include <QtGlobal>

// The 60-minute exam clock: its intervals, its ten-second step and what each
// tick shows, warns and ends.
namespace exampad::exam {

// The timers' intervals in milliseconds. Tests shorten them or drive the
// ticks directly; the clock's step stays ten seconds a tick whatever the
// interval, so an exam always lasts 360 ticks.
struct ExamTimings
{
    int clock = 10000;     // Timer2
    int preparation = 100; // TimerCsh, once after login
    int remotePoll = 5000; // TimerSerPing
};

inline constexpr qint16 ExamSeconds = 3600;
inline constexpr qint16 ClockStep = 10;
inline constexpr qint16 FiveMinutesLeft = 300;
inline constexpr qint16 OneMinuteLeft = 60;

enum class TimeWarning { None, FiveMinutes, OneMinute };

struct ClockTick
{
    qint16 remain = 0;
    QString text; // for LblTime
    TimeWarning warning = TimeWarning::None;
    bool disableHandIn = false; // "&1.交卷评分" goes off
    bool stop = false;          // Timer2 goes off
    bool handIn = false;        // the time is up and nothing was handed in
};

// "考试剩余时间：" & m & "分" & s & "秒", no leading zeros.
QString remainingTimeText(int seconds);

// One tick of Timer2 from `remainBefore` seconds left. The checks are
// equalities, met because the clock starts at 3600 and moves by ten.
ClockTick clockTick(qint16 remainBefore, bool handedIn);

inline constexpr const char *TimeWarningTitle = "考试时间提示";
// The text of a warning box, CR LF between its lines; empty for None.
QString warningText(TimeWarning warning);

} // namespace exampad::exam
