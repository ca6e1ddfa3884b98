// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <vector>

#include "measures/RowProfile.h"

// A corner of the pixel grid, in whole numbers: x to the right, y upwards
// (the stored row), both counted from the lower left corner of the object's
// bounding box. Pixel (row, x) is the square [x, x + 1] × [row, row + 1].
struct GridPoint {
    int64_t x = 0;
    int64_t y = 0;
    bool operator==(const GridPoint& o) const { return x == o.x && y == o.y; }
};

// (a − o) × (b − o): positive when b lies counter-clockwise of a seen from o.
inline int64_t Cross(GridPoint o, GridPoint a, GridPoint b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The convex hull of the corners of the object's pixel squares, counter-clockwise,
// without corners inside its edges, into `hull` (emptied first; empty for an object
// without pixels), from the extents of its rows (the lowest first, x from the left;
// the hull's x counts from `minX`, the leftmost pixel). Only the outer ends of each
// row can be hull corners, so it takes two points per grid line and never looks at
// single pixels.
void PixelSquareHull(const std::vector<RowExtent>& extents, int32_t minX, std::vector<GridPoint>& hull,
                     std::vector<GridPoint>& scratch);

// Twice the area of a polygon, positive when counter-clockwise.
int64_t TwiceArea(const std::vector<GridPoint>& polygon);
