/*
 * Turns twips into logical pixels and takes the scale from the primary screen's dpi. At 120 dpi an
 * inch is 1440 / 120 = 12 twips a pixel, and 12 / 15 gives a scale of 0.8. toPixels divides by 15
 * x scale, so 1200 twips times 0.8 is 960, and 960 / 12 = 80 pixels. That is the same result as
 * 1200 / 15 at scale 1.
 */
#include "platform/layout/Twips.h"

#include <QGuiApplication>
#include <QScreen>

namespace platform::layout {

namespace {
constexpr double TwipsPerInch = 1440.0;
constexpr double DesignDpi = 96.0;

QScreen *primaryScreen()
{
    // Without an application object there is no screen to ask.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return nullptr;
    return QGuiApplication::primaryScreen();
}
} // namespace

double scaleFromDpi(double logicalDpi)
{
    if (logicalDpi <= 0)
        logicalDpi = DesignDpi;
    // At 96 dpi this gives (1440 / 96) / 15 = 1.
    return (TwipsPerInch / logicalDpi) / TwipsPerPixel;
}

double scaleX()
{
    const QScreen *screen = primaryScreen();
    return screen ? scaleFromDpi(screen->logicalDotsPerInchX()) : 1.0;
}

double scaleY()
{
    const QScreen *screen = primaryScreen();
    return screen ? scaleFromDpi(screen->logicalDotsPerInchY()) : 1.0;
}

int toPixels(double scaledTwips, double scale)
{
    // A scale of 0 or less counts as 1, which keeps the division finite.
    if (scale <= 0)
        scale = 1.0;
    return qRound(scaledTwips / (TwipsPerPixel * scale));
}

int scaledPx(double twips, double scale)
{
    return toPixels(twips * scale, scale);
}

int px(double twips)
{
    // This rounds to the nearest pixel, so 22 twips give 1 pixel. wholePixels instead drops the
    // remainder.
    return qRound(twips / TwipsPerPixel);
}

QRect twipsRect(double left, double top, double width, double height)
{
    return QRect(px(left), px(top), px(width), px(height));
}

QRect scaledRect(const TwipsRect &rect, double scaleX, double scaleY)
{
    return QRect(scaledPx(rect.left, scaleX), scaledPx(rect.top, scaleY), scaledPx(rect.width, scaleX),
                 scaledPx(rect.height, scaleY));
}

} // namespace platform::layout
