// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <string>

// The numbers the drawing labels, computed anew at every call from the stored
// coordinates (image pixels, y from the top row).

struct LengthUnit {
    const char* text;  // "px", "um", "mm", "cm" or "m"
    double factor;     // metres to the unit; unused for "px"
};

// "px" without a horizontal resolution; else 0 um, 1 mm, 2 cm, 3 m, any other um.
LengthUnit ChooseLengthUnit(int32_t xPelsPerMeter, int32_t unitChoice);

// A length of `pixels` in the chosen unit: pixels / resolution × factor.
double ConvertLength(double pixels, int32_t xPelsPerMeter, int32_t unitChoice);

// "%.2f" of the converted length followed by the unit text, C locale.
std::string LengthLabel(double pixels, int32_t xPelsPerMeter, int32_t unitChoice);

// Euclidean distance between two image points, in pixels.
double PixelDistance(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// Direction of A seen from B in degrees, counter-clockwise on screen (y down)
// from the positive x direction.
double DirectionDegrees(int32_t ax, int32_t ay, int32_t bx, int32_t by);

// The arc that marks the angle at B of the chain A, B, C: it spans the smaller
// angle between BA and BC, counter-clockwise from `start` over `sweep`.
struct AngleArc {
    float start = 0;
    float sweep = 0;
    double value = 0;  // the angle ABC in degrees, 0 to 180
};
AngleArc ComputeAngleArc(int32_t ax, int32_t ay, int32_t bx, int32_t by, int32_t cx, int32_t cy);

// "%.3f", C locale, no unit.
std::string AngleLabel(double degrees);
