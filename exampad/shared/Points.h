#pragma once

#include <QString>

namespace exampad {

// Full marks of a points symbol: its position in
// "123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ" found as a case-sensitive substring
// ("" at 1, "12" at 1, absent 0), or 100 for "100".
qint16 FenZhi(const QString &fc);

} // namespace exampad
