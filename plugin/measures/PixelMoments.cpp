// SPDX-License-Identifier: MIT
#include "measures/PixelMoments.h"

#include <cmath>

namespace {

__extension__ typedef __int128 Int128;

template <class Int>
MomentSums<Int> SumRuns(const ObjectRows& rows)
{
    MomentSums<Int> sums;
    for (const RunSpan& run : rows.Runs())
        sums.AddRun(Int(run.row) - rows.MinRow(), Int(run.first) - rows.MinX(), Int(run.last) - rows.MinX());
    return sums;
}

// n² × the covariance, exactly: n Σx² − (Σx)² and so on.
struct ScaledCovariance {
    Int128 xx = 0, yy = 0, xy = 0, n = 0;
};

template <class Int>
ScaledCovariance Scale(const MomentSums<Int>& s)
{
    const Int128 n = s.n, x = s.x, y = s.y;
    return {n * Int128(s.xx) - x * x, n * Int128(s.yy) - y * y, n * Int128(s.xy) - x * y, n};
}

}  // namespace

EllipseAxes MeasureEllipse(const ObjectRows& rows)
{
    EllipseAxes axes;
    if (rows.Empty()) return axes;
    // In an image of at most 2^16 on each side and 2^30 pixels every partial sum fits
    // 64 bits (Σx² ≤ n × 2^32 with n ≤ 2^30), and the rows come with them; otherwise
    // they are summed here in 128 bits. The scaled covariance (≤ n² × side², below
    // 2^124 for any image of 2^31 pixels) always takes 128.
    const ScaledCovariance c = rows.HasSums() ? Scale(rows.Sums()) : Scale(SumRuns<Int128>(rows));

    const long double a = static_cast<long double>(c.xx), b = static_cast<long double>(c.xy),
                      d = static_cast<long double>(c.yy);
    const long double n2 = static_cast<long double>(c.n) * static_cast<long double>(c.n);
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
