#pragma once

// The arithmetic of the choice window's own scroll bar: thumb size and
// number of steps from the part of the question that does not fit, and the
// picture and thumb positions for a step position. Lengths are twips
// already multiplied by ScaleY.
namespace exampad::practice {

// Indexes of the bar's parts, as the form numbers them.
enum ScrollPart : int { UpArrow = 0, DownArrow = 1, UpperTrack = 2, Thumb = 3, LowerTrack = 4 };

struct ScrollGeometry
{
    double upperTop = 0;      // top of the upper track part
    double lowerArrowTop = 0; // top of the lower arrow box
    double endGap = 0;        // 15 twips times ScaleY between track and arrow

    double trackLength() const { return lowerArrowTop - upperTop - endGap; }
};

// 1335 up to an overflow of 300, 180 from 7800 on, linear in between.
double thumbHeight(double overflow, double scaleY);
// 1 up to 300, 13 from 7800 on, in between rounded half to even.
int stepCount(double overflow, double scaleY);
// Where the thumb stands now, in steps (0 to `steps`, not rounded).
double stepPosition(double upperHeight, double freeTrack, int steps);
// One click: arrows move one step, track parts three, the thumb none; the
// result stays within 0 and `steps`.
double applyStep(double position, int steps, int part);

struct ScrollPlacement
{
    double pictureTop = 0;
    double upperHeight = 0;
    double thumbTop = 0;
    double lowerTop = 0;
    double lowerHeight = 0;
};

ScrollPlacement placeAt(double position, int steps, double overflow, const ScrollGeometry &geometry,
                        double thumbHeight);

// A dragged thumb stays on the track.
double clampThumbTop(double top, const ScrollGeometry &geometry, double thumbHeight);

} // namespace exampad::practice
