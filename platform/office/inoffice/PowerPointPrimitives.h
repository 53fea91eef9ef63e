#pragma once

// The PowerPoint reads that take the office many requests from our process, each
// a `Call` struct (PrimitiveProtocol.h) listed in powerPointPrimitives().
//
// Plain UNO only (no Qt): the component lives in the office's process.

#include "platform/office/inoffice/PrimitiveProtocol.h"

namespace platform::office::inoffice {} // namespace platform::office::inoffice
