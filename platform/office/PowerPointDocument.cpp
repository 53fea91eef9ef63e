#include "platform/office/PowerPointDocument.h"

namespace platform::office {

PowerPointDocument::~PowerPointDocument() = default;

} // namespace platform::office
