// SPDX-License-Identifier: MIT
#include "measures/PixelMoments.h"

#include <cmath>
#include <cstdint>

namespace {

// n² × the covariance, exactly: n Σx² − (Σx)² and so on.
struct ScaledCovariance {
    Int128 xx = 0, yy = 0, xy = 0, n = 0;
};

ScaledCovariance Scale(const MomentSums<Int128>& s)
{
    return {s.n * s.xx - s.x * s.x, s.n * s.yy - s.y * s.y, s.n * s.xy - s.x * s.y, s.n};
}

// The same value as a plain conversion, which is slow from 128 bits: most values
// fit 64, and every one of those converts exactly.
long double Wide(Int128 v)
{
    return v >= INT64_MIN && v <= INT64_MAX ? static_cast<long double>(static_cast<int64_t>(v))
                                            : static_cast<long double>(v);
}

}  // namespace

EllipseAxes MeasureEllipse(const MomentSums<Int128>& sums)
{
    EllipseAxes axes;
    if (sums.n == 0) return axes;
    const ScaledCovariance c = Scale(sums);

    const long double a = Wide(c.xx), b = Wide(c.xy), d = Wide(c.yy);
    const long double n2 = Wide(c.n) * Wide(c.n);
    const long double mean = (a + d) / 2;
    const long double spread = std::sqrt((a - d) * (a - d) / 4 + b * b);
    const long double l1 = (mean + spread) / n2;
    const long double l2 = mean > spread ? (mean - spread) / n2 : 0;
    axes.major = 4 * static_cast<double>(std::sqrt(l1));
    axes.minor = 4 * static_cast<double>(std::sqrt(l2));
    if (c.xx == c.yy && c.xy == 0) return axes;  // a circle of moments has no direction
    // The major axis makes half the angle of (xx − yy, 2xy) with +x.
    const double twice =
        std::atan2(static_cast<double>(2 * b), static_cast<double>(a - d)) * (180.0 / 3.14159265358979323846);
    axes.orientation = twice < 0 ? (twice + 360.0) / 2 : twice / 2;
    if (axes.orientation >= 180.0) axes.orientation = 0;
    return axes;
}
