/*
 * Turns the home window's small data lines and installation entries into counts, an edition number
 * and display texts, and maps a link hot spot to its product-information entry; each function
 * reads only its arguments.
 */
#include "exampad/home/HomeData.h"

#include "platform/vb/VbText.h"

namespace exampad {

namespace vb = platform::vb;

namespace {
// Val takes the leading number of the text and cInt makes it whole; a text with no number, or a
// value cInt cannot return, gives 0.
qint16 wholeNumber(const QString &text)
{
    return vb::cInt(vb::val(text)).value_or(0);
}
} // namespace

HomeCounts parseCounts(const QString &line)
{
    const QString counts = vb::trim(line);
    // vb::mid counts from 1, so a trimmed "0512" gives 5 papers and 12 units.
    return {wholeNumber(vb::mid(counts, 1, 2)), wholeNumber(vb::mid(counts, 3, 2))};
}

double dataEdition(const std::optional<QString> &line)
{
    return line ? vb::val(*line) : 0.0;
}

QString copyrightText(const std::array<QString, ProInfoEntries> &proInfo)
{
    return proInfo[7] + QString::fromUtf8("         电话：") + proInfo[10] + QString::fromUtf8("         QQ：") +
           proInfo[11];
}

QString versionCaption(const QString &version)
{
    return QString::fromUtf8("   题库版本：") + version;
}

QString regionText(const QString &region, const QString &version)
{
    return vb::trim(region) + QLatin1Char(' ') + vb::left(version, 4);
}

int webLinkEntry(int index)
{
    // Indices 2 and 5 both open entry 3, and indices 3 and 4 both open entry 4.
    static constexpr int Entries[] = {1, 2, 3, 4, 4, 3};
    if (index < 0 || index >= int(std::size(Entries)))
        return -1;
    return Entries[index];
}

} // namespace exampad
