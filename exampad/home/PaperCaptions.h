#pragma once

#include "exampad/shared/DataFiles.h"

#include <QString>
#include <QStringList>

// The mock-exam page's paper buttons: how often each paper was handed in
// and its best total, from the score histories in "ksdata".
namespace exampad {

inline constexpr int PaperButtonCount = 32;
// The random paper's button exists but is never shown.
inline constexpr int RandomPaper = 32;

struct ScoreHistory
{
    int count = 0;
    double best = 0;

    bool operator==(const ScoreHistory &) const = default;
};

// Blank lines are skipped; every other line counts, and its value is the
// number the whole line begins with (so "58.7" counts 58.7).
ScoreHistory scoreHistoryOf(const QStringList &lines);
// Nothing counted when the file is missing or unreadable.
ScoreHistory readScoreHistory(const QString &path);

// "第 1套  0次 最高  0.0分": number and count right-aligned in two places,
// the best in five, to one decimal with halves to the even neighbour as the
// hand-in's report rounds. A wider count or best shows whole.
QString paperCaption(int paper, const ScoreHistory &history);

} // namespace exampad
