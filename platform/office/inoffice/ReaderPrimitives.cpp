/*
 * Looks a primitive up by name in the three kinds' tables in turn, comparing bytes with strcmp;
 * the first match wins, else null.
 */
#include "platform/office/inoffice/ReaderPrimitives.h"

#include <cstring>

namespace platform::office::inoffice {

const Primitive *findPrimitive(const char *name)
{
    for (const std::span<const Primitive> kind : {wordPrimitives(), excelPrimitives(), powerPointPrimitives()}) {
        for (const Primitive &p : kind) {
            if (std::strcmp(p.name, name) == 0)
                return &p;
        }
    }
    return nullptr;
}

} // namespace platform::office::inoffice
