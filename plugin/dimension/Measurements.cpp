// SPDX-License-Identifier: MIT
#include "dimension/Measurements.h"

#include "common/U16Format.h"

#include <cmath>

namespace {
constexpr double kPi = 3.14159265358979323846;
}

// The resolution is tested before the choice, so without one lengths stay in pixels whatever unit
// is set.
LengthUnit ChooseLengthUnit(int32_t xPelsPerMeter, int32_t unitChoice)
{
    if (xPelsPerMeter == 0) return {"px", 1.0};
    switch (unitChoice) {
    case 1: return {"mm", 1000.0};
    case 2: return {"cm", 100.0};
    case 3: return {"m", 1.0};
    default: return {"um", 1000000.0};
    }
}

double ConvertLength(double pixels, int32_t xPelsPerMeter, int32_t unitChoice)
{
    if (xPelsPerMeter == 0) return pixels;
    // With 4000 pixels per metre and choice 1, 200 pixels are 0.05 m, times 1000 gives 50,
    // labelled "50.00mm".
    return pixels / static_cast<double>(xPelsPerMeter) * ChooseLengthUnit(xPelsPerMeter, unitChoice).factor;
}

std::string LengthLabel(double pixels, int32_t xPelsPerMeter, int32_t unitChoice)
{
    return FormatC("%.2f", ConvertLength(pixels, xPelsPerMeter, unitChoice)) +
           ChooseLengthUnit(xPelsPerMeter, unitChoice).text;
}

double PixelDistance(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    // Widened before subtracting, as the difference of two 32-bit coordinates may not fit in 32
    // bits.
    const int64_t dx = static_cast<int64_t>(x2) - x1;
    const int64_t dy = static_cast<int64_t>(y2) - y1;
    return std::sqrt(static_cast<double>(dx * dx + dy * dy));
}

double DirectionDegrees(int32_t ax, int32_t ay, int32_t bx, int32_t by)
{
    const int64_t dx = static_cast<int64_t>(ax) - bx;
    const int64_t dy = static_cast<int64_t>(ay) - by;
    const double d = std::sqrt(static_cast<double>(dy * dy + dx * dx));
    // acos only covers 0 to 180, so the sign of dy has to pick the half. With dx = 10, A 10 rows
    // above B gives 45 and 10 rows below gives 315. A point level with B also takes the
    // subtraction: 180 on the left stays 180, and 0 on the right becomes 360.
    double a = std::acos(static_cast<double>(dx) / d) * 180.0 / kPi;
    // Screen y grows downwards, so a point below B turns the angle past 180.
    if (ay >= by) a = 360.0 - a;
    return a;
}

AngleArc ComputeAngleArc(int32_t ax, int32_t ay, int32_t bx, int32_t by, int32_t cx, int32_t cy)
{
    const double a = DirectionDegrees(ax, ay, bx, by);
    const double c = DirectionDegrees(cx, cy, bx, by);
    const double diff = c - a;
    AngleArc arc;
    // The start is whichever direction leads counter-clockwise into the smaller angle. For a = 20
    // and c = 350, diff is 330, so the arc starts at 350 and sweeps 30 across zero. With a and c
    // swapped, diff is -330 and the last branch gives the same arc.
    if (diff > 180.0) {
        arc.start = static_cast<float>(c);
        arc.sweep = static_cast<float>(360.0 - diff);
    } else if (diff >= 0.0) {
        arc.start = static_cast<float>(a);
        arc.sweep = static_cast<float>(diff);
    } else if (diff >= -180.0) {
        arc.start = static_cast<float>(c);
        arc.sweep = static_cast<float>(-diff);
    } else {
        arc.start = static_cast<float>(a);
        arc.sweep = static_cast<float>(diff + 360.0);
    }
    const double magnitude = std::fabs(diff);
    // Folded from the double difference, so the label doesn't pick up the rounding of the float
    // sweep.
    arc.value = magnitude > 180.0 ? 360.0 - magnitude : magnitude;
    return arc;
}

std::string AngleLabel(double degrees) { return FormatC("%.3f", degrees); }
