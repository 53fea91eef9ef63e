#pragma once

#include <QString>

// Reading the installation: "ver.txt" in the program folder and the product
// information "288901.rar" in the data folder, both in the coded line
// format, and the first-run registry values.
namespace exampad {

// Sets ProInfo, ModuleName, DataPath, EditionNo, the unit kinds of UnitInfo
// rows 0 to 20 and AppTitle from the program folder; then writes the
// first-run values when the marker says so. Missing files leave what they
// would have set, as at a first start without them. Returns what the
// student is told when "ver.txt" is missing, unreadable, past the size
// cap, empty, or names a data folder outside the program folder; empty
// when the installation reads well.
QString readInfo();

// The two first-run registry values under "Software\" & ProInfo(15), written
// while line 1 of the data folder's "288892.rar" is exactly "0"; the marker
// becomes "1" only when both writes succeeded.
void writeFirstRunValues();

// "ProPath07" and the like: the edition as two digits.
QString firstRunValueName(const QString &prefix, qint16 edition);

} // namespace exampad
