// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>

// The gray value of a pixel, in double precision: the red and green products are
// added first, then the blue one. The thresholding's lookup tables are derived
// from this expression and must decide exactly as it does.
inline double GrayValue(uint8_t red, uint8_t green, uint8_t blue) { return (0.3 * red + 0.59 * green) + 0.11 * blue; }

// True when the gray value lies in the window; both ends are inclusive.
inline bool InGrayWindow(uint8_t red, uint8_t green, uint8_t blue, int32_t grayMin, int32_t grayMax)
{
    const double gray = GrayValue(red, green, blue);
    return static_cast<double>(grayMin) <= gray && gray <= static_cast<double>(grayMax);
}
