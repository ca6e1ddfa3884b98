// SPDX-License-Identifier: MIT
#include "measures/ObjectSummary.h"

#include <algorithm>
#include <cmath>

namespace {
// Turns a list of object areas into totals and two spreads, one of the areas and one of the
// diameters of discs of equal area. SummariseObjects collects both lists in a single pass and
// hands each to SpreadOf, which sorts its own copy and reads the median and the extremes from it.
// An empty list gives zeros throughout.
constexpr double kPi = 3.14159265358979323846;
}  // namespace

double EquivalentDiameter(double area) { return std::sqrt(4 * area / kPi); }

ValueSpread SpreadOf(std::vector<double> values)
{
    ValueSpread s;
    const size_t n = values.size();
    if (n == 0) return s;
    std::sort(values.begin(), values.end());
    double sum = 0;
    for (double v : values) sum += v;
    s.mean = sum / static_cast<double>(n);
    // An even count takes the mean of the two middle values: 1, 2, 4, 9 gives (2 + 4) / 2 = 3.
    s.median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    s.min = values.front();
    s.max = values.back();
    if (n > 1) {
        double squares = 0;
        for (double v : values) squares += (v - s.mean) * (v - s.mean);
        s.stddev = std::sqrt(squares / static_cast<double>(n - 1));
    }
    return s;
}

ObjectSummary SummariseObjects(const std::vector<int64_t>& areas, int64_t imagePixels)
{
    ObjectSummary summary;
    summary.count = static_cast<int64_t>(areas.size());
    std::vector<double> area, diameter;
    area.reserve(areas.size());
    diameter.reserve(areas.size());
    for (int64_t a : areas) {
        summary.totalArea += a;
        area.push_back(static_cast<double>(a));
        diameter.push_back(EquivalentDiameter(static_cast<double>(a)));
    }
    summary.areaFraction =
        imagePixels > 0 ? static_cast<double>(summary.totalArea) / static_cast<double>(imagePixels) : 0;
    summary.area = SpreadOf(std::move(area));
    summary.equivalentDiameter = SpreadOf(std::move(diameter));
    return summary;
}
