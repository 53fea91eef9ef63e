#pragma once

#include <QColor>
#include <QtGlobal>

// Colours in our data and forms are written &HBBGGRR: red in the low byte.
// A value with the high bit set names a system colour by its index in the
// low byte; those follow the application palette.
namespace platform::layout {

QColor fromBgr(quint32 value);
// The &HBBGGRR value of an opaque colour; alpha is dropped.
quint32 toBgr(const QColor &colour);

} // namespace platform::layout
