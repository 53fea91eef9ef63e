#pragma once

#include "exampad/shared/GlobalState.h"

#include <QString>
#include <optional>

// The small data files the home window reads at every load, and the texts
// it builds from the installation.
namespace exampad {

struct HomeCounts
{
    qint16 papers = 0;
    qint16 units = 0;

    bool operator==(const HomeCounts &) const = default;
};

// The counts line, trimmed: characters 1-2 the papers, 3-4 the units, each
// the number it begins with (0 without one).
HomeCounts parseCounts(const QString &line);

// The number the edition line begins with; a missing line counts as 0.
double dataEdition(const std::optional<QString> &line);

// ProInfo 7, 10 and 11 joined as the contact line.
QString copyrightText(const std::array<QString, ProInfoEntries> &proInfo);
QString versionCaption(const QString &version);
// The region, a blank and the year of the bank version.
QString regionText(const QString &region, const QString &version);

// The product-information entry a link hot spot opens (0..5); -1 otherwise.
int webLinkEntry(int index);

} // namespace exampad
