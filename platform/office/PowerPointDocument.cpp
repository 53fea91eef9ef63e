/*
 * Default one-field readings: each reads the whole shape or text range and takes one member from
 * it.
 */
#include "platform/office/PowerPointDocument.h"

namespace platform::office {

PowerPointDocument::~PowerPointDocument() = default;

OfficeReading<int> PowerPointDocument::shapeType(int slide, int shape)
{
    // this-> reaches the method, which the parameter named shape hides.
    return member(this->shape(slide, shape), &PptShape::type);
}

OfficeReading<QString> PowerPointDocument::text(int slide, int shape)
{
    return member(textRange(slide, shape), &PptTextRange::text);
}

} // namespace platform::office
