#include "exampad/exam/ScrollMath.h"

#include "platform/vb/VbText.h"

#include <algorithm>

namespace exampad::practice {

namespace {
constexpr double SmallOverflow = 300;
constexpr double LargeOverflow = 7800;
constexpr double LargestThumb = 1335;
constexpr double SmallestThumb = 180;
constexpr double ThumbShrink = 0.154;
constexpr int MostSteps = 13;
constexpr double TrackStep = 3;
} // namespace

double thumbHeight(double overflow, double scaleY)
{
    if (overflow <= SmallOverflow * scaleY)
        return LargestThumb * scaleY;
    if (overflow >= LargeOverflow * scaleY)
        return SmallestThumb * scaleY;
    return LargestThumb * scaleY - (overflow - SmallOverflow * scaleY) * ThumbShrink;
}

int stepCount(double overflow, double scaleY)
{
    if (overflow <= SmallOverflow * scaleY)
        return 1;
    if (overflow >= LargeOverflow * scaleY)
        return MostSteps;
    const double steps =
        1 + (MostSteps - 1) * (overflow - SmallOverflow * scaleY) / ((LargeOverflow - SmallOverflow) * scaleY);
    return int(platform::vb::roundHalfEven(steps));
}

double stepPosition(double upperHeight, double freeTrack, int steps)
{
    if (freeTrack <= 0)
        return 0;
    return steps * upperHeight / freeTrack;
}

double applyStep(double position, int steps, int part)
{
    switch (part) {
    case UpArrow:
        return std::max(0.0, position - 1);
    case DownArrow:
        return std::min(double(steps), position + 1);
    case UpperTrack:
        return std::max(0.0, position - TrackStep);
    case LowerTrack:
        return std::min(double(steps), position + TrackStep);
    default:
        return position;
    }
}

ScrollPlacement placeAt(double position, int steps, double overflow, const ScrollGeometry &geometry, double thumbHeight)
{
    ScrollPlacement place;
    if (steps <= 0)
        return place;
    const double track = geometry.trackLength();
    const double freeTrack = track - thumbHeight;
    place.pictureTop = -overflow * position / steps;
    place.upperHeight = freeTrack * position / steps;
    place.thumbTop = geometry.upperTop + place.upperHeight;
    place.lowerTop = place.thumbTop + thumbHeight;
    place.lowerHeight = track - place.upperHeight - thumbHeight;
    return place;
}

double clampThumbTop(double top, const ScrollGeometry &geometry, double thumbHeight)
{
    const double lowest = geometry.lowerArrowTop - thumbHeight - geometry.endGap;
    if (top < geometry.upperTop)
        top = geometry.upperTop;
    if (top > lowest)
        top = lowest;
    return top;
}

} // namespace exampad::practice
