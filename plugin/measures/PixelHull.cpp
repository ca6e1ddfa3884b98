// SPDX-License-Identifier: MIT
#include "measures/PixelHull.h"

#include <algorithm>

void PixelSquareHull(const std::vector<RowExtent>& extents, int32_t minX, std::vector<GridPoint>& hull,
                     std::vector<GridPoint>& lefts)
{
    hull.clear();
    lefts.clear();
    if (extents.empty()) return;
    // On each grid line from the bottom up, the leftmost and rightmost corner of the
    // rows below and above it. The right ends, from the bottom up, and then the left
    // ends, from the top down, go round the object counter-clockwise; each side is
    // monotone in y, so one stack of left turns per side (a monotone chain) makes the
    // hull, from the lowest right corner on.
    const size_t rows = extents.size();
    hull.resize(2 * (rows + 1));
    lefts.resize(rows + 1);
    GridPoint* h = hull.data();
    size_t n = 0, lines = 0;
    auto keep = [h, &n](GridPoint p, size_t floor) {
        while (n >= floor + 2 && Cross(h[n - 2], h[n - 1], p) <= 0) --n;
        h[n++] = p;
    };
    const int64_t x0 = minX;
    for (size_t line = 0; line <= rows; ++line) {
        const bool below = line > 0 && !extents[line - 1].Empty();
        const bool above = line < rows && !extents[line].Empty();
        if (!below && !above) continue;
        RowExtent e = above ? extents[line] : extents[line - 1];
        if (above && below) {
            e.first = std::min(e.first, extents[line - 1].first);
            e.last = std::max(e.last, extents[line - 1].last);
        }
        const int64_t y = static_cast<int64_t>(line);
        keep({static_cast<int64_t>(e.last) + 1 - x0, y}, 0);
        lefts[lines++] = {e.first - x0, y};
    }
    const size_t topRight = n - 1;  // stays: no corner lies above it or to its right
    for (size_t i = lines; i-- > 0;) keep(lefts[i], topRight);
    hull.resize(n);
}

int64_t TwiceArea(const std::vector<GridPoint>& polygon)
{
    int64_t sum = 0;
    for (size_t i = 0, n = polygon.size(); i < n; ++i) {
        const GridPoint& a = polygon[i];
        const GridPoint& b = polygon[(i + 1) % n];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}
