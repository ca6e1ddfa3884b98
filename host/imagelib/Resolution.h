// SPDX-License-Identifier: MIT
#pragma once
// Converting a bitmap's pixels per metre to and from the resolution fields of the formats.
#include <cstdint>

namespace imagelib {

// JFIF density: unit 0 (aspect only), 1 (per inch) or 2 (per centimetre), 16-bit densities.
struct JpegDensity {
    uint8_t unit = 0;
    uint16_t x = 1, y = 1;
};

// The density whose read-back pixels per metre come nearest the given ones (exact where a unit
// allows it); pixels per metre of 0 or less on either axis give the aspect-only 1:1.
JpegDensity ChooseJpegDensity(int32_t xPelsPerMeter, int32_t yPelsPerMeter);
int32_t PelsPerMeterFromJpeg(uint8_t unit, uint16_t density);

// TIFF resolution in pixels per resolution unit: 1 none, 2 inch, 3 centimetre.
int32_t PelsPerMeterFromTiff(double resolution, uint32_t unit);

// Rounds a pixels-per-metre value to an int32, 0 for anything not positive and finite.
int32_t RoundPelsPerMeter(double value);

}  // namespace imagelib
