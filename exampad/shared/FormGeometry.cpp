#include "exampad/shared/FormGeometry.h"

#include "exampad/shared/GlobalState.h"
#include "platform/layout/Twips.h"

namespace exampad {

int pxX(double twips)
{
    return platform::layout::toPixels(twips * ScaleX, ScaleX);
}

int pxY(double twips)
{
    return platform::layout::toPixels(twips * ScaleY, ScaleY);
}

QRect twipsRect(double left, double top, double width, double height)
{
    return QRect(pxX(left), pxY(top), pxX(width), pxY(height));
}

} // namespace exampad
