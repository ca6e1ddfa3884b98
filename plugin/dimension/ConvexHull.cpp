// SPDX-License-Identifier: MIT
#include "dimension/ConvexHull.h"

std::vector<PixelPos> ConvexHullVertices(const std::vector<PixelPos>& sorted)
{
    const size_t n = sorted.size();
    if (n <= 2) return sorted;
    // Monotone chain: lower hull left to right, upper hull right to left;
    // collinear points are dropped.
    std::vector<PixelPos> hull(2 * n);
    size_t k = 0;
    for (size_t i = 0; i < n; ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], sorted[i]) <= 0) --k;
        hull[k++] = sorted[i];
    }
    const size_t lowerSize = k + 1;
    for (size_t i = n - 1; i-- > 0;) {
        while (k >= lowerSize && Cross(hull[k - 2], hull[k - 1], sorted[i]) <= 0) --k;
        hull[k++] = sorted[i];
    }
    hull.resize(k - 1);  // the last point repeats the first
    return hull;
}

bool HullSupportedAt(const std::vector<PixelPos>& hull, size_t k, PixelPos w)
{
    const size_t n = hull.size();
    // Any line through a single point or through an end of a segment supports it.
    if (n < 3) return true;
    // A convex corner lies between its two neighbours: the line supports the
    // hull when both neighbours lie on one closed side of it.
    const PixelPos v = hull[k];
    const int64_t before = Cross(v, w, hull[(k + n - 1) % n]);
    const int64_t after = Cross(v, w, hull[(k + 1) % n]);
    return !((before > 0 && after < 0) || (before < 0 && after > 0));
}
