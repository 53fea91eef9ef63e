#pragma once

#include "platform/office/PowerPointDocument.h"
#include "platform/office/uno/OfficeLink.h"

#include <com/sun/star/lang/XComponent.hpp>

namespace platform::office {

// An Impress presentation loaded by our office, answering as PowerPoint.
// Owns the loaded component and closes it when destroyed.
std::unique_ptr<PowerPointDocument> makeUnoPowerPointDocument(std::shared_ptr<OfficeSession::Core> core,
                                                              Reference<css::lang::XComponent> component,
                                                              int generation);

} // namespace platform::office
