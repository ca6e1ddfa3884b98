// SPDX-License-Identifier: MIT
#include "Resolution.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>

namespace imagelib {
namespace {

// Converts pixels per metre to and from per-inch and per-centimetre densities. For JPEG, each unit
// is tried on both axes, read back through the same function a loader would use, and the unit with
// the smaller total error wins.
constexpr double kMetresPerInch = 0.0254;

// One axis in one unit: the density and how far its read-back lies from the wanted value.
struct AxisChoice {
    uint16_t density = 0;
    int64_t error = INT64_MAX;
};

AxisChoice Choose(int32_t pelsPerMeter, uint8_t unit)
{
    double density = unit == 1 ? pelsPerMeter * kMetresPerInch : pelsPerMeter / 100.0;
    double rounded = std::floor(density + 0.5);
    // Keeps the INT64_MAX error, which tells the caller that this unit cannot hold the density.
    if (rounded < 1 || rounded > 65535) return {};
    AxisChoice c;
    c.density = uint16_t(rounded);
    c.error = std::llabs(int64_t(PelsPerMeterFromJpeg(unit, c.density)) - pelsPerMeter);
    return c;
}

}  // namespace

int32_t RoundPelsPerMeter(double value)
{
    // The negated comparison is what catches NaN, since every comparison with NaN is false.
    if (!(value >= 0.5) || value >= 2147483647.0) return 0;  // also refuses NaN
    return int32_t(std::floor(value + 0.5));
}

int32_t PelsPerMeterFromJpeg(uint8_t unit, uint16_t density)
{
    if (unit == 1) return RoundPelsPerMeter(density / kMetresPerInch);
    if (unit == 2) return int32_t(density) * 100;
    return 0;
}

JpegDensity ChooseJpegDensity(int32_t xPelsPerMeter, int32_t yPelsPerMeter)
{
    if (xPelsPerMeter <= 0 || yPelsPerMeter <= 0) return {};
    JpegDensity best;
    int64_t bestError = INT64_MAX;
    for (uint8_t unit : {uint8_t(2), uint8_t(1)}) {  // centimetres first: they win ties
        AxisChoice x = Choose(xPelsPerMeter, unit), y = Choose(yPelsPerMeter, unit);
        if (x.error == INT64_MAX || y.error == INT64_MAX) continue;
        // For 3780 on both axes, 38 per centimetre reads back as 3800 (error 20 each), but 96 per
        // inch as 3780, so inches win.
        if (x.error + y.error < bestError) {
            bestError = x.error + y.error;
            best = {unit, x.density, y.density};
        }
    }
    return best;
}

int32_t PelsPerMeterFromTiff(double resolution, uint32_t unit)
{
    if (unit == 2) return RoundPelsPerMeter(resolution / kMetresPerInch);
    if (unit == 3) return RoundPelsPerMeter(resolution * 100.0);
    return 0;
}

}  // namespace imagelib
