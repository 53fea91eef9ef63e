#pragma once

#include <QString>

// Literals in our sources are UTF-8, and the build forbids implicit
// conversions from char strings: u("考生") names the encoding once.
inline QString u(const char *utf8)
{
    return QString::fromUtf8(utf8);
}
