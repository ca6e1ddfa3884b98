// SPDX-License-Identifier: MIT
#include "measures/SizeHistogram.h"

#include <algorithm>
#include <cmath>

namespace {

// The q-quantile of sorted values, interpolated between neighbours.
double Quantile(const std::vector<double>& sorted, double q)
{
    // Needs at least one value, since size() - 1 wraps round on an empty vector. With four values
    // and q = 0.75, `at` is 2.25: a quarter of the way from the third value to the fourth.
    const double at = q * static_cast<double>(sorted.size() - 1);
    const size_t below = static_cast<size_t>(std::floor(at));
    const size_t above = std::min(below + 1, sorted.size() - 1);
    return sorted[below] + (sorted[above] - sorted[below]) * (at - static_cast<double>(below));
}

}  // namespace

Histogram BinValues(std::vector<double> values)
{
    constexpr size_t kMinBins = 5, kMaxBins = 200;
    Histogram h;
    if (values.empty()) return h;
    std::sort(values.begin(), values.end());
    const double low = values.front(), high = values.back();
    double sum = 0;
    for (double v : values) sum += v;
    h.total = static_cast<int64_t>(values.size());
    h.mean = sum / static_cast<double>(values.size());
    size_t bins = kMinBins;
    if (high > low) {
        const double iqr = Quantile(values, 0.75) - Quantile(values, 0.25);
        const double fd = 2 * iqr / std::cbrt(static_cast<double>(values.size()));
        // When the middle half of the values are equal the IQR is 0, and the minimum of 5 bins
        // stands.
        if (fd > 0) bins = static_cast<size_t>(std::ceil((high - low) / fd));
        bins = std::clamp(bins, kMinBins, kMaxBins);
        h.start = low;
        h.width = (high - low) / static_cast<double>(bins);
    } else {
        // All values equal to 7 give bins from 4.5 to 9.5; each value lies 2.5 widths in and so
        // falls into bin 2, the middle one.
        h.start = low - 2.5;
        h.width = 1;
    }
    h.counts.assign(bins, 0);
    for (double v : values) {
        // The largest value comes out at about `bins`, one past the end; the clamp puts it in the
        // last bin.
        const size_t bin = static_cast<size_t>(std::clamp((v - h.start) / h.width, 0.0, static_cast<double>(bins - 1)));
        ++h.counts[bin];
    }
    return h;
}
