// SPDX-License-Identifier: MIT
#include "measures/PixelHull.h"

#include <algorithm>
#include <climits>

void PixelSquareHull(const ObjectRows& rows, std::vector<GridPoint>& hull, std::vector<GridPoint>& points)
{
    hull.clear();
    points.clear();
    if (rows.Empty()) return;
    // The candidates sorted by y, then x: on each grid line from the bottom up, the
    // leftmost and rightmost corner of the runs of the rows below and above it.
    const int64_t x0 = rows.MinX();
    int64_t belowLeft = 0, belowRight = 0;
    bool below = false;
    for (int32_t row = rows.MinRow();; ++row) {
        const bool above = row <= rows.MaxRow() && rows.RowBegin(row) != rows.RowEnd(row);
        int64_t aboveLeft = 0, aboveRight = 0;
        if (above) {
            int32_t first = INT32_MAX, last = INT32_MIN;
            for (const RunSpan* run = rows.RowBegin(row); run != rows.RowEnd(row); ++run) {
                first = std::min(first, run->first);
                last = std::max(last, run->last);
            }
            aboveLeft = first - x0;
            aboveRight = static_cast<int64_t>(last) + 1 - x0;
        }
        if (below || above) {
            const int64_t y = static_cast<int64_t>(row) - rows.MinRow();
            const int64_t left = !below ? aboveLeft : !above ? belowLeft : std::min(belowLeft, aboveLeft);
            const int64_t right = !below ? aboveRight : !above ? belowRight : std::max(belowRight, aboveRight);
            points.push_back({left, y});
            points.push_back({right, y});
        }
        if (row > rows.MaxRow()) break;
        below = above;
        belowLeft = aboveLeft;
        belowRight = aboveRight;
    }
    // Monotone chain over points sorted by (y, x): the order mirrors the usual
    // (x, y) one, so keeping right turns gives a clockwise hull, reversed at the end.
    auto keep = [&hull](GridPoint p, size_t floor) {
        while (hull.size() >= floor + 2 && Cross(hull[hull.size() - 2], hull.back(), p) >= 0) hull.pop_back();
        hull.push_back(p);
    };
    for (const GridPoint& p : points) keep(p, 0);
    const size_t lower = hull.size() - 1;
    for (size_t i = points.size() - 1; i-- > 0;) keep(points[i], lower);
    if (hull.size() > 1) hull.pop_back();  // the last point repeats the first
    std::reverse(hull.begin(), hull.end());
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
