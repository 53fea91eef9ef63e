#pragma once

#include <QImage>

// The send/receive progress picture in its three states and the face of
// the network-password dialog.
namespace mailart {

enum class Progress {
    Working,        // receiving, details hidden
    ErrorDetails,   // after a wrong password, details shown
    ErrorCollapsed, // the same, details hidden
};

// The details toggle tells the states apart by height: only the one with
// details is taller than the toggle height.
QImage renderProgress(Progress state);
QImage renderPasswordFace();

} // namespace mailart
