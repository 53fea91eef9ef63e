#pragma once

#include "platform/office/WordDocument.h"
#include "platform/office/uno/OfficeLink.h"

#include <com/sun/star/lang/XComponent.hpp>

namespace platform::office {

// A Writer document loaded by our office, answering as Word. Owns the loaded
// component and closes it when destroyed.
std::unique_ptr<WordDocument> makeUnoWordDocument(std::shared_ptr<OfficeSession::Core> core,
                                                  Reference<css::lang::XComponent> component, int generation);

} // namespace platform::office
