// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>

// The gray window in hundredths, for deciding 24-bit pixels by the whole number
// S = 30 R + 59 G + 11 B, which is 100 times the exact value of (0.3 R + 0.59 G) + 0.11 B.
//
// The double-precision gray value is within 1e-12 of S / 100, and for a whole-number
// limit L, S / 100 is at least 0.01 away from L unless S = 100 L. So the integer
// comparisons decide every pixel as the double expression does, except a pixel whose
// S is exactly 100 × a limit: the double expression may land on either side of that
// limit (128-gray computes just below 128), so such a pixel is decided by it.
struct ScaledGrayWindow {
    int32_t grayMin = 0;
    int32_t grayMax = 0;
    // A pixel is inside for low < S < high and outside for S < low or S > high; S equal
    // to low or high is decided by the double expression. Both lie in [-1, 25501], so
    // a limit beyond the reach of S never equals it.
    int32_t low = 0;
    int32_t high = 0;
    bool empty = false;  // no pixel can be inside: the mask is all background

    ScaledGrayWindow(int32_t grayMin, int32_t grayMax);
};

// The order of a pixel's three bytes: bitmaps keep blue first, arrays of other
// libraries red first.
enum class ChannelOrder { Bgr, Rgb };

// Mask bytes of one row of 24-bit pixels (blue, green, red, or red first with Rgb):
// 0 inside the window, 255 outside. Reads exactly 3 × width bytes of `in`.
void ThresholdColourRow(const uint8_t* in, int32_t width, const ScaledGrayWindow& window, uint8_t* out,
                        ChannelOrder order = ChannelOrder::Bgr);

// The same, one pixel at a time: the fallback where no vector unit is used, and the
// tail of a row.
void ThresholdColourRowScalar(const uint8_t* in, int32_t width, const ScaledGrayWindow& window, uint8_t* out,
                              ChannelOrder order = ChannelOrder::Bgr);
