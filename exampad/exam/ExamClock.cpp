/*
 * Runs the exam countdown one tick at a time: each tick takes ten seconds off, formats the label
 * and, unless the exam was handed in, warns at exactly 300 and 60 seconds left. At 0 the clock
 * stops and hands in the exam if that has not yet happened.
 */
#include "exampad/exam/ExamClock.h"

namespace exampad::exam {

// For example, 125 seconds gives "2分5秒".
QString remainingTimeText(int seconds)
{
    // Whole minutes and the remainder, as integer division and Mod give them.
    return QString::fromUtf8("考试剩余时间：%1分%2秒").arg(seconds / 60).arg(seconds % 60);
}

ClockTick clockTick(qint16 remainBefore, bool handedIn)
{
    ClockTick tick;
    // The value is not clamped: 3600 reaches 0 after 360 ticks.
    tick.remain = qint16(remainBefore - ClockStep);
    tick.text = remainingTimeText(tick.remain);
    // A tick from 310 seconds to 300 raises the five-minute warning.
    if (tick.remain == FiveMinutesLeft && !handedIn)
        tick.warning = TimeWarning::FiveMinutes;
    if (tick.remain == OneMinuteLeft && !handedIn) {
        tick.warning = TimeWarning::OneMinute;
        tick.disableHandIn = true;
    }
    if (tick.remain == 0) {
        tick.stop = true;
        tick.handIn = !handedIn;
    }
    // Once the exam is handed in, the clock stops at any remaining time.
    if (handedIn)
        tick.stop = true;
    return tick;
}

QString warningText(TimeWarning warning)
{
    const QString save = QString::fromUtf8("请注意及时保存Office文档，并关闭所有程序。");
    switch (warning) {
    case TimeWarning::FiveMinutes:
        return QString::fromUtf8("考试时间还剩5分钟左右。") + QStringLiteral("\r\n") + save;
    case TimeWarning::OneMinute:
        return QString::fromUtf8("考试时间还剩1分钟左右。系统将强制交卷！") + QStringLiteral("\r\n") + save;
    case TimeWarning::None:
        break;
    }
    return {};
}

} // namespace exampad::exam
