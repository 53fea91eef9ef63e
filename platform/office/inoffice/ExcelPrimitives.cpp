#include "platform/office/inoffice/ExcelPrimitives.h"

namespace platform::office::inoffice {

std::span<const Primitive> excelPrimitives()
{
    return {};
}

} // namespace platform::office::inoffice
