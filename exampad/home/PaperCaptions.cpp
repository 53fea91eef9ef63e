/*
 * Builds a mock paper's caption from the scores saved for it: how many non-blank lines there are
 * and the highest value among them, set in fixed-width fields.
 */
#include "exampad/home/PaperCaptions.h"

#include "exampad/shared/DataFiles.h"
#include "platform/text/TextFile.h"
#include "platform/vb/VbText.h"

namespace exampad {

namespace vb = platform::vb;

namespace {
constexpr int CountWidth = 2;
constexpr int BestWidth = 5;
} // namespace

ScoreHistory scoreHistoryOf(const QStringList &lines)
{
    ScoreHistory history;
    for (const QString &line : lines) {
        // Blank lines are not counted; a line without a leading number counts with value 0.
        if (vb::trim(line).isEmpty())
            continue;
        const double value = vb::val(line);
        ++history.count;
        if (value > history.best)
            history.best = value;
    }
    return history;
}

ScoreHistory readScoreHistory(const QString &path)
{
    const platform::text::ReadResult read = platform::text::readLines(path, programFolderRules());
    // A file that cannot be read gives the default history.
    return read.ok ? scoreHistoryOf(read.lines) : ScoreHistory{};
}

namespace {
// Right-aligned in `width`; a wider text is shown whole.
QString field(const QString &text, int width)
{
    // With width 2, "3" becomes " 3" and "123" stays "123".
    return text.size() > width ? text : vb::padLeft(text, width);
}
} // namespace

QString paperCaption(int paper, const ScoreHistory &history)
{
    // The best as the hand-in's report shows a total.
    const QString best = vb::format0_0(history.best, vb::Halves::ToEven);
    // Paper index 0 shows as " 1", padded to two characters.
    return QString::fromUtf8("第") + vb::padLeft(QString::number(paper + 1), 2) + QString::fromUtf8("套 ") +
           field(QString::number(history.count), CountWidth) + QString::fromUtf8("次 最高") + field(best, BestWidth) +
           QString::fromUtf8("分");
}

} // namespace exampad
