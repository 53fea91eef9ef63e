#include "platform/office/inoffice/PowerPointPrimitives.h"

namespace platform::office::inoffice {

std::span<const Primitive> powerPointPrimitives()
{
    return {};
}

} // namespace platform::office::inoffice
