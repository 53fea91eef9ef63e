#include "exampad/home/PaperCaptions.h"

#include "exampad/shared/DataFiles.h"
#include "platform/text/TextFile.h"
#include "platform/vb/VbText.h"

namespace exampad {

namespace vb = platform::vb;

namespace {
constexpr int ValueCharacters = 3;
constexpr int CountWidth = 2;
constexpr int BestWidth = 5;
} // namespace

ScoreHistory scoreHistoryOf(const QStringList &lines)
{
    ScoreHistory history;
    for (const QString &line : lines) {
        if (vb::trim(line).isEmpty())
            continue;
        const double value = vb::val(vb::left(line, ValueCharacters));
        ++history.count;
        if (value > history.best)
            history.best = value;
    }
    return history;
}

ScoreHistory readScoreHistory(const QString &path)
{
    const platform::text::ReadResult read = platform::text::readLines(path, programFolderRules());
    return read.ok ? scoreHistoryOf(read.lines) : ScoreHistory{};
}

QString paperCaption(int paper, const ScoreHistory &history)
{
    const QString count = QString::number(history.count);
    return QString::fromUtf8("第") + vb::padLeft(QString::number(paper + 1), 2) + QString::fromUtf8("套 ") +
           (count.size() > CountWidth ? count : vb::padLeft(count, CountWidth)) + QString::fromUtf8("次 最高") +
           vb::padLeft(vb::format0_0(history.best), BestWidth) + QString::fromUtf8("分");
}

} // namespace exampad
