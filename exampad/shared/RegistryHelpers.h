#pragma once

#include <QString>
#include <QVariant>

// Registry helpers and the online check. All three report failure through
// their result (a Windows system error code, 0 for success) and never show
// anything.
namespace exampad {

constexpr qint32 HKEY_CURRENT_USER = qint32(0x80000001u);

// Types 1 and 2 give text (type 1 at most 254 bytes in code page 936, more
// is error 234), types 3 and 4 a 32-bit integer; other types answer 0 and
// leave `Value` as it was, as does every failure.
qint32 RegReadValue(qint32 hKey, const QString &SubKey, const QString &ValueName, QVariant &Value);

// Creates the key when needed. `ValueType` 1 or 2 writes `Value` as text and
// returns its code page 936 size with the NUL in `cbData`; 4 writes a 32-bit
// integer (`cbData` = 4); 3 writes the first `cbData` bytes of one (at most
// 4: more has no integer to come from and is refused with 87). For 3 and 4
// `Value` becomes the integer written. Any other type writes nothing and
// answers 0.
qint32 RegWriteValue(qint32 hKey, const QString &SubKey, const QString &ValueName, const QVariant &ValueType,
                     QVariant &Value, qint32 &cbData);

// True when the machine has a connection; `Flags` gets the state bits and
// `ConnectionName` the connection's name.
bool IsNetOnline(qint32 &Flags, QString &ConnectionName);

} // namespace exampad
